// Small services on texts, paths and disks: the length-prefixed strings of the screens and
// the configuration (held here as std::string, whose size is the length byte) against the
// zero-terminated strings the file services take, a trailing "\" for directory paths, and
// the existence, directory-creation, free-space and fixed-disk tests of the file
// maintenance and setup screens. Paths are DOS paths, resolved through the program's drives.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace zd418 {

// dst := src without trailing blanks; returns the number of characters kept.
int strtoc(std::string_view src, std::string& dst);
// dst := the characters of src up to its first zero byte, as a length-prefixed string whose
// length byte is their number modulo 256; returns the number.
int ctostr(std::string_view src, std::string& dst);
// Appends "\" unless path is empty or already ends in one.
void addslash(std::string& path);
// 0 when the file or directory exists, else the system's error number of the failed test.
int fileattr(std::string_view path);
// Creates a directory (the first 65 characters of path, trailing blanks dropped): 0 created,
// 2 when access is refused (also when it already exists), 1 on any other failure.
int pathok(std::string_view path);
// Free bytes on drive (0 current, 1 A:, 2 B:, ...): 0 with bytes set, 1 for a drive that is
// not valid. A figure above what 32 bits hold is given as 0xFFFFFFFF.
int diskfree(int drive, std::uint32_t& bytes);
// 1 when the drive is a fixed disk, else 0 (also for a drive that is not valid).
int fixeddisk(int drive);

}  // namespace zd418
