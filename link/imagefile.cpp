// ".DAT" file: signature check, hexadecimal text of the image, atomic write.
#include "link/imagefile.h"

#include <algorithm>
#include <cerrno>
#include <sys/stat.h>

#include "link/atomicfile.h"
#include "link/hexhelpers.h"
#include "link/imagelayout.h"

namespace q7 {
std::vector<std::uint8_t> datBytesOfImage(std::string_view imageHex) {
  std::vector<std::uint8_t> out(kDatSignature.begin(), kDatSignature.end());
  for (std::size_t k = 0; k < kImageSize; ++k) out.push_back(hexByteAt(imageHex, k));
  return out;
}

DatReadResult imageOfDatBytes(const std::vector<std::uint8_t>& content) {
  DatReadResult r;
  // A short file is refused whole: decoding a part image would mix the file with what the
  // windows held before.
  if (content.size() < kDatFileSize ||
      !std::equal(kDatSignature.begin(), kDatSignature.end(), content.begin())) {
    r.fault = DatFault::wrongSignature;
    return r;
  }
  r.imageHex.reserve(kImageHexLength);
  for (std::size_t i = kDatSignature.size(); i < kDatFileSize; ++i) r.imageHex += HexByte(std::int32_t{content[i]});
  return r;
}

DatReadResult readDatFile(const std::string& path) {
  DatReadResult r;
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0 && errno == ENOENT) {
    r.fault = DatFault::missing;
    return r;
  }
  std::vector<std::uint8_t> content;
  if (LinkResult e = readFilePrefix(path, kDatFileSize, content)) {
    r.fault = DatFault::unreadable;
    r.error = e;
    return r;
  }
  return imageOfDatBytes(content);
}

LinkResult writeDatFile(const std::string& path, std::string_view imageHex) {
  std::vector<std::uint8_t> bytes = datBytesOfImage(imageHex);
  return writeFileAtomically(path, bytes);
}

}  // namespace q7
