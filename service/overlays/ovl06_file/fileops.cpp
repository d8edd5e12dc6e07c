// File maintenance operations over the archive index and data files, with the steps taken
// back when a later one fails.
#include "service/overlays/ovl06_file/fileops.h"

#include <cctype>
#include <filesystem>

#include "service/archive/arcdata.h"
#include "service/archive/archive.h"
#include "service/archive/arcindex.h"
#include "service/pc/platform.h"
#include "service/state/config.h"
#include "service/state/diskhelp.h"
#include "service/state/shared.h"
#include "service/texts/texts.h"

namespace zd418::ovl06 {
namespace {

constexpr int kTextCreated = 43, kTextExists = 42, kTextCreateError = 54, kTextInvalid = 82;
constexpr std::size_t kSerialWidth = 10;

bool repeater() { return shared().repeatermode != 0; }
char modeLetter() { return repeater() ? 'R' : 'A'; }

std::string trimmedText(std::string_view text) {
  std::string t;
  strtoc(text, t);
  return t;
}

// "MM-DD-YYYY" as the index stores it: "YYYYMMDD".
std::string storedDate(const std::string& shown) {
  if (shown.size() < 10) return std::string(8, ' ');
  return shown.substr(6, 4) + shown.substr(0, 2) + shown.substr(3, 2);
}

// Opens the index of the mode in a folder; true when it holds records (result as
// arcopenlist gives it).
bool openIndex(const std::string& dir, int& result) {
  int last = 0;
  std::string full;
  arcopenlist(result, last, modeIndexName(), full, dir);
  return result == 0;
}

// The record of a serial in the open index, with its entry: kDone found, kNotFound when
// every record was compared, kNotDone when the index could not be read.
FileOutcome findOpen(const std::string& serial, ArcFound& found) {
  std::string name;
  int record = 0;
  if (arcfind(serialKey(serial), name, record) != 0)
    return record >= archivestate().arcidx.count ? FileOutcome::kNotFound : FileOutcome::kNotDone;
  ArcPage page{};
  if (arclist(record, page) < 1) return FileOutcome::kNotDone;
  found = {record, name, page[0]};
  return FileOutcome::kDone;
}

// The DOS path of a data file in the archive folder of the mode.
std::string archivedFile(const std::string& name) {
  std::string path = trimmedText(archiveDir(false)), n = trimmedText(name);
  addslash(path);
  if (!n.empty()) n[0] = modeLetter();
  return path + n;
}

// The drive number a folder text names (0: the current drive).
int driveOf(std::string_view folder) {
  std::string t = trimmedText(folder);
  if (t.size() >= 2 && t[1] == ':' && std::isalpha(static_cast<unsigned char>(t[0])))
    return std::toupper(static_cast<unsigned char>(t[0])) - 'A' + 1;
  return 0;
}

bool roomFor(bool targetBackup, const std::string& name) {
  int size = arcpath(name, targetBackup ? 0 : 1);
  std::uint32_t free = 0;
  if (diskfree(driveOf(archiveDir(targetBackup)), free) != 0) return false;
  return size < 0 || free >= static_cast<std::uint32_t>(size);
}

// The index of a target folder, created when it has none; true when it can be used.
bool openTarget(const std::string& dir) {
  std::string path = trimmedText(dir);
  addslash(path);
  path += modeIndexName();
  if (fileattr(path) != 0 && arccreate(path) != 0) return false;
  int result = 0;
  openIndex(dir, result);
  return (result == 0 || result == 9) && archivestate().arcidx.open;
}

// The record already in the target: its date, customer and model become the source's, then
// the file is copied; a failed copy puts the old values back.
FileOutcome copyOverRecord(const ArcFound& target, const ArcEntry& source, int op) {
  if (arcupdate(target.record, storedDate(source.date), source.customer, source.model) != 0)
    return FileOutcome::kNotDone;
  if (arcfilecopy(source.filename, op) == 0) return FileOutcome::kDone;
  arcupdate(target.record, storedDate(target.entry.date), target.entry.customer, target.entry.model);
  return FileOutcome::kNotDone;
}

// No record in the target: the file is copied, then the record appended; a failed append
// removes the copy.
FileOutcome copyNewRecord(ArcEntry source, int op, bool targetBackup) {
  if (arcfilecopy(source.filename, op) != 0) return FileOutcome::kNotDone;
  if (arcappend(source, modeLetter()) == 0) return FileOutcome::kDone;
  arcdelfile(source.filename, targetBackup ? 1 : 0);
  return FileOutcome::kNotDone;
}

}  // namespace

CreateOutcome createFolder(std::string_view path) {
  if (path.find('/') != std::string_view::npos) return CreateOutcome::kInvalid;
  switch (pathok(path)) {
    case 0: return CreateOutcome::kCreated;
    case 2: return CreateOutcome::kExists;
    default: return CreateOutcome::kFailed;
  }
}

std::string createText(CreateOutcome o) {
  switch (o) {
    case CreateOutcome::kCreated: return alphaText(kTextCreated);
    case CreateOutcome::kExists: return alphaText(kTextExists);
    case CreateOutcome::kFailed: return alphaText(kTextCreateError);
    default: return alphaText(kTextInvalid);
  }
}

int createIndex(std::string_view folder) {
  std::string path = trimmedText(folder);
  addslash(path);
  return arccreate(path + modeIndexName());
}

const char* modeIndexName() { return repeater() ? kRepeaterIndexName : kRadioIndexName; }

int archiveSlot(bool backup) { return backup ? kPathBackup : modearchivepath(); }

std::string archiveDir(bool backup) { return config().pathText(archiveSlot(backup)); }

FileOutcome findSerial(bool backup, const std::string& serial, ArcFound& found) {
  int result = 0;
  if (!openIndex(archiveDir(backup), result)) return FileOutcome::kNoIndex;
  return findOpen(serial, found);
}

FileOutcome deleteArchived(const ArcFound& found) {
  if (arcdelete(found.record) != 0) return FileOutcome::kNotDone;
  // A FILENAME that is no data file's name names nothing in the archive folder: only the
  // record goes, and no file is looked at.
  if (!arcnamevalid(trimmedText(found.filename))) return FileOutcome::kDone;
  if (arcdelfile(found.filename, 0) == 0 || fileattr(archivedFile(found.filename)) != 0)
    return FileOutcome::kDone;  // removed, or there was none
  ArcEntry back = found.entry;  // the file stays, so its record comes back
  arcappend(back, modeLetter());
  return FileOutcome::kNotDone;
}

FileOutcome copyArchived(bool restore, const std::string& serial) {
  const bool targetBackup = !restore;
  if (sameFolder(archiveDir(true), archiveDir(false))) return FileOutcome::kSameFolder;
  ArcFound source;
  FileOutcome f = findSerial(!targetBackup, serial, source);
  if (f != FileOutcome::kDone) return f;
  if (!roomFor(targetBackup, source.filename)) return FileOutcome::kNoSpace;
  if (!openTarget(archiveDir(targetBackup))) return FileOutcome::kNotDone;
  const int op = restore ? 1 : 0;
  ArcFound target;
  switch (findOpen(serial, target)) {
    case FileOutcome::kDone: return copyOverRecord(target, source.entry, op);
    case FileOutcome::kNotFound: return copyNewRecord(source.entry, op, targetBackup);
    default: return FileOutcome::kNotDone;
  }
}

bool sameFolder(std::string_view a, std::string_view b) {
  std::string ha, hb;
  std::string ta = trimmedText(a), tb = trimmedText(b);
  if (platform().drives.resolve(ta.empty() ? "." : ta, ha) ||
      platform().drives.resolve(tb.empty() ? "." : tb, hb))
    return ta == tb;
  std::error_code ea, eb;
  std::filesystem::path ca = std::filesystem::weakly_canonical(ha, ea);
  std::filesystem::path cb = std::filesystem::weakly_canonical(hb, eb);
  return ea || eb ? ha == hb : ca == cb;
}

std::string serialKey(std::string_view text) {
  std::string k(text.substr(0, kSerialWidth));
  k.resize(kSerialWidth, ' ');
  return k;
}

}  // namespace zd418::ovl06
