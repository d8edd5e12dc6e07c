// Shared pieces of the fuzz targets: an invariant check that aborts with its reason, a
// folder of the run's own (on a memory file system where there is one), the real file system
// without its syncs, the program the codeplug targets run in, and a bus whose port is a
// fresh fake for every round.
#pragma once
#include <cstdint>
#include <string>

#include "service/pc/clock.h"
#include "service/pc/fakeport.h"
#include "service/pc/hostfs.h"
#include "service/tests/support/mdf_fixture.h"

namespace zd418::test {

// Aborts with "invariant broken: what" when ok is false.
void require(bool ok, const char* what);

// A folder for the whole run, made at the first call and removed at the end.
const std::string& fuzzFolder();

// The real files without the syncs, which only cost time here.
class NoSyncFs final : public HostFs {
 public:
  int open(const std::string& p, int f, unsigned m) override;
  long pread(int fd, void* b, std::size_t n, long long o) override;
  long pwrite(int fd, const void* b, std::size_t n, long long o) override;
  long long size(int fd) override;
  int fsync(int) override { return 0; }
  int close(int fd) override;
  int rename(const std::string& a, const std::string& b) override;
  int unlink(const std::string& p) override;
  int syncFolder(const std::string&) override { return 0; }
};

// The model file of the codeplug targets, family 0x10: 0x11 family names, one description, a
// VHF and a UHF band (classes 2 and 4), and models 0x01 (small, 16 modes, features
// smallFeatures, data record smallData) and 0x30 (large, every feature, 99 modes, data
// record bigData). Data record 1, when asked for, holds 0x03, 0x13, ... 0xF3.
MdfFixture fuzzModels(std::uint16_t smallFeatures, std::uint8_t smallData, std::uint8_t bigData);
// Once per run: writes models as ZD418.MDF in the run's folder, starts a fresh program with
// that folder as drive C: and clock as its clock, and allocates the working model.
void fuzzCodeplugProgram(const MdfFixture& models, FakeClock& clock);

// The fake port the bus opened last.
FakePort* fuzzPort();
// Opens the bus at baud with the line control on a new fake port of clock. The program
// context is made at the first call only (a fresh one per round would cost more than the
// round).
void fuzzBus(FakeClock& clock, int baud, int lineControl);

}  // namespace zd418::test
