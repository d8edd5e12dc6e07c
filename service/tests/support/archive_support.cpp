// Looking a serial up in an archive folder's index.
#include "service/tests/support/archive_support.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>

#include "service/archive/arcindex.h"

namespace zd418::test {

// Creates or queries an archive index through the program's own calls, where arcfind and arcappend
// take no path and so come after an archdr that names the index.
bool recordIn(const std::string& folder, const std::string& serial) {
  std::uint32_t count = 0;
  std::string err, name;
  int n = 0;
  return archdr("C:\\" + folder + "\\ZD418.DBF", count, err) == 0 && arcfind(serial, name, n) == 0;
}

void archiveOneRecord(const std::filesystem::path& drive, const std::string& serial,
                      const std::string& file, std::size_t size) {
  ASSERT_EQ(arccreate("C:\\ARCH\\ZD418.DBF"), 0);
  std::uint32_t count = 0;
  std::string err;
  ASSERT_EQ(archdr("C:\\ARCH\\ZD418.DBF", count, err), 0);
  ArcEntry e{serial, "ZD418-SCAN      ", "", "03-07-1994", "FIRST CUSTOMER "};
  ASSERT_EQ(arcappend(e, 'A'), 0);
  // The temporary stream closes at the end of this statement, so the file is complete on return.
  std::ofstream(drive / "ARCH" / file, std::ios::binary) << std::string(size, 'n');
}

}  // namespace zd418::test
