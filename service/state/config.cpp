// Reading, writing and defaults of ZD418.CFG.
#include "service/state/config.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "service/pc/wholefile.h"
#include "service/state/dos.h"
#include "service/state/shared.h"

namespace zd418 {
namespace {

// The offsets depend on each other: three 66-byte path fields from 10 end at 208, where the port
// word begins, and the language word at 212 ends the record at 214, which is kCfgSize.
constexpr std::size_t kColorsAt = 2, kPathsAt = 10, kPortAt = 208, kOptionAt = 210;
constexpr std::size_t kLanguageAt = 212;

// Built byte by byte, so the result doesn't depend on the host's byte order: 0x34, 0x12 gives
// 0x1234.
std::uint16_t word(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | p[1] << 8); }
void putWord(std::uint8_t* p, std::uint16_t v) {
  p[0] = static_cast<std::uint8_t>(v & 0xFF);
  p[1] = static_cast<std::uint8_t>(v >> 8);
}

}  // namespace

std::string Config::pathText(int which) const {
  const auto& f = paths[static_cast<std::size_t>(which)];
  // The length byte comes from the file and can be up to 255, so it is capped at 65 to stay inside
  // the field.
  std::size_t len = std::min<std::size_t>(f[0], kCfgPathMax);
  return std::string(reinterpret_cast<const char*>(f.data()) + 1, len);
}

void Config::setPath(int which, std::string_view text) {
  auto& f = paths[static_cast<std::size_t>(which)];
  std::size_t len = std::min(text.size(), kCfgPathMax);
  f[0] = static_cast<std::uint8_t>(len);
  std::memcpy(f.data() + 1, text.data(), len);
}

std::array<std::uint8_t, kCfgSize> cfgrecord(const Config& c) {
  // Zero-filled first, since nothing below writes the word at offset 0.
  std::array<std::uint8_t, kCfgSize> r{};
  std::copy(c.colors.begin(), c.colors.end(), r.begin() + kColorsAt);
  for (std::size_t i = 0; i < 3; ++i)
    std::copy(c.paths[i].begin(), c.paths[i].end(), r.begin() + kPathsAt + i * kCfgPathField);
  putWord(&r[kPortAt], c.cfgport);
  putWord(&r[kOptionAt], c.cfgoption);
  putWord(&r[kLanguageAt], c.cfglanguage);
  return r;
}

// Reads at fixed offsets without a length check, so r must hold kCfgSize bytes; cfgread makes sure
// of that first.
void cfgload(Config& c, const std::uint8_t* r) {
  std::copy(r + kColorsAt, r + kColorsAt + 8, c.colors.begin());
  for (std::size_t i = 0; i < 3; ++i) {
    const std::uint8_t* f = r + kPathsAt + i * kCfgPathField;
    std::copy(f, f + kCfgPathField, c.paths[i].begin());
  }
  c.cfgport = word(r + kPortAt);
  c.cfgoption = word(r + kOptionAt);
  c.cfglanguage = word(r + kLanguageAt);
}

bool cfgread(const std::string& folder) {
  // Only the record is read: a named pipe or a device in the file's place reads as missing.
  std::vector<std::uint8_t> r;
  if (readFilePrefix(systemFs(), folder + "/" + kCfgFileName, kCfgSize, r) != 0) return true;
  // A short file is turned away before cfgload, so the settings in force are never half replaced.
  if (r.size() != kCfgSize) return true;
  cfgload(config(), r.data());
  return false;
}

int cfgwrite(const std::string& folder) {
  auto r = cfgrecord(config());
  return replaceWholeFile(systemFs(), folder + "/" + kCfgFileName, r) == 0 ? 0 : 1;
}

void colordefs() { config().colors = {15, 12, 14, 11, 15, 15, 15, 1}; }

void monodefs() { config().colors = {7, 12, 7, 15, 15, 15, 15, 0}; }

// Leaves the colours and cfglanguage as they are.
void cfgdefaults() {
  Config& c = config();
  c.cfgport = 1;
  c.cfgoption = 2;
  // Only the length byte and the 64 characters are set; the last byte stays as it was.
  for (auto& p : c.paths) {
    // pathText then returns 64 blanks, not an empty string.
    p[0] = 64;
    std::fill(p.begin() + 1, p.begin() + 65, static_cast<std::uint8_t>(' '));
  }
}

void colorinit(int n) {
  switch (n) {
    // The conditional only picks which scheme function runs; cfgdefaults follows in both cases.
    case 0: monotest() ? monodefs() : colordefs(); cfgdefaults(); break;
    case 1: monotest() ? monodefs() : colordefs(); break;
    case 2: cfgdefaults(); break;
    case 3: monodefs(); break;
    case 4: colordefs(); break;
    default: break;
  }
}

// Any non-zero repeatermode selects the repeater path.
CfgPath modearchivepath() { return archivepath(shared().repeatermode != 0); }

}  // namespace zd418
