// Model definition file fixtures.
#include "service/tests/support/mdf_fixture.h"

#include <fstream>
#include <iterator>
#include <stdexcept>

namespace zd418::test {
namespace {

void put16(std::vector<std::uint8_t>& out, unsigned v) {
  out.push_back(static_cast<std::uint8_t>(v));
  out.push_back(static_cast<std::uint8_t>(v >> 8));
}

std::vector<std::uint8_t> nameRecord(const std::string& s) {
  std::string padded = s;
  padded.resize(14, ' ');
  return {padded.begin(), padded.end()};
}

std::vector<std::uint8_t> bandRecord(const BandPlan& b) {
  std::vector<std::uint8_t> out;
  for (std::uint16_t w : b.words) put16(out, w);
  out.push_back(b.type);
  return out;
}

}  // namespace

std::array<std::uint8_t, 21> modelRecord(const ModelPlan& m) {
  std::array<std::uint8_t, 21> r{};
  r[0] = m.code2;
  r[1] = m.code1;
  r[2] = m.description;
  std::string number = m.number;
  number.resize(12, ' ');
  std::copy(number.begin(), number.end(), r.begin() + 3);
  r[15] = m.band;
  r[16] = m.data;
  r[17] = m.valueA;
  r[18] = m.valueB;
  r[19] = static_cast<std::uint8_t>(m.featword);
  r[20] = static_cast<std::uint8_t>(m.featword >> 8);
  return r;
}

std::vector<std::uint8_t> MdfFixture::bytes() const {
  std::vector<std::vector<std::vector<std::uint8_t>>> recs(5);
  for (const auto& f : families) recs[0].push_back(nameRecord(f));
  for (const auto& d : descriptions) recs[1].push_back(nameRecord(d));
  for (const auto& b : bands) recs[2].push_back(bandRecord(b));
  for (const auto& d : data) recs[3].emplace_back(d.begin(), d.end());
  for (const auto& m : models) {
    auto r = modelRecord(m);
    recs[4].emplace_back(r.begin(), r.end());
  }
  const unsigned sizes[5] = {14, 14, 13, 16, 21};
  std::vector<std::uint8_t> out;
  unsigned offset = 40;
  for (int s = 0; s < 5; ++s) {
    put16(out, offset), put16(out, offset >> 16);
    put16(out, sizes[s]);
    put16(out, static_cast<unsigned>(recs[s].size()));
    offset += sizes[s] * static_cast<unsigned>(recs[s].size());
  }
  for (const auto& section : recs)
    for (const auto& r : section) out.insert(out.end(), r.begin(), r.end());
  return out;
}

void MdfFixture::write(const std::string& hostPath) const {
  std::vector<std::uint8_t> b = bytes();
  std::ofstream f(hostPath, std::ios::binary | std::ios::trunc);
  f.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
  if (!f) throw std::runtime_error("cannot write " + hostPath);
}

// Feature words by kind: bit 2 scan, 5 signalling, 10 large memory, 11 call list,
// 12 accessory, 14 phone, 15 extended.
MdfFixture standardModels() {
  MdfFixture f;
  f.families.assign(0x2A, "");
  f.families[0x10] = "ZD418";
  f.families[0x29] = "ZD418 FAMILY";
  f.descriptions = {"NONE", "VHF MOBILE", "UHF MOBILE", "800 MOBILE", "LOW BAND", "UHF VARIANT",
                    "REPEATER"};
  // Band record numbers 6, 7 and 8 are the variant types 6, 7 and 8, as the listings expect.
  f.bands = {
      {{1360, 1740, 1360, 1740, 1360, 1740}, 2},   // 0 VHF, class 2
      {{4030, 4300, 4300, 4500, 4500, 4700}, 4},   // 1 UHF, class 4
      {{8060, 8250, 8510, 8700, 8060, 8700}, 9},   // 2 800 MHz, class 9
      {{290, 360, 360, 420, 420, 500}, 11},        // 3 low band, class 11
      {{8960, 9410, 8960, 9410, 8960, 9410}, 10},  // 4 type 10: keeps the class
      {{1360, 1740, 1360, 1740, 1360, 1740}, 3},   // 5 VHF class 3
      {{4030, 4300, 4030, 4300, 4030, 4300}, 6},   // 6 variant type 6 -> class 5
      {{4300, 4500, 4300, 4500, 4300, 4500}, 7},   // 7 variant type 7 -> class 6
      {{4500, 4700, 4500, 4700, 4500, 4700}, 8},   // 8 variant type 8 -> class 7
  };
  f.data = {{}, {}};
  for (int i = 0; i < 16; ++i) f.data[1][i] = static_cast<std::uint8_t>(0xA0 + i);
  f.models = {
      // code2 code1 desc number          band data A   B   featword
      {0x10, 0x01, 1, "ZD418-SMALL",    0, 1, 16, 25, 0x0000},  // small memory
      {0x10, 0x02, 1, "ZD418-LARGE",    0, 1, 99, 25, 0x0400},  // large memory only
      {0x10, 0x03, 2, "ZD418-SCAN",     1, 1, 32, 40, 0x0404},  // scan
      {0x10, 0x04, 2, "ZD418-SIG",      1, 1, 32, 40, 0x0420},  // signalling
      {0x10, 0x05, 2, "ZD418-CALL",     1, 1, 32, 40, 0x0C00},  // call list
      {0x10, 0x06, 2, "ZD418-PHONE",    1, 1, 32, 40, 0x4420},  // phone with signalling
      {0x10, 0x07, 1, "ZD418-ACC",      0, 1, 16, 25, 0x1000},  // accessory without large memory
      {0x10, 0x08, 1, "ZD418-ACCL",     0, 1, 99, 25, 0x1400},  // accessory with large memory
      {0x10, 0x09, 2, "ZD418-EXT",      1, 1, 99, 40, 0x8C24},  // extended, everything else too
      {0x10, 0x0A, 3, "ZD418-800",      2, 1, 48, 35, 0x0440},  // 800 MHz, feature 6
      {0x10, 0x0B, 4, "ZD418-LOW",      3, 0, 16, 60, 0x0003},  // low band, no data record
      {0x10, 0xD5, 5, "ZD418-D5",       7, 1, 32, 40, 0x0404},  // 385-415 MHz code, type 7
      {0x10, 0x0C, 5, "ZD418-V6",       6, 1, 32, 40, 0x0404},  // variant band type 6
      {0x10, 0x0D, 5, "ZD418-V8",       8, 1, 32, 40, 0x0404},  // variant band type 8
      {0x10, 0x0E, 1, "ZD418-T10",      4, 1, 32, 40, 0x0000},  // band type 10
      {0x10, 0x0F, 1, "ZD418-B4",       5, 1, 16, 25, 0x0010},  // feature bit 4 (VHF class 3)
      {0x10, 0x11, 2, "ZD418-PHCALL",   1, 1, 32, 40, 0x4C20},  // signalling, phone, call list
      {0x29, 0x21, 6, "WX620-REP",      5, 1, 16, 100, 0x0424}, // family code
  };
  return f;
}

std::vector<std::uint8_t> withSum(std::vector<std::uint8_t> bytes) {
  unsigned sum = 0;
  for (std::uint8_t b : bytes) sum += b;
  bytes.push_back(static_cast<std::uint8_t>(0x100 - (sum & 0xFF)));
  return bytes;
}

std::string packCode(const std::vector<std::uint8_t>& bytes) {
  static const char kSymbols[] = "123456789ABCDEFGHJKLMNPQRSTUVWXY";
  size_t bits = bytes.size() * 8;
  std::string out;
  for (size_t at = 0; at < bits; at += 5) {
    unsigned v = 0;
    for (size_t i = at; i < at + 5; ++i) {
      unsigned bit = i < bits ? (bytes[i / 8] >> (7 - i % 8)) & 1 : 0;
      v = (v << 1) | bit;
    }
    out += kSymbols[v];
  }
  return out;
}

}  // namespace zd418::test
