// The folder that holds the running program: files installed beside it (the help file) are
// found there when the current folder has none.
#pragma once
#include <string>

namespace zd418 {

// The program's folder, or an empty text when the system cannot tell it.
std::string programFolder();

}  // namespace zd418
