// Encoder test ground.
#include "service/tests/support/encode_fixture.h"

#include <cstdio>

#include "service/codeplug/codeplug.h"
#include "service/codeplug/cpdecode.h"
#include "service/codeplug/cpencode.h"
#include "service/modelfile/model.h"

namespace zd418::test {

// Builds the model file and pop-up script for encoder tests, and turns the working model into
// bytes a test can compare. The constructor writes the model file and hooks the script into the
// port, so both are in place before a test decodes or encodes. roundTrip decodes an image into the
// working model and hands over to encode, which leaves the whole buffer in raw and the outcome in
// result. byteSum and differences use only the images passed to them.
MdfFixture encodeModels() {
  MdfFixture f = codeplugModels();
  f.models.push_back({0x10, kSmallExtModel, 1, "ZD418-SX", 0, 1, 30, 25, 0x8000});
  f.models.push_back({0x10, kSmallSigModel, 1, "ZD418-SS", 0, 1, 16, 25, 0x0020});
  // Taken before the four pushes, so the new records are numbers first to first + 3; reading it
  // later would shift the entries of bandOf.
  const std::uint8_t first = static_cast<std::uint8_t>(f.bands.size());
  f.bands.push_back({{380, 480, 380, 480, 380, 480}, 12});
  f.bands.push_back({{420, 500, 420, 500, 420, 500}, 13});
  f.bands.push_back({{500, 540, 500, 540, 500, 540}, 14});
  f.bands.push_back({{4900, 5200, 4900, 5200, 4900, 5200}, 8});
  // Band records by class: 2 VHF, 3 VHF, 4 UHF, 5-7 types 6-8, 9 800 MHz, 10 type 10,
  // 11 low band, 12-14 the records above; class 7 gets a band around its defaults.
  const std::uint8_t bandOf[15] = {0, 0, 0, 5, 1, 6, 7, static_cast<std::uint8_t>(first + 3), 0, 2,
                                   4, 3, first, static_cast<std::uint8_t>(first + 1),
                                   static_cast<std::uint8_t>(first + 2)};
  for (int c = 2; c <= 14; ++c) {
    if (c == 8) continue;
    // Scan, signalling, accessory I/O, extended, and feature bits 3 and 6 for the band code.
    std::uint16_t features = c % 2 ? 0x9064 : 0x9424;
    if (c == 4) features |= 0x0008;
    f.models.push_back({0x10, static_cast<std::uint8_t>(kBandModelBase + c), 1,
                        "ZD418-B" + std::to_string(c), bandOf[c], 1, 16, 25, features});
  }
  return f;
}

EncodeTest::EncodeTest() {
  encodeModels().write(tmp.path("ZD418.MDF"));
  port.bind();
  port.answer = [this](const RecordingPort::Popup& p) -> int {
    // Recorded before the script is consulted, so a pop-up that finds the script empty still shows
    // up in asked.
    asked.push_back({p.n, p.kind, p.lines});
    if (answers.empty()) return 15;  // F2
    std::uint8_t key = answers.front();
    answers.pop_front();
    return key;
  };
}

std::vector<std::uint8_t> EncodeTest::encode(std::uint16_t purpose) {
  // Clearing on each call keeps bytes of an earlier encode from passing for output of this one.
  raw.assign(kCpSizeLarge, 0);
  cpencode(raw, result, purpose);
  return {raw.begin(), raw.begin() + static_cast<long>(cpsize(modelstate()))};
}

std::vector<std::uint8_t> EncodeTest::roundTrip(const std::vector<std::uint8_t>& c) {
  std::uint16_t decoded = decode(c);
  // A failed decode is reported but does not stop here: ASSERT's bare return would not compile in
  // a function that returns a value.
  EXPECT_EQ(decoded, kCpDecodeOk);
  return encode();
}

unsigned byteSum(const std::vector<std::uint8_t>& image, std::size_t at, std::size_t n) {
  unsigned sum = 0;
  // at() throws when the range runs past the image, so a wrong offset cannot yield a plausible
  // sum.
  for (std::size_t i = at; i < at + n; ++i) sum += image.at(i);
  return sum % 256;
}

std::string differences(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b) {
  std::string out;
  if (a.size() != b.size())
    out += "sizes " + std::to_string(a.size()) + " and " + std::to_string(b.size()) + "; ";
  char line[48];
  int shown = 0;
  // Stops after 24 differences to keep the message readable; equal images give an empty string.
  for (std::size_t i = 0; i < a.size() && i < b.size() && shown < 24; ++i)
    if (a[i] != b[i]) {
      std::snprintf(line, sizeof line, "0x%03zX: %02X vs %02X; ", i, a[i], b[i]);
      out += line;
      ++shown;
    }
  return out;
}

}  // namespace zd418::test
