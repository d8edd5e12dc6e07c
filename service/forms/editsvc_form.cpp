// Form services of the configuration screens: a status message shown once, hiding, clearing
// and redrawing fields, dot leaders, highlighted labels and one editing step of a field.
#include <algorithm>

#include "service/forms/dispform.h"
#include "service/forms/editsvc.h"
#include "service/help/help.h"
#include "service/keyboard/keycode.h"
#include "service/screen/color.h"
#include "service/screen/window.h"
#include "service/ui/status.h"

namespace zd418 {
namespace {

template <typename Fn>
void eachField(Form fields, int lo, int hi, Fn fn) {
  lo = std::max(lo, 1);
  hi = std::min(hi, static_cast<int>(fields.size()));
  for (int i = lo; i <= hi; ++i) fn(fields[static_cast<std::size_t>(i - 1)], i);
}

void blanks(int col, int row, std::size_t n) {
  gotoxy(col, row);
  writestr(std::string(n, ' '));
}

// Blanks the label, the rule and the value of a field as its layout places them.
void eraseField(const Field& f) {
  colortext();
  FieldPos p = valuepos(f);
  if (f.layout == kLayoutInline) {
    blanks(f.col, f.row, f.label.size() + f.value.size());
    return;
  }
  blanks(f.col, f.row, f.label.size());
  if (f.layout == kLayoutRule) blanks(f.col, f.row + 1, f.label.size());
  blanks(p.col, p.row, f.value.size());
}

void highLabel(const Field& f) {
  colorhigh();
  gotoxy(f.col, f.row);
  writestr(f.label);
  if (f.layout == kLayoutRule) {
    gotoxy(f.col, f.row + 1);
    writestr(std::string(f.label.size(), '\xC4'));
  }
}

bool stepKey(std::uint8_t key) {
  return key == kCodeUp || key == kCodeDown || key == kCodeEight || key == kCodeTwo;
}

}  // namespace

void formhelp(int topic, int bar) {
  if (editsvcstate().help) {
    editsvcstate().help(topic, bar);
  } else {
    helpmenu(topic, bar);
  }
}

void msgstep(bool blink, bool timed, int n) {
  EditSvcState& st = editsvcstate();
  if (n != -1 && n == st.lastmsg) return;
  showmsg(blink, timed, n);
  st.lastmsg = n;
}

void fieldwin(Form fields, int lo, int hi) {
  eachField(fields, lo, hi, [](Field& f, int) {
    eraseField(f);
    f.state = kFieldHidden;
  });
  colortext();
}

void fieldclear(Form fields, int lo, int hi) {
  eachField(fields, lo, hi, [](Field& f, int) {
    if (f.state == kFieldHidden) eraseField(f);
  });
  colortext();
}

void fieldshow(Form fields, int lo, int hi) {
  colortext();
  eachField(fields, lo, hi, [](Field& f, int) {
    if (f.state == kFieldHidden || f.layout != kLayoutInline) return;
    std::size_t dots = std::min(f.value.find_first_not_of(' '), f.value.size());
    if (dots == 0) return;
    gotoxy(f.col + static_cast<int>(f.label.size()), f.row);
    writestr(std::string(dots, '.'));
  });
}

void fieldhigh2(Form fields, int lo, int hi) {
  eachField(fields, lo, hi, [](Field& f, int) {
    if (f.state != kFieldHidden) highLabel(f);
  });
  colortext();
}

void steplist(Form fields, int lo, int hi, bool valuesOnly) {
  eachField(fields, lo, hi, [&](Field&, int i) {
    listshow(fields, i, i, valuesOnly);
    fieldshow(fields, i, i);
  });
}

bool fieldpage(Form fields, int k, std::string& text, std::uint8_t& key, bool redraw,
               bool highlight) {
  if (k < 1 || k > static_cast<int>(fields.size())) return false;
  Field& f = fields[static_cast<std::size_t>(k - 1)];
  if (text.empty() && !f.value.empty()) {
    key = kCodeNone;
    text = f.value;
  }
  if (highlight) highLabel(f);
  colortext();
  // The text passed is edited in the field's place (a rejected entry comes back to be
  // corrected), with the field's width, flags and prompt.
  text.resize(f.value.size(), ' ');
  Field editing = f;
  editing.value = text;
  fieldhigh(std::span<Field>(&editing, 1), 1, key, text);
  showmsg(false, false, 0);
  if (text != f.value) return true;
  if (!stepKey(key)) {
    listshow(fields, k, k, false);
    if (redraw) fieldshow(fields, k, k);
  }
  return false;
}

}  // namespace zd418
