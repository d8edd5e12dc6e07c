// What the GET/SAVE screens share: bars, the changed-codeplug guard, transfer chunks and
// their screen, decoding into the working model, archive folders and dates.
#include "service/overlays/ovl02_getsave/getsave.h"

#include <algorithm>
#include <ctime>

#include "service/archive/arcindex.h"
#include "service/bus/radio.h"
#include "service/codeplug/cpdecode.h"
#include "service/keyboard/keycode.h"
#include "service/modelfile/model.h"
#include "service/pc/clock.h"
#include "service/pc/platform.h"
#include "service/screen/dwindow.h"
#include "service/screen/window.h"
#include "service/state/config.h"
#include "service/state/diskhelp.h"
#include "service/state/shared.h"
#include "service/texts/inttostr.h"
#include "service/ui/pop.h"
#include "service/ui/progbar.h"
#include "service/ui/status.h"
#include "service/ui/uistate.h"

namespace zd418::ovl02 {
namespace {

// Holds the steps that reading, programming, getting and saving a codeplug have in common. A
// transfer is cut up by chunks(), drawn once by transferscreen() and advanced by transferstep();
// an image that has arrived goes through decodeheld() into the shared held image and the decoder.
// The mode flag in shared() picks the bar and index name, so both follow a mode change at the next
// call.
constexpr int kPopupModified = 13;
constexpr int kMsgDecoding = 4;
constexpr std::size_t kTitleCol = 21, kLineCol = 22, kLineRow = 8;

std::string two(std::size_t n) { return inttostr(static_cast<long>(n), 2, '0'); }

}  // namespace

bool repeater() { return shared().repeatermode != 0; }

int groupbar() { return repeater() ? kBarRepeater : kBarRadio; }

void showoutcome(const std::string& line) {
  uistate().msgbuf = {line, ""};
  showmsg(false, false, -1);
}

// Only the changed state asks; the answer is taken from the shared key code that the pop-up leaves
// behind.
bool changedok() {
  if (shared().cpstate != kCpChanged) return true;
  showpopup(kPopupModified, -1, groupbar());
  return shared().keycode == kCodeF2;
}

std::vector<Chunk> chunks(std::size_t from, std::size_t to) {
  std::vector<Chunk> out;
  for (std::size_t at = from; at < to;) {
    std::size_t end = std::min(to, at + kChunkMax);
    // A chunk that would cross 0x200 is cut there: from 0x12 the starts are 0x12, 0x92, 0x112 and
    // 0x192, and the last runs 110 bytes to 0x200 instead of 128 to 0x212.
    if (at < 0x200 && end > 0x200) end = 0x200;
    out.push_back({static_cast<std::uint16_t>(at), static_cast<std::uint16_t>(end - at)});
    at = end;
  }
  return out;
}

void transferscreen(const std::string& title, const std::string& verb, std::size_t blocks) {
  selwindow(kWinWork);
  clrwin();
  gotoxy(kTitleCol, 2);
  writestr(title);
  gotoxy(kTitleCol, 3);
  writestr(std::string(title.size(), '\xC4'));
  progbar();
  gotoxy(kLineCol, kLineRow);
  writestr(verb + " Codeplug Block  " + two(0) + " of  " + two(blocks));
}

void transferstep(const std::string& verb, std::size_t i, std::size_t blocks) {
  // The 17 is the length of " Codeplug Block  ", so only the two digits are rewritten: "Reading"
  // puts them at column 22 + 7 + 17 = 46. The text here and in transferscreen() must change
  // together.
  gotoxy(static_cast<int>(kLineCol + verb.size() + 17), kLineRow);
  writestr(two(i));
  progstep(static_cast<int>(i), static_cast<int>(blocks));
}

bool decodeheld(std::span<const std::uint8_t> image) {
  std::array<std::uint8_t, 2560>& held = shared().cpimage;
  // Clears what a longer earlier image would leave behind a shorter one. The image passed in must
  // not be the held array itself, as this would wipe it before the copy.
  std::fill(held.begin(), held.end(), std::uint8_t{0xFF});
  std::copy_n(image.begin(), std::min(image.size(), held.size()), held.begin());
  showmsg(false, false, kMsgDecoding);
  std::uint16_t result = 0;
  cpdecode(held, result);
  selwindow(kWinWork);
  clrwin();
  showmsg(false, false, 0);
  if (result != kCpDecodeOk) {
    shared().cpstate = kCpNone;
    errnum(result, groupbar());
    return false;
  }
  return true;
}

ModelSelection::ModelSelection()
    : code1(radiostate().code1), code1Copy(radiostate().code1Copy), code2(radiostate().code2),
      bandflag(modelstate().bandflag) {}

// Nothing calls this on destruction; the owner must do it, and decode the model again afterwards
// if it needs it.
void ModelSelection::restore() const {
  radiostate().code1 = code1;
  radiostate().code1Copy = code1Copy;
  radiostate().code2 = code2;
  modelstate().bandflag = bandflag;
}

int modepath() { return modearchivepath(); }

std::string archivedir(int pathNumber) {
  std::string dir;
  strtoc(config().pathText(pathNumber), dir);
  return dir;
}

const char* indexname() { return repeater() ? kRepeaterIndexName : kRadioIndexName; }

std::string joinpath(std::string dir, const std::string& name) {
  addslash(dir);
  return dir + name;
}

std::string today() {
  std::time_t t = platform().clock->wallTime();
  std::tm tm{};
  localtime_r(&t, &tm);
  // tm_mon counts from 0 and tm_year from 1900. The zero padding keeps the fixed positions that
  // savefile.cpp cuts the date at.
  return two(static_cast<std::size_t>(tm.tm_mon + 1)) + "-" + two(static_cast<std::size_t>(tm.tm_mday)) + "-" +
         inttostr(tm.tm_year + 1900, 4, '0');
}

}  // namespace zd418::ovl02
