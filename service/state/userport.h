// How the domain (radio commands, codeplug, archive, model file) reaches the user. The
// domain calls only this port; the program binds one over the screen at start-up, tests
// bind one that records. With none bound every call is silent and a pop-up answers F10, so
// nothing is confirmed that nobody saw.
#pragma once
#include <array>
#include <cstdint>
#include <string>

namespace zd418 {

inline constexpr int kPortAnswerF10 = 23;  // the key code of F10

enum class TxText { KeyedBlink, Third, Normal };  // colours of the transmitter line

class UserPort {
 public:
  virtual ~UserPort() = default;
  // Status message n in the message area (0 blanks it).
  virtual void message(int /*n*/, bool /*blink*/ = false, bool /*timed*/ = false) {}
  // Two lines of own text in the message area.
  virtual void messageText(const std::string& /*line1*/, const std::string& /*line2*/,
                           bool /*blink*/ = false, bool /*timed*/ = false) {}
  // Prompt n in the prompt area (0 blanks it).
  virtual void prompt(int /*n*/) {}
  // Pop-up n of the pop-up table, or a box of four own lines, of a kind; the key code that
  // closed it.
  virtual int popup(int /*n*/, int /*kind*/, int /*bar*/) { return kPortAnswerF10; }
  virtual int popupLines(const std::array<std::string, 4>& /*lines*/, int /*kind*/) {
    return kPortAnswerF10;
  }
  // Function-key bar n on the bottom lines.
  virtual void keybar(int /*bar*/) {}
  // The header line's model text, shown at once.
  virtual void modelHeader(const std::string& /*model*/) {}
  // Text at a 1-based column and row of the work area.
  virtual void writeAt(int /*row*/, int /*column*/, TxText /*colour*/, const std::string& /*text*/) {}
  // Clears the work area.
  virtual void clearWork() {}
  // The progress bar of a transfer: drawn empty, then filled up to step i of n.
  virtual void progressStart() {}
  virtual void progress(int /*i*/, int /*n*/) {}
  virtual void beep() {}
  // The model file could not be opened: true when the user asks to try again.
  virtual bool retryModelFile() { return false; }
  // A report for the standard error output (the index creation's failure).
  virtual void report(const std::string& /*text*/) {}
  // The archive browser's F5: the print group's archive print with the browser's bar and the
  // index's last record number; false when none is bound to run (the browser then goes on
  // as it was).
  virtual bool archivePrint(int /*bar*/, int /*lastRecord*/) { return false; }
  // The text after "Test Frequency " while the alignment screens key the transmitter (the
  // service group's test frequency, 12 characters) for a mode of the held codeplug.
  virtual std::string testFrequency(int /*channel*/, bool /*identity*/) { return {}; }
};

// The bound port, or the silent one.
UserPort& userport();
// Binds port (nullptr: the silent one); returns the one bound before.
UserPort* binduserport(UserPort* port);

}  // namespace zd418
