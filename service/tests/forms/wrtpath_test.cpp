// The path entry field: its limits (64 characters, paths inside the drive map), upper case,
// the help topic over a screen that comes back as it was, and the keys that end it.
#include "service/forms/wrtpath.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "service/forms/editsvc.h"
#include "service/keyboard/keycode.h"
#include "service/pc/platform.h"
#include "service/screen/dwindow.h"
#include "service/screen/window.h"
#include "service/tests/support/ui_support.h"

namespace zd418 {
namespace {

class WrtPath : public test::UiTest {
 protected:
  // Also called by hand for each row of LimitsKeysAndCase, so its steps must stand repetition:
  // create_directories accepts a folder that exists. The process id keeps test programs running at
  // once in separate folders.
  void SetUp() override {
    UiTest::SetUp();
    m_dir = std::filesystem::temp_directory_path() / ("zd418-wrtpath-" + std::to_string(::getpid()));
    std::filesystem::create_directories(m_dir);
    platform().drives.setDrive('C', m_dir.string(), true);
    editsvcstate().help = [this](int topic, int bar) {
      // Topic and bar are packed into one number: topic 3301 with bar 4 is recorded as 33014.
      topics.push_back(topic * 10 + bar);
      savescreen(1, 6, 79, 21);  // as the help screen: its work window saved and cleared,
      restscreen();              // then put back
    };
  }
  void TearDown() override {
    std::filesystem::remove_all(m_dir);
    UiTest::TearDown();
  }
  std::filesystem::path m_dir;
  std::vector<int> topics;
};

TEST_F(WrtPath, LimitsKeysAndCase) {
  const std::string a62(62, 'A');
  struct Row {
    const char* name;
    std::string before;
    std::vector<KeyWord> keys;
    std::string after;
    std::uint8_t key;
    std::size_t beeps;
    bool refused;  // "Path Does Not Exist." shown
  };
  auto typed = [](const std::string& s, std::vector<KeyWord> tail) {
    std::vector<KeyWord> out;
    for (char c : s) out.push_back(charKey(static_cast<std::uint8_t>(c)));
    out.insert(out.end(), tail.begin(), tail.end());
    return out;
  };
  // A refused path beeps, shows the message and leaves the field open, so those rows need a second
  // ending key, and the caller's path stays as it was. Typing overwrites the old text in place, so
  // some rows add blanks to cover what is left of C:\OLD.
  const Row rows[] = {
      {"typed text in upper case, trailing blanks dropped", "", typed("c:\\arch", {kKeyEnter}), "C:\\ARCH",
       kCodeEnter, 0, false},
      {"the 65th character typed beeps", "", typed("C:\\" + a62, {kKeyEnter}), "C:\\" + a62.substr(0, 61),
       kCodeEnter, 1, false},
      {"a 65-character path of the configuration is cut to 64", "C:\\" + a62, {kKeyEnter},
       "C:\\" + a62.substr(0, 61), kCodeEnter, 0, false},
      {"an empty path is the current folder", "C:\\OLD", typed("       ", {kKeyEnter}), "", kCodeEnter, 0, false},
      {"a drive outside the map is refused", "C:\\OLD", typed("Q:\\X   ", {kKeyEnter, functionKey(10)}),
       "C:\\OLD", kCodeF10, 1, true},
      {"a climb above the drive's folder is refused", "C:\\OLD", typed("C:\\..\\..", {kKeyEnter, kKeyEsc}),
       "C:\\OLD", kCodeEsc, 1, true},
      {"F10 keeps a text inside the map", "C:\\OLD", typed("C:\\NEW", {functionKey(10)}), "C:\\NEW", kCodeF10, 0,
       false},
      {"keys other than Enter, F10 and Esc edit on", "", typed("C:\\", {functionKey(3), extendedKey(scan::kUp),
                                                                  kKeyTab, kKeyEsc}),
       "C:\\", kCodeEsc, 0, false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    freshCase();
    // Installs the drive map and the help hook again after freshCase, before the row's keys are
    // queued.
    SetUp();
    for (KeyWord k : r.keys) keys({k});
    std::string path = r.before;
    const std::size_t before = m_term.beeps();
    EXPECT_EQ(wrtpath(path, 15, 1, 4), r.key);
    EXPECT_EQ(path, r.after);
    EXPECT_EQ(m_term.beeps() - before, r.beeps);
    EXPECT_EQ(shown("Path Does Not Exist."), r.refused);
    EXPECT_TRUE(shown("Enter Path Name."));
    EXPECT_TRUE(topics.empty());
  }
}

TEST_F(WrtPath, HelpComesBackToTheFieldAndTheScreen) {
  selwindow(kWinWork);
  gotoxy(1, 1);
  // The label takes 14 columns, so the field begins at column 15 and the two together fill 21.
  writestr("Archive Path: ");
  // F1 and Shift-F1 both open the help and return to the field; only Enter ends it.
  keys({functionKey(1), shiftFunctionKey(1), kKeyEnter});
  std::string path = "C:\\ARCH";
  EXPECT_EQ(wrtpath(path, 15, 1, 4), kCodeEnter);
  EXPECT_EQ(topics, (std::vector<int>{33014, 33014}));
  EXPECT_EQ(row(7).substr(1, 21), "Archive Path: C:\\ARCH");  // the help drew over it
  EXPECT_EQ(path, "C:\\ARCH");
}

TEST_F(WrtPath, PathInMap) {
  struct Row {
    std::string path;
    bool in;
  } rows[] = {{"", true},           {"C:\\ARCH", true},      {"C:\\ARCH\\..\\B", true}, {"arch", true},
              {"Q:\\", false},      {"C:\\..", false},       {"C:\\" + std::string(61, 'X'), true},
              {"C:\\" + std::string(62, 'X'), false}, {"C:\\A" + std::string(70, ' '), true}};
  for (const Row& r : rows) EXPECT_EQ(pathinmap(r.path), r.in) << r.path;
}

}  // namespace
}  // namespace zd418
