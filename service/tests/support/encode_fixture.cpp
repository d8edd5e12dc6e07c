// Encoder test ground.
#include "service/tests/support/encode_fixture.h"

#include <cstdio>

#include "service/codeplug.h"
#include "service/context.h"
#include "service/cpdecode.h"

namespace zd418::test {

EncodeTest::EncodeTest() {
  CpEncodeState& st = ctx().cpencode;
  auto answer = [this]() -> std::uint8_t {
    if (answers.empty()) return 15;  // F2
    std::uint8_t key = answers.front();
    answers.pop_front();
    return key;
  };
  st.popup = [this, answer](const PopupLines& lines, int kind) {
    asked.push_back({-1, kind, lines});
    return answer();
  };
  st.showpopup = [this, answer](int n, int kind) {
    asked.push_back({n, kind, {}});
    return answer();
  };
}

std::vector<std::uint8_t> EncodeTest::encode(std::uint16_t purpose) {
  raw.assign(kCpSizeLarge, 0);
  cpencode(raw, result, purpose);
  return {raw.begin(), raw.begin() + static_cast<long>(cpsize(ctx().model))};
}

std::vector<std::uint8_t> EncodeTest::roundTrip(const std::vector<std::uint8_t>& c) {
  std::uint16_t decoded = decode(c);
  EXPECT_EQ(decoded, kCpDecodeOk);
  return encode();
}

void putNotice(std::vector<std::uint8_t>& image, std::size_t offset) {
  for (std::size_t i = 0; i < kCpNotice.size(); ++i)
    image.at(offset + i) = static_cast<std::uint8_t>(kCpNotice[i]);
}

unsigned byteSum(const std::vector<std::uint8_t>& image, std::size_t at, std::size_t n) {
  unsigned sum = 0;
  for (std::size_t i = at; i < at + n; ++i) sum += image.at(i);
  return sum % 256;
}

std::string differences(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b) {
  std::string out;
  if (a.size() != b.size()) out += "sizes " + std::to_string(a.size()) + " and " + std::to_string(b.size()) + "; ";
  char line[48];
  int shown = 0;
  for (std::size_t i = 0; i < a.size() && i < b.size() && shown < 24; ++i)
    if (a[i] != b[i]) {
      std::snprintf(line, sizeof line, "0x%03zX: %02X vs %02X; ", i, a[i], b[i]);
      out += line;
      ++shown;
    }
  return out;
}

}  // namespace zd418::test
