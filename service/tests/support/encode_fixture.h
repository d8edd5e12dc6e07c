// Shared ground for encoder tests: the decoder's test models and codeplug builder, a
// recorder that answers the encoder's pop-ups from a script, and helpers that encode into a
// zeroed buffer and place the fixed notice into built images.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "service/codeplug/cpencode.h"
#include "service/tests/support/canonical_codeplug.h"
#include "service/tests/support/codeplug_fixture.h"

namespace zd418::test {

// Model code byte 1 of the encoder's extra models (code byte 2 is 0x10).
constexpr std::uint8_t kSmallExtModel = 0x40;  // small memory with the extended block, 30 modes
constexpr std::uint8_t kSmallSigModel = 0x41;  // small memory with signalling, class 2
constexpr std::uint8_t kExtModel = 0x09;       // large: scan, signalling, call list, extended
constexpr std::uint8_t kPhoneModel = 0x06;     // large: phone with signalling
constexpr std::uint8_t kCallModel = 0x05;      // large: call list without signalling
constexpr std::uint8_t kPhoneCallModel = 0x11;  // large: signalling, phone memory, call list
constexpr std::uint8_t kAccSmallModel = 0x07;  // small memory with accessory I/O
constexpr std::uint8_t kLargeModel = 0x02;     // large memory only
constexpr std::uint8_t kSigModel = 0x04;       // large with signalling
constexpr std::uint8_t kNoDataModel = 0x0B;    // low band without a model data record

// One model per band class for new codeplugs: code byte 1 = 0x50 + class (class 10 keeps
// the class of the model selected before it).
constexpr std::uint8_t kBandModelBase = 0x50;
// The decoder's test models with the encoder's extra ones.
MdfFixture encodeModels();

struct Asked {
  int number;        // pop-up of the table, -1 for a box of its own lines
  int kind;
  PopupLines lines;  // of a box of its own lines
};

class EncodeTest : public CodeplugTest {
 protected:
  EncodeTest();
  // Encodes into a zeroed 2560-byte buffer (kept in raw) and returns the part the model's
  // memory covers; the result goes to result.
  std::vector<std::uint8_t> encode(std::uint16_t purpose = kEncodeSave);
  // Decodes c (which must decode cleanly) and encodes the working model again.
  std::vector<std::uint8_t> roundTrip(const std::vector<std::uint8_t>& c);

  std::int16_t result = 0x7777;
  std::vector<std::uint8_t> raw;
  std::vector<Asked> asked;
  std::deque<std::uint8_t> answers;  // key codes for the pop-ups; F2 when empty
};

// Sum of bytes [at, at + n) modulo 256.
unsigned byteSum(const std::vector<std::uint8_t>& image, std::size_t at, std::size_t n);
// Offsets and values where two images differ, as text for failure messages.
std::string differences(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b);

}  // namespace zd418::test
