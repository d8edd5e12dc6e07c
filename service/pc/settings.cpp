// ZD418.INI: reading the key=value lines, the environment overrides and the typed values.
#include "service/pc/settings.h"

#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>

#include "service/pc/wholefile.h"

namespace zd418 {
namespace {

// The cast to unsigned char matters: toupper is undefined for the negative values a plain char can
// hold.
std::string upper(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

// The result is a view into the caller's text, so it must not outlive it. A carriage return counts
// as blank, so files with CRLF line ends read the same.
std::string_view trim(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return s;
}

// A value without the comment behind it: "#" or ";" at its start or after a blank begins one
// (inside a word, as in a device name, either is part of the value).
std::string_view withoutComment(std::string_view value) {
  value = trim(value);
  for (std::size_t i = 0; i < value.size(); ++i) {
    const bool marker = value[i] == '#' || value[i] == ';';
    // "/dev/ttyS0 ; left" gives "/dev/ttyS0", while "a#b" stays whole.
    if (marker && (i == 0 || std::isspace(static_cast<unsigned char>(value[i - 1])))) return trim(value.substr(0, i));
  }
  return value;
}

// A whole-text unsigned number (decimal, or hexadecimal after "0x").
std::optional<std::uint64_t> toNumber(std::string_view s) {
  s = trim(s);
  int base = 10;
  // A bare "0x" stays decimal, and is then refused because the parse stops at the "x".
  if (s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
    s.remove_prefix(2);
    base = 16;
  }
  std::uint64_t v = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v, base);
  // from_chars stops at the first character it cannot use, so comparing the end refuses "12ms"; a
  // value beyond 64 bits fails through ec.
  if (s.empty() || ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
  return v;
}

}  // namespace

Error Settings::load(const std::string& folder) {
  std::string path = (folder.empty() ? std::string(".") : folder) + "/" + kSettingsFileName;
  std::vector<std::uint8_t> bytes;
  int err = readWholeFile(systemFs(), path, bytes, kSettingsFileLimit);
  if (err == ENOENT) return Error::ok();
  if (err != 0) return Error::fromErrno(err, "reading " + path);
  Error e = parse(std::string(bytes.begin(), bytes.end()));
  if (e) e.context = path + " " + e.context;
  return e;
}

// New values are merged into those already held: nothing is cleared first, and a repeated key
// takes its last value.
Error Settings::parse(std::string_view text) {
  std::string bad;
  int lineNo = 0;
  while (!text.empty()) {
    std::size_t nl = text.find('\n');
    std::string_view line = trim(text.substr(0, nl));
    // A last line without a newline leaves the text empty, which ends the loop.
    text = nl == std::string_view::npos ? std::string_view() : text.substr(nl + 1);
    // Counted before blank and comment lines are skipped, so reported numbers match the file's own
    // lines.
    ++lineNo;
    if (line.empty() || line[0] == '#' || line[0] == ';') continue;
    std::size_t eq = line.find('=');
    std::string key = eq == std::string_view::npos ? "" : upper(trim(line.substr(0, eq)));
    if (key.empty()) {
      bad += (bad.empty() ? "" : ",") + std::to_string(lineNo);
      continue;
    }
    // "PRINTER=" stores an empty value, which get returns as present, not as missing.
    m_values[key] = std::string(withoutComment(line.substr(eq + 1)));
  }
  if (bad.empty()) return Error::ok();
  return Error::make(ErrorKind::InvalidArgument, "line " + bad + ": not KEY=value");
}

std::optional<std::string> Settings::get(std::string_view key) const {
  std::string k = upper(key);
  // The environment text comes back as it stands, neither trimmed nor stripped of comments, and a
  // variable set to nothing still hides the file's value.
  if (const char* env = std::getenv(("ZD418_" + k).c_str())) return std::string(env);
  auto it = m_values.find(k);
  if (it == m_values.end()) return std::nullopt;
  return it->second;
}

void Settings::set(std::string_view key, std::string value) { m_values[upper(key)] = std::move(value); }

std::string Settings::portDevice(int com) const {
  if (com == 1) return get(kSettingCom1).value_or("/dev/ttyS0");
  if (com == 2) return get(kSettingCom2).value_or("/dev/ttyS1");
  return "";
}

std::int64_t Settings::latencyMicros() const {
  auto ms = toNumber(get(kSettingLatency).value_or("0"));
  // Checked before the multiplication, which therefore cannot overflow: 16 gives 16000, while
  // 60001 or unreadable text gives 0.
  if (!ms || *ms > 60000) return 0;
  return static_cast<std::int64_t>(*ms) * 1000;
}

std::string Settings::printerSink() const {
  std::string p = get(kSettingPrinter).value_or("");
  return p.empty() ? "ZD418.PRN" : p;
}

std::string Settings::supportPhone() const {
  return get(kSettingSupportPhone).value_or(kDefaultSupportPhone);
}

// Unset, unreadable and above 255 all give nothing; 0 is a real sum.
std::optional<int> Settings::modelFileSum() const {
  auto text = get(kSettingMdfSum);
  if (!text) return std::nullopt;
  auto v = toNumber(*text);
  if (!v || *v > 255) return std::nullopt;
  return static_cast<int>(*v);
}

std::uint32_t Settings::archiveSeed() const {
  auto v = toNumber(get(kSettingArchiveSeed).value_or(""));
  // Compared in 64 bits before narrowing, since 0x100000000 would otherwise be cut to 0.
  if (!v || *v > 0xFFFFFFFFu) return kDefaultArchiveSeed;
  return static_cast<std::uint32_t>(*v);
}

std::string Settings::driveFolder(char letter) const {
  char up = static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
  if (up < 'A' || up > 'Z') return "";
  std::string folder = get(std::string(kSettingDrivePrefix) + up).value_or("");
  // An empty DRIVE_C also falls back to the current folder.
  if (folder.empty() && up == 'C') return ".";
  return folder;
}

bool Settings::driveRemovable(char letter) const {
  char up = static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
  std::string list = upper(get(kSettingRemovable).value_or("AB"));
  // Letters are found anywhere in the list, so "AB" and "A,B" mean the same; the range test keeps
  // a separator from matching as a drive.
  return up >= 'A' && up <= 'Z' && list.find(up) != std::string::npos;
}

bool Settings::forceMonochrome() const {
  // Trimmed here because a value from the environment may still carry blanks.
  std::string v = upper(trim(get(kSettingMonochrome).value_or("")));
  return v == "1" || v == "YES" || v == "ON" || v == "TRUE";
}

}  // namespace zd418
