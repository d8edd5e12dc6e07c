// Codeplug read speed over the real termios2 port against the bus radio simulator pacing
// every character at the line rate. A 2560-byte codeplug is read with rdcp in whole-block
// requests (as large as a reply can carry, split where the two memory windows meet), at
// 952 and at 7680 baud. For each rate the elapsed time is compared with its limit: the wire
// time of the characters the bus carries (every request character, its echo being the same
// character on the bus, and every reply character, 10 bits each: start, 7 data bits, even
// parity, stop) and the quiet gap of 35 half-bit ticks before every request. Target: within
// 1.01 of the limit.
//
//   bench_service_bus_bench [--rounds N]   (N reads per rate, default 1)
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "service/bus/bus.h"
#include "service/bus/radio.h"
#include "service/modelfile/model.h"
#include "service/tests/support/bussim_process.h"
#include "service/tests/support/temp_drive.h"
#include "tools/bench/report.h"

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

void runRate(int baud, int rounds, benchreport::Report& report) {
  const std::string label = "rdcp 2560 bytes at " + std::to_string(baud) + " baud";
  test::TempDrive tmp;
  const auto image = pattern();
  std::string failure;
  const auto sim = test::startPacedSim(tmp.path("cp.bin"), image, failure);
  if (!sim) return report.failed(label, failure);
  modelstate().blockmode = 1;
  radiostate().fastbit = baud == kFastBaud ? 1 : 0;
  busopen();
  Tally t;
  if (busstate().busstatus != 0 || busstate().baud != baud) {
    std::printf("  connecting failed (status %u)\n", static_cast<unsigned>(busstate().busstatus));
    t.ok = false;
  }
  for (int r = 0; r < rounds && t.ok; r++) readCodeplug(image, t);
  busclose();
  uartrest();
  if (!t.ok) return report.failed(label, "the read did not succeed");
  const double wire = static_cast<double>(t.requestChars + t.replyChars) * kBitsPerChar / baud;
  const double quiet = static_cast<double>(t.requests) * busTiming(baud).ticksToMicros(kQuietTicks) / 1e6;
  std::printf("  %zu requests, %zu request + %zu reply characters\n", t.requests, t.requestChars, t.replyChars);
  report.ratio(label, t.seconds, {{"wire", wire}, {"quiet gaps", quiet}}, 1.01);
}

}  // namespace
}  // namespace zd418

int main(int argc, char** argv) {
  int rounds = 1;
  for (int i = 1; i < argc; i++) {
    if (std::strcmp(argv[i], "--rounds") == 0 && i + 1 < argc) rounds = std::max(1, std::atoi(argv[++i]));
  }
  std::printf("2560-byte codeplug read (rdcp, whole blocks), simulator pacing at the line rate\n");
  benchreport::Report report;
  zd418::runRate(zd418::kSlowBaud, rounds, report);
  zd418::runRate(zd418::kFastBaud, rounds, report);
  return report.exitCode();
}
