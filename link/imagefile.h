// The ".DAT" image file: the five signature characters "RJQ82" followed by the 848 bytes of
// the radio image, 853 bytes in all. Reading checks the signature and gives the image as
// hexadecimal text; writing replaces the whole file atomically.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "link/linkerror.h"

namespace q7 {

inline constexpr std::string_view kDatSignature = "RJQ82";
inline constexpr std::size_t kDatFileSize = 853;

enum class DatFault {
  none,
  missing,         // no file of that name
  unreadable,      // it exists but cannot be opened or read (a folder, no permission)
  wrongSignature,  // another signature, or fewer than 853 bytes
};

struct DatReadResult {
  DatFault fault = DatFault::none;
  std::string imageHex;  // 1696 upper-case hexadecimal characters when fault is none
  LinkResult error;      // the system's reason for unreadable
};

// The file's 853 bytes for an image text of 1696 hexadecimal characters.
std::vector<std::uint8_t> datBytesOfImage(std::string_view imageHex);
// Checks the signature and length of a file's content (bytes after the 853rd are ignored).
DatReadResult imageOfDatBytes(const std::vector<std::uint8_t>& content);

DatReadResult readDatFile(const std::string& path);
// Writes the signature and the image as the whole new content of the file.
LinkResult writeDatFile(const std::string& path, std::string_view imageHex);

}  // namespace q7
