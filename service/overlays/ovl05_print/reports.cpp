// The print reports: codeplug summaries from the working model and the archive list.
#include "service/overlays/ovl05_print/reports.h"

#include <cstdio>
#include <initializer_list>

#include "service/archive/arcindex.h"
#include "service/bus/radio.h"
#include "service/codeplug/modeentry.h"
#include "service/codeplug/workmodel.h"
#include "service/forms/editsvc.h"
#include "service/forms/fieldtext.h"
#include "service/modelfile/model.h"
#include "service/overlays/ovl11_common/formfields.h"
#include "service/print/prntscrn.h"
#include "service/texts/inttostr.h"

namespace zd418::ovl05 {
namespace {

// Labels (field labels table) and values (field values table).
constexpr int kLabModelInfo = 1, kLabSquelch = 5, kLabConvModes = 6, kLabSerial = 7;
constexpr int kLabOptions = 8, kLabEmergency = 13, kLabRevert = 14, kLabBand = 23;
constexpr int kLabMode = 55, kLabName = 56, kLabRxFreq = 58, kLabTxFreq = 61;
constexpr int kLabRxType = 62, kLabRxCode = 63, kLabRxSig = 64, kLabRxSigName = 65;
constexpr int kLabTxType = 66, kLabTxCode = 67, kLabTxSig = 68, kLabTxSigName = 69;
constexpr int kLabOptSig = 74, kLabOptSigName = 75, kLabSystem = 87, kLabType = 88, kLabId = 89;
constexpr int kLabSignalling = 147, kLabScanList = 167, kLabPrio2 = 182, kLabEntry = 171;
constexpr int kValDisable = 13, kValEnable = 14, kValCoded = 77, kValCarrier = 78;
constexpr int kValLongType[] = {0, 7, 11, 5, 9};   // DXQ, INV.DXQ, TXQ, CSQ by type 1-4
constexpr int kValShortType[] = {0, 8, 12, 6, 10};  // DXQ, IDXQ, TXQ, CSQ
constexpr int kLeader = 30;          // dot-leader width of a label
// Values start at column 34: 3 for the margin, 30 for the leader and 1 for the gap.
constexpr int kValueColumn = 3 + kLeader + 1;
constexpr std::size_t kRevertByte = 1;  // radio-wide byte 0x65
// The two masks split one byte: 0xC5 has enable bits set and holds mode 5.
constexpr std::uint8_t kRevertEnable = 0xC0, kRevertModeBits = 0x3F;
constexpr std::uint8_t kUnitIdFlag = 0x08;

bool aborted() { return printstate().abort != 0; }


std::string value(int n) {
  std::string t;
  langtext(t, n);
  return t;
}

// One "label.......... value" line.
void labelled(const std::string& lab, const std::string& val) {
  // Testing here lets a report call this many times in a row without a test of its own; an abort
  // during a line takes effect at the next one.
  if (aborted()) return;
  std::string l;
  fieldhelp2(lab, kLeader, l);
  prntext(l);
  prntab(kValueColumn);
  prntext(val);
  prnline(1);
}

void heading(const std::string& text) {
  if (aborted()) return;
  prntext(text);
  prnline(1);
}

// The range test guards the table index; a type outside 1 to 4 gives an empty text, which
// shortSquelchType turns into blanks.
std::string typeText(int type, const int (&table)[5]) {
  return type >= 1 && type <= 4 ? value(table[type]) : std::string();
}

// A mode's squelch code as the MODE screen shows it.
std::string codeText(int type, const std::string& code) { return codetext(static_cast<std::uint8_t>(type), code); }

std::string sigName(int slot) {
  std::string t;
  sigtypelist(slot, t);
  return t;
}

bool signalling() { return modelstate().has(kFeatSignalling); }

// The band labels follow one another from kLabBand, so UHF gives 23 + 2 = 25. The first flag set
// wins, and with none set the label is 28.
std::string bandLabel() {
  const ModelState& m = modelstate();
  int offset = m.lowBand ? 0 : m.vhf ? 1 : m.uhf ? 2 : m.band800 ? 3 : 5;
  return labeltext(kLabBand + offset);
}

// The present modes in list order, with their record.
template <class F>
void eachMode(F f) {
  // Slots count from 1. The number passed on is the place in the list, so a skipped slot leaves a
  // gap in the printed numbers.
  const CpMain& main = cpmain();
  const CpLists& lists = cplists();
  for (int k = 1; k <= main.modeCount && k <= kModeSlots && !aborted(); ++k) {
    const ModeSlot& s = lists.slots[static_cast<std::size_t>(k)];
    // The slot's record number is checked before it indexes the mode records.
    if (s.present == 0 || s.index < 1 || s.index > kModeRecords) continue;
    f(k, s, main.modes[s.index]);
  }
}

// Texts at their columns, then a new line (count lines).
struct Cell {
  int column;
  std::string text;
};
// The abort is tested once, so a row that has begun is sent whole. A line count of 2 leaves an
// empty line under column titles.
void row(std::initializer_list<Cell> cells, int lines = 1) {
  if (aborted()) return;
  for (const Cell& c : cells) {
    prntab(c.column);
    prntext(c.text);
  }
  prnline(lines);
}

void header(const std::string& title2) { prnheader(labeltext(kReportTitleText), title2, true); }

// A frequency fills 8 columns and an unknown type still takes 4 blanks, so its code stays at
// column 31 on the receive side and 56 on the transmit side.
void modeSummaryLine(int k, const ModeSlot& s, const ModeRec& m) {
  row({{3, inttostr(k, 3, '0')}, {9, s.number}, {15, reportFrequency(m.rxfreq)},
       {26, shortSquelchType(m.rxtype) + " " + codeText(m.rxtype, m.rxcode)},
       {40, reportFrequency(m.txfreq)},
       {51, shortSquelchType(m.txtype) + " " + codeText(m.txtype, m.txcode)}});
}

void sigLines(int labNumber, int labName, int number) {
  labelled(labeltext(labNumber), inttostr(number, 2, '0'));
  labelled(labeltext(labName), sigName(number));
}

// Only the first kScanModes list places have a scan line. For mode 3 with members 2 and 5 the
// label is followed by "03 02 05".
void scanLine(int k, const ModeRec& m) {
  if (aborted() || !modelstate().has(kFeatScan) || k > kScanModes) return;
  std::string members;
  for (int i = 1; i <= kScanModes; ++i)
    if (m.scan[static_cast<std::size_t>(i)] > 0) members += " " + inttostr(i, 2, '0');
  prntext(labeltext(kLabScanList) + inttostr(k, 2, '0') + members);
  prnline(1);
}

// The helpers test for an abort themselves; the closing blank line goes straight to the print
// layer and so needs its own test.
void modeFull(int k, const ModeSlot& s, const ModeRec& m) {
  labelled(labeltext(kLabMode), inttostr(k, 3, '0'));
  labelled(labeltext(kLabName), s.number);
  labelled(labeltext(kLabRxFreq), reportFrequency(m.rxfreq));
  labelled(labeltext(kLabRxType), typeText(m.rxtype, kValLongType));
  labelled(labeltext(kLabRxCode), codeText(m.rxtype, m.rxcode));
  if (signalling()) sigLines(kLabRxSig, kLabRxSigName, m.rxsig);
  labelled(labeltext(kLabTxFreq), reportFrequency(m.txfreq));
  labelled(labeltext(kLabTxType), typeText(m.txtype, kValLongType));
  labelled(labeltext(kLabTxCode), codeText(m.txtype, m.txcode));
  if (signalling()) {
    sigLines(kLabTxSig, kLabTxSigName, m.txsig);
    sigLines(kLabOptSig, kLabOptSigName, m.option6);
  }
  scanLine(k, m);
  if (!aborted()) prnline(1);
}

// Only the first filled entries belong to this page, as the caller uses the same array for every
// page.
void archivePage(const std::string& folder, const ArcPage& page, int filled) {
  prnheader("ARCHIVE FILES For A Specified Disk", folder, false);
  row({{3, "SERIAL"}, {15, "MODEL"}, {33, "FILENAME"}, {47, "DATEPGM"}, {59, "CUSTOMER"}}, 2);
  for (int i = 0; i < filled && !aborted(); ++i) {
    const ArcEntry& e = page[static_cast<std::size_t>(i)];
    row({{3, e.serial}, {15, e.model}, {33, e.filename}, {47, e.date}, {59, e.customer}});
  }
  prnff();
}

}  // namespace

// 450012.5 kHz becomes "450.0125". Zero or less gives 8 blanks, the same width, so the columns
// after it hold.
std::string reportFrequency(double kHz) {
  if (kHz <= 0) return std::string(8, ' ');
  char buf[32];
  std::snprintf(buf, sizeof buf, "%8.4f", kHz / 1000.0);
  return buf;
}

std::string shortSquelchType(int type) {
  std::string t = typeText(type, kValShortType);
  return t.empty() ? std::string(4, ' ') : t;
}

void printRadioSummary() {
  const ModelState& m = modelstate();
  const CpMain& main = cpmain();
  header("RADIO SUMMARY");
  heading(labeltext(kLabModelInfo));
  heading(m.modeltext + "  " + m.description);
  labelled(labeltext(kLabSerial), radiostate().keptSerial);
  labelled(labeltext(kLabSquelch), value(m.carrierSquelch ? kValCarrier : kValCoded));
  heading(bandLabel());
  // A maximum of 0xFFFF is printed as 000, so 12 modes then read "012 / 000".
  labelled(labeltext(kLabConvModes), inttostr(main.modeCount, 3, '0') + " / " +
                                     inttostr(m.modemax == 0xFFFF ? 0 : m.modemax, 3, '0'));
  if (!aborted()) prnline(1);
  heading(labeltext(kLabOptions));
  std::uint8_t revert = cplists().radioWide[kRevertByte];
  // Either of the two top bits is enough for "enable": 0x45 prints enabled with revert mode 05.
  labelled(labeltext(kLabEmergency), value((revert & kRevertEnable) ? kValEnable : kValDisable));
  labelled(labeltext(kLabRevert), inttostr(revert & kRevertModeBits, 2, '0'));
  if (m.has(kFeatScan)) labelled(labeltext(kLabPrio2), inttostr(cpmodel().priomode, 2, '0'));
  if (!aborted()) prnff();
}

// eachMode hands each present mode to the line printer and stops at an abort, so only the form
// feed is tested here.
void printModeSummary() {
  header("MODE SUMMARY");
  row({{3, labeltext(kLabMode)}, {9, labeltext(kLabName)}, {15, labeltext(kLabRxFreq)},
       {40, labeltext(kLabTxFreq)}}, 2);
  eachMode(modeSummaryLine);
  if (!aborted()) prnff();
}

void printModeFull() {
  header("MODE FULL");
  eachMode(modeFull);
  if (!aborted()) prnff();
}

void printSignalSummary() {
  header("SIGNAL SUMMARY");
  heading(labeltext(kLabSignalling));
  row({{3, labeltext(kLabSystem)}, {12, labeltext(kLabType)}, {26, labeltext(kLabId)}}, 2);
  const CpLists& lists = cplists();
  int count = cpmain().sigCount;
  for (int i = 1; i <= count && i < kSignalSlots && !aborted(); ++i) {
    const Bytes<24>& e = lists.signalling[static_cast<std::size_t>(i)];
    // The ID is two bytes, high byte first: 0x04 and 0xD2 make 1234, printed "01234". Five digits
    // hold the largest value, 65535. Without the flag the column stays empty.
    std::string id = (e[7] & kUnitIdFlag) ? inttostr((e[9] << 8) | e[10], 5, '0') : "";
    row({{3, inttostr(i, 2, '0')}, {12, sigName(i)}, {26, id}});
  }
  if (!aborted()) prnff();
}

void printCallSummary() {
  header("CALL SUMMARY");
  row({{3, labeltext(kLabEntry)}, {12, labeltext(kLabSystem)}, {20, labeltext(kLabType)}}, 2);
  const CpLists& lists = cplists();
  int count = cpmain().callCount;
  for (int i = 1; i <= count && i <= kCallSlots && !aborted(); ++i) {
    // Byte 3 of a call record is its signalling system number, which also selects the type text in
    // the last column.
    int sys = lists.calls[static_cast<std::size_t>(i)][3];
    row({{3, inttostr(i, 3, '0')}, {12, inttostr(sys, 2, '0')}, {20, sigName(sys)}});
  }
  if (!aborted()) prnff();
}

// last is a record number counted from 0, not a count: 0 still prints one page and a negative
// value prints nothing. With 40 records a page, a last of 85 gives pages from 0, 40 and 80. A read
// that fills no entry ends the list before another header is printed.
void printArchiveList(const std::string& folder, int last) {
  ArcPage page{};
  for (int first = 0; first <= last && !aborted(); first += kArcPage) {
    int filled = arclist(first, page);
    if (filled <= 0) break;
    archivePage(folder, page, filled);
  }
}

}  // namespace zd418::ovl05
