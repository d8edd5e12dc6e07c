// MDF UPDATE: an update code (up to 64 characters, typed as issued) adds or changes a record
// of the model definition file; Enter applies it and the message area says what came of it,
// with the system's error text when the file could not be opened or written.
#include <string>

#include "service/forms/editform.h"
#include "service/keyboard/keycode.h"
#include "service/modelfile/mdf.h"
#include "service/overlays/ovl06_file/screens.h"
#include "service/overlays/ovl06_file/filescreen.h"
#include "service/overlays/ovl06_file/mdfresult.h"
#include "service/overlays/ovl11_common/formfields.h"
#include "service/screen/color.h"
#include "service/screen/window.h"
#include "service/state/diskhelp.h"
#include "service/state/shared.h"
#include "service/ui/status.h"

namespace zd418::ovl06 {
namespace {

constexpr int kTopicMdf = 6900;
constexpr int kCodeWidth = 64, kRowCode = 6;

void typeCode(std::string& code) {
  colortext();
  writeat(3, kRowCode - 1, "Update Code:");
  showprompt(0);
  std::uint8_t key = 0;
  colorhigh();
  editfield(code, true, false, true, kCodeWidth, 3, kRowCode, key);
  colortext();
  shared().keycode = key;
  if (key != kCodeEnter) return;
  std::string text, error;
  strtoc(code, text);
  int result = mdfupdate(text, error);
  auto [line1, line2] = mdfUpdateLines(result, error);
  showlines(line1, line2);
}

}  // namespace

void mdfupdatescreen(int bar) { typedscreen(":MDF UPDATE", kTopicMdf, typeCode, bar); }

}  // namespace zd418::ovl06
