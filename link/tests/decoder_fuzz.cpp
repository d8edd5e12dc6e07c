// Fuzz target of the image decoder. An input is decoded as image text (mostly refused, which
// must leave the model unchanged) or with its bytes written as hexadecimal digits (an image of
// arbitrary bytes, which must decode into values that encode to a full, stable image).
#include <cstdlib>

#include "link/decoder.h"
#include "link/encoder.h"
#include "link/imagelayout.h"
#include "tools/fuzz/fuzzdriver.h"

std::vector<std::string> fuzzSeeds() {
  q7::ImageModel full;
  full.Language = 1;
  full.Form1.Grid1[1] = {"01",    "438.12500", "D023N", "439.00000", "88.5",
                         "Hight", "Off",       "Wide",  "Have"};
  full.CommPassword = "secret";
  return {q7::EncodeImage(q7::ImageModel()), q7::EncodeImage(full)};
}

namespace {

// One model lives through the whole run, so every image is decoded over what the earlier
// ones left; `snapshot` is its copy as of the last accepted image.
struct FuzzState {
  q7::ImageModel model;
  q7::ImageModel snapshot;
};

FuzzState& fuzzState() {
  static FuzzState state;
  return state;
}

// `stable`: also check that the image of the decoded model decodes back to itself.
void decodeAndCheck(std::string_view text, int language, bool stable) {
  FuzzState& s = fuzzState();
  s.model.Language = s.snapshot.Language = language;
  s.model.DebugUnlocked = s.snapshot.DebugUnlocked = 1;
  if (q7::DecodeImage(text, s.model) != q7::DecodeFault::none) {
    if (!(s.model == s.snapshot)) std::abort();
    return;
  }
  if (s.model.DebugUnlocked != 0) std::abort();
  std::string again = q7::EncodeImage(s.model);
  if (again.size() != q7::kImageHexLength) std::abort();
  if (again.find_first_not_of("0123456789ABCDEF") != std::string::npos) std::abort();
  // Decoded over the same model, the image gives itself back (into a fresh model it need not:
  // a retrace time 0 is stored as a byte the decoder skips).
  if (stable && q7::DecodeImage(again, s.model) != q7::DecodeFault::none) std::abort();
  if (stable && q7::EncodeImage(s.model) != again) std::abort();
  s.snapshot = s.model;
}

}  // namespace

// The input's first byte picks the way it is fed: as image text (mutated images, checked for
// refusal without change), or its bytes as an image (arbitrary field values, checked for a
// stable round trip).
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  int language = size % 2 ? 1 : 0;
  if (size == 0 || data[0] % 2 == 0) {
    decodeAndCheck(std::string_view(reinterpret_cast<const char*>(data), size), language, false);
    return 0;
  }
  if (size < q7::kDecodedSize) return 0;
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string hex(2 * q7::kDecodedSize, '0');
  for (std::size_t i = 0; i < q7::kDecodedSize; ++i) {
    hex[2 * i] = kDigits[data[i] >> 4];
    hex[2 * i + 1] = kDigits[data[i] & 0xF];
  }
  decodeAndCheck(hex, language, true);
  return 0;
}
