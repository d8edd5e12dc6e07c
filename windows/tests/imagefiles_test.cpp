// Open and Save of ".DAT" files from the main window, with a scripted file dialog: the
// questions, the messages, what changes and what stays when a file is refused or cannot be
// written.
#include <QAction>
#include <gtest/gtest.h>

#include "link/encoder.h"
#include "link/imagefile.h"
#include "link/tests/support/imagefixtures.h"
#include "support/formfixture.h"

namespace q7 {
namespace {

using q7test::FormFixture;
using Bytes = std::vector<std::uint8_t>;

// The caption after start-up. Opening a file leaves it in place, while a completed save replaces
// it with "5184A-" and the path.
constexpr char kTitle[] = "Q7310对讲机编程软件 V1.00";

// Each test gets a fresh loaded main window whose file dialog and message box take their answers
// from lists in the fixture and record what they were asked.
struct Files : ::testing::Test {
  FormFixture f;
  // Refers into the form held by f, so it must stay declared after f: members are initialised in
  // declaration order.
  Form1& w = *f.form;
  void SetUp() override { f.load(); }
  // Writes the encoded model to the test's own folder. A false result from writeDatFile means that
  // no error came back.
  std::string fileOf(const ImageModel& m, const char* name) {
    std::string path = f.folder.file(name);
    EXPECT_FALSE(writeDatFile(path, EncodeImage(m)));
    return path;
  }
  // Replaces any answers still queued, so the dialog gets exactly this path before the menu action
  // runs.
  void open(const std::string& path) {
    f.chooser.answers = {path};
    w.mnuOpen->trigger();
  }
};

TEST_F(Files, OpenSpreadsTheImageAndSwitchesTheBandWithoutAQuestion) {
  ImageModel radio = test::fullModel(0);  // band 136-174MHz
  open(fileOf(radio, "a.DAT"));
  EXPECT_TRUE(f.msgBox.shown.empty());
  EXPECT_EQ(w.Combo1->listIndex(), 5);
  EXPECT_EQ(f.state.BandLow, 136);
  EXPECT_EQ(w.cellText(1, 1).toStdString(), radio.Form1.Grid1[1][1]);
  // Comparing encoded images limits the check to what a file can carry; model fields outside the
  // encoding do not count.
  EXPECT_EQ(EncodeImage(f.state.model), EncodeImage(radio));
  EXPECT_EQ(w.windowTitle(), kTitle);
}

struct RefusedCase {
  const char* name;
  Bytes content;  // empty with missing = true: no file at all
  bool missing;
};
// Named by its case in test listings (a printed object would show addresses).
void PrintTo(const RefusedCase& c, std::ostream* os) { *os << c.name; }

class RefusedFile : public Files, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(RefusedFile, GetsTheWrongSignatureMessageAndChangesNothing) {
  const RefusedCase& c = GetParam();
  std::string path = f.folder.file("bad.DAT");
  if (!c.missing) q7test::writeBytes(path, c.content);
  // Gives the grid and the model a value of their own first, so a refused file that still cleared
  // or reloaded them would be noticed.
  w.setCellText(1, 1, "438.50000");
  ImageModel before = f.state.model;
  open(path);
  ASSERT_EQ(f.msgBox.shown.size(), 1u);
  EXPECT_EQ(f.msgBox.shown[0].prompt, "文件类型不对，无法打开。");
  EXPECT_EQ(f.msgBox.shown[0].buttons, std::vector<int>{kMsgOk});
  EXPECT_TRUE(f.state.model == before);
  EXPECT_EQ(w.cellText(1, 1), "438.50000");
  EXPECT_EQ(q7test::readBytes(path).size(), c.content.size()) << "no file is created";
}

// Cuts a valid file to the given size. With 853, the full length, nothing is lost; 852 is one byte
// short, and 5 leaves just the signature.
Bytes withSignature(std::size_t size) {
  Bytes b = datBytesOfImage(EncodeImage(test::fullModel(0)));
  b.resize(size);
  return b;
}

// Keeps the full length and alters the last of the five signature bytes, so the refusal can only
// come from the content.
Bytes otherSignature() {
  Bytes b = withSignature(853);
  b[4] = '3';
  return b;
}

INSTANTIATE_TEST_SUITE_P(Files, RefusedFile, ::testing::Values(
    RefusedCase{"missing", {}, true},
    RefusedCase{"empty", {}, false},
    RefusedCase{"signatureOnly", withSignature(5), false},
    RefusedCase{"short", withSignature(852), false},
    RefusedCase{"otherSignature", otherSignature(), false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Files, AnUnreadableFileEndsTheOpenQuietly) {
  ImageModel before = f.state.model;
  // Unlike a missing file, which gets the wrong-type message, a path that exists but cannot be
  // read as a file ends without one.
  open(f.folder.path);  // a folder
  EXPECT_TRUE(f.msgBox.shown.empty());
  EXPECT_TRUE(f.state.model == before);
}

// With no answers queued both dialogs count as cancelled. Each dialog shown adds one entry to
// filters, hence two.
TEST_F(Files, CancelledDialogsDoNothing) {
  w.mnuOpen->trigger();
  w.mnuAssave->trigger();
  EXPECT_EQ(f.chooser.filters.size(), 2u);
  EXPECT_TRUE(f.msgBox.shown.empty());
  EXPECT_EQ(w.windowTitle(), kTitle);
}

TEST_F(Files, SaveOverAnExistingFileAsksAndNoChoosesAgain) {
  std::string first = f.folder.file("old.DAT");
  // The 2000 bytes differ from the 853 of a saved image, so the size alone tells whether the old
  // file was touched.
  q7test::writeBytes(first, Bytes(2000, 0x55));
  // The first dialog uses up this answer. After No the dialog opens again, finds none left and is
  // cancelled, which ends the save.
  f.chooser.answers = {first};  // then cancel
  f.msgBox.answers = {kMsgNo};
  w.mnuAssave->trigger();
  ASSERT_EQ(f.msgBox.shown.size(), 1u);
  EXPECT_EQ(f.msgBox.shown[0].prompt, "该文件已存在，是否覆盖？");
  EXPECT_EQ(f.msgBox.shown[0].buttons, (std::vector<int>{kMsgYes, kMsgNo}));
  EXPECT_EQ(f.chooser.filters.size(), 2u);
  EXPECT_EQ(q7test::readBytes(first).size(), 2000u);
  EXPECT_EQ(w.windowTitle(), kTitle);

  f.chooser.answers = {first};
  f.msgBox.answers = {kMsgYes};
  w.mnuAssave->trigger();
  // The whole content is compared, so a tail left over from the longer old file would fail here.
  EXPECT_EQ(q7test::readBytes(first), datBytesOfImage(EncodeImage(f.state.model)));
  EXPECT_EQ(w.windowTitle().toStdString(), "5184A-" + first);
}

TEST_F(Files, ANameWithoutExtensionIsSavedAsTyped) {
  std::string path = f.folder.file("plain");
  f.chooser.answers = {path};
  w.mnuAssave->trigger();
  EXPECT_EQ(q7test::readBytes(path).size(), 853u);
  EXPECT_TRUE(f.msgBox.shown.empty());
}

TEST_F(Files, AFailedSaveSaysSoAndKeepsTheCaption) {
  for (int language : {0, 1}) {
    f.state.model.Language = language;
    f.msgBox.shown.clear();
    // The parent folders do not exist, so the file cannot be created.
    f.chooser.answers = {f.folder.file("no/such/folder.DAT")};
    w.mnuAssave->trigger();
    ASSERT_EQ(f.msgBox.shown.size(), 1u);
    EXPECT_EQ(f.msgBox.shown[0].prompt, language == 0 ? "保存文件失败！" : "Failed to save the file!");
    EXPECT_EQ(f.msgBox.shown[0].icon, MsgBoxIcon::Critical);
    EXPECT_EQ(f.msgBox.shown[0].title, kApplicationTitle);
    EXPECT_EQ(w.windowTitle(), kTitle);
  }
}

}  // namespace
}  // namespace q7
