// DOS drives and paths on the host. Each drive letter maps to a host folder (C: is the
// folder the program started in unless the settings map it elsewhere); a DOS path such as
// "C:\ARCH\ZD418.DBF" or "ZD418.MDF" is turned into a host path below that folder. Path
// separators are "\" (a "/" is read the same way); a name that exists is found whatever
// its case, a name that does not exist yet is used as written; "." and ".." work inside a
// drive, but nothing climbs above a drive's folder.
//
// Whether a drive is a fixed disk is part of the map (the settings say so); a drive with no
// folder is not a valid drive.
#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "service/pc/error.h"
#include "service/pc/settings.h"

namespace zd418 {

// Free-space figures of the file system behind a drive, in the terms DOS reports them.
struct DiskGeometry {
  std::uint64_t sectorsPerCluster = 0;
  std::uint64_t freeClusters = 0;
  std::uint64_t bytesPerSector = 0;
};

class DosDrives {
 public:
  struct Drive {
    std::string folder;  // host folder the drive's root stands for
    bool fixed = true;   // a fixed disk (media descriptor 0xF8) rather than removable
  };

  // C: maps to the current host folder and is the current drive.
  DosDrives();

  // Maps a drive letter (A-Z, either case) to a host folder; an empty folder removes it.
  Error setDrive(char letter, std::string folder, bool fixed);
  // Takes the drive map and the removable drives from the settings (drives they leave
  // unmapped do not exist; C: is the current folder unless they map it).
  void configure(const Settings& settings);

  // Drive numbers as DOS counts them: 1 A:, 2 B:, 3 C:, ...; 0 is the current drive.
  int currentDrive() const { return m_current; }
  const Drive* drive(int number) const;

  // Turns a DOS path into a host path (see the file comment).
  Error resolve(std::string_view dosPath, std::string& hostPath) const;

  // The file-system figures for a drive; nullopt for a drive that is not valid.
  std::optional<DiskGeometry> geometry(int number) const;
  // Replaces how the figures are found (tests); the default asks the host file system.
  void setGeometrySource(std::function<std::optional<DiskGeometry>(const std::string&)> f) {
    m_geometry = std::move(f);
  }

 private:
  std::map<int, Drive> m_drives;
  int m_current = 3;
  std::function<std::optional<DiskGeometry>(const std::string&)> m_geometry;
};

}  // namespace zd418
