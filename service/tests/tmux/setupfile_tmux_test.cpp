// zd418 end to end in tmux against the bus radio simulator: in an empty folder the setup menu
// comes first; PC CONFIG takes the archive and backup folders, COM2 and French, COMM TEST
// fails on COM1 (nothing there) and passes on COM2 (the simulator), F8 saves a ZD418.CFG that
// decodes, and a restart goes straight to the title. Then FILE maintenance: CREATE PATH makes
// a folder with an empty index, UPDATE BACKUP copies a data file and its record, DELETE with
// two F7s removes both, RESTORE onto its own folder is refused, MDF UPDATE adds a model; and
// PRINT F6 prints the archive list to the printer file with its header. Last, in the demo
// folder, a codeplug read from the simulator prints its three radio configuration reports.
#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>
#include <unistd.h>

#include "service/archive/arcindex.h"
#include "service/modelfile/mdf.h"
#include "service/pc/platform.h"
#include "service/program/context.h"
#include "service/state/config.h"
#include "service/tests/support/archive_support.h"
#include "service/tests/support/host_files.h"
#include "service/tests/support/mdf_fixture.h"
#include "service/tests/tmux/support/demo_run.h"

namespace zd418::test {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// These runs talk to the bus simulator (BusSim) with real-time limits, so the build runs
// them alone, away from the other tests' load.
constexpr auto kWait = 10000ms;
const std::string kSerial = "123ABC4567", kFile = "A123ABC4.567";

class SetupFileRun : public ::testing::Test {
 protected:
  void SetUp() override {
    m_dir = freshFolder("setupfile");
    fs::create_directories(m_dir / "ARCH");
    fs::create_directories(m_dir / "BACK");
    resetContext();
    platform().drives.setDrive('C', m_dir.string(), true);
    m_cwd = fs::current_path();
  }
  void TearDown() override {
    mdfclose();
    fs::current_path(m_cwd);
    resetContext();
    fs::remove_all(m_dir);
    fs::remove(errFile());
  }
  // zd418 with COM2 on the simulator and COM1 on nothing; the status goes to a file.
  void start(TmuxSession& tmux) {
    std::string bin = fs::path(zd418Binary()).parent_path().string();
    std::string cmd = "sh -c '" + bin + "/bussim > sim.txt & echo $! > sim.pid; " +
                      "for i in $(seq 50); do [ -s sim.txt ] && break; sleep 0.1; done; " +
                      "ZD418_COM1=" + (m_dir / "no-port").string() +
                      " ZD418_COM2=$(head -n1 sim.txt) " + bin + "/zd418; echo $? > status; " +
                      "kill $(cat sim.pid)'";
    TmuxSession::Options o;
    o.folder = m_dir.string();
    o.env = {"LANG=C.UTF-8"};
    ASSERT_TRUE(tmux.start(ScreenCheck(tmux, errFile()).command(cmd), o));
  }
  bool wait(TmuxSession& t, const std::string& text) { return t.waitForText(text, kWait); }
  void keys(TmuxSession& t, const std::vector<std::string>& k) { ASSERT_TRUE(t.sendKeys(k)); }
  // Keys, then the text they bring up. Each key read and field edit starts by dropping
  // type-ahead, so keys go one step at a time; a step whose result does not show waits a
  // little (settle) for the program to start reading again.
  void step(TmuxSession& t, const std::vector<std::string>& k, const std::string& text) {
    keys(t, k);
    ASSERT_TRUE(wait(t, text)) << t.lastCapture();
    EXPECT_EQ(ScreenCheck(t, errFile()).faults(), "") << "after " << (k.empty() ? "" : k.front());
  }
  std::string errFile() const { return m_dir.string() + ".err"; }
  void settle(TmuxSession& t, const std::vector<std::string>& k) {
    keys(t, k);
    ASSERT_TRUE(t.waitForInputWait(kWait)) << t.lastCapture();
  }
  // From the title screen through the main menu's exit confirmation.
  void toMenu(TmuxSession& t) {
    ASSERT_TRUE(wait(t, "Press Any Key To Continue")) << t.lastCapture();
    keys(t, {"x"});
    ASSERT_TRUE(wait(t, "MAIN MENU")) << t.lastCapture();
  }
  void quit(TmuxSession& t) {
    keys(t, {"Escape"});
    ASSERT_TRUE(wait(t, "Press F10 to Exit to DOS or")) << t.lastCapture();
    keys(t, {"F10"});
    ASSERT_TRUE(t.waitForExit(kWait)) << t.lastCapture();
    EXPECT_EQ(readFile(m_dir / "status"), "0\n");
  }
  fs::path m_dir, m_cwd;
};

TEST_F(SetupFileRun, FirstStartConfiguresTheComputerAndARestartGoesToTheTitle) {
  {
    TmuxSession t;
    start(t);
    ASSERT_TRUE(wait(t, "CONFIGURE COMPUTER")) << t.lastCapture();
    step(t, {"F3"}, "Default Path Names");
    step(t, {"C:\\ARCH"}, "Archive  C:\\ARCH");
    settle(t, {"Enter"});
    step(t, {"C:\\BACK"}, "Backup   C:\\BACK");
    step(t, {"Enter"}, "Use UP / DOWN Arrows To Select.");
    step(t, {"F3"}, "Radio Communications Failed.");
    step(t, {"Up"}, "COM2");
    step(t, {"F3"}, "Radio Communications OK.");
    settle(t, {"Enter"});
    step(t, {"Up"}, "Spanish");
    step(t, {"Up"}, "French");
    step(t, {"F8"}, "Saved");
    step(t, {"F10"}, "F7  - COLOR CONFIG");
    keys(t, {"F10"});
    toMenu(t);
    quit(t);
  }
  std::string cfg = readFile(m_dir / "ZD418.CFG");
  ASSERT_EQ(cfg.size(), kCfgSize);
  EXPECT_EQ(cfg[208], 2);  // COM2
  EXPECT_EQ(cfg[212], 3);  // French
  EXPECT_EQ(cfg.substr(76, 8), "\x07" "C:\\ARCH");
  EXPECT_EQ(cfg.substr(142, 8), "\x07" "C:\\BACK");

  TmuxSession again;
  start(again);
  toMenu(again);
  EXPECT_EQ(again.lastCapture().find("CONFIGURE COMPUTER"), std::string::npos);
  quit(again);
}

TEST_F(SetupFileRun, FileMaintenanceAndTheArchivePrint) {
  config().setPath(kPathRadio, "C:\\ARCH");
  config().setPath(kPathBackup, "C:\\BACK");
  ASSERT_EQ(cfgwrite(m_dir.string()), 0);
  ASSERT_NO_FATAL_FAILURE(archiveOneRecord(m_dir, kSerial, kFile, 2560));
  standardModels().write((m_dir / "ZD418.MDF").string());
  std::vector<std::uint8_t> code{0, 4, 0x10, 0x31, 2};
  for (char c : std::string("ZD418-NEW   ")) code.push_back(static_cast<std::uint8_t>(c));

  TmuxSession t;
  start(t);
  toMenu(t);
  step(t, {"F5"}, "PRINT MENU");
  step(t, {"F6"}, "Archive Path:");
  step(t, {"F8"}, "Print Complete.");
  step(t, {"F10"}, "PRINT MENU");
  step(t, {"F10"}, "MAIN MENU");
  step(t, {"F6"}, "FILE MAINTENANCE MENU");
  step(t, {"F4"}, "Enter Path Name.");
  step(t, {"C:\\NEW"}, "C:\\NEW");
  step(t, {"Enter"}, "Archive File Does NOT exist");
  step(t, {"F2"}, "Directory Created");
  step(t, {"F10"}, "FILE MAINTENANCE MENU");
  step(t, {"F8"}, "UPDATE BACKUP");
  step(t, {"F7"}, "Enter Radio Serial Number Directly.");
  step(t, {kSerial}, kSerial);
  step(t, {"Enter"}, "Archive Updated OK.");
  step(t, {"F10"}, "FILE MAINTENANCE MENU");
  step(t, {"F6"}, "Enter Radio Serial Number Directly.");
  step(t, {kSerial}, kSerial);
  step(t, {"Enter"}, "Current File: A123ABC4.567");
  step(t, {"F7"}, "Press F7 AGAIN To Delete File");
  step(t, {"F7"}, "Archive Updated OK.");
  step(t, {"F10"}, "FILE MAINTENANCE MENU");
  step(t, {"F7"}, "RESTORE ARCHIVE");
  step(t, {"F4"}, "Enter Path Name.");
  step(t, {"C:\\BACK"}, "Target:    C:\\BACK");
  settle(t, {"Enter"});
  step(t, {"F7"}, "Can not Restore an Archive to itself.");
  step(t, {"F10"}, "FILE MAINTENANCE MENU");
  step(t, {"F9"}, "Update Code:");
  std::string packed = packCode(withSum(code));
  step(t, {packed}, packed);
  step(t, {"Enter"}, "Model File Updated.");
  step(t, {"F10"}, "FILE MAINTENANCE MENU");
  step(t, {"F10"}, "MAIN MENU");
  quit(t);

  std::string printed = readFile(m_dir / "ZD418.PRN");
  EXPECT_NE(printed.find("KESTRAVO Fenlowar"), std::string::npos);
  EXPECT_NE(printed.find("ARCHIVE FILES For A Specified Disk"), std::string::npos);
  EXPECT_NE(printed.find(kFile), std::string::npos);
  EXPECT_EQ(fs::file_size(m_dir / "NEW" / "ZD418.DBF"), 194u);
  EXPECT_EQ(fs::file_size(m_dir / "BACK" / kFile), 2560u);
  EXPECT_TRUE(recordIn("BACK", kSerial));
  EXPECT_FALSE(fs::exists(m_dir / "ARCH" / kFile));
  EXPECT_FALSE(recordIn("ARCH", kSerial));
  fs::current_path(m_dir);
  EXPECT_EQ(mdfkey(0x31, 0x10), 1);
  for (const char* dbf : {"NEW/ZD418.DBF", "BACK/ZD418.DBF"}) {  // a general dBASE reader
    if (std::system("/usr/bin/python3 -c 'import dbfread' 2>/dev/null") != 0) break;
    std::string cmd = "/usr/bin/python3 -c 'import dbfread, sys; print(len(list(dbfread.DBF(sys.argv[1]))))' " +
                      (m_dir / dbf).string() + " > dbf.txt";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << dbf;
    EXPECT_EQ(readFile("dbf.txt"), std::string(dbf)[0] == 'N' ? "0\n" : "1\n");
  }
}

class PrintRun : public DemoTest {
 protected:
  PrintRun() : DemoTest("printrun", kWait, Checks::None) {}
};

TEST_F(PrintRun, TheReportsOfACodeplugReadFromTheSimulatorLandInThePrinterFile) {
  const fs::path printer = demo() / "ZD418.PRN";
  TmuxSession& t = m_tmux;
  launch();
  if (HasFatalFailure()) return;
  // A screen is drawn before its key read starts, and the read drops type-ahead: each key
  // waits after the text that announced its screen until the program waits for input.
  auto step = [&](const std::string& key, const std::string& text) {
    ASSERT_TRUE(t.waitForInputWait(kWait)) << t.lastCapture();
    ASSERT_TRUE(t.sendKeys({key}));
    ASSERT_TRUE(t.waitForText(text, kWait)) << t.lastCapture();
  };
  auto printed = [&](const std::string& text) {
    return t.waitFor([&](const std::vector<std::string>&) {
      return readFile(printer).find(text) != std::string::npos;
    }, kWait);
  };
  ASSERT_TRUE(t.waitForText("Press Any Key To Continue", kWait)) << t.lastCapture();
  step("x", "MAIN MENU");
  step("F3", "GET/SAVE CODEPLUG MENU");
  // READ: the header names the model at once; the menu comes back after the read.
  auto readDone = [](const std::vector<std::string>& rows) {
    bool model = false, menu = false;
    for (const std::string& r : rows) {
      model = model || r.find("Model: ZD418") != std::string::npos;
      menu = menu || r.find("F2  - READ CODEPLUG") != std::string::npos;
    }
    return model && menu;
  };
  ASSERT_TRUE(t.sendKeys({"F2"}));
  ASSERT_TRUE(t.waitFor(readDone, kWait)) << t.lastCapture();
  step("F10", "MAIN MENU");
  step("F5", "PRINT MENU");
  step("F2", "RADIO CONFIGURATION: All Parameters");
  step("F2", "Print Complete.");
  // Keys pressed while printing are read and dropped, so each waits for the print before.
  for (auto [key, title] : {std::pair{"F4", "MODE SUMMARY"}, std::pair{"F5", "MODE FULL"}}) {
    ASSERT_TRUE(t.waitForInputWait(kWait)) << t.lastCapture();
    ASSERT_TRUE(t.sendKeys({key}));
    ASSERT_TRUE(printed(title)) << title;
  }
  step("F10", "PRINT MENU");
  step("F10", "MAIN MENU");
  step("F10", "Press F10 to Exit to DOS or");
  ASSERT_TRUE(t.sendKeys({"F10"}));
  ASSERT_TRUE(t.waitForExit(kWait)) << t.lastCapture();
  std::string out = readFile(printer);
  for (const char* title : {"RADIO SUMMARY", "MODE SUMMARY", "MODE FULL"})
    EXPECT_NE(out.find(title), std::string::npos) << title;
  std::size_t headers = 0;
  for (std::size_t at = out.find("KESTRAVO Fenlowar"); at != std::string::npos;
       at = out.find("KESTRAVO Fenlowar", at + 1))
    ++headers;
  EXPECT_EQ(headers, 3u);
  EXPECT_NE(out.find("Serial:   4810572931"), std::string::npos);
}

}  // namespace
}  // namespace zd418::test
