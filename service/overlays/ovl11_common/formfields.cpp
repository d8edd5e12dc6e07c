// The field-list pieces the groups' screens share.
#include "service/overlays/ovl11_common/formfields.h"

#include <utility>

#include "service/forms/editsvc.h"
#include "service/forms/fieldtext.h"
#include "service/keyboard/keycode.h"
#include "service/screen/videostate.h"
#include "service/screen/window.h"
#include "service/texts/message.h"
#include "service/ui/status.h"
#include "service/ui/uistate.h"

namespace zd418 {
namespace {

// Columns that a leader label and its value share: a value 5 wide leaves 31 for the label.
constexpr int kColumnWidth = 36;

int count(Form form) { return static_cast<int>(form.size()); }

}  // namespace

void writeat(int col, int row, const std::string& text) {
  gotoxy(col, row);
  writestr(text);
}

// The lines go into msgbuf before the call, since showmsg gets -1 here instead of a message
// number.
void showlines(const std::string& line1, const std::string& line2) {
  uistate().msgbuf = {line1, line2};
  showmsg(false, false, -1);
}

bool stepkey(std::uint8_t key) {
  return key == kCodeUp || key == kCodeDown || key == kCodeEight || key == kCodeTwo;
}

// Meant for keys that stepkey has accepted: false then means down, but any unrelated key gives
// false too.
bool upkey(std::uint8_t key) { return key == kCodeUp || key == kCodeEight; }

std::string labeltext(int n) {
  std::string s;
  langtext2(s, n);
  return s;
}

// Cutting and then filling gives exactly `width` characters for long, short and empty texts alike.
std::string padded(const std::string& s, std::size_t width) {
  std::string t = s.substr(0, width);
  t.resize(width, ' ');
  return t;
}

// Pads 7 to "07"; 12 stays "12", and larger numbers keep all their digits.
std::string twodigits(int v) { return (v < 10 ? "0" : "") + std::to_string(v); }

Field labelfield(const std::string& label, int col, int row) {
  Field f;
  f.label = label;
  f.col = col;
  f.row = row;
  return f;
}

Field headingfield(const std::string& label, int col, int row) {
  Field f = labelfield(label, col, row);
  f.state = kPassedOver;
  return f;
}

Field titlefield(const std::string& label, int row) {
  // Centres the label on column 40: 20 or 21 characters both start at column 30. The size is cast
  // first to keep the arithmetic signed.
  Field f = headingfield(label, 40 - static_cast<int>(label.size()) / 2, row);
  f.layout = kLayoutRule;
  return f;
}

Field leaderfield(const std::string& label, int col, int row, int width, bool editable, int prompt) {
  Field f;
  fieldhelp2(label, kColumnWidth - width, f.label);
  f.col = col;
  f.row = row;
  // The value starts as blanks at its full width, so width must not be negative.
  f.value = std::string(static_cast<std::size_t>(width), ' ');
  f.upcase = true;
  f.editable = editable;
  f.prompt = static_cast<std::int16_t>(prompt);
  return f;
}

void textmessage(int line1, int line2) {
  // A line2 of 0 stands for an empty second line, not for a message number.
  showlines(msgtext(line1), line2 ? msgtext(line2) : std::string());
}

// The result is always false, so a check can refuse and leave in one return statement.
bool refuse(int message) {
  showmsg(false, false, message);
  beep();
  return false;
}

bool refusetext(int line1, int line2) {
  textmessage(line1, line2);
  beep();
  return false;
}

void drawlist(Form form) {
  clrwin();
  steplist(form, 1, count(form), false);
}

// The handlers hold `current` by reference, so the caller's variable must outlive the table.
KeyTable listkeys(Form form, int& current) {
  auto again = [] { return Next::Again; };
  auto next = [form, &current] { return listnext(form, current, count(form)), Next::Again; };
  return {
      {kCodeNone, again},
      {kCodeTimeout, again},
      {kCodeEnter, next},
      {kCodeTab, next},
      {kCodeShiftTab, [form, &current] { return listprev(form, current, count(form)), Next::Again; }},
  };
}

Level listlevel(Level level, Form form, int& current, std::function<void()> draw,
                std::function<void()> show) {
  level.draw = std::move(draw);
  level.show = std::move(show);
  // This replaces the keys the level came with; a screen's own keys have to be added to the
  // returned level.
  level.keys = listkeys(form, current);
  return level;
}

}  // namespace zd418
