// The archive index when the disk fails or the program stops at any step of a change: the
// index on disk is always the old one or the new one whole, and a failure is never reported
// as success.
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include <gtest/gtest.h>

#include "service/archive/archive.h"
#include "service/archive/arcindex.h"
#include "service/tests/support/fault_fs.h"
#include "service/tests/support/host_files.h"
#include "service/tests/support/temp_drive.h"
#include "service/tests/support/recording_port.h"

namespace zd418 {
namespace {

using FileBytes = std::vector<std::uint8_t>;
using test::readHostFile;

struct Change {
  const char* name;
  std::function<int()> run;
};

const Change kChanges[] = {
    {"create", [] { return arccreate("C:\\ZD418.DBF"); }},
    {"append", [] {
       ArcEntry e{"123ABC4567", "ZD418", "", "03-07-1994", "ACME"};
       return arcappend(e, 'A');
     }},
    {"update", [] { return arcupdate(1, "20240229", "SOMEONE ELSE"); }},
    {"delete", [] { return arcdelete(0); }},
};

// A fresh index of three records, opened.
void makeIndex() {
  ASSERT_EQ(arccreate("C:\\ZD418.DBF"), 0);
  std::uint32_t count = 0;
  std::string text;
  ASSERT_EQ(archdr("C:\\ZD418.DBF", count, text), 0);
  for (const char* s : {"AAAAAAAAAA", "BBBBBBBBBB", "CCCCCCCCCC"}) {
    ArcEntry e{s, "M", "", "01-02-1990", "C"};
    ASSERT_EQ(arcappend(e, 'A'), 0);
  }
}

// The file after the change runs undisturbed.
FileBytes cleanResult(const Change& c) {
  test::TempDrive drive;
  makeIndex();
  EXPECT_EQ(c.run(), 0) << c.name;
  return readHostFile(drive.path("ZD418.DBF"));
}

void checkEveryStep(const Change& c, bool crash) {
  const FileBytes after = cleanResult(c);
  for (int step = 0;; ++step) {
    test::TempDrive drive;
    makeIndex();
    test::RecordingPort port;  // takes the creation's report
    port.bind();
    const FileBytes before = readHostFile(drive.path("ZD418.DBF"));
    test::FaultFs faults;
    faults.failAt = step;
    faults.crash = crash;
    archivestate().fs = &faults;
    int result = c.run();
    archivestate().fs = &systemFs();
    const FileBytes now = readHostFile(drive.path("ZD418.DBF"));
    SCOPED_TRACE(std::string(c.name) + " step " + std::to_string(step) + (crash ? " crash" : ""));
    if (result == 0) {
      EXPECT_EQ(now, after);
    } else {
      EXPECT_EQ(now, before);
      std::uint32_t count = 0;
      std::string text;
      EXPECT_EQ(archdr("C:\\ZD418.DBF", count, text), 0);  // still a usable index
      EXPECT_EQ(count, 3u);
    }
    if (faults.calls <= step) break;  // the change finished before the failing call
  }
}

TEST(ArcIndexFaults, AStopAtAnyStepLeavesTheOldOrTheNewIndex) {
  for (const Change& c : kChanges) checkEveryStep(c, true);
}

TEST(ArcIndexFaults, OneFailedCallLeavesTheOldOrTheNewIndex) {
  for (const Change& c : kChanges) checkEveryStep(c, false);
}

TEST(ArcIndexFaults, FailuresGiveTheirCodes) {
  struct Row {
    const char* name;
    int failAt;  // first call of the change that fails, every later one too
    int result;
  };
  // A change reads the index (open, size, read, close) and then writes the new one.
  const Row rows[] = {{"append", 0, 1}, {"append", 2, 1}, {"append", 4, 2},
                      {"delete", 1, 1}, {"delete", 5, 2}, {"update", 4, 1}};
  for (const Row& r : rows) {
    test::TempDrive drive;
    makeIndex();
    test::FaultFs faults;
    faults.failAt = r.failAt;
    faults.crash = true;
    archivestate().fs = &faults;
    int result = -1;
    for (const Change& c : kChanges)
      if (std::string(c.name) == r.name) result = c.run();
    EXPECT_EQ(result, r.result) << r.name << " " << r.failAt;
    EXPECT_EQ(archivestate().arcidx.count, 3) << r.name;
  }
}

TEST(ArcIndexFaults, CreateReportsWhyTheIndexWasNotCreated) {
  test::TempDrive drive;
  test::RecordingPort port;
  port.bind();
  test::FaultFs faults;
  faults.readOnlyFolder = drive.folder();
  archivestate().fs = &faults;
  EXPECT_EQ(arccreate("C:\\ZD418.DBF"), 1);
  EXPECT_EQ(port.reports, std::vector<std::string>{"File not created: Permission denied"});
  EXPECT_FALSE(std::filesystem::exists(drive.path("ZD418.DBF")));
}

}  // namespace
}  // namespace zd418
