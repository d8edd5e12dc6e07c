// Archive data files: reading, saving with scrambling and progress, size test, delete, copy.
#include "service/archive/arcdata.h"

#include <cstdio>
#include <vector>

#include "service/archive/arcfile.h"
#include "service/archive/archive.h"
#include "service/archive/arcindex.h"
#include "service/archive/arcscramble.h"
#include "service/codeplug/workmodel.h"
#include "service/pc/clock.h"
#include "service/pc/platform.h"
#include "service/state/config.h"
#include "service/state/diskhelp.h"
#include "service/state/userport.h"

namespace zd418 {
namespace {

using FileBytes = std::vector<std::uint8_t>;

constexpr int kGetBar = 5;
constexpr int kMsgReading = 25, kMsgSaving = 26, kPromptWait = 10;
constexpr int kRepeaterBlocks = 28;
constexpr std::size_t kRepeaterFile = kArcBoardBytes + 2 * kCpSizeLarge;  // the largest data file

using arcfile::repeater;

ArchiveState& arc() { return archivestate(); }
char modeLetter() { return repeater() ? 'R' : 'A'; }

void writeAt(int col, int row, const std::string& text) {
  userport().writeAt(row, col, TxText::Normal, text);
}

std::string twoDigits(long n) {
  char buf[24];
  std::snprintf(buf, sizeof buf, "%2.2ld", n);
  return buf;
}

ArcLayout layoutFor(std::size_t imageLength) {
  return repeater() ? ArcLayout{kArcBoardBytes, 2, imageLength} : ArcLayout{0, 1, imageLength};
}

// A folder of the configuration as a path prefix: no trailing blanks, "\" appended.
std::string folderOf(int which) {
  std::string dir;
  strtoc(config().pathText(which), dir);
  addslash(dir);
  return dir;
}
std::string archiveFolder() { return folderOf(modearchivepath()); }

// The name without trailing blanks, with the mode letter in front when asked.
std::string fileName(const std::string& name, bool withLetter) {
  std::string n;
  strtoc(name, n);
  if (withLetter && !n.empty()) n[0] = modeLetter();
  return n;
}

std::string dataPath(const std::string& name, int backup) {
  return (backup != 0 ? folderOf(kPathBackup) : archiveFolder()) + fileName(name, true);
}

// The host path of a data file name in a folder; false when the name is no data file name
// (so it cannot leave the folder) or the path cannot be resolved.
bool dataHost(const std::string& folder, const std::string& name, std::string& host) {
  int err = 0;
  return arcnamevalid(name) && arcfile::hostPath(folder + name, host, err);
}

// The same for a full path given by the caller: its last part must be a data file name.
bool dataHost(const std::string& path, std::string& host) {
  std::size_t cut = path.find_last_of("\\:/");
  std::size_t at = cut == std::string::npos ? 0 : cut + 1;
  return dataHost(path.substr(0, at), path.substr(at), host);
}

bool sizeFits(std::size_t size) {
  return repeater() ? size == kRepeaterFile : (size == kCpSizeSmall || size == kCpSizeLarge);
}

void drawGetScreen() {
  userport().clearWork();
  userport().keybar(kGetBar);
  writeAt(21, 2, "GET CODEPLUG DATA FROM ARCHIVE FILE");
  writeAt(21, 3, std::string(34, '\xC4'));
  arcfile::showmsg(kMsgReading);
  userport().prompt(kPromptWait);
}

// The progress of a transfer of size bytes: block numbers at col, row and the bar.
void showBlock(std::size_t position, int total, int col, int row) {
  long block = static_cast<long>(position / kArcBlock) + 1;
  writeAt(col, row, twoDigits(block));
  userport().progress(static_cast<int>(block), total);
}

// The file's bytes into the caller's buffers.
void spread(const FileBytes& file, ArcImage first, ArcImage second) {
  if (!repeater()) {
    std::copy(file.begin(), file.end(), first.begin());
    return;
  }
  auto at = file.begin();
  std::copy(at, at + kArcBoardBytes, cpmodel().optimage->begin());
  std::copy(at + kArcBoardBytes, at + kArcBoardBytes + kCpSizeLarge, first.begin());
  std::copy(at + kArcBoardBytes + kCpSizeLarge, file.end(), second.begin());
}

// A new marker drawn from the time: any value but 0.
std::uint8_t drawMarker() {
  ArcRandom random(static_cast<std::uint32_t>(platform().clock->nowMicros() ^ platform().clock->wallTime()));
  std::uint8_t marker = 0;
  while (marker == 0) marker = static_cast<std::uint8_t>(random.next());
  return marker;
}

}  // namespace

int arcget(ArcImage first, ArcImage second, const std::string& path) {
  drawGetScreen();
  std::string trimmed, host;
  strtoc(path, trimmed);
  FileBytes file;
  // Nothing longer than a data file can be is read: a huge file is refused at once.
  if (!dataHost(trimmed, host) || readWholeFile(*arc().fs, host, file, kRepeaterFile) != 0 ||
      file.empty() || !sizeFits(file.size()) || (repeater() && !cpmodel().optimage))
    return 1;
  userport().progressStart();
  writeAt(22, 8, "Getting Data File Block  xx of   .");
  const int total = static_cast<int>(file.size() / kArcBlock);
  writeAt(53, 8, twoDigits(total));
  for (std::size_t at = 0; at < file.size(); at += kArcBlock) showBlock(at, total, 47, 8);
  userport().progress(total, total);
  const ArcLayout layout = layoutFor(repeater() ? kCpSizeLarge : file.size());
  if (file[layout.boardBytes + kArcMarker] != 0)
    arcscramble(file, layout, platform().settings.archiveSeed(), true);
  spread(file, first, second);
  return 0;
}

int arcsave(ArcImage first, ArcImage second, const std::string& path, std::size_t length) {
  const bool rep = repeater();
  if (rep ? length != kCpSizeLarge : (length != kCpSizeSmall && length != kCpSizeLarge)) return 1;
  if (rep && !cpmodel().optimage) return 1;
  const bool scramble = arc().arcplain == 0;
  if (scramble) {
    first[kArcMarker] = drawMarker();
    first[kArcMarker + 1] = blocksum(first, 0, kArcMarker + 1);
  }
  std::string trimmed, host;
  strtoc(path, trimmed);
  if (!dataHost(trimmed, host)) return 1;
  FileBytes file;
  if (rep) file.assign(cpmodel().optimage->begin(), cpmodel().optimage->begin() + kArcBoardBytes);
  file.insert(file.end(), first.begin(), first.begin() + static_cast<long>(length));
  if (rep) file.insert(file.end(), second.begin(), second.begin() + static_cast<long>(length));
  if (scramble) arcscramble(file, layoutFor(length), platform().settings.archiveSeed(), false);
  userport().keybar(kGetBar);
  userport().progressStart();
  writeAt(22, 11, "Saving Data File Block  xx of   .");
  const int total = rep ? kRepeaterBlocks : static_cast<int>(length / kArcBlock);
  writeAt(52, 11, twoDigits(total));
  arcfile::showmsg(kMsgSaving);
  return replaceWholeFile(*arc().fs, host, file, kArcBlock, [total](std::size_t at) {
           showBlock(at, total, 46, 11);
         }) == 0
             ? 0
             : 1;
}

int arcpath(const std::string& name, int backup) {
  std::string host;
  int err = 0;
  if (!dataHost(dataPath(name, backup), host)) return -1;
  long long size = wholeFileSize(*arc().fs, host, err);
  return size < 0 ? -1 : static_cast<int>(size & 0xFFFF);
}

int arcdelfile(const std::string& name, int backup) {
  std::string host;
  if (!dataHost(dataPath(name, backup), host)) return -1;
  return arc().fs->unlink(host) == 0 ? 0 : -1;
}

int arcfilecopy(const std::string& name, int operation) {
  if (operation < 0 || operation > 3) return 1;
  const std::string n = fileName(name, operation <= 1);
  const std::string backup = folderOf(kPathBackup);
  const std::string from[] = {archiveFolder(), backup, "", backup};
  const std::string to[] = {backup, archiveFolder(), backup, ""};
  std::string src, dst;
  FileBytes bytes;
  if (!dataHost(from[operation], n, src) ||
      readWholeFile(*arc().fs, src, bytes, kRepeaterFile) != 0 || bytes.empty())
    return 1;
  // The copy replaces the old one only once it is whole, so a failed copy keeps it.
  if (!dataHost(to[operation], n, dst)) return 2;
  return replaceWholeFile(*arc().fs, dst, bytes) == 0 ? 0 : 2;
}

}  // namespace zd418
