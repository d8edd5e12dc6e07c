// LOGIC OR RF BOARD (BOARD REPLACEMENT F2): a logic or RF board is replaced in sequence: the
// serial number from the radio's label, the customer's codeplug from the archive or a new one
// for the model on the label, a blank board on the bus, and the programming with the header
// block last.
#include <string>

#include "service/forms/editform.h"
#include "service/keyboard/getkey.h"
#include "service/keyboard/keycode.h"
#include "service/overlays/ovl01_service/boardsteps.h"
#include "service/overlays/ovl01_service/screens.h"
#include "service/overlays/ovl11_common/frame.h"
#include "service/overlays/ovl11_common/page.h"
#include "service/codeplug/workmodel.h"
#include "service/print/prntscrn.h"
#include "service/screen/color.h"
#include "service/screen/dwindow.h"
#include "service/screen/videostate.h"
#include "service/screen/window.h"
#include "service/state/shared.h"
#include "service/ui/enter.h"
#include "service/ui/keybar.h"
#include "service/ui/pop.h"
#include "service/ui/status.h"
#include "service/ui/uistate.h"

namespace zd418::ovl01 {

namespace {

constexpr int kEntryBar = 5, kProgramNewBar = 30, kProgramArchivedBar = 15;
constexpr int kPopupNotSupported = 56, kPopupAborted = 46;
constexpr int kMsgInSequence = 8, kMsgNotValid = 20, kMsgNotInArchive = 29;
constexpr int kPromptSerial = 16, kPromptModel = 15, kPromptProgramAgain = 18;
constexpr int kTopicLogic = 2620;
constexpr const char* kBoardProgrammed = "Replacement Board Programmed OK.";

enum class Entry { Done, Again, Stop };

// A key that ends an entry: F10 stops, Esc stops every level, F1 shows help.
Entry entrykey(std::uint8_t key) {
  if (key == kCodeEsc) {
    leavemenu();
    return Entry::Stop;
  }
  if (key == kCodeF10) return Entry::Stop;
  if (key == kCodeF1 || key == kCodeShiftF1) grouphelp(kTopicLogic, kEntryBar);
  if (key != kCodeEnter && key != kCodeF8) return Entry::Again;
  return Entry::Done;
}

// One typed line at a row of the work area with its label and prompt.
std::uint8_t typed(const char* label, int row, int width, int prompt, std::string& text) {
  selwindow(kWinWork);
  colortext();
  gotoxy(10, row);
  writestr(label);
  showprompt(prompt);
  text.resize(static_cast<std::size_t>(width), ' ');
  std::uint8_t key = kCodeNone;
  editfield(text, true, true, true, width, 34, row, key);
  return key;
}

bool askserial(Board& board) {
  std::string text;
  for (;;) {
    const Entry e = entrykey(typed("Radio Serial Number :", 5, 10, kPromptSerial, text));
    if (e == Entry::Stop) return false;
    if (e == Entry::Again) continue;
    if (validserial(text, board.serial)) return true;
    showmsg(false, false, kMsgNotValid);
    beep();
  }
}

// The model number of a new codeplug; the message says why one is needed.
bool askmodel(Board& board) {
  std::string text;
  showmsg(false, false, kMsgNotInArchive);
  for (;;) {
    const std::uint8_t key = typed("Radio Model Number  :", 7, 12, kPromptModel, text);
    if (key == kCodeF1) {
      modellist(kEntryBar);
      if (shared().escflag) return false;
      continue;
    }
    const Entry e = entrykey(key);
    if (e == Entry::Stop) return false;
    if (e == Entry::Done && encodenew(board, text, kEntryBar)) return true;
  }
}

void showprogramming(const Board& board) {
  const std::string serial = "Serial Number       : " + board.serial;
  const std::string model = "Model               : " + cpmain().modeltext;
  const char* source = board.archived ? "Codeplug            : From Archive" : "Codeplug            : New";
  const char* lines[] = {serial.c_str(), model.c_str(), source, "",
                         "Press F8 To Program The Replacement Board."};
  pagemenu("LOGIC OR RF BOARD REPLACEMENT", lines, 5);
}

// The programming screen: F8 twice programs; true once the board is programmed.
bool programming(Board& board) {
  const int bar = board.archived ? kProgramArchivedBar : kProgramNewBar;
  keybar(bar);
  for (;;) {
    showprogramming(board);
    getkey(shared().keycode, 7);
    const std::uint8_t key = shared().keycode;
    if (key == kCodeF8) {
      showprompt(kPromptProgramAgain);
      getkey(shared().keycode, 7);
      if (shared().keycode != kCodeF8) {
        showpopup(kPopupAborted, 0, bar);
        continue;
      }
      if (!programboard(board, bar)) return false;
      rangewarning(board, bar);
      return true;
    }
    if (key == kCodeF5 && board.archived) printscreen(true, true, true, 1, 1, bar);
    else if (key == kCodeF5) showpopup(kPopupNotSupported, 0, bar);
    else if (entrykey(key) == Entry::Stop) return false;
    else if (key != kCodeF1 && key != kCodeShiftF1) undefinedkey();
  }
}

bool sequence(Board& board) {
  if (!askserial(board) || !fromarchive(board, kEntryBar)) return false;
  if (!blankboard(kEntryBar)) return false;
  if (board.archived ? !encodearchived(board, kEntryBar) : !askmodel(board)) return false;
  return programming(board);
}

}  // namespace

void logicboard(int bar) {
  std::string saved;
  enterscreen(saved, ":LOGIC/RF", kEntryBar);
  showmsg(false, false, kMsgInSequence);
  Board board;
  const bool programmed = sequence(board);
  leavescreen(saved, bar);
  if (programmed) {  // said once the screen has gone, on the menu it gives back
    uistate().msgbuf = {kBoardProgrammed, ""};
    showmsg(false, false, -1);
  }
}

}  // namespace zd418::ovl01
