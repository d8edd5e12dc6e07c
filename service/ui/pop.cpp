// Pop-up box, table pop-ups and the error-number pop-up.
#include "service/ui/pop.h"

#include <initializer_list>

#include "service/keyboard/getkey.h"
#include "service/keyboard/keycode.h"
#include "service/screen/color.h"
#include "service/screen/outline.h"
#include "service/screen/videostate.h"
#include "service/screen/window.h"
#include "service/state/config.h"
#include "service/state/shared.h"
#include "service/texts/texts.h"
#include "service/ui/status.h"
#include "service/ui/uistate.h"

namespace zd418 {
namespace {

// Draws a modal box, waits for a key its kind accepts and puts the screen back. popup does the
// work for the other entry points: showpopup takes its lines from the text table, errnum from a
// table of number ranges, and mdferror has fixed ones. The closing key travels through the shared
// key code, which the callers read after popup returns.
constexpr int kInsideWidth = 40;
constexpr int kBoxLeft = 19, kBoxTop = 10, kBoxRight = 61;  // 0-based, right exclusive
constexpr int kRed = 4;

// The key and answer strings are padded with blanks so that each answer stands beneath its key.
// accepted alone decides which keys close the box; the strings are only shown.
struct PopupKind {
  int prompt;
  const char* keys;     // answer row h: the keys
  const char* answers;  // answer row h + 1: what they do
  std::initializer_list<std::uint8_t> accepted;
};

constexpr const char* kKeysBoth = "      F2                    F10       ";
constexpr const char* kKeysF2 = "                  F2                  ";
constexpr const char* kKeysF10 = "                  F10                 ";

const PopupKind& kindFor(int kind) {
  static const PopupKind kKinds[] = {
      {3, kKeysBoth, "   CONTINUE                 QUIT      ", {kCodeF2, kCodeF10}},
      {3, kKeysF2, "               CONTINUE               ", {kCodeF2}},
      {4, kKeysBoth, "   CONTINUE                ABORT      ", {kCodeF2, kCodeF10}},
      {29, kKeysBoth, "     RETRY                 ABORT      ", {kCodeF2, kCodeF10}},
      {4, kKeysF10, "                 ABORT                ", {kCodeF10}},
      {4, kKeysF10, "                 ABORT                ", {kCodeF2, kCodeF10, kCodeShiftF10}},
  };
  // A kind outside the table answers like kind 1, whose labels fit the keys it takes.
  static const PopupKind kOther{3, kKeysBoth, "   CONTINUE                ABORT      ",
                                {kCodeF2, kCodeF10}};
  if (kind < -1 || kind > 4) return kOther;
  // Kinds start at -1, so the index is one higher: kind 2 picks entry 3, the RETRY and ABORT box
  // with prompt 29.
  return kKinds[kind + 1];
}

bool accepts(const PopupKind& k, std::uint8_t code) {
  for (std::uint8_t a : k.accepted)
    if (a == code) return true;
  return false;
}

// Centres within the 40 inside columns: a 10-letter text starts at 16, and a full 40-letter one at
// 1.
void centred(int row, const std::string& text) {
  gotoxy(kInsideWidth / 2 + 1 - static_cast<int>(text.size()) / 2, row);
  writestr(text);
}

// Text starts on row 2 and the answers on row h. With the heights from popupheight, one blank row
// stays between them: two lines end on row 3 and the answers start on 5.
void drawBox(const std::array<std::string, 4>& lines, const PopupKind& k, int h) {
  errbox(kBoxLeft, kBoxTop, kBoxRight, h + 12);
  setcolor(config().color(kColorHigh), kRed);
  clrwin();
  for (int i = 0; i < 4; ++i)
    if (i < 2 || !lines[static_cast<std::size_t>(i)].empty())
      centred(i + 2, lines[static_cast<std::size_t>(i)]);
  colorfix();
  gotoxy(2, h);
  writestr(k.keys);
  gotoxy(2, h + 1);
  writestr(k.answers);
}

void waitAnswer(const PopupKind& k) {
  colortext();
  Shared& sh = shared();
  for (;;) {
    // The key is read straight into the shared key code, so the accepted code is still there for
    // showpopup and mdferror. Rejected keys pass through it too.
    getkey(sh.keycode, 7);
    if (accepts(k, sh.keycode)) return;
    beep();
    // showmsg skips a number it has just shown, so further wrong keys beep without redrawing
    // message 7.
    showmsg(false, false, 7);
  }
}

}  // namespace

int popupheight(const std::string& line3, const std::string& line4) {
  if (line3.empty() && line4.empty()) return 5;
  return line4.empty() ? 6 : 7;
}

void popup(const std::string& line1, const std::string& line2, const std::string& line3,
           const std::string& line4, int kind, int /*bar*/) {
  const PopupKind& k = kindFor(kind);
  int h = popupheight(line3, line4);
  UiState& ui = uistate();
  // showprompt overwrites the prompt buffer with the box's own prompt, so the caller's two lines
  // are copied first. They are put back after the box closes and redrawn with -1, which shows the
  // buffer as it stands.
  std::array<std::string, 2> keptPrompt = ui.promptbuf;
  showprompt(k.prompt);
  // The prompt and message calls each end by selecting the work window, so they have to come
  // before the box is opened and drawn. Blanking the message here also makes message 7 count as
  // new on the first wrong key.
  showmsg(false, false, 0);
  drawBox({line1, line2, line3, line4}, k, h);
  waitAnswer(k);
  restscreen();
  ui.promptbuf = keptPrompt;
  showprompt(-1);
  showmsg(false, false, 0);
}

std::array<std::string, 4> popuptext(int n) { return popupText(n); }

std::uint8_t showpopup(int n, int kind, int bar) {
  std::array<std::string, 4> l = popuptext(n);
  popup(l[0], l[1], l[2], l[3], kind, bar);
  return shared().keycode;
}

namespace {

// Both ends of the range are included: 51 to 59 covers error 55.
struct ErrText {
  int from, to;
  const char* lines[3];
};

constexpr ErrText kErrTexts[] = {
    {1, 12, {"Serial Bus Error", "Make sure radio is turned on.", "Check QVB, power, cables, & connections."}},
    {15, 15, {"Model Numbers Do Not Match", "", ""}},
    {21, 21, {"Radio Not Supported", "", ""}},
    {22, 22, {"Blank Board - Not Initialized", "", ""}},
    {30, 30, {"Serial Number Does Not Match Radio", "", ""}},
    {40, 40, {"Invalid EEPROM Size Code", "", ""}},
    {51, 59, {"Radio Code Plug Error", "", ""}},
    {71, 71, {"Radio Code Plug Error", "", ""}},
    {90, 90, {"Bad Frequency", "", ""}},
    {91, 91, {"Invalid DXQ Code", "", ""}},
    {92, 92, {"Missing Emergency Tx Signaling System", "", ""}},
};

}  // namespace

// A number in none of the ranges, such as 13, keeps the "Operation Was Aborted" text and gives a
// box of height 5. Number 7 falls in 1 to 12, whose three lines make the height 7.
void errnum(int n, int bar) {
  if (n < 0) return;
  const char* const* lines = nullptr;
  static const char* const kAborted[3] = {"Operation Was Aborted", "", ""};
  lines = kAborted;
  for (const ErrText& e : kErrTexts)
    if (n >= e.from && n <= e.to) lines = e.lines;
  popup("Error Number " + std::to_string(n) + " Has Occurred:", lines[0], lines[1], lines[2], 3,
        bar);
}

bool mdferror() {
  popup("Model Definition File", "Not Found.", "Insert Disk", "Press F2 to Continue.", 1, 0);
  return shared().keycode == kCodeF2;
}

}  // namespace zd418
