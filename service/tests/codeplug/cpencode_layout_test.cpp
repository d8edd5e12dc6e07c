// The encoder's image: a layout written out by hand, block placement for small and large
// memory, the memory check, the memory bound of every write, notices and block checksums.
#include <gtest/gtest.h>

#include "service/bus/radio.h"
#include "service/codeplug/codeplug.h"
#include "service/codeplug/cpencode.h"
#include "service/codeplug/cplayout.h"
#include "service/codeplug/workmodel.h"
#include "service/modelfile/model.h"
#include "service/tests/support/encode_fixture.h"

namespace zd418 {
namespace {

using test::Asked;

// Each test fills the shared working model, runs cplayout, encode or cpencode on it, and compares
// addresses, image bytes or the reported memory use with numbers worked out by hand. The model,
// the radio state and the list of questions asked are shared state, so a test that encodes more
// than once has to set or clear what the earlier run left behind. useModel prepares the model
// choice and the modes only; block counts are up to the test.
class LayoutTest : public test::EncodeTest {
 protected:
  CpModel& cp = cpmodel();
  // Follows the pointer on each call, so the accessor still reaches the right object if the
  // working model's part is replaced.
  CpMain& main() { return *cp.cpmain; }
  CpLists& lists() { return *cp.cplists; }

  // A working model of the given model with carrier modes on a 5 kHz raster.
  void useModel(std::uint8_t code1, int modes) {
    radiostate().code1 = code1, radiostate().code2 = 0x10;
    // The model has to be selected before modelband is read, because the band class and the
    // frequencies below both depend on it.
    ASSERT_EQ(modeldec(code1, 0x10), 1);
    lists().bandClass = modelstate().modelband;
    lists().version = "\x03";
    main().modeCount = static_cast<std::uint8_t>(modes);
    // modeCount keeps the full number asked for, while the loop also stops at kModeRecords so that
    // it stays inside the mode array.
    for (int i = 1; i <= modes && i <= kModeRecords; ++i) {
      ModeRec& m = main().modes[i];
      // The frequency has to suit the band, otherwise the mode step would end with a frequency
      // error and hide what the test is after.
      m.rxfreq = m.txfreq = modelstate().modelband == 2 ? 150000 : 450000;
      m.rxtype = m.txtype = kSqCarrier;
      m.rxcode = m.txcode = "0000";
    }
  }
};

// Two modes of a small model, every byte written out from the layout by hand.
TEST_F(LayoutTest, GoldenSmallModelWithTwoModes) {
  // Only the two code bytes are set here; the encoder selects the model from them itself.
  radiostate().code1 = 0x01, radiostate().code2 = 0x10, cp.helpValue = 7;
  for (std::size_t i = 0; i < cp.svcarea.size(); ++i) cp.svcarea[i] = static_cast<std::uint8_t>(0xC0 + i);
  main().serial = "1234567890";
  main().headerA = 0xA1, main().headerB = 0xB2;
  main().modeCount = 2;
  lists().version = "\x02";
  lists().bandClass = 2;
  lists().params[0] = 0x44;
  // params starts at image offset 0x12, hence the subtraction. 0x44 and 0xBC add up to 0x100, so
  // the two parameter bytes cancel in a sum modulo 256.
  lists().params[0x56 - 0x12] = 0xBC;
  // The four 0x99 bytes lie at 0x68 to 0x6B, where the extended and personality pointers belong.
  // They must not survive: the expected image has 0x0000 and 0xB677 there.
  lists().radioWide = {0x11, 0x00, 0x33, 0x44, 0x99, 0x99, 0x99, 0x99};
  lists().slots[1].number = "01";
  lists().slots[2].number = "12";
  ModeRec& m1 = main().modes[1];
  m1.rxfreq = 154435, m1.txfreq = 154437.5;
  m1.rxtype = kSqTone, m1.rxcode = " 670", m1.txtype = kSqDigital, m1.txcode = "023 ";
  m1.options = {0xF7, 5, 9};
  ModeRec& m2 = main().modes[2];
  m2.rxfreq = 145800, m2.txfreq = 0;  // a multiple of 1.944 MHz
  m2.rxtype = m2.txtype = kSqCarrier, m2.rxcode = m2.txcode = "0000";
  m2.options = {0x30, 1, 0x3C};

  // Starts at zero, so every byte not put in below is also checked, as zero.
  std::vector<std::uint8_t> want(512, 0);
  auto put = [&want](std::size_t at, std::initializer_list<int> bytes) {
    for (int b : bytes) want[at++] = static_cast<std::uint8_t>(b);
  };
  // Serial, help value, the two model codes, version and header bytes, then the checksum: the 17
  // bytes before it add up to 0x37A, and 0x86 brings the sum to 0x400, zero modulo 256.
  put(0x000, {'1', '2', '3', '4', '5', '6', '7', '8', '9', '0', 0x07, 0x01, 0x10, 0x02, 0x00,
              0xA1, 0xB2, 0x86});
  put(0x012, {0x44});
  put(0x056, {0xBC});
  put(0x064, {0x11, 0x00, 0x33, 0x44, 0x00, 0x00, 0xB6, 0x77, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x4B});
  // Tag, mode count and checksum come before the entries, so the block takes 3 + 2 * 18 = 39
  // bytes.
  put(0x077, {0x2F, 0x02, 0x70});
  // The receive word counts 5 kHz steps from 136000: 18435 / 5 = 3687 = 0x0E67. 154437.5 does not
  // fit that raster, so it is counted in 6.25 kHz steps with the top bit set: 18437.5 / 6.25 =
  // 2950 = 0x0B86, stored as 0x8B86. The digital code 023 is read as octal, giving 0x0013.
  put(0x07A, {0x01, 0x0E, 0x67, 0x8B, 0x86, 0x1C, 0x56, 0x00, 0x13, 0x06, 0x0F, 0x00, 0x09, 0, 0, 0, 0, 0});
  // Slot number "12" becomes 0x0C, and 9800 / 5 = 1960 = 0x07A8. A transmit frequency of 0 is
  // stored as 0xFFFF.
  put(0x08C, {0x0C, 0x07, 0xA8, 0xFF, 0xFF, 0x00, 0x00, 0x00, 0x00, 0x40, 0x00, 0x00, 0x3C, 0, 0, 0, 0, 0});
  // The notice follows the last block directly: 0x77 + 39 = 0x9E.
  test::putNotice(want, 0x09E);
  for (std::size_t i = 0; i < 15; ++i) want[0x1F0 + i] = static_cast<std::uint8_t>(0xC0 + i);

  std::vector<std::uint8_t> got = encode(kEncodeProgram);
  EXPECT_EQ(result, kCpEncodeOk);
  EXPECT_EQ(got, want) << test::differences(got, want);
  EXPECT_EQ(cpencodestate().cpmemuse, 0x77 + 39 + 33 + 25 + 1);
  EXPECT_EQ(radiostate().keptSerial, "1234567890");
  // Encoding also changes the working model: m1 and m2 refer to its records, and their options now
  // hold the values that went into the image.
  EXPECT_EQ(m1.options, (std::array<std::uint16_t, 3>{0x0F, 0, 9}));
  EXPECT_EQ(m2.options, (std::array<std::uint16_t, 3>{0x00, 0, 0x3C}));
  EXPECT_TRUE(asked.empty());  // no signalling: no emergency warning
  // The small model's memory ends at 512, so the rest of the encoder's buffer has to stay
  // untouched.
  EXPECT_TRUE(std::all_of(raw.begin() + 512, raw.end(), [](std::uint8_t b) { return b == 0; }));
}

// The zero defaults let a row name just the counts it needs.
struct Counts {
  int modes = 0, sig = 0, phones = 0, calls = 0, pins = 0, enc = 0, dec = 0, fmt = 0, ext = 0;
};
struct Placed {
  CpBlock block;
  std::uint16_t address;
  std::size_t length;
};

TEST_F(LayoutTest, BlockPlacement) {
  // Internal address 0xB677 is image offset 0x77 and external address 0x7800 is offset 0x200. In a
  // large model the extended block stays in the internal window, so its length is not part of
  // needed. The row "large, every kind" also sets phones and pins, yet expects no phone or
  // accessory block, because a count alone does not place a block the model has no use for.
  struct Row {
    const char* name;
    std::uint8_t code1;
    Counts n;
    std::vector<Placed> placed;
    std::uint16_t end;
    long needed;
  } rows[] = {
      {"small, no extended block", test::kSmallModel, {.modes = 3},
       {{CpBlock::Personality, 0xB677, 57}}, 0xB6B0, 0x77 + 57 + 33 + 25 + 1},
      {"small with an extended block of 17", test::kSmallExtModel, {.modes = 2, .ext = 17},
       {{CpBlock::Extended, 0xB677, 17}, {CpBlock::Personality, 0xB688, 39}}, 0xB6AF,
       0x88 + 39 + 33 + 25 + 1},
      {"small with accessory I/O and no pins", test::kAccSmallModel, {.modes = 1},
       {{CpBlock::Personality, 0xB677, 21}, {CpBlock::Accessory, 0xB68C, 10}}, 0xB696,
       0x77 + 31 + 33 + 25 + 1},
      {"large, every kind", test::kExtModel,
       {.modes = 2, .sig = 1, .phones = 3, .calls = 1, .pins = 2, .enc = 1, .dec = 1, .fmt = 1, .ext = 20},
       {{CpBlock::Extended, 0xB677, 20}, {CpBlock::Personality, 0x7800, 39},
        {CpBlock::Signalling, 0x7827, 26}, {CpBlock::Scan, 0x7841, 13}, {CpBlock::CallList, 0x784E, 15},
        {CpBlock::Encode, 0x785D, 9}, {CpBlock::Decode, 0x7866, 13}, {CpBlock::Formats, 0x7873, 71}},
       0x78BA, 0x200 + 186 + 33 + 50 + 1},
      {"large with phone and accessory", test::kFullModel, {.modes = 1, .phones = 2},
       {{CpBlock::Personality, 0x7800, 21}, {CpBlock::Scan, 0x7815, 13},
        {CpBlock::Phone, 0x7822, 25}, {CpBlock::Accessory, 0x783B, 10}},
       0x7845, 0x200 + 69 + 33 + 50 + 1},
      {"no modes", test::kSmallModel, {}, {}, 0xB677, 0x77 + 33 + 25 + 1},
      {"extended block too short to hold its header", test::kSmallExtModel, {.modes = 1, .ext = 2},
       {{CpBlock::Personality, 0xB677, 21}}, 0xB68C, 0x77 + 21 + 33 + 25 + 1},
      {"smallest extended block", test::kSmallExtModel, {.modes = 1, .ext = 3},
       {{CpBlock::Extended, 0xB677, 3}, {CpBlock::Personality, 0xB67A, 21}}, 0xB68F,
       0x7A + 21 + 33 + 25 + 1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    useModel(row.code1, row.n.modes);
    CpMain& m = main();
    // All counts are assigned in every row, since the working model carries over from one row to
    // the next.
    m.sigCount = static_cast<std::uint8_t>(row.n.sig), m.phoneCount = static_cast<std::uint8_t>(row.n.phones);
    m.callCount = static_cast<std::uint16_t>(row.n.calls), m.pinCount = static_cast<std::uint16_t>(row.n.pins);
    m.encodeCount = static_cast<std::uint16_t>(row.n.enc), m.decodeCount = static_cast<std::uint16_t>(row.n.dec);
    m.formatCount = static_cast<std::uint16_t>(row.n.fmt), m.extrwLength = static_cast<std::uint16_t>(row.n.ext);
    CpLayout l = cplayout();
    // Blocks a row does not list keep address 0, so comparing the whole array also catches a block
    // that was placed without being expected.
    std::array<std::uint16_t, 11> addresses{};
    for (const Placed& p : row.placed) {
      addresses[static_cast<std::size_t>(p.block)] = p.address;
      EXPECT_EQ(l.length(p.block), p.length) << static_cast<int>(p.block);
    }
    EXPECT_EQ(l.addresses, addresses);
    EXPECT_EQ(l.end, row.end);
    EXPECT_EQ(l.needed, row.needed);
  }
}

TEST_F(LayoutTest, LargeModelPlacesBlocksExternallyWithTwoNotices) {
  useModel(test::kExtModel, 2);
  main().extrwLength = 20;
  std::vector<std::uint8_t> img = encode();
  ASSERT_EQ(result, kCpEncodeOk);
  EXPECT_EQ(get16(img, 0x6A), 0x7800);
  EXPECT_EQ(img[0x200], 0x2F);             // personality at the start of the external area
  EXPECT_EQ(img[0x77], 0x56);              // extended block in the internal window
  EXPECT_EQ(img[0x200 + 39], 0x10);        // scan after two modes
  // The ranges below are 25 bytes long, so the notice has to match in length as well as in text.
  const std::string notice(kCpNotice);
  EXPECT_EQ(std::string(img.begin() + 0x77 + 20, img.begin() + 0x77 + 45), notice);
  EXPECT_EQ(std::string(img.begin() + 0x200 + 52, img.begin() + 0x200 + 77), notice);
}

TEST_F(LayoutTest, ModeCountIsCutToTheModelMaximum) {
  useModel(test::kSmallModel, 20);  // at most 16 modes
  main().modeCountCopy = 20;
  std::vector<std::uint8_t> img = encode();
  ASSERT_EQ(result, kCpEncodeOk);
  EXPECT_EQ(main().modeCount, 16);
  EXPECT_EQ(main().modeCountCopy, 16);
  EXPECT_EQ(img[0x78], 16);
  // With 16 modes the block is 16 * 18 + 3 = 291 bytes, so the checksum must cover the reduced
  // count, not the 20 asked for.
  EXPECT_EQ(test::byteSum(img, 0x77, 16 * 18 + 3), 0u);
}

TEST_F(LayoutTest, MemoryExceededShowsTheExcessAndAborts) {
  useModel(test::kSmallExtModel, 20);
  main().extrwLength = 8;  // needs 0x77 + 8 + 363 + 33 + 25 + 1 = 549 bytes of 512
  answers = {23, 15};      // F10 is not taken by this box; the recorder answers in turn
  encode(kEncodeSave);
  EXPECT_EQ(result, kCpEncodeAborted);
  // After a failed check cpmemuse holds the excess, 549 - 512 = 37, and not the total it holds
  // after a successful one.
  EXPECT_EQ(cpencodestate().cpmemuse, 37);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].number, -1);
  EXPECT_EQ(asked[0].kind, 0);
  EXPECT_EQ(asked[0].lines, (PopupLines{"You have exceeded the radios available",
                                        "memory allocation by 0037 bytes.", "", ""}));
}

TEST_F(LayoutTest, ExactFitPassesTheCheck) {
  useModel(test::kSmallExtModel, 20);
  main().extrwLength = 0;  // 541 bytes: still too much
  encode();
  EXPECT_EQ(result, kCpEncodeAborted);
  EXPECT_EQ(cpencodestate().cpmemuse, 29);
  // The limit is inclusive: 18 modes take 18 * 18 + 3 = 327 bytes, and the total of exactly 512
  // passes.
  useModel(test::kSmallExtModel, 18);
  main().extrwLength = 7;  // 0x77 + 7 + 327 + 59 = 512
  // Drops the question left by the failed run above, so that the empty check at the end speaks for
  // this run alone.
  asked.clear();
  encode();
  EXPECT_EQ(result, kCpEncodeOk);
  EXPECT_EQ(cpencodestate().cpmemuse, 512);
  EXPECT_TRUE(asked.empty());
}

// After a failed memory check the blocks would lie beyond the memory: nothing is written
// outside it, not even past the end of a large model's image.
TEST_F(LayoutTest, NothingIsWrittenOutsideTheModelsMemory) {
  for (std::uint8_t code1 : {test::kSmallExtModel, test::kExtModel}) {
    SCOPED_TRACE(static_cast<int>(code1));
    useModel(code1, code1 == test::kExtModel ? 99 : 30);
    main().sigCount = 31;
    main().callCount = 126;
    main().extrwLength = 200;
    // The 256 extra bytes give a write past the large image somewhere to land, where the changed
    // 0xAA shows it.
    std::vector<std::uint8_t> buffer(kCpSizeLarge + 256, 0xAA);
    cpencode(buffer, result, kEncodeSave);
    EXPECT_EQ(result, kCpEncodeAborted);
    // For the small model the check starts at its own memory end, so writes into the external area
    // are caught too.
    const std::size_t memory = code1 == test::kExtModel ? kCpSizeLarge : kCpSizeSmall;
    EXPECT_TRUE(std::all_of(buffer.begin() + static_cast<long>(memory), buffer.end(),
                            [](std::uint8_t b) { return b == 0xAA; }));
  }
}

TEST_F(LayoutTest, EveryWrittenBlockSumsToZero) {
  useModel(test::kFullModel, 4);
  CpMain& m = main();
  m.sigCount = 2, m.phoneCount = 2, m.callCount = 3, m.pinCount = 6;
  m.encodeCount = 2, m.decodeCount = 1, m.formatCount = 2, m.extrwLength = 33;
  for (std::size_t i = 0; i < 256; ++i) lists().extended[i] = static_cast<std::uint8_t>(i * 7 + 1);
  for (int i = 1; i <= 2; ++i) lists().signalling[i].fill(static_cast<std::uint8_t>(0x30 + i));
  // The fourth byte names a signalling system and must not exceed sigCount, or the call list check
  // would end the encoding with -1.
  for (int i = 1; i <= 3; ++i) lists().calls[i] = {0x21, 0x22, 0x23, 1, 0x25};
  lists().phones[1].fill(0x71), lists().phones[2].fill(0x72);
  lists().encodes[1].fill(0x81), lists().decodes[1].fill(0x82), lists().formats[2].fill(0x83);
  lists().scanBlock = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
  cp.priomode = 2;
  std::vector<std::uint8_t> img = encode();
  ASSERT_EQ(result, kCpEncodeOk);
  for (const FixedBlock& b : {kHeaderBlock, kParamBlock1, kParamBlock2, kRadioWideBlock})
    EXPECT_EQ(img[b.sumAt()], blocksum(img, b.start, b.length)) << b.start;
  // Pointers are read from the encoded image instead of being taken from cplayout, which proves
  // that the stored pointers really lead to the blocks. Encode, decode and format pointers are
  // held inside the extended block, the others in the radio-wide block.
  struct Found {
    CpBlock block;
    std::uint16_t pointer;
    std::size_t length;
  };
  const std::size_t ext = 0x77;
  const Found found[] = {
      {CpBlock::Extended, get16(img, 0x68), 33},
      {CpBlock::Personality, get16(img, 0x6A), 18u * 4 + 3},
      {CpBlock::Signalling, get16(img, 0x6C), 23u * 2 + 3},
      {CpBlock::Scan, get16(img, 0x6E), 13},
      {CpBlock::Phone, get16(img, 0x70), 10u * 2 + 5},
      {CpBlock::CallList, get16(img, 0x72), 12u * 3 + 3},
      {CpBlock::Accessory, get16(img, 0x74), 2u * 6 + 10},
      {CpBlock::Encode, get16(img, ext + 5), 6u * 2 + 3},
      {CpBlock::Decode, get16(img, ext + 7), 10u + 3},
      {CpBlock::Formats, get16(img, ext + 9), 68u * 2 + 3},
  };
  for (const Found& f : found) {
    SCOPED_TRACE(static_cast<int>(f.block));
    ASSERT_NE(f.pointer, 0);
    // Turns the radio's address into an image offset, for example 0x7800 into 0x200; the area
    // tells internal from external memory.
    const std::size_t at = *imageOffset(f.pointer, blockLayout(f.block).area, true);
    EXPECT_EQ(img[at], blockLayout(f.block).tag);
    EXPECT_EQ(test::byteSum(img, at, f.length), 0u);
  }
  EXPECT_EQ(get16(img, ext + 13), 0);  // no display block
  // Four modes take 75 bytes and two signalling systems 49. The comparison leaves out byte 13, the
  // checksum, which the zero sum above already covers.
  const std::size_t scan = 0x200 + 75 + 49;  // behind the modes and the signalling
  EXPECT_EQ(std::vector<std::uint8_t>(img.begin() + scan, img.begin() + scan + 12),
            (std::vector<std::uint8_t>{0x10, 1, 2, 3, 1, 5, 0, 0, 0, 0, 0xFF, 0xFF}));
}

// The encode pointer sits at bytes 5 and 6 of the extended block, high byte first. A block of 6
// bytes therefore holds only its high byte, and the low byte must not spill into the notice behind
// it.
TEST_F(LayoutTest, ShortExtendedBlockGetsOnlyItsOwnBytes) {
  struct Row {
    std::uint16_t length;
    std::size_t pointerBytes;  // how many bytes of the encode pointer lie inside
  } rows[] = {{5, 0}, {6, 1}, {7, 2}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.length);
    useModel(test::kExtModel, 1);
    main().extrwLength = row.length;
    main().encodeCount = 1;
    lists().extended.fill(0x5E);
    std::vector<std::uint8_t> img = encode();
    ASSERT_EQ(result, kCpEncodeOk);
    EXPECT_EQ(img[0x77], 0x56);
    EXPECT_EQ(img[0x78], row.length);
    EXPECT_EQ(test::byteSum(img, 0x77, row.length), 0u);
    // One mode takes 21 bytes and the scan block 13, so the encode sequences start at 0x7822: high
    // byte 0x78, low byte 0x22.
    const std::uint16_t encodeAt = static_cast<std::uint16_t>(0x7800 + 21 + 13);
    const std::uint8_t high = encodeAt >> 8, low = encodeAt & 0xFF;
    // Inside the block the pointer's bytes; behind it the notice follows at once.
    const std::uint8_t notice = static_cast<std::uint8_t>(kCpNotice[0]);
    EXPECT_EQ(img[0x77 + 5], row.pointerBytes >= 1 ? high : notice);
    // With length 5 the notice has already begun at byte 5, so byte 6 is its second character;
    // with length 6 it is the first.
    EXPECT_EQ(img[0x77 + 6], row.pointerBytes >= 2 ? low : row.pointerBytes == 1 ? notice : kCpNotice[1]);
  }
}

}  // namespace
}  // namespace zd418
