// The standard error output sent to the log file while the screen is up: what is written then
// lands in the file (after what it held), nothing reaches the output as it was, and that output
// is put back afterwards; a log that cannot be opened takes the reports nowhere.
#include "service/pc/errorlog.h"
#include "service/tests/support/host_files.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

namespace zd418 {
namespace {

namespace fs = std::filesystem;
using test::readFile;

// What reaches the standard error output as it was while body runs (a pipe stands in for the
// terminal).
template <class Body>
std::string onTheTerminal(Body body) {
  int p[2];
  if (::pipe2(p, O_NONBLOCK) != 0) return "no pipe";
  std::fflush(stderr);
  const int saved = ::dup(STDERR_FILENO);
  ::dup2(p[1], STDERR_FILENO);
  ::close(p[1]);
  body();
  std::fflush(stderr);
  ::dup2(saved, STDERR_FILENO);
  ::close(saved);
  std::string out(4096, '\0');
  const long n = ::read(p[0], out.data(), out.size());
  ::close(p[0]);
  out.resize(n > 0 ? static_cast<std::size_t>(n) : 0);
  return out;
}

TEST(ErrorLog, ReportsGoToTheLogWhileItLasts) {
  const fs::path dir = fs::temp_directory_path() / ("zd418-errorlog-unit-" + std::to_string(getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  struct Row {
    const char* name;
    fs::path log;
    bool toFile;
    const char* logged;  // the file's text afterwards
  } rows[] = {
      {"a log in the folder", dir / "ZD418.LOG", true, "earlier\nFile not created: Is a directory\nraw\n"},
      {"a log that cannot be opened", dir / "missing" / "ZD418.LOG", false, ""},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    if (r.toFile) std::ofstream(r.log) << "earlier\n";
    const std::string terminal = onTheTerminal([&] {
      {
        ErrorLog log(r.log.string());
        EXPECT_EQ(log.toFile(), r.toFile);
        std::fprintf(stderr, "File not created: Is a directory\n");
        EXPECT_EQ(::write(STDERR_FILENO, "raw\n", 4), 4);
      }
      std::fprintf(stderr, "after\n");
    });
    EXPECT_EQ(terminal, "after\n");
    EXPECT_EQ(readFile(r.log), r.logged);
  }
  fs::remove_all(dir);
}

}  // namespace
}  // namespace zd418
