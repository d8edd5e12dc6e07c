// The recording user port.
#include "service/tests/support/recording_port.h"

#include <algorithm>

#include "service/program/wiring.h"

namespace zd418::test {

// Turns user-port calls into log lines and typed records before passing them on to m_screen, which
// stays null unless bindOverScreen() set it. Calls that need an answer try the test's own function
// first, then the screen port, then a fixed default.
RecordingPort::~RecordingPort() {
  // Unbinds only while this port is still the current one, so a port bound later stays in place.
  if (m_bound && &userport() == this) binduserport(nullptr);
}

void RecordingPort::bind() {
  binduserport(this);
  m_bound = true;
}

void RecordingPort::bindOverScreen() {
  bindscreens();
  // Has to come after bindscreens() and before bind(): once this port is bound, userport() returns
  // it, and forwarding would call itself without end.
  m_screen = &userport();
  bind();
}

bool RecordingPort::logged(const std::string& line) const {
  return std::find(log.begin(), log.end(), line) != log.end();
}

void RecordingPort::message(int n, bool blink, bool timed) {
  messages.push_back(n);
  // message(12, true, true) logs "msg* 12"; timed reaches only the screen port.
  log.push_back((blink ? "msg* " : "msg ") + std::to_string(n));
  if (m_screen) m_screen->message(n, blink, timed);
}

void RecordingPort::messageText(const std::string& a, const std::string& b, bool blink, bool timed) {
  texts.emplace_back(a, b);
  log.push_back((timed ? "timed " : "text ") + a + "|" + b);
  if (m_screen) m_screen->messageText(a, b, blink, timed);
}

void RecordingPort::prompt(int n) {
  prompts.push_back(n);
  log.push_back("prompt " + std::to_string(n));
  if (m_screen) m_screen->prompt(n);
}

int RecordingPort::answerFor(const Popup& p) {
  // Stored before the answer is chosen, so the test's function already finds this pop-up last in
  // popups.
  popups.push_back(p);
  if (answer) return answer(p);
  if (!m_screen) return kPortAnswerF10;
  // A number from 0 up selects the numbered pop-up; popupLines() passes -1, which selects the box
  // with its own lines.
  return p.n >= 0 ? m_screen->popup(p.n, p.kind, p.bar) : m_screen->popupLines(p.lines, p.kind);
}

int RecordingPort::popup(int n, int kind, int bar) {
  log.push_back("popup " + std::to_string(n) + " " + std::to_string(kind) + " " + std::to_string(bar));
  return answerFor({n, kind, bar, {}});
}

int RecordingPort::popupLines(const std::array<std::string, 4>& l, int kind) {
  log.push_back("box " + std::to_string(kind) + " " + l[0] + "|" + l[1] + "|" + l[2] + "|" + l[3]);
  return answerFor({-1, kind, 0, l});
}

void RecordingPort::keybar(int bar) {
  keybars.push_back(bar);
  log.push_back("bar " + std::to_string(bar));
  if (m_screen) m_screen->keybar(bar);
}

void RecordingPort::modelHeader(const std::string& model) {
  models.push_back(model);
  log.push_back("model " + model);
  if (m_screen) m_screen->modelHeader(model);
}

void RecordingPort::writeAt(int row, int column, TxText colour, const std::string& text) {
  writes.push_back({row, column, colour, text});
  log.push_back("at " + std::to_string(row) + "," + std::to_string(column) + " " + text);
  if (m_screen) m_screen->writeAt(row, column, colour, text);
}

void RecordingPort::clearWork() {
  log.push_back("clear");
  if (m_screen) m_screen->clearWork();
}
void RecordingPort::progressStart() {
  log.push_back("progress");
  if (m_screen) m_screen->progressStart();
}

void RecordingPort::progress(int i, int n) {
  log.push_back("step " + std::to_string(i) + "/" + std::to_string(n));
  if (m_screen) m_screen->progress(i, n);
}

void RecordingPort::beep() {
  ++beeps;
  log.push_back("beep");
  if (m_screen) m_screen->beep();
}

bool RecordingPort::retryModelFile() {
  log.push_back("retry?");
  if (retry) return retry();
  return m_screen ? m_screen->retryModelFile() : false;
}

void RecordingPort::report(const std::string& text) {
  reports.push_back(text);
  log.push_back("report " + text);
  if (m_screen) m_screen->report(text);
}

bool RecordingPort::archivePrint(int bar, int lastRecord) {
  // The test's function replaces the screen's print and counts as handled, hence true; with
  // neither set the result is false.
  if (print) {
    print(bar, lastRecord);
    return true;
  }
  return m_screen ? m_screen->archivePrint(bar, lastRecord) : false;
}

std::string RecordingPort::testFrequency(int channel, bool identity) {
  if (frequency) return frequency(channel, identity);
  return m_screen ? m_screen->testFrequency(channel, identity) : std::string();
}

}  // namespace zd418::test
