// The model entry of the board replacement: the model number list behind F1, over a model
// file with two families (every model of each family listed with its description and first
// range, a page at a time; a file without models says so), and the model a new codeplug is
// built for, named in the working model and on the header line.
#include <gtest/gtest.h>

#include "service/codeplug/workmodel.h"
#include "service/overlays/ovl01_service/boardsteps.h"
#include "service/overlays/ovl01_service/entry.h"
#include "service/overlays/ovl01_service/screens.h"
#include "service/pc/platform.h"
#include "service/program/wiring.h"
#include "service/ui/uistate.h"
#include "service/tests/support/mdf_fixture.h"
#include "service/tests/support/temp_drive.h"
#include "service/tests/support/ui_support.h"

using namespace zd418::ovl01;

namespace zd418 {
namespace {

const KeyWord kPgDn = extendedKey(scan::kPgDn), kPgUp = extendedKey(scan::kPgUp);

class BoardModel : public test::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    platform().drives.setDrive('C', m_drive.folder(), true);
  }
  test::TempDrive m_drive;
};

TEST_F(BoardModel, ListsTheModelsOfEveryFamilyAPageAtATime) {
  test::standardModels().write(m_drive.path("ZD418.MDF"));
  // Family, description, first range and model number; the repeater family's model is on
  // the second page.
  const char* rows[] = {
      "ZD418          VHF MOBILE     136.0 - 174.0  ZD418-SMALL",
      "ZD418          UHF MOBILE     403.0 - 430.0  ZD418-SCAN",
      "ZD418          800 MOBILE     806.0 - 825.0  ZD418-800",
      "ZD418 FAMILY   REPEATER       136.0 - 174.0  WX620-REP",
  };
  keys({kPgDn, kPgDn, kPgUp, functionKey(10)});
  modellist(5);
  EXPECT_TRUE(shown("MODEL NUMBER LIST"));
  EXPECT_FALSE(shown("No models in the model definition file."));
  for (const char* r : rows) EXPECT_TRUE(shown(r)) << r;
  EXPECT_EQ(m_term.beeps(), 1u) << "the second PgDn is past the last page";
  EXPECT_EQ(m_term.keysLeft(), 0u);
}

TEST_F(BoardModel, AFileWithoutModelsSaysSo) {
  test::MdfFixture empty = test::standardModels();
  empty.models.clear();
  empty.write(m_drive.path("ZD418.MDF"));
  keys({functionKey(10)});
  modellist(5);
  EXPECT_TRUE(shown("No models in the model definition file."));
}

TEST_F(BoardModel, ANewCodeplugNamesItsModel) {
  test::standardModels().write(m_drive.path("ZD418.MDF"));
  ASSERT_TRUE(memalloc());
  bindscreens();
  Board board;
  board.serial = "4810572931";
  ASSERT_TRUE(encodenew(board, "ZD418-LARGE", 13));
  EXPECT_EQ(cpmodel().cpmain->modeltext, "ZD418-LARGE ");  // the summary's "Model :" line
  EXPECT_EQ(uistate().headerModel, "ZD418-LARGE ");
  EXPECT_NE(screen().find("Model: ZD418-LARGE"), std::string::npos) << screen();
}

}  // namespace
}  // namespace zd418
