// Message and prompt areas.
#include "service/ui/status.h"

#include <array>

#include "service/pc/terminal.h"
#include "service/screen/color.h"
#include "service/screen/dwindow.h"
#include "service/screen/window.h"
#include "service/state/config.h"
#include "service/texts/texts.h"
#include "service/ui/uistate.h"

namespace zd418 {
namespace {

// Fills two-line buffers in uistate() and paints them into the message and prompt windows. showmsg
// and showprompt follow the same path: save the attribute, set the colour, select and clear the
// window, fill the buffer, write it, then restore the attribute. Both leave the work window
// selected, whichever window was selected before.
constexpr std::int64_t kTimedMessageMicros = 2000 * 1000;

// A negative n matches neither test, so the lines the caller put in the buffer stay.
void fill(std::array<std::string, 2>& buf, int n, std::array<std::string, 2> (*table)(int)) {
  if (n > 0) buf = table(n);
  if (n == 0) buf = {"", ""};
}

// The two lines of an area, each cut to the window's width; a second line that fills the
// width ends in the bottom-right cell without scrolling the first one away.
void writeArea(const std::array<std::string, 2>& buf) {
  const ScreenState& s = screenstate();
  // The width comes from the window selected at this moment, so the area's window has to be
  // selected before writeArea is called.
  const std::size_t width = static_cast<std::size_t>(s.right - s.left + 1);
  gotoxy(1, 1);
  writestr(buf[0].substr(0, width));
  gotoxy(1, 2);
  std::string last = buf[1].substr(0, width);
  if (last.size() < width) {
    writestr(last);
    return;
  }
  writestr(last.substr(0, width - 1));
  cornerchar(static_cast<std::uint8_t>(last.back()));
}

void backToWork(std::uint8_t attr) {
  screenstate().attr = attr;
  selwindow(kWinWork);
}

}  // namespace

void showmsg(bool blink, bool timed, int n) {
  UiState& ui = uistate();
  // -1 always draws, since the caller may have changed the buffer under the same number. It is
  // then remembered as the last message, so the next numbered one is drawn as well.
  if (n == ui.lastmsg && n != -1) return;
  std::uint8_t kept = screenstate().attr;
  int colour = config().color(kColorMessage);
  // Adding 16 to the foreground colour asks for blinking.
  setcolor(blink ? colour + 16 : colour, config().color(kColorBack));
  selwindow(kWinMessage);
  clrwin();
  fill(ui.msgbuf, n, statusText);
  writeArea(ui.msgbuf);
  if (timed) {
    waitDelay(kTimedMessageMicros);
    clrwin();
  }
  backToWork(kept);
  ui.lastmsg = n;
}

void showprompt(int n) {
  UiState& ui = uistate();
  std::uint8_t kept = screenstate().attr;
  setschemecolor(kColorPrompt);
  selwindow(kWinPrompt);
  clrwin();
  fill(ui.promptbuf, n, promptText);
  writeArea(ui.promptbuf);
  backToWork(kept);
}

// Reads the table only; the buffers and the screen stay as they are.
void getmsg(int n, std::string& line1, std::string& line2) {
  std::array<std::string, 2> t = statusText(n);
  line1 = t[0];
  line2 = t[1];
}

void getprompt(int n, std::string& line1, std::string& line2) {
  std::array<std::string, 2> t = promptText(n);
  line1 = t[0];
  line2 = t[1];
}

}  // namespace zd418
