// The values the setup screens edit and their checks, apart from any screen: the archive
// folder of the current mode, the backup folder, the serial port and the language of PC
// CONFIG, and the eight colours of COLOR CONFIG. The screens change the program's
// configuration directly (so a colour shows at once); what was last read or saved is kept
// beside it, so that unsaved edits can be told and, when the user leaves without saving,
// taken back.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "service/state/config.h"

namespace zd418::ovl07 {

inline constexpr int kSetupPathWidth = 64;  // characters a path field takes
inline constexpr int kSetupColors = 8;

// Why a typed folder is refused; kGood when it is taken.
enum class PathVerdict { kGood, kTooLong, kSlash, kOutsideDrives, kMissing };
// A folder text as the archive field takes it: at most 64 characters, no "/", and a DOS
// path that the drive map can resolve (blanks alone mean the current folder).
PathVerdict checkArchivePath(std::string_view text);
// The backup folder must also exist.
PathVerdict checkBackupPath(std::string_view text);

// The port shown: 2 is COM2, any other value COM1. Up and Down change it to the other one.
int setupPortShown(const Config& c);
void stepPort(Config& c);
// The language shown (a damaged value counts as 1); Up and Down step it through 1-3.
void stepLanguage(Config& c, int direction);
// The port and language texts of the PC CONFIG screen.
std::string portText(const Config& c);
std::string languageText(const Config& c);

// Colour n (1-8): colours 1-7 step through 0-31, the background through 0-7, going round at
// the ends; a damaged value steps into its range.
void stepColor(Config& c, int n, int direction);
// The label of colour n in COLOR CONFIG.
const char* colorLabel(int n);

// PC CONFIG's RESET DEFAULT: the path, port and option defaults and language 1; COLOR
// CONFIG's: the scheme of the display adapter.
void resetPcConfig();
void resetColors();

// What the configuration was when last read or saved.
class SetupBaseline {
 public:
  // Takes the program's configuration as it stands; saves go to <folder>/ZD418.CFG (the
  // process's current folder in the program).
  explicit SetupBaseline(std::string folder = ".");
  bool changed() const;            // the program's configuration differs from it
  // cfgwrite; on success the written values become the baseline. 0 saved, 1 not written
  // (the old file and the baseline stay as they were).
  int save();
  void restore() const;            // puts the baseline back into the program's configuration

 private:
  std::string m_folder;
  std::array<std::uint8_t, kCfgSize> m_record;
};

}  // namespace zd418::ovl07
