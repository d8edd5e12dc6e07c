// The archive as a test sets it up and looks at it, through the program's own index code: an
// archive of one record, and whether a folder's index on drive C holds a serial's record.
#pragma once
#include <cstddef>
#include <filesystem>
#include <string>

namespace zd418::test {

bool recordIn(const std::string& folder, const std::string& serial);
// An index in C:\ARCH (drive C being the host folder `drive`) holding one record of `serial`
// under the data file name `file`, and that data file of `size` bytes. Fails the test on the
// way (ASSERT_NO_FATAL_FAILURE stops the caller).
void archiveOneRecord(const std::filesystem::path& drive, const std::string& serial,
                      const std::string& file, std::size_t size);

}  // namespace zd418::test
