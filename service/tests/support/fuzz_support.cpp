// The fuzz targets' shared pieces.
#include "service/tests/support/fuzz_support.h"

#include <stdlib.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "service/bus/bus.h"
#include "service/codeplug/workmodel.h"
#include "service/pc/platform.h"
#include "service/program/context.h"

namespace zd418::test {
namespace {

// Gives fuzz targets an environment that is set up once and reused over many rounds. The folder
// comes into being when fuzzFolder is first called, and fuzzCodeplugProgram puts the model file
// there before making it drive C:. fuzzBus installs a port factory once, then opens the bus in
// each round, and fuzzPort hands out the port that factory made last. Broken expectations end in
// require, which aborts so that the fuzzer registers a crash.
struct FuzzFolder {
  std::string path;
  FuzzFolder() {
    // A memory file system where there is one: replacing files on a disk waits for the disk.
    std::filesystem::path base = std::filesystem::is_directory("/dev/shm")
                                     ? std::filesystem::path("/dev/shm")
                                     : std::filesystem::temp_directory_path();
    path = (base / "zd418-fuzz-XXXXXX").string();
    // mkdtemp replaces the X characters inside path itself, so path holds the real folder name
    // afterwards.
    if (::mkdtemp(path.data()) == nullptr) std::abort();
  }
  ~FuzzFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
};

FakePort* g_port = nullptr;

}  // namespace

void require(bool ok, const char* what) {
  if (!ok) {
    std::fprintf(stderr, "invariant broken: %s\n", what);
    std::abort();
  }
}

const std::string& fuzzFolder() {
  // Removed at normal exit only; an abort skips the destructor and leaves the folder behind.
  static const FuzzFolder f;
  return f.path;
}

int NoSyncFs::open(const std::string& p, int f, unsigned m) { return systemFs().open(p, f, m); }
long NoSyncFs::pread(int fd, void* b, std::size_t n, long long o) { return systemFs().pread(fd, b, n, o); }
long NoSyncFs::pwrite(int fd, const void* b, std::size_t n, long long o) {
  return systemFs().pwrite(fd, b, n, o);
}
long long NoSyncFs::size(int fd) { return systemFs().size(fd); }
int NoSyncFs::close(int fd) { return systemFs().close(fd); }
int NoSyncFs::rename(const std::string& a, const std::string& b) { return systemFs().rename(a, b); }
int NoSyncFs::unlink(const std::string& p) { return systemFs().unlink(p); }

MdfFixture fuzzModels(std::uint16_t smallFeatures, std::uint8_t smallData, std::uint8_t bigData) {
  const std::array<std::uint16_t, 6> words{1360, 1740, 4030, 4300, 4300, 4700};
  MdfFixture f;
  // 0x11 entries make index 0x10, the family of both models, the last valid one.
  f.families.assign(0x11, "");
  f.descriptions = {""};
  f.bands = {{words, 2}, {words, 4}};
  f.data = {{}};
  // Record 0 is always present, so a record pushed here is number 1, the one smallData or bigData
  // of 1 selects.
  if (smallData || bigData) {
    std::array<std::uint8_t, 16> record{};
    for (int i = 0; i < 16; ++i) record[i] = static_cast<std::uint8_t>(0x10 * i + 3);
    f.data.push_back(record);
  }
  f.models = {{0x10, 0x01, 0, "SMALL", 0, smallData, 16, 25, smallFeatures},
              {0x10, 0x30, 0, "FULL", 1, bigData, 99, 40, 0xDC24}};
  return f;
}

void fuzzCodeplugProgram(const MdfFixture& models, FakeClock& clock) {
  static bool done = false;
  // Later calls change nothing, whatever models or clock they pass; the first clock must live as
  // long as the program uses it.
  if (done) return;
  done = true;
  models.write(fuzzFolder() + "/ZD418.MDF");
  resetContext();
  platform().drives.setDrive('C', fuzzFolder(), true);
  platform().clock = &clock;
  require(memalloc(), "the working model is allocated");
}

FakePort* fuzzPort() { return g_port; }

void fuzzBus(FakeClock& clock, int baud, int lineControl) {
  // The static's initializer runs at the first call only, and the factory keeps a reference to
  // that call's clock. Callers must pass the same clock each round and keep it alive.
  static const bool once = [&clock] {
    resetContext();
    platform().clock = &clock;
    busstate().makePort = [&clock] {
      auto p = std::make_unique<FakePort>(clock);
      g_port = p.get();
      return p;
    };
    return true;
  }();
  (void)once;
  // uartinit returns zero on success, hence the negation.
  require(!uartinit(baud, static_cast<std::uint8_t>(lineControl)), "the bus opens");
}

}  // namespace zd418::test
