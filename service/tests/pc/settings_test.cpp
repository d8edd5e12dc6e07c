// ZD418.INI: parsing, defaults, environment overrides and the typed values.
#include "service/pc/settings.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace zd418 {
namespace {

// Sets an environment variable for the life of the object.
class EnvGuard {
 public:
  // The 1 makes setenv overwrite a value already present. The destructor removes the variable
  // instead of restoring it, so a value inherited from the shell is gone for the tests that run
  // later in the same process.
  EnvGuard(const char* name, const char* value) : m_name(name) { setenv(name, value, 1); }
  ~EnvGuard() { unsetenv(m_name); }
 private:
  // Only the pointer is kept, so the name must outlive the guard; the string literals passed here
  // do.
  const char* m_name;
};

// The environment wins over defaults, so these expectations hold only while no ZD418_ variable for
// these keys is set in the shell that runs the tests.
TEST(Settings, DefaultsWithoutFileOrEnvironment) {
  Settings s;
  EXPECT_EQ(s.portDevice(1), "/dev/ttyS0");
  EXPECT_EQ(s.portDevice(2), "/dev/ttyS1");
  EXPECT_EQ(s.portDevice(3), "");
  EXPECT_EQ(s.latencyMicros(), 0);
  EXPECT_EQ(s.printerSink(), "ZD418.PRN");
  EXPECT_EQ(s.supportPhone(), kDefaultSupportPhone);
  EXPECT_EQ(s.modelFileSum(), std::nullopt);
  EXPECT_EQ(s.archiveSeed(), kDefaultArchiveSeed);
  EXPECT_EQ(s.driveFolder('C'), ".");
  EXPECT_EQ(s.driveFolder('D'), "");
  EXPECT_TRUE(s.driveRemovable('A'));
  EXPECT_FALSE(s.driveRemovable('C'));
  EXPECT_FALSE(s.forceMonochrome());
}

TEST(Settings, ParsesKeysCaseInsensitiveWithCommentsAndBlanks) {
  Settings s;
  // The com1 line ends in a blank and a carriage return; both must be trimmed, or the device path
  // compared below would not match.
  Error e = s.parse("# comment\n; other\n\n  com1 = /dev/pts/7 \r\nDrive_d=/srv/d\nMDF_SUM=0x4F\n"
                    "latency_ms=25\nmonochrome=yes\nREMOVABLE=a\n");
  EXPECT_FALSE(e) << e.text();
  EXPECT_EQ(s.portDevice(1), "/dev/pts/7");
  EXPECT_EQ(s.driveFolder('d'), "/srv/d");
  EXPECT_EQ(s.modelFileSum(), 0x4F);
  EXPECT_EQ(s.latencyMicros(), 25000);
  EXPECT_TRUE(s.forceMonochrome());
  EXPECT_TRUE(s.driveRemovable('A'));
  EXPECT_FALSE(s.driveRemovable('B'));
}

// A "#" or ";" at the start of a value or after a blank begins a comment that runs to the end
// of the line; inside a word it belongs to the value.
TEST(Settings, ACommentAfterAValueIsNotPartOfIt) {
  struct Row {
    const char* line;
    const char* value;
  };
  const Row rows[] = {
      {"PRINTER=/tmp/p ; the printer", "/tmp/p"},
      {"PRINTER=/tmp/p\t# the printer", "/tmp/p"},
      {"PRINTER=/tmp/p #", "/tmp/p"},
      {"PRINTER = /tmp/my printer.prn   ;", "/tmp/my printer.prn"},
      {"PRINTER=;nothing", "ZD418.PRN"},  // an empty value: the default
      {"PRINTER=# nothing", "ZD418.PRN"},
      {"PRINTER=/dev/usb#1", "/dev/usb#1"},
      {"PRINTER=/tmp/a;b # two", "/tmp/a;b"},
      {"PRINTER=/tmp/p", "/tmp/p"},
  };
  for (const Row& r : rows) {
    Settings s;
    // The rows have no newline at the end, so this also shows that an unterminated last line is
    // read.
    EXPECT_FALSE(s.parse(r.line)) << r.line;
    EXPECT_EQ(s.printerSink(), r.value) << r.line;
  }
  Settings n;
  // The comment has to go before the number is converted: text left after the digits makes a
  // number unusable, and latency would then read 0 instead of 25000.
  n.parse("LATENCY_MS=25 ; USB adaptor\nMDF_SUM=0x4F # from the issue\n");
  EXPECT_EQ(n.latencyMicros(), 25000);
  EXPECT_EQ(n.modelFileSum(), 0x4F);
}

TEST(Settings, BadLinesAreReportedAndTheRestIsRead) {
  Settings s;
  Error e = s.parse("COM2=/dev/ttyUSB0\nthis is not a setting\n=x\nPRINTER=/tmp/p\n");
  ASSERT_TRUE(e);
  EXPECT_EQ(e.kind, ErrorKind::InvalidArgument);
  EXPECT_NE(e.context.find("line 2,3"), std::string::npos) << e.context;
  EXPECT_EQ(s.portDevice(2), "/dev/ttyUSB0");
  EXPECT_EQ(s.printerSink(), "/tmp/p");
}

TEST(Settings, EnvironmentOverridesFileAndSet) {
  Settings s;
  s.parse("COM1=/dev/from-file\nARCHIVE_SEED=77\n");
  s.set("archive_seed", "88");
  EnvGuard g("ZD418_COM1", "/dev/from-env");
  EXPECT_EQ(s.portDevice(1), "/dev/from-env");
  EXPECT_EQ(s.archiveSeed(), 88u);
  // The same object answered 88 just before and now answers 99, so the environment is looked up at
  // each call, not captured by parse or set.
  EnvGuard g2("ZD418_ARCHIVE_SEED", "99");
  EXPECT_EQ(s.archiveSeed(), 99u);
}

TEST(Settings, UnusableNumbersFallBackToDefaults) {
  struct Row { const char* text; std::optional<int> sum; std::int64_t latency; std::uint32_t seed; };
  // Values out of range are dropped, not clamped: 256 is one past the largest sum, and 4294967296
  // is 2^32, one past a 32-bit seed. Hexadecimal is accepted, so 0x10 is 16 ms, or 16000
  // microseconds. A sum of 0 is a real value, distinct from nullopt.
  const Row rows[] = {
      {"MDF_SUM=256\nLATENCY_MS=abc\nARCHIVE_SEED=-1\n", std::nullopt, 0, kDefaultArchiveSeed},
      {"MDF_SUM=0\nLATENCY_MS=0x10\nARCHIVE_SEED=0\n", 0, 16000, 0},
      {"MDF_SUM=12z\nLATENCY_MS=99999999\nARCHIVE_SEED=4294967296\n", std::nullopt, 0,
       kDefaultArchiveSeed},
  };
  for (const Row& r : rows) {
    Settings s;
    s.parse(r.text);
    EXPECT_EQ(s.modelFileSum(), r.sum) << r.text;
    EXPECT_EQ(s.latencyMicros(), r.latency) << r.text;
    EXPECT_EQ(s.archiveSeed(), r.seed) << r.text;
  }
}

TEST(Settings, LoadsTheFileBesideTheConfigurationAndToleratesItsAbsence) {
  auto dir = std::filesystem::temp_directory_path() / ("zd418-ini-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  Settings missing;
  EXPECT_FALSE(missing.load(dir.string()));
  {
    std::ofstream out(dir / kSettingsFileName);
    out << "SUPPORT_PHONE=0800 1234\nDRIVE_A=/media/floppy\n";
  }
  Settings s;
  EXPECT_FALSE(s.load(dir.string()));
  EXPECT_EQ(s.supportPhone(), "0800 1234");
  EXPECT_EQ(s.driveFolder('a'), "/media/floppy");
  std::filesystem::remove_all(dir);
}

// Anything but a regular file within the size any settings file has is refused with the
// reading error, at once and without reading it whole.
TEST(Settings, ANamedPipeOrAnOversizedFileIsRefused) {
  auto dir = std::filesystem::temp_directory_path() / ("zd418-ini-odd-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  const std::string path = (dir / kSettingsFileName).string();
  auto make = [&](int kind) {
    // The path is reused for each kind, and mkfifo fails if something already exists there.
    std::filesystem::remove_all(path);
    if (kind == 0) return mkfifo(path.c_str(), 0644) == 0;
    if (kind == 1) return std::filesystem::create_directory(path);
    std::ofstream(path) << "SUPPORT_PHONE=1\n";
    // Kind 2 is one byte over the limit. Kind 3 grows to 1 TiB, which takes almost no disk space
    // where the file system supports sparse files.
    std::filesystem::resize_file(path, kind == 2 ? kSettingsFileLimit + 1 : (1ULL << 40));
    return true;
  };
  for (int kind : {0, 1, 2, 3}) {
    ASSERT_TRUE(make(kind)) << kind;
    Settings s;
    Error e = s.load(dir.string());
    EXPECT_TRUE(e) << kind;
    EXPECT_NE(e.text().find("reading " + path), std::string::npos) << e.text();
    // Kinds 2 and 3 begin with a valid SUPPORT_PHONE line, so the default here proves that nothing
    // from a refused file was applied.
    EXPECT_EQ(s.supportPhone(), kDefaultSupportPhone) << kind;
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace zd418
