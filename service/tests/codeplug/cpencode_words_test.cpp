// The encoder's conversions: frequency words, harmonic test, code words, squelch byte,
// scan bitmap and number texts.
#include <gtest/gtest.h>

#include "service/codeplug/codeplug.h"
#include "service/codeplug/cpencode.h"
#include "service/codeplug/modeentry.h"

namespace zd418 {
namespace {

// Checks the encoder's conversion functions one at a time, mostly through tables of inputs with
// the expected return code and value. The raster built here tells freqword, wordHz and harmcheck
// which origin and steps apply. A code of 0 means success, and in the frequency and tone tables
// the output word is compared just in that case. The later tests pass whole mode records, since
// squelchwords and scanbitmap combine several fields and squelchwords also writes to the record.
FreqRaster raster(int band, std::uint8_t code1 = 0x01, bool variant = false) {
  FreqRaster r{band, code1, variant, 5000, 6250};
  // These classes have a single 12.5 kHz raster, so 860.005 MHz fits neither step.
  if (band == 9 || band == 10) r.step1 = r.step2 = 12500;
  return r;
}

TEST(FreqWord, Table) {
  struct Row {
    const char* name;
    double mhz;
    FreqRaster r;
    std::int16_t code;
    // The top bit selects the 6.25 kHz raster and the low 15 bits count steps from the origin.
    // 154.435 MHz is 3687 steps of 5 kHz above 136 MHz, 0x0E67; 154.4375 MHz is 2950 steps of 6.25
    // kHz, 0x0B86 with the top bit, 0x8B86. The 5 kHz raster wins where both fit, so 136.0 gives
    // 0x0000. Fifteen bits end at 32767 steps, hence 299.835 MHz passes and 299.840 returns 90.
    std::uint16_t word;
  } rows[] = {
      {"5 kHz step", 154.435, raster(2), 0, 0x0E67},
      {"6.25 kHz step", 154.4375, raster(2), 0, 0x8B86},
      {"on neither step", 154.4380, raster(2), 73, 0},
      {"nearest hertz", 154.4350000001, raster(2), 0, 0x0E67},
      {"origin itself", 136.0, raster(2), 0, 0x0000},
      {"no frequency", 0.0, raster(2), 71, 0},
      {"above 2147483647 Hz", 2147.483648, raster(11), 72, 0},
      {"below the 5 kHz origin", 135.995, raster(2), 90, 0},
      {"below the 6.25 kHz origin", 135.99375, raster(2), 90, 0},
      {"last step", 299.835, raster(2), 0, 0x7FFF},
      {"beyond 32767 steps", 299.840, raster(2), 90, 0},
      {"below 5 kHz origin, on 6.25 kHz", 402.5, raster(4), 0, 0x800B},
      {"class 4", 420.1, raster(4), 0, 0x0DAE},
      {"class 4 of a 385-415 MHz model", 400.0, raster(4, 0xD5), 0, 0x0BDE},
      {"class 5 variant", 330.1, raster(5, 0x0C, true), 0, 0x20AA},
      {"class 5 plain default on the variant", 460.1, raster(5, 0x0C, true), 90, 0},
      {"class 7 variant 6.25 kHz", 356.00625, raster(7, 0x0D, true), 0, 0x8000 | 14924},
      {"800 MHz 12.5 kHz", 860.0, raster(9), 0, 0x113B},
      {"800 MHz off step", 860.005, raster(9), 73, 0},
      {"low band", 30.1, raster(11), 0, 0x1784},
  };
  for (const Row& row : rows) {
    std::uint16_t word = 0xEEEE;
    EXPECT_EQ(freqword(row.mhz, row.r, word), row.code) << row.name;
    if (row.code == 0) {
      EXPECT_EQ(word, row.word) << row.name;
    }
  }
}

TEST(FreqWord, ProgrammedFrequencyOfAWord) {
  EXPECT_EQ(wordHz(0x0E67, raster(2)), 154435000);
  // In class 4 the 6.25 kHz raster starts at 402.43125 MHz, so one step gives 402.4375 MHz.
  EXPECT_EQ(wordHz(0x8001, raster(4, 0x40)), 402437500);
  EXPECT_EQ(wordHz(0x113B, raster(9)), 860000000);
}

// The multiples are of 1.944 MHz: 145800 kHz is 75 times that and the next one is 147744. On VHF
// 15 kHz above still counts and 30 kHz does not. The low band is stricter, as 38875 is rejected
// although it lies 5 kHz below 38880.
TEST(HarmCheck, NearMultiplesOf1944MHz) {
  struct Row {
    const char* name;
    int band;
    double khz;  // on the 5 kHz raster of the band
    std::int16_t code;
    bool harmonic;
  } rows[] = {
      {"a multiple", 2, 145800, 0, true},
      {"within the margin above", 2, 145815, 0, true},
      {"outside the margin", 2, 145830, 0, false},
      {"just below the next multiple", 2, 147735, 0, true},
      {"far from one", 2, 154435, 0, false},
      {"UHF margin", 4, 427680, 0, true},
      {"low band margin", 11, 38875, 0, false},
      {"low band near", 11, 38880, 0, true},
      {"class 0", 0, 145800, 74, false},
      {"class 15", 15, 145800, 74, false},
      {"no receive frequency", 2, 0, 0, false},
  };
  for (const Row& row : rows) {
    FreqRaster r = raster(row.band);
    std::uint16_t word = 0;
    // harmcheck takes the frequency and its word together, so the two must agree. Classes 0 and 15
    // and a zero frequency keep word 0, which leaves harmcheck itself to answer them.
    if (row.khz > 0 && row.band >= 2 && row.band <= 14) {
      ASSERT_EQ(freqword(row.khz / 1000, r, word), 0) << row.name;
    }
    // Starts as the opposite of the expected answer, so harmcheck has to set it, even when it
    // returns 74.
    bool harmonic = !row.harmonic;
    EXPECT_EQ(harmcheck(row.khz, word, r, harmonic), row.code) << row.name;
    EXPECT_EQ(harmonic, row.harmonic) << row.name;
  }
}

TEST(SpecialFrequency, ComparedInWholeHertz) {
  EXPECT_TRUE(specialFrequency(161325.0));
  EXPECT_TRUE(specialFrequency(161370.0));
  // The argument is in kHz, so 1e-7 is a ten-thousandth of a hertz and rounds away, while the
  // 0.001 below is a full hertz and does not.
  EXPECT_TRUE(specialFrequency(161340.0 + 1e-7));  // a sum that is not exactly the value
  EXPECT_TRUE(specialFrequency(161355.0 - 1e-7));
  EXPECT_FALSE(specialFrequency(161325.001));
  EXPECT_FALSE(specialFrequency(161330.0));
}

TEST(CodeWords, ToneTable) {
  struct Row {
    const char* text;
    // The text is in tenths of a hertz. Receive words match 486000 divided by the hertz and
    // transmit words half of that: 67.0 Hz gives 7254 and 3627. The result must fit 16 bits, so
    // receive works from 7.5 Hz (64800) but fails at 7.4 (about 65676). Below 2.0 Hz means no
    // tone, word 0 without an error.
    int k;
    std::int16_t code;
    std::uint16_t word;
  } rows[] = {
      {" 670", kRxToneK, 0, 7254},  {" 670", kTxToneK, 0, 3627},  {"2541", kRxToneK, 0, 1913},
      {"  19", kRxToneK, 0, 0},     {"  -5", kRxToneK, 0, 0},     {"  75", kRxToneK, 0, 64800},
      {"  74", kRxToneK, 52, 0},    {"  20", kTxToneK, 52, 0},    {"  38", kTxToneK, 0, 63947},
      {"abc", kRxToneK, 52, 0},     {"", kRxToneK, 52, 0},        {"67.0", kRxToneK, 52, 0},
  };
  for (const Row& row : rows) {
    std::uint16_t word = 0xEEEE;
    EXPECT_EQ(toneword(row.text, row.k, word), row.code) << '"' << row.text << '"';
    if (row.code == 0) {
      EXPECT_EQ(word, row.word) << '"' << row.text << '"';
    }
  }
}

TEST(CodeWords, OctalTable) {
  struct Row {
    const char* text;
    std::uint16_t value;
  } rows[] = {{"023 ", 19}, {"754 ", 492}, {"7777", 511}, {"1x3", 67}, {"99", 648}, {"", 0}};
  // The first three characters weigh 64, 8 and 1 from the left. A fourth is ignored, a missing or
  // non-digit one counts as 0 (1x3 is 64 + 3), and 8 or 9 is not refused: 99 gives 576 + 72.
  for (const Row& row : rows) EXPECT_EQ(octcode(row.text), row.value) << '"' << row.text << '"';
}

TEST(NumberText, DecimalIntegers) {
  struct Row {
    // Leading blanks and a sign are accepted, trailing blanks are not, and 32768 is refused as
    // beyond a signed 16-bit number.
    const char* text;
    bool ok;
    int value;
  } rows[] = {{"12", true, 12},     {"  7", true, 7},    {"-32767", true, -32767},
              {"+5", true, 5},      {"12 ", false, 0},   {"32768", false, 0},
              {"", false, 0},       {"   ", false, 0},   {"1a", false, 0},
              {"-", false, 0}};
  for (const Row& row : rows) {
    int value = -999;
    EXPECT_EQ(numberText(row.text, value), row.ok) << '"' << row.text << '"';
    if (row.ok) {
      EXPECT_EQ(value, row.value) << '"' << row.text << '"';
    }
  }
}

TEST(SquelchByte, TypesByBandClass) {
  struct Row {
    const char* name;
    int band;
    std::uint8_t rxtype, txtype;
    const char *rxcode, *txcode;
    // start is the byte that squelchwords completes. Its 0x40 bit comes through, as in 0x40 to
    // 0x45, but 0x10 is decided anew, as in 0x10 to 0x2A.
    std::uint8_t start, squelch;
    std::uint16_t rxWord, txWord;
  } rows[] = {
      {"VHF digital both", 2, kSqDigital, kSqDigital, "023 ", "023 ", 0x10, 0x2A, 19, 19},
      {"UHF digital, inverted tx", 4, kSqDigital, kSqInverted, "023 ", "754 ", 0x10, 0x1A, 19, 492},
      {"UHF inverted rx, carrier tx", 4, kSqInverted, kSqCarrier, "025 ", "0000", 0x10, 0x38, 21, 0},
      {"VHF inverted rx, tone tx", 2, kSqInverted, kSqTone, "025 ", " 670", 0x10, 0x19, 21, 3627},
      {"VHF tones, harmonic start", 2, kSqTone, kSqTone, " 670", " 670", 0x40, 0x45, 7254, 3627},
      {"UHF carrier both", 4, kSqCarrier, kSqCarrier, "0000", "0000", 0x10, 0x30, 0, 0},
      {"VHF carrier both", 2, kSqCarrier, kSqCarrier, "0000", "0000", 0x10, 0x10, 0, 0},
      {"invalid types as digital", 11, kSqInvalid, kSqInvalid, "023 ", "023 ", 0x10, 0x2A, 19, 19},
      {"UHF tone rx", 4, kSqTone, kSqCarrier, "1000", "0000", 0x10, 0x34, 4860, 0},
      {"800 MHz inverted rx", 9, kSqInverted, kSqDigital, "023 ", "023 ", 0x40, 0x6A, 19, 19},
  };
  for (const Row& row : rows) {
    ModeRec m;
    m.rxtype = row.rxtype, m.txtype = row.txtype;
    m.rxcode = row.rxcode, m.txcode = row.txcode;
    SquelchWords out;
    ASSERT_EQ(squelchwords(m, row.band, row.start, out), 0) << row.name;
    EXPECT_EQ(out.squelch, row.squelch) << row.name;
    EXPECT_EQ(out.rxWord, row.rxWord) << row.name;
    EXPECT_EQ(out.txWord, row.txWord) << row.name;
  }
}

TEST(SquelchByte, ReceiveToneSetsOrClearsTheSubsetBit) {
  struct Row {
    const char* rxcode;
    // Just bit 0x08 moves: 67.0 Hz is in the subset and turns 0x07 into 0x0F, 118.8 Hz is not and
    // turns 0x0F into 0x07. The result is written back to the mode record.
    std::uint16_t before, after;
  } rows[] = {{" 670", 0x07, 0x0F}, {"1799", 0x00, 0x08}, {"1188", 0x0F, 0x07}, {"2541", 0x08, 0x08}};
  for (const Row& row : rows) {
    ModeRec m;
    m.rxtype = kSqTone, m.txtype = kSqCarrier, m.rxcode = row.rxcode;
    m.options[0] = row.before;
    SquelchWords out;
    ASSERT_EQ(squelchwords(m, 2, 0x10, out), 0);
    EXPECT_EQ(m.options[0], row.after) << row.rxcode;
  }
  ModeRec digital;
  digital.rxtype = kSqDigital, digital.rxcode = "023 ", digital.options[0] = 0x08;
  SquelchWords out;
  ASSERT_EQ(squelchwords(digital, 2, 0x10, out), 0);
  EXPECT_EQ(digital.options[0], 0x08);  // only a receive tone decides the bit
}

TEST(SquelchByte, UnusableToneIsAnError) {
  ModeRec m;
  m.rxtype = kSqCarrier, m.txtype = kSqTone, m.txcode = "  10";
  SquelchWords out;
  EXPECT_EQ(squelchwords(m, 2, 0x10, out), 0);  // below 2.0 Hz: no tone
  m.txcode = "  20";
  // 2.0 Hz counts as a tone, but its transmit word would be 121500, too large for 16 bits.
  EXPECT_EQ(squelchwords(m, 2, 0x10, out), 52);
}

TEST(ScanBitmap, OwnModePriorityAndSlots) {
  ModeRec m;
  m.prio1 = 1, m.prio2 = 3;
  // The bits come from the values 1 to 16, and 17 and 0 are ignored. Priorities 1 and 3 give
  // 0x8000 and 0x2000; slots 2, 5 and 16 add 0x4000, 0x0800 and 0x0001, together 0xE801.
  m.scan[2] = 2, m.scan[5] = 5, m.scan[16] = 16, m.scan[9] = 17, m.scan[10] = 0;
  EXPECT_EQ(scanbitmap(m), 0xE801);
  ModeRec none;
  EXPECT_EQ(scanbitmap(none), 0);
}

}  // namespace
}  // namespace zd418
