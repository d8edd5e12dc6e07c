// Video state, cursor and beep.
#include "service/screen/videostate.h"

#include "service/pc/platform.h"
#include "service/pc/terminal.h"
#include "service/state/dos.h"
#include "service/screen/window.h"

namespace zd418 {

// Carries the display state across the program's run: videosave fills the single record in the
// screen state and videorest reads it back. videosave has to run before the screen is changed, and
// a second call overwrites the first record.
void videosave() {
  const Video& v = platform().video;
  SavedVideo& s = screenstate().video;
  s.mode = v.mode;
  s.cursorShape = v.cursorShape;
  s.cursorRow = v.cursorRow;
  s.cursorCol = v.cursorCol;
  s.underCursor = v.at(v.cursorRow, v.cursorCol);
}

void videorest() {
  Video& v = platform().video;
  const SavedVideo& s = screenstate().video;
  v.setMode(s.mode);
  v.cursorRow = s.cursorRow;
  v.cursorCol = s.cursorCol;
  v.put(s.cursorRow, s.cursorCol, s.underCursor.ch, s.underCursor.attr);
  v.scrollUp(0, 0, kScreenColumns - 1, kScreenRows - 1, 0, s.underCursor.attr);
  v.cursorRow = 0;
  v.cursorCol = 0;
  // The background is in bits 4-6, and the mask drops the blink bit: attribute 0x9F gives border
  // 1.
  v.border = static_cast<std::uint8_t>(s.underCursor.attr >> 4 & 0x07);
  breakrest();
}

void cursorshape(int on) {
  if (on == 0) {
    platform().video.cursorShape = kCursorHidden;
    return;
  }
  platform().video.cursorShape = monotest() ? kCursorMono : kCursorNormal;
}

void beep() {
  // Silent when no terminal is attached.
  if (platform().terminal) platform().terminal->beep();
}

}  // namespace zd418
