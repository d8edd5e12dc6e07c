// Looking a serial up in an archive folder's index.
#include "service/tests/support/archive_support.h"

#include <cstdint>

#include "service/archive/arcindex.h"

namespace zd418::test {

bool recordIn(const std::string& folder, const std::string& serial) {
  std::uint32_t count = 0;
  std::string err, name;
  int n = 0;
  return archdr("C:\\" + folder + "\\ZD418.DBF", count, err) == 0 && arcfind(serial, name, n) == 0;
}

}  // namespace zd418::test
