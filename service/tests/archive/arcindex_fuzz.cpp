// Fuzz target: archive index files of any content through the header check, the listing,
// the search, the field reads and the three changes, which must answer with their result
// codes and never crash or read out of bounds; a change that succeeds leaves an index that
// checks again with the count it wrote.
#include <stdlib.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "service/archive/archive.h"
#include "service/archive/arcindex.h"
#include "service/pc/platform.h"
#include "service/program/context.h"
#include "service/tests/support/fuzz_support.h"
#include "tools/fuzz/fuzzdriver.h"

namespace {

using namespace zd418;

// Runs one input by writing it to the index file, opening it with archdr and, if that gives 0,
// doing the reads and then one change. The first input byte steers the run as well as being file
// content. checkAgain opens the file anew after a change, so the count compared comes from disk.
// The input runs share this one file system object and file path.
test::NoSyncFs g_fs;
const char* kPath = "C:\\ZD418.DBF";

std::uint32_t checkAgain() {
  std::uint32_t count = 0;
  std::string text;
  test::require(archdr(kPath, count, text) == 0, "a changed index checks again");
  return count;
}

// Expects an index that archdr has just opened, and runs before any change so that the reads meet
// the input as written.
void readAll(std::uint8_t pick) {
  ArcPage page;
  int n = arclist(pick % 50, page);
  test::require(n >= 0 && n <= kArcPage, "listing fills at most a page");
  for (int i = 0; i < n; ++i) {
    const ArcEntry& e = page[static_cast<std::size_t>(i)];
    test::require(e.serial.size() == 10 && e.model.size() == 16 && e.filename.size() == 12 &&
                e.date.size() == 10 && e.customer.size() == 15,
            "entries have their widths");
  }
  std::string text;
  int record = -1;
  // An empty page has no serial to look for, so a made-up one of the same ten characters stands
  // in.
  int f = arcfind(n > 0 ? page[0].serial : std::string("0123456789"), text, record);
  test::require(f == 0 || f == 1, "search result");
  test::require(f != 0 || text.size() == 12, "found name width");
  test::require(arcgetname(pick % 8, text) <= 2 && arcgetcust(pick % 8, text) <= 2, "field results");
}

void change(std::uint8_t pick) {
  // Taken before the change, because a successful one alters the count in this state.
  std::uint32_t before = archivestate().arcidx.count;
  ArcEntry e{"123ABC4567", "MODEL", "", "03-07-1994", "CUSTOMER"};
  // For a first input byte of 22, pick arrives as 22 >> 2 = 5: 5 % 3 = 2 selects the update and 5
  // % 4 = 1 its record.
  switch (pick % 3) {
    case 0:
      if (arcappend(e, 'A') == 0) test::require(checkAgain() == before + 1, "append counts one more");
      break;
    case 1:
      if (arcdelete(pick % 4) == 0) test::require(checkAgain() == before - 1, "delete counts one less");
      break;
    default:
      if (arcupdate(pick % 4, "20000101", "X") == 0) test::require(checkAgain() == before, "update keeps it");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  resetContext();
  platform().drives.setDrive('C', test::fuzzFolder(), true);
  archivestate().fs = &g_fs;
  std::uint8_t pick = size > 0 ? data[0] : 0;
  {
    // The enclosing block closes the stream, so all bytes are on file before archdr opens it.
    std::ofstream out(test::fuzzFolder() + "/ZD418.DBF", std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  std::uint32_t count = 0;
  std::string text;
  int r = archdr(kPath, count, text);
  test::require(r == 0 || r == 1 || r == 3, "header check result");
  // Bytes 8 and 9 hold the header length, low byte first: 0xC2 0x00 gives 194. Ten bytes are
  // needed to read both.
  const std::size_t headerLength = size >= 10 ? static_cast<std::size_t>(data[8] | data[9] << 8) : 0;
  test::require(r != 1 || size < std::max(kArcHeaderMin, headerLength), "a header that is all there is read");
  if (r == 0) {
    readAll(pick);
    change(static_cast<std::uint8_t>(pick >> 2));
  }
  return 0;
}

// An empty index and one of three records.
std::vector<std::string> fuzzSeeds() {
  resetContext();
  platform().drives.setDrive('C', test::fuzzFolder(), true);
  archivestate().fs = &g_fs;
  std::vector<std::string> seeds;
  // archdr must open the new file before arcappend can add to it.
  arccreate(kPath);
  std::uint32_t count = 0;
  std::string text;
  archdr(kPath, count, text);
  auto file = [] {
    std::ifstream in(test::fuzzFolder() + "/ZD418.DBF", std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  seeds.push_back(file());
  for (const char* s : {"AAAAAAAAAA", "BBBBBBBBBB", "CCCCCCCCCC"}) {
    ArcEntry e{s, "M", "", "01-02-1990", "C"};
    arcappend(e, 'R');
  }
  seeds.push_back(file());
  return seeds;
}
