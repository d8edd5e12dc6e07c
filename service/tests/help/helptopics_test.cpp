// The help file built from the topic sources: every source is in it line for line, every
// topic number a screen asks for is there, and the builder refuses sources the viewer could
// not show.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "service/help/helpfile.h"
#include "service/tests/support/host_files.h"

namespace zd418 {
namespace {

namespace fs = std::filesystem;

// The first two tests hold the built help file against its inputs: sourceLines and builtLines turn
// a topic source and its built topic into the same kind of list, and askedTopics collects by
// pattern the numbers the program's code uses. Both tests need the index end from helpIndexEnd
// before they can look up a topic. The HelpBuilder tests instead run the hlpbuild program on small
// sources in a scratch folder and check its exit status and output bytes.
const fs::path kBuilt = fs::path(TEST_BIN_DIR) / "ZD418.HLP";
const fs::path kTopics = fs::path(TEST_SOURCE_DIR) / "service" / "help" / "topics";


std::vector<std::string> sourceLines(const fs::path& p) {
  std::vector<std::string> out;
  std::istringstream in(test::readFile(p));
  for (std::string l; std::getline(in, l);) out.push_back(l);
  return out;
}

// The lines of a topic as the built file holds them.
std::vector<std::string> builtLines(HelpSource& src, const HelpTopic& t) {
  std::vector<std::string> out;
  // A failed read or a position that does not advance ends the loop, so a damaged topic gives a
  // short list and a failed comparison, not an endless loop.
  for (long long pos = t.start; pos < t.end;) {
    HelpLine l = helpReadLine(src, pos, t.end);
    if (l.failed || l.next == pos) break;
    out.push_back(l.text);
    pos = l.next;
  }
  return out;
}

// Topic numbers the program's sources ask for: named topic constants, literal topics handed
// to the help screen and topics of the key scheme (helptopic with literal keys).
std::set<int> askedTopics() {
  const std::regex named(R"(\bk\w*(Topic|Help)\w*\s*=\s*(\d{4,5})\b)");
  const std::regex literal(R"(helpmenu\(\s*(\d{4,5})\b)");
  const std::regex scheme(R"(helptopic\(\s*(\d)\s*(?:,\s*(\d)\s*)?(?:,\s*(\d)\s*)?\))");
  std::set<int> topics;
  fs::path root = fs::path(TEST_SOURCE_DIR) / "service";
  for (const fs::directory_entry& e : fs::recursive_directory_iterator(root)) {
    std::string rel = e.path().lexically_relative(root).string();
    std::string ext = e.path().extension().string();
    if (!e.is_regular_file() || rel.rfind("tests/", 0) == 0 || (ext != ".cpp" && ext != ".h"))
      continue;
    std::string text = test::readFile(e.path());
    for (std::sregex_iterator m(text.begin(), text.end(), named), end; m != end; ++m)
      topics.insert(std::stoi((*m)[2]));
    for (std::sregex_iterator m(text.begin(), text.end(), literal), end; m != end; ++m)
      topics.insert(std::stoi((*m)[1]));
    for (std::sregex_iterator m(text.begin(), text.end(), scheme), end; m != end; ++m) {
      auto digit = [&](int i) { return (*m)[i].matched ? std::stoi((*m)[i]) : 0; };
      topics.insert(digit(1) * 1000 + digit(2) * 100 + digit(3) * 10);
    }
  }
  return topics;
}

TEST(HelpTopics, EverySourceIsInTheBuiltFileLineForLine) {
  HelpMemorySource src(test::readFile(kBuilt));
  std::optional<long long> indexEnd = helpIndexEnd(src);
  ASSERT_TRUE(indexEnd) << kBuilt;
  int sources = 0;
  for (const fs::directory_entry& e : fs::directory_iterator(kTopics)) {
    ++sources;
    int topic = std::stoi(e.path().stem().string());
    SCOPED_TRACE(topic);
    std::optional<HelpTopic> t = helpFindTopic(src, *indexEnd, topic);
    ASSERT_TRUE(t);
    std::vector<std::string> lines = sourceLines(e.path());
    EXPECT_EQ(builtLines(src, *t), lines);
    EXPECT_EQ(t->count, static_cast<int>(lines.size()));
    for (const std::string& l : lines) EXPECT_LE(l.size(), 78u) << l;  // the work window
  }
  EXPECT_EQ(*indexEnd, 5 + 13 * (sources + 1));  // one entry a topic and the closing one
}

TEST(HelpTopics, EveryTopicAScreenAsksForIsInTheBuiltFile) {
  HelpMemorySource src(test::readFile(kBuilt));
  std::optional<long long> indexEnd = helpIndexEnd(src);
  ASSERT_TRUE(indexEnd);
  std::set<int> asked = askedTopics();
  for (int t : {1000, 1300, 1901, 4000}) EXPECT_TRUE(asked.count(t)) << t;  // the scan works
  for (int t : asked) EXPECT_TRUE(helpFindTopic(src, *indexEnd, t)) << "help topic " << t;
}

// F9 OTHER HELP writes the program's and the codeplug's values at fixed places of topic 1901's
// first page; its text leaves those places blank.
TEST(HelpTopics, OtherHelpLeavesTheInformationPlacesBlank) {
  struct Place {
    int row, first, last;  // 1-based work-window row and columns
  };
  const Place places[] = {{3, 60, 78}, {4, 60, 78}, {5, 22, 59}, {5, 60, 78},
                          {6, 22, 44}, {6, 45, 78}, {7, 22, 59}, {7, 60, 78}};
  const std::vector<std::string> lines = sourceLines(kTopics / "1901.txt");
  ASSERT_GE(lines.size(), 7u);
  for (const Place& p : places) {
    std::string line = lines[static_cast<std::size_t>(p.row - 1)];
    line.resize(78, ' ');
    const std::string cells = line.substr(static_cast<std::size_t>(p.first - 1),
                                          static_cast<std::size_t>(p.last - p.first + 1));
    EXPECT_EQ(cells.find_first_not_of(' '), std::string::npos)
        << "row " << p.row << " columns " << p.first << "-" << p.last << ": " << cells;
  }
}

class HelpBuilder : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process number keeps test processes running side by side out of each other's folder.
    m_dir = fs::temp_directory_path() / ("zd418-hlpbuild-" + std::to_string(getpid()));
    fs::remove_all(m_dir);
    fs::create_directories(m_dir / "topics");
  }
  void TearDown() override { fs::remove_all(m_dir); }
  void topic(const std::string& name, const std::string& text) {
    // The temporary stream closes at the end of the statement, so the text is on disk before
    // build() starts the program.
    std::ofstream(m_dir / "topics" / name, std::ios::binary) << text;
  }
  int build() {
    std::string cmd = std::string(TEST_BIN_DIR) + "/hlpbuild " + (m_dir / "OUT.HLP").string() +
                      " " + (m_dir / "topics").string() + " 2>/dev/null";
    int status = std::system(cmd.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  fs::path m_dir;
};

TEST_F(HelpBuilder, WritesTheViewersFormatWithCrLfAndDotLines) {
  topic("2000.txt", "two\n");
  topic("1000.txt", "one\r\n.page\r\nafter\n");
  ASSERT_EQ(build(), 0);
  std::string bytes = test::readFile(m_dir / "OUT.HLP");
  EXPECT_EQ(bytes.substr(0, 44), "00044" "01000000044" "03" "02000000063" "01" "99999000068" "00");
  EXPECT_EQ(bytes.substr(44), "one\r\n.page\r\nafter\r\ntwo\r\n");
}

TEST_F(HelpBuilder, RefusesWhatTheViewerCannotShowAndWritesNothing) {
  struct Case {
    const char* name;
    std::string text;
  };
  // The two-digit line count cannot hold 100, nor the five-digit topic field 100000.
  const Case cases[] = {{"1000.txt", std::string(256, 'x') + "\n"},
                        {"1000.txt", std::string(100, '\n')},  // 100 lines
                        {"help.txt", "not a topic number\n"},
                        {"100000.txt", "beyond five digits\n"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh folder for each case leaves one bad source as the only possible cause of the
    // refusal.
    fs::remove_all(m_dir / "topics");
    fs::create_directories(m_dir / "topics");
    topic(c.name, c.text);
    EXPECT_NE(build(), 0);
    EXPECT_FALSE(fs::exists(m_dir / "OUT.HLP"));
  }
}

}  // namespace
}  // namespace zd418
