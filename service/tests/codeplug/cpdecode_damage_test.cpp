// The codeplug decoder over damaged codeplugs: wrong checksums, counts beyond the working
// model's slots, pointers that are zero or lead outside the image, short extended blocks,
// and what one decode leaves for the next.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

#include "service/codeplug/codeplug.h"
#include "service/codeplug/cpdecode.h"
#include "service/codeplug/workmodel.h"
#include "service/state/shared.h"
#include "service/tests/support/codeplug_fixture.h"

namespace zd418 {
namespace {

using test::BlockPlan;
using test::buildCodeplug;
using test::CodeplugPlan;

// Damages one thing at a time in a built codeplug image, then checks both the decoder's result
// code and what still reached the working model. A test alters a plan, buildCodeplug turns it into
// bytes, and decode reads them; a few tests patch the bytes after building. decoded() looks for
// marker bytes in the working model and names the blocks it finds, and allBut() builds the set of
// names to compare with. Several decodes run on the same model within one test, so the comparisons
// also rely on each decode clearing what the last one left.
class DamageTest : public test::CodeplugTest {
 protected:
  CpModel& cp = cpmodel();

  // The blocks of the full codeplug that reached the working model.
  std::set<std::string> decoded() {
    // Each name rests on one marker that the full plan puts into its block, usually the block's or
    // entry's first byte. Lists are read at index 1 because their entries are numbered from 1.
    // Changing a marker in the fixture's full plan means changing it here too.
    const CpMain& m = *cp.cpmain;
    const CpLists& l = *cp.cplists;
    std::set<std::string> out;
    if (l.params[1] != 0) out.insert("params");
    if (l.radioWide[0] != 0) out.insert("radiowide");
    if (l.extended[0] == 0x56) out.insert("extended");
    if (l.scanBlock[0] == 0x10) out.insert("scan");
    if (l.slots[1].present) out.insert("modes");
    if (l.signalling[1][0] == 0x2C) out.insert("signalling");
    if (cp.cppins->header[0] == 0x50) out.insert("accessory");
    if (l.phones[1][0] == 0x91) out.insert("phone");
    if (l.calls[1][0] == 0xC1) out.insert("calls");
    if (l.encodes[1][0] == 0xE1) out.insert("encode");
    if (l.decodes[1][0] == 0xD1) out.insert("decode");
    if (l.formats[1][0] == 0xF1) out.insert("formats");
    // The text is padded with blanks to twelve characters. It stands for a successful model
    // selection rather than for a good header checksum: the row with a bad header sum still
    // expects "header".
    if (m.modeltext == "ZD418-FULL  ") out.insert("header");
    return out;
  }
  // Starts from all thirteen names and removes the missing ones, so allBut({}) means a complete
  // decode. A misspelt name removes nothing and makes the comparison fail.
  static std::set<std::string> allBut(std::initializer_list<const char*> missing) {
    std::set<std::string> s{"params", "radiowide", "extended", "scan", "modes", "signalling",
                            "accessory", "phone", "calls", "encode", "decode", "formats", "header"};
    for (const char* m : missing) s.erase(m);
    return s;
  }
};

TEST_F(DamageTest, EachChecksumFailureSkipsOnlyItsBlock) {
  // The inner lambda copies b because it runs long after bad() has returned. findBlock's result is
  // used without a check, so the plan must contain the block.
  auto bad = [](CpBlock b) {
    return [b](CodeplugPlan& s) { test::findBlock(s, b)->badSum = true; };
  };
  // Bad sums in the header and the two parameter blocks change the result but lose no data, hence
  // allBut({}). A bad extended block also costs the encode, decode and formats blocks, whose
  // pointers it holds.
  struct Row {
    const char* name;
    std::function<void(CodeplugPlan&)> change;
    std::set<std::string> expected;
  } rows[] = {
      {"header", [](CodeplugPlan& s) { s.badHeaderSum = true; }, allBut({})},
      {"first parameter block", [](CodeplugPlan& s) { s.badParam1Sum = true; }, allBut({})},
      {"second parameter block", [](CodeplugPlan& s) { s.badParam2Sum = true; }, allBut({})},
      // Without valid pointers no block is read; scan and accessory, always read, are damaged.
      {"radio-wide", [](CodeplugPlan& s) { s.badRadioWideSum = true; },
       {"params", "header"}},
      {"extended", bad(CpBlock::Extended), allBut({"extended", "encode", "decode", "formats"})},
      {"scan", bad(CpBlock::Scan), allBut({"scan"})},
      {"personality", bad(CpBlock::Personality), allBut({"modes"})},
      {"signalling", bad(CpBlock::Signalling), allBut({"signalling"})},
      {"accessory", bad(CpBlock::Accessory), allBut({"accessory"})},
      {"phone", bad(CpBlock::Phone), allBut({"phone"})},
      {"call list", bad(CpBlock::CallList), allBut({"calls"})},
      {"encode", bad(CpBlock::Encode), allBut({"encode"})},
      {"decode", bad(CpBlock::Decode), allBut({"decode"})},
      {"formats", bad(CpBlock::Formats), allBut({"formats"})},
  };
  // The undamaged decode proves that every marker can be found. It also leaves a full model
  // behind, so a block skipped in the first row would show up if its old contents survived.
  ASSERT_EQ(decode(buildCodeplug(test::fullPlan())), kCpDecodeOk);
  EXPECT_EQ(decoded(), allBut({}));
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    CodeplugPlan plan = test::fullPlan();
    r.change(plan);
    EXPECT_EQ(decode(buildCodeplug(plan)), kCpDamaged);
    // One bad block is enough to leave no codeplug held, even though the other blocks were
    // decoded.
    EXPECT_EQ(shared().cpstate, kCpNone);
    EXPECT_EQ(decoded(), r.expected);
  }
}

TEST_F(DamageTest, CountsBeyondTheSlotsAreDamagedBlocks) {
  struct Row {
    CpBlock block;
    std::size_t entries;
    std::function<int(const CpMain&)> count;
  } rows[] = {
      {CpBlock::Signalling, 32, [](const CpMain& m) { return int(m.sigCount); }},
      {CpBlock::Phone, 17, [](const CpMain& m) { return int(m.phoneCount); }},
      {CpBlock::CallList, 127, [](const CpMain& m) { return int(m.callCount); }},
      {CpBlock::Accessory, 7, [](const CpMain& m) { return int(m.pinCount); }},
      {CpBlock::Encode, 129, [](const CpMain& m) { return int(m.encodeCount); }},
      {CpBlock::Decode, 33, [](const CpMain& m) { return int(m.decodeCount); }},
      {CpBlock::Formats, 3, [](const CpMain& m) { return int(m.formatCount); }},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(static_cast<int>(r.block));
    CodeplugPlan plan = test::fullPlan();
    BlockPlan* b = test::findBlock(plan, r.block);
    // Replaces the block's entries with more than its slots can take; the two bytes in each entry
    // are mere filler.
    b->entries.assign(r.entries, std::vector<std::uint8_t>{0x44, 0x45});
    EXPECT_EQ(decode(buildCodeplug(plan)), kCpDamaged);
    // An excessive count is not cut down to the slots: the whole block is refused and its count
    // stays 0.
    EXPECT_EQ(r.count(*cp.cpmain), 0);
    std::set<std::string> got = decoded();
    // None of these three is enlarged by any row, so they must be present whichever block was
    // refused.
    EXPECT_TRUE(got.count("modes") && got.count("scan") && got.count("header"));
  }
}

TEST_F(DamageTest, ModeCountIsHeldToModelAndSlots) {
  struct Row {
    std::uint8_t code1;
    bool large;
    std::uint8_t band;
    std::size_t modes;
    // Unlike the other blocks, modes keep a limited count when there are too many: 17 modes on the
    // small model leave modeCount at 16.
    int held;
    std::uint16_t result;
  } rows[] = {
      {test::kSmallModel, false, test::kVhfCode, 16, 16, kCpDecodeOk},
      {test::kSmallModel, false, test::kVhfCode, 17, 16, kCpDamaged},  // model maximum 16
      {test::kManyModel, true, test::kVhfCode, 99, 99, kCpDecodeOk},
      {test::kManyModel, true, test::kVhfCode, 100, 99, kCpDamaged},   // 99 mode slots
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.modes);
    CodeplugPlan plan = test::smallPlan();
    plan.code1 = r.code1, plan.large = r.large, plan.bandCode = r.band;
    auto& entries = plan.blocks[0].entries;
    entries.clear();
    for (std::size_t i = 1; i <= r.modes; ++i)
      entries.push_back(test::modeEntry({.number = static_cast<std::uint8_t>(i), .rx = 1}));
    EXPECT_EQ(decode(buildCodeplug(plan)), r.result);
    EXPECT_EQ(cp.cpmain->modeCount, r.held);
    // The limited count does not mean that modes were read. With 100 modes modeCount is 99, yet
    // even slot 1 stays empty.
    EXPECT_EQ(cp.cplists->slots[1].present, r.result == kCpDecodeOk ? 1 : 0);
  }
}

TEST_F(DamageTest, PointersOutsideTheImage) {
  auto ptr = [](CpBlock b, std::uint16_t value) {
    return [b, value](CodeplugPlan& s) { test::findBlock(s, b)->pointer = value; };
  };
  auto zero = [](CpBlock b) {
    return [b](CodeplugPlan& s) { test::findBlock(s, b)->zeroPointer = true; };
  };
  // A zero pointer means "no such block" for the personality block and is no error, while scan and
  // accessory must be there. For the phone row, 0x7FFF is image offset 0x9FF, the last of 2560
  // bytes, so the count byte would be at 0xA00, outside.
  struct Row {
    const char* name;
    std::function<void(CodeplugPlan&)> change;
    std::uint16_t result;
    std::set<std::string> expected;
  } rows[] = {
      {"personality pointer 0 is absent", zero(CpBlock::Personality), kCpDecodeOk, allBut({"modes"})},
      {"scan pointer 0", zero(CpBlock::Scan), kCpDamaged, allBut({"scan"})},
      {"accessory pointer 0", zero(CpBlock::Accessory), kCpDamaged, allBut({"accessory"})},
      {"below the external area", ptr(CpBlock::Signalling, 0x77F0), kCpDamaged, allBut({"signalling"})},
      {"beyond the external area", ptr(CpBlock::Signalling, 0xFFFE), kCpDamaged, allBut({"signalling"})},
      {"count byte past the end", ptr(CpBlock::Phone, 0x7FFF), kCpDamaged, allBut({"phone"})},
      {"sequence pointer past the image", ptr(CpBlock::Formats, 0x8000), kCpDamaged, allBut({"formats"})},
      {"extended block past the image", ptr(CpBlock::Extended, 0xFFFF), kCpDamaged,
       allBut({"extended", "encode", "decode", "formats"})},
      {"misplaced by one",
       [](CodeplugPlan& s) { test::findBlock(s, CpBlock::Decode)->pointerShift = 1; }, kCpDamaged,
       allBut({"decode"})},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    CodeplugPlan plan = test::fullPlan();
    r.change(plan);
    EXPECT_EQ(decode(buildCodeplug(plan)), r.result);
    EXPECT_EQ(decoded(), r.expected);
  }
}

TEST_F(DamageTest, EntriesRunningPastTheEnd) {
  CodeplugPlan plan = test::fullPlan();
  test::findBlock(plan, CpBlock::CallList)->pointer = 0x7FF8;  // image offset 0x9F8
  std::vector<std::uint8_t> img = buildCodeplug(plan);
  // Patched after building, so that a plausible block start lies right at the end of the image.
  img[0x9F8] = 0x30, img[0x9F9] = 5;  // five calls need 63 bytes, 8 are left
  EXPECT_EQ(decode(img), kCpDamaged);
  // Five calls would fit the slots; it is the missing bytes that refuse the block.
  EXPECT_EQ(cp.cpmain->callCount, 0);
  EXPECT_EQ(decoded(), allBut({"calls"}));
}

TEST_F(DamageTest, SmallModelBlocksStayInTheFirst512Bytes) {
  CodeplugPlan plan = test::smallPlan();
  // The limit comes from the model, not from the buffer: the image is enlarged to 2560 bytes so
  // that offset 0x200 exists, and the block must still be refused.
  test::findBlock(plan, CpBlock::Personality)->pointer = 0xB800;  // offset 0x200 of 2560
  std::vector<std::uint8_t> img = buildCodeplug(plan);
  img.resize(kCpSizeLarge);
  // Copies the three-mode personality block, a 3-byte start and three 18-byte entries, 57 bytes in
  // all. Resizing first matters, as it may move the buffer and the target must exist.
  std::copy_n(img.begin() + 0x77, 3 + 18 * 3, img.begin() + 0x200);
  EXPECT_EQ(decode(img), kCpDamaged);
  EXPECT_EQ(cp.cplists->slots[1].present, 0);
}

TEST_F(DamageTest, ShortImagesAreDamaged) {
  std::vector<std::uint8_t> img = buildCodeplug(test::fullPlan());
  // Nothing at all, a cut inside the header, and one byte less than the smallest image.
  for (std::size_t size : {0, 17, 511}) {
    SCOPED_TRACE(size);
    EXPECT_EQ(decode(std::vector<std::uint8_t>(img.begin(), img.begin() + size)), kCpDamaged);
    EXPECT_EQ(shared().cpstate, kCpNone);
  }
  // A large model's blocks in a buffer of 512 bytes lie outside it.
  img.resize(kCpSizeSmall);
  EXPECT_EQ(decode(img), kCpDamaged);
  EXPECT_EQ(cp.cplists->slots[1].present, 0);
}

TEST_F(DamageTest, ExtendedPointersCountOnlyWithBothBytesInside) {
  for (int length : {6, 7}) {
    SCOPED_TRACE(length);
    CodeplugPlan plan = test::fullPlan();
    // The block's first three bytes are not part of extra, hence length - 3. The encode pointer
    // takes bytes 5 and 6, so length 6 holds half of it and length 7 all of it.
    test::findBlock(plan, CpBlock::Extended)->extra.assign(length - 3, 0xE0);
    plan.blocks.erase(plan.blocks.end() - 2, plan.blocks.end());  // decode and formats
    EXPECT_EQ(decode(buildCodeplug(plan)), kCpDecodeOk);
    // Half a pointer counts as no pointer, not as damage: the result is good and no encode entry
    // is read.
    EXPECT_EQ(cp.cpmain->encodeCount, length == 7 ? 1 : 0);
  }
}

TEST_F(DamageTest, ExtendedLengthKeepsItsFirstValue) {
  auto withLength = [](int length) {
    CodeplugPlan plan = test::fullPlan();
    test::findBlock(plan, CpBlock::Extended)->extra.assign(length - 3, 0xE7);
    return buildCodeplug(plan);
  };
  ASSERT_EQ(decode(withLength(20)), kCpDecodeOk);
  // The order of the three decodes is the point of the test. The first sets extrwlen to 20, the
  // shorter one is filled up to 20, and the longer one keeps its own 30 without changing extrwlen.
  ASSERT_EQ(decode(withLength(14)), kCpDecodeOk);
  EXPECT_EQ(cp.extrwlen, 20);
  EXPECT_EQ(cp.cpmain->extrwLength, 20);  // padded to the first length
  EXPECT_EQ(cp.cplists->extended[13], 0xE7);
  // The 14 bytes end at index 13, so 14 to 19 must be zero rather than left from the 20-byte
  // block.
  for (int i = 14; i < 20; ++i) EXPECT_EQ(cp.cplists->extended[i], 0) << i;
  ASSERT_EQ(decode(withLength(30)), kCpDecodeOk);
  EXPECT_EQ(cp.extrwlen, 20);
  EXPECT_EQ(cp.cpmain->extrwLength, 30);
}

TEST_F(DamageTest, NothingOfThePreviousCodeplugSurvives) {
  ASSERT_EQ(decode(buildCodeplug(test::fullPlan())), kCpDecodeOk);
  // Makes sure mode 4 was filled at first; otherwise finding it empty later would prove nothing.
  ASSERT_EQ(cp.cpmain->modes[4].prio1, 4);
  CodeplugPlan plan = test::fullPlan();
  auto& entries = test::findBlock(plan, CpBlock::Personality)->entries;
  entries.resize(2);
  // Relies on signalling being third in the full plan's block list.
  plan.blocks.erase(plan.blocks.begin() + 2);  // no signalling block
  ASSERT_EQ(decode(buildCodeplug(plan)), kCpDecodeOk);
  const CpMain& m = *cp.cpmain;
  EXPECT_EQ(m.modeCount, 2);
  // Comparing with a default record checks every field, including scan and priority values that
  // normalising wrote.
  EXPECT_EQ(m.modes[4], ModeRec{});
  EXPECT_EQ(m.modes[3], ModeRec{});
  EXPECT_EQ(cp.cplists->slots[3], ModeSlot{});
  EXPECT_EQ(cp.cplists->modeFlags[4], Bytes<8>{});
  EXPECT_EQ(m.sigCount, 0);
  EXPECT_EQ(cp.cplists->signalling[2], Bytes<24>{});
}

}  // namespace
}  // namespace zd418
