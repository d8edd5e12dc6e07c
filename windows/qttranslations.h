// Qt's own texts and formats in the language of the tool, while Language is 0 simplified
// Chinese, for every other value English: the translation (the file dialog, its questions,
// the standard buttons; Debian's qt6-translations-l10n) and the application's default
// locale (Qt's sizes, dates and file types, as the file dialog shows them).
#pragma once
#include <QLocale>

namespace q7 {

// The default locale that goes with `language`.
QLocale localeOfLanguage(int language);

// Sets the default locale and installs or removes the translation; a missing translation
// file leaves Qt's English texts. Returns whether the Chinese translation is in force
// afterwards.
bool followQtLanguage(int language);

}  // namespace q7
