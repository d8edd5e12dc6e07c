// Temporary drives for tests.
#include "service/tests/support/temp_drive.h"

#include <stdlib.h>

#include <filesystem>
#include <stdexcept>

#include "service/modelfile/mdf.h"
#include "service/pc/platform.h"
#include "service/program/context.h"

namespace zd418::test {

// Gives a test its own C: drive in a new folder and a fresh context, and undoes both at the end.
TempDrive::TempDrive() {
  std::string pattern = (std::filesystem::temp_directory_path() / "zd418-XXXXXX").string();
  // mkdtemp fills in the X's in place, so pattern then holds the real folder name.
  if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  m_folder = pattern;
  resetContext();
  platform().drives.setDrive('C', m_folder, true);
}

TempDrive::~TempDrive() {
  mdfclose();
  std::error_code ec;
  // The error code form does not throw on a failed removal.
  std::filesystem::remove_all(m_folder, ec);
  resetContext();
}

}  // namespace zd418::test
