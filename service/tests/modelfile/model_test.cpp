// Model selection over the fixture's models, and the band class of band codes.
#include "service/modelfile/model.h"

#include <gtest/gtest.h>

#include "service/modelfile/mdf.h"
#include "service/tests/support/mdf_fixture.h"
#include "service/tests/support/temp_drive.h"

namespace zd418 {
namespace {

// Decodes models from a freshly written model file and checks what modeldec leaves in the shared
// model state. modeldec looks a record up by its two codes and returns 1 when it is found, 0 when
// the file has no such model and -1 when the file is gone. Because the state outlives a call, a
// result can depend on the one before: a type-10 model and a failed lookup keep the band class,
// and bandflag switches some models to other ranges. The band class functions work from their
// arguments and are tested without a file.
class ModelTest : public ::testing::Test {
 protected:
  void SetUp() override { test::standardModels().write(tmp.path("ZD418.MDF")); }
  test::TempDrive tmp;
  ModelState& m = modelstate();
};

struct Expect {
  std::uint8_t code1, code2;
  const char* text;
  int band;
  // One value for both steps: 5000 means the pair 5000 and 6250, another value means that step
  // twice.
  std::uint32_t step;
  double low1, high1;
  int modemax, power;
  int largeMemory, accessory, accessoryOnly, carrier, bit4, family;
  int vhf, uhf, b800, low;
};

TEST_F(ModelTest, SelectsEveryFixtureModel) {
  m.modelband = 5;  // what a type-10 model keeps
  // The rows are decoded in this order, and it matters for ZD418-T10: its class 7 and its uhf flag
  // are left from ZD418-V8 in the row before.
  const Expect rows[] = {
      // code1 code2 text          band step   low1   high1  max pow  lm acc ao cs  b4  fam v u 8 l
      {0x01, 0x10, "ZD418-SMALL ", 2, 5000, 136.0, 174.0, 16, 25, 0, 0, 0, 1, 4096, 0, 1, 0, 0, 0},
      {0x02, 0x10, "ZD418-LARGE ", 2, 5000, 136.0, 174.0, 99, 25, 1, 0, 0, 1, 4096, 0, 1, 0, 0, 0},
      {0x07, 0x10, "ZD418-ACC   ", 2, 5000, 136.0, 174.0, 16, 25, 0, 1, 1, 1, 4096, 0, 1, 0, 0, 0},
      {0x08, 0x10, "ZD418-ACCL  ", 2, 5000, 136.0, 174.0, 99, 25, 1, 1, 0, 1, 4096, 0, 1, 0, 0, 0},
      {0x0A, 0x10, "ZD418-800   ", 9, 12500, 806.0, 825.0, 48, 35, 1, 0, 0, 1, 4096, 0, 0, 0, 1, 0},
      {0x0B, 0x10, "ZD418-LOW   ", 11, 5000, 29.0, 36.0, 16, 60, 0, 0, 0, 0, 4096, 0, 0, 0, 0, 1},
      {0x0C, 0x10, "ZD418-V6    ", 5, 5000, 403.0, 430.0, 32, 40, 1, 0, 0, 1, 4096, 0, 0, 1, 0, 0},
      {0x0D, 0x10, "ZD418-V8    ", 7, 5000, 450.0, 470.0, 32, 40, 1, 0, 0, 1, 4096, 0, 0, 1, 0, 0},
      {0x0E, 0x10, "ZD418-T10   ", 7, 5000, 896.0, 941.0, 32, 40, 0, 0, 0, 1, 4096, 0, 0, 1, 0, 0},
      {0xD5, 0x10, "ZD418-D5    ", 6, 5000, 385.0, 415.0, 32, 40, 1, 0, 0, 1, 4096, 0, 0, 1, 0, 0},
      {0x0F, 0x10, "ZD418-B4    ", 3, 5000, 136.0, 174.0, 16, 25, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0},
      {0x21, 0x29, "WX620-REP   ", 3, 5000, 136.0, 174.0, 16, 100, 1, 0, 0, 1, 4096, 1, 1, 0, 0, 0},
  };
  for (const Expect& e : rows) {
    SCOPED_TRACE(e.text);
    ASSERT_EQ(modeldec(e.code1, e.code2), 1);
    EXPECT_EQ(m.modeltext, e.text);
    EXPECT_EQ(m.code1, e.code1);
    EXPECT_EQ(m.modelband, e.band);
    EXPECT_EQ(m.step1, e.step == 5000 ? 5000u : e.step);
    EXPECT_EQ(m.step2, e.step == 5000 ? 6250u : e.step);
    EXPECT_DOUBLE_EQ(m.limits[0], e.low1);
    EXPECT_DOUBLE_EQ(m.limits[1], e.high1);
    EXPECT_EQ(m.modemax, e.modemax);
    EXPECT_EQ(m.ratedPower, e.power);
    EXPECT_EQ(m.has(kFeatLargeMemory), e.largeMemory);
    EXPECT_EQ(m.blockmode, e.largeMemory);
    EXPECT_EQ(m.blockmodeCompanion, e.largeMemory);
    EXPECT_EQ(m.has(kFeatAccessory), e.accessory);
    EXPECT_EQ(m.accessoryOnly, e.accessoryOnly);
    EXPECT_EQ(m.carrierSquelch, e.carrier);
    EXPECT_EQ(m.bit4Value, e.bit4);
    EXPECT_EQ(m.family, e.family);
    EXPECT_EQ(m.vhf, e.vhf);
    EXPECT_EQ(m.uhf, e.uhf);
    EXPECT_EQ(m.band800, e.b800);
    EXPECT_EQ(m.lowBand, e.low);
  }
}

TEST_F(ModelTest, FeatureWordBitsBecomeFlags) {
  ASSERT_EQ(modeldec(0x09, 0x10), 1);  // feature word 0x8C24
  // 0x8C24 has bits 2, 5, 10, 11 and 15 set, and element n of feature holds bit n as 0 or 1.
  for (int bit = 0; bit < 16; ++bit)
    EXPECT_EQ(m.feature[bit], (0x8C24 >> bit) & 1) << "bit " << bit;
  EXPECT_TRUE(m.has(kFeatExtended) && m.has(kFeatCallList) && m.has(kFeatScan) && m.has(kFeatSignalling));
  EXPECT_EQ(m.description, "UHF MOBILE    ");
  // limits holds three pairs of low and high: index 2 is the low end of the second range, index 5
  // the high end of the third.
  EXPECT_DOUBLE_EQ(m.limits[2], 430.0);
  EXPECT_DOUBLE_EQ(m.limits[5], 470.0);
  ASSERT_EQ(modeldec(0x06, 0x10), 1);
  EXPECT_TRUE(m.has(kFeatPhone));
  EXPECT_FALSE(m.has(kFeatExtended));
}

TEST_F(ModelTest, VariantFlagOverridesTheRangesOfTypes6To8) {
  struct Row {
    std::uint8_t code1;
    std::array<double, 6> limits;
  };
  // Set once for all rows, as modeldec reads the flag and leaves it standing. A variant range
  // fills all three pairs.
  m.bandflag = 1;
  const Row rows[] = {
      {0x0C, {330.0, 344.0, 330.0, 344.0, 330.0, 344.0}},
      {0xD5, {344.0, 356.0, 344.0, 356.0, 344.0, 356.0}},  // overrides the 385 MHz range
      {0x0D, {356.0, 370.0, 356.0, 370.0, 356.0, 370.0}},
      {0x03, {403.0, 430.0, 430.0, 450.0, 450.0, 470.0}},  // type 4: no variant ranges
  };
  for (const Row& r : rows) {
    ASSERT_EQ(modeldec(r.code1, 0x10), 1);
    for (int i = 0; i < 6; ++i) EXPECT_DOUBLE_EQ(m.limits[i], r.limits[i]) << int(r.code1) << " " << i;
  }
}

TEST_F(ModelTest, The385RangeCoversCodesD1ToD8) {
  test::MdfFixture f = test::standardModels();
  for (std::uint8_t c : {0xD0, 0xD1, 0xD8, 0xD9}) f.models.push_back({0x10, c, 2, "R", 1, 1, 8, 8, 0});
  f.write(tmp.path("ZD418.MDF"));
  for (std::uint8_t c : {0xD0, 0xD1, 0xD8, 0xD9}) {
    ASSERT_EQ(modeldec(c, 0x10), 1);
    bool in = c >= 0xD1 && c <= 0xD8;
    EXPECT_DOUBLE_EQ(m.limits[0], in ? 385.0 : 403.0) << int(c);
    EXPECT_DOUBLE_EQ(m.limits[5], in ? 415.0 : 470.0) << int(c);
  }
}

TEST_F(ModelTest, FailedLookupResetsButKeepsTheBandClass) {
  ASSERT_EQ(modeldec(0x0A, 0x10), 1);  // 800 MHz, large memory
  EXPECT_EQ(modeldec(0x77, 0x10), 0);
  EXPECT_EQ(m.modeltext, "");
  EXPECT_EQ(m.modemax, 0xFFFF);
  // Class 9 stays from the 800 MHz model while the step goes back to 5000, so after a failed
  // lookup the two do not belong together.
  EXPECT_EQ(m.modelband, 9);
  EXPECT_EQ(m.carrierSquelch, 1);
  EXPECT_EQ(m.bit4Value, 4096);
  EXPECT_EQ(m.step1, 5000u);
  for (int bit = 0; bit < 16; ++bit) EXPECT_EQ(m.feature[bit], 0);
  EXPECT_EQ(m.blockmode + m.accessoryOnly + m.vhf + m.uhf + m.band800 + m.lowBand, 0);
  std::remove(tmp.path("ZD418.MDF").c_str());
  // This lookup has to open the file anew, so its removal shows at once, as -1 and not as the 0 of
  // an unknown model.
  EXPECT_EQ(modeldec(0x0A, 0x10), -1);
  EXPECT_EQ(m.modeltext, "");
}

TEST_F(ModelTest, Type10KeepsTheClassAndItsSteps) {
  ASSERT_EQ(modeldec(0x0A, 0x10), 1);  // class 9
  ASSERT_EQ(modeldec(0x0E, 0x10), 1);  // type 10
  EXPECT_EQ(m.modelband, 9);
  // The steps go with the kept class: after a class 9 model they are 12500 twice, while the same
  // model after a class 7 one has 5000 and 6250.
  EXPECT_EQ(m.step1, 12500u);
  EXPECT_EQ(m.step2, 12500u);
  EXPECT_EQ(m.band800, 1);
}

TEST(BandClass, EveryMaskedValue) {
  // The index is the code masked with 0x1B, at most 27, hence 28 entries. Bit 2 and bits 5 to 7 do
  // not count: 0x9D masks to 0x19, index 25, and gives 7. Entries whose index has bit 2 set are
  // not reached.
  const int expected[28] = {2, 4, 9, 11, 0, 0, 0, 0, 3, 5, 10, 12, 0, 0,
                            0, 0, 0, 6, 0, 13, 0, 0, 0, 0, 0, 7, 0, 14};
  for (int code = 0; code < 256; ++code)
    EXPECT_EQ(bandclass(static_cast<std::uint8_t>(code)), expected[code & 0x1B]) << code;
  EXPECT_EQ(bandclass(0x04), 2);
  EXPECT_EQ(bandclass(0xE0), 2);
  EXPECT_EQ(bandclass(0x02), 9);
  EXPECT_EQ(bandclass(0x0A), 10);
}

TEST(BandClass, BandTypes) {
  for (int t = 0; t <= 16; ++t) {
    // Types 6, 7 and 8 give classes 5, 6 and 7, so types 5 and 6 share class 5. 77 is no class, so
    // its return shows that types 0, 1, 10, 15 and 16 hand back the second argument.
    int want = (t >= 2 && t <= 14 && t != 10) ? (t >= 6 && t <= 8 ? t - 1 : t) : 77;
    EXPECT_EQ(bandTypeClass(t, 77), want) << t;
  }
}

}  // namespace
}  // namespace zd418
