// A fresh program context whose C: drive is a new temporary folder, removed at the end.
#pragma once
#include <string>

namespace zd418::test {

class TempDrive {
 public:
  TempDrive();
  ~TempDrive();
  TempDrive(const TempDrive&) = delete;
  TempDrive& operator=(const TempDrive&) = delete;

  const std::string& folder() const { return m_folder; }
  std::string path(const std::string& name) const { return m_folder + "/" + name; }

 private:
  std::string m_folder;
};

}  // namespace zd418::test
