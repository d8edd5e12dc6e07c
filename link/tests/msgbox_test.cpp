// MsgBoxEx: style codes to buttons, icon and default button; labels per language; the title.
#include "link/msgbox.h"
#include "link/tests/support/scriptedmsgbox.h"

#include <gtest/gtest.h>

namespace q7 {
namespace {

// Checks the message box step by step: msgBoxLayout splits a style number into buttons, icon and
// default button, msgBoxLabel finds a label by language and button, and MsgBoxEx combines both
// into one request. ScriptedMsgBox takes the place of a window: it records each request in shown
// and returns the answers queued in answers.
TEST(MsgBoxLayout, StyleCodesGiveButtonsIconAndDefault) {
  struct Row { int style; std::vector<int> buttons; int def; MsgBoxIcon icon; };
  // A style is a sum of three parts: 0 to 5 picks the buttons, a multiple of 16 the icon, and a
  // multiple of 256 the default button's position. 3 + 32 + 256 therefore means Yes, No and Cancel
  // with a question icon, and No, the second button, as default.
  const Row rows[] = {
      {0, {kMsgOk}, kMsgOk, MsgBoxIcon::None},
      {16, {kMsgOk}, kMsgOk, MsgBoxIcon::Critical},
      {36, {kMsgYes, kMsgNo}, kMsgYes, MsgBoxIcon::Question},
      {64, {kMsgOk}, kMsgOk, MsgBoxIcon::Information},
      {1 + 48, {kMsgOk, kMsgCancel}, kMsgOk, MsgBoxIcon::Exclamation},
      {2 + 512, {kMsgAbort, kMsgRetry, kMsgIgnore}, kMsgIgnore, MsgBoxIcon::None},
      {3 + 32 + 256, {kMsgYes, kMsgNo, kMsgCancel}, kMsgNo, MsgBoxIcon::Question},
      {4 + 256, {kMsgYes, kMsgNo}, kMsgNo, MsgBoxIcon::None},
      {5, {kMsgRetry, kMsgCancel}, kMsgRetry, MsgBoxIcon::None},
      {0 + 768, {kMsgOk}, kMsgOk, MsgBoxIcon::None},  // a default past the buttons: the first
  };
  for (const Row& r : rows) {
    MsgBoxRequest q = msgBoxLayout(r.style);
    EXPECT_EQ(q.buttons, r.buttons) << r.style;
    EXPECT_EQ(q.defaultButton, r.def) << r.style;
    EXPECT_EQ(q.icon, r.icon) << r.style;
  }
}

TEST(MsgBoxLabel, FollowsTheLanguageTable) {
  struct Row { int language; int id; const char* label; };
  // A language outside 0 to 2, or a button number such as 8 or 0, gives an empty label.
  const Row rows[] = {{0, kMsgOk, "确定"},    {0, kMsgYes, "是"},     {0, kMsgNo, "否"},
                      {0, kMsgAbort, "放弃"}, {0, kMsgRetry, "重试"}, {1, kMsgOk, "OK"},
                      {1, kMsgIgnore, "Ignore"}, {2, kMsgOk, "確定"}, {2, kMsgAbort, "放棄"},
                      {2, kMsgRetry, "重試"}, {2, kMsgCancel, "取消"}, {3, kMsgOk, ""},
                      {-1, kMsgOk, ""},       {1, 8, ""},             {1, 0, ""}};
  for (const Row& r : rows) {
    EXPECT_EQ(msgBoxLabel(r.language, r.id), r.label) << r.language << "/" << r.id;
  }
}

TEST(MsgBoxEx, EmptyTitleBecomesTheApplicationTitleAndTheAnswerIsReturned) {
  ScriptedMsgBox box;
  box.answers = {kMsgNo};
  std::string title;
  EXPECT_EQ(MsgBoxEx(box, 0, "删除?", 36, title), kMsgNo);
  // The title is passed by reference, so the caller's empty string is filled in as well.
  EXPECT_EQ(title, "5184A");
  ASSERT_EQ(box.shown.size(), 1u);
  EXPECT_EQ(box.shown[0].title, "5184A");
  EXPECT_EQ(box.shown[0].prompt, "删除?");
  EXPECT_EQ(box.shown[0].labels[kMsgYes], "是");
  EXPECT_EQ(box.shown[0].labels[kMsgNo], "否");

  std::string own = "Own";
  // Language 5 has no labels, yet the box is still shown and answered.
  EXPECT_EQ(MsgBoxEx(box, 5, "x", 0, own), kMsgOk);  // no answer queued: the default button
  EXPECT_EQ(box.shown[1].title, "Own");
  EXPECT_EQ(box.shown[1].labels[kMsgOk], "");
}

}  // namespace
}  // namespace q7
