// Form helpers of the RADIO WIDE screens.
#include "service/overlays/ovl03_radiowide/rwform.h"

#include "service/forms/editsvc.h"
#include "service/forms/fieldtext.h"
#include "service/screen/videostate.h"
#include "service/texts/message.h"
#include "service/ui/status.h"
#include "service/ui/uistate.h"

namespace zd418::ovl03 {
namespace {

// Label, dots and value together fill this width: a value of 10 characters leaves 26 for the label
// and its dots.
constexpr int kColumnWidth = 36;

}  // namespace

std::string rwlabel(int n) {
  std::string s;
  langtext2(s, n);
  return s;
}

// Cuts first, then pads: at width 4, "ABCDE" becomes "ABCD" and "AB" gains two spaces.
std::string rwpadded(const std::string& s, std::size_t width) {
  std::string t = s.substr(0, width);
  t.resize(width, ' ');
  return t;
}

Field rwleader(const std::string& label, int col, int row, int width, bool editable, int prompt) {
  Field f;
  fieldhelp2(label, kColumnWidth - width, f.label);
  f.col = col;
  f.row = row;
  f.value = std::string(static_cast<std::size_t>(width), ' ');
  f.upcase = true;
  f.editable = editable;
  f.prompt = static_cast<std::int16_t>(prompt);
  return f;
}

// Half the label's length, rounded down, is taken from 40, so labels of 20 and 21 characters both
// start at column 30. The passed-over state comes from rwheading.
Field rwtitle(const std::string& label, int row) {
  Field f = rwheading(label, 40 - static_cast<int>(label.size()) / 2, row);
  f.layout = kLayoutRule;
  return f;
}

Field rwheading(const std::string& label, int col, int row) {
  Field f;
  f.label = label;
  f.col = col;
  f.row = row;
  f.state = kRwPassedOver;
  return f;
}

// The constant false lets a caller refuse and return in one statement.
bool rwrefuse(int message) {
  showmsg(false, false, message);
  beep();
  return false;
}

bool rwrefusetext(int line1, int line2) {
  // The buffer is filled before showmsg, which gets -1 here instead of a message number. A line2
  // of 0 means there is no second line.
  uistate().msgbuf = {msgtext(line1), line2 ? msgtext(line2) : std::string()};
  showmsg(false, false, -1);
  beep();
  return false;
}

}  // namespace zd418::ovl03
