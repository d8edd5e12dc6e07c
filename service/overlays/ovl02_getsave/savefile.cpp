// SAVE FILE: the save screen (bar 7) shows the index record the held codeplug will get and
// takes an optional customer name; F8 encodes the working model over the image held, files
// the record and writes the data file, and then offers the backup (bar 8). A repeater is
// filed by its TRANSMIT radio: the record's serial number and model, the data file's name and
// the file's first image are that radio's.
#include <array>

#include "service/archive/archive.h"
#include "service/archive/arcdata.h"
#include "service/archive/arcindex.h"
#include "service/bus/radio.h"
#include "service/codeplug/codeplug.h"
#include "service/codeplug/cpencode.h"
#include "service/codeplug/radiopair.h"
#include "service/forms/editform.h"
#include "service/keyboard/getkey.h"
#include "service/keyboard/keycode.h"
#include "service/overlays/ovl02_getsave/archivepaths.h"
#include "service/overlays/ovl02_getsave/screens.h"
#include "service/overlays/ovl11_common/formfields.h"
#include "service/screen/dwindow.h"
#include "service/screen/window.h"
#include "service/state/config.h"
#include "service/state/shared.h"
#include "service/ui/keybar.h"
#include "service/ui/pop.h"
#include "service/ui/status.h"

namespace zd418::ovl02 {
namespace {

constexpr int kPopupNoCodeplug = 12, kPopupNotAdded = 2, kPopupNotUpdated = 9;
constexpr int kMsgInArchive = 30, kMsgUpdated = 31, kMsgNotUpdated = 32, kMsgNotFound = 28;
constexpr int kPromptCustomer = 57, kPromptSelect = 1;
constexpr int kLabelCol = 20, kValueCol = 31, kFirstRow = 5;
constexpr std::size_t kCustomerWidth = 15;
constexpr const char* kArchiveLabel = "Archive Path: ";
constexpr const char* kBackupLabel = "Backup Path:  ";

using Image = std::array<std::uint8_t, 2560>;

char modeletter() { return repeater() ? 'R' : 'A'; }

// The data file's size for images of the given length: a repeater's holds the option board
// bytes and two whole images.
std::size_t filebytes(std::size_t length) { return repeater() ? kArcBoardBytes + 2 * length : length; }

// YYYYMMDD from MM-DD-YYYY.
std::string dbfdate(const std::string& d) { return d.substr(6, 4) + d.substr(0, 2) + d.substr(3, 2); }

struct Save {
  ArcEntry entry;
  std::size_t size = 0;
  int outcome = 0;  // the message that tells it, shown once the screens have closed
};

void drawform(const Save& s) {
  selwindow(kWinWork);
  showpath(kArchiveLabel, modepath());
  const std::string title = "SAVE CODEPLUG DATA TO ARCHIVE FILE";
  gotoxy(21, 2);
  writestr(title);
  gotoxy(21, 3);
  writestr(std::string(title.size(), '\xC4'));
  const std::pair<const char*, std::string> rows[] = {
      {"SERIAL", s.entry.serial}, {"MODEL", s.entry.model}, {"FILENAME", s.entry.filename},
      {"DATEPGM", s.entry.date},  {"CUSTOMER", ""}};
  for (std::size_t i = 0; i < std::size(rows); ++i) {
    gotoxy(kLabelCol, kFirstRow + static_cast<int>(i));
    writestr(padded(rows[i].first, 9) + ": " + rows[i].second);
  }
}

// Files the record in the open index of the folder: found, it is rewritten for the codeplug
// filed now (date, customer and model: a radio may have changed model), with message 30
// held long enough to be read; else it is appended. The data file name goes to name.
bool filerecord(Save& s, std::string& name) {
  int record = 0;
  if (arcfind(s.entry.serial, name, record) == 0) {
    showmsg(false, true, kMsgInArchive);
    if (arcupdate(record, dbfdate(s.entry.date), s.entry.customer, s.entry.model) == 0) return true;
    showpopup(kPopupNotUpdated, 0, kBarSave);
    return false;
  }
  ArcEntry e = s.entry;
  if (arcappend(e, modeletter()) != 0) {
    showpopup(kPopupNotAdded, 0, kBarSave);
    return false;
  }
  name = e.filename;
  return true;
}

Next makebackup(Save& s) {
  std::string full;
  if (!openindex(kPathBackup, full)) return Next::Again;
  if (!roomfor(kPathBackup, static_cast<std::uint32_t>(filebytes(s.size)) + indexbytes())) return Next::Again;
  const int copied = arcfilecopy(s.entry.filename, 0);
  if (copied != 0) {
    showmsg(false, false, copied == 1 ? kMsgNotFound : kMsgNotUpdated);
    return Next::Again;
  }
  std::string name;
  if (!filerecord(s, name)) return Next::Again;
  s.outcome = kMsgUpdated;
  return Next::Leave;
}

// The backup offer after a save: F8 MAKE BACKUP, F2 CHANGE BACKUP, F10 ABORT BACKUP.
void backup(Save& s) {
  Level level = screenlevel(":BACKUP", helptopic(3, 7, 8), kBarBackup);
  level.show = [&s] {
    selwindow(kWinWork);
    showmsg(false, false, s.outcome);
    showpath(kBackupLabel, kPathBackup);
    showprompt(kPromptSelect);
    getkey(shared().keycode, 7);
  };
  level.keys = {
      {kCodeF8, [&s] { return makebackup(s); }},
      {kCodeF2, [] { editpath(kBackupLabel, kPathBackup, kBarBackup); return Next::Again; }},
  };
  runlevel(level, kBarSave);
}

bool encoded(Image& image) {
  std::int16_t result = 0;
  cpencode(image, result, kEncodeSave);
  if (result == kCpEncodeOk) return true;
  errnum(result, kBarSave);
  return false;
}

// The second radio of a repeater, encoded over its own image held.
bool encodedsecond(Image& image) {
  swapradios();
  image = shared().cpimage;
  const bool ok = encoded(image);
  swapradios();
  return ok;
}

Next save(Save& s) {
  std::string full;
  if (!openindex(modepath(), full)) return Next::Again;
  if (!roomfor(modepath(), static_cast<std::uint32_t>(filebytes(s.size)) + indexbytes())) return Next::Again;
  Image image = shared().cpimage, second{};
  if (!encoded(image)) return Next::Again;
  if (repeater() && !encodedsecond(second)) return Next::Again;
  std::string name;
  if (!filerecord(s, name)) return Next::Again;
  // A repeater's file holds its TRANSMIT radio first: the radio it is filed and found by.
  const int saved = repeater() ? arcsave(second, image, joinpath(archivedir(modepath()), name), s.size)
                               : arcsave(image, second, joinpath(archivedir(modepath()), name), s.size);
  keybar(kBarSave);
  drawform(s);
  if (saved != 0) {
    showmsg(false, false, kMsgNotUpdated);
    return Next::Again;
  }
  shared().cpimage = image;
  if (repeater()) shared().cpimage2 = second;
  shared().cpstate = kCpHeld;
  s.outcome = kMsgUpdated;
  s.entry.filename = name;
  backup(s);
  return Next::Leave;
}

void editcustomer(Save& s) {
  drawform(s);
  std::string text = padded(s.entry.customer, kCustomerWidth);
  showprompt(kPromptCustomer);
  std::uint8_t key = kCodeNone;
  editfield(text, true, false, true, kCustomerWidth, kValueCol, kFirstRow + 4, key);
  s.entry.customer = text;
  shared().keycode = key;
}

}  // namespace

Next savefile() {
  if (!heldpair()) {
    showpopup(kPopupNoCodeplug, 0, groupbar());
    return Next::Again;
  }
  Save s;
  const FiledRadio filed = filedradio();
  s.entry.serial = padded(filed.serial, 10);
  s.entry.model = padded(filed.model, 16);
  s.entry.filename = arcfilename(s.entry.serial, modeletter());
  if (s.entry.filename.empty()) {  // a serial that names no data file: nothing is created
    showpopup(kPopupNotAdded, 0, groupbar());
    return Next::Again;
  }
  s.entry.date = today();
  s.entry.customer = std::string(kCustomerWidth, ' ');
  s.size = repeater() ? kCpSizeLarge : static_cast<std::size_t>(cpsize());
  Level level = screenlevel(":SAVE FILE", helptopic(3, 7), kBarSave);
  level.keys = {
      {kCodeF8, [&s] { return save(s); }},
      {kCodeF2, [] { editpath(kArchiveLabel, modepath(), kBarSave); return Next::Again; }},
      {kCodeEnter, [] { return Next::Again; }},
  };
  std::string full;
  bool first = true;
  level.show = [&s, &first, &full] {
    if (first) {
      first = false;
      drawform(s);
      openindex(modepath(), full);
    }
    editcustomer(s);
  };
  runlevel(level, groupbar());  // the outcome was shown on the screen; the menu comes back clean
  return Next::Again;
}

}  // namespace zd418::ovl02
