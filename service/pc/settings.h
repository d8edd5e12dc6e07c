// The Linux settings of zd418 that the DOS files have no room for: the serial devices behind
// COM1 and COM2, the latency allowance for USB adaptors, the printer sink, the support
// telephone number, the expected model-file sum, the archive scrambling seed, the drive map
// and forcing the monochrome scheme.
//
// They live in ZD418.INI (lines "KEY=value"; blank lines and lines starting with "#" or ";"
// are ignored; keys are not case-sensitive) beside ZD418.CFG. Every key can be overridden by
// an environment variable ZD418_<KEY>, read whenever the value is asked for. Keys missing
// from both take the defaults below.
#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "service/pc/error.h"

namespace zd418 {

// Key names as written in ZD418.INI (and, with the prefix "ZD418_", in the environment).
inline constexpr std::string_view kSettingCom1 = "COM1";            // default /dev/ttyS0
inline constexpr std::string_view kSettingCom2 = "COM2";            // default /dev/ttyS1
inline constexpr std::string_view kSettingLatency = "LATENCY_MS";   // default 0
inline constexpr std::string_view kSettingPrinter = "PRINTER";      // default ZD418.PRN
inline constexpr std::string_view kSettingSupportPhone = "SUPPORT_PHONE";
inline constexpr std::string_view kSettingMdfSum = "MDF_SUM";       // 0-255, default unset
inline constexpr std::string_view kSettingArchiveSeed = "ARCHIVE_SEED";
inline constexpr std::string_view kSettingRemovable = "REMOVABLE";  // drive letters, default "AB"
inline constexpr std::string_view kSettingMonochrome = "MONOCHROME";  // 1/yes/on forces it
// The drive map: "DRIVE_A" ... "DRIVE_Z", each naming the host folder of that drive. C: is
// the current folder unless DRIVE_C names another; other drives exist only when mapped.
inline constexpr std::string_view kSettingDrivePrefix = "DRIVE_";

inline constexpr const char* kSettingsFileName = "ZD418.INI";
// No settings file is longer; a longer one (or one that is no regular file) is refused.
inline constexpr std::size_t kSettingsFileLimit = 64 * 1024;
inline constexpr std::uint32_t kDefaultArchiveSeed = 19941001;
inline constexpr const char* kDefaultSupportPhone = "1-800-555-0199";

class Settings {
 public:
  // Reads <folder>/ZD418.INI. A missing file is no error (every key keeps its default). A
  // line without "=" is skipped and reported in the returned error (the rest is still read).
  Error load(const std::string& folder);
  // Parses the text of a settings file (what load does after reading it).
  Error parse(std::string_view text);

  // The value of a key: the environment override, else the file's value, else nothing.
  std::optional<std::string> get(std::string_view key) const;
  // Sets a key's value for this run (the environment still overrides it).
  void set(std::string_view key, std::string value);

  std::string portDevice(int com) const;        // 1 = COM1, 2 = COM2; "" for other numbers
  std::int64_t latencyMicros() const;           // allowance added to receive waits
  std::string printerSink() const;              // file or device path, appended to
  std::string supportPhone() const;
  std::optional<int> modelFileSum() const;      // expected sum of ZD418.MDF, when configured
  std::uint32_t archiveSeed() const;            // fixed seed of the archive scrambling
  // Host folder of a DOS drive letter (A-Z, either case); empty when the drive is not mapped.
  std::string driveFolder(char letter) const;
  bool driveRemovable(char letter) const;
  bool forceMonochrome() const;

 private:
  std::map<std::string, std::string> m_values;  // keys upper-cased
};

}  // namespace zd418
