// The one-shot language override that another program (a setup program, for one) may leave
// for the tool's first run: the value "Languages" under the user's settings key "KN-42", an
// INI file in the user's configuration folder (QSettings, user scope). The start-up reads it
// once and deletes it; the language then lives on in the tool's own settings file.
#pragma once
#include <string>

namespace q7 {

inline constexpr char kLanguagesValueName[] = "Languages";

// The value as text: a string up to its first NUL; a byte array as the signed 16-bit
// integer of its first two bytes (low byte first) in decimal; empty for any other kind, an
// empty string, a missing value or a missing key.
std::string ReadRegValue(const std::string& keyName, const std::string& valueName);
// Removes the value; the key is created when it does not exist.
void DeleteRegValue(const std::string& keyName, const std::string& valueName);

// The language to start with: 1 when the override is exactly "english", 0 for any other
// non-empty override (which is then deleted), `defaultLanguage` without an override.
int languageAfterOverride(const std::string& keyName, int defaultLanguage);

}  // namespace q7
