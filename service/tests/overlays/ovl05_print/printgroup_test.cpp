// The PRINT group on the headless terminal: the menu's bar by model and mode, the codeplug
// test of its keys, the summaries no codeplug layout maps, the radio configuration reports
// and the archive list from the menu and from the archive browser's entry.
#include "service/overlays/ovl05_print/entry.h"
#include "service/overlays/ovl05_print/screens.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "service/archive/arcindex.h"
#include "service/codeplug/workmodel.h"
#include "service/modelfile/model.h"
#include "service/pc/platform.h"
#include "service/print/prntscrn.h"
#include "service/state/config.h"
#include "service/state/shared.h"
#include "service/tests/support/print_support.h"
#include "service/tests/support/ui_support.h"
#include "service/ui/keybar.h"

using namespace zd418::ovl05;

namespace zd418 {
namespace {

namespace fs = std::filesystem;

const KeyWord kF10 = functionKey(10);

// What is printed collects in m_printer.sent, while shown() looks at the screen; the tests use the
// two to tell a report that was sent from a message that was only displayed.
class PrintGroup : public test::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    // Set after the base class has prepared its state. A test that calls freshCase() and then
    // works with the printer has to repeat this and keybarinit().
    printstate().printer = &m_printer;
    keybarinit();
  }
  // A held codeplug of one mode on a model with the given features.
  void hold(std::initializer_list<FeatureBit> features) {
    ASSERT_TRUE(memalloc());
    ModelState& m = modelstate();
    m.modeltext = "ZD418-SIG";
    for (FeatureBit f : features) m.feature[f] = 1;
    CpModel& cp = cpmodel();
    cp.cpmain->modeCount = 1;
    // 450012.5 kHz appears in the reports as 450.0125.
    cp.cpmain->modes[1].rxfreq = 450012.5;
    cp.cplists->slots[1] = {.number = "01", .present = 1, .index = 1};
    shared().cpstate = kCpHeld;
  }
  test::FakePrinter m_printer;
};

// Repeater mode has a bar of its own. Otherwise the signalling feature decides first, and the call
// list and phone features then choose among the bars of signalling models: 29 and 28 for one of
// them, 24 for both.
TEST_F(PrintGroup, TheBarFollowsTheModelAndMode) {
  struct Case {
    std::vector<FeatureBit> features;
    bool repeater;
    int bar;
  } cases[] = {{{}, true, 18},
               {{}, false, 27},
               {{kFeatSignalling}, false, 26},
               {{kFeatSignalling, kFeatCallList}, false, 29},
               {{kFeatSignalling, kFeatPhone}, false, 28},
               {{kFeatSignalling, kFeatCallList, kFeatPhone}, false, 24}};
  for (const Case& c : cases) {
    // The loop below only switches features on, so without a fresh state those of the case before
    // would still count.
    freshCase();
    for (FeatureBit f : c.features) modelstate().feature[f] = 1;
    shared().repeatermode = c.repeater ? 1 : 0;
    EXPECT_EQ(printmenubar(), c.bar);
  }
}

TEST_F(PrintGroup, CodeplugKeysAskForOneAndUnmappedSummariesAreRefused) {
  // No codeplug is held at this point, so F2 brings the request to read one. The first F10 answers
  // it and the second leaves the menu.
  keys({functionKey(2), kF10, kF10});
  printentry(3);
  EXPECT_TRUE(shown("PRINT MENU"));
  EXPECT_TRUE(shown("A CodePlug Must Be READ"));
  EXPECT_TRUE(shown("Before Printing."));
  freshCase();
  printstate().printer = &m_printer;
  keybarinit();
  // Now a codeplug is held and the model has the phone feature, so the refusal is about the
  // summaries themselves. Each of the two keys is followed by an F10 for its message.
  hold({kFeatSignalling, kFeatPhone});
  keys({functionKey(4), kF10, functionKey(5), kF10, kF10});
  printentry(3);
  EXPECT_TRUE(shown("F4  - PHONE MEMORY SUMMARY"));
  EXPECT_TRUE(shown("Function Not Supported"));
  // A refused summary must not send anything, not even a heading.
  EXPECT_TRUE(m_printer.sent.empty());
}

TEST_F(PrintGroup, RadioConfigurationPrintsItsThreeReports) {
  hold({});
  keys({functionKey(2), functionKey(2), functionKey(4), functionKey(5), kF10, kF10});
  printentry(3);
  EXPECT_TRUE(shown("RADIO CONFIGURATION: All Parameters"));
  // All three titles have to be in the printer's data; finding them on the screen would not show
  // that the reports were printed.
  for (const char* title : {"RADIO SUMMARY", "MODE SUMMARY", "MODE FULL"})
    EXPECT_NE(m_printer.sent.find(title), std::string::npos) << title;
  EXPECT_NE(m_printer.sent.find("450.0125"), std::string::npos);
  EXPECT_TRUE(shown("Print Complete."));
}

TEST_F(PrintGroup, ArchiveFilesPrintsTheIndexOfTheFolder) {
  // The process number in the name keeps test runs going on at the same time out of each other's
  // folder.
  fs::path dir = fs::temp_directory_path() / ("zd418-printgroup-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  // Drive C is mapped to the temporary folder, so the DOS paths below reach real files there.
  platform().drives.setDrive('C', dir.string(), true);
  config().setPath(kPathRadio, "C:\\");
  ASSERT_EQ(arccreate("C:\\ZD418.DBF"), 0);
  std::uint32_t count = 0;
  std::string err;
  // The new index is opened before the entry is appended, and it stays open for the browser's call
  // further down.
  ASSERT_EQ(archdr("C:\\ZD418.DBF", count, err), 0);
  ArcEntry e{"123ABC4567", "ZD418-SIG       ", "", "03-07-1994", "FIRST CUSTOMER "};
  ASSERT_EQ(arcappend(e, 'A'), 0);
  keys({functionKey(6), functionKey(8), kF10, kF10});
  printentry(3);
  EXPECT_TRUE(shown("Archive Path:"));
  EXPECT_NE(m_printer.sent.find("ARCHIVE FILES For A Specified Disk"), std::string::npos);
  // The file name is the archive letter followed by the entry's number, split after eight
  // characters: 'A' and 123ABC4567 give A123ABC4.567.
  EXPECT_NE(m_printer.sent.find("A123ABC4.567"), std::string::npos);
  std::string first = m_printer.sent;
  // Emptied so that the second print is compared by itself and not found inside the first.
  m_printer.sent.clear();
  archiveprintentry(4, 0);  // the browser's F5, with its index open
  // Both ways of printing must give the same list from "Version" on; what comes before it is not
  // compared. If the word were missing, substr() would throw and the test would fail.
  EXPECT_EQ(m_printer.sent.substr(m_printer.sent.find("Version")),
            first.substr(first.find("Version")));
  fs::remove_all(dir);
}

}  // namespace
}  // namespace zd418
