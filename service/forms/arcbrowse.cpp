// The archive browser. One run holds its form of 43 fields (three header fields, then 40
// serial cells filling five columns top to bottom), the page of display entries, the first
// record of the page and the caller's text; the keys of the list are a table of actions.
#include "service/forms/arcbrowse.h"

#include <algorithm>
#include <array>
#include <vector>

#include "service/archive/arcindex.h"
#include "service/bus/bus.h"
#include "service/bus/radio.h"
#include "service/forms/dispform.h"
#include "service/forms/editform.h"
#include "service/forms/editsvc.h"
#include "service/forms/wrtpath.h"
#include "service/keyboard/keycode.h"
#include "service/pc/platform.h"
#include "service/screen/color.h"
#include "service/screen/dwindow.h"
#include "service/screen/videostate.h"
#include "service/screen/window.h"
#include "service/state/config.h"
#include "service/state/shared.h"
#include "service/state/userport.h"
#include "service/texts/message.h"
#include "service/ui/enter.h"
#include "service/ui/pageheader.h"
#include "service/ui/pop.h"
#include "service/ui/status.h"
#include "service/ui/uistate.h"

namespace zd418 {
namespace {

constexpr int kFields = 43, kFirstCell = 4, kCellsPerColumn = 8;
constexpr int kPromptSelect = 1, kPromptSerial = 16;
constexpr int kMsgInvalid = 20, kMsgNotFound = 28;
constexpr int kTextEmpty = 50;
constexpr int kPopupTransmitCable = 63;
constexpr int kSerialWidth = 10, kSerialCol = 34, kSerialRow = 15;
constexpr int kPathCol = 15, kPathRow = 1;
constexpr std::uint16_t kPauseMs = 250;
constexpr std::uint16_t kBusNoReply = 2;
// The two memory blocks of a run, in paragraphs: 43 field descriptors of 68 bytes, and 40
// display entries of 72 bytes.
constexpr std::size_t kFormParagraphs = (kFields * 68 + 15) / 16;
constexpr std::size_t kEntryParagraphs = (kArcPage * 72 + 15) / 16;
constexpr std::size_t kHeaderWidth = 16;  // the header values cleared by F2

enum class Next { Stay, Leave };

struct Browser {
  const std::string& index;
  std::string& result;
  const std::string callerText;
  int helpFlag = 0;
  std::vector<Field> form = std::vector<Field>(kFields);
  ArcPage entries{};
  int first = 0, last = -1, count = 0, current = kFirstCell;
  std::uint8_t* blocks[2] = {nullptr, nullptr};
  bool pending = false;  // a key ending the serial entry waits to be acted on
  std::uint8_t key = kCodeNone;
};

Field& field(Browser& b, int k) { return b.form[static_cast<std::size_t>(k - 1)]; }
int cellCount(const Browser& b) { return b.count + kFirstCell - 1; }

// Header fields and serial cells as the browser lays them out.
void buildForm(Browser& b) {
  const struct {
    const char* label;
    int col;
    std::size_t width;
  } header[3] = {{"Model #:  ", 2, 16}, {"Customer:  ", 30, 15}, {"Date:  ", 60, 10}};
  for (int k = 1; k <= 3; ++k) {
    Field& f = field(b, k);
    f.label = header[k - 1].label;
    f.col = header[k - 1].col, f.row = 5;
    f.value = std::string(header[k - 1].width, ' ');
    f.state = 1, f.upcase = true, f.editable = false, f.prompt = 0;
  }
  for (int k = kFirstCell; k <= kFields; ++k) {
    Field& f = field(b, k);
    const int i = k - kFirstCell;
    f.col = 4 + 15 * (i / kCellsPerColumn), f.row = 7 + i % kCellsPerColumn;
    f.value = "Temp S/N";
    f.upcase = true, f.editable = false, f.prompt = kPromptSelect;
  }
}

bool takeMemory(Browser& b) {
  DosHeap& heap = platform().machine.heap;
  b.blocks[0] = heap.allocate(kFormParagraphs);
  b.blocks[1] = b.blocks[0] ? heap.allocate(kEntryParagraphs) : nullptr;
  if (b.blocks[1]) return true;
  if (b.blocks[0]) heap.release(b.blocks[0]);
  return false;
}

void releaseMemory(Browser& b) {
  for (std::uint8_t* p : b.blocks)
    if (!platform().machine.heap.release(p)) beep();
}


void writeAt(int col, int row, const std::string& text) {
  gotoxy(col, row);
  writestr(text);
}

void showPath() {
  colortext();
  writeAt(1, kPathRow, "Archive Path: ");
  colorhigh();
  writestr(config().pathText(modearchivepath()));
  colortext();
}

// Blanks work-area rows from..to as a window of their own, so that blanking the work area's
// last row cannot scroll it (a write into its bottom-right cell would).
void clearRows(int from, int to) {
  colortext();
  const ScreenState& s = screenstate();
  const int left = s.left + 1, top = s.top + from, right = s.right + 1;
  setwindow(left, top, right, top + to - from);
  clrwin();
  selwindow(kWinWork);
}

void setHeader(Browser& b, const ArcEntry& e) {
  field(b, 1).value = e.model;
  field(b, 2).value = e.customer;
  field(b, 3).value = e.date;
}

void showHeader(Browser& b) { listshow(b.form, 1, 3, true); }

void headerFromCell(Browser& b) {
  setHeader(b, b.entries[static_cast<std::size_t>(b.current - kFirstCell)]);
  showHeader(b);
}

// Clears the header values and the serial cells, on screen too.
void clearList(Browser& b) {
  for (int k = 1; k <= 3; ++k) field(b, k).value.assign(std::min(field(b, k).value.size(), kHeaderWidth), ' ');
  showHeader(b);
  clearRows(7, 14);
  b.count = 0;
}

void loadPage(Browser& b) {
  const int n = arclist(b.first, b.entries);
  b.count = std::clamp(n, 0, kArcPage);
  pageheader(b.first / kArcPage + 1, b.last / kArcPage + 1);
}

void fillPage(Browser& b) {
  for (int i = 0; i < b.count; ++i) field(b, kFirstCell + i).value = b.entries[static_cast<std::size_t>(i)].serial;
  if (b.count > 0) setHeader(b, b.entries[0]);
  clearRows(7, 15);
  listshow(b.form, 1, cellCount(b), false);
  b.current = kFirstCell;
}

void showPage(Browser& b) {
  loadPage(b);
  fillPage(b);
}

void drawTitle() {
  colortext();
  writeAt(30, 3, "RADIO SERIAL NUMBERS");
  writeAt(30, 4, std::string(20, '\xC4'));
}

// What arcopenlist's result asks for; true when the list is open and drawn.
bool openResult(Browser& b, int result) {
  if (result == 0) {
    drawTitle();
    b.first = 0;
    showPage(b);
    if (b.count > 0) {
      gotoxy(kPathCol, kPathRow);
      colorhigh();
      writestr(config().pathText(modearchivepath()));
      colortext();
      showprompt(kPromptSelect);
      return true;
    }
  }
  if (result == 9 || result == 0) {  // empty, or no record could be read
    clearList(b);
    uistate().msgbuf = {msgtext(kTextEmpty), ""};
    showmsg(false, false, -1);
  }
  beep();
  return false;
}

// Opens the index of the mode's archive folder, editing the folder first when asked and again
// after every failure. Leaves with the key code "leave" when the user gives up (F10, Esc).
void openIndex(Browser& b, bool edit) {
  for (;; edit = true) {
    showPath();
    if (edit) {
      std::string dir = config().pathText(modearchivepath());
      const std::uint8_t key = wrtpathscreen(dir, kPathCol, kPathRow, kBrowseBar);
      config().setPath(modearchivepath(), dir);
      if (key == kCodeF10) {
        shared().keycode = kCodeLeave;
        return;
      }
      if (key == kCodeEsc) {
        leavemenu();
        return;
      }
    }
    showmsg(false, false, 0);
    int result = 0;
    std::string fullPath;
    arcopenlist(result, b.last, b.index, fullPath, config().pathText(modearchivepath()));
    if (openResult(b, result)) return;
  }
}

// Finds a serial number; a find starts the page at the found record. Not found: the kept
// first record stands and message 28 shows until the next key.
void findSerial(Browser& b, const std::string& serial, int keptFirst) {
  int record = 0;
  if (arcfind(serial, b.result, record) == 0) {
    b.first = record;
    showPage(b);
    return;
  }
  b.first = keptFirst;
  showmsg(false, false, kMsgNotFound);
  busdelay(kPauseMs);
}

bool isHelp(std::uint8_t key) { return key == kCodeF1 || key == kCodeShiftF1; }

// F6: a serial number typed in. A key other than Enter and help that ends the field is acted
// on at once as a key of the list, except F8, which counts as an invalid key here.
Next directEntry(Browser& b) {
  const int kept = b.first;
  std::uint8_t key = kCodeNone;
  std::string text;
  do {
    showprompt(kPromptSerial);
    text.clear();
    editfield(text, true, true, true, kSerialWidth, kSerialCol, kSerialRow, key);
    if (isHelp(key)) helpover(kSerialHelpTopic, kBrowseBar);
  } while (isHelp(key));
  colortext();
  writeAt(kSerialCol, kSerialRow, std::string(kSerialWidth, ' '));
  showprompt(kPromptSelect);
  if (key == kCodeEnter) {
    findSerial(b, text, kept);
  } else if (key == kCodeF8) {
    showmsg(false, false, kMsgInvalid);
    beep();
  } else {
    b.pending = true;
    b.key = key;
  }
  return Next::Stay;
}

// F7: the serial number read from the radio. The bus status is taken right after the read,
// before the disconnect resets it.
Next radioSerial(Browser& b) {
  const int kept = b.first;
  std::string serial;
  std::uint16_t status = kBusNoReply;
  bool read = !shared().repeatermode;
  if (!read) {
    showpopup(kPopupTransmitCable, 1, kBrowseBar);
    read = shared().keycode == kCodeF2;
  }
  if (read) {
    serial = rdserial();
    status = busstate().busstatus;
    busclose();
  }
  busstate().busstatus = status;
  if (status != 0) {
    beep();
    showmsg(false, false, kMsgNotFound);
    busdelay(kPauseMs);
    beep();
    return Next::Stay;
  }
  findSerial(b, serial, kept);
  return Next::Stay;
}

Next previousCell(Browser& b) {
  listprev(b.form, b.current, cellCount(b));
  headerFromCell(b);
  return Next::Stay;
}

Next nextCell(Browser& b) {
  listnext(b.form, b.current, cellCount(b));
  headerFromCell(b);
  return Next::Stay;
}

Next home(Browser& b) {
  b.current = kFirstCell;
  headerFromCell(b);
  return Next::Stay;
}

// A page move; a page that yields no entry (a damaged index) keeps the page shown.
void movePage(Browser& b, int first) {
  const int kept = b.first;
  b.first = first;
  loadPage(b);
  if (b.count > 0) {
    fillPage(b);
    return;
  }
  beep();
  b.first = kept;
  showPage(b);
}

Next pageUp(Browser& b) {
  if (b.first == 0) beep();
  else movePage(b, std::max(b.first - kArcPage, 0));
  return Next::Stay;
}

Next pageDown(Browser& b) {
  if (b.first + kArcPage > b.last) beep();
  else movePage(b, b.first + kArcPage);
  return Next::Stay;
}

Next help(Browser& b) {
  formhelp(b.helpFlag & 1 ? kBrowseHelpTopicAlt : kBrowseHelpTopic, kBrowseBar);
  openIndex(b, false);
  return Next::Stay;
}

Next changeArchive(Browser& b) {
  clearList(b);
  openIndex(b, true);
  if (shared().keycode != kCodeLeave) showprompt(kPromptSelect);
  return Next::Stay;
}

// F5: the print group prints the list; the list is drawn again afterwards, with the print's
// outcome ("Print Complete.") left on the message area.
Next printArchive(Browser& b) {
  if (!userport().archivePrint(kBrowseBar, b.last)) return Next::Stay;
  if (shared().keycode == kCodeLeave) return Next::Stay;
  const std::array<std::string, 2> outcome = uistate().msgbuf;
  openIndex(b, false);
  if (shared().keycode != kCodeLeave && b.count > 0) {
    uistate().msgbuf = outcome;
    showmsg(false, false, -1);
  }
  return Next::Stay;
}

Next takeSelected(Browser& b) {
  std::string name;
  if (arcgetname(b.first + b.current - kFirstCell, name) != 0) return Next::Stay;
  b.result = name;
  return Next::Leave;
}

Next leave(Browser& b) {
  b.result = b.callerText;
  leavemenu();
  return Next::Stay;
}

struct KeyAction {
  std::uint8_t key;
  Next (*action)(Browser&);
};

constexpr KeyAction kListKeys[] = {
    {kCodeUp, previousCell},   {kCodeShiftTab, previousCell}, {kCodeDown, nextCell},
    {kCodeEnter, nextCell},    {kCodeTab, nextCell},          {kCodeHome, home},
    {kCodePgUp, pageUp},       {kCodePgDn, pageDown},         {kCodeF1, help},
    {kCodeShiftF1, help},      {kCodeF2, changeArchive},      {kCodeF5, printArchive},
    {kCodeF6, directEntry},    {kCodeF7, radioSerial},        {kCodeF8, takeSelected},
    {kCodeF10, leave},         {kCodeEsc, leave},
};

void act(Browser& b, std::uint8_t key) {
  shared().keycode = key;
  for (const KeyAction& k : kListKeys) {
    if (k.key != key) continue;
    if (k.action(b) == Next::Leave) shared().keycode = kCodeLeave;
    return;
  }
  showmsg(false, false, kMsgInvalid);
  beep();
}

// One turn of the list: the current cell awaits a key (unless one is pending), then the key
// is acted on.
void turn(Browser& b) {
  std::uint8_t key = b.key;
  if (!b.pending) {
    std::string text;
    fieldhigh(b.form, b.current, key, text);
    listshow(b.form, b.current, b.current, true);
    showmsg(false, false, 0);
  }
  b.pending = false;
  act(b, key);
}

}  // namespace

void arcbrowse(const std::string& indexName, std::string& result, int helpFlag, int callerBar,
               const std::string& titlePart) {
  Browser b{indexName, result, result, helpFlag};
  if (!takeMemory(b)) {
    stepwarn(kBrowseBar);
    return;
  }
  std::string saved;
  enterscreen(saved, titlePart, kBrowseBar);
  buildForm(b);
  openIndex(b, false);
  while (shared().keycode != kCodeLeave) turn(b);
  releaseMemory(b);
  leavescreen(saved, callerBar);
}

}  // namespace zd418
