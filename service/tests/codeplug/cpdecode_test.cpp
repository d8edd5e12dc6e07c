// The codeplug decoder over built codeplugs: what a good codeplug fills in, and the result
// codes of the header, version, band and squelch checks.
#include "service/bus/bus.h"
#include "service/codeplug/cpdecode.h"

#include <gtest/gtest.h>

#include "service/bus/radio.h"
#include "service/codeplug/codeplug.h"
#include "service/codeplug/workmodel.h"
#include "service/modelfile/model.h"
#include "service/pc/platform.h"
#include "service/state/shared.h"
#include "service/tests/support/codeplug_fixture.h"

namespace zd418 {
namespace {

using test::buildCodeplug;
using test::CodeplugPlan;

// Decodes undamaged images and images that fail one or more of the decoder's checks, then looks at
// the working model field by field. Each test takes a small or full plan, changes it where needed,
// builds the bytes and calls decode, which selects the model, fills the shared state and returns
// one result code. Frequencies in the working model are in kHz, and modes, pins and list entries
// count from 1. The fake clock and the port record the delay and the model selection, so these can
// be checked as well as the data.
class DecodeTest : public test::CodeplugTest {
 protected:
  CpModel& cp = cpmodel();
  CpMain& main() { return *cp.cpmain; }
  CpLists& lists() { return *cp.cplists; }
};

TEST_F(DecodeTest, SmallCodeplugFillsTheWorkingModel) {
  std::vector<std::uint8_t> img = buildCodeplug(test::smallPlan());
  ASSERT_EQ(decode(img), kCpDecodeOk);
  EXPECT_EQ(shared().cpstate, kCpHeld);
  EXPECT_GE(clock.nowMicros(), 1000000);  // the bus layer's 1000 ms delay
  // The upper bound leaves room for one wait of a second and no second one.
  EXPECT_LT(clock.nowMicros(), 1010000);
  ASSERT_EQ(port.models.size(), 1u);
  EXPECT_EQ(port.models[0], modelstate().modeltext);
  EXPECT_EQ(main().serial, "1234567890");
  EXPECT_EQ(radiostate().keptSerial, "1234567890");
  EXPECT_EQ(radiostate().code1, test::kSmallModel);
  EXPECT_EQ(radiostate().code2, 0x10);
  EXPECT_EQ(main().modeltext, "ZD418-SMALL ");
  EXPECT_EQ(main().headerA, 0xA1);
  EXPECT_EQ(main().headerB, 0xB2);
  EXPECT_EQ(lists().version, "\x03");
  EXPECT_EQ(cp.versionText, "003");
  EXPECT_EQ(cp.helpValue, 7);
  EXPECT_EQ(lists().bandClass, 2);
  // The 82 parameter bytes run from 0x12 to 0x63, so the radio-wide bytes follow directly at 0x64.
  // The length compared is that of the working model's array, so the image must reach at least
  // that far.
  EXPECT_TRUE(std::equal(lists().params.begin(), lists().params.end(), img.begin() + 0x12));
  EXPECT_TRUE(std::equal(lists().radioWide.begin(), lists().radioWide.end(), img.begin() + 0x64));
  EXPECT_TRUE(std::equal(cp.svcarea.begin(), cp.svcarea.end(), img.begin() + 0x1F0));
  EXPECT_EQ(cp.cplimits->modeMax, 16);
  EXPECT_EQ(cp.cplimits->text, "0/0/16");
  EXPECT_EQ(main().modeCount, 3);
  EXPECT_EQ(main().modeCountCopy, 3);
  EXPECT_EQ(cp.lastModeNumber, 3);
}

TEST_F(DecodeTest, ModeRecordsAndSlots) {
  ASSERT_EQ(decode(buildCodeplug(test::smallPlan())), kCpDecodeOk);
  struct Row {
    // Worked from the step counts in the plan: mode 1 receives at 136000 + 3687 * 5 = 154435 and
    // transmits at 136000 + 2950 * 6.25 = 154437.5. A transmit value of 0 means the mode only
    // receives.
    double rx, tx;
    std::uint8_t rxtype, txtype;
    const char *rxcode, *txcode, *number;
    // Bits 2-3 give the receive kind and bits 0-1 the transmit kind. 0x05 holds 1 and 1, both
    // tone; 0x1A holds 2 and 2, both inverted codes.
    std::uint16_t squelch;
  } rows[] = {
      {154435, 154437.5, kSqTone, kSqTone, " 670", " 670", "01", 0x05},
      {136005, 136010, kSqInverted, kSqInverted, "023 ", "777 ", "12", 0x1A},
      {136015, 0, kSqCarrier, kSqCarrier, "0000", "0000", "03", 0xFF},
  };
  for (int i = 1; i <= 3; ++i) {
    SCOPED_TRACE(i);
    const Row& r = rows[i - 1];
    const ModeRec& m = main().modes[i];
    EXPECT_DOUBLE_EQ(m.rxfreq, r.rx);
    EXPECT_DOUBLE_EQ(m.txfreq, r.tx);
    EXPECT_EQ(m.rxtype, r.rxtype);
    EXPECT_EQ(m.txtype, r.txtype);
    EXPECT_EQ(m.rxcode, r.rxcode);
    EXPECT_EQ(m.txcode, r.txcode);
    EXPECT_EQ(m.squelch, r.squelch);
    const ModeSlot& s = lists().slots[i];
    // The number comes from the mode's entry and index from its position, so the second mode shows
    // "12" with index 2.
    EXPECT_EQ(s.number, r.number);
    EXPECT_EQ(s.present, 1);
    EXPECT_EQ(s.index, i);
    EXPECT_EQ(s.scan, 0);
    EXPECT_EQ(lists().modeFlags[i][0], 1);
    // The first flag is set for every mode here, the second only where there is a transmit
    // frequency.
    EXPECT_EQ(lists().modeFlags[i][1], r.tx > 0 ? 1 : 0);
  }
  const ModeRec& m1 = main().modes[1];
  EXPECT_EQ(m1.options, (std::array<std::uint16_t, 3>{0x1F, 2, 3}));
  EXPECT_EQ(m1.rxsig, 4);
  EXPECT_EQ(m1.txsig, 5);
  EXPECT_EQ(m1.option6, 6);
  EXPECT_EQ(lists().slots[4].present, 0);
}

TEST_F(DecodeTest, FullCodeplugFillsEveryBlock) {
  ASSERT_EQ(decode(buildCodeplug(test::fullPlan())), kCpDecodeOk);
  EXPECT_EQ(shared().cpstate, kCpHeld);
  EXPECT_EQ(main().extrwLength, 20);
  EXPECT_EQ(cp.extrwlen, 20);
  EXPECT_EQ(lists().extended[0], 0x56);
  EXPECT_EQ(lists().extended[19], 0xE0);
  EXPECT_EQ(lists().scanBlock[0], 0x10);
  EXPECT_EQ(cp.priomode, 3);
  EXPECT_EQ(main().modeCount, 4);
  // Each mode scans 1-4; normalising takes out its own number and the priority mode.
  const ModeRec& m1 = main().modes[1];
  EXPECT_EQ(m1.scan[2], 2);
  EXPECT_EQ(m1.scan[4], 4);
  // A scan element holds its own mode number or 0, so a sum of 0 shows both were taken out.
  EXPECT_EQ(m1.scan[1] + m1.scan[3], 0);
  // prio1 is the mode's own number and prio2 the priority mode, here 3. Mode 3 is the priority
  // mode itself, so its prio2 below is 0.
  EXPECT_EQ(m1.prio1, 1);
  EXPECT_EQ(m1.prio2, 3);
  EXPECT_EQ(main().modes[3].prio2, 0);
  EXPECT_EQ(lists().slots[1].scan, 1);
  EXPECT_EQ(main().sigCount, 2);
  EXPECT_EQ(lists().signalling[1][0], 0x2C);
  EXPECT_EQ(get16(lists().signalling[2], kSigUnitIdPos), 0x12AB);  // from the serial number
  EXPECT_EQ(main().phoneCount, 2);
  EXPECT_EQ(lists().phoneSetting, 0x66);
  EXPECT_EQ(lists().phones[1][0], 0x91);
  EXPECT_EQ(lists().phones[1][2], 2);
  EXPECT_EQ(main().callCount, 2);
  EXPECT_EQ(lists().calls[2][0], 0xC2);
  EXPECT_EQ(main().pinCount, 3);
  // The second header byte is the pin count, 3, the same as pinCount.
  EXPECT_EQ(cp.cppins->header, (Bytes<6>{0x50, 3, 0xA2, 0xA3, 0xA4, 0xA5}));
  EXPECT_EQ(cp.cppins->words, (std::array<std::uint16_t, 3>{0xA6, 0xA7, 0xA8}));
  EXPECT_EQ(cp.cppins->function[3], 0x13);
  EXPECT_EQ(cp.cppins->attribute[3], 0x23);
  EXPECT_EQ(main().encodeCount, 1);
  EXPECT_EQ(lists().encodes[1][0], 0xE1);
  EXPECT_EQ(lists().decodes[1][1], 2);
  EXPECT_EQ(lists().formats[1][1], 3);
  EXPECT_EQ(main().displayLength, 0);
}

TEST_F(DecodeTest, ReorderedBlocksDecodeAlike) {
  CodeplugPlan plan = test::fullPlan();
  // Blocks are found through their pointers, so their order in the image must not matter. Priority
  // mode 3 must still be known although scan no longer stands where the full plan puts it.
  std::reverse(plan.blocks.begin(), plan.blocks.end());
  ASSERT_EQ(decode(buildCodeplug(plan)), kCpDecodeOk);
  EXPECT_EQ(cp.priomode, 3);
  EXPECT_EQ(main().modeCount, 4);
  EXPECT_EQ(lists().formats[1][0], 0xF1);
  EXPECT_EQ(cp.cppins->function[1], 0x11);
}

TEST_F(DecodeTest, ResultCodesAndLastFailureWins) {
  // Each failure overwrites the result of an earlier one, while decoding goes on. The combined
  // rows pin the order of the checks: header sum before model, model before band, version before
  // radio-wide sum, and parameter sum before squelch.
  struct Row {
    const char* name;
    std::function<void(CodeplugPlan&)> change;
    std::uint16_t result;
  } rows[] = {
      {"good", [](CodeplugPlan&) {}, kCpDecodeOk},
      {"version 2", [](CodeplugPlan& s) { s.version = 2; }, kCpDecodeOk},
      {"version 4", [](CodeplugPlan& s) { s.version = 4; }, kCpBadVersion},
      {"version 1", [](CodeplugPlan& s) { s.version = 1; }, kCpBadVersion},
      {"feature bit 4 model", [](CodeplugPlan& s) { s.code1 = test::kBit4Model; s.bandCode = 0x4C; },
       kCpBadVersion},
      {"band mismatch", [](CodeplugPlan& s) { s.bandCode = test::kUhfCode; }, kCpBandMismatch},
      {"unknown model, band kept", [](CodeplugPlan& s) { s.code1 = 0x77; s.bandCode = 0x10; },
       kCpUnknownModel},
      {"unknown model then band", [](CodeplugPlan& s) { s.code1 = 0x77; }, kCpBandMismatch},
      {"header sum then model", [](CodeplugPlan& s) { s.badHeaderSum = true; s.code1 = 0x77;
                                                      // Band code 0x10 gives class 0, equal to the kept
                                                      // class, so no band mismatch follows to replace the
                                                      // unknown-model result.
                                                      s.bandCode = 0x10; }, kCpUnknownModel},
      {"version then radio-wide sum", [](CodeplugPlan& s) { s.version = 9; s.badRadioWideSum = true; },
       kCpDamaged},
      {"header sum then squelch", [](CodeplugPlan& s) { s.badParam2Sum = true;
                                                        // Byte 9 of the second mode's entry is its squelch
                                                        // byte, and 0x03 is transmit kind 3, which is not
                                                        // valid.
                                                        s.blocks[0].entries[1][9] = 0x03; },
       kCpBadSquelch},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    CodeplugPlan plan = test::smallPlan();
    r.change(plan);
    // Rows before this one select models and so leave a band class behind. Without the reset, the
    // rows with an unknown model would depend on their place in the table.
    modelstate().modelband = 0;  // the band class a failed selection keeps
    EXPECT_EQ(decode(buildCodeplug(plan)), r.result);
    EXPECT_EQ(shared().cpstate, r.result == kCpDecodeOk ? kCpHeld : kCpNone);
  }
}

TEST_F(DecodeTest, UnknownModelDecodesFixedBlocksAndModesOnly) {
  CodeplugPlan plan = test::smallPlan();
  plan.code1 = 0x77;
  plan.bandCode = 0x10;  // class 0, as kept from no selection
  // A value no model here sets, so that finding it afterwards shows the limits were left alone.
  cp.cplimits->modeMax = 55;
  ASSERT_EQ(decode(buildCodeplug(plan)), kCpUnknownModel);
  EXPECT_TRUE(port.models.empty());
  EXPECT_EQ(cp.cplimits->modeMax, 55);  // not reset
  // Without a model the header texts stay empty, though the same image fills them when the model
  // is known.
  EXPECT_EQ(main().modeltext, "");
  EXPECT_EQ(main().serial, "");
  EXPECT_EQ(lists().version, "");
  EXPECT_EQ(main().modeCount, 3);
  EXPECT_EQ(lists().slots[3].present, 1);
  EXPECT_DOUBLE_EQ(main().modes[1].rxfreq, 154435);
}

TEST_F(DecodeTest, BandMismatchStoresClassAndStillConvertsModes) {
  CodeplugPlan plan = test::smallPlan();
  plan.bandCode = 0x10;  // names no band class
  ASSERT_EQ(decode(buildCodeplug(plan)), kCpBandMismatch);
  EXPECT_EQ(lists().bandClass, 0);
  // The parameter block is not stored on a mismatch.
  EXPECT_EQ(lists().params, Bytes<82>{});
  EXPECT_DOUBLE_EQ(main().modes[1].rxfreq, 154435);  // 136 MHz origin of class 0
  plan.bandCode = test::kUhfCode;
  ASSERT_EQ(decode(buildCodeplug(plan)), kCpBandMismatch);
  EXPECT_EQ(lists().bandClass, 4);
  // The class from the codeplug, not the model's, chooses the origin: 402590 + 18435 = 421025 kHz.
  EXPECT_DOUBLE_EQ(main().modes[1].rxfreq, 402590 + 3687 * 5);
}

TEST_F(DecodeTest, InvalidSquelchStopsAtThatMode) {
  struct Row {
    // The first two rows fail on the kind itself. The last two have the valid kind 1, tone, and
    // fail on the code that goes with it.
    const char* name;
    std::uint8_t squelch;
    std::uint16_t rxCode, txCode;
  } rows[] = {
      {"receive kind 3", 0x0C, 0, 0},
      {"transmit kind 3", 0x03, 0, 0},
      {"receive tone too high", 0x04, 1, 0},
      {"transmit tone too high", 0x01, 0, 50},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    CodeplugPlan plan = test::smallPlan();
    // The scan model and the scan block are needed so that scan bitmaps are read at all; the last
    // check below looks at one.
    plan.code1 = test::kScanModel;
    plan.bandCode = test::kUhfCode;
    plan.large = true;
    auto& entries = plan.blocks[0].entries;
    entries.clear();
    // Each mode's bitmap names only itself, as bit 15 stands for mode 1: mode 3 gets 0x8000 >> 2 =
    // 0x2000.
    for (std::uint8_t i = 1; i <= 5; ++i)
      entries.push_back(test::modeEntry({.number = i, .rx = i, .tx = i, .scanBits = static_cast<std::uint16_t>(0x8000 >> (i - 1))}));
    entries[2][9] = r.squelch;
    // Codes are stored high byte first, receive in bytes 5-6 and transmit in 7-8, so 50 becomes
    // 0x00, 0x32.
    entries[2][5] = static_cast<std::uint8_t>(r.rxCode >> 8), entries[2][6] = static_cast<std::uint8_t>(r.rxCode);
    entries[2][7] = static_cast<std::uint8_t>(r.txCode >> 8), entries[2][8] = static_cast<std::uint8_t>(r.txCode);
    plan.blocks.push_back({CpBlock::Scan});
    ASSERT_EQ(decode(buildCodeplug(plan)), kCpBadSquelch);
    // The count is stored before the modes are converted, so it says 5 while only modes 1 and 2
    // are present.
    EXPECT_EQ(main().modeCount, 5);
    EXPECT_EQ(lists().slots[2].present, 1);
    EXPECT_EQ(lists().slots[3].present, 0);
    EXPECT_EQ(main().modes[4].rxfreq, 0);
    // Normalising would have removed the mode's own number, so its presence shows that step was
    // not reached.
    EXPECT_EQ(main().modes[1].scan[1], 1);  // not normalised
  }
}

TEST_F(DecodeTest, ReceiveShiftModels) {
  CodeplugPlan plan = test::smallPlan();
  plan.code1 = test::kShiftModel;
  plan.bandCode = test::kUhfCode;
  ASSERT_EQ(decode(buildCodeplug(plan)), kCpDecodeOk);
  // The receive frequency carries a shift of -200 kHz, giving 420825; the transmit one has none
  // and gives 420868.75.
  EXPECT_DOUBLE_EQ(main().modes[1].rxfreq, 402590 + 3687 * 5 - 200);
  EXPECT_DOUBLE_EQ(main().modes[1].txfreq, 402431.25 + 2950 * 6.25);
}

TEST_F(DecodeTest, ScanBitmapsOnlyWithScanAndWithoutFeature8) {
  // One model has a scan block but takes no bitmaps, the other has no scan block. Both images
  // carry bitmap bits, and both must leave the scan array empty.
  for (std::uint8_t code1 : {test::kNoMapModel, test::kSmallModel}) {
    SCOPED_TRACE(int(code1));
    CodeplugPlan plan = test::smallPlan();
    plan.code1 = code1;
    plan.large = code1 == test::kNoMapModel;
    plan.bandCode = plan.large ? test::kUhfCode : test::kVhfCode;
    plan.blocks[0].entries[0][16] = 0xE0;  // modes 1, 2 and 3
    test::BlockPlan scan{CpBlock::Scan};
    scan.extra = {0, 0, 0, 0xFF};  // no priority mode
    if (plan.large) plan.blocks.push_back(scan);
    // A planted value: the large model's scan block must replace it with 0, while the small one
    // must leave it.
    cp.priomode = 7;
    ASSERT_EQ(decode(buildCodeplug(plan)), kCpDecodeOk);
    EXPECT_EQ(main().modes[1].scan, (std::array<std::uint16_t, 17>{}));
    EXPECT_EQ(main().modes[1].prio1, 0);
    EXPECT_EQ(cp.priomode, plan.large ? 0 : 7);  // only the scan block sets it
  }
}

TEST_F(DecodeTest, AFailedVersionCheckWaitsOneSecondOnTheBusDelay) {
  CodeplugPlan plan = test::smallPlan();
  plan.version = 7;
  EXPECT_EQ(decode(buildCodeplug(plan)), kCpBadVersion);
  // 1000 ms as ms + 1 ticks of the 1194-count timer.
  EXPECT_EQ(clock.nowMicros(), std::int64_t{1001} * 1194 * 1000000 / kTimerHz);
}

TEST_F(DecodeTest, AllocatesTheWorkingModelWhenStartUpDidNot) {
  std::vector<std::uint8_t> img = buildCodeplug(test::smallPlan());
  // Drops one part of the working model; decode has to allocate it again before it writes there.
  cp.cpmain.reset();
  EXPECT_EQ(decode(img), kCpDecodeOk);
  ASSERT_TRUE(cp.allocated());
  EXPECT_EQ(main().modeCount, 3);
  cp.cplists.reset();
  // From here every allocation is refused, so the missing lists cannot be replaced. decode must
  // then return an error and drop the codeplug held since the first decode.
  platform().machine.heap.refuse = [](std::size_t) { return true; };
  EXPECT_EQ(decode(img), kCpDamaged);
  EXPECT_FALSE(cp.cplists);
  EXPECT_EQ(shared().cpstate, kCpNone);
}

}  // namespace
}  // namespace zd418
