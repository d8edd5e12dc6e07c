// The model number list behind F1 of the board replacement's model entry: one line per model
// of the model file, with its family, description and first frequency range, gathered with
// the model file's listings (one listing at a time: each level is read whole before the
// next one starts) and shown a page at a time (PgUp, PgDn; F10 returns to the entry).
#include <algorithm>
#include <string>
#include <vector>

#include "service/keyboard/getkey.h"
#include "service/keyboard/keycode.h"
#include "service/modelfile/mdf.h"
#include "service/overlays/ovl01_service/screens.h"
#include "service/overlays/ovl11_common/formfields.h"
#include "service/overlays/ovl11_common/frame.h"
#include "service/overlays/ovl11_common/page.h"
#include "service/screen/videostate.h"
#include "service/state/shared.h"
#include "service/ui/status.h"

namespace zd418::ovl01 {

namespace {

constexpr int kListBar = 5, kPageLines = 12, kTopicModels = 2621;

// Every entry of a listing (started with 0, continued with 1) that `next` gives.
template <typename Next>
std::vector<std::pair<int, std::string>> listing(Next next) {
  std::vector<std::pair<int, std::string>> out;
  std::string text;
  for (int n = next(text, 0); n >= 0; n = next(text, 1)) out.emplace_back(n, text);
  return out;
}

void addfamily(std::vector<std::string>& lines, int code2, const std::string& family) {
  const auto c2 = static_cast<std::uint8_t>(code2);
  auto descs = listing([&](std::string& t, int c) { return mdflist(t, c2, c); });
  // Plain variables, not structured bindings: clang 14 cannot capture those in a lambda.
  for (const auto& d : descs) {
    const int desc = d.first;
    auto ranges = listing([&](std::string& t, int c) { return mdfrange(t, c2, desc, c); });
    for (const auto& r : ranges) {
      const int band = r.first;
      auto models = listing([&](std::string& t, int c) { return mdfnext(t, c2, desc, band, c); });
      for (const auto& model : models)
        lines.push_back(padded(family, 15) + padded(d.second, 15) + padded(r.second, 15) + model.second);
    }
  }
}

// The family names of section 0 by model code byte 2, read while the file is open (a record
// read needs the open file); blank names are no family.
std::vector<std::pair<int, std::string>> families() {
  std::vector<std::pair<int, std::string>> out;
  if (mdfopen() != 0) return out;
  const int count = std::min<int>(mdfstate().dir[0].count, 256);
  for (int code2 = 0; code2 < count; ++code2) {
    std::vector<std::uint8_t> name;
    if (mdfread(0, code2, name) != 0) break;
    std::string family(name.begin(), name.begin() + std::min<std::size_t>(name.size(), kMdfNameSize));
    if (family.find_first_not_of(std::string(" \0", 2)) != std::string::npos) out.emplace_back(code2, family);
  }
  mdfclose();
  return out;
}

std::vector<std::string> modellines() {
  std::vector<std::string> lines;
  for (const auto& f : families()) addfamily(lines, f.first, f.second);
  return lines;
}

void showpage(const std::vector<std::string>& lines, int first) {
  std::vector<const char*> page = {"FAMILY         DESCRIPTION    RANGE (MHz)    MODEL #"};
  for (int i = first; i < first + kPageLines && i < static_cast<int>(lines.size()); ++i)
    page.push_back(lines[static_cast<std::size_t>(i)].c_str());
  if (lines.empty()) page.push_back("No models in the model definition file.");
  pagemenu("MODEL NUMBER LIST", page.data(), static_cast<int>(page.size()));
}

}  // namespace

void modellist(int bar) {
  const std::vector<std::string> lines = modellines();
  int first = 0;
  Level level = screenlevel(":MODELS", kTopicModels, kListBar);
  level.show = [&] {
    showpage(lines, first);
    getkey(shared().keycode, 7);
  };
  const int last = std::max(0, static_cast<int>(lines.size()) - 1) / kPageLines * kPageLines;
  level.keys = {{kCodePgDn, [&] {
                   if (first >= last) beep();
                   else first += kPageLines;
                   return Next::Again;
                 }},
                {kCodePgUp, [&] {
                   if (first == 0) beep();
                   else first -= kPageLines;
                   return Next::Again;
                 }}};
  runlevel(level, bar);
}

}  // namespace zd418::ovl01
