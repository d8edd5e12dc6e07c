// Where the settings file lives and how it is read and written: Q7310PROG_HOME, the program's
// folder, the fallback to the user's configuration folder; missing bytes, a kept tail.
#include "windows/parameterfile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "support/formfixture.h"

namespace q7 {
namespace {

using Bytes = std::vector<std::uint8_t>;

// A path that is missing or cannot be examined counts as no folder.
bool isFolder(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

TEST(SettingsFolder, HomeVariableThenProgramFolderThenConfigurationFolder) {
  q7test::TempFolder t;
  std::string program = t.file("bin");
  ::mkdir(program.c_str(), 0755);
  // Never created, so it stands for a program folder that cannot hold the settings file.
  std::string gone = t.file("no-such-program-folder");
  // Neither level exists yet, so the missing parent has to be created along with the folder
  // itself.
  std::string home = t.file("home/q7");
  EXPECT_EQ(settingsFolder(program, home.c_str(), nullptr, nullptr), home);
  EXPECT_TRUE(isFolder(home)) << "the named folder is created";
  EXPECT_EQ(settingsFolder(program, "", nullptr, nullptr), program) << "an empty value is unset";
  // A writable program folder wins even though a configuration folder is given.
  EXPECT_EQ(settingsFolder(program, nullptr, t.path.c_str(), nullptr), program);
  // A program folder that cannot be written to.
  EXPECT_EQ(settingsFolder(gone, nullptr, t.path.c_str(), "/nowhere"), t.path + "/q7310prog");
  EXPECT_TRUE(isFolder(t.path + "/q7310prog"));
  // A relative configuration folder is passed over, and the path is built from the home folder in
  // the last argument.
  EXPECT_EQ(settingsFolder(gone, nullptr, "relative", t.path.c_str()), t.path + "/.config/q7310prog");
  EXPECT_EQ(settingsFolder(gone, nullptr, nullptr, nullptr), gone) << "nowhere else to go";
}

TEST(ParameterFile, MissingFileIsCreatedEmptyAndMissingBytesReadAsZero) {
  q7test::TempFolder t;
  ParameterFile file(t.file("parameter"));
  // Reading creates the missing file but writes no default bytes into it, as the size of 0 on the
  // next line shows.
  EXPECT_EQ(file.read(), (ParameterValues{0, 0, 0}));
  EXPECT_EQ(q7test::readBytes(file.path()).size(), 0u);
  q7test::writeBytes(file.path(), {1, 12});
  EXPECT_EQ(file.read(), (ParameterValues{1, 12, 0}));
  EXPECT_FALSE(file.lastError().has_value());
}

TEST(ParameterFile, WriteReplacesTheThreeBytesAndKeepsTheRest) {
  q7test::TempFolder t;
  ParameterFile file(t.file("parameter"));
  q7test::writeBytes(file.path(), {9, 9, 9, 4, 5});
  ASSERT_FALSE(file.write({1, 20, 1}));
  EXPECT_EQ(q7test::readBytes(file.path()), (Bytes{1, 20, 1, 4, 5}));
  // Writing without an earlier read has to create the file, here with exactly three bytes.
  ParameterFile fresh(t.file("other"));
  ASSERT_FALSE(fresh.write({0, 3, 2}));
  EXPECT_EQ(q7test::readBytes(fresh.path()), (Bytes{0, 3, 2}));
}

TEST(ParameterFile, AnUnusableFileReadsAsZerosWithTheReason) {
  q7test::TempFolder t;
  ParameterFile file(t.path);  // a folder
  EXPECT_EQ(file.read(), (ParameterValues{0, 0, 0}));
  // Zeros are also a valid content, so lastError is what tells an unusable file from one that
  // holds zeros.
  EXPECT_TRUE(file.lastError().has_value());
  EXPECT_TRUE(file.write({1, 1, 1}).has_value());
}

TEST(ParameterFile, ANamedPipeInItsPlaceReadsAsZerosWithoutWaiting) {
  q7test::TempFolder t;
  ParameterFile file(t.file("parameter"));
  // Opening a pipe for reading normally waits for a writer. There is none here, so a plain open
  // would hang the test.
  ASSERT_EQ(::mkfifo(file.path().c_str(), 0644), 0);
  EXPECT_EQ(file.read(), (ParameterValues{0, 0, 0}));
  EXPECT_TRUE(file.lastError().has_value());
  ASSERT_FALSE(file.write({1, 2, 0}));  // the pipe gives way to a regular file
  EXPECT_EQ(q7test::readBytes(file.path()), (Bytes{1, 2, 0}));
}

TEST(SettingsFile, OnlyARegularFileWithinTheLimitIsRead) {
  q7test::TempFolder t;
  std::string regular = t.file("regular.ini"), pipe = t.file("pipe.ini"), folder = t.path;
  std::string full = t.file("full.ini"), huge = t.file("huge.ini");
  q7test::writeBytes(regular, {'[', 'p', ']'});
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0644), 0);
  // Exactly at the limit, which is still accepted.
  q7test::writeBytes(full, Bytes(kSettingsFileLimit, ';'));
  q7test::writeBytes(huge, {});
  // Only the length is set and no data is written, so the file takes almost no disk space.
  ASSERT_EQ(::truncate(huge.c_str(), 1LL << 31), 0);  // 2 GiB, sparse
  struct Case {
    std::string path;
    std::size_t size;
    bool reported;
  };
  // A missing file is an ordinary case, read as empty without a report. The pipe, the folder and
  // the oversized file also read as empty, but each adds one problem.
  for (const Case& c : {Case{t.file("missing.ini"), 0, false}, Case{regular, 3, false},
                        Case{full, kSettingsFileLimit, false}, Case{pipe, 0, true},
                        Case{folder, 0, true}, Case{huge, 0, true}}) {
    std::vector<LinkError> problems;
    EXPECT_EQ(readSettingsFile(c.path, problems).size(), c.size) << c.path;
    EXPECT_EQ(problems.size(), c.reported ? 1u : 0u) << c.path;
  }
}

}  // namespace
}  // namespace q7
