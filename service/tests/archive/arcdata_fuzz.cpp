// Fuzz target of reading archive data files: any file content, in radio or repeater mode, is
// taken exactly when its size is one a data file has; a taken file fills the caller's buffers
// (and the option board) with the unscrambled bytes and touches nothing past them, and
// scrambling those bytes again with the file's marker gives back the file. The file is
// rewritten every round, so it lives in the run's memory folder: rewriting a file in place on
// a disk waits for the disk (the file system writes a truncated file out at its close).
#include <algorithm>
#include <fstream>
#include <string>

#include "service/archive/arcdata.h"
#include "service/archive/arcscramble.h"
#include "service/codeplug/workmodel.h"
#include "service/pc/clock.h"
#include "service/pc/platform.h"
#include "service/program/context.h"
#include "service/state/shared.h"
#include "service/tests/support/fuzz_support.h"
#include "tools/fuzz/fuzzdriver.h"

using namespace zd418;

std::vector<std::string> fuzzSeeds() {
  std::string plain(2561, '\0');
  std::copy_n("123ABC4567", 10, plain.begin() + 1);
  for (std::size_t i = 11; i < plain.size(); ++i) plain[i] = static_cast<char>(i * 7);
  plain[1 + 16] = 0;
  std::string scrambled = plain;
  scrambled[1 + 16] = 0x42;
  std::string repeater(1 + 7168, '\x11');
  repeater[0] = 1;
  return {plain, scrambled, plain.substr(0, 513), repeater};
}

namespace {

using Image = std::array<std::uint8_t, kCpSizeLarge>;

struct Scene {
  FakeClock clock;
  std::string host;
  Scene() {
    resetContext();
    platform().drives.setDrive('C', test::fuzzFolder(), true);
    platform().clock = &clock;
    if (!memalloc()) std::abort();
    host = test::fuzzFolder() + "/A123ABC4.567";
  }
};

Scene& scene() {
  static Scene s;
  return s;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  Scene& s = scene();
  const bool repeater = data[0] & 1;
  shared().repeatermode = repeater ? 1 : 0;
  std::vector<std::uint8_t> file(data + 1, data + size);
  std::ofstream(s.host, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
  Image first, second;
  first.fill(0xAA), second.fill(0xBB);
  OptImage& board = *cpmodel().optimage;
  std::fill(board.begin(), board.end(), 0xCC);
  const int result = arcget(first, second, "C:\\A123ABC4.567");
  const std::size_t n = file.size();
  const bool fits = repeater ? n == kArcBoardBytes + 2 * kCpSizeLarge : (n == kCpSizeSmall || n == kCpSizeLarge);
  FUZZ_CHECK((result == 0) == fits);
  if (result != 0) {
    FUZZ_CHECK(std::all_of(first.begin(), first.end(), [](std::uint8_t b) { return b == 0xAA; }));
    FUZZ_CHECK(std::all_of(board.begin(), board.end(), [](std::uint8_t b) { return b == 0xCC; }));
    return 0;
  }
  std::vector<std::uint8_t> plain;
  if (repeater) {
    plain.assign(board.begin(), board.begin() + kArcBoardBytes);
    plain.insert(plain.end(), first.begin(), first.end());
    plain.insert(plain.end(), second.begin(), second.end());
  } else {
    plain.assign(first.begin(), first.begin() + static_cast<long>(n));
    FUZZ_CHECK(std::all_of(first.begin() + static_cast<long>(n), first.end(), [](std::uint8_t b) { return b == 0xAA; }));
    FUZZ_CHECK(std::all_of(second.begin(), second.end(), [](std::uint8_t b) { return b == 0xBB; }));
  }
  const ArcLayout layout = repeater ? ArcLayout{kArcBoardBytes, 2, kCpSizeLarge} : ArcLayout{0, 1, n};
  if (plain[layout.boardBytes + kArcMarker] != 0)
    arcscramble(plain, layout, platform().settings.archiveSeed(), false);
  FUZZ_CHECK(plain == file);
  return 0;
}
