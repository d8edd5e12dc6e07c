// zd418 end to end in tmux with its standard error on the terminal, as a technician starts it:
// while the full screen is up a report for the standard error output (CREATE PATH's index that
// cannot be created) goes to ZD418.LOG in the current folder, the screen shows only its own
// message and its frame stays whole.
#include <filesystem>

#include <gtest/gtest.h>
#include <unistd.h>

#include "service/pc/platform.h"
#include "service/program/context.h"
#include "service/state/config.h"
#include "service/tests/support/host_files.h"
#include "service/tests/support/mdf_fixture.h"
#include "service/tests/tmux/support/demo_run.h"

namespace zd418::test {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr auto kWait = 10000ms;

std::string joined(const std::vector<std::string>& rows) {
  std::string s;
  for (const std::string& r : rows) s += r + "\n";
  return s;
}

class ErrorLogRun : public ::testing::Test {
 protected:
  void SetUp() override {
    m_dir = freshFolder("errorlog");
    // The index's new file cannot be written: a folder stands where it would go.
    fs::create_directories(m_dir / "NEW" / "ZD418.DBF.$$$");
    resetContext();
    config().setPath(kPathRadio, "C:\\ARCH");
    ASSERT_EQ(cfgwrite(m_dir.string()), 0);
    standardModels().write((m_dir / "ZD418.MDF").string());
  }
  void TearDown() override {
    resetContext();
    fs::remove_all(m_dir);
  }
  // A key, then the text it brings up. Each key read starts by dropping type-ahead, so a key
  // goes only once the program waits for input again after the text before it showed.
  void step(TmuxSession& t, const std::string& key, const std::string& text) {
    ASSERT_TRUE(t.waitForInputWait(kWait)) << t.lastCapture();
    ASSERT_TRUE(t.sendKeys({key}));
    ASSERT_TRUE(t.waitForText(text, kWait)) << t.lastCapture();
  }
  fs::path m_dir;
};

TEST_F(ErrorLogRun, AReportWhileTheScreenIsUpGoesToTheLogFile) {
  TmuxSession t;
  TmuxSession::Options o;
  o.folder = m_dir.string();
  o.env = {"LANG=C.UTF-8", "ZD418_COM1=" + (m_dir / "no-port").string(),
           "ZD418_COM2=" + (m_dir / "no-port").string()};
  const std::string bin = zd418Binary();
  ASSERT_TRUE(t.start("'" + bin + "'; echo $? > status", o));
  ASSERT_TRUE(t.waitForText("Press Any Key To Continue", kWait)) << t.lastCapture();
  step(t, "x", "MAIN MENU");
  step(t, "F6", "FILE MAINTENANCE MENU");
  step(t, "F4", "Enter Path Name.");
  step(t, "C:\\NEW", "C:\\NEW");
  step(t, "Enter", "Archive File Does NOT exist");
  step(t, "F2", "Archive NOT Created");
  const std::vector<std::string> rows = t.capture();
  EXPECT_EQ(joined(rows).find("File not created"), std::string::npos) << joined(rows);
  for (const std::string& fault : screenFaults(rows, t.captureWithAttributes())) ADD_FAILURE() << fault;
  EXPECT_EQ(readFile(m_dir / "ZD418.LOG"), "File not created: Is a directory\n");
  step(t, "Escape", "MAIN MENU");
  step(t, "Escape", "Press F10 to Exit to DOS or");
  ASSERT_TRUE(t.waitForInputWait(kWait)) << t.lastCapture();
  ASSERT_TRUE(t.sendKeys({"F10"}));
  ASSERT_TRUE(t.waitForExit(kWait)) << t.lastCapture();
  EXPECT_EQ(readFile(m_dir / "status"), "0\n");
}

}  // namespace
}  // namespace zd418::test
