// Where the settings file lives and how it is read and written: Q7310PROG_HOME, the program's
// folder, the fallback to the user's configuration folder; missing bytes, a kept tail.
#include "windows/parameterfile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "support/formfixture.h"

namespace q7 {
namespace {

using Bytes = std::vector<std::uint8_t>;

bool isFolder(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

TEST(SettingsFolder, HomeVariableThenProgramFolderThenConfigurationFolder) {
  q7test::TempFolder t;
  std::string program = t.file("bin");
  ::mkdir(program.c_str(), 0755);
  std::string gone = t.file("no-such-program-folder");
  std::string home = t.file("home/q7");
  EXPECT_EQ(settingsFolder(program, home.c_str(), nullptr, nullptr), home);
  EXPECT_TRUE(isFolder(home)) << "the named folder is created";
  EXPECT_EQ(settingsFolder(program, "", nullptr, nullptr), program) << "an empty value is unset";
  EXPECT_EQ(settingsFolder(program, nullptr, t.path.c_str(), nullptr), program);
  // A program folder that cannot be written to.
  EXPECT_EQ(settingsFolder(gone, nullptr, t.path.c_str(), "/nowhere"), t.path + "/q7310prog");
  EXPECT_TRUE(isFolder(t.path + "/q7310prog"));
  EXPECT_EQ(settingsFolder(gone, nullptr, "relative", t.path.c_str()), t.path + "/.config/q7310prog");
  EXPECT_EQ(settingsFolder(gone, nullptr, nullptr, nullptr), gone) << "nowhere else to go";
}

TEST(ParameterFile, MissingFileIsCreatedEmptyAndMissingBytesReadAsZero) {
  q7test::TempFolder t;
  ParameterFile file(t.file("parameter"));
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
  ParameterFile fresh(t.file("other"));
  ASSERT_FALSE(fresh.write({0, 3, 2}));
  EXPECT_EQ(q7test::readBytes(fresh.path()), (Bytes{0, 3, 2}));
}

TEST(ParameterFile, AnUnusableFileReadsAsZerosWithTheReason) {
  q7test::TempFolder t;
  ParameterFile file(t.path);  // a folder
  EXPECT_EQ(file.read(), (ParameterValues{0, 0, 0}));
  EXPECT_TRUE(file.lastError().has_value());
  EXPECT_TRUE(file.write({1, 1, 1}).has_value());
}

}  // namespace
}  // namespace q7
