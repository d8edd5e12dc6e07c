// The encoder's pop-ups through the program's pop-up boxes on the scripted terminal: the
// memory check, the emergency warning and the call list notice, and the keys they take.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>

#include "service/bus/radio.h"
#include "service/codeplug/cpencode.h"
#include "service/codeplug/workmodel.h"
#include "service/modelfile/model.h"
#include "service/pc/platform.h"
#include "service/program/wiring.h"
#include "service/tests/support/encode_fixture.h"
#include "service/tests/support/ui_support.h"

namespace zd418 {
namespace {

// Queues key presses on the scripted terminal, runs the encoder, and checks the box text, the
// beeps, the keys left over and the result code. SetUp writes a model file into a temporary folder
// mounted as drive C and allocates the working model, which must exist before useModel fills it. A
// test then adjusts the model to provoke one pop-up and calls encode. The keys have to be queued
// before encode, because the box reads them while cpencode is still running.
class EncodePopup : public test::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    m_folder = (std::filesystem::temp_directory_path() / "zd418-encpop-XXXXXX").string();
    // mkdtemp replaces the XXXXXX in place, so from here on m_folder is the real path that
    // TearDown deletes.
    ASSERT_NE(::mkdtemp(m_folder.data()), nullptr);
    test::encodeModels().write(m_folder + "/ZD418.MDF");
    platform().drives.setDrive('C', m_folder, true);
    ASSERT_TRUE(memalloc());
    bindscreens();
  }
  void TearDown() override {
    UiTest::TearDown();
    std::error_code ec;
    std::filesystem::remove_all(m_folder, ec);
  }
  // A model of the given code with carrier modes at 150 MHz (class 2) or 450 MHz.
  void useModel(std::uint8_t code1, int modes) {
    radiostate().code1 = code1, radiostate().code2 = 0x10;
    // A failed ASSERT leaves this helper, not the test that called it.
    ASSERT_EQ(modeldec(code1, 0x10), 1);
    CpMain& m = *cpmodel().cpmain;
    cpmodel().cplists->bandClass = modelstate().modelband;
    m.modeCount = static_cast<std::uint8_t>(modes);
    for (int i = 1; i <= modes; ++i) {
      // Frequencies are in kHz, and the modes count from 1, so record 0 stays unused.
      m.modes[i].rxfreq = m.modes[i].txfreq = modelstate().modelband == 2 ? 150000 : 450000;
      m.modes[i].rxtype = m.modes[i].txtype = kSqCarrier;
    }
  }
  std::int16_t encode(std::uint16_t purpose) {
    std::vector<std::uint8_t> image(2560, 0);
    // A value that is no expected result, so an encoder that never sets it fails the comparison.
    std::int16_t result = 0x7777;
    cpencode(image, result, purpose);
    return result;
  }
  std::string m_folder;
};

TEST_F(EncodePopup, MemoryExceededTakesOnlyF2) {
  useModel(test::kSmallExtModel, 20);
  cpmodel().cpmain->extrwLength = 8;
  // F10 comes first to show that it does not close the box. If it did, F2 would stay queued and
  // keysLeft would be 1.
  keys({functionKey(10), functionKey(2)});
  EXPECT_EQ(encode(kEncodeSave), kCpEncodeAborted);
  EXPECT_TRUE(shown("You have exceeded the radios available"));
  EXPECT_TRUE(shown("memory allocation by 0037 bytes."));
  EXPECT_EQ(m_term.beeps(), 1u);  // F10 is refused by this box
  EXPECT_EQ(m_term.keysLeft(), 0u);
}

TEST_F(EncodePopup, EmergencyWarningF10AbortsAndF2Continues) {
  for (auto [key, want] : {std::pair{10, kCpEncodeAborted}, std::pair{2, kCpEncodeOk}}) {
    SCOPED_TRACE(key);
    // Set up again for each key, so the F2 pass does not rest on what the aborted encode left
    // behind.
    useModel(test::kSmallSigModel, 1);
    CpLists& l = *cpmodel().cplists;
    l.radioWide[1] = 0x80;
    l.signalling[1][0] = 0x2E, l.signalling[1][10] = 0x05;
    cpmodel().cpmain->sigCount = 1;
    cpmodel().cpmain->modes[1].txsig = 1;
    keys({functionKey(key)});
    EXPECT_EQ(encode(kEncodeProgram), want);
    EXPECT_TRUE(shown("Close Emergency Switch or Radio will"));
    EXPECT_EQ(m_term.keysLeft(), 0u);
  }
}

TEST_F(EncodePopup, CallListNoticeAborts) {
  useModel(test::kExtModel, 1);
  cpmodel().cpmain->callCount = 1;
  // Byte 3 of a call entry names a signalling system. It says 1 while sigCount is still 0, so the
  // reference leads nowhere.
  cpmodel().cplists->calls[1][3] = 1;  // no signalling system exists
  // F2 ends in an abort here, whereas in the emergency warning it continues.
  keys({functionKey(2)});
  EXPECT_EQ(encode(kEncodeSave), kCpEncodeAborted);
  EXPECT_TRUE(shown("There is a Reference in the Call"));
  EXPECT_TRUE(shown("No Longer Exists!!!"));
  EXPECT_EQ(m_term.keysLeft(), 0u);
}

}  // namespace
}  // namespace zd418
