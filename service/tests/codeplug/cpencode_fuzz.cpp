// Feeds random and mutated codeplug images to the decoder and encodes whatever working model
// it leaves. Whatever the bytes, the encoder must not write outside the model's memory, its
// result must be one of its codes, and a clean decode followed by a clean encode must give
// an image that decodes cleanly and encodes to the same bytes again.
#include <stdlib.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "service/bus/radio.h"
#include "service/codeplug/codeplug.h"
#include "service/codeplug/cpdecode.h"
#include "service/codeplug/cpencode.h"
#include "service/codeplug/workmodel.h"
#include "service/modelfile/model.h"
#include "service/pc/clock.h"
#include "service/pc/platform.h"
#include "service/program/context.h"
#include "service/state/userport.h"
#include "service/tests/support/fuzz_support.h"
#include "tools/fuzz/fuzzdriver.h"

namespace {

// Every question of the encoder answered with F2, so that each path runs to its end.
class AnswerF2 : public zd418::UserPort {
 public:
  int popup(int, int, int) override { return 15; }
  int popupLines(const std::array<std::string, 4>&, int) override { return 15; }
};

using namespace zd418;

constexpr std::size_t kGuard = 64;
constexpr std::uint8_t kGuardByte = 0xA5;

FakeClock g_clock;

void setUp() {
  test::fuzzCodeplugProgram(test::fuzzModels(0x8024, 1, 1), g_clock);
  static AnswerF2 port;
  binduserport(&port);
}

void check(bool ok, const char* what) {
  if (ok) return;
  std::fprintf(stderr, "cpencode invariant broken: %s\n", what);
  std::abort();
}

bool knownResult(std::int16_t r) {
  for (int code : {0, -1, 21, 51, 52, 71, 72, 73, 74, 90, 92})
    if (r == code) return true;
  return false;
}

// Encodes into a buffer with guard bytes behind the model's memory and checks them.
std::vector<std::uint8_t> encodeGuarded(std::int16_t& result) {
  std::vector<std::uint8_t> buffer(kCpSizeLarge + kGuard, kGuardByte);
  cpencode(buffer, result, kEncodeSave);
  const std::size_t memory = cpsize(modelstate());
  for (std::size_t i = memory; i < buffer.size(); ++i)
    check(buffer[i] == kGuardByte, "write outside the memory");
  check(knownResult(result), "result code");
  buffer.resize(memory);
  return buffer;
}

}  // namespace

// New codeplugs of both models, as the encoder builds them.
std::vector<std::string> fuzzSeeds() {
  setUp();
  std::vector<std::string> seeds;
  for (std::uint8_t code1 : {0x01, 0x30}) {
    radiostate().code1 = code1, radiostate().code2 = 0x10;
    std::vector<std::uint8_t> img(kCpSizeLarge, 0);
    std::int16_t result = 0;
    cpencode(img, result, kEncodeNewBoard);
    img.resize(cpsize(modelstate()));
    seeds.emplace_back(img.begin(), img.end());
  }
  return seeds;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  setUp();
  const std::vector<std::uint8_t> image(data, data + size);
  std::uint16_t decoded = 0xFFFF;
  cpmodel().extrwlen = 0;
  cpdecode(image, decoded);
  std::int16_t result = 0x7777;
  const std::vector<std::uint8_t> first = encodeGuarded(result);
  if (decoded != kCpDecodeOk || result != kCpEncodeOk) return 0;
  cpdecode(first, decoded);
  check(decoded == kCpDecodeOk, "an encoded image decodes cleanly");
  const std::vector<std::uint8_t> second = encodeGuarded(result);
  check(result == kCpEncodeOk && second == first, "encoding is stable over a decode");
  return 0;
}
