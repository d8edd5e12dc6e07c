// PC CONFIG: the archive folder of the current mode, the backup folder, the serial port of
// the QVB adaptor and the language of the option texts. Enter (or Tab) goes to the next
// field and Shift-Tab back; the folders are typed (Up and Down go to the field above or
// below), the port and language chosen with Up and Down. From every field F3 tests the port
// with the radio, F5 prints the screen, F8 saves ZD418.CFG (with a folder just typed), F9
// puts the defaults back, F10 and Esc leave (asking first when values are not saved).
#include <array>

#include "service/bus/bus.h"
#include "service/bus/radio.h"
#include "service/forms/dispform.h"
#include "service/forms/fieldtext.h"
#include "service/forms/seltext.h"
#include "service/forms/wrtpath.h"
#include "service/keyboard/keycode.h"
#include "service/overlays/ovl07_setup/screens.h"
#include "service/overlays/ovl07_setup/setupscreen.h"
#include "service/overlays/ovl11_common/formfields.h"
#include "service/overlays/ovl11_common/frame.h"
#include "service/screen/color.h"
#include "service/screen/videostate.h"
#include "service/screen/window.h"
#include "service/state/config.h"
#include "service/state/diskhelp.h"
#include "service/state/shared.h"
#include "service/texts/texts.h"
#include "service/ui/status.h"

namespace zd418::ovl07 {
namespace {

constexpr int kTopicPcConfig = 9300;
constexpr int kLabTitle = 121, kLabRule = 122, kLabPaths = 123, kLabPorts = 124;
constexpr int kLabArchive = 125, kLabBackup = 126, kLabQvb = 127, kLabLanguage = 128;
constexpr int kValCom1 = 67, kValLanguage1 = 69;
constexpr int kMsgCommOk = 33, kMsgCommFailed = 34, kPromptSelect = 8, kTextInvalidPath = 82;
constexpr int kValueCol = 14;
constexpr int kRowArchive = 7, kRowBackup = 8, kRowQvb = 12, kRowLanguage = 14;
enum FieldNo { kFieldArchive = 1, kFieldBackup, kFieldPort, kFieldLanguage, kFields = 4 };

std::vector<std::string> texts(int first, int count) {
  std::vector<std::string> out;
  for (int i = 0; i < count; ++i) {
    std::string t;
    langtext(t, first + i);
    out.push_back(t);
  }
  return out;
}

class PcConfig : public SetupForm {
 public:
  explicit PcConfig() : m_ports(texts(kValCom1, 2)), m_languages(texts(kValLanguage1, 3)) {
    m_choices[0] = Field{"", kValueCol, kRowQvb, portText(config()), 0, false, false, {}, 0,
                         0, kPromptSelect, 0};
    m_choices[1] = Field{"", kValueCol, kRowLanguage, languageText(config()), 0, false, false,
                         {}, 0, 0, kPromptSelect, 0};
  }

  void draw() override {
    clrwin();
    colortext();
    std::string title = labeltext(kLabTitle);
    writeat(40 - static_cast<int>(title.size()) / 2, 2, title);
    writeat(40 - static_cast<int>(title.size()) / 2, 3, labeltext(kLabRule));
    writeat(3, 5, labeltext(kLabPaths));
    writeat(5, kRowArchive, labeltext(kLabArchive));
    writeat(5, kRowBackup, labeltext(kLabBackup));
    writeat(3, 10, labeltext(kLabPorts));
    writeat(5, kRowQvb, labeltext(kLabQvb));
    writeat(5, kRowLanguage, labeltext(kLabLanguage));
    values();
  }

  // One key of the current field into the key code.
  void edit() override {
    std::uint8_t key = kCodeNone;
    if (m_current <= kFieldBackup) {
      std::string path = pathOf(m_current);
      key = wrtpath(path, kValueCol, rowOf(m_current), kPcConfigBar, kTopicPcConfig,
                    PathField::kInForm);
      takePath(path, key);
    } else {
      editChoice(key);
    }
    shared().keycode = key;
  }

  void next(int step) override { m_current = (m_current - 1 + step + kFields) % kFields + 1; }

  Next commTest() {
    uartset(kSlowBaud, kBusLineControl);
    cmdopen();
    bool ok = busstate().busstatus == 0;
    cmdclose();
    ok = ok && busstate().busstatus == 0;
    showmsg(false, false, ok ? kMsgCommOk : kMsgCommFailed);
    return Next::Again;
  }

  Next reset() {
    resetPcConfig();
    values();
    return Next::Again;
  }

 private:
  static int rowOf(int field) { return field == kFieldArchive ? kRowArchive : kRowBackup; }
  static int slotOf(int field) {
    return field == kFieldArchive ? modearchivepath() : kPathBackup;
  }
  static std::string pathOf(int field) {
    std::string t;
    strtoc(config().pathText(slotOf(field)), t);
    return t;
  }

  // A folder the field took: the backup folder must exist, else "Invalid Path." and the
  // field stays current with its old value, whatever key ended it but a way out (F10, Esc)
  // or F9, which puts the defaults back. Up and Down go to the field above or below.
  void takePath(const std::string& path, std::uint8_t& key) {
    PathVerdict v = m_current == kFieldBackup ? checkBackupPath(path) : checkArchivePath(path);
    if (v == PathVerdict::kGood) {
      if (path != pathOf(m_current)) config().setPath(slotOf(m_current), path);
      if (key == kCodeUp || key == kCodeEight) next(-1), key = kCodeNone;
      if (key == kCodeDown || key == kCodeTwo) next(1), key = kCodeNone;
    } else if (key != kCodeF10 && key != kCodeEsc && key != kCodeF9) {
      showlines(alphaText(kTextInvalidPath));
      beep();
      key = kCodeNone;
    }
    values();
  }

  void editChoice(std::uint8_t& key) {
    Form form(m_choices);
    Config& c = config();
    if (m_current == kFieldPort) {
      int choice = setupPortShown(c) - 1;
      if (seltext(form, 1, m_ports, choice, key)) c.cfgport = static_cast<std::uint16_t>(choice + 1);
    } else {
      int choice = c.tableLanguage() - 1;
      if (seltext(form, 2, m_languages, choice, key))
        c.cfglanguage = static_cast<std::uint16_t>(choice + 1);
    }
  }

  void values() {
    colorhigh();
    for (int f = kFieldArchive; f <= kFieldBackup; ++f) {
      std::string p = pathOf(f);
      p.resize(kPathWidth, ' ');
      writeat(kValueCol, rowOf(f), p);
    }
    m_choices[0].value = portText(config());
    m_choices[1].value = languageText(config());
    listshow(Form(m_choices), 1, 2, true);
    colortext();
  }

  std::vector<std::string> m_ports, m_languages;
  std::array<Field, 2> m_choices;
  int m_current = kFieldArchive;
};

}  // namespace

void pcconfig(int bar) {
  PcConfig s;
  const KeyTable keys = {{kCodeF3, [&s] { return s.commTest(); }},
                         {kCodeF9, [&s] { return s.reset(); }}};
  runlevel(setuplevel(s, ":PC CONFIG", kTopicPcConfig, kPcConfigBar, keys), bar);
}

}  // namespace zd418::ovl07
