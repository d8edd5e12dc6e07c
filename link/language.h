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

// The language of the texts the windows show, list items included: English for 1, the
// built-in Chinese texts for every other value (only 0 and 1 have a text table). The image
// codec recognises list cells by these texts, so what a window shows is what is written.
inline int windowTextLanguage(int language) {
  return language == kLanguageEnglish ? kLanguageEnglish : kLanguageChinese;
}

// Whether the windows' texts are set for this value: only 0 and 1 have a text table.
inline bool hasWindowTexts(int language) {
  return language == kLanguageChinese || language == kLanguageEnglish;
}

}  // namespace q7
