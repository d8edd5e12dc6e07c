// The work of the file maintenance screens, apart from any screen: creating an archive
// folder and its empty index, deleting one radio's data file and its index record, and
// copying one radio's data file between the archive of the mode and the backup folder
// together with its record in the target's index.
//
// The folders are the configuration's (the archive of the current mode and the backup
// folder); the screens change them in memory when the user edits them. Each operation keeps
// an index and its data files in agreement: when a step fails, the steps already done are
// taken back, so a record never names a file that is not there and a copied file never lies
// in a folder whose index does not list it.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "service/archive/arcindex.h"

namespace zd418::ovl06 {

// CREATE PATH: the folder made, already there, not made, or refused (a "/" in it).
enum class CreateOutcome { kCreated, kExists, kFailed, kInvalid };
CreateOutcome createFolder(std::string_view path);
// Its alphabetical text: "Directory Created", "Directory Already Exists", "Error occurred in
// creation", "Invalid Path.".
std::string createText(CreateOutcome o);
// The empty index of the current mode in a folder: 0 created, 1 not created.
int createIndex(std::string_view folder);

// The index file name of the current mode.
const char* modeIndexName();
// The archive folder of the mode, or the backup folder: its slot in the configuration and its
// text as the configuration holds it.
int archiveSlot(bool backup);
std::string archiveDir(bool backup);

// A record found by serial number.
struct ArcFound {
  int record = -1;
  std::string filename;
  ArcEntry entry;
};

// What an operation came to; the screens show it.
enum class FileOutcome {
  kDone,        // message 31 "Archive Updated OK."
  kNotDone,     // message 32 "Archive NOT Updated."
  kNotFound,    // message 29 "S/N Not In Archive."
  kNoIndex,     // the index could not be opened (its messages are shown already)
  kSameFolder,  // source and target are one folder
  kNoSpace,     // the target drive has too little free space
};

// Opens the index of the archive folder of the mode (or the backup folder) and finds the
// serial number (10 characters, blank-filled).
FileOutcome findSerial(bool backup, const std::string& serial, ArcFound& found);

// DELETE ARCHIVE: the record and the data file of a found serial, from the archive of the
// mode. The index must be the one findSerial opened.
FileOutcome deleteArchived(const ArcFound& found);

// RESTORE ARCHIVE (backup to archive, restore true) and UPDATE BACKUP (archive to backup):
// the data file of the serial and its record, added to the target index or updating the
// record the target holds for that serial (a missing target index is created).
FileOutcome copyArchived(bool restore, const std::string& serial);
// True when the two folder texts name one folder.
bool sameFolder(std::string_view a, std::string_view b);

// The 10-character serial key: the text cut or filled with blanks.
std::string serialKey(std::string_view text);

}  // namespace zd418::ovl06
