// The field editor and form stepping. Each key of the editor is handled by a small function
// that changes the edit and answers what happens next: go on, beep, or end the field with a
// key code.
#include "service/forms/editform.h"

#include <algorithm>
#include <optional>

#include "service/keyboard/bufclear.h"
#include "service/keyboard/edit_tot.h"
#include "service/keyboard/keycode.h"
#include "service/keyboard/upcase.h"
#include "service/screen/color.h"
#include "service/screen/videostate.h"
#include "service/screen/window.h"
#include "service/ui/status.h"
#include "service/ui/uistate.h"

namespace zd418 {
namespace {

// text refers to the string given to editfield, so each change is made there at once and stays
// even when Esc ends the field. With text as long as width, p runs from 1 to width + 1, the place
// after the last character.
struct Edit {
  std::string& text;
  bool show, upcase, editable;
  int width, col, row;
  int p = 1;  // cursor position, 1-based within the field
};

struct Reaction {
  bool beep = false;
  std::optional<std::uint8_t> end;  // the key code that ends the field
};

constexpr Reaction kGoOn{};
constexpr Reaction kBeep{true, std::nullopt};
constexpr Reaction endWith(std::uint8_t code) { return {false, code}; }

bool printable(std::uint8_t c) { return (c >= 0x20 && c < 0x7F) || (c >= 0x80 && c < 0xFF); }

// Hides the cursor while the text is rewritten, then places it at p and shows it again if the
// field is editable. With show off, blanks cover the field instead of the text.
void draw(const Edit& e) {
  cursorshape(0);
  colorfix();
  gotoxy(e.col, e.row);
  writestr(e.show ? e.text : std::string(static_cast<std::size_t>(e.width), ' '));
  gotoxy(e.col + e.p - 1, e.row);
  colortext();
  if (e.editable) cursorshape(1);
}

// Closes the gap and adds a blank at the end, so the length stays the same: "ABCD" with p = 3
// becomes "ACD " with p = 2.
Reaction backspace(Edit& e) {
  if (e.p <= 1 || !e.editable) return kBeep;
  e.text.erase(static_cast<std::size_t>(e.p - 2), 1);
  e.text.push_back(' ');
  --e.p;
  return kGoOn;
}

// Overwrites instead of inserting. The index exists because p is at most width here and editfield
// has padded the text to at least width.
Reaction typed(Edit& e, std::uint8_t c) {
  if (e.p > e.width || !e.editable || !printable(c)) return kBeep;
  e.text[static_cast<std::size_t>(e.p - 1)] = static_cast<char>(c);
  ++e.p;
  return kGoOn;
}

Reaction onChar(Edit& e, std::uint8_t c) {
  if (e.upcase) c = upchar(c);
  switch (c) {
    case 0x08: return backspace(e);
    case 0x09: return endWith(kCodeTab);
    case 0x0D: return endWith(kCodeEnter);
    case 0x1B: return endWith(kCodeEsc);
    // In a field that can't be edited, 8 and 2 end it with key codes of their own; other printable
    // characters beep there.
    case '8': return e.editable ? typed(e, c) : endWith(kCodeEight);
    case '2': return e.editable ? typed(e, c) : endWith(kCodeTwo);
    default: return typed(e, c);
  }
}

// Drops the last character of a full field to make room: "ABCD" with p = 2 becomes "A BC". The
// cursor stays, and where nothing can be inserted the key is ignored without a beep.
Reaction insertBlank(Edit& e) {
  if (e.p >= e.width || !e.editable) return kGoOn;
  if (static_cast<int>(e.text.size()) >= e.width) e.text.pop_back();
  e.text.insert(static_cast<std::size_t>(e.p - 1), 1, ' ');
  return kGoOn;
}

// Del works only where there is a character of the field under the cursor to delete.
Reaction deleteChar(Edit& e) {
  if (!e.editable || e.p > e.width) return kBeep;
  e.text.erase(static_cast<std::size_t>(e.p - 1), 1);
  e.text.push_back(' ');
  return kGoOn;
}

std::optional<std::uint8_t> endingScan(std::uint8_t s) {
  if (s >= scan::kF1 && s <= scan::kF1 + 9) return static_cast<std::uint8_t>(kCodeF1 + s - scan::kF1);
  switch (s) {
    // The plain Tab key arrives as character 0x09 and is handled in onChar; this extended code
    // means Shift-Tab.
    case scan::kTab: return kCodeShiftTab;
    case scan::kHome: return kCodeHome;
    case scan::kUp: return kCodeUp;
    case scan::kPgUp: return kCodePgUp;
    case scan::kDown: return kCodeDown;
    case scan::kPgDn: return kCodePgDn;
    case scan::kShiftF1: return kCodeShiftF1;
    default: return std::nullopt;
  }
}

Reaction onExtended(Edit& e, std::uint8_t s) {
  switch (s) {
    case scan::kLeft:
      if (e.p <= 1 || !e.editable) return kBeep;
      --e.p;
      return kGoOn;
    case scan::kRight:
      if (e.p > static_cast<int>(e.text.size()) || !e.editable) return kBeep;
      ++e.p;
      return kGoOn;
    case scan::kIns: return insertBlank(e);
    case scan::kDel: return deleteChar(e);
    default:
      if (std::optional<std::uint8_t> code = endingScan(s)) return endWith(*code);
      return kBeep;
  }
}

// The next key for the editor, or nothing when the armed edit time-out ran out.
std::optional<KeyWord> editKey() {
  if (!edittimeoutarmed()) return nextkey(-1);
  for (;;) {
    // This must come before timeoutleft, as it takes the elapsed time off the countdown. An empty
    // answer from nextkey just leads back here, and the countdown decides whether time is up.
    if (timeoutexpired()) return std::nullopt;
    if (std::optional<KeyWord> k = nextkey(timeoutleft())) return k;
  }
}

std::uint8_t editLoop(Edit& e) {
  for (;;) {
    std::optional<KeyWord> k = editKey();
    if (!k) {
      // Disarmed on expiry, so the next field waits without a limit unless the time-out is armed
      // again.
      setedittimeout(false);
      return kCodeTimeout;
    }
    Reaction r = k->extended() ? onExtended(e, k->scan) : onChar(e, k->ascii);
    if (r.beep) beep();
    draw(e);
    if (r.end) return *r.end;
  }
}

}  // namespace

void editfield(std::string& text, bool show, bool upcase, bool editable, int width, int col,
               int row, std::uint8_t& key) {
  key = kCodeNone;
  kbdflush();
  width = std::max(width, 0);
  if (static_cast<int>(text.size()) < width) text.resize(static_cast<std::size_t>(width), ' ');
  const std::uint8_t entryColour = screenstate().attr;
  Edit e{text, show, upcase, editable, width, col, row};
  draw(e);
  key = editLoop(e);
  // A field is drawn black on light grey only while it is being edited: once the edit ends,
  // the text stands in the colour the field was called in.
  cursorshape(0);
  screenstate().attr = entryColour;
  gotoxy(col, row);
  writestr(show ? text : std::string(static_cast<std::size_t>(width), ' '));
  gotoxy(col + e.p - 1, row);
  colortext();
  kbdflush();
}

FieldPos valuepos(const Field& f) {
  int l = static_cast<int>(f.label.size());
  int v = static_cast<int>(f.value.size());
  switch (f.layout) {
    case kLayoutBelow: return {f.col + l / 2, f.row + 1};
    // Row + 1 is left for the rule. A 20-character label at column 30 with a 10-character value
    // gives column 30 + 10 - 5 = 35.
    case kLayoutRule: return {f.col + l / 2 - std::max(1, v / 2), f.row + 2};
    default: return {f.col + l, f.row};
  }
}

namespace {

// Moves at least once, wrapping at both ends, until it meets a field in the normal state: from 5
// of 5, a step forward tries 1. The limit of count tries ends the search when no field qualifies,
// with an index that began within 1 to count back where it started.
void step(Form fields, int& index, int count, int delta) {
  if (count < 1) return;
  for (int tries = 0; tries < count; ++tries) {
    index += delta;
    if (index > count) index = 1;
    if (index < 1) index = count;
    if (index <= static_cast<int>(fields.size()) &&
        fields[static_cast<std::size_t>(index - 1)].state == kFieldNormal)
      return;
  }
}

}  // namespace

void listnext(Form fields, int& index, int count) { step(fields, index, count, 1); }
void listprev(Form fields, int& index, int count) { step(fields, index, count, -1); }

void fieldhigh(Form fields, int index, std::uint8_t& key, std::string& text) {
  const Field& f = fields[static_cast<std::size_t>(index - 1)];
  UiState& ui = uistate();
  if (f.prompt == -1 || f.prompt != ui.lastprompt) {
    showprompt(f.prompt);
    ui.lastprompt = f.prompt;
  }
  text = f.value;
  FieldPos p = valuepos(f);
  colorhigh();  // a value stands in the highlight colour once its edit ends
  editfield(text, true, f.upcase, f.editable, static_cast<int>(f.value.size()), p.col, p.row, key);
}

}  // namespace zd418
