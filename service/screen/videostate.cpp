// Video state, cursor, beep, drive, Ctrl-Break and memory services.
#include "service/screen/videostate.h"

#include "service/state/context.h"
#include "service/pc/terminal.h"

namespace zd418 {

void videosave() {
  const Video& v = ctx().video;
  SavedVideo& s = ctx().screen.video;
  s.mode = v.mode;
  s.cursorShape = v.cursorShape;
  s.cursorRow = v.cursorRow;
  s.cursorCol = v.cursorCol;
  s.underCursor = v.at(v.cursorRow, v.cursorCol);
}

void videorest() {
  Video& v = ctx().video;
  const SavedVideo& s = ctx().screen.video;
  v.setMode(s.mode);
  v.cursorRow = s.cursorRow;
  v.cursorCol = s.cursorCol;
  v.put(s.cursorRow, s.cursorCol, s.underCursor.ch, s.underCursor.attr);
  v.scrollUp(0, 0, kScreenColumns - 1, kScreenRows - 1, 0, s.underCursor.attr);
  v.cursorRow = 0;
  v.cursorCol = 0;
  v.border = static_cast<std::uint8_t>(s.underCursor.attr >> 4 & 0x07);
  breakrest();
}

void cursorshape(int on) {
  if (on == 0) {
    ctx().video.cursorShape = kCursorHidden;
    return;
  }
  ctx().video.cursorShape = monotest() ? kCursorMono : kCursorNormal;
}

bool monotest() { return (ctx().machine.equipment & kEquipmentMono) != 0; }

void beep() {
  if (ctx().terminal) ctx().terminal->beep();
}

int curdrive() { return ctx().machine.currentDrive; }

void breakoff() {
  ctx().screen.video.breakCheck = ctx().machine.breakCheck;
  ctx().machine.breakCheck = false;
}

void breakrest() { ctx().machine.breakCheck = ctx().screen.video.breakCheck; }

std::uint8_t* dosalloc(std::size_t size) { return ctx().machine.heap.allocate(size / 16 + 1); }

bool dosfree(std::uint8_t* p) { return ctx().machine.heap.release(p); }

}  // namespace zd418
