// COLOR CONFIG (colsel): the eight colours of the scheme, one row each. Up and Down step the
// colour of the current row (0-31, the background 0-7) and the whole frame is drawn again in
// it at once; Enter (or Tab) goes to the next row and Shift-Tab back. F5 prints the screen,
// F8 saves ZD418.CFG, F9 takes the scheme of the display, F10 and Esc leave (asking first
// when values are not saved, and drawing the frame in the colours kept).
#include <array>
#include <string>
#include <vector>

#include "service/forms/dispform.h"
#include "service/forms/seltext.h"
#include "service/keyboard/keycode.h"
#include "service/overlays/ovl07_setup/screens.h"
#include "service/overlays/ovl07_setup/setupscreen.h"
#include "service/overlays/ovl11_common/formfields.h"
#include "service/overlays/ovl11_common/frame.h"
#include "service/screen/color.h"
#include "service/screen/window.h"
#include "service/state/config.h"
#include "service/state/shared.h"

namespace zd418::ovl07 {
namespace {

constexpr int kTopicColors = 9700;
constexpr int kPromptSelect = 8;
constexpr int kFirstRow = 4, kLabelCol = 20, kValueCol = 40;

std::vector<std::string> numbers(int top) {
  std::vector<std::string> out;
  for (int i = 0; i <= top; ++i) out.push_back((i < 10 ? " " : "") + std::to_string(i));
  return out;
}

class ColorScreen : public SetupForm {
 public:
  ColorScreen() : m_colors(numbers(31)), m_backs(numbers(7)) {
    for (int n = 1; n <= kSetupColors; ++n) {
      Field& f = m_fields[static_cast<std::size_t>(n - 1)];
      f.col = kValueCol;
      f.row = kFirstRow + n;
      f.prompt = kPromptSelect;
    }
  }

  void draw() override {
    clrwin();
    colortext();
    writeat(32, 2, "COLOR CONFIG");
    writeat(32, 3, "------------");
    for (int n = 1; n <= kSetupColors; ++n) writeat(kLabelCol, kFirstRow + n, colorLabel(n));
    values();
  }

  // One key of the current row into the key code; a changed colour is shown at once.
  void edit() override {
    std::uint8_t key = kCodeNone;
    const std::vector<std::string>& list = m_current == kColorBack ? m_backs : m_colors;
    int choice = config().color(m_current);
    if (seltext(Form(m_fields), m_current, list, choice, key)) {
      config().colors[static_cast<std::size_t>(m_current - 1)] = static_cast<std::uint8_t>(choice);
      redraw();
    }
    shared().keycode = key;
  }

  void next(int step) override { m_current = (m_current - 1 + step + kSetupColors) % kSetupColors + 1; }

  void redraw() {
    setupRedraw(kColorBar);
    draw();
  }

  // The frame is drawn again in the colours kept.
  void left() override { setupRedraw(kColorBar); }

 private:
  void values() {
    for (int n = 1; n <= kSetupColors; ++n)
      m_fields[static_cast<std::size_t>(n - 1)].value = numbers(31)[config().color(n) & 31];
    listshow(Form(m_fields), 1, kSetupColors, true);
    colortext();
  }

  std::vector<std::string> m_colors, m_backs;
  std::array<Field, kSetupColors> m_fields{};
  int m_current = 1;
};

}  // namespace

void colsel(int bar) {
  ColorScreen s;
  const KeyTable keys = {{kCodeF9, [&] { resetColors(); s.redraw(); return Next::Again; }}};
  runlevel(setuplevel(s, ":COLOR CONFIG", kTopicColors, kColorBar, keys), bar);
}

}  // namespace zd418::ovl07
