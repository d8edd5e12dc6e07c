// Drawing through ncurses and reading raw key bytes from standard input.
#include "service/pc/ncurses/curses_terminal.h"

#include <algorithm>
#include <cerrno>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <utility>

#include <csignal>

#include <curses.h>
#include <sys/ioctl.h>
#include <langinfo.h>
#include <poll.h>
#include <unistd.h>

#include "service/pc/cp437.h"
#include "service/pc/termination.h"

namespace zd418 {
namespace {

// Longest single wait, so a termination signal that came just before a wait is seen soon.
constexpr std::int64_t kWaitSliceMicros = 100000;
// DOS colour numbers (blue = 1, red = 4) to curses colour numbers (red = 1, blue = 4).
constexpr short kCursesColour[8] = {COLOR_BLACK, COLOR_BLUE, COLOR_GREEN, COLOR_CYAN,
                                    COLOR_RED, COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};

bool g_open = false;
volatile std::sig_atomic_t g_resized = 0;
SCREEN* g_screen = nullptr;
// The one table from DOS attribute byte to curses attributes and colour pair.
attr_t g_attrOf[256];
short g_pairOf[256];

// Wide characters need a UTF-8 locale; take the user's, else C.UTF-8.
void chooseLocale() {
  std::setlocale(LC_ALL, "");
  if (std::strcmp(nl_langinfo(CODESET), "UTF-8") != 0) std::setlocale(LC_CTYPE, "C.UTF-8");
}

// 16 foreground colours where the terminal has them, else 8 with bold for the intense ones.
void buildColourTable(bool colours) {
  bool sixteen = colours && COLORS >= 16 && COLOR_PAIRS >= 129;
  for (int a = 0; a < 256; ++a) {
    int fg = a & 0x0F, bg = a >> 4 & 0x07;
    attr_t at = (a & 0x80) ? A_BLINK : A_NORMAL;
    short pair = 0;
    if (!colours) {
      if (bg != 0) at |= A_REVERSE;
      if (fg & 8) at |= A_BOLD;
    } else if (sixteen) {
      pair = static_cast<short>(1 + bg * 16 + fg);
      init_pair(pair, static_cast<short>(kCursesColour[fg & 7] + (fg & 8)), kCursesColour[bg]);
    } else {
      if (fg & 8) at |= A_BOLD;
      // Pair 0 is fixed as white on black, so light grey on black takes it and black on
      // black takes pair 7: 64 pairs are enough.
      int index = bg * 8 + (fg & 7);
      pair = static_cast<short>(index == 7 ? 0 : index == 0 ? 7 : index);
      if (pair != 0) init_pair(pair, kCursesColour[fg & 7], kCursesColour[bg]);
    }
    g_attrOf[a] = at;
    g_pairOf[a] = pair;
  }
}

extern "C" void restoreAtExit() { CursesTerminal::close(); }
extern "C" void noteResize(int) { g_resized = 1; }

// Replaces the resize handler of ncurses (which only works through its own key reading).
void watchResize() {
  struct sigaction sa {};
  sa.sa_handler = noteResize;
  sigemptyset(&sa.sa_mask);
  sigaction(SIGWINCH, &sa, nullptr);
}

}  // namespace

std::unique_ptr<CursesTerminal> CursesTerminal::open(Error& error) {
  if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
    error = Error::make(ErrorKind::Unsupported, "zd418 needs a terminal on its input and output");
    return nullptr;
  }
  chooseLocale();
  g_screen = newterm(nullptr, stdout, stdin);
  if (!g_screen) {
    error = Error::make(ErrorKind::Unsupported, "the terminal type is not known to ncurses");
    return nullptr;
  }
  g_open = true;
  std::atexit(restoreAtExit);
  installTerminationHandlers();
  watchResize();
  raw();  // Ctrl-C, Ctrl-Z and Ctrl-\ become keys
  noecho();
  nonl();
  keypad(stdscr, FALSE);  // key sequences are decoded here, from the raw bytes
  scrollok(stdscr, FALSE);
  idlok(stdscr, FALSE);
  std::unique_ptr<CursesTerminal> t(new CursesTerminal);
  t->m_colours = has_colors() && start_color() == OK && COLOR_PAIRS >= 64;
  buildColourTable(t->m_colours);
  error = Error::ok();
  return t;
}

CursesTerminal::~CursesTerminal() { close(); }

void CursesTerminal::close() {
  if (!g_open) return;
  g_open = false;
  curs_set(1);
  endwin();
  delscreen(g_screen);
  g_screen = nullptr;
}

void CursesTerminal::drawCell(int row, int col, Cell c) {
  wchar_t text[2] = {static_cast<wchar_t>(cp437ToUnicode(c.ch)), L'\0'};
  cchar_t cc;
  setcchar(&cc, text, g_attrOf[c.attr], g_pairOf[c.attr], nullptr);
  // In the bottom-right cell the cursor cannot move on: curses says so, the cell is drawn.
  mvwadd_wch(stdscr, row, col, &cc);
}

void CursesTerminal::show(const Video& video) {
  if (!g_open) return;
  for (int row = 0; row < kScreenRows; ++row) {
    for (int col = 0; col < kScreenColumns; ++col) {
      auto i = static_cast<std::size_t>(row * kScreenColumns + col);
      if (!m_fresh && m_shown[i] == video.cells[i]) continue;
      drawCell(row, col, video.cells[i]);
      m_shown[i] = video.cells[i];
    }
  }
  m_fresh = false;
  m_cursorRow = video.cursorRow;
  m_cursorCol = video.cursorCol;
  m_cursorShape = video.cursorShape;
  placeCursor();
  wrefresh(stdscr);
}

void CursesTerminal::placeCursor() {
  if ((m_cursorShape & 0x2000) != 0) {
    curs_set(0);
    return;
  }
  wmove(stdscr, m_cursorRow, m_cursorCol);
  curs_set((m_cursorShape >> 8 & 0x1F) < 4 ? 2 : 1);  // a tall shape shows as a block
}

void CursesTerminal::redrawAfterResize() {
  g_resized = 0;
  winsize ws{};
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &ws) == 0 && ws.ws_row > 0 && ws.ws_col > 0)
    resizeterm(ws.ws_row, ws.ws_col);
  clearok(stdscr, TRUE);
  for (int row = 0; row < kScreenRows; ++row)
    for (int col = 0; col < kScreenColumns; ++col)
      drawCell(row, col, m_shown[static_cast<std::size_t>(row * kScreenColumns + col)]);
  placeCursor();
  wrefresh(stdscr);
}

void CursesTerminal::beep() {
  if (g_open) ::beep();
}

bool CursesTerminal::pump(std::int64_t waitMicros) {
  if (terminationSignal() != 0) return false;
  if (g_resized && !m_fresh) redrawAfterResize();
  pollfd p{STDIN_FILENO, POLLIN, 0};
  int ms = static_cast<int>((std::min(waitMicros, kWaitSliceMicros) + 999) / 1000);
  int n = ::poll(&p, 1, waitMicros <= 0 ? 0 : ms);
  if (n < 0) return errno == EINTR && terminationSignal() == 0;
  if (n == 0) return true;
  if (p.revents & POLLIN) {
    std::uint8_t buf[256];
    ssize_t got = ::read(STDIN_FILENO, buf, sizeof buf);
    if (got > 0) {
      m_decoder.feed(std::span(buf, static_cast<std::size_t>(got)), m_clock.nowMicros());
      return true;
    }
    if (got < 0 && (errno == EINTR || errno == EAGAIN)) return true;
    return false;  // end of input: the terminal went away
  }
  return (p.revents & (POLLHUP | POLLERR | POLLNVAL)) == 0;
}

std::optional<KeyWord> CursesTerminal::readKey(std::int64_t timeoutMicros) {
  std::int64_t end = timeoutMicros < 0 ? -1 : m_clock.nowMicros() + timeoutMicros;
  for (;;) {
    if (m_pending) return std::exchange(m_pending, std::nullopt);
    std::int64_t now = m_clock.nowMicros();
    if (auto k = m_decoder.next(now)) return k;
    if (m_ended) return std::nullopt;
    if (end >= 0 && now >= end) return std::nullopt;
    std::int64_t wait = end < 0 ? kWaitSliceMicros : end - now;
    // A begun sequence is taken as it stands once its deadline has passed.
    if (auto d = m_decoder.deadline()) wait = std::min(wait, std::max<std::int64_t>(*d - now, 0) + 1000);
    if (!pump(wait)) m_ended = true;
  }
}

bool CursesTerminal::keyWaiting() {
  if (m_pending) return true;
  if (!m_ended && !pump(0)) m_ended = true;
  m_pending = m_decoder.next(m_clock.nowMicros());
  return m_pending.has_value();
}

}  // namespace zd418
