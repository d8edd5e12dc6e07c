// Codeplug read speed over the real termios2 port against the bus radio simulator pacing
// every character at the line rate. A 2560-byte codeplug is read with rdcp in whole-block
// requests (as large as a reply can carry, split where the two memory windows meet), at
// 952 and at 7680 baud. For each rate it prints the elapsed time divided by the wire time
// of the characters the bus carries: every request character (its echo is the same
// character on the bus, so it is counted once) and every reply character, 10 bits each
// (start, 7 data bits, even parity, stop). Target: at most 1.10.
//
//   bench_service_bus_bench [--rounds N]   (N reads per rate, default 1)
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "service/bus/bus.h"
#include "service/bus/radio.h"
#include "service/modelfile/model.h"
#include "service/pc/platform.h"
#include "service/tests/support/bussim_process.h"
#include "service/tests/support/temp_drive.h"

namespace zd418 {
namespace {

constexpr std::size_t kCodeplugSize = 2560;
constexpr std::size_t kWindowSplit = 0x200;  // internal memory ends, external begins
constexpr std::size_t kMaxChunk = 173;       // a reply carries at most 174 data bytes
constexpr int kBitsPerChar = 10;

struct Tally {
  std::size_t requests = 0, requestChars = 0, replyChars = 0;
  double seconds = 0;
  bool ok = true;
};

std::vector<std::uint8_t> pattern() {
  std::vector<std::uint8_t> image(kCodeplugSize);
  for (std::size_t i = 0; i < image.size(); i++) image[i] = static_cast<std::uint8_t>(i * 13 + (i >> 8));
  return image;
}

// Reads the whole codeplug, counting the characters of every request and reply.
void readCodeplug(const std::vector<std::uint8_t>& image, Tally& t) {
  std::vector<std::uint8_t> got(kCodeplugSize);
  const auto start = std::chrono::steady_clock::now();
  for (std::size_t at = 0; at < kCodeplugSize && t.ok;) {
    const std::size_t end = at < kWindowSplit ? kWindowSplit : kCodeplugSize;
    const std::size_t count = std::min(kMaxChunk, end - at);
    rdcp(static_cast<std::uint16_t>(at), count);
    if (busstate().busstatus != 0) {
      std::printf("  read of %zu bytes at offset 0x%zX failed with status %u\n", count, at,
                  static_cast<unsigned>(busstate().busstatus));
      t.ok = false;
      break;
    }
    t.requests++;
    t.requestChars += codeRequest(0x79, static_cast<std::uint8_t>(count + 1), cpaddress(static_cast<std::uint16_t>(at)),
                                  {}, kRequestLead).size();
    t.replyChars += 1 + 10 + 2 * (static_cast<std::size_t>(busstate().busbuf[3]) + 1);
    std::copy_n(busstate().busbuf.begin() + 7, count, got.begin() + static_cast<std::ptrdiff_t>(at));
    at += count;
  }
  t.seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  if (t.ok && got != image) {
    std::printf("  the bytes read differ from the codeplug loaded\n");
    t.ok = false;
  }
}

bool runRate(int baud, int rounds) {
  test::TempDrive tmp;
  const auto image = pattern();
  const std::string file = tmp.path("cp.bin");
  std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(image.data()), image.size());
  test::BusSim sim(TEST_BIN_DIR, {"--pace", "--codeplug", file});
  if (sim.path().empty()) {
    std::printf("%5d baud: the simulator did not start\n", baud);
    return false;
  }
  platform().settings.set("COM1", sim.path());
  if (Error e = uartinit(kSlowBaud, kBusLineControl)) {
    std::printf("%5d baud: %s\n", baud, e.text().c_str());
    return false;
  }
  modelstate().blockmode = 1;
  radiostate().fastbit = baud == kFastBaud ? 1 : 0;
  busopen();
  Tally t;
  if (busstate().busstatus != 0 || busstate().baud != baud) {
    std::printf("%5d baud: connecting failed (status %u)\n", baud, static_cast<unsigned>(busstate().busstatus));
    t.ok = false;
  }
  for (int r = 0; r < rounds && t.ok; r++) readCodeplug(image, t);
  busclose();
  uartrest();
  if (!t.ok) return false;
  const double wire = static_cast<double>(t.requestChars + t.replyChars) * kBitsPerChar / baud;
  const double ratio = t.seconds / wire;
  std::printf("%5d baud: %zu requests, %zu request + %zu reply characters, %.3f s for %.3f s on the wire: "
              "ratio %.3f (target 1.10)%s\n",
              baud, t.requests, t.requestChars, t.replyChars, t.seconds, wire, ratio,
              ratio <= 1.10 ? "" : "  ABOVE TARGET");
  return true;
}

}  // namespace
}  // namespace zd418

int main(int argc, char** argv) {
  int rounds = 1;
  for (int i = 1; i < argc; i++) {
    if (std::strcmp(argv[i], "--rounds") == 0 && i + 1 < argc) rounds = std::max(1, std::atoi(argv[++i]));
  }
  std::printf("2560-byte codeplug read (rdcp, whole blocks), simulator pacing at the line rate\n");
  bool ok = zd418::runRate(zd418::kSlowBaud, rounds);
  ok = zd418::runRate(zd418::kFastBaud, rounds) && ok;
  return ok ? 0 : 1;
}
