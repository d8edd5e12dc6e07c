// A user port for tests: records every call in order, as a line of text and in typed lists,
// and answers pop-ups and the model-file question from what the test sets. Bind it after the
// fresh context the test starts from; it unbinds itself when it goes.
#pragma once
#include <array>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "service/state/userport.h"

namespace zd418::test {

class RecordingPort : public UserPort {
 public:
  struct Popup {
    int n;      // pop-up number, -1 for a box of own lines
    int kind;
    int bar;
    std::array<std::string, 4> lines;  // own lines only
  };
  struct Write {
    int row, column;
    TxText colour;
    std::string text;
  };

  RecordingPort() = default;
  RecordingPort(const RecordingPort&) = delete;
  RecordingPort& operator=(const RecordingPort&) = delete;
  ~RecordingPort() override;

  // Binds this port (call after any resetContext of the test).
  void bind();
  // Binds this port in front of the program's screen port: every call is recorded and then
  // drawn as the program draws it.
  void bindOverScreen();

  // Every call as a line: "msg n", "msg* n" (blinking), "text a|b", "timed a|b",
  // "prompt n", "popup n kind bar", "box kind a|b|c|d", "bar n", "model m", "at row,col t",
  // "clear", "progress", "step i/n", "beep", "retry?", "report t".
  std::vector<std::string> log;
  std::vector<int> messages, prompts, keybars;
  std::vector<std::pair<std::string, std::string>> texts;
  std::vector<Popup> popups;
  std::vector<std::string> models;
  std::vector<Write> writes;
  std::vector<std::string> reports;
  int beeps = 0;

  // How a pop-up is answered (unset: F10); how the model-file question is answered.
  std::function<int(const Popup&)> answer;
  std::function<bool()> retry;
  // What the archive print does and what the test frequency is (unset: nothing and empty, or
  // the screen port's when bound over it); neither goes to the log.
  std::function<void(int bar, int lastRecord)> print;
  std::function<std::string(int channel, bool identity)> frequency;

  bool logged(const std::string& line) const;

  void message(int n, bool blink, bool timed) override;
  void messageText(const std::string& a, const std::string& b, bool blink, bool timed) override;
  void prompt(int n) override;
  int popup(int n, int kind, int bar) override;
  int popupLines(const std::array<std::string, 4>& lines, int kind) override;
  void keybar(int bar) override;
  void modelHeader(const std::string& model) override;
  void writeAt(int row, int column, TxText colour, const std::string& text) override;
  void clearWork() override;
  void progressStart() override;
  void progress(int i, int n) override;
  void beep() override;
  bool retryModelFile() override;
  void report(const std::string& text) override;
  bool archivePrint(int bar, int lastRecord) override;
  std::string testFrequency(int channel, bool identity) override;

 private:
  int answerFor(const Popup& p);
  bool m_bound = false;
  UserPort* m_screen = nullptr;  // where calls go on after being recorded
};

}  // namespace zd418::test
