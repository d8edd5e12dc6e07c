// Round trips between the decoder and the encoder. A codeplug laid out as the encoder lays
// it out, with the values the encoder gives, decodes and encodes to the same bytes; what the
// round trip normalises is listed case by case; and encoding is stable over a decode.
#include <gtest/gtest.h>

#include <functional>

#include "service/codeplug/codeplug.h"
#include "service/codeplug/cpdecode.h"
#include "service/codeplug/cpencode.h"
#include "service/codeplug/workmodel.h"
#include "service/modelfile/model.h"
#include "service/tests/support/canonical_codeplug.h"
#include "service/tests/support/encode_fixture.h"

namespace zd418 {
namespace {

using test::BlockPlan;
using test::CodeplugPlan;
using test::modeEntry;
using test::ModePlan;

using test::canonicalHeader;
using test::canonicalVhfModes;

// extendedFeature matters for a plan that has no Extended block although its model has the
// feature. The case "extended model without the block" is the one that sets it.
std::vector<std::uint8_t> canonical(const CodeplugPlan& plan, bool extendedFeature = false) {
  return test::canonicalCodeplug(plan, extendedFeature);
}
CodeplugPlan header(std::uint8_t code1, bool large, std::uint8_t bandCode) {
  return canonicalHeader(code1, large, bandCode);
}
BlockPlan vhfModes() { return canonicalVhfModes(); }

BlockPlan uhfModes(std::uint8_t sigs, bool scan) { return test::canonicalUhfModes(sigs, scan); }

// The last six bytes, four 0 and two 0xFF, are what the encoder writes whatever was decoded there:
// the row "scan bytes 6-11" puts 1 to 6 in their place and still expects these values back.
BlockPlan scanBlock() {
  BlockPlan b{CpBlock::Scan};
  b.extra = {0x43, 0x36, 0x9C, 2, 0x10, 0, 0, 0, 0, 0xFF, 0xFF};  // priority mode 3
  return b;
}

BlockPlan signallingBlock() { return test::canonicalSignallingBlock(); }
BlockPlan phoneBlock() { return test::canonicalPhoneBlock(); }
BlockPlan callBlock(std::uint8_t sig) { return test::canonicalCallBlock(sig); }

BlockPlan accessoryBlock() {
  BlockPlan b{CpBlock::Accessory};
  b.extra = {0xA2, 0xA3, 0xA4, 0xA5, 0x06, 0x07, 0x08};
  b.entries = {{0x11, 0x21}, {0x12, 0x22}, {0x13, 0x23}};
  return b;
}

// extra begins at byte 3 of the block, so 3 + 17 gives the 20 bytes, and extra[10] and extra[11]
// are bytes 13 and 14. They must be 0 for the block to be canonical: a row of NormalisedBytes sets
// extra[10] to 0xB6 and gets 0 back.
BlockPlan extendedBlock() {
  BlockPlan b{CpBlock::Extended};
  b.extra.assign(17, 0xE0);  // 20 bytes; pointers at 5-10 from the builder, 13-14 none
  b.extra[10] = b.extra[11] = 0;
  return b;
}

// The first bytes of the entries differ by block (0xE1, 0xD1, 0xF1), so an entry that lands in the
// wrong block shows up as a byte difference.
std::vector<BlockPlan> sequenceBlocks() {
  BlockPlan enc{CpBlock::Encode}, dec{CpBlock::Decode}, fmt{CpBlock::Formats};
  enc.entries = {{0xE1, 1}, {0xE2, 2}};
  dec.entries = {{0xD1, 2}};
  fmt.entries = {{0xF1, 3}, {0xF2, 4}};
  return {enc, dec, fmt};
}

struct Case {
  const char* name;
  CodeplugPlan plan;
  bool extendedFeature = false;  // for a model without the block
};

// The order is part of the contract: NormalisedBytes picks its plans by index (0, 2, 3, 4 and 8).
// Add a new case at the end, or adjust useCase in the rows, as an insertion would silently hand
// them another plan.
std::vector<Case> cases() {
  std::vector<Case> out;
  CodeplugPlan small = header(test::kSmallModel, false, test::kVhfCode);
  small.blocks = {vhfModes()};
  out.push_back({"small memory", small});
  CodeplugPlan large = header(test::kLargeModel, true, test::kVhfCode);
  large.blocks = {vhfModes()};
  out.push_back({"large memory", large});
  CodeplugPlan scan = header(test::kScanModel, true, test::kUhfCode);
  // The arguments of uhfModes have to agree with the other blocks of the plan: scan is true just
  // where a scanBlock follows, sigs is above 0 just where a signallingBlock follows, and a
  // callBlock gets the same number as the modes.
  scan.blocks = {uhfModes(0, true), scanBlock()};
  out.push_back({"scan", scan});
  CodeplugPlan sig = header(test::kSigModel, true, test::kUhfCode);
  sig.blocks = {uhfModes(2, false), signallingBlock()};
  out.push_back({"signalling", sig});
  CodeplugPlan phone = header(test::kPhoneModel, true, test::kUhfCode);
  phone.blocks = {uhfModes(1, false), signallingBlock(), phoneBlock()};
  out.push_back({"phone", phone});
  CodeplugPlan call = header(test::kCallModel, true, test::kUhfCode);
  call.blocks = {uhfModes(0, false), callBlock(0)};
  out.push_back({"call list", call});
  CodeplugPlan acc = header(test::kAccSmallModel, false, test::kVhfCode);
  acc.blocks = {vhfModes(), accessoryBlock()};
  out.push_back({"accessory, small memory", acc});
  CodeplugPlan smallExt = header(test::kSmallExtModel, false, test::kVhfCode);
  // Plans with an Extended block list it first and the three sequence blocks last. The test
  // compares whole images, so a plan has to follow the encoder's layout and not merely hold the
  // same blocks.
  smallExt.blocks = {extendedBlock(), vhfModes()};
  for (const BlockPlan& b : sequenceBlocks()) smallExt.blocks.push_back(b);
  out.push_back({"extended, small memory", smallExt});
  CodeplugPlan full = header(test::kFullModel, true, test::kUhfCode);
  full.serial = "ABCDEF12AB";
  full.blocks = {extendedBlock(), uhfModes(2, true), signallingBlock(), scanBlock(), phoneBlock(),
                 callBlock(2), accessoryBlock()};
  for (const BlockPlan& b : sequenceBlocks()) full.blocks.push_back(b);
  out.push_back({"extended with every block", full});
  CodeplugPlan noExt = header(test::kExtModel, true, test::kUhfCode);
  noExt.blocks = {uhfModes(0, true), scanBlock()};
  out.push_back({"extended model without the block", noExt, true});
  CodeplugPlan phoneCalls = header(test::kPhoneCallModel, true, test::kUhfCode);
  phoneCalls.blocks = {uhfModes(2, false), signallingBlock(), phoneBlock(), callBlock(2)};
  out.push_back({"signalling, phone memory and a call list", phoneCalls});
  return out;
}

class RoundTripTest : public test::EncodeTest {
 protected:
  // SetUp runs once per test, not once per case, so the loops below repeat this reset before they
  // decode the next image.
  void SetUp() override { cpmodel().extrwlen = 0; }
};

TEST_F(RoundTripTest, EncodeOfDecodeGivesTheSameBytes) {
  for (const Case& c : cases()) {
    SCOPED_TRACE(c.name);
    cpmodel().extrwlen = 0;
    const std::vector<std::uint8_t> img = canonical(c.plan, c.extendedFeature);
    const std::vector<std::uint8_t> again = roundTrip(img);
    EXPECT_EQ(result, kCpEncodeOk);
    EXPECT_EQ(again, img) << test::differences(again, img);
    // A canonical codeplug must encode without a question to the user; an answer could otherwise
    // steer the result.
    EXPECT_TRUE(asked.empty());
  }
}

// What the round trip changes: each row changes one thing of a canonical codeplug, which
// then encodes to the canonical bytes again.
TEST_F(RoundTripTest, NormalisedBytes) {
  using Change = std::function<void(CodeplugPlan&)>;
  // The explicit reference return type is essential. Without it the lambda would return a copy,
  // and the rows would compile but change nothing in the plan. The index counts from 0, so mode(s,
  // 1) is the second mode.
  auto mode = [](CodeplugPlan& s, std::size_t i) -> std::vector<std::uint8_t>& {
    return test::findBlock(s, CpBlock::Personality)->entries[i];
  };
  // The scan rows show how the bitmap in bytes 16 and 17 is read: mode 1 is 0x80 of byte 16, mode
  // 2 is 0x40 and mode 3 is 0x20. So 0x80 in the second mode lacks its own bit 0x40, 0xC0 in the
  // first lacks priority mode 3, and 0x01 in byte 17 is mode 16.
  struct Row {
    const char* name;
    std::size_t useCase;  // index into cases()
    Change change;
    // The default leaves the plan alone, which says that the encoder undoes the change completely.
    // The variant row needs its own function, because 0x05 comes back as 1 and not as the plan's
    // value.
    Change expected = [](CodeplugPlan&) {};  // the canonical codeplug it gives
  } rows[] = {
      {"variant byte 0x05 becomes 1", 4, [](CodeplugPlan& s) { s.variant = 0x05; },
       [](CodeplugPlan& s) { s.variant = 1; }},
      {"squelch byte 0xFF: carrier both, recomputed", 0,
       [&](CodeplugPlan& s) { mode(s, 2)[9] = 0xFF; }},
      {"harmonic bit recomputed", 0, [&](CodeplugPlan& s) { mode(s, 1)[9] &= ~0x40; }},
      {"transmit polarity bit of a tone", 0, [&](CodeplugPlan& s) { mode(s, 0)[9] &= ~0x10; }},
      {"high nibble of option 1 cleared", 0, [&](CodeplugPlan& s) { mode(s, 1)[10] |= 0xF0; }},
      {"option 2 becomes 0", 0, [&](CodeplugPlan& s) { mode(s, 0)[11] = 0x44; }},
      {"tone-set bit follows the receive tone", 0, [&](CodeplugPlan& s) { mode(s, 0)[10] &= ~0x08; }},
      {"low nibble of byte 15 dropped", 3, [&](CodeplugPlan& s) { mode(s, 0)[15] |= 0x0A; }},
      {"option 6 above the signalling count dropped", 3, [&](CodeplugPlan& s) { mode(s, 1)[15] = 0x30; }},
      {"6.25 kHz word on the 5 kHz raster", 0,
       [&](CodeplugPlan& s) { mode(s, 1)[3] = 0x88, mode(s, 1)[4] = 0xC0; }},  // 150 MHz: 0x0AF0
      {"carrier code word cleared", 0, [&](CodeplugPlan& s) { mode(s, 2)[5] = 0x12, mode(s, 2)[8] = 0x34; }},
      {"digital code word high bits", 0, [&](CodeplugPlan& s) { mode(s, 1)[5] = 0xFE; }},
      {"tone 0.1 Hz off the standard one", 0, [&](CodeplugPlan& s) { mode(s, 0)[6] = 0x4B; }},  // 7243
      {"scan bitmap without the own mode", 2, [&](CodeplugPlan& s) { mode(s, 1)[16] = 0x80; }},
      {"scan bitmap without the priority mode", 2, [&](CodeplugPlan& s) { mode(s, 0)[16] = 0xC0; }},
      {"scan bitmap beyond the mode count", 2, [&](CodeplugPlan& s) { mode(s, 0)[17] = 0x01; }},
      {"scan bytes 6-11", 2,
       [](CodeplugPlan& s) { test::findBlock(s, CpBlock::Scan)->extra = {0x43, 0x36, 0x9C, 2, 0x10, 1, 2, 3, 4, 5, 6}; }},
      {"phone byte 3 becomes 0", 4, [](CodeplugPlan& s) { test::findBlock(s, CpBlock::Phone)->extra[1] = 0x77; }},
      {"display pointer becomes 0", 8,
       [](CodeplugPlan& s) { test::findBlock(s, CpBlock::Extended)->extra[10] = 0xB6; }},
  };
  const std::vector<Case> all = cases();
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    cpmodel().extrwlen = 0;
    // Both plans are fresh copies, so the change of one row can't leak into the next.
    CodeplugPlan changed = all[row.useCase].plan, expected = all[row.useCase].plan;
    row.change(changed);
    row.expected(expected);
    // The case's extendedFeature is not passed on here, so rows have to use cases that leave it
    // false, as those used now do.
    const std::vector<std::uint8_t> input = canonical(changed), want = canonical(expected);
    // Guards the row itself: if the change didn't alter the image, the comparison below would pass
    // without testing any normalisation.
    ASSERT_NE(input, want);
    const std::vector<std::uint8_t> got = roundTrip(input);
    EXPECT_EQ(result, kCpEncodeOk);
    EXPECT_EQ(got, want) << test::differences(got, want);
  }
}

// Whatever the working model holds, encoding what an encoding decodes to changes nothing.
TEST_F(RoundTripTest, EncodingIsStableOverADecode) {
  CpModel& cp = cpmodel();
  for (const Case& c : cases()) {
    SCOPED_TRACE(c.name);
    cpmodel().extrwlen = 0;
    ASSERT_EQ(decode(canonical(c.plan, c.extendedFeature)), kCpDecodeOk);
    // Values the screens could leave that the encoder normalises.
    ModeRec& m = cp.cpmain->modes[1];
    // The edits go into the model that decode has just filled, so they must come after it;
    // decoding again would replace them.
    m.options = {0xFF, 0x12, 0x34};
    m.txfreq = m.rxfreq + 25;
    m.scan[4] = 4;
    cp.cplists->slots[1].number = " 77";
    cp.cplists->headerFlag = 9;
    // The first image is not compared with the canonical one, since some edits may rightly survive
    // in it. It only serves as the reference for the second.
    const std::vector<std::uint8_t> first = encode();
    ASSERT_EQ(result, kCpEncodeOk);
    cpmodel().extrwlen = 0;
    // This decode replaces the edited model with what the image holds. A value that the encoder
    // adjusts again on the next pass would therefore make second differ from first.
    ASSERT_EQ(decode(first), kCpDecodeOk);
    const std::vector<std::uint8_t> second = encode();
    EXPECT_EQ(result, kCpEncodeOk);
    EXPECT_EQ(second, first) << test::differences(second, first);
  }
}

}  // namespace
}  // namespace zd418
