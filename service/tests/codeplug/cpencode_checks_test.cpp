// The encoder's checks and result codes: the emergency check with its warning, the call list
// check, the model selection, mode entry failures, and how results follow one another.
#include <gtest/gtest.h>

#include <functional>

#include "service/bus/radio.h"
#include "service/codeplug/codeplug.h"
#include "service/codeplug/cpencode.h"
#include "service/codeplug/workmodel.h"
#include "service/modelfile/model.h"
#include "service/tests/support/encode_fixture.h"

namespace zd418 {
namespace {

constexpr std::uint8_t kF2 = 15, kF10 = 23;

class ChecksTest : public test::EncodeTest {
 protected:
  CpModel& cp = cpmodel();
  CpMain& main() { return *cp.cpmain; }
  CpLists& lists() { return *cp.cplists; }

  // A signalling model with three modes that all send emergency signalling system 2.
  void emergencyModel(std::uint8_t emergency) {
    radiostate().code1 = test::kSmallSigModel, radiostate().code2 = 0x10;
    ASSERT_EQ(modeldec(radiostate().code1, radiostate().code2), 1);
    lists().bandClass = 2;
    lists().version = "\x02";
    lists().radioWide[1] = emergency;
    main().modeCount = 3;
    main().sigCount = 2;
    lists().signalling[1][0] = 0x2C;
    lists().signalling[2][0] = 0x2E;
    lists().signalling[2][10] = 0x01;  // unit ID 1
    for (int i = 1; i <= 3; ++i) {
      ModeRec& m = main().modes[i];
      m.rxfreq = m.txfreq = 150000;
      m.rxtype = m.txtype = kSqCarrier;
      m.txsig = 2;
    }
  }
  bool radioWideWritten(const std::vector<std::uint8_t>& img) { return get16(img, 0x6A) == 0xB677; }
};

TEST_F(ChecksTest, EmergencyCheck) {
  using Change = std::function<void(CpMain&, CpLists&)>;
  struct Row {
    const char* name;
    std::uint8_t emergency;
    Change change;
    std::int16_t result;
  } rows[] = {
      {"emergency off", 0x00, [](CpMain& m, CpLists&) { m.modes[1].txsig = 0; }, 0},
      {"every mode good", 0x80, [](CpMain&, CpLists&) {}, 0},
      {"bit 6 alone enables it", 0x40, [](CpMain& m, CpLists&) { m.modes[2].txfreq = 0; }, 92},
      {"mode 1 only", 0x81, [](CpMain& m, CpLists&) { m.modes[2].txsig = 0, m.modes[3].txfreq = 0; }, 0},
      {"mode 3 of three", 0x83, [](CpMain& m, CpLists&) { m.modes[3].txsig = 0; }, 92},
      {"mode above the count", 0x85, [](CpMain&, CpLists&) {}, 92},
      {"no transmit system", 0x80, [](CpMain& m, CpLists&) { m.modes[2].txsig = 0; }, 92},
      {"no transmit frequency", 0x80, [](CpMain& m, CpLists&) { m.modes[3].txfreq = 0; }, 92},
      {"no first system", 0x80, [](CpMain&, CpLists& l) { l.signalling[1][0] = 0; }, 92},
      {"system of the wrong kind", 0x80, [](CpMain&, CpLists& l) { l.signalling[2][0] = 0x2C; }, 92},
      {"the other emergency kind", 0x80, [](CpMain&, CpLists& l) { l.signalling[2][0] = 0x2D; }, 0},
      {"no unit ID", 0x80, [](CpMain&, CpLists& l) { l.signalling[2][10] = 0; }, 92},
      {"high byte of the unit ID", 0x80,
       [](CpMain&, CpLists& l) { l.signalling[2][9] = 1, l.signalling[2][10] = 0; }, 0},
      {"system beyond the slots", 0x80, [](CpMain& m, CpLists&) { m.modes[1].txsig = 40; }, 92},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    emergencyModel(row.emergency);
    row.change(main(), lists());
    asked.clear();
    std::vector<std::uint8_t> img = encode(kEncodeProgram);
    EXPECT_EQ(result, row.result);
    EXPECT_EQ(radioWideWritten(img), row.result == 0);
    const bool warned = row.result == 0 && row.emergency & 0xC0;
    ASSERT_EQ(asked.size(), warned ? 1u : 0u);
    if (warned) {
      EXPECT_EQ(asked[0].number, 16);
      EXPECT_EQ(asked[0].kind, 1);
    }
  }
}

TEST_F(ChecksTest, EmergencyWarningAnsweredWithF10Aborts) {
  emergencyModel(0x80);
  answers = {kF10};
  std::vector<std::uint8_t> img = encode(kEncodeProgram);
  EXPECT_EQ(result, kCpEncodeAborted);
  EXPECT_FALSE(radioWideWritten(img));
  EXPECT_EQ(img[0x77], 0x2F);  // the other blocks are still written
}

TEST_F(ChecksTest, OnlyProgrammingShowsTheWarning) {
  for (std::uint16_t purpose : {1, 3, 0xFFFF}) {
    emergencyModel(0x80);
    asked.clear();
    answers = {kF10};
    encode(purpose);
    EXPECT_EQ(result, kCpEncodeOk) << purpose;
    EXPECT_TRUE(asked.empty()) << purpose;
  }
}

TEST_F(ChecksTest, CallListNamingAMissingSystemIsNotWritten) {
  radiostate().code1 = test::kExtModel, radiostate().code2 = 0x10;
  ASSERT_EQ(modeldec(radiostate().code1, radiostate().code2), 1);
  lists().bandClass = 4, lists().version = "\x03";
  main().modeCount = 1;
  main().modes[1].rxfreq = 450000, main().modes[1].rxtype = main().modes[1].txtype = kSqCarrier;
  main().sigCount = 1;
  main().callCount = 2;
  main().encodeCount = 1;
  main().extrwLength = 11;
  lists().calls[1] = {0xC1, 0, 0, 1};
  lists().calls[2] = {0xC2, 0, 0, 2};  // only one system exists
  std::vector<std::uint8_t> img = encode();
  EXPECT_EQ(result, kCpEncodeAborted);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].number, 54);
  EXPECT_EQ(asked[0].kind, 5);
  const std::uint16_t calls = get16(img, 0x72);
  ASSERT_NE(calls, 0);
  EXPECT_EQ(img[calls - 0x7800 + 0x200], 0);       // call list block not written
  EXPECT_EQ(img[calls - 0x7800 + 0x200 + 27], 0x57);  // the encode sequences behind it are

  lists().calls[2][3] = 1;
  asked.clear();
  img = encode();
  EXPECT_EQ(result, kCpEncodeOk);
  EXPECT_TRUE(asked.empty());
  EXPECT_EQ(img[calls - 0x7800 + 0x200], 0x30);
}

TEST_F(ChecksTest, ModeEntryFailures) {
  struct Row {
    const char* name;
    double rx, tx;
    std::int16_t result;
    std::size_t written;  // entry bytes written before the block stopped
  } rows[] = {
      {"no receive frequency", 0, 150000, 71, 1},
      {"receive off the raster", 154438, 150000, 73, 1},
      {"receive below the origin", 135000, 150000, 90, 1},
      {"transmit off the raster", 150000, 150001, 73, 3},
      {"transmit too high", 150000, 3e9, 72, 3},
      {"no transmit frequency", 150000, 0, 0, 18},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    radiostate().code1 = test::kSmallModel, radiostate().code2 = 0x10;
    lists().bandClass = 2;
    main().modeCount = 2;
    for (int i = 1; i <= 2; ++i) {
      ModeRec& m = main().modes[i];
      m.rxfreq = m.txfreq = 150000;
      m.rxtype = m.txtype = kSqCarrier;
    }
    main().modes[2].rxfreq = row.rx, main().modes[2].txfreq = row.tx;
    std::vector<std::uint8_t> img(kCpSizeLarge, 0xEE);
    cpencode(img, result, kEncodeSave);
    EXPECT_EQ(result, row.result);
    const std::size_t second = 0x77 + 3 + 18;
    EXPECT_EQ(img[second], 2);  // its mode number
    if (row.written >= 3) {
      EXPECT_EQ(get16(img, second + 1), 0x0AF0);  // the receive word came first
    }
    if (row.written < 18) {
      EXPECT_EQ(img[second + row.written], 0xEE);  // nothing behind the failure
      EXPECT_EQ(img[0x79], 0xEE);                  // no checksum
    } else {
      EXPECT_EQ(get16(img, second + 3), kNoFrequency);
      EXPECT_EQ(test::byteSum(img, 0x77, 39), 0u);
    }
  }
}

TEST_F(ChecksTest, UnknownModelIsResult21) {
  radiostate().code1 = 0x77, radiostate().code2 = 0x10;  // not in the file
  main().modeCount = 1;
  main().modes[1].rxfreq = 150000;
  main().modes[1].rxtype = main().modes[1].txtype = kSqCarrier;
  lists().bandClass = 2;
  std::vector<std::uint8_t> img = encode();
  EXPECT_EQ(result, kCpEncodeNoModel);
  EXPECT_EQ(img.size(), kCpSizeSmall);  // a model that is not selected has no features
}

// Every step runs; a failure ends only its own step and the last failure's code stands.
TEST_F(ChecksTest, ResultSequencing) {
  // An emergency failure ends the radio-wide step and, already set when the modes start,
  // the personality step after the first mode number.
  emergencyModel(0x80);
  main().modes[1].txsig = 0;
  lists().slots[1].number = "07";
  std::vector<std::uint8_t> img(kCpSizeLarge, 0xEE);
  cpencode(img, result, kEncodeProgram);
  EXPECT_EQ(result, kCpEncodeNoEmergency);
  EXPECT_EQ(img[0x64], 0xEE);
  EXPECT_EQ(std::vector<std::uint8_t>(img.begin() + 0x77, img.begin() + 0x7C),
            (std::vector<std::uint8_t>{0x2F, 3, 0xEE, 7, 0xEE}));

  // A failed memory check before the modes: of the modes only the tag, the count and the
  // first mode number are written, and the code stays -1.
  radiostate().code1 = test::kSmallExtModel;
  lists().bandClass = 2;
  main().modeCount = 20;
  main().extrwLength = 8;
  for (int i = 1; i <= 20; ++i) {
    main().modes[i].rxfreq = 0;  // would be 71
    lists().slots[i].number = std::to_string(40 + i);
  }
  std::vector<std::uint8_t> buffer(kCpSizeLarge, 0xEE);
  cpencode(buffer, result, kEncodeSave);
  EXPECT_EQ(result, kCpEncodeAborted);
  const std::size_t modes = 0x77 + 8;
  EXPECT_EQ(buffer[modes], 0x2F);
  EXPECT_EQ(buffer[modes + 1], 20);
  EXPECT_EQ(buffer[modes + 2], 0xEE);
  EXPECT_EQ(buffer[modes + 3], 41);
  EXPECT_EQ(buffer[modes + 4], 0xEE);
  EXPECT_EQ(buffer[0x64], 0xEE);  // no radio-wide block after a failure

  // A mode failure, then a bad call list: -1 stands.
  radiostate().code1 = test::kExtModel;
  lists().bandClass = 4;
  main().modeCount = 1;
  main().modes[1].rxfreq = 0;
  main().sigCount = 0, main().callCount = 1, main().extrwLength = 0;
  lists().calls[1][3] = 1;
  encode();
  EXPECT_EQ(result, kCpEncodeAborted);

  // A model that is not selected comes first; the modes then stop at once and 21 stands.
  radiostate().code1 = 0x77;
  main().modes[1].rxfreq = 0;
  encode();
  EXPECT_EQ(result, kCpEncodeNoModel);
}

}  // namespace
}  // namespace zd418
