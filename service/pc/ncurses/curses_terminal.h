// The real terminal: the video memory drawn through wide-character ncurses (code page 437
// glyphs as Unicode, the 16 DOS colours and blink through one attribute table), keys read
// as raw bytes from standard input and decoded into BIOS key words. Ctrl-C and the other
// control keys reach the program as keys. After a change of the terminal's size the screen
// is drawn again. The terminal is put back as it was by close(), by
// the destructor, at exit and on the way out after SIGTERM or SIGHUP.
#pragma once
#include <array>
#include <memory>

#include "service/pc/clock.h"
#include "service/pc/error.h"
#include "service/pc/keydecode.h"
#include "service/pc/terminal.h"

namespace zd418 {

class CursesTerminal final : public Terminal {
 public:
  // Takes over the controlling terminal on standard input and output.
  static std::unique_ptr<CursesTerminal> open(Error& error);
  ~CursesTerminal() override;

  void show(const Video& video) override;
  void beep() override;
  std::optional<KeyWord> readKey(std::int64_t timeoutMicros) override;
  bool keyWaiting() override;
  bool inputEnded() const override { return m_ended; }
  // False on a terminal without colours: the program then runs its monochrome scheme.
  bool hasColours() const { return m_colours; }
  // Gives the terminal back (idempotent; safe on every way out).
  static void close();

 private:
  CursesTerminal() = default;
  // Reads what standard input holds, waiting up to waitMicros; false once input has ended.
  bool pump(std::int64_t waitMicros);
  void drawCell(int row, int col, Cell c);
  void placeCursor();
  // Draws everything again after the terminal changed its size.
  void redrawAfterResize();

  SystemClock m_clock;
  KeyDecoder m_decoder;
  std::optional<KeyWord> m_pending;
  std::array<Cell, kScreenColumns * kScreenRows> m_shown{};
  int m_cursorRow = 0, m_cursorCol = 0;
  std::uint16_t m_cursorShape = kCursorHidden;
  bool m_fresh = true;  // nothing drawn yet: every cell is drawn
  bool m_colours = false;
  bool m_ended = false;
};

}  // namespace zd418
