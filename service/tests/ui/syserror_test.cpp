// Critical-error screens (texts, keys and outcomes), the errno mapping that raises them from
// file and printer operations, and the run-time error screen.
#include "service/ui/syserror.h"

#include <gtest/gtest.h>

#include <cerrno>

#include "service/pc/platform.h"
#include "service/program/context.h"
#include "service/program/exit.h"
#include "service/program/exitrt.h"
#include "service/screen/window.h"
#include "service/tests/support/screen_support.h"
#include "service/tests/support/ui_support.h"
#include "service/ui/uistate.h"

namespace zd418 {
namespace {

using test::rowBytes;
using test::UiTest;

// Checks the error boxes by queueing keys, raising an error and reading the box from the last
// frame, since the screen is restored afterwards. criterror turns an errno into a critical error
// or into nothing, and crithandler shows it and answers Retry or Fail, or ends the program by
// throwing ProgramExit. critop joins the two around an operation and repeats it for as long as the
// answer is Retry. Run-time errors have their own screen, which any key closes.
class CritScreen : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    // The error screens print this setting, and the tests below look for the same number.
    platform().settings.set("SUPPORT_PHONE", "1-800-555-0100");
    setbreak();
  }
  // Inside row r of the error box (screen row 10 + r), its 50 columns.
  std::string inside(int r) const { return rowBytes(m_term.lastFrame(), 10 + r).substr(15, 50); }
};

struct RetryCase {
  int code;
  const char* row6;
};

TEST_F(CritScreen, RetryScreensRetryWithF2AndFailWithF10) {
  const RetryCase cases[] = {{19, "Attempt to Write to WRITE PROTECTED Disk !!"},
                             {21, "Disk Drive Not Ready !!"},
                             {25, "Head Seek Error !!"},
                             {26, "Unknown Disk Type !!"},
                             {27, "Sector Not Found !!"},
                             {28, "Printer Out Of Paper !!"}};
  for (const RetryCase& c : cases) {
    SCOPED_TRACE(c.code);
    freshCase();
    // freshCase starts the case anew, so the call made in SetUp is repeated before the screen is
    // recorded.
    setbreak();
    std::string before = screen();
    std::size_t beeps = m_term.beeps();
    keys({kKeyEnter, functionKey(2)});
    // The four values are code, class, recommended action and locus, in that order.
    EXPECT_EQ(crithandler({c.code, 11, 7, 2}), CritAnswer::Retry);
    EXPECT_EQ(m_term.beeps() - beeps, 1u);  // Enter refused
    EXPECT_NE(inside(1).find("A System Error Has Been Encountered"), std::string::npos);
    EXPECT_NE(inside(4).find("Error Code -  " + std::to_string(c.code)), std::string::npos);
    EXPECT_NE(inside(6).find(c.row6), std::string::npos);
    EXPECT_NE(inside(9).find("Press F2-Retry or F10-Abort Operation"), std::string::npos);
    EXPECT_EQ(screen(), before);
    // A retry does not count as a failure; the flag is set only once F10 gives up.
    EXPECT_FALSE(uistate().crit.failed);

    // The same error is raised again in the same state, so only the key makes the difference.
    keys({functionKey(10)});
    EXPECT_EQ(crithandler({c.code, 11, 7, 2}), CritAnswer::Fail);
    EXPECT_TRUE(uistate().crit.failed);
    EXPECT_EQ(screen(), before);
  }
}

TEST_F(CritScreen, OtherCodesShowTheDetailsAndOnlyF10EndsTheProgram) {
  keys({functionKey(2), functionKey(10)});
  // A try block is used instead of EXPECT_THROW because the exit status is checked too. The line
  // after the call is reached only if it returns normally.
  try {
    crithandler({22, 1, 4, 2});
    ADD_FAILURE() << "terminate must end the program";
  } catch (const ProgramExit& e) {
    EXPECT_NE(e.status, 0);
  }
  EXPECT_EQ(m_term.beeps(), 1u);  // F2 refused
  // The error details stay available after the exception.
  EXPECT_EQ(exterror().code, 22);
  EXPECT_NE(inside(2).find("Record The Error Code, Class, & Locus And"), std::string::npos);
  EXPECT_NE(inside(3).find("Contact Vorsel Products Services 1-800-555-0100"), std::string::npos);
  EXPECT_NE(inside(4).find("Error Code -  22"), std::string::npos);
  EXPECT_NE(inside(6).find("Error Class -    1"), std::string::npos);
  EXPECT_NE(inside(7).find("Recommended Action -    4"), std::string::npos);
  EXPECT_NE(inside(8).find("Locus -    2"), std::string::npos);
  EXPECT_NE(inside(9).find("Press F10 to Return to DOS"), std::string::npos);
  EXPECT_TRUE(platform().machine.breakCheck);  // Ctrl-Break checking restored with the video state
}

TEST_F(CritScreen, GeneralFailureHasItsOwnFirstLine) {
  keys({functionKey(10)});
  EXPECT_THROW(crithandler({31, 1, 4, 2}), ProgramExit);
  // The whole row is compared: 8 blanks, 35 characters of text and 7 blanks make up the 50 inside
  // columns.
  EXPECT_EQ(inside(1), std::string(8, ' ') + "     General System Failure !!     " +
                           std::string(7, ' '));
}

TEST(CritMapping, OnlyMediaErrorsHaveAScreen) {
  // This test has no fixture, so it resets the context itself.
  resetContext();
  EXPECT_EQ(criterror(EROFS, CritDevice::Disk)->code, 19);
  EXPECT_EQ(criterror(ENOMEDIUM, CritDevice::Disk)->code, 21);
  EXPECT_EQ(criterror(ENXIO, CritDevice::Printer)->code, 21);
  // The same errno gives the same code for both devices, and only the locus tells them apart.
  EXPECT_NE(criterror(ENXIO, CritDevice::Printer)->locus, criterror(ENXIO, CritDevice::Disk)->locus);
  // A missing file, a refused access and a full device yield no value, which leaves them to the
  // caller.
  EXPECT_FALSE(criterror(ENOENT, CritDevice::Disk));
  EXPECT_FALSE(criterror(EACCES, CritDevice::Disk));
  EXPECT_FALSE(criterror(ENOSPC, CritDevice::Printer));
}

TEST_F(CritScreen, OperationsRetryUntilTheyWorkOrTheUserGivesUp) {
  int calls = 0;
  keys({functionKey(2)});
  Error e = critop(CritDevice::Disk, [&] {
    // The first call fails with EROFS and F2 asks for a retry; the second call makes calls 2 and
    // succeeds, so one key is enough.
    return ++calls < 2 ? Error::fromErrno(EROFS, "write ZD418.CFG") : Error::ok();
  });
  EXPECT_FALSE(e);
  EXPECT_EQ(calls, 2);

  calls = 0;
  keys({functionKey(10)});
  e = critop(CritDevice::Disk, [&] { ++calls; return Error::fromErrno(ENOMEDIUM, "open"); });
  // After F10 the operation is not run again and its own error is handed back unchanged.
  EXPECT_EQ(e.sysErrno, ENOMEDIUM);
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(uistate().crit.failed);

  // Errors without a screen go back to the caller at once.
  std::size_t frames = m_term.frames().size();
  // No key is queued here, so a screen would have nothing to answer it.
  e = critop(CritDevice::Disk, [&] { return Error::fromErrno(ENOENT, "open"); });
  EXPECT_EQ(e.sysErrno, ENOENT);
  EXPECT_EQ(m_term.frames().size(), frames);
}

TEST_F(CritScreen, RunTimeErrorScreen) {
  writestr("underneath");
  keys({functionKey(3)});
  rterror("Heap overflow while building the list", 203);
  std::string text;
  // The nine inside rows are joined so that the searches do not depend on the row a text stands
  // in; the bar keeps words of two rows from running together.
  for (int r = 1; r <= 9; ++r) text += inside(r) + "|";
  EXPECT_NE(text.find("A Run Time Error Has Occurred"), std::string::npos);
  EXPECT_NE(text.find("Heap overflow while building the list"), std::string::npos);
  EXPECT_NE(text.find("Error Code -  203"), std::string::npos);
  EXPECT_NE(text.find("Contact Vorsel Product Services"), std::string::npos);
  EXPECT_NE(text.find("1-800-555-0100"), std::string::npos);
  EXPECT_NE(text.find("Press Any Key to Return to DOS"), std::string::npos);
  EXPECT_EQ(m_term.keysLeft(), 0u);  // both bytes of the extended key read
  EXPECT_TRUE(platform().video.cursorVisible());
  EXPECT_EQ(row(1).substr(0, 10), std::string(10, ' '));  // screen cleared by the restore
  // Two exception types have codes of their own, and a plain runtime_error gets the general one.
  EXPECT_EQ(rterrorcode(std::bad_alloc()), kRtHeapOverflow);
  EXPECT_EQ(rterrorcode(std::out_of_range("x")), kRtRangeError);
  EXPECT_EQ(rterrorcode(std::runtime_error("x")), kRtUnhandled);
}

}  // namespace
}  // namespace zd418
