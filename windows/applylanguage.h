// The language texts of the option windows, the password window and the about window, in
// simplified Chinese (0) and English (1). ApplyLanguage visits the windows in their fixed
// order after the main window's own texts, creating each at its first text; list items are
// relabelled in place, so every list keeps its items, their order and its selection.
#pragma once
#include <QString>

#include "link/language.h"

namespace q7 {

// One window text in the two languages (UTF-8).
struct Text {
  const char* zh;
  const char* en;
  QString of(int language) const { return QString::fromUtf8(textFor(language, zh, en)); }
};

class Form2;
class Form4;
class Form5;
class Form6;
class Form7;
class FormUsePass;
class frmAbout;
class OptionWindows;

// The texts of the windows after the main window, for `language` 0 or 1; nothing otherwise.
void applyOptionWindowTexts(OptionWindows& windows, int language);

// One window's texts; 0 also gives the built-in (design) texts of a new window.
void applyForm2Texts(Form2& w, int language);
void applyForm4Texts(Form4& w, int language);
void applyForm5Texts(Form5& w, int language);
void applyForm6Texts(Form6& w, int language);
void applyForm7Texts(Form7& w, int language);
void applyFormUsePassTexts(FormUsePass& w, int language);
void applyAboutTexts(frmAbout& w, int language);

}  // namespace q7
