// The model file's listings over the fixture.
#include "service/modelfile/mdf.h"

#include <gtest/gtest.h>

#include "service/modelfile/model.h"
#include "service/tests/support/mdf_fixture.h"
#include "service/tests/support/temp_drive.h"

namespace zd418 {
namespace {

// Each test gets its own temporary drive, and SetUp writes the standard models there before the
// body runs. A test that adds models must write the fixture again, because the listings read the
// file and not the fixture object.
class MdfListTest : public ::testing::Test {
 protected:
  void SetUp() override { fixture.write(tmp.path("ZD418.MDF")); }

  // Every entry of a listing as "number:text".
  template <typename Call>
  std::vector<std::string> all(Call call) {
    // The first call passes 0 to start the listing and later calls pass 1 to continue it, until a
    // negative number ends the loop. That number is not stored, so a listing with no entries gives
    // an empty list.
    std::vector<std::string> out;
    std::string text;
    for (int cont = 0, n; (n = call(text, cont)) >= 0; cont = 1) {
      out.push_back(std::to_string(n) + ":" + text);
      if (out.size() > 300) break;  // a listing that never ends
    }
    // The listing has to close the file itself, since nothing here calls mdfclose.
    EXPECT_EQ(mdfstate().fd, -1) << "the listing's end closes the file";
    return out;
  }
  test::TempDrive tmp;
  test::MdfFixture fixture = test::standardModels();
};

using List = std::vector<std::string>;

TEST_F(MdfListTest, DescriptionsOfAFamilyInAscendingOrder) {
  EXPECT_EQ(all([](std::string& t, int c) { return mdflist(t, 0x10, c); }),
            (List{"1:VHF MOBILE    ", "2:UHF MOBILE    ", "3:800 MOBILE    ", "4:LOW BAND      ",
                  "5:UHF VARIANT   "}));
  EXPECT_EQ(all([](std::string& t, int c) { return mdflist(t, 0x29, c); }),
            (List{"6:REPEATER      "}));
  EXPECT_EQ(all([](std::string& t, int c) { return mdflist(t, 0x55, c); }), List{});
}

TEST_F(MdfListTest, ModelNumbersOfADescriptionAndBand) {
  // The numbers are model codes in decimal: 17 is code 0x11, and 213 further down is 0xD5.
  EXPECT_EQ(all([](std::string& t, int c) { return mdfnext(t, 0x10, 2, 1, c); }),
            (List{"3:ZD418-SCAN  ", "4:ZD418-SIG   ", "5:ZD418-CALL  ", "6:ZD418-PHONE ",
                  "9:ZD418-EXT   ", "17:ZD418-PHCALL"}));
  EXPECT_EQ(all([](std::string& t, int c) { return mdfnext(t, 0x10, 5, 5, c); }),
            List{});
  EXPECT_EQ(all([](std::string& t, int c) { return mdfnext(t, 0x10, 5, 7, c); }),
            (List{"213:ZD418-D5    "}));
}

TEST_F(MdfListTest, RangeTextsAndTheVariantFlags) {
  auto ranges = [&] { return all([](std::string& t, int c) { return mdfrange(t, 0x10, 5, c); }); };
  // Bands 6, 7 and 8 are of types 6, 7 and 8; band 7 holds a 0xD5 model. Each pass flips the
  // variant flags of the listed variant bands.
  EXPECT_EQ(ranges(), (List{"6:330.0 - 344.0", "7:344.0 - 356.0", "8:356.0 - 370.0"}));
  std::string number;
  // Start from a known value, so that the change to 1 below comes from the mdfnext pass alone.
  modelstate().bandflag = 0;
  EXPECT_EQ(mdfnext(number, 0x10, 5, 7, 0), 0xD5);
  EXPECT_EQ(mdfnext(number, 0x10, 5, 7, 1), -1);
  EXPECT_EQ(modelstate().bandflag, 1);
  // The same call now answers with the other range of each band: band 7 goes from 344.0 - 356.0 to
  // 385.0 - 415.0. The order of the passes in this test therefore matters.
  EXPECT_EQ(ranges(), (List{"6:403.0 - 430.0", "7:385.0 - 415.0", "8:450.0 - 470.0"}));
  // A second full pass over band 7 lists the model again and takes bandflag from 1 back to 0.
  EXPECT_EQ(all([](std::string& t, int c) { return mdfnext(t, 0x10, 5, 7, c); }).size(), 1u);
  EXPECT_EQ(modelstate().bandflag, 0);
  // Other bands: the record's own first range; band 3 below 100 MHz.
  EXPECT_EQ(all([](std::string& t, int c) { return mdfrange(t, 0x10, 2, c); }),
            (List{"1:403.0 - 430.0"}));
  EXPECT_EQ(all([](std::string& t, int c) { return mdfrange(t, 0x10, 4, c); }),
            (List{"3:29.0 - 36.0"}));
  EXPECT_EQ(all([](std::string& t, int c) { return mdfnext(t, 0x10, 4, 3, c); }).size(), 1u);
  EXPECT_EQ(modelstate().bandflag, 0);
}

TEST_F(MdfListTest, The385RangeNeedsACodeFromD1ToD8) {
  // The codes sit at the edges of the range: D0 just below it, D8 the last one inside, D9 just
  // above. D0 and D9 show their band's own range, and only D8 turns band 0 into 385.0 - 415.0.
  fixture.models.push_back({0x10, 0xD0, 6, "D0", 1, 0, 1, 1, 0});
  fixture.models.push_back({0x10, 0xD8, 3, "D8", 0, 0, 1, 1, 0});
  fixture.models.push_back({0x10, 0xD9, 4, "D9", 0, 0, 1, 1, 0});
  fixture.write(tmp.path("ZD418.MDF"));
  EXPECT_EQ(all([](std::string& t, int c) { return mdfrange(t, 0x10, 6, c); }),
            (List{"1:403.0 - 430.0"}));
  // Entries come in band order, not record order: the D8 model was added last, yet its band 0 is
  // listed before band 2.
  EXPECT_EQ(all([](std::string& t, int c) { return mdfrange(t, 0x10, 3, c); }),
            (List{"0:385.0 - 415.0", "2:806.0 - 825.0"}));
  EXPECT_EQ(all([](std::string& t, int c) { return mdfrange(t, 0x10, 4, c); }),
            (List{"0:136.0 - 174.0", "3:29.0 - 36.0"}));
}

TEST_F(MdfListTest, FamilyNameOfTheConnectedRadio) {
  // mdflist2 takes no family argument but reads it from radioCode2, and returns that code as the
  // entry's number: 0x29 is 41.
  modelstate().radioCode2 = 0x29;
  EXPECT_EQ(all([](std::string& t, int c) { return mdflist2(t, c); }), (List{"41:ZD418 FAMILY  "}));
  modelstate().radioCode2 = 0x10;
  EXPECT_EQ(all([](std::string& t, int c) { return mdflist2(t, c); }), (List{"16:ZD418         "}));
  modelstate().radioCode2 = 0x77;
  EXPECT_EQ(all([](std::string& t, int c) { return mdflist2(t, c); }), List{});
}

TEST_F(MdfListTest, AContinuationNeedsItsOwnListingRunning) {
  std::string t;
  EXPECT_EQ(mdflist(t, 0x10, 1), -1);  // nothing started
  ASSERT_EQ(mdflist(t, 0x10, 0), 1);
  EXPECT_EQ(mdfrange(t, 0x10, 2, 1), -1);  // another listing's continuation ends it
  // The refused mdfrange call has also ended the description listing, so it must be started again
  // with 0.
  EXPECT_EQ(mdflist(t, 0x10, 1), -1);
  ASSERT_EQ(mdflist(t, 0x10, 0), 1);
  // Removing the name leaves an already open descriptor readable, so entry 2 still arrives. After
  // mdfclose a new listing has no file to open and fails.
  std::remove(tmp.path("ZD418.MDF").c_str());  // the open file still serves the list
  EXPECT_EQ(mdflist(t, 0x10, 1), 2);
  mdfclose();
  EXPECT_EQ(mdflist(t, 0x10, 0), -1);
}

}  // namespace
}  // namespace zd418
