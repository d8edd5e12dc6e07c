// Reading and writing whole host files in binary mode.
#include "service/tests/support/host_files.h"

#include <fstream>
#include <iterator>

namespace zd418::test {

// Moves whole files between the host and memory through binary streams, so CR LF pairs and 0x1A
// bytes pass unchanged.
std::vector<std::uint8_t> readHostFile(const std::filesystem::path& path) {
  std::ifstream f(path, std::ios::binary);
  // Stream-buffer iterators skip no white space; a file that did not open yields an empty result.
  return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

std::string readFile(const std::filesystem::path& path) {
  std::ifstream f(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

void writeHostFile(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
  // The temporary stream is closed when this statement ends, so a read straight afterwards finds
  // the bytes.
  std::ofstream(path, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

void writeFile(const std::filesystem::path& path, std::string_view text) {
  std::ofstream(path, std::ios::binary | std::ios::trunc)
      .write(text.data(), static_cast<std::streamsize>(text.size()));
}

}  // namespace zd418::test
