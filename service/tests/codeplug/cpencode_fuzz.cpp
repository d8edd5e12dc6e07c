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

void put16le(std::vector<std::uint8_t>& out, unsigned v) {
  out.push_back(static_cast<std::uint8_t>(v));
  out.push_back(static_cast<std::uint8_t>(v >> 8));
}

// A model file of family 0x10 with one description, a VHF and a UHF band, one data record,
// and models 0x01 (small, signalling and extended block, 16 modes) and 0x30 (large, every
// feature, 99 modes).
std::vector<std::uint8_t> modelFile() {
  const unsigned sizes[5] = {14, 14, 13, 16, 21}, counts[5] = {0x11, 1, 2, 2, 2};
  std::vector<std::uint8_t> out;
  unsigned offset = 40;
  for (int s = 0; s < 5; ++s) {
    put16le(out, offset), put16le(out, 0), put16le(out, sizes[s]), put16le(out, counts[s]);
    offset += sizes[s] * counts[s];
  }
  out.resize(out.size() + 14 * 0x11 + 14, ' ');
  for (unsigned type : {2u, 4u}) {
    for (unsigned w : {1360u, 1740u, 4030u, 4300u, 4300u, 4700u}) put16le(out, w);
    out.push_back(static_cast<std::uint8_t>(type));
  }
  out.resize(out.size() + 16, 0);
  for (int i = 0; i < 16; ++i) out.push_back(static_cast<std::uint8_t>(0x10 * i + 3));
  const std::uint8_t models[2][21] = {
      {0x10, 0x01, 0, 'S', 'M', 'A', 'L', 'L', ' ', ' ', ' ', ' ', ' ', ' ', ' ', 0, 1, 16, 25, 0x24, 0x80},
      {0x10, 0x30, 0, 'F', 'U', 'L', 'L', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', 1, 1, 99, 40, 0x24, 0xDC},
  };
  for (const auto& m : models) out.insert(out.end(), m, m + 21);
  return out;
}

FakeClock g_clock;
std::string g_folder;

void setUp() {
  static bool done = false;
  if (done) return;
  done = true;
  g_folder = (std::filesystem::temp_directory_path() / "zd418-encfuzz-XXXXXX").string();
  if (::mkdtemp(g_folder.data()) == nullptr) std::abort();
  const std::vector<std::uint8_t> mdf = modelFile();
  std::ofstream(g_folder + "/ZD418.MDF", std::ios::binary)
      .write(reinterpret_cast<const char*>(mdf.data()), static_cast<std::streamsize>(mdf.size()));
  resetContext();
  platform().drives.setDrive('C', g_folder, true);
  platform().clock = &g_clock;
  static AnswerF2 port;
  binduserport(&port);
  if (!memalloc()) std::abort();
  std::atexit([] {
    std::error_code ec;
    std::filesystem::remove_all(g_folder, ec);
  });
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
