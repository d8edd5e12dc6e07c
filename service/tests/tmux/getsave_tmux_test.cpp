// GET/SAVE end to end, as a technician runs it: the demo folder (zdfixture's model file,
// configuration and codeplug), the bus radio simulator with its transcript, zd418 in an
// 80 x 25 tmux pane. READ shows the model and the transcript the open, the reads and the
// close; CHANGE/VIEW opens; SAVE FILE with a customer name files the record (read back with
// dbfread) and the data file; GET FILE through the archive browser decodes it again; PROGRAM
// writes the fixture's bytes back, the header's scrambling marker and checksum aside. Blank,
// unknown-model and wrong-version radios and a dropped reply show their pop-ups and leave no
// codeplug held.
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "service/tests/support/host_files.h"
#include "service/tests/tmux/support/demo_run.h"

namespace zd418::test {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr auto kWait = 20000ms;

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

class GetSaveTmux : public DemoTest {
 protected:
  GetSaveTmux() : DemoTest("getsave", kWait) {}
  // The demo with extra simulator options, up to the main menu.
  void start(const std::string& simOptions = "") {
    DemoTest::start({}, simOptions);
    if (HasFatalFailure()) return;
    EXPECT_EQ(m_check.faults(), "") << "after x";
  }
  void quit() {
    key("F10", "MAIN MENU");
    if (HasFatalFailure()) return;
    DemoTest::quit();
  }
  // Sends a key and waits until the menu asks for the next one (its prompt comes back only
  // when the menu is drawn again).
  void menuKey(const std::string& k) { key(k, "Select Function Key F1 - F10."); }
  // Waits until the transcript ends in a close command after line `from`.
  bool closedAfter(std::size_t from) { return DemoTest::closedAfter(from, 20000ms); }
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
    quit();
  }
}

}  // namespace
}  // namespace zd418::test
