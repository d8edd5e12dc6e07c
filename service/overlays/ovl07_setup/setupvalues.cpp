// The setup values: path checks, stepping the port, language and colours, the defaults and
// the saved baseline.
#include "service/overlays/ovl07_setup/setupvalues.h"

#include "service/forms/fieldtext.h"
#include "service/pc/platform.h"
#include "service/state/diskhelp.h"

namespace zd418::ovl07 {
namespace {

constexpr int kTextCom1 = 67, kTextLanguage1 = 69;  // field values COM1, COM2; languages 1-3
constexpr int kLanguages = 3;
constexpr std::uint8_t kColorTop = 31, kBackTop = 7;

constexpr const char* kColorLabels[kSetupColors] = {
    "Message Area", "Banner", "Normal Text", "Header Line",
    "Prompt Area", "Highlight", "Box Frames", "Background"};

std::string trimmed(std::string_view text) {
  std::string t;
  strtoc(text, t);
  return t;
}

}  // namespace


// The length is tested on the text as passed, before strtoc, so 65 blanks are too long although 64
// are good. A text that is empty after strtoc skips the drive map, and a nonzero result from
// resolve is a refusal.
PathVerdict checkArchivePath(std::string_view text) {
  if (text.size() > static_cast<std::size_t>(kSetupPathWidth)) return PathVerdict::kTooLong;
  std::string t = trimmed(text);
  if (t.find('/') != std::string::npos) return PathVerdict::kSlash;
  std::string host;
  if (!t.empty() && platform().drives.resolve(t, host)) return PathVerdict::kOutsideDrives;
  return PathVerdict::kGood;
}

// The archive checks run first, so fileattr is asked only about a path that the drive map
// resolved.
PathVerdict checkBackupPath(std::string_view text) {
  PathVerdict v = checkArchivePath(text);
  if (v != PathVerdict::kGood) return v;
  std::string t = trimmed(text);
  return t.empty() || fileattr(t) == 0 ? PathVerdict::kGood : PathVerdict::kMissing;
}

// A stored 0 or 7 shows as COM1, and stepPort then moves it to 2 because it starts from the port
// shown.
int setupPortShown(const Config& c) { return c.cfgport == 2 ? 2 : 1; }

void stepPort(Config& c) { c.cfgport = setupPortShown(c) == 2 ? 1 : 2; }

// From 3 a step up gives 4, which becomes 1; from 1 a step down gives 0, which becomes 3.
void stepLanguage(Config& c, int direction) {
  int next = c.tableLanguage() + (direction < 0 ? -1 : 1);
  if (next < 1) next = kLanguages;
  if (next > kLanguages) next = 1;
  c.cfglanguage = static_cast<std::uint16_t>(next);
}

std::string portText(const Config& c) {
  std::string t;
  langtext(t, kTextCom1 + setupPortShown(c) - 1);
  return t;
}

std::string languageText(const Config& c) {
  std::string t;
  langtext(t, kTextLanguage1 + c.tableLanguage() - 1);
  return t;
}

void stepColor(Config& c, int n, int direction) {
  if (n < 1 || n > kSetupColors) return;
  std::uint8_t& v = c.colors[static_cast<std::size_t>(n - 1)];
  int top = n == kColorBack ? kBackTop : kColorTop;
  // A value above its top enters at an end: a background of 12 goes to 0 on a step up and to 7 on
  // a step down. The int lets 0 minus 1 show as negative before it is stored in a byte.
  int next = v > top ? (direction < 0 ? top : 0) : v + (direction < 0 ? -1 : 1);
  if (next < 0) next = top;
  if (next > top) next = 0;
  v = static_cast<std::uint8_t>(next);
}

const char* colorLabel(int n) { return n >= 1 && n <= kSetupColors ? kColorLabels[n - 1] : ""; }

void resetPcConfig() {
  colorinit(2);
  config().cfglanguage = 1;
}

void resetColors() { colorinit(1); }

SetupBaseline::SetupBaseline(std::string folder)
    : m_folder(std::move(folder)), m_record(cfgrecord(config())) {}

// The whole packed record is compared, so a value stepped away and back again counts as unchanged.
bool SetupBaseline::changed() const { return cfgrecord(config()) != m_record; }

int SetupBaseline::save() {
  if (cfgwrite(m_folder) != 0) return 1;
  // The baseline moves only after a successful write, so after a failure the edits still count as
  // unsaved.
  m_record = cfgrecord(config());
  return 0;
}

void SetupBaseline::restore() const { cfgload(config(), m_record.data()); }

}  // namespace zd418::ovl07
