// Opening the archive index of a directory for the browser: the directory text is checked
// and made into the index path, the header is checked, and what went wrong is shown in the
// message area.
#include <climits>

#include "service/archive/arcfile.h"
#include "service/archive/arcindex.h"
#include "service/state/diskhelp.h"
#include "service/texts/texts.h"

namespace zd418 {
namespace {

constexpr int kMsgPathMissing = 27;
constexpr int kTextNotFound = 13, kTextInvalid = 74, kTextConsult = 34;

// The directory as a path: "C:" gets its "\", a trailing "\" that does not follow ":" goes.
std::string dirPath(const std::string& dir) {
  std::string path = dir;
  if (path.size() == 2 && path[1] == ':') {
    path += '\\';
  } else if (path.size() >= 2 && path.back() == '\\' && path[path.size() - 2] != ':') {
    path.pop_back();
  }
  return path;
}

}  // namespace

void arcopenlist(int& result, int& last, const std::string& name, std::string& fullPath,
                 const std::string& dir) {
  result = 0;
  std::string trimmed;
  strtoc(dir, trimmed);
  if (trimmed.find('/') != std::string::npos) {
    result = 2;
    return;
  }
  fullPath = dirPath(trimmed);
  if (fullPath != "\\") result = fileattr(fullPath);
  if (result != 0) {
    arcfile::showmsg(kMsgPathMissing);
    return;
  }
  if (!fullPath.empty() && fullPath.back() != '\\') fullPath += '\\';
  fullPath += name;
  std::uint32_t count = 0;
  std::string errorText;
  result = archdr(fullPath, count, errorText);
  last = static_cast<int>(std::min<std::uint32_t>(count, INT_MAX)) - 1;
  if (result == 1) arcfile::messageArea(alphaText(kTextNotFound), errorText);
  if (result == 3) arcfile::messageArea(alphaText(kTextInvalid), alphaText(kTextConsult));
  if (count == 0) result = 9;
}

}  // namespace zd418
