// The print layer: character mapping, the page header, the screen print of the work window,
// printer errors (not ready, out of paper with and without the critical-error screen), the
// user's F10 abort, and the file printer from the settings.
#include "service/print/prntscrn.h"

#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "service/bus/radio.h"
#include "service/codeplug/workmodel.h"
#include "service/keyboard/keycode.h"
#include "service/modelfile/model.h"
#include "service/pc/platform.h"
#include "service/program/context.h"
#include "service/screen/dwindow.h"
#include "service/screen/window.h"
#include "service/state/shared.h"
#include "service/tests/support/fault_fs.h"
#include "service/tests/support/host_files.h"
#include "service/tests/support/print_support.h"
#include "service/tests/support/ui_support.h"
#include "service/ui/keybar.h"
#include "service/ui/uistate.h"

namespace zd418 {
namespace {

using test::FakePrinter;
using test::localTime;
using test::UiTest;

// Cuts at each CR LF and also keeps whatever follows the last one. "a\r\nb" gives {"a", "b"}, and
// text that ends in CR LF gives a last empty piece. A form feed sent after the final line
// therefore turns up as a piece of its own.
std::vector<std::string> splitLines(const std::string& s) {
  std::vector<std::string> out;
  std::size_t from = 0;
  for (std::size_t at; (at = s.find("\r\n", from)) != std::string::npos; from = at + 2)
    out.push_back(s.substr(from, at - from));
  out.push_back(s.substr(from));
  return out;
}

std::string padTo(std::string s, std::size_t column) {  // blanks up to a 1-based column
  // Leaves column - 1 characters, so text appended next starts in that column: 71 leaves 70. A
  // longer string is cut without notice, and column must be at least 1 because 0 would wrap around
  // in size_t.
  s.resize(column - 1, ' ');
  return s;
}

TEST(PrnFilter, MapsScreenCharactersForThePrinter) {
  const std::pair<int, char> cases[] = {{0, 0},      {'A', 'A'},  {0x7F, 0x7F}, {0xB1, 'X'},
                                        {0xB4, 'I'}, {0xC3, 'I'}, {0xC4, '-'},  {0xC5, '+'},
                                        {0xB3, '.'}, {0x80, '.'}, {0xFF, '.'}};
  // The inputs are held as int so that codes from 0x80 up stay positive and the trace prints a
  // number instead of a raw character.
  for (auto [in, out] : cases) {
    SCOPED_TRACE(in);
    EXPECT_EQ(prnfilter(static_cast<std::uint8_t>(in)), static_cast<std::uint8_t>(out));
  }
}

class ScreenPrint : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    // The header prints this moment, so the expected "05 Mar 94" and "09:07" below must change
    // with it.
    m_clock = FakeClock(localTime(1994, 3, 5, 9, 7));
    prepare();
  }
  // Kept apart from SetUp() because the critical-error test calls freshCase() for each row and
  // then has to put this state back.
  void prepare() {
    // This points at the fixture's own member. Tests that reset the printer assign a new value to
    // m_printer, which keeps its address, so the pointer stays good.
    printstate().printer = &m_printer;
    shared().versionstr = "R05.00.00";
    uistate().screentitle = "CHANGE/VIEW:RADIO";
    modelstate().description = "MOBILE UHF 40W";
    selwindow(kWinWork);
  }
  // Work-window row r (1-based) filled with the character c.
  void fillRow(int r, std::uint8_t c) {
    // Row 1 of the work window is screen row 6, and the 78 cells run over columns 1 to 78. Tests
    // that set single cells directly use the same offset.
    for (int col = 0; col < 78; ++col) platform().video.put(5 + r, 1 + col, c, 0x07);
  }
  void selectModel() {
    ModelState& m = modelstate();
    m.modeltext = "D43KXA7JA5AK";
    m.carrierSquelch = 0;
    m.uhf = 1;
    m.ratedPower = 40;
    radiostate().keptSerial = "123ABC4567";
    cpmodel().versionText = "003";
  }
  FakePrinter m_printer;
};

TEST_F(ScreenPrint, PrintsHeaderAndWorkWindowFromColumnThree) {
  // Every row gets its own letter, 'A' for row 1 up to 'O' for row 15, so a row that is skipped,
  // doubled or out of order shows in the output.
  for (int r = 1; r <= 15; ++r) fillRow(r, static_cast<std::uint8_t>('A' + r - 1));
  platform().video.put(6, 1, 0x00, 0x07);  // row 1, column 1: a 0 cell
  platform().video.put(6, 2, 0xC4, 0x07);
  platform().video.put(6, 3, 0xB3, 0x07);
  // The first flag asks for the model block, the second for the header, and the third marks the
  // last page, which ends in a form feed. The last argument is the key bar to show again
  // afterwards.
  printscreen(false, true, true, 1, 1, 3);

  std::vector<std::string> l = splitLines(m_printer.sent);
  // The sum is 23: the empty piece before the opening CR LF, six header lines, fifteen window
  // rows, and the form feed after the last CR LF.
  ASSERT_EQ(l.size(), 1u + 6 + 15 + 1);
  EXPECT_EQ(l[0], "");
  // The header is right-aligned to column 79: 70 + 9 characters here, 74 + 5 for the time, 2 + 77
  // for the rule and 59 + 20 for the title line.
  EXPECT_EQ(l[1], padTo("  KESTRAVO Fenlowar", 71) + "05 Mar 94");
  EXPECT_EQ(l[2], padTo("  MOBILE UHF 40W", 75) + "09:07");
  EXPECT_EQ(l[3], "  Version  R05.00.00");
  EXPECT_EQ(l[4], "  " + std::string(77, '-'));
  EXPECT_EQ(l[5], padTo("  CHANGE/VIEW:RADIO", 60) + "SCREEN PRINT UTILITY");
  EXPECT_EQ(l[6], l[4]);
  // After the two margin blanks come the three special cells: 0 prints as a blank, 0xC4 as '-' and
  // 0xB3 as '.'. With 75 letters left the line is 80 wide. prnfilter() passes the 0 on unchanged,
  // so the blank is made later, in prnbyte().
  EXPECT_EQ(l[7], "   -." + std::string(75, 'A'));
  for (int r = 2; r <= 15; ++r) EXPECT_EQ(l[6 + r], "  " + std::string(78, static_cast<char>('A' + r - 1)));
  EXPECT_EQ(l.back(), "\x0C");
  EXPECT_EQ(printstate().lines, 0);
  EXPECT_TRUE(shown("Printing. Please Wait."));
  EXPECT_TRUE(shown("Press F10 To Abort."));
  EXPECT_EQ(row(4).substr(41, 15), "Print Complete.");
  EXPECT_EQ(m_printer.closes, 1);
}

TEST_F(ScreenPrint, ModelBlockWithAndWithoutASelectedModel) {
  // The model block adds four lines ahead of the title line, which moves from index 5 to index 9.
  // With no model selected the labels are still printed, but their values and the right-hand
  // column stay blank.
  printscreen(true, true, false, 1, 2, 3);
  std::vector<std::string> l = splitLines(m_printer.sent);
  EXPECT_EQ(l[5], padTo("  Model:    ", 56));
  EXPECT_EQ(l[6], padTo("  Serial:             ", 56));  // the kept serial number is blank
  EXPECT_EQ(l[7], padTo("  Software: ", 56));
  EXPECT_EQ(l[9], padTo("  CHANGE/VIEW:RADIO", 56) + "SCREEN PRINT UTILITY");
  EXPECT_EQ(m_printer.sent.find('\x0C'), std::string::npos);  // not the last page

  // The fake printer adds each run to sent, so the second page would otherwise be split together
  // with the first.
  m_printer.sent.clear();
  selectModel();
  printscreen(true, true, true, 1, 1, 3);
  l = splitLines(m_printer.sent);
  EXPECT_EQ(l[5], padTo("  Model:    D43KXA7JA5AK", 56) + "Coded Squelch");
  EXPECT_EQ(l[6], padTo("  Serial:   123ABC4567", 56) + "UHF");
  EXPECT_EQ(l[7], padTo("  Software: 003", 56) + "40 W");
}

TEST_F(ScreenPrint, LaterPagesHaveNoHeader) {
  fillRow(1, 'x');
  printscreen(false, false, false, 2, 3, 3);
  std::vector<std::string> l = splitLines(m_printer.sent);
  // Fifteen rows plus the empty piece after the last CR LF. The first row is at index 0 because
  // the opening CR LF belongs to the header.
  ASSERT_EQ(l.size(), 16u);
  EXPECT_EQ(l[0], "  " + std::string(78, 'x'));
}

TEST(BandNames, FirstBandFlagInOrderAndCarrierSquelch) {
  struct Case {
    std::uint8_t low, vhf, uhf, b800, carrier;
    const char* band;
    const char* squelch;
  };
  // The first row sets all four flags and still expects "Low Band"; each later row drops the
  // leading flag, which fixes the order low, high, UHF, 800. With no flag set the band name is
  // empty.
  const Case cases[] = {{1, 1, 1, 1, 1, "Low Band", "Carrier Squelch"},
                        {0, 1, 1, 0, 0, "High Band", "Coded Squelch"},
                        {0, 0, 1, 1, 1, "UHF", "Carrier Squelch"},
                        {0, 0, 0, 1, 1, "800 Band", "Carrier Squelch"},
                        {0, 0, 0, 0, 1, "", "Carrier Squelch"}};
  for (const Case& c : cases) {
    resetContext();
    ModelState& m = modelstate();
    m.modeltext = "M1";
    m.description = "DESC";
    m.lowBand = c.low, m.vhf = c.vhf, m.uhf = c.uhf, m.band800 = c.b800;
    m.carrierSquelch = c.carrier;
    m.ratedPower = 110;
    std::string d, s, b, p;
    bandnames(d, s, b, p);
    EXPECT_EQ(d, "DESC");
    EXPECT_EQ(s, c.squelch);
    EXPECT_EQ(b, c.band);
    EXPECT_EQ(p, "110 W");
  }
  // This test has no fixture, so it resets the shared context itself before every row and once
  // more at the end, leaving nothing behind for the next test.
  resetContext();
}

TEST_F(ScreenPrint, OutOfPaperOnTheFirstBodyByteEndsTheRun) {
  printscreen(false, false, true, 1, 1, 3);  // no header: the body is first
  std::size_t whole = m_printer.sent.size();
  m_printer.sent.clear();
  m_printer.writes = 0;
  m_printer.failAtByte = 2;  // the two margin blanks go out, the first character does not
  printscreen(false, false, true, 1, 1, 3);
  EXPECT_EQ(m_printer.sent, "  ");
  EXPECT_EQ(printstate().abort, kPrinterOutOfPaper);
  EXPECT_EQ(row(4).substr(41, 36), "Printer Out of Paper. Print Aborted.");
  // Shows that the first run really printed a whole body, so the two blanks of the second run are
  // a cut-off page and not an empty window.
  EXPECT_GT(whole, 1000u);
}

TEST_F(ScreenPrint, PrinterErrorsGoThroughTheCriticalErrorScreen) {
  printscreen(false, true, true, 1, 1, 3);
  // An undisturbed run gives the length that a retried run must reach again: the refused byte is
  // sent once more, with none lost or doubled.
  const std::size_t whole = m_printer.sent.size();
  uistate().crit.installed = true;
  struct Case {
    int err;
    std::vector<KeyWord> keys;
    const char* screen;  // nullptr: no screen
    std::uint16_t abort;
    const char* outcome;
  };
  // F2 on the error screen retries and the print completes; F10 gives up after the 100 bytes
  // already sent. Out of paper never brings up the screen, even with the handler installed, so
  // that row queues no key.
  const Case cases[] = {
      {ENXIO, {functionKey(2)}, "Error Code -  21", 0, "Print Complete."},
      {ENXIO, {functionKey(10)}, "Error Code -  21", kPrinterIoError, "Print Aborted. "},
      {ENOSPC, {}, nullptr, kPrinterOutOfPaper, "Printer Out of "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.err);
    freshCase();
    prepare();
    uistate().crit.installed = true;
    m_printer = FakePrinter{};
    // Byte 100 lies in the second header line: 2 bytes for the opening CR LF and 81 for the first
    // line make 83.
    m_printer.failAtByte = 100;
    m_printer.writeErrno = c.err;
    for (KeyWord k : c.keys) keys({k});
    printscreen(false, true, true, 1, 1, 3);
    EXPECT_EQ(shown("Error Code -  21"), c.screen != nullptr);
    EXPECT_EQ(printstate().abort, c.abort);
    EXPECT_EQ(m_printer.sent.size(), c.abort == 0 ? whole : 100u);
    EXPECT_EQ(row(4).substr(41, 15), c.outcome);
    EXPECT_EQ(m_term.keysLeft(), 0u);
  }
}

TEST_F(ScreenPrint, NotReadyWaitsFiveSecondsAndTriesOnce) {
  struct Case {
    int failures;
    bool printed;
  };
  // One failed open is cured by the second try after the wait. Two failures use up that try too,
  // and the print is aborted with nothing sent.
  for (Case c : {Case{1, true}, Case{2, false}}) {
    SCOPED_TRACE(c.failures);
    m_printer = FakePrinter{};
    m_printer.openErrno = EIO;
    m_printer.openFailures = c.failures;
    std::int64_t before = m_clock.nowMicros();
    std::size_t beeps = m_term.beeps();
    printscreen(false, true, true, 1, 1, 3);
    EXPECT_TRUE(shown("Printer Not Ready."));
    EXPECT_EQ(m_term.beeps(), beeps + 1);
    // The wait is measured on the fake clock, in microseconds.
    EXPECT_GE(m_clock.nowMicros() - before, 5000000);
    EXPECT_EQ(m_printer.opens >= 2, true);
    EXPECT_EQ(!m_printer.sent.empty(), c.printed);
    EXPECT_EQ(row(4).substr(41, 15), c.printed ? "Print Complete." : "Print Aborted. ");
  }
}

TEST_F(ScreenPrint, F10WhilePrintingEjectsThePageAndOtherKeysAreIgnored) {
  // An ordinary key is read during the print and dropped: the run ends without an abort and the
  // key is gone from the queue.
  keyAt(charKey('x'), 0);
  printscreen(false, false, false, 1, 1, 3);
  EXPECT_EQ(printstate().abort, 0);
  EXPECT_EQ(m_term.keysLeft(), 0u);

  m_printer.sent.clear();
  keyAt(functionKey(10), m_clock.nowMicros());
  printscreen(false, true, true, 1, 1, 3);
  // The key is already due when printing starts, so no header or body goes out, yet the page is
  // still ejected.
  EXPECT_EQ(m_printer.sent, "\x0C");
  EXPECT_EQ(printstate().abort, kPrintAbortUser);
  EXPECT_EQ(row(4).substr(41, 15), "Print Aborted. ");
}

TEST_F(ScreenPrint, PromptAndKeyBarComeBack) {
  // Loads the bar labels first; the check of row 24 needs them.
  keybarinit();
  uistate().promptbuf = {"Old prompt", "second"};
  printscreen(false, false, true, 1, 1, 22);
  EXPECT_EQ(row(2).substr(41, 10), "Old prompt");
  EXPECT_EQ(row(3).substr(41, 6), "second");
  EXPECT_EQ(row(24).substr(35, 5), "PRINT");  // bar 22: F5 PRINT SCREEN
}

class FilePrinterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_dir = std::filesystem::temp_directory_path() / ("zd418-prn-" + std::to_string(::getpid()));
    std::filesystem::create_directories(m_dir);
  }
  void TearDown() override { std::filesystem::remove_all(m_dir); }
  std::string read(const std::filesystem::path& p) { return test::readFile(p); }
  std::filesystem::path m_dir;
};

TEST_F(FilePrinterTest, AppendsToTheFileOfTheSetting) {
  std::filesystem::path p = m_dir / "OUT.PRN";
  // The temporary stream is destroyed at the end of this statement, so the text is on disk before
  // the printer opens the file.
  std::ofstream(p) << "before\n";
  resetContext();
  platform().settings.set("PRINTER", p.string());
  EXPECT_EQ(prnstat(0), 0);
  prnbyte('A');
  prnbyte(0);
  prnbyte('B');
  // Closed before reading, so that bytes still held in a buffer reach the file.
  printstate().owned->close();
  EXPECT_EQ(read(p), "before\nA B");
  resetContext();
}

TEST_F(FilePrinterTest, FailuresBecomeStatusBits) {
  FilePrinter missing((m_dir / "no" / "such" / "folder" / "OUT.PRN").string());
  // The printer does not create missing folders; like an empty file name, that is reported as an
  // I/O error.
  EXPECT_EQ(printerStatus(missing.open()), kPrinterIoError);
  EXPECT_EQ(printerStatus(FilePrinter("").open()), kPrinterIoError);

  test::FaultFs fs;
  fs.failErrno = ENOSPC;
  fs.failAt = 1;  // the open goes through, the first byte does not
  // write() is called without open() before it, so it has to open the file itself.
  FilePrinter full((m_dir / "FULL.PRN").string(), fs);
  EXPECT_EQ(printerStatus(full.write('x')), kPrinterOutOfPaper);

  // A timeout can arrive as EBUSY or as the TimedOut kind, and both must give the same bit.
  const std::pair<Error, std::uint8_t> cases[] = {
      {Error::ok(), 0},
      {Error::fromErrno(ENOSPC, "w"), kPrinterOutOfPaper},
      {Error::fromErrno(EBUSY, "w"), kPrinterTimeout},
      {Error::fromErrno(EIO, "w"), kPrinterIoError},
      {Error::make(ErrorKind::TimedOut, "w"), kPrinterTimeout},
  };
  for (const auto& [e, bits] : cases) EXPECT_EQ(printerStatus(e), bits) << e.context;
}

}  // namespace
}  // namespace zd418
