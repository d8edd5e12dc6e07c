// The board-replacement steps over the resident services: archive index and data files,
// identification, the encoder and the codeplug writes.
#include "service/overlays/ovl01_service/boardsteps.h"

#include <algorithm>
#include <cctype>

#include "service/archive/arcdata.h"
#include "service/archive/arcindex.h"
#include "service/bus/bus.h"
#include "service/bus/radio.h"
#include "service/codeplug/cpdecode.h"
#include "service/codeplug/cpencode.h"
#include "service/codeplug/workmodel.h"
#include "service/keyboard/keycode.h"
#include "service/modelfile/mdf.h"
#include "service/modelfile/model.h"
#include "service/state/config.h"
#include "service/state/diskhelp.h"
#include "service/state/shared.h"
#include "service/state/userport.h"
#include "service/ui/pop.h"
#include "service/ui/status.h"

namespace zd418::ovl01 {

namespace {

constexpr int kPopupInitialized = 5, kPopupRangeChange = 10, kPopupComplete = 14;
constexpr int kPopupNotProgrammed = 45, kPopupModelUnknown = 50;
constexpr int kMsgInitializing = 3, kMsgArchiveMissing = 28;
constexpr std::uint16_t kHeaderBytes = 0x12;  // header block and its checksum byte
constexpr std::uint16_t kCode1Offset = 0x0B, kVariantOffset = 0x0E;
constexpr std::size_t kChunk = 128;
constexpr std::uint16_t kModelAt = 0xB60B, kVersionAt = 0xB60D, kVariantAt = 0xB60E;

std::string trimmed(const std::string& s) {
  const auto a = s.find_first_not_of(' ');
  return a == std::string::npos ? std::string() : s.substr(a, s.find_last_not_of(' ') - a + 1);
}

// The data file of a serial number in the radio archive: its DOS path, or empty.
std::string archivedfile(const std::string& serial) {
  std::string dir = config().pathText(kPathRadio);
  std::string full;
  int result = 0, last = 0;
  arcopenlist(result, last, kRadioIndexName, full, dir);
  std::string name;
  int record = 0;
  if (result != 0 || arcfind(serial, name, record) != 0) return {};
  std::string path = trimmed(dir);
  addslash(path);
  return path + trimmed(name);
}

// Writes image bytes [from, to) in requests that never cross offset 0x200; false at the first
// failure (the write has shown pop-up 58).
bool writerange(const Board& board, std::size_t from, std::size_t to) {
  for (std::size_t at = from; at < to;) {
    std::size_t n = std::min(kChunk, to - at);
    if (at < kExternalOffset) n = std::min(n, kExternalOffset - at);
    std::copy_n(board.image.begin() + static_cast<long>(at), n, busstate().busbuf.begin() + 1);
    wrcp(static_cast<std::uint16_t>(at), n);
    if (busstate().busstatus) return false;
    at += n;
  }
  return true;
}

// What tells one board on the line from another: its serial number, model code, version and
// variant bytes.
struct Mark {
  std::string serial;
  std::uint8_t code1 = 0, code2 = 0, version = 0, variant = 0;
  bool operator==(const Mark&) const = default;
  bool blank() const { return serial == kBlanks10 && (code1 == 0xFF || code2 == 0xFF); }
};

// Reads the mark of the connected radio; false on a bus failure (its status left).
bool readmark(Mark& m) {
  rdbyte(m.code1, kModelAt);
  if (!busstate().busstatus) rdbyte(m.code2, kModelAt + 1);
  if (!busstate().busstatus) rdbyte(m.version, kVersionAt);
  if (!busstate().busstatus) rdbyte(m.variant, kVariantAt);
  if (!busstate().busstatus) m.serial = rdserial();
  return !busstate().busstatus;
}

// True when the connected radio still reads as a blank board; keeps its mark and variant byte.
bool stillblank(Board& board, Mark& mark) {
  if (!readmark(mark)) return false;
  board.boardVariant = mark.variant;
  return mark.blank();
}

// Encodes the working model into the board's image; a failure shows its error number (none
// after a pop-up answered with F10).
bool encode(Board& board, std::uint16_t purpose, int bar) {
  std::int16_t result = 0;
  cpencode(board.image, result, purpose);
  if (result != 0) {
    if (result > 0) errnum(result, bar);
    return false;
  }
  board.size = static_cast<std::size_t>(cpsize());
  return true;
}

// A write failed: it has shown pop-up 58 ("Radio Not Programmed"); disconnect.
bool writefailed() {
  busclose();
  return false;
}

// Ends a failed programming before anything was written: disconnects and says why.
bool abandon(int popupNumber, int bar) {
  const std::uint16_t status = busstate().busstatus;
  busclose();
  if (popupNumber) showpopup(popupNumber, 0, bar);
  else if (status) errnum(status, bar);
  return false;
}

}  // namespace

bool validserial(const std::string& typed, std::string& serial) {
  std::string s = trimmed(typed);
  if (s.size() != kBlanks10.size()) return false;
  for (char& c : s) {
    if (!std::isalnum(static_cast<unsigned char>(c))) return false;
    c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  }
  serial = s;
  return true;
}

bool fromarchive(Board& board, int bar) {
  board.archived = false;
  const std::string path = shared().repeatermode ? std::string() : archivedfile(board.serial);
  if (path.empty()) return true;
  std::array<std::uint8_t, kCpSizeLarge> unused{};
  if (arcget(board.image, unused, path) != 0) {
    showmsg(false, false, kMsgArchiveMissing);
    return false;
  }
  std::uint16_t result = 0;
  cpdecode(board.image, result);
  if (result != 0) {
    errnum(result, bar);
    return false;
  }
  board.archived = true;
  return true;
}

bool blankboard(int bar) {
  shared().keycode = kCodeNone;
  if (identify(bar, false)) {
    shared().keycode = kCodeNone;  // identification leaves F10 for its callers to leave
    // An erased board reads 0xFF as its variant byte, which identification took for the
    // variant flag: it tells nothing of the codeplug the board is to get (the archived one
    // brings its own, a new one the model list's or none).
    modelstate().bandflag = 0;
    return true;
  }
  if (shared().keycode != kCodeF10) showpopup(kPopupInitialized, 0, bar);
  return false;
}

bool encodenew(Board& board, const std::string& modelNumber, int bar) {
  std::uint8_t code1 = 0, code2 = 0;
  if (mdfmodelno(modelNumber, code1, code2) != 1) {
    showpopup(kPopupModelUnknown, 0, bar);
    return false;
  }
  radiostate().code1 = radiostate().code1Copy = code1;
  radiostate().code2 = code2;
  radiostate().keptSerial = board.serial;
  showmsg(false, false, kMsgInitializing);
  board.image.fill(0);
  const bool done = encode(board, kEncodeNewBoard, bar);
  showmsg(false, false, 0);
  // The new codeplug is of the model typed: the summary and the header name it.
  if (done) {
    cpmain().modeltext = modelstate().modeltext;
    userport().modelHeader(modelstate().modeltext);
  }
  return done;
}

bool encodearchived(Board& board, int bar) {
  // Identification of the blank board read its blank model code: the codeplug's own goes back.
  radiostate().code1 = radiostate().code1Copy = board.image[kCode1Offset];
  radiostate().code2 = board.image[kCode1Offset + 1];
  modelstate().bandflag = board.image[kVariantOffset] != 0 ? 1 : 0;  // and its own variant flag
  return encode(board, kEncodeProgram, bar);
}

bool programboard(Board& board, int bar) {
  busopen();
  if (busstate().busstatus) return abandon(0, bar);
  Mark before;
  if (!stillblank(board, before)) return abandon(busstate().busstatus ? 0 : kPopupInitialized, bar);
  if (!writerange(board, kHeaderBytes, board.size)) return writefailed();
  showpopup(kPopupComplete, -1, bar);
  if (shared().keycode != kCodeF2) return abandon(kPopupNotProgrammed, bar);
  // The board may have been changed on the cable while the pop-up waited: the header goes
  // only into the board that took the rest.
  Mark after;
  if (!readmark(after)) return abandon(0, bar);
  if (!after.blank()) return abandon(kPopupInitialized, bar);
  if (after != before) return abandon(kPopupNotProgrammed, bar);
  if (!writerange(board, 0, kHeaderBytes)) return writefailed();
  busclose();
  shared().cpstate = kCpHeld;
  return true;
}

void rangewarning(const Board& board, int bar) {
  if (board.boardVariant == kNoVariant) return;
  if ((board.boardVariant != 0) != (board.image[kVariantOffset] != 0)) showpopup(kPopupRangeChange, 0, bar);
}

}  // namespace zd418::ovl01
