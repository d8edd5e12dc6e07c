// Print layer, page header and screen print.
#include "service/print/prntscrn.h"

#include <ctime>

#include "service/bus/bus.h"
#include "service/bus/radio.h"
#include "service/codeplug/workmodel.h"
#include "service/keyboard/bufclear.h"
#include "service/modelfile/model.h"
#include "service/pc/clock.h"
#include "service/pc/platform.h"
#include "service/pc/termination.h"
#include "service/pc/terminal.h"
#include "service/screen/videostate.h"
#include "service/screen/window.h"
#include "service/state/shared.h"
#include "service/ui/keybar.h"
#include "service/ui/status.h"
#include "service/ui/syserror.h"
#include "service/ui/uistate.h"

namespace zd418 {
namespace {

// Sends text, tabs, rules and line ends through prnbyte, which polls for the abort key and sends
// nothing more once the shared abort code is nonzero. The same shared state holds the column that
// the margin and tabs work from. A run starts with prnready, which saves the prompt and tests the
// printer, and ends with prnabort, which puts the prompt back even when prnready failed.
constexpr std::uint8_t kStatusMask = 0x29;
constexpr std::uint8_t kFormFeed = 0x0C;
constexpr std::uint8_t kScanF10 = 0x44;
constexpr int kRuleWidth = 77;
constexpr int kMsgPrinting = 40, kMsgComplete = 41, kMsgOutOfPaper = 42, kMsgNotReady = 43;
constexpr int kMsgAborted = 44, kPromptAbort = 4, kPrintBar = 10;
constexpr std::uint16_t kNotReadyWaitMs = 5000;
constexpr int kPrintRows = 15, kPrintColumns = 78;
// Three letters a month: month 3 starts at offset 6, "Mar".
constexpr const char* kMonths = "JanFebMarAprMayJunJulAugSepOctNovDec";

PrintState& ps() { return printstate(); }

// A printer set in the state wins. Otherwise one FilePrinter is kept across calls, so opening,
// writing and closing reach the same object, and it is replaced only when the configured path
// changes.
Printer& printer() {
  PrintState& p = ps();
  if (p.printer) return *p.printer;
  std::string path = platform().settings.printerSink();
  if (!p.owned || p.owned->path() != path) p.owned = std::make_unique<FilePrinter>(path);
  return *p.owned;
}

// Only bits 0x20, 0x08 and 0x01 count as trouble; 0 means the printer can go on.
std::uint8_t statusOf(const Error& e) { return printerStatus(e) & kStatusMask; }

std::string twoDigits(int n) {
  n %= 100;
  if (n < 0) n += 100;
  return {static_cast<char>('0' + n / 10), static_cast<char>('0' + n % 10)};
}

// Blanks up to the left margin.
void margin() {
  while (ps().column < kPrintMargin) {
    prnbyte(' ');
    ++ps().column;
  }
}

// A waiting key: F10 aborts the run (with a form feed); anything else is dropped.
void pollAbortKey() {
  if (ps().abort != 0 || !keypressed()) return;
  // An extended key arrives as 0 followed by its scan code, so the second read happens only after
  // a 0.
  std::uint8_t c = readkey();
  if (c != 0) return;
  if (readkey() != kScanF10) return;
  ps().abort = kPrintAbortUser;
  // Sent with prnchar because prnbyte would drop it now that abort is set.
  prnchar(kFormFeed);
}

}  // namespace

std::uint8_t scrnchar(int column, int row) {
  const ScreenState& s = screenstate();
  // Column and row are 1-based within the window, so (1, 1) is the cell at s.top, s.left.
  return platform().video.at(s.top + row - 1, s.left + column - 1).ch;
}

std::uint8_t prnfilter(std::uint8_t c) {
  if (c <= 0x7F) return c;
  switch (c) {
    case 0xB1: return 'X';
    case 0xB4:
    case 0xC3: return 'I';
    case 0xC4: return '-';
    case 0xC5: return '+';
    default: return '.';
  }
}

std::uint8_t prnstat(int /*printer*/) {
  return statusOf(critop(CritDevice::Printer, [] { return printer().open(); }));
}

std::uint8_t prnchar(std::uint8_t byte) {
  return statusOf(critop(CritDevice::Printer, [byte] { return printer().write(byte); }));
}

void prnbyte(std::uint8_t byte) {
  if (byte == 0) byte = ' ';
  pollAbortKey();
  // A failed write stores its status here, which silences the rest of the run.
  if (ps().abort == 0) ps().abort = prnchar(byte);
}

void prnrepeat(std::uint8_t c, int count) {
  margin();
  for (int i = 0; i < count; ++i) prnbyte(c);
  ps().column += count;
}

// The column advances by the full length even when an abort drops the bytes, so layout loops still
// end.
void prntext(const std::string& s) {
  margin();
  for (char c : s) prnbyte(static_cast<std::uint8_t>(c));
  ps().column += static_cast<int>(s.size());
}

// Text already at or past the column gets no blanks, so what follows joins on directly.
void prntab(int column) {
  while (ps().column < column) {
    prnbyte(' ');
    ++ps().column;
  }
}

void prnline(int count) {
  // Back to column 1, so the next prntext or prnrepeat fills the left margin again.
  ps().column = 1;
  for (int i = 0; i < count; ++i) {
    ++ps().lines;
    prnbyte(0x0D);
    prnbyte(0x0A);
  }
}

void prnff() {
  ps().column = 1;
  ps().lines = 0;
  prnbyte(kFormFeed);
}

void prnend(int, int) { prnff(); }

void prnrule() {
  prnline(1);
  prnrepeat('-', kRuleWidth);
  prnline(1);
}

DosDateTime dosdatetime() {
  std::time_t t = platform().clock->wallTime();
  std::tm tm{};
  localtime_r(&t, &tm);
  // The year counts from 1900, so 2024 is 124 and twoDigits prints 24.
  return {tm.tm_year, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

void bandnames(std::string& description, std::string& squelch, std::string& band,
               std::string& power) {
  const ModelState& m = modelstate();
  description = m.description;
  squelch.clear();
  band.clear();
  power.clear();
  // Without a model text only the description is filled; the other three stay empty.
  if (m.modeltext.empty()) return;
  squelch = m.carrierSquelch ? "Carrier Squelch" : "Coded Squelch";
  // The first flag that is set wins, and with none set the band stays empty.
  if (m.lowBand) band = "Low Band";
  else if (m.vhf) band = "High Band";
  else if (m.uhf) band = "UHF";
  else if (m.band800) band = "800 Band";
  power = std::to_string(m.ratedPower) + " W";
}

namespace {

void headerModelBlock(const std::string& squelch, const std::string& band,
                      const std::string& power) {
  prntext("Model:    " + modelstate().modeltext);
  prntab(56);
  prntext(squelch);
  prnline(1);
  prntext("Serial:   " + radiostate().keptSerial);
  prntab(56);
  prntext(band);
  prnline(1);
  prntext("Software: " + cpmodel().versionText);
  prntab(56);
  prntext(power);
  prnrule();
}

}  // namespace

void prnheader(const std::string& title1, const std::string& title2, bool modelBlock) {
  ps().column = 0;
  ps().lines = 0;
  std::string description, squelch, band, power;
  bandnames(description, squelch, band, power);
  DosDateTime now = dosdatetime();
  prnline(1);
  prntext("KESTRAVO Fenlowar");
  // The nine-character date from column 71 and the five-character time from column 75 both end at
  // column 79.
  prntab(71);
  prntext(twoDigits(now.day) + " " + std::string(kMonths + 3 * (now.month - 1), 3) + " " +
          twoDigits(now.year));
  prnline(1);
  prntext(description);
  prntab(75);
  prntext(twoDigits(now.hour) + ":" + twoDigits(now.minute));
  prnline(1);
  prntext("Version  " + shared().versionstr);
  prnrule();
  if (modelBlock) headerModelBlock(squelch, band, power);
  prntext(title1);
  // With the model block, the second title lines up with the block's right-hand column at 56.
  prntab(modelBlock ? 56 : 60);
  prntext(title2);
  prnrule();
}

bool prnready() {
  // Saved before the printer is tested, because prnabort restores it on the failure path too.
  ps().savedPrompt = uistate().promptbuf;
  ps().abort = prnstat(0);
  if (ps().abort != 0) {
    showmsg(true, false, kMsgNotReady);
    beep();
    presentScreen();
    // A request to end the program ends the wait at once (and the run with it).
    if (!sleepUnlessEnding(*platform().clock, (kNotReadyWaitMs + 1) * 1000LL)) return false;
    // One retry after the wait; a printer that has become ready clears abort and the run goes on.
    ps().abort = prnstat(0);
    if (ps().abort != 0) return false;
  }
  showmsg(true, false, kMsgPrinting);
  showprompt(kPromptAbort);
  keybar(kPrintBar);
  presentScreen();  // the print itself may take long on a real printer
  return true;
}

void prnabort(int bar) {
  printer().close();
  std::uint16_t a = ps().abort;
  // Codes from 32 up have bit 0x20 set when they come from the printer status, and give the
  // out-of-paper message; lower nonzero codes give the aborted one.
  showmsg(false, false, a == 0 ? kMsgComplete : a < 32 ? kMsgAborted : kMsgOutOfPaper);
  uistate().promptbuf = ps().savedPrompt;
  showprompt(-1);
  keybar(bar);
}

void printscreen(bool modelBlock, bool firstPage, bool lastPage, int /*page*/, int /*pages*/,
                 int bar) {
  if (prnready()) {
    if (firstPage) prnheader(uistate().screentitle, "SCREEN PRINT UTILITY", modelBlock);
    // Both loops test abort, so an F10 or a printer error ends the page at the next character.
    for (int row = 1; row <= kPrintRows && ps().abort == 0; ++row) {
      for (int col = 1; col <= kPrintColumns && ps().abort == 0; ++col)
        prntext(std::string(1, static_cast<char>(prnfilter(scrnchar(col, row)))));
      prnline(1);
    }
    // The form feed waits for the last page, so earlier calls leave the paper where their text
    // ended.
    if (ps().abort == 0 && lastPage) prnend();
  }
  prnabort(bar);
}

}  // namespace zd418
