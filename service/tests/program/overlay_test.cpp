// The overlay check over (group built in, current drive, load result): the disk prompt, the
// error pop-up with its reason and numbers, and whether the group runs.
#include "service/overlays/table.h"
#include "service/program/groupcheck.h"

#include <gtest/gtest.h>

#include "service/pc/platform.h"
#include "service/program/mainmenu.h"
#include "service/tests/support/ui_support.h"
#include "service/ui/uistate.h"

namespace zd418 {
namespace {

using test::UiTest;

class OverlayCheck : public UiTest {};

// One row: how the group, the drive and the loader are set up, then what groupcheck returns and
// shows.
struct CheckCase {
  const char* name;
  bool present;
  int drive;     // 0 = A:
  int loadCode;  // -1: the registry's own answer
  int result;
  // Expected for a missing group on A: and H: but not on C:. A group that is present never asks
  // for the disk, even on A:.
  bool diskPrompt;
  const char* reason;  // second line of the error pop-up, or nullptr for none
};

TEST_F(OverlayCheck, Table) {
  const CheckCase cases[] = {
      {"built in on C:", true, 2, -1, 0, false, nullptr},
      {"built in on A:", true, 0, -1, 0, false, nullptr},
      {"missing on C: gives no disk prompt", false, 2, -1, 1, false, "OVERLAY FILE NOT FOUND"},
      {"missing on A: asks for the disk first", false, 0, -1, 1, true, "OVERLAY FILE NOT FOUND"},
      {"missing on H:", false, 7, -1, 1, true, "OVERLAY FILE NOT FOUND"},
      {"disk error 2", true, 2, 2, 2, false, "DISK ERROR READING FILE"},
      {"premature end", true, 2, 3, 3, false, "PREMATURE END OF FILE"},
      {"disk error 4", true, 2, 4, 4, false, "DISK ERROR READING FILE"},
      {"file handle", true, 2, 5, 5, false, "FILE HANDLE ERROR"},
      {"other code", true, 2, 9, 9, false, "OVERLAY LOAD OPERATION"},
  };
  for (const CheckCase& c : cases) {
    SCOPED_TRACE(c.name);
    freshCase();
    int runs = 0;
    if (c.present) {
      // Adds the bar number instead of 1, so the final 3 proves both that the group ran once and
      // that it was handed bar 3.
      registergroup(7, [&](int bar) { runs += bar; });
    } else {
      grouptable().entries[7] = nullptr;  // as if the group were not built
    }
    if (c.loadCode >= 0) grouptable().load = [&](int) { return c.loadCode; };
    platform().machine.currentDrive = c.drive;
    // Queued before the error pop-up's F2 because the disk prompt comes first. The F10 has to be
    // read and ignored.
    if (c.diskPrompt) keys({functionKey(10), functionKey(2)});  // kind 0: F2 only
    if (c.reason) keys({functionKey(2)});
    EXPECT_EQ(groupcheck(7), c.result);
    EXPECT_EQ(m_term.keysLeft(), 0u);
    // Drive 0 gives A, 2 gives C and 7 gives H.
    std::string drive(1, static_cast<char>('A' + c.drive));
    EXPECT_EQ(shown("Insert Overlay File ZD418_7.OVL"), c.diskPrompt);
    EXPECT_EQ(shown("Disk Drive " + drive), c.diskPrompt);
    if (c.reason) {
      EXPECT_TRUE(shown(c.reason));
      EXPECT_TRUE(shown("Function Will Not Be Executed"));
      // The number is padded to two columns: result 1 appears as a blank and 1 after the "# ".
      EXPECT_TRUE(shown("Error # " + std::string(c.result < 10 ? " " : "") +
                        std::to_string(c.result) + "  OverLay #  7"));
    } else {
      EXPECT_FALSE(shown("OVERLAY"));
    }
    rungroup(7, 3);
    // Depends on present alone: a row whose check returned 2 still expects 3, so it is not the
    // load code that keeps rungroup from running a group. The total also shows that groupcheck
    // itself did not run it.
    EXPECT_EQ(runs, c.present ? 3 : 0);
  }
}

// Takes the load code first and the group second. Code 7 has no reason of its own and gets the
// unknown-error text, while group 12 fills both columns of its field.
TEST(OverlayText, ErrorLines) {
  auto l = overlayerror(7, 12);
  EXPECT_EQ(l[0], "UNKNOWN ERROR DETECTED ON");
  EXPECT_EQ(l[1], "OVERLAY LOAD OPERATION");
  EXPECT_EQ(l[2], "Function Will Not Be Executed");
  EXPECT_EQ(l[3], "Error #  7  OverLay # 12");
  EXPECT_EQ(overlayerror(1, 3)[0], "OVERLAY ERROR DETECTED");
  EXPECT_EQ(overlayfile(12), "ZD418_12.OVL");
}

// A successful check clears the prompt as well, not only one that shows a pop-up.
TEST_F(OverlayCheck, BlanksThePromptArea) {
  registergroup(2, [](int) {});
  uistate().promptbuf = {"Something", ""};
  EXPECT_EQ(groupcheck(2), 0);
  EXPECT_EQ(uistate().promptbuf[0], "");
}

}  // namespace
}  // namespace zd418
