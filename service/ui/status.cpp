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

constexpr std::int64_t kTimedMessageMicros = 2000 * 1000;

void fill(std::array<std::string, 2>& buf, int n, std::array<std::string, 2> (*table)(int)) {
  if (n > 0) buf = table(n);
  if (n == 0) buf = {"", ""};
}

void writeArea(const std::array<std::string, 2>& buf) {
  gotoxy(1, 1);
  writestr(buf[0]);
  gotoxy(1, 2);
  writestr(buf[1]);
}

void backToWork(std::uint8_t attr) {
  screenstate().attr = attr;
  selwindow(kWinWork);
}

}  // namespace

void showmsg(bool blink, bool timed, int n) {
  UiState& ui = uistate();
  if (n == ui.lastmsg && n != -1) return;
  std::uint8_t kept = screenstate().attr;
  int colour = config().color(kColorMessage);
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
