// DOS drives and paths mapped onto host folders.
#include "service/pc/dospath.h"

#include <dirent.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <filesystem>
#include <vector>

namespace zd418 {
namespace {

// Keeps a map from drive number to host folder and turns DOS paths into host paths through it. The
// constructor maps one drive, setDrive changes a single entry and configure replaces the whole
// map. resolve takes off the drive, splitNames reduces the rest to plain names, and findEntry
// matches each name in the host folder reached so far. "." and ".." are settled on the names
// alone, before the disk is looked at, so they are not passed on as path steps.
std::string currentFolder() {
  std::vector<char> buf(4096);
  if (::getcwd(buf.data(), buf.size()) == nullptr) return ".";
  return buf.data();
}

int driveNumber(char letter) {
  unsigned char c = static_cast<unsigned char>(std::toupper(static_cast<unsigned char>(letter)));
  if (c < 'A' || c > 'Z') return -1;
  return c - 'A' + 1;
}

bool sameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  }
  return true;
}

// The entry of folder whose name equals name ignoring case: the exact spelling when it exists,
// else the first match in byte order, so the choice does not depend on directory order.
std::optional<std::string> findEntry(const std::string& folder, const std::string& name) {
  struct stat st {};
  // lstat does not follow links, so a link whose target is missing still counts as an existing
  // name.
  if (::lstat((folder + "/" + name).c_str(), &st) == 0) return name;
  DIR* dir = ::opendir(folder.c_str());
  if (dir == nullptr) return std::nullopt;
  std::optional<std::string> best;
  while (dirent* e = ::readdir(dir)) {
    std::string_view entry = e->d_name;
    if (entry == "." || entry == "..") continue;
    if (sameIgnoringCase(entry, name) && (!best || entry < *best)) best = std::string(entry);
  }
  ::closedir(dir);
  return best;
}

// Splits the part after the drive into names, applying "." and ".." within the drive.
Error splitNames(std::string_view rest, std::vector<std::string>& names) {
  std::string current;
  auto flush = [&]() -> Error {
    // A leading, doubled or trailing separator leaves an empty name, which is dropped: "\ARCH\\X"
    // gives ARCH and X.
    if (current.empty() || current == ".") {
    } else if (current == "..") {
      if (names.empty()) return Error::make(ErrorKind::InvalidArgument, "path climbs above its drive");
      names.pop_back();
    } else {
      names.push_back(current);
    }
    current.clear();
    return Error::ok();
  };
  for (char c : rest) {
    // A zero byte would end the path early once it is passed on through c_str().
    if (c == '\0') return Error::make(ErrorKind::InvalidArgument, "path holds a zero byte");
    if (c == '\\' || c == '/') {
      if (Error e = flush()) return e;
    } else {
      current += c;
    }
  }
  return flush();
}

std::optional<DiskGeometry> hostGeometry(const std::string& folder) {
  struct statvfs fs {};
  if (::statvfs(folder.c_str(), &fs) != 0) return std::nullopt;
  // f_bavail counts blocks of f_frsize bytes, so with one sector per cluster the product of the
  // three figures is the free space: 1 * 1000 * 4096 = 4,096,000 bytes.
  return DiskGeometry{1, static_cast<std::uint64_t>(fs.f_bavail),
                      static_cast<std::uint64_t>(fs.f_frsize)};
}

}  // namespace

DosDrives::DosDrives() : m_geometry(hostGeometry) { m_drives[3] = Drive{currentFolder(), true}; }

Error DosDrives::setDrive(char letter, std::string folder, bool fixed) {
  int n = driveNumber(letter);
  if (n < 0) return Error::make(ErrorKind::InvalidArgument, std::string("drive letter ") + letter);
  if (folder.empty()) {
    m_drives.erase(n);
  } else {
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    m_drives[n] = Drive{std::move(folder), fixed};
  }
  return Error::ok();
}

void DosDrives::configure(const Settings& settings) {
  // m_current is not reset, so if drive 3 gets no folder below, paths without a drive letter are
  // refused.
  m_drives.clear();
  for (char letter = 'A'; letter <= 'Z'; ++letter) {
    std::string folder = settings.driveFolder(letter);
    if (folder.empty()) continue;
    std::error_code ec;
    // A relative folder is fixed to the present working folder, so a later change of that folder
    // does not move the drive. On failure the folder stays as written.
    std::filesystem::path absolute = std::filesystem::absolute(folder, ec);
    if (!ec) folder = absolute.lexically_normal().string();
    setDrive(letter, folder, !settings.driveRemovable(letter));
  }
}

// The pointer leads into m_drives and dangles once that drive is removed or the map is cleared.
const DosDrives::Drive* DosDrives::drive(int number) const {
  if (number == 0) number = m_current;
  auto it = m_drives.find(number);
  return it == m_drives.end() ? nullptr : &it->second;
}

// Writes hostPath only on success. "C:X" and "C:\X" give the same result, since no current folder
// is kept per drive.
Error DosDrives::resolve(std::string_view dosPath, std::string& hostPath) const {
  int number = 0;
  if (dosPath.size() >= 2 && dosPath[1] == ':') {
    number = driveNumber(dosPath[0]);
    if (number < 0) return Error::make(ErrorKind::InvalidArgument, "drive of " + std::string(dosPath));
    dosPath.remove_prefix(2);
  }
  const Drive* d = drive(number);
  if (d == nullptr) return Error::make(ErrorKind::InvalidArgument, "drive is not valid");
  std::vector<std::string> names;
  if (Error e = splitNames(dosPath, names)) return e;
  std::string out = d->folder;
  bool existing = true;
  for (const std::string& name : names) {
    // Below a name that was not found nothing can exist, so the remaining names are taken as
    // written without a lookup.
    std::optional<std::string> found = existing ? findEntry(out, name) : std::nullopt;
    existing = found.has_value();
    out += (out.back() == '/' ? "" : "/") + (found ? *found : name);
  }
  hostPath = std::move(out);
  return Error::ok();
}

std::optional<DiskGeometry> DosDrives::geometry(int number) const {
  const Drive* d = drive(number);
  if (d == nullptr) return std::nullopt;
  return m_geometry(d->folder);
}

}  // namespace zd418
