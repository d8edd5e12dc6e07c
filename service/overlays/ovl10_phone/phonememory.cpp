// PHONE MEMORY LIST: the phone repertoire's title and its number of entries. The layout of
// the 10-byte phone entries is not known to this program, so adding, deleting or changing an
// entry answers "Function Not Supported / For This Model."; the entries themselves pass
// unchanged from a read to the next programming or save.
#include <string>

#include "service/codeplug/workmodel.h"
#include "service/forms/fieldtext.h"
#include "service/keyboard/getkey.h"
#include "service/keyboard/keycode.h"
#include "service/overlays/ovl10_phone/entry.h"
#include "service/overlays/ovl10_phone/screens.h"
#include "service/overlays/ovl11_common/frame.h"
#include "service/overlays/ovl11_common/page.h"
#include "service/print/prntscrn.h"
#include "service/state/shared.h"
#include "service/ui/pop.h"
#include "service/ui/status.h"

namespace zd418::ovl10 {

namespace {

constexpr int kPhoneBar = 19;
constexpr int kPopupNotSupported = 56;
constexpr int kLabelTitle = 170;

void draw() {
  std::string title;
  langtext2(title, kLabelTitle);
  pagetitle(title);
  pagecentred(5, "Phone Numbers: " + std::to_string(cpmain().phoneCount));
  showprompt(1);
}

Next notsupported() {
  showpopup(kPopupNotSupported, 0, kPhoneBar);
  return Next::Again;
}

}  // namespace

void phonememory(int bar) {
  Level level = grouplevel(kPhoneGroup);
  level.bar = [] { return kPhoneBar; };
  level.show = [] {
    draw();
    getkey(shared().keycode, 7);
  };
  level.keys = {{kCodeF5, [] {
                   printscreen(true, true, true, 1, 1, kPhoneBar);
                   return Next::Again;
                 }},
                {kCodeF7, notsupported},
                {kCodeF8, notsupported},
                {kCodeEnter, notsupported}};
  runlevel(level, bar);
}

}  // namespace zd418::ovl10
