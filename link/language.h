// The user-interface language `Language`: 0 simplified Chinese, 1 English; any other value
// sets no window texts (the windows keep their built-in Chinese texts) and gives English
// messages. Every text chosen by language goes through textFor.
#pragma once

namespace q7 {

inline constexpr int kLanguageChinese = 0;
inline constexpr int kLanguageEnglish = 1;

// The Chinese text for Language 0, the English one for every other value, so that no
// message goes unshown.
inline const char* textFor(int language, const char* chinese, const char* english) {
  return language == kLanguageChinese ? chinese : english;
}

// Whether the windows' texts are set for this value: only 0 and 1 have a text table.
inline bool hasWindowTexts(int language) {
  return language == kLanguageChinese || language == kLanguageEnglish;
}

}  // namespace q7
