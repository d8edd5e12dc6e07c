// The one instance of the program-wide state.
#include "service/state/context.h"

#include <memory>

#include "service/pc/clock.h"

namespace zd418 {
namespace {

SystemClock g_systemClock;
std::unique_ptr<Context> g_context;

}  // namespace

Context& ctx() {
  if (!g_context) resetContext();
  return *g_context;
}

void resetContext() {
  g_context = std::make_unique<Context>();
  g_context->clock = &g_systemClock;
}

}  // namespace zd418
