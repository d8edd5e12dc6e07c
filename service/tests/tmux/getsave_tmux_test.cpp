// GET/SAVE end to end, as a technician runs it: the demo folder (zdfixture's model file,
// configuration and codeplug), the bus radio simulator with its transcript, zd418 in an
// 80 x 25 tmux pane. READ shows the model and the transcript the open, the reads and the
// close; CHANGE/VIEW opens; SAVE FILE with a customer name files the record (read back with
// dbfread) and the data file; GET FILE through the archive browser decodes it again; PROGRAM
// writes the fixture's bytes back, the header's scrambling marker and checksum aside. Blank,
// unknown-model and wrong-version radios and a dropped reply show their pop-ups and leave no
// codeplug held.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include <gtest/gtest.h>
#include <unistd.h>

#include "service/tests/support/host_files.h"
#include "service/tests/tmux/support/screen_check.h"
#include "service/tests/tmux/support/tmux_session.h"

namespace zd418::test {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr auto kWait = 20000ms;

std::vector<std::string> lines(const fs::path& p) {
  std::ifstream in(p);
  std::vector<std::string> out;
  for (std::string l; std::getline(in, l);) out.push_back(l);
  return out;
}

// The output of a command.
std::string output(const std::string& command) {
  std::string out;
  FILE* f = popen(command.c_str(), "r");
  if (!f) return out;
  char buf[512];
  for (std::size_t n; (n = fread(buf, 1, sizeof buf, f)) > 0;) out.append(buf, n);
  pclose(f);
  return out;
}

// One logged request: opcode, length field, address and data (hex).
struct Logged {
  std::string op, length, address, data;
};
Logged parse(const std::string& line) {
  std::istringstream in(line);
  Logged l;
  std::string rate;
  in >> rate >> l.op >> l.length >> l.address >> l.data;
  if (l.data == "->") l.data.clear();
  return l;
}

class GetSaveTmux : public ::testing::Test {
 protected:
  void SetUp() override {
    m_dir = fs::temp_directory_path() / ("zd418-getsave-" + std::to_string(getpid()));
    fs::remove_all(m_dir);
    fs::create_directories(m_dir);
  }
  void TearDown() override {
    fs::remove_all(m_dir);
    fs::remove(m_check.stderrFile());
  }
  fs::path demo() const { return m_dir / "demo"; }
  // The demo with extra simulator options, up to the main menu.
  void start(const std::string& simOptions = "") {
    const std::string command = std::string("'") + TEST_SOURCE_DIR + "/tools/demo-zd418.sh' '" + TEST_BIN_DIR +
                                "' " + simOptions;
    TmuxSession::Options o;
    o.folder = m_dir.string();
    o.env = {"LANG=C.UTF-8", "ZD418_DEMO_DIR=" + demo().string()};
    ASSERT_TRUE(m_tmux.start(m_check.command(command), o));
    ASSERT_TRUE(m_tmux.waitForText("Press Any Key To Continue", kWait)) << m_tmux.lastCapture();
    key("x", "MAIN MENU");
  }
  // Sends a key once the screen waits for it, then waits for the text.
  void key(const std::string& k, const std::string& text) {
    ASSERT_TRUE(m_tmux.sendKeys({k}));
    ASSERT_TRUE(m_tmux.waitForText(text, kWait)) << k << " -> " << text << "\n" << m_tmux.lastCapture();
    EXPECT_EQ(m_check.faults(), "") << "after " << k;
  }
  void type(const std::string& s) {  // typed into a field that is waiting
    for (char c : s) ASSERT_TRUE(m_tmux.sendKeys({std::string(1, c)}));
  }
  void quit() {
    key("F10", "MAIN MENU");
    key("F10", "Press F10 to Exit to DOS or");
    ASSERT_TRUE(m_tmux.sendKeys({"F10"}));
    ASSERT_TRUE(m_tmux.waitForExit(kWait)) << m_tmux.lastCapture();
  }
  // Sends a key and waits until the menu asks for the next one (its prompt comes back only
  // when the menu is drawn again).
  void menuKey(const std::string& k) { key(k, "Select Function Key F1 - F10."); }
  // Waits until the transcript ends in a close command after line `from`.
  bool closedAfter(std::size_t from) {
    for (int i = 0; i < 200; ++i) {
      const std::vector<Logged> t = transcript();
      if (t.size() > from && t.back().op == "23") return true;
      usleep(100000);
    }
    return false;
  }
  std::vector<Logged> transcript() const {
    std::vector<Logged> out;
    for (const std::string& l : lines(demo() / "bussim.log")) out.push_back(parse(l));
    return out;
  }
  fs::path m_dir;
  TmuxSession m_tmux;
  ScreenCheck m_check{m_tmux, (fs::temp_directory_path() / ("zd418-getsave-" + std::to_string(getpid()) + ".err")).string()};
};

TEST_F(GetSaveTmux, ReadViewSaveGetAndProgram) {
  start();
  key("F3", "GET/SAVE CODEPLUG MENU");
  ASSERT_TRUE(m_tmux.sendKeys({"F2"}));
  ASSERT_TRUE(closedAfter(8));  // identify's own requests, then the read's
  ASSERT_TRUE(m_tmux.waitForText("GET/SAVE CODEPLUG MENU", kWait)) << m_tmux.lastCapture();
  ASSERT_TRUE(m_tmux.waitForText("Model: ZD418-SMALL", kWait)) << m_tmux.lastCapture();
  std::vector<Logged> t = transcript();
  ASSERT_FALSE(t.empty());
  EXPECT_EQ(t.front().op, "21");
  EXPECT_EQ(t.back().op, "23");
  int reads = 0;
  for (const Logged& l : t) reads += l.op == "79" && l.length == "81";
  EXPECT_EQ(reads, 4);  // 512 bytes in requests of 128

  key("F10", "MAIN MENU");
  key("F4", "CHANGE/VIEW CODEPLUG MENU");
  key("F10", "MAIN MENU");

  key("F3", "GET/SAVE CODEPLUG MENU");
  key("F7", "Archive File Does NOT exist");
  key("F2", "Enter OPTIONAL Customer Name or ID;");
  type("ACME");
  key("F8", "Archive Updated OK.");
  key("F10", "GET/SAVE CODEPLUG MENU");
  EXPECT_EQ(m_tmux.lastCapture().find("Archive Updated OK."), std::string::npos);  // the screen's, not the menu's
  const fs::path index = demo() / "ARCHIVE" / "ZD418.DBF";
  const std::string records = output("/usr/bin/python3 -c \"import dbfread; [print(r['SERIAL'], r['MODEL'], "
                                     "r['FILENAME'], r['CUSTOMER']) for r in dbfread.DBF('" +
                                     index.string() + "', char_decode_errors='replace')]\" 2>&1");
  EXPECT_EQ(records, "4810572931 ZD418-SMALL A4810572.931 ACME\n");
  EXPECT_EQ(fs::file_size(demo() / "ARCHIVE" / "A4810572.931"), 512u);

  key("F3", "RADIO SERIAL NUMBERS");
  // The highlighted serial: its data file is got and decoded. The browser's prompt is the
  // menu's too, so wait for the menu itself: a key sent while the decoder still waits would
  // be dropped as type-ahead when the menu reads its key.
  key("F8", "GET/SAVE CODEPLUG MENU");
  EXPECT_TRUE(m_tmux.waitForText("Model: ZD418-SMALL", kWait)) << m_tmux.lastCapture();

  const std::size_t before = transcript().size();
  key("F8", "Press F8 AGAIN To Program Radio.");
  key("F8", "Press F2 to Complete Radio");
  menuKey("F2");
  ASSERT_TRUE(closedAfter(before));
  const std::string fixture = readFile(demo() / "RADIO.CP");
  std::string written = fixture;
  t = transcript();
  for (std::size_t i = before; i < t.size(); ++i) {
    if (t[i].op != "59") continue;
    const std::size_t address = std::stoul(t[i].address, nullptr, 16);
    const std::size_t offset = address >= 0xB600 ? address - 0xB600 : address - 0x7600;
    for (std::size_t k = 2; k + 1 < t[i].data.size(); k += 2)  // data byte 0 is the 0x00 lead
      written[offset + k / 2 - 1] = static_cast<char>(std::stoul(t[i].data.substr(k, 2), nullptr, 16));
  }
  ASSERT_EQ(written.size(), fixture.size());
  for (std::size_t i = 0; i < fixture.size(); ++i) {
    if (i != 0x10 && i != 0x11) {
      EXPECT_EQ(written[i], fixture[i]) << "offset " << i;
    }
  }
  EXPECT_NE(written.substr(0x10, 2), fixture.substr(0x10, 2));  // the archive's marker
  quit();
}

struct Refusal {
  const char* options;
  const char* answerKey;
  const char* shown;
};

TEST_F(GetSaveTmux, AReadThatFailsHoldsNoCodeplug) {
  const Refusal cases[] = {
      {"--personality blank", "F2", "A Replacement Logic Board Must Be"},
      {"--personality unknown", "F2", "Model NOT Supported."},
      {"--version 4", "F2", "The Version Of Software In Your Radio"},
      {"--fault-after 10 --fault drop-reply", "F10", "Error Number 2 Has Occurred:"},
  };
  for (const Refusal& c : cases) {
    SCOPED_TRACE(c.options);
    fs::remove_all(demo());
    start(c.options);
    key("F3", "GET/SAVE CODEPLUG MENU");
    key("F2", c.shown);
    menuKey(c.answerKey);
    // Nothing is held, so the header names no model.
    const std::vector<std::string> rows = m_tmux.capture();
    ASSERT_GE(rows.size(), 3u);
    EXPECT_EQ(rows[2].find("Model: ZD418"), std::string::npos) << rows[2];
    EXPECT_NE(rows[2].find("Model:"), std::string::npos) << rows[2];
    key("F10", "MAIN MENU");
    key("F4", "A CodePlug Must Be READ");
    key("F10", "MAIN MENU");
    key("F10", "Press F10 to Exit to DOS or");
    ASSERT_TRUE(m_tmux.sendKeys({"F10"}));
    ASSERT_TRUE(m_tmux.waitForExit(kWait)) << m_tmux.lastCapture();
  }
}

}  // namespace
}  // namespace zd418::test
