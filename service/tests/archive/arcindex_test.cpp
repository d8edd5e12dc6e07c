// The archive index: the file bytes of a new index and of a record, listing, search, field
// reads, the three changes, opening by directory, damaged files.
#include "service/archive/arcindex.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <gtest/gtest.h>

#include "service/archive/archive.h"
#include "service/pc/platform.h"
#include "service/tests/support/host_files.h"
#include "service/tests/support/temp_drive.h"
#include "service/tests/support/recording_port.h"

namespace zd418 {
namespace {

using FileBytes = std::vector<std::uint8_t>;
using test::readHostFile;
using test::writeHostFile;

// The header of an empty index, byte by byte.
FileBytes goldenHeader() {
  // The header is 32 bytes, five descriptors of 32 and two closing bytes, 194 or 0xC2 in all,
  // which is the value at byte 8. The record length 62, or 0x3E, is at byte 10 and the record
  // count starts at byte 4.
  FileBytes h(194, 0);
  const FileBytes start = {0x03, 0x57, 0x03, 0x0A, 0, 0, 0, 0, 0xC2, 0x00, 0x3E, 0x00};
  std::copy(start.begin(), start.end(), h.begin());
  struct D { const char* name; char type; int length; };
  // The widths add up to 10 + 16 + 12 + 8 + 15 = 61; with the flag byte in front, a record is 62
  // bytes.
  const D fields[] = {{"SERIAL", 'C', 10}, {"MODEL", 'C', 16}, {"FILENAME", 'C', 12},
                      {"DATEPGM", 'D', 8}, {"CUSTOMER", 'C', 15}};
  for (int i = 0; i < 5; ++i) {
    // Descriptor i starts at 32 + 32 * i, so MODEL is at 64. Within it the name comes first, the
    // type is at offset 11 and the width at offset 16.
    std::size_t d = 32 + 32 * static_cast<std::size_t>(i);
    for (std::size_t c = 0; fields[i].name[c] != 0; ++c) h[d + c] = static_cast<std::uint8_t>(fields[i].name[c]);
    h[d + 11] = static_cast<std::uint8_t>(fields[i].type);
    h[d + 16] = static_cast<std::uint8_t>(fields[i].length);
  }
  // The terminator follows the last descriptor, at 32 + 5 * 32 = 192. Byte 193 keeps the 0 it was
  // filled with.
  h[192] = 0x0D;
  return h;
}

std::string serialOf(int k) {  // 10 characters
  // Eight padded digits keep the serial at exactly ten characters: 3 gives SN00000003. In mode A
  // the data file is then ASN00000.003, which the expected names below rely on.
  char buf[16];
  std::snprintf(buf, sizeof buf, "SN%08d", k);
  return buf;
}

// Fixture with an empty temporary drive and a port that records texts and message numbers. The
// index functions share one open index in the archive state, so a test has to create and open an
// index before it lists or changes records.
class ArcIndexTest : public ::testing::Test {
 protected:
  test::TempDrive drive;
  std::string dosPath = "C:\\ZD418.DBF";
  // The host path is taken from drive, which is why drive is declared before it.
  std::string host = drive.path("ZD418.DBF");
  test::RecordingPort port;
  std::vector<std::pair<std::string, std::string>>& shown = port.texts;  // message area lines
  std::vector<int>& messages = port.messages;

  void SetUp() override { port.bind(); }
  // Opens the index at dosPath and leaves it open in the archive state for the calls that follow.
  // A failed ASSERT ends only this helper, not the test that called it.
  void openIndex() {
    std::uint32_t count = 0;
    std::string text;
    ASSERT_EQ(archdr(dosPath, count, text), 0);
  }
  // A new index holding records 0 to n - 1.
  void makeIndex(int n) {
    // The new index has to be opened before the first append, because arcappend refuses to work
    // while none is open. Record k gets serialOf(k), MODELk and CUSTk, and the data file letter is
    // A.
    ASSERT_EQ(arccreate(dosPath), 0);
    openIndex();
    for (int k = 0; k < n; ++k) {
      ArcEntry e{serialOf(k), "MODEL" + std::to_string(k), "", "03-07-1994", "CUST" + std::to_string(k)};
      ASSERT_EQ(arcappend(e, 'A'), 0);
    }
  }
};

TEST_F(ArcIndexTest, NewIndexIsTheTemplateHeaderAndOpensAsEmpty) {
  ASSERT_EQ(arccreate(dosPath), 0);
  EXPECT_EQ(readHostFile(host), goldenHeader());
  int result = -1, last = 0;
  std::string full;
  arcopenlist(result, last, "ZD418.DBF", full, "C:\\");
  // Result 9 means there is nothing to list. The last record number is the count less one, hence
  // -1 for an empty index.
  EXPECT_EQ(result, 9);
  EXPECT_EQ(last, -1);
  EXPECT_TRUE(archivestate().arcidx.open);
  // Positions count from the start of the record, where byte 0 is the flag. Each is the previous
  // position plus the previous width: 1, 1 + 10 = 11, 11 + 16 = 27, 27 + 12 = 39, 39 + 8 = 47.
  EXPECT_EQ(archivestate().arcidx.fieldPos, (std::array<std::uint16_t, 5>{1, 11, 27, 39, 47}));
}

TEST_F(ArcIndexTest, AppendStoresTheRecordBytesAndNamesTheFileByMode) {
  struct Row { char letter; const char* name; };
  // Each round creates the index again, which replaces the one with the record of the round
  // before.
  for (Row r : {Row{'A', "A123ABC4.567"}, Row{'R', "R123ABC4.567"}}) {
    ASSERT_EQ(arccreate(dosPath), 0);
    openIndex();
    ArcEntry e{"123ABC4567", "ZD418 MOBILE", "", "03-07-1994", "ACME TAXI"};
    ASSERT_EQ(arcappend(e, r.letter), 0);
    // The caller leaves the file name empty, and arcappend fills it in from the serial and the
    // letter.
    EXPECT_EQ(e.filename, r.name);
    FileBytes want = goldenHeader();
    want[4] = 1;
    // A record is a blank flag byte followed by the fields, each padded with blanks to its width.
    // The date changes from month-day-year to year first, so 03-07-1994 is stored as 19940307.
    const std::string rec = std::string(" 123ABC4567") + "ZD418 MOBILE    " + r.name + "19940307" +
                            "ACME TAXI      ";
    ASSERT_EQ(rec.size(), 62u);
    want.insert(want.end(), rec.begin(), rec.end());
    EXPECT_EQ(readHostFile(host), want) << r.letter;
    EXPECT_EQ(archivestate().arcidx.count, 1);
  }
}

// A serial that cannot form a data file name is refused before anything is written, so the index
// never points to a file that could not exist.
TEST_F(ArcIndexTest, AppendRefusesASerialThatNamesNoDataFile) {
  ASSERT_EQ(arccreate(dosPath), 0);
  openIndex();
  const FileBytes before = readHostFile(host);
  for (const char* serial : {"\\..\\..\\CFG", ":\\ZD418CFG", "12 45", "12345"}) {
    ArcEntry e{serial, "ZD418 MOBILE", "", "03-07-1994", "ACME TAXI"};
    EXPECT_EQ(arcappend(e, 'A'), 1) << serial;
    EXPECT_EQ(readHostFile(host), before) << serial;
  }
}

TEST_F(ArcIndexTest, ListingGivesTheFieldsAndTheDateAsMonthDayYear) {
  makeIndex(3);
  ArcPage page;
  // The count returned is that of the entries filled, here records 1 and 2 of three. Model and
  // customer keep the blanks that pad them, while the date is turned back to month-day-year.
  ASSERT_EQ(arclist(1, page), 2);
  EXPECT_EQ(page[0].serial, serialOf(1));
  EXPECT_EQ(page[0].model, "MODEL1          ");
  EXPECT_EQ(page[0].filename, "ASN00000.001");
  EXPECT_EQ(page[0].date, "03-07-1994");
  EXPECT_EQ(page[0].customer, "CUST1          ");
  EXPECT_EQ(page[1].serial, serialOf(2));
}

TEST_F(ArcIndexTest, ListingFillsAtMostFortyAndStopsAtTheCount) {
  // With 41 records there is one more than a page holds, so the second call, starting at 40,
  // returns a single entry. A start at the count or below zero returns none.
  makeIndex(41);
  ArcPage page;
  EXPECT_EQ(arclist(0, page), 40);
  EXPECT_EQ(page[39].serial, serialOf(39));
  EXPECT_EQ(arclist(40, page), 1);
  EXPECT_EQ(page[0].serial, serialOf(40));
  EXPECT_EQ(arclist(41, page), 0);
  EXPECT_EQ(arclist(-1, page), 0);
}

TEST_F(ArcIndexTest, FindTakesTheFirstOfTwoAndCountsWhenMissing) {
  makeIndex(4);
  // The added record repeats the serial of record 1. The search runs from the front, so the older
  // record is found and its file name returned.
  ArcEntry dup{serialOf(1), "OTHER", "", "01-02-2000", "X"};
  ASSERT_EQ(arcappend(dup, 'R'), 0);
  std::string name;
  int record = -1;
  ASSERT_EQ(arcfind(serialOf(1), name, record), 0);
  EXPECT_EQ(record, 1);
  EXPECT_EQ(name, "ASN00000.001");
  EXPECT_EQ(arcfind("SN0000000", name, record), 1);  // nine characters: no exact match
  // When nothing matches, record is set to the number of records, here four and the duplicate.
  EXPECT_EQ(record, 5);
  EXPECT_EQ(arcfind(serialOf(3), name, record), 0);
  EXPECT_EQ(record, 3);
}

TEST_F(ArcIndexTest, FieldReadsAndUpdate) {
  makeIndex(3);
  std::string text;
  ASSERT_EQ(arcgetname(2, text), 0);
  EXPECT_EQ(text, "ASN00000.002");
  ASSERT_EQ(arcgetcust(0, text), 0);
  EXPECT_EQ(text, "CUST0          ");
  EXPECT_EQ(arcgetname(3, text), 1);
  EXPECT_EQ(arcgetname(-1, text), 1);
  // The date is passed in its stored form, year first, unlike the one in ArcEntry. Only the date
  // and customer of the given record change, and the file keeps its length of 194 + 3 * 62 = 380.
  ASSERT_EQ(arcupdate(1, "20011231", "NEW OWNER"), 0);
  ArcPage page;
  ASSERT_EQ(arclist(0, page), 3);
  EXPECT_EQ(page[1].date, "12-31-2001");
  EXPECT_EQ(page[1].customer, "NEW OWNER      ");
  EXPECT_EQ(page[0].customer, "CUST0          ");
  EXPECT_EQ(page[2].date, "03-07-1994");
  EXPECT_EQ(arcupdate(3, "20011231", "NOBODY"), 1);
  EXPECT_EQ(readHostFile(host).size(), 194u + 3 * 62);
}

TEST_F(ArcIndexTest, DeleteMovesLaterRecordsDownAndShortensTheFile) {
  makeIndex(5);
  FileBytes before = readHostFile(host);
  ASSERT_EQ(arcdelete(2), 0);
  FileBytes after = readHostFile(host);
  // Five records take 194 + 5 * 62 = 504 bytes, and one fewer leaves 442.
  ASSERT_EQ(after.size(), 442u);
  EXPECT_EQ(after[4], 4);
  // The comparison starts at byte 8, behind the count, which has to change. Records 0 and 1 stay
  // in place, and the old record 3 moves from offset 380 to 318, where record 2 was.
  EXPECT_TRUE(std::equal(before.begin() + 8, before.begin() + 194 + 2 * 62, after.begin() + 8));
  EXPECT_TRUE(std::equal(before.begin() + 194 + 3 * 62, before.end(), after.begin() + 194 + 2 * 62));
  EXPECT_EQ(archivestate().arcidx.count, 4);
  ASSERT_EQ(arcdelete(3), 0);  // the last record
  EXPECT_EQ(readHostFile(host).size(), 194u + 3 * 62);
}

// Numbers outside the index return 1 and leave the file as it is. Deleting down to nothing gives
// back exactly the bytes of a new index, and a further delete is refused.
TEST_F(ArcIndexTest, DeleteOfARecordNotInTheIndexChangesNothing) {
  makeIndex(2);
  FileBytes before = readHostFile(host);
  EXPECT_EQ(arcdelete(2), 1);
  EXPECT_EQ(arcdelete(-1), 1);
  EXPECT_EQ(readHostFile(host), before);
  ASSERT_EQ(arcdelete(0), 0);
  ASSERT_EQ(arcdelete(0), 0);
  EXPECT_EQ(arcdelete(0), 1);  // empty now
  EXPECT_EQ(readHostFile(host), goldenHeader());
}

TEST_F(ArcIndexTest, EveryOperationRefusesAnIndexNotOpened) {
  makeIndex(1);
  std::uint32_t count = 0;
  std::string text;
  // The index of makeIndex was open until here. The failed open closes it, so the calls below
  // cannot go on working with the earlier file.
  EXPECT_EQ(archdr("C:\\MISSING.DBF", count, text), 1);  // clears the open flag
  FileBytes before = readHostFile(host);
  ArcPage page;
  std::string s;
  int record = 0;
  ArcEntry e{"1234567890", "", "", "", ""};
  EXPECT_EQ(arclist(0, page), 1);
  EXPECT_EQ(arcfind(serialOf(0), s, record), 1);
  EXPECT_EQ(arcgetname(0, s), 1);
  EXPECT_EQ(arcgetcust(0, s), 1);
  EXPECT_EQ(arcappend(e, 'A'), 1);
  EXPECT_EQ(arcupdate(0, "20000101", "X"), 1);
  EXPECT_EQ(arcdelete(0), 1);
  EXPECT_EQ(readHostFile(host), before);
}

TEST_F(ArcIndexTest, HeaderCheckFailures) {
  ASSERT_EQ(arccreate(dosPath), 0);
  struct Row {
    const char* name;
    std::size_t at;
    std::uint8_t value;
    std::size_t size;
    int result;
  };
  // Each row changes one header byte and then cuts the file to a size. Result 1 stands for a file
  // too short for its header, and 3 for a header whose lengths do not fit the layout. The first
  // two rows miss the required field total of 61 from either side.
  const Row rows[] = {
      {"field lengths add to 60", 32 + 16, 9, 194, 3},
      {"field lengths add to 62", 32 * 5 + 16, 16, 194, 3},
      {"record length 63", 10, 63, 194, 3},
      {"header length 193, as general dBASE writers give it", 8, 193, 194, 0},
      {"header length 192: shorter than its descriptors", 8, 192, 194, 3},
      {"header cut short", 0, 0x03, 193, 1},
      {"file shorter than the descriptors", 8, 193, 192, 1},
      {"version and names not tested", 32, 'X', 194, 0},
  };
  for (const Row& r : rows) {
    FileBytes b = goldenHeader();
    b[r.at] = r.value;
    b.resize(r.size);
    writeHostFile(host, b);
    // The count starts at 7 so that the check below shows archdr really sets it, on failure as
    // well.
    std::uint32_t count = 7;
    std::string text;
    EXPECT_EQ(archdr(dosPath, count, text), r.result) << r.name;
    EXPECT_EQ(count, 0u) << r.name;
    EXPECT_EQ(archivestate().arcidx.open, r.result == 0) << r.name;
  }
}

// An index as a general dBASE III writer leaves it: a 193-byte header (the terminator and no
// 0x00 after it), its own date, and an end-of-file mark after the records.
TEST_F(ArcIndexTest, AnIndexOfAGeneralDbaseWriterIsReadAndChanged) {
  FileBytes b = goldenHeader();
  b.resize(193);
  b[1] = 126, b[2] = 12, b[3] = 21;  // 2026-12-21
  b[4] = 3;
  // The header now ends with its terminator, so the first record starts at 193. Code that took 194
  // for granted would read each field one byte off.
  b[8] = 193;
  for (int k = 0; k < 3; ++k) {
    std::string rec = " " + serialOf(k) + "MODEL           " + "ASN00000.00" + std::to_string(k) + "19940307" +
                      "CUST           ";
    b.insert(b.end(), rec.begin(), rec.end());
  }
  b.push_back(0x1A);
  writeHostFile(host, b);
  int result = -1, last = 0;
  std::string full;
  arcopenlist(result, last, "ZD418.DBF", full, "C:\\");
  ASSERT_EQ(result, 0);
  EXPECT_EQ(last, 2);
  ArcPage page;
  ASSERT_EQ(arclist(0, page), 3);
  EXPECT_EQ(page[2].serial, serialOf(2));
  EXPECT_EQ(page[2].filename, "ASN00000.002");
  EXPECT_EQ(page[2].date, "03-07-1994");
  std::string name;
  int record = -1;
  EXPECT_EQ(arcfind(serialOf(1), name, record), 0);
  EXPECT_EQ(record, 1);
  ArcEntry e{serialOf(3), "NEW", "", "01-02-2003", "ME"};
  ASSERT_EQ(arcappend(e, 'A'), 0);
  EXPECT_EQ(arcgetname(3, name), 0);
  EXPECT_EQ(name, "ASN00000.003");
  EXPECT_EQ(arcupdate(0, "20260101", "UPDATED"), 0);
  ASSERT_EQ(arcdelete(1), 0);
  const FileBytes after = readHostFile(host);
  // Three records plus one appended less one deleted leaves three, so the size is 193 + 186 = 379.
  // There is no room in that for the end mark: the changes do not carry it over.
  EXPECT_EQ(after.size(), 193u + 3 * 62);
  EXPECT_TRUE(std::equal(b.begin() + 8, b.begin() + 193, after.begin() + 8));  // header kept
  std::uint32_t count = 0;
  std::string text;
  ASSERT_EQ(archdr(dosPath, count, text), 0);
  EXPECT_EQ(count, 3u);
  // Record 1 was deleted, so the old record 2 and the appended one have each moved up by one
  // place.
  ASSERT_EQ(arclist(0, page), 3);
  EXPECT_EQ(page[0].customer, "UPDATED        ");
  EXPECT_EQ(page[1].serial, serialOf(2));
  EXPECT_EQ(page[2].serial, serialOf(3));
}

TEST_F(ArcIndexTest, OpenListMakesThePathFromTheDirectory) {
  std::filesystem::create_directory(drive.path("ARCH"));
  ASSERT_EQ(arccreate("C:\\ZD418.DBF"), 0);
  ASSERT_EQ(arccreate("C:\\ARCH\\ZD418.DBF"), 0);
  // This opens the index in the root, so the record goes there and the one in ARCH stays empty.
  // The results 0 and 9 in the table thus tell which of the two was opened.
  openIndex();
  ArcEntry e{"123ABC4567", "M", "", "03-07-1994", "C"};
  ASSERT_EQ(arcappend(e, 'A'), 0);
  struct Row {
    const char* dir;
    int result;
    const char* full;
  };
  // A backslash is added only where the directory does not end in one, and trailing blanks are
  // dropped. A directory that is refused leaves the caller's path text as it was.
  const Row rows[] = {
      {"C:", 0, "C:\\ZD418.DBF"},
      {"C:\\", 0, "C:\\ZD418.DBF"},
      {"C:\\ARCH\\", 9, "C:\\ARCH\\ZD418.DBF"},
      {"C:\\ARCH   ", 9, "C:\\ARCH\\ZD418.DBF"},
      {"\\", 0, "\\ZD418.DBF"},
      {"A/B", 2, "unchanged"},
  };
  for (const Row& r : rows) {
    int result = -1, last = -5;
    std::string full = "unchanged";
    arcopenlist(result, last, "ZD418.DBF", full, r.dir);
    EXPECT_EQ(result, r.result) << r.dir;
    EXPECT_EQ(full, r.full) << r.dir;
    if (r.result == 0) {
      EXPECT_EQ(last, 0) << r.dir;
    }
  }
  EXPECT_TRUE(shown.empty());
  EXPECT_TRUE(messages.empty());
}

TEST_F(ArcIndexTest, OpenListReportsAMissingDirectoryAndAMissingOrDamagedIndex) {
  int result = -1, last = 0;
  std::string full;
  arcopenlist(result, last, "ZD418.DBF", full, "C:\\NOWHERE");
  EXPECT_EQ(result, ENOENT);
  EXPECT_EQ(messages, std::vector<int>{27});

  // A missing index gives the same result 9 as an empty one. Only the text in the message area
  // tells them apart.
  arcopenlist(result, last, "ZD418.DBF", full, "C:\\");  // no index there
  EXPECT_EQ(result, 9);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].first, "Archive File Not Found");
  EXPECT_EQ(shown[0].second, std::strerror(ENOENT));

  makeIndex(2);
  FileBytes b = readHostFile(host);
  b[32 + 16] = 11;  // SERIAL one character longer
  writeHostFile(host, b);
  arcopenlist(result, last, "ZD418.DBF", full, "C:\\");
  EXPECT_EQ(result, 3);
  // The last record number still comes from the count in the header, 2 less 1, although the header
  // is refused.
  EXPECT_EQ(last, 1);
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[1].first, "Invalid Archive File");
  EXPECT_EQ(shown[1].second, "Consult User's Manual");
}

TEST_F(ArcIndexTest, OpenListShowsItsMessagesInTheMessageArea) {
  // With the port bound over the screen, the texts are drawn, so the test can read them from the
  // video memory at rows 3 and 4, from column 41 on.
  port.bindOverScreen();
  auto row = [](int r) {
    std::string s;
    for (int c = 41; c < 41 + 22; ++c) s += static_cast<char>(platform().video.at(r, c).ch);
    return s;
  };
  int result = -1, last = 0;
  std::string full;
  arcopenlist(result, last, "ZD418.DBF", full, "C:\\");
  EXPECT_EQ(result, 9);
  EXPECT_EQ(row(3), "Archive File Not Found");
  EXPECT_EQ(row(4).substr(0, 9), "No such f");
}

// The count in the header decides where the index ends, not the length of the file. The second
// record is still on the disk but is neither listed nor found.
TEST_F(ArcIndexTest, RecordsTheHeaderDoesNotCountAreNoPartOfTheIndex) {
  makeIndex(2);
  FileBytes b = readHostFile(host);
  b[4] = 1;  // a leftover second record behind a count of 1
  writeHostFile(host, b);
  openIndex();
  ArcPage page;
  EXPECT_EQ(arclist(0, page), 1);
  std::string name;
  int record = 0;
  EXPECT_EQ(arcfind(serialOf(1), name, record), 1);
  EXPECT_EQ(record, 1);
  ArcEntry e{"NEW0000001", "M", "", "01-01-2001", "C"};
  ASSERT_EQ(arcappend(e, 'A'), 0);  // takes the leftover's place
  // Two records and no third: the new one was written at the counted end, over the leftover, and
  // not behind it.
  EXPECT_EQ(readHostFile(host).size(), 194u + 2 * 62);
  EXPECT_EQ(arcfind("NEW0000001", name, record), 0);
  EXPECT_EQ(record, 1);
}

TEST_F(ArcIndexTest, AnIndexShorterThanItsCountIsRefusedForChanges) {
  makeIndex(3);
  FileBytes b = readHostFile(host);
  // The header still counts three records, but the file ends 30 bytes into the last one, at 348.
  b.resize(194 + 2 * 62 + 30);  // the last record cut in the middle
  writeHostFile(host, b);
  openIndex();
  ArcPage page;
  // Reading still serves the two records that are whole. The three kinds of change are refused, so
  // the file with its cut record stays exactly as it was found.
  EXPECT_EQ(arclist(0, page), 2);
  std::string text;
  EXPECT_EQ(arcgetname(2, text), 1);
  EXPECT_EQ(arcgetcust(1, text), 0);
  ArcEntry e{"NEW0000001", "M", "", "01-01-2001", "C"};
  EXPECT_EQ(arcappend(e, 'A'), 1);
  EXPECT_EQ(arcdelete(0), 1);
  EXPECT_EQ(arcupdate(0, "20000101", "X"), 1);
  EXPECT_EQ(readHostFile(host), b);
}

}  // namespace
}  // namespace zd418
