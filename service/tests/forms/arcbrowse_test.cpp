// The archive browser's keys as a table over indexes of 0, 1, 40, 41 and 100 records on the
// headless terminal: paging with its beeps, stepping, direct and radio serial entry, the
// folder editor, help topics, the print call, leaving with and without a choice; then the
// memory failure.
#include "service/forms/arcbrowse.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>

#include "service/archive/arcindex.h"
#include "service/bus/bus.h"
#include "service/forms/editsvc.h"
#include "service/keyboard/bufclear.h"
#include "service/keyboard/keycode.h"
#include "service/pc/fakeport.h"
#include "service/pc/platform.h"
#include "service/program/wiring.h"
#include "service/state/config.h"
#include "service/state/shared.h"
#include "service/tests/support/fakeradio.h"
#include "service/tests/support/recording_port.h"
#include "service/tests/support/ui_support.h"
#include "service/ui/enter.h"
#include "service/ui/status.h"
#include "service/ui/keybar.h"
#include "service/ui/uistate.h"
#include "service/screen/window.h"
#include "service/pc/video.h"

namespace zd418 {
namespace {

// The number is padded to eight digits, so a prefix of two characters gives the ten that the
// SERIAL field holds: "SN" and 40 give "SN00000040". makeIndex writes the text without fitting it,
// so another prefix length would shift the rest of the record.
std::string serialOf(const std::string& prefix, int k) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%s%08d", prefix.c_str(), k);
  return buf;
}

// A pause of a second in a key script, for the browser's waits (a pause after a failed find,
// a read from the radio), which would otherwise pass over the keys due meanwhile.
constexpr KeyWord kPause{0xFF, 0xFF};

// Keys from words: F1-F10, S-F1, Up, Down, Home, PgUp, PgDn, Tab, S-Tab, Enter, Esc, Wait
// (a pause), and 'text' for typed characters.
std::vector<KeyWord> script(const std::string& words) {
  // No name here may begin with F or a quote, because the loop below tests for those first. S-F1
  // therefore needs its own entry.
  const std::map<std::string, KeyWord> named = {
      {"Up", extendedKey(scan::kUp)},     {"Down", extendedKey(scan::kDown)},
      {"Home", extendedKey(scan::kHome)}, {"PgUp", extendedKey(scan::kPgUp)},
      {"PgDn", extendedKey(scan::kPgDn)}, {"Tab", kKeyTab},
      {"S-Tab", kKeyShiftTab},            {"Enter", kKeyEnter},
      {"Esc", kKeyEsc},                   {"S-F1", shiftFunctionKey(1)},
      {"Wait", kPause}};
  std::vector<KeyWord> out;
  std::istringstream in(words);
  std::string w;
  // Words are split at white space, so quoted text can't contain a blank.
  while (in >> w) {
    if (w.front() == '\'') {
      for (char c : w.substr(1, w.size() - 2)) out.push_back(charKey(static_cast<std::uint8_t>(c)));
    } else if (w.front() == 'F') {
      out.push_back(functionKey(std::stoi(w.substr(1))));
    } else {
      // at() throws on an unknown word, so a misspelt key stops the test and isn't silently left
      // out.
      out.push_back(named.at(w));
    }
  }
  return out;
}

constexpr int kCallerBar = 2;  // GET/SAVE's bar

// Runs the browser on a temporary folder that stands for drive C, with a fake radio on the bus.
// The tests write index files, queue the keys and call the browser, which then reads the keys
// until it returns.
class ArcBrowse : public test::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    // The process number keeps test programs that run at the same time out of each other's folder.
    // Removing it first clears what an aborted run, or an earlier SetUp in the same test, left
    // behind.
    m_dir = std::filesystem::temp_directory_path() / ("zd418-browse-" + std::to_string(::getpid()));
    std::filesystem::remove_all(m_dir);
    std::filesystem::create_directories(m_dir / "ARCH");
    std::filesystem::create_directories(m_dir / "OTHER");
    platform().drives.setDrive('C', m_dir.string(), true);
    config().setPath(kPathRadio, "C:\\ARCH");
    config().setPath(kPathRepeater, "C:\\ARCH");
    formlines1();
    // Packs two numbers into one: topic 3300 with bar 4 is recorded as 33004.
    editsvcstate().help = [this](int topic, int bar) { helps.push_back(topic * 10 + bar); };
    m_port.print = [this](int bar, int last) { prints.push_back(bar * 1000 + last); };
    m_port.bindOverScreen();  // the archive's messages reach the screen
    // Has to be in place before uartinit, so that the bus comes up on the fake port. The port goes
    // to the bus while radio stays with the test, which can then change its answers and read its
    // requests. Handing over the pointer doesn't move the port, so the radio's reference to it
    // stays good.
    busstate().makePort = [this] {
      auto p = std::make_unique<FakePort>(m_clock);
      radio = std::make_unique<test::FakeRadio>(*p, m_clock);
      radio->answer = test::memoryAnswer(memory);
      return p;
    };
    // uartinit returns false on success.
    ASSERT_FALSE(uartinit(kSlowBaud, kBusLineControl));
  }
  void TearDown() override {
    std::filesystem::remove_all(m_dir);
    UiTest::TearDown();
  }
  // An index of n records (serial numbers prefix + 8 digits) in a folder of the drive,
  // written byte by byte as a dBASE III table.
  void makeIndex(const std::string& folder, int n, const std::string& prefix = "SN",
                 const char* name = kRadioIndexName) {
    // The header takes 194 bytes: 32 for the table, five field descriptors of 32 each, the end
    // mark at 192 and one zero byte. A record takes 62: the deletion mark and fields of 10, 16,
    // 12, 8 and 15. Both sizes are stored below, so a change of the fields must change them too.
    std::string bytes(194, '\0');
    const std::string head = {'\x03', '\x57', '\x03', '\x0A'};
    bytes.replace(0, 4, head);
    // The record count is stored low byte first, so 100 gives 0x64 and three zeros.
    for (int i = 0; i < 4; ++i) bytes[4 + i] = static_cast<char>(n >> (8 * i));
    bytes[8] = static_cast<char>(194), bytes[10] = 62;
    const struct { const char* name; char type; int length; } fields[] = {
        {"SERIAL", 'C', 10}, {"MODEL", 'C', 16}, {"FILENAME", 'C', 12}, {"DATEPGM", 'D', 8}, {"CUSTOMER", 'C', 15}};
    for (int i = 0; i < 5; ++i) {
      // Descriptor i starts at 32 + 32 * i, with the name at its start, the type at offset 11 and
      // the length at offset 16. FILENAME, the third, starts at 96.
      bytes.replace(32 + 32 * i, std::strlen(fields[i].name), fields[i].name);
      bytes[32 + 32 * i + 11] = fields[i].type;
      bytes[32 + 32 * i + 16] = static_cast<char>(fields[i].length);
    }
    bytes[192] = 0x0D;
    // Pads with blanks or cuts to the exact width, as the records have no separators.
    auto fit = [](std::string t, std::size_t w) { t.resize(w, ' '); return t; };
    for (int k = 0; k < n; ++k) {
      const std::string serial = serialOf(prefix, k);
      // The leading blank marks the record as not deleted. The file name has the twelve characters
      // of its field: serial SN00000040 gives ASN00000.040.
      bytes += " " + serial + fit("MODEL" + std::to_string(k), 16) + arcfilename(serial, 'A') + "19940307" +
               fit("CUST" + std::to_string(k), 15);
    }
    // Binary mode keeps the bytes from being translated as line ends on platforms that do so.
    std::ofstream(m_dir / folder / name, std::ios::binary) << bytes;
  }
  // Runs the browser over the keys; the result text starts as "CALLER".
  std::string browse(const std::string& keys, int helpFlag = 0, const char* index = kRadioIndexName) {
    for (KeyWord k : script(keys)) {
      // A pause isn't queued as a key. It moves the time from which the following keys fall due,
      // so they arrive after the browser's wait and aren't lost in it.
      if (k == kPause) m_next += 1000000;
      else this->keys({k});
    }
    std::string result = "CALLER";
    try {
      arcbrowse(index, result, helpFlag, kCallerBar);
    } catch (const InputEnded&) {
      // A script that doesn't end the browser runs out of keys, and this turns that into a failed
      // test instead of an endless wait.
      ADD_FAILURE() << "the browser still waits for a key";
    }
    return result;
  }
  void radioSerial(const std::string& serial) {
    memory.resize(65536);
    // The serial number lies at 0xB600, the address that F7 reads. The text must have ten
    // characters, since the loop doesn't check its length.
    for (std::size_t i = 0; i < 10; ++i) memory[0xB600 + i] = static_cast<std::uint8_t>(serial[i]);
  }

  std::filesystem::path m_dir;
  std::vector<int> helps, prints;  // topic x 10 + bar; bar x 1000 + last record
  test::RecordingPort m_port;      // over the screen, with the print recorded
  std::vector<std::uint8_t> memory;
  std::unique_ptr<test::FakeRadio> radio;
};

struct Row {
  const char* name;
  int records;
  const char* keys;
  const char* result;
  // The exact number of beeps, so an extra one fails the row as much as a missing one.
  std::size_t beeps;
  std::vector<const char*> shown = {};
  std::vector<const char*> notShown = {};
};

TEST_F(ArcBrowse, KeysOverIndexes) {
  // A page holds 40 records counted from 0, and F8 returns the file name of the one under the
  // cursor. With 100 records there are three pages, and a page that starts at record 57 counts as
  // 57 / 40 + 1 = 2. PgUp from record 25 would go below 0 and stops at 0. F10 in the list restores
  // the caller's text, but F10 in the editor of an empty archive keeps the name that a find has
  // already stored, as the last row shows.
  const Row rows[] = {
      {"40 records: one page, PgDn beeps, F8 takes the first", 40, "PgDn F8", "ASN00000.000", 1, {}, {"Page "}},
      {"41 records: PgDn shows record 40 alone as page 2 of 2", 41, "PgDn F8", "ASN00000.040", 0,
       {"Page 02 of 02", "SN00000040"}},
      {"41 records: PgDn at the last page beeps, PgUp goes back", 41, "PgDn PgDn PgUp Down Down F8",
       "ASN00000.002", 1, {"Page 01 of 02"}},
      {"1 record: Down and Up wrap to the same cell, PgUp beeps", 1, "Down Up PgUp PgDn F8", "ASN00000.000", 2},
      {"40 records: Up from the first cell wraps to the last", 40, "Up F8", "ASN00000.039", 0},
      {"40 records: Tab and Enter step on, Shift-Tab back", 40, "Tab Enter S-Tab F8", "ASN00000.001", 0},
      {"Home comes back to the first cell", 40, "Down Down Home F8", "ASN00000.000", 0},
      {"the header shows the record under the cursor", 40, "Down Down F8", "ASN00000.002", 0,
       {"Model #:  MODEL2", "Customer:  CUST2", "Date:  03-07-1994", "RADIO SERIAL NUMBERS"}},
      {"F8 on the third cell of the page from record 40", 100, "PgDn Down Down F8", "ASN00000.042", 0,
       {"Page 02 of 03"}},
      {"a direct find of record 57 starts the page there", 100, "F6 'SN00000057' Enter F8", "ASN00000.057", 0,
       {"Page 02 of 03", "Enter Radio Serial Number Directly."}},
      {"PgUp from a page that starts at record 25 shows record 0 on", 41, "F6 'SN00000025' Enter PgUp F8",
       "ASN00000.000", 0, {"Page 01 of 02"}},
      {"a serial typed in lower case is found", 40, "F6 'sn00000007' Enter F8", "ASN00000.007", 0},
      {"not found: message 28, the page stays", 40, "Down F6 'NOPE' Enter Wait F8", "ASN00000.001", 0,
       {"Archive File Not Found."}},
      {"F8 in the entry field is not a valid entry", 40, "F6 'SN00000003' F8 F8", "ASN00000.000", 1,
       {"Not A Valid Entry."}},
      {"a key ending the entry field acts in the list", 40, "F6 Down F8", "ASN00000.001", 0},
      {"a key the list does not offer", 40, "F3 F9 F8", "ASN00000.000", 2, {"Not A Valid Entry."}},
      {"F10 gives the caller's text back, even after a find", 40, "F6 'SN00000007' Enter F10", "CALLER", 0},
      {"0 records: Empty Archive File and the folder editor; F10 leaves", 0, "F10", "CALLER", 1,
       {"Empty Archive File", "Enter Path Name."}},
      {"0 records: F10 in the editor keeps a file name found before", 40,
       "F6 'SN00000009' Enter F2 'C:\\OTHER' Enter F10", "ASN00000.009", 1, {"Empty Archive File"}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    // Each row gets a fresh fixture by hand, because gtest sets up once for the whole table. The
    // SetUp before the loop and the TearDown after it still run, so both have to bear being
    // repeated.
    freshCase();
    SetUp();
    makeIndex("ARCH", r.records);
    // An empty archive for the row that changes folder; the other rows don't go there.
    makeIndex("OTHER", 0);
    const std::size_t beepsBefore = m_term.beeps();
    EXPECT_EQ(browse(r.keys), r.result);
    EXPECT_EQ(m_term.beeps() - beepsBefore, r.beeps);
    EXPECT_EQ(shared().keycode, kCodeNone);  // the caller goes on
    EXPECT_FALSE(shared().escflag);
    for (const char* t : r.shown) EXPECT_TRUE(shown(t)) << t;
    for (const char* t : r.notShown) EXPECT_FALSE(shown(t)) << t;
    // The browser's memory must be back on the heap on each way out, with or without a choice.
    EXPECT_EQ(platform().machine.heap.blocksInUse(), 0u);
    TearDown();
  }
}

// A text of a frame's screen row (1-based) from a 1-based column.
std::string rowOf(const Video& v, int row, int col = 1) {
  // Runs from the given column to the end of the row, so the callers cut the text or compare only
  // its beginning.
  std::string out;
  for (int c = col - 1; c < kScreenColumns; ++c) out += static_cast<char>(v.at(row - 1, c).ch);
  return out;
}

// The browser is a screen of its own: its title and bar 4 on a cleared work area, nothing
// scrolled however many pages are shown, and the caller's title and bar back afterwards with
// no page counter left.
TEST_F(ArcBrowse, IsAScreenOfItsOwnAndGivesTheCallerBackWhole) {
  makeIndex("ARCH", 100);
  std::string saved;
  uistate().screentitle = "";
  enterscreen(saved, "GET/SAVE", kCallerBar);
  // A mark in the caller's work area, looked for in the browser's frames below.
  writestr("CALLER'S MENU");
  const std::size_t first = m_term.frames().size();
  // The keys are queued directly, since browse() doesn't pass the title suffix that this test
  // needs.
  for (KeyWord k : script("PgDn PgDn PgUp Down F10")) keys({k});
  std::string result = "CALLER";
  arcbrowse(kRadioIndexName, result, 0, kCallerBar, ":GET FILE");
  EXPECT_EQ(result, "CALLER");
  const std::vector<Video>& frames = m_term.frames();
  // One frame is expected for each wait for a key: the opening page and one after each of the
  // first four keys. F10, the fifth, ends the browser.
  ASSERT_GE(frames.size(), first + 5);
  const std::string bar4 = uistate().keylines[4], bar2 = uistate().keylines[2];
  for (std::size_t i = first; i < first + 5; ++i) {
    SCOPED_TRACE(i - first);
    const Video& v = frames[i];
    // rfind with position 0 tests only the start of the row. The blank after FILE makes sure that
    // the title ends there.
    EXPECT_EQ(rowOf(v, 5, 2).rfind("GET/SAVE:GET FILE ", 0), 0u) << rowOf(v, 5);
    EXPECT_EQ(rowOf(v, 24).substr(0, 79), bar4.substr(0, 79));
    EXPECT_EQ(rowOf(v, 7, 2).rfind("Archive Path: C:\\ARCH ", 0), 0u) << rowOf(v, 7);
    EXPECT_EQ(rowOf(v, 9, 31).rfind("RADIO SERIAL NUMBERS", 0), 0u) << rowOf(v, 9);
    EXPECT_EQ(rowOf(v, 11, 3).rfind("Model #:", 0), 0u) << rowOf(v, 11);
    EXPECT_EQ(rowOf(v, 13).find("CALLER'S MENU"), std::string::npos);
    for (int r = 1; r <= 25; ++r) EXPECT_EQ(rowOf(v, r).find("CALLER'S MENU"), std::string::npos) << r;
  }
  // Frame 1 follows the first PgDn, and 100 records make three pages.
  EXPECT_EQ(rowOf(frames[first + 1], 4, 2).substr(0, 13), "Page 02 of 03");
  const Video& after = platform().video;
  EXPECT_EQ(rowOf(after, 5, 2).substr(0, 9), "GET/SAVE ");
  EXPECT_EQ(rowOf(after, 24).substr(0, 79), bar2.substr(0, 79));
  EXPECT_EQ(rowOf(after, 4).find("Page"), std::string::npos) << rowOf(after, 4);
  // The work area comes back blank, not with its old text: the caller gets its title and bar again
  // but has to draw its own contents.
  for (int r = 7; r <= 21; ++r) EXPECT_EQ(rowOf(after, r, 2).substr(0, 78), std::string(78, ' ')) << r;
  EXPECT_EQ(shared().keycode, kCodeNone);
  EXPECT_EQ(uistate().screentitle, "GET/SAVE");
}

// The folder editor is a screen the browser calls: ":PATH" on the title and bar 5 (HELP,
// EXIT) while it runs, the browser's title and bar 4 back afterwards; a print's outcome stays
// on the message area when the list comes back.
TEST_F(ArcBrowse, TheFolderEditorAndThePrintGiveTheBrowserBack) {
  makeIndex("ARCH", 3);
  keybarinit();  // as at start-up: the main set, then GET/SAVE's over it
  formlines1();
  // Stands in for a print that ends with message 41, which the last frame must still show.
  m_port.print = [](int, int) { showmsg(false, false, 41); };
  std::string saved;
  uistate().screentitle = "";
  enterscreen(saved, "GET/SAVE", kCallerBar);
  const std::size_t first = m_term.frames().size();
  // Enter with nothing typed accepts the folder as it is, so the four frames are the list, the
  // editor, the list again and the list after the print.
  for (KeyWord k : script("F2 Enter F5 F10")) keys({k});
  std::string result = "CALLER";
  arcbrowse(kRadioIndexName, result, 0, kCallerBar, ":GET FILE");
  const std::vector<Video>& frames = m_term.frames();
  ASSERT_GE(frames.size(), first + 4);
  const std::string bar4 = uistate().keylines[4], bar5 = uistate().keylines[5];
  const struct {
    const char* title;
    // A reference, so bar4 and bar5 must be named strings that live as long as the table. The
    // table's name hides the fixture's shown() in this test.
    const std::string& bar;
  } shown[] = {{"GET/SAVE:GET FILE ", bar4}, {"GET/SAVE:GET FILE:PATH ", bar5},
               {"GET/SAVE:GET FILE ", bar4}, {"GET/SAVE:GET FILE ", bar4}};
  for (std::size_t i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    const Video& v = frames[first + i];
    EXPECT_EQ(rowOf(v, 5, 2).rfind(shown[i].title, 0), 0u) << rowOf(v, 5);
    EXPECT_EQ(rowOf(v, 24).substr(0, 79), shown[i].bar.substr(0, 79));
  }
  EXPECT_EQ(rowOf(frames[first + 3], 4, 42).rfind("Print Complete.", 0), 0u) << rowOf(frames[first + 3], 4);
  EXPECT_EQ(rowOf(frames[first + 3], 9, 31).rfind("RADIO SERIAL NUMBERS", 0), 0u);
}

TEST_F(ArcBrowse, EscInTheListGivesTheCallersTextAndSetsTheEscapeFlag) {
  makeIndex("ARCH", 3);
  EXPECT_EQ(browse("Down Esc"), "CALLER");
  // This is how the caller tells Esc from F10: F10 returns the same text but leaves kCodeNone and
  // a clear flag.
  EXPECT_EQ(shared().keycode, kCodeLeave);
  EXPECT_TRUE(shared().escflag);
}

TEST_F(ArcBrowse, EscInTheFolderEditorLeavesWithTheEscapeFlag) {
  EXPECT_EQ(browse("Esc"), "CALLER");  // no index in C:\ARCH
  EXPECT_TRUE(shown("Path Does Not Exist.") || shown("Empty Archive File"));
  EXPECT_TRUE(shared().escflag);
  EXPECT_EQ(shared().keycode, kCodeLeave);
}

TEST_F(ArcBrowse, ATypedFolderChangesTheModesPathInMemoryOnly) {
  // Without the folder the browser opens in the editor, so the script starts with the path and
  // needs no F2.
  std::filesystem::remove_all(m_dir / "ARCH");
  makeIndex("OTHER", 2, "XY");
  EXPECT_EQ(browse("'C:\\OTHER' Enter Down F8"), "AXY00000.001");
  EXPECT_TRUE(shown("Path Does Not Exist."));
  EXPECT_EQ(config().pathText(kPathRadio), "C:\\OTHER");
  // The root of drive C is m_dir, so a saved configuration would turn up there.
  EXPECT_FALSE(std::filesystem::exists(m_dir / "ZD418.CFG"));
}

TEST_F(ArcBrowse, F2ChangesTheArchive) {
  makeIndex("ARCH", 3);
  makeIndex("OTHER", 41, "XY");
  // The typed path replaces the one offered and isn't appended to it. PgDn then reaches record 40,
  // which only the second archive has.
  EXPECT_EQ(browse("F2 'C:\\OTHER' Enter PgDn F8"), "AXY00000.040");
  EXPECT_EQ(config().pathText(kPathRadio), "C:\\OTHER");
}

TEST_F(ArcBrowse, AFolderOutsideTheDriveMapIsRefusedInTheEditor) {
  makeIndex("ARCH", 3);
  // One F10 is enough to leave both the editor and the browser; if it closed the editor alone,
  // browse() would report missing keys.
  EXPECT_EQ(browse("F2 'Q:\\X' Enter F10"), "CALLER");
  EXPECT_TRUE(shown("Path Does Not Exist."));
  EXPECT_EQ(config().pathText(kPathRadio), "C:\\ARCH");  // the refused text is not taken
}

TEST_F(ArcBrowse, HelpTopicsAndThePrintCall) {
  makeIndex("ARCH", 41);
  EXPECT_EQ(browse("F1 F6 F1 Enter Wait S-F1 F2 F1 Enter F5 F8", 0), "ASN00000.000");
  // In order: F1 in the list, F1 in the entry field, Shift-F1 in the list and F1 in the folder
  // editor. The Wait in the script lets the failed find of an empty entry pass before the next
  // key.
  EXPECT_EQ(helps, (std::vector<int>{33004, 33024, 33004, 33015}));  // the path editor's bar 5
  // Bar 4 and last record 40, as 4 * 1000 + 40; the print gets the number of the last record and
  // not the count of 41.
  EXPECT_EQ(prints, (std::vector<int>{4040}));
  helps.clear();
  freshCase();
  SetUp();
  makeIndex("ARCH", 1);
  // With the help flag set, the list's F1 asks for topic 3500 in place of 3300.
  EXPECT_EQ(browse("F1 F8", 1), "ASN00000.000");
  EXPECT_EQ(helps, (std::vector<int>{35004}));
}

TEST_F(ArcBrowse, F7FindsTheRadiosSerialNumber) {
  makeIndex("ARCH", 100);
  radioSerial("SN00000061");
  EXPECT_EQ(browse("F7 Wait F8"), "ASN00000.061");
  EXPECT_TRUE(shown("Page 02 of 03"));
  ASSERT_NE(radio, nullptr);
  // At least two requests, as front and back must be different ones for the checks of the read and
  // the close to mean anything.
  ASSERT_GE(radio->requests.size(), 2u);
  EXPECT_EQ(radio->requests.front().opcode(), 0x79);  // the read
  EXPECT_EQ(radio->requests.front().address(), 0xB600);
  EXPECT_EQ(radio->requests.back().opcode(), 0x23);   // then the close
}

TEST_F(ArcBrowse, F7WithARadioSilentToTheReadBeepsTwiceAndKeepsThePage) {
  makeIndex("ARCH", 41);
  // This serial number is in the index, so a find that went ahead in spite of the failed read
  // would leave record 1 and fail the test.
  radioSerial("SN00000040");
  ASSERT_NE(radio, nullptr);
  // Silent to the read, but the close goes through: the close's status must not hide the
  // failed read.
  radio->answer = [](const test::Request& r) {
    // An empty answer is the radio's silence; other requests get a normal reply.
    return r.opcode() == 0x79 ? std::string() : test::replyChars(r.opcode(), r.address(), {});
  };
  const std::size_t before = m_term.beeps();
  // The waits put F8 five seconds off, to leave time for the unanswered read to be given up.
  EXPECT_EQ(browse("Down F7 Wait Wait Wait Wait Wait F8"), "ASN00000.001");
  EXPECT_EQ(m_term.beeps() - before, 2u);
  EXPECT_TRUE(shown("Archive File Not Found."));
  EXPECT_NE(busstate().busstatus, 0);  // the read's status, not the close's
  ASSERT_FALSE(radio->requests.empty());
  EXPECT_EQ(radio->requests.back().opcode(), 0x23);
}

TEST_F(ArcBrowse, F7InRepeaterModeAsksForTheTransmitConnector) {
  makeIndex("ARCH", 5, "SN", kRepeaterIndexName);
  shared().repeatermode = 1;
  radioSerial("SN00000004");
  // F2 confirms the question about the connector, and only then is the radio read.
  EXPECT_EQ(browse("F7 F2 Wait F8", 0, kRepeaterIndexName), "ASN00000.004");
  EXPECT_TRUE(shown("TRANSMIT Radio Connector, or"));
  freshCase();
  SetUp();
  makeIndex("ARCH", 5, "SN", kRepeaterIndexName);
  // Set again because the new fixture starts from fresh state.
  shared().repeatermode = 1;
  const std::size_t before = m_term.beeps();
  // F10 declines the question: no request reaches the radio, the status is 2, and the list goes on
  // with its first record.
  EXPECT_EQ(browse("F7 F10 Wait F8", 0, kRepeaterIndexName), "ASN00000.000");
  EXPECT_EQ(m_term.beeps() - before, 2u);
  EXPECT_EQ(busstate().busstatus, 2);
  EXPECT_TRUE(radio == nullptr || radio->requests.empty());
}

TEST_F(ArcBrowse, NoMemoryShowsTheWarningAndNoBrowser) {
  makeIndex("ARCH", 3);
  // Refuses from the first request on, so the browser has to return the caller's text untouched
  // and leave no block in use.
  platform().machine.heap.refuse = [](std::size_t) { return true; };
  EXPECT_EQ(browse("F2"), "CALLER");
  EXPECT_TRUE(shown("You Do Not Have Enough Memory"));
  EXPECT_FALSE(shown("RADIO SERIAL NUMBERS"));
  EXPECT_EQ(platform().machine.heap.blocksInUse(), 0u);
}

}  // namespace
}  // namespace zd418
