// Fuzz target of the "parameter" file: any content reads as its first three bytes (a missing
// byte as 0), and writing new values replaces exactly those three bytes and keeps the rest.
// The file lives in memory-backed storage where there is one, so a run is not held up by the
// disk.
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>

#include "tools/fuzz/fuzzdriver.h"
#include "windows/parameterfile.h"

std::vector<std::string> fuzzSeeds() {
  using namespace std::string_literals;
  return {"\1\5\1"s, "\0\14\0"s, "\1\2"s, "\0\1\2tail kept"s};
}

namespace {

std::string folder() {
  static const std::string path = [] {
    std::string base = ::access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
    std::string pattern = base + "/parameter-fuzz-XXXXXX";
    const char* made = ::mkdtemp(pattern.data());
    if (made == nullptr) std::abort();
    return std::string(made);
  }();
  return path;
}

void put(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc).write(bytes.data(),
                                                                 static_cast<std::streamsize>(bytes.size()));
}

std::string get(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

int byteAt(const std::string& s, std::size_t i) { return i < s.size() ? static_cast<std::uint8_t>(s[i]) : 0; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string path = folder() + "/parameter";
  const std::string content(reinterpret_cast<const char*>(data), size);
  put(path, content);
  q7::ParameterFile file(path);
  const q7::ParameterValues v = file.read();
  FUZZ_CHECK(!file.lastError().has_value());
  FUZZ_CHECK(v == (q7::ParameterValues{byteAt(content, 0), byteAt(content, 1), byteAt(content, 2)}));
  const q7::ParameterValues next{v.comPort, v.language, v.lockFlag};
  FUZZ_CHECK(!file.write(next).has_value());
  std::string expected = content.size() < 3 ? std::string(3, '\0') : content;
  expected[0] = static_cast<char>(next.lockFlag);
  expected[1] = static_cast<char>(next.comPort);
  expected[2] = static_cast<char>(next.language);
  FUZZ_CHECK(get(path) == expected);
  return 0;
}
