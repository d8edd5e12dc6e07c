// The FILE maintenance group on the headless terminal: the menu and its bar, CREATE PATH
// with the index offered, DELETE with its second F7, RESTORE onto itself refused, UPDATE
// BACKUP copying file and record, and MDF UPDATE adding a model that the listings then show.
#include "service/overlays/ovl06_file/entry.h"
#include "service/overlays/ovl06_file/screens.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "service/archive/arcindex.h"
#include "service/modelfile/mdf.h"
#include "service/pc/platform.h"
#include "service/state/config.h"
#include "service/tests/support/archive_support.h"
#include "service/tests/support/mdf_fixture.h"
#include "service/tests/support/ui_support.h"
#include "service/ui/keybar.h"

using namespace zd418::ovl06;

namespace zd418 {
namespace {

namespace fs = std::filesystem;

const KeyWord kF2 = functionKey(2), kF7 = functionKey(7), kF10 = functionKey(10);
const std::string kSerial = "123ABC4567", kFile = "A123ABC4.567";

class FileGroup : public test::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    m_dir = fs::temp_directory_path() / ("zd418-filegroup-" + std::to_string(::getpid()));
    fs::remove_all(m_dir);
    fs::create_directories(m_dir / "ARCH");
    fs::create_directories(m_dir / "BACK");
    m_cwd = fs::current_path();
    fs::current_path(m_dir);  // the model definition file is the current folder's
    platform().drives.setDrive('C', m_dir.string(), true);
    colorinit(0);
    config().setPath(kPathRadio, "C:\\ARCH");
    config().setPath(kPathBackup, "C:\\BACK");
    keybarinit();
    ASSERT_NO_FATAL_FAILURE(test::archiveOneRecord(m_dir, kSerial, kFile, 512));
  }
  void TearDown() override {
    mdfclose();
    fs::current_path(m_cwd);
    fs::remove_all(m_dir);
    UiTest::TearDown();
  }
  fs::path m_dir, m_cwd;
};

TEST_F(FileGroup, MenuOffersEveryFunctionWithMdfUpdateOnTheBar) {
  keys({kF10});
  fileentry(3);
  EXPECT_TRUE(shown("FILE MAINTENANCE MENU"));
  EXPECT_TRUE(shown("F9  - MDF UPDATE"));
  EXPECT_TRUE(shown("UPDATE  MDF"));  // the bar's first label row under F8 and F9
}

TEST_F(FileGroup, CreatePathMakesTheFolderAndItsIndex) {
  keys({functionKey(4)});
  text("C:\\NEW");
  keys({kKeyEnter, kF2, kF10, kF10});
  fileentry(3);
  EXPECT_TRUE(shown("Directory Created"));
  EXPECT_TRUE(shown("Archive File Does NOT exist"));
  EXPECT_EQ(fs::file_size(m_dir / "NEW" / "ZD418.DBF"), 194u);
  EXPECT_EQ(m_term.keysLeft(), 0u);
}

TEST_F(FileGroup, DeleteNeedsASecondF7AndRemovesFileAndRecord) {
  keys({functionKey(6)});
  text(kSerial);
  keys({kKeyEnter, kF7, kF7, kF10, kF10});
  fileentry(3);
  EXPECT_TRUE(shown("Current File: A123ABC4.567"));
  EXPECT_TRUE(shown("Press F7 AGAIN To Delete File"));
  EXPECT_TRUE(shown("Archive Updated OK."));
  EXPECT_FALSE(fs::exists(m_dir / "ARCH" / kFile));
  EXPECT_FALSE(test::recordIn("ARCH", kSerial));
}

TEST_F(FileGroup, AnotherKeyBetweenTheF7sDeletesNothing) {
  keys({functionKey(6)});
  text(kSerial);
  keys({kKeyEnter, kF7, kKeyEnter, kF7, kF10, kF10});
  fileentry(3);
  EXPECT_TRUE(fs::exists(m_dir / "ARCH" / kFile));
  EXPECT_TRUE(test::recordIn("ARCH", kSerial));
}

TEST_F(FileGroup, RestoreOntoItselfIsRefused) {
  config().setPath(kPathBackup, "C:\\ARCH");
  keys({kF7, kF7, kF10, kF10});
  fileentry(3);
  EXPECT_TRUE(shown("Can not Restore an Archive to itself."));
  EXPECT_TRUE(shown("RESTORE ARCHIVE"));
  EXPECT_TRUE(shown("Source:"));
  EXPECT_TRUE(shown("Source and Target paths are identical."));
}

TEST_F(FileGroup, UpdateBackupCopiesFileAndRecord) {
  keys({functionKey(8), kF7});
  text(kSerial);
  keys({kKeyEnter, kF10, kF10});
  fileentry(3);
  EXPECT_TRUE(shown("Archive Updated OK."));
  EXPECT_EQ(fs::file_size(m_dir / "BACK" / kFile), 512u);
  EXPECT_TRUE(test::recordIn("BACK", kSerial));
}

// The screen's keys act from the serial-number field: F4 there edits the target folder (the
// path editor's title shows), F10 there leaves.
TEST_F(FileGroup, KeysActFromTheSerialField) {
  keys({functionKey(8), kF7, functionKey(4), kKeyEnter, kF7, kF10, kF10});
  fileentry(3);
  EXPECT_TRUE(shown("FILE MAINT:UPDATE BACKUP:PATH"));
  EXPECT_EQ(m_term.keysLeft(), 0u);
}

TEST_F(FileGroup, MdfUpdateAddsAModelTheListingsShow) {
  test::standardModels().write((m_dir / "ZD418.MDF").string());
  // Section 4: a new model record, keys 0x10 0x31, description 2, model number "ZD418-NEW".
  std::vector<std::uint8_t> bytes{0, 4, 0x10, 0x31, 2};
  for (char c : std::string("ZD418-NEW   ")) bytes.push_back(static_cast<std::uint8_t>(c));
  std::string code = test::packCode(test::withSum(bytes));
  keys({functionKey(9)});
  text(code);
  keys({kKeyEnter});
  text("0");  // a character outside the alphabet
  keys({kKeyEnter, kF10, kF10});
  fileentry(3);
  EXPECT_TRUE(shown("Model File Updated."));
  EXPECT_TRUE(shown("Code Has A Character Not Allowed."));
  EXPECT_EQ(mdfkey(0x31, 0x10), 1);
  std::string number;
  bool listed = false;
  for (int code1 = mdfnext(number, 0x10, 2, 0, 0); code1 >= 0; code1 = mdfnext(number, 0x10, 2, 0, 1))
    listed = listed || (code1 == 0x31 && number.rfind("ZD418-NEW", 0) == 0);
  EXPECT_TRUE(listed);
}

}  // namespace
}  // namespace zd418
