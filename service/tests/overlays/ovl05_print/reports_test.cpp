// The print reports compared with golden printer files (golden/*.prn beside this file): a
// working model of three modes with scan lists, two signalling systems and two call entries,
// printed on 5 March 1994 at 09:07; an archive of 41 records prints as two pages; a printer
// that fails part-way stops the report at that byte. ZD418_GOLDEN_UPDATE=1 rewrites the files.
#include "service/overlays/ovl05_print/reports.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <algorithm>
#include <functional>
#include <iterator>

#include "service/archive/arcindex.h"
#include "service/bus/radio.h"
#include "service/codeplug/workmodel.h"
#include "service/modelfile/model.h"
#include "service/pc/platform.h"
#include "service/print/prntscrn.h"
#include "service/state/shared.h"
#include "service/tests/support/host_files.h"
#include "service/tests/support/print_support.h"
#include "service/tests/support/ui_support.h"

using namespace zd418::ovl05;

namespace zd418 {
namespace {

namespace fs = std::filesystem;

using test::localTime;

const fs::path kGolden = fs::path(TEST_SOURCE_DIR) / "service/tests/overlays/ovl05_print/golden";


void mode(int k, double rx, int rxtype, const char* rxcode, double tx, int txtype,
          const char* txcode) {
  ModeRec& m = cpmodel().cpmain->modes[static_cast<std::size_t>(k)];
  m.rxfreq = rx;
  m.rxtype = static_cast<std::uint8_t>(rxtype);
  m.rxcode = rxcode;
  m.txfreq = tx;
  m.txtype = static_cast<std::uint8_t>(txtype);
  m.txcode = txcode;
  ModeSlot& s = cpmodel().cplists->slots[static_cast<std::size_t>(k)];
  s.present = 1;
  s.index = static_cast<std::uint16_t>(k);
  s.number = (k < 10 ? "0" : "") + std::to_string(k);
}

class Reports : public test::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    m_clock = FakeClock(localTime(1994, 3, 5, 9, 7));
    printstate().printer = &m_printer;
    shared().versionstr = "R05.00.00";
    ASSERT_TRUE(memalloc());
    ModelState& md = modelstate();
    md.modeltext = "D43KXA7JA5AK";
    md.description = "MOBILE UHF 40W";
    md.uhf = 1;
    md.carrierSquelch = 0;
    md.ratedPower = 40;
    md.modemax = 16;
    md.feature[kFeatScan] = md.feature[kFeatSignalling] = md.feature[kFeatCallList] = 1;
    radiostate().keptSerial = "123ABC4567";
    cpmodel().versionText = "003";
    CpMain& main = *cpmodel().cpmain;
    CpLists& lists = *cpmodel().cplists;
    main.modeCount = 3;
    // Codes as the working model holds them: tones in tenths of a hertz, octal digital codes.
    mode(1, 450012.5, 3, "2503", 455012.5, 1, "023 ");
    mode(2, 451000, 4, "0000", 0, 0, "0000");
    mode(3, 452025, 2, "754 ", 457025, 3, "1928");
    main.modes[1].scan[1] = 1;
    main.modes[1].scan[3] = 3;
    main.modes[1].rxsig = 1;
    main.modes[1].txsig = 2;
    main.sigCount = 2;
    lists.signalling[1][0] = 0x2E;  // VDT-1200 with unit ID 14782
    lists.signalling[1][7] = 0x08;
    lists.signalling[1][9] = 0x39;
    lists.signalling[1][10] = 0xBE;
    lists.signalling[2][0] = 0x2C;  // DTMF without one
    lists.signalling[2][9] = 0x12;
    main.callCount = 2;
    lists.calls[1][3] = 2;
    lists.calls[2][3] = 1;
    lists.radioWide[1] = 0x82;  // emergency on, revert mode 2
    cpmodel().priomode = 2;
  }
  // Runs the report and compares what the printer took with the golden file.
  void golden(const char* name, const std::function<void()>& report) {
    SCOPED_TRACE(name);
    m_printer.sent.clear();
    ASSERT_TRUE(prnready());
    report();
    prnabort(3);
    fs::path file = kGolden / name;
    if (std::getenv("ZD418_GOLDEN_UPDATE")) std::ofstream(file, std::ios::binary) << m_printer.sent;
    EXPECT_EQ(m_printer.sent, test::readFile(file));
    EXPECT_TRUE(shown("Print Complete.") || row(4).find("Print Complete.") != std::string::npos);
  }
  test::FakePrinter m_printer;
};

TEST_F(Reports, CodeplugReportsMatchTheirGoldenFiles) {
  golden("radio_summary.prn", printRadioSummary);
  golden("mode_summary.prn", printModeSummary);
  golden("mode_full.prn", printModeFull);
  golden("signal_summary.prn", printSignalSummary);
  golden("call_summary.prn", printCallSummary);
}

// A tone is printed as the MODE screen shows it, with its decimal point, in both reports.
TEST_F(Reports, TonesArePrintedInHertz) {
  struct Row {
    const char* code;  // as the working model holds it
    const char* shown;
  } rows[] = {{"2503", "250.3"}, {" 670", "67.0"}, {"1000", "100.0"}, {"1928", "192.8"}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.code);
    cpmodel().cpmain->modes[1].rxcode = r.code;
    for (auto report : {printModeSummary, printModeFull}) {
      m_printer.sent.clear();
      ASSERT_TRUE(prnready());
      report();
      prnabort(3);
      const std::string line = report == printModeSummary ? std::string("TXQ  ") + r.shown + " "
                                                          : std::string(". ") + r.shown + "\r";
      EXPECT_NE(m_printer.sent.find(line), std::string::npos) << m_printer.sent;
      EXPECT_EQ(m_printer.sent.find(r.code), std::string::npos);
    }
  }
}

TEST_F(Reports, ArchiveListPrintsEveryRecordPageByPage) {
  fs::path dir = fs::temp_directory_path() / ("zd418-reports-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  platform().drives.setDrive('C', dir.string(), true);
  ASSERT_EQ(arccreate("C:\\ZD418.DBF"), 0);
  std::uint32_t count = 0;
  std::string err;
  ASSERT_EQ(archdr("C:\\ZD418.DBF", count, err), 0);
  for (int i = 0; i < 41; ++i) {
    std::string n = std::to_string(1000 + i);
    ArcEntry e{"SN0000" + n, "D43KXA7JA5AK    ", "", "03-07-1994", "CUSTOMER " + n + "  "};
    ASSERT_EQ(arcappend(e, 'A'), 0);
  }
  golden("archive_list.prn", [] { printArchiveList("C:\\", 40); });
  std::string s = m_printer.sent;
  EXPECT_EQ(std::count(s.begin(), s.end(), '\x0C'), 2);  // two pages
  EXPECT_NE(s.find("SN00001040"), std::string::npos);
  fs::remove_all(dir);
}

TEST_F(Reports, APrinterThatFailsStopsTheReportAtThatByte) {
  m_printer.failAtByte = 300;
  m_printer.writeFailures = 1000;
  ASSERT_TRUE(prnready());
  printModeFull();
  EXPECT_NE(printstate().abort, 0);
  EXPECT_EQ(m_printer.sent.size(), 300u);
  prnabort(3);
}

TEST(ReportTexts, FrequenciesAndShortTypes) {
  EXPECT_EQ(reportFrequency(450012.5), "450.0125");
  EXPECT_EQ(reportFrequency(48200), " 48.2000");
  EXPECT_EQ(reportFrequency(0), "        ");
  const char* types[] = {"    ", "DXQ ", "IDXQ ", "TXQ ", "CSQ ", "    "};
  for (int t = 0; t <= 5; ++t) EXPECT_EQ(shortSquelchType(t), types[t]) << t;
}

}  // namespace
}  // namespace zd418
