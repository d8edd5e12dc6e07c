// Qt's own texts (the file dialog, its questions, the standard buttons) in the language of
// the tool: Qt's simplified Chinese translations (Debian's qt6-translations-l10n) while
// Language is 0, Qt's English for every other value.
#pragma once

namespace q7 {

// Installs or removes the translation; a missing translation file leaves Qt's English.
// Returns whether the Chinese translation is in force afterwards.
bool followQtTranslations(int language);

}  // namespace q7
