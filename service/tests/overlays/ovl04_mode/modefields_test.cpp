// The MODE screen's value checks as tables: typed frequencies against the model's ranges and
// raster, tone and digital codes, the squelch types a model offers and the texts shown.
#include "service/overlays/ovl04_mode/modefields.h"

#include <gtest/gtest.h>

#include "service/bus/radio.h"
#include "service/codeplug/modeentry.h"
#include "service/codeplug/workmodel.h"
#include "service/modelfile/model.h"
#include "service/program/context.h"

using namespace zd418::ovl04;

namespace zd418 {
namespace {

// The checks are called directly, without a screen or keys. They still need the context, because
// they read the band class, the ranges and the radio's code bytes from the shared state.
class ModeFields : public ::testing::Test {
 protected:
  void SetUp() override {
    resetContext();
    // A fatal failure in SetUp() keeps the test body from running, so no test works on a model
    // that was not allocated.
    ASSERT_TRUE(memalloc());
    ModelState& m = modelstate();
    m.limits = {136, 174, 136, 174, 136, 174};  // a VHF model
    m.modelband = 2;
    cpmodel().cplists->bandClass = 2;  // origin 136 MHz, steps 5 and 6.25 kHz
    limitsdefault();
  }
  void TearDown() override { resetContext(); }
};

// Both ends of the range belong to it: 174.0000 is taken, and 174.0050, one 5 kHz step on, is
// refused for its range. 154.4375 is 18437.5 kHz above 136 MHz, 2950 steps of 6.25 although no
// multiple of 5. Blanks around the text are ignored, up to five decimals are read, and a bare 0
// counts as bad text.
TEST_F(ModeFields, FrequencyEntries) {
  struct Case {
    const char* text;
    bool receive;
    FreqVerdict verdict;
    double khz;
  } cases[] = {
      {"154.4350", true, FreqVerdict::kTaken, 154435},
      {"154.4375", true, FreqVerdict::kTaken, 154437.5},
      {" 154.43125 ", true, FreqVerdict::kTaken, 154431.25},
      {"150", false, FreqVerdict::kTaken, 150000},
      {"174.0000", true, FreqVerdict::kTaken, 174000},
      {"136.005", true, FreqVerdict::kTaken, 136005},
      {"154.4380", true, FreqVerdict::kOffStep, 0},
      {"154.43126", true, FreqVerdict::kOffStep, 0},
      {"174.0050", true, FreqVerdict::kOutOfRange, 0},
      {"135.9950", true, FreqVerdict::kOutOfRange, 0},
      {"451.6500", false, FreqVerdict::kOutOfRange, 0},
      {"", true, FreqVerdict::kBlankRx, 0},
      {"   ", false, FreqVerdict::kTaken, 0},  // blank transmit frequency
      {"15A.000", true, FreqVerdict::kBadText, 0},
      {"1544.350", true, FreqVerdict::kBadText, 0},
      {"154.435000", true, FreqVerdict::kBadText, 0},
      {"154.43.5", true, FreqVerdict::kBadText, 0},
      {".435", true, FreqVerdict::kBadText, 0},
      {"-154.4", true, FreqVerdict::kBadText, 0},
      {"0", true, FreqVerdict::kBadText, 0},
  };
  for (const Case& c : cases) {
    FreqCheck got = checkfreq(c.text, c.receive);
    EXPECT_EQ(got.verdict, c.verdict) << '"' << c.text << '"';
    // Refused entries give 0 kHz, but so does an accepted blank transmit frequency, so a caller
    // has to go by the verdict and not by the value.
    EXPECT_DOUBLE_EQ(got.khz, c.khz) << '"' << c.text << '"';
  }
}

TEST_F(ModeFields, FrequencyBeyondTheWordIsRefused) {
  // A low-band class counts from 0 MHz: 32767 steps of 5 kHz end at 163.835 MHz.
  cpmodel().cplists->bandClass = 11;
  // The range reaches 200 MHz, so the refusal of 163.8400 comes from the word alone: it would take
  // 32768 steps of 5 kHz, and 6.25 does not divide it.
  cpmodel().cplimits->ranges[0] = {30, 200};
  EXPECT_EQ(checkfreq("163.8350", true).verdict, FreqVerdict::kTaken);
  EXPECT_EQ(checkfreq("163.8400", true).verdict, FreqVerdict::kOutOfRange);
}

TEST_F(ModeFields, ShiftedReceiveFrequencyCountsItsOffset) {
  // Models with code byte 1 0xDD add 200 kHz to the receive frequency in the word.
  radiostate().code1 = 0xDD;
  // The range is widened to start at 135 MHz, below the 136 MHz origin, so that it cannot cause
  // the refusal. On receive, 135.9 plus 0.2 gives 136.1 MHz, 20 steps of 5 kHz above the origin;
  // on transmit nothing is added and the value lies below the origin.
  cpmodel().cplimits->ranges = {};
  cpmodel().cplimits->ranges[0] = {135, 174};
  EXPECT_EQ(checkfreq("135.9000", true).verdict, FreqVerdict::kTaken);
  EXPECT_EQ(checkfreq("135.9000", false).verdict, FreqVerdict::kOutOfRange);
}

// Four decimals are shown, and a fifth only where the 6.25 kHz raster needs it. 0 gives an empty
// text, the counterpart of the blank transmit entry.
TEST_F(ModeFields, FrequencyTexts) {
  EXPECT_EQ(freqtext(154435), "154.4350");
  EXPECT_EQ(freqtext(154431.25), "154.43125");
  EXPECT_EQ(freqtext(48200), "48.2000");
  EXPECT_EQ(freqtext(0), "");
}

// A typed code and what a check takes from it (nullptr: refused).
struct CodeCase {
  const char* text;
  const char* code;
};

// Takes either check by pointer, as both share one signature. Whether a result exists is compared
// first, and the codes only if both sides have one, so a mismatch is reported without reading an
// empty result or a null code.
void expectCodes(std::optional<std::string> (*check)(std::string_view),
                 std::initializer_list<CodeCase> cases) {
  for (const CodeCase& c : cases) {
    std::optional<std::string> got = check(c.text);
    EXPECT_EQ(got.has_value(), c.code != nullptr) << c.text;
    if (got && c.code) {
      EXPECT_EQ(*got, c.code) << c.text;
    }
  }
}

// A tone is typed as its two-character designator or in Hz, and both lead to the same stored code:
// tenths of Hz, filled with a leading blank to four characters, so XZ and 67.0 both give " 670".
// The point may be left out for whole Hz (100 gives "1000"), but the stored form "1928" is no
// valid entry, nor are small letters.
TEST_F(ModeFields, ToneEntries) {
  expectCodes(checktone,
              {{"7A", "1928"},  {"192.8", "1928"}, {" XZ ", " 670"}, {"67.0", " 670"},
               {"100", "1000"}, {"OZ", "2541"},    {"7a", nullptr},  {"192.9", nullptr},
               {"192.80", nullptr}, {"A7", nullptr}, {"", nullptr},  {"1928", nullptr},
               {"19X.8", nullptr}});
}

// Exactly three digits are needed, and they must form a code from the list: 036 and 053 are
// refused although both are made of octal digits. The stored form adds a trailing blank.
TEST_F(ModeFields, DigitalCodeEntries) {
  expectCodes(checkdxq,
              {{"023", "023 "}, {" 754 ", "754 "}, {"036", nullptr}, {"053", nullptr},
               {"755", nullptr}, {"028", nullptr},  {"23", nullptr},  {"0023", nullptr},
               {"O23", nullptr}, {"", nullptr}});
}

TEST_F(ModeFields, CodeTextsAndDefaults) {
  EXPECT_EQ(codetext(kSqTxq, "1928"), "192.8");
  EXPECT_EQ(codetext(kSqTxq, " 670"), "67.0");
  EXPECT_EQ(codetext(kSqDxq, "023 "), "023");
  EXPECT_EQ(codetext(kSqInvDxq, "754 "), "754");
  EXPECT_EQ(codetext(kSqCsq, "0000"), "");
  // Each default has to pass the check of its own type once it is turned into the shown text;
  // otherwise a mode switched to that type would hold a code the operator could not type.
  for (std::uint8_t t : {kSqTxq, kSqDxq, kSqInvDxq}) {
    std::string shown = codetext(t, defaultcode(t));
    EXPECT_TRUE(t == kSqTxq ? checktone(shown).has_value() : checkdxq(shown).has_value());
  }
  EXPECT_EQ(defaultcode(kSqCsq), "0000");
}

// The order of the list is the order of the up key, which goes from TXQ (3) to DXQ (1). Without
// carrier squelch, type 4 drops out and the others keep their order. Names are filled to seven
// characters, and an unknown type gives an empty one.
TEST_F(ModeFields, SquelchTypesFollowTheModel) {
  modelstate().carrierSquelch = 1;
  EXPECT_EQ(squelchtypes(), (std::vector<std::uint8_t>{3, 1, 4, 2}));
  modelstate().carrierSquelch = 0;
  EXPECT_EQ(squelchtypes(), (std::vector<std::uint8_t>{3, 1, 2}));
  EXPECT_EQ(squelchname(3), "TXQ    ");
  EXPECT_EQ(squelchname(2), "INV.DXQ");
  EXPECT_EQ(squelchname(0), "");
}

}  // namespace
}  // namespace zd418
