// The archive as a test looks at it: whether a folder's index on drive C holds a serial's
// record, read by the program's own index code.
#pragma once
#include <string>

namespace zd418::test {

bool recordIn(const std::string& folder, const std::string& serial);

}  // namespace zd418::test
