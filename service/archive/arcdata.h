// The archive data files: one file per radio, named from its serial number (the mode letter
// "A" radio or "R" repeater, serial characters 1-7, ".", characters 8-10), in the archive
// folder of the mode or in the backup folder. A radio file is the codeplug image (512 or 2560
// bytes); a repeater file is the first 2048 bytes of the option-board image and two 2560-byte
// codeplug images (7168 bytes). Byte 16 of the first image marks a scrambled file
// (arcscramble.h); arcplain makes saves write plain files.
//
// Reading and saving draw their title, messages and progress bar; each operation opens and
// closes its files within the call and reports by its result code alone. A file is replaced
// only once its new contents are complete on disk, so an interrupted save or copy leaves the
// old file as it was.
#pragma once
#include <cstdint>
#include <span>
#include <string>

#include "service/codeplug/codeplug.h"

namespace zd418 {

using ArcImage = std::span<std::uint8_t, kCpSizeLarge>;

inline constexpr std::size_t kArcBoardBytes = 2048;
inline constexpr std::size_t kArcBlock = 256;

// Reads the data file at path (a DOS path) into the images (the second one and the
// option-board image in repeater mode only): 0 read; 1 missing, empty, not opened, or not of
// a data file's size (512 or 2560 bytes in radio mode, 7168 in repeater mode; nothing is
// changed then).
int arcget(ArcImage first, ArcImage second, const std::string& path);
// Writes the data file at path from the images, length bytes of each (512 or 2560; 2560 in
// repeater mode); unless arcplain is set it draws a new marker into byte 16 of the first
// image and mends its header checksum (byte 17) first. 0 written; 1 not written (the old file
// is kept).
int arcsave(ArcImage first, ArcImage second, const std::string& path, std::size_t length);
// The size of the data file (low 16 bits) in the archive folder of the mode, or in the
// backup folder when backup is non-zero; -1 when there is no such file. The mode letter
// replaces the name's first character.
int arcpath(const std::string& name, int backup);
// Removes the data file: 0 removed, -1 not removed.
int arcdelfile(const std::string& name, int backup);
// Copies a data file: 0 archive to backup, 1 backup to archive (both with the mode letter),
// 2 current folder to backup, 3 backup to current folder. 0 copied; 1 source missing, empty
// or not read; 2 destination not written (an older copy there is kept).
int arcfilecopy(const std::string& name, int operation);

}  // namespace zd418
