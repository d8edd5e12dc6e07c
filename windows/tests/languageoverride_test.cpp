// The language override in the user's settings: what each stored value selects, and that it
// is read once and deleted only when it chose a language.
#include "windows/languageoverride.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace q7 {
namespace {

// Used both as the settings key and as the base name of the INI file, here KN-42.ini.
constexpr char kKey[] = "KN-42";

// Sends user-scope INI settings to a temporary folder, so a test neither reads nor changes the
// real settings and starts with none stored.
struct LanguageOverride : ::testing::Test {
  QTemporaryDir dir;
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    // Applies to QSettings objects created afterwards, so it has to run before the code under test
    // opens one.
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir.path());
  }
  QString iniPath() const { return dir.filePath(QString(kKey) + ".ini"); }
  // The file as another program leaves it.
  void writeIni(const QByteArray& body) {
    // The destructor closes the file on return, so the body is written out before anything reads
    // it.
    QFile f(iniPath());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(body);
  }
  bool valueStored() const {
    QSettings s(QSettings::IniFormat, QSettings::UserScope, kKey);
    return s.contains(kLanguagesValueName);
  }
};

TEST_F(LanguageOverride, StoredValuesChooseTheLanguageAndAreDeletedOnce) {
  struct Row {
    const char* name;
    QByteArray ini;
    int defaultLanguage;
    int language;
    bool deleted;
  };
  // The exact text "english" gives 1 and other non-empty text gives 0; an empty reading keeps the
  // default and stays stored. The byte array reads as a number, which is not "english", so it
  // gives 0. In each deleting row the default differs from the chosen language, so the second
  // reading can tell them apart.
  const Row rows[] = {
      {"english", "[General]\nLanguages=english\n", 0, 1, true},
      {"English is not english", "[General]\nLanguages=English\n", 1, 0, true},
      {"chinese", "[General]\nLanguages=chinese\n", 1, 0, true},
      {"empty string keeps the default", "[General]\nLanguages=\n", 1, 1, false},
      {"text up to a NUL", "[General]\nLanguages=english\\0junk\n", 0, 1, true},
      {"byte array is a number", "[General]\nLanguages=@ByteArray(\\x1\\0)\n", 1, 0, true},
      {"other kinds read as empty", "[General]\nLanguages=@Variant(\\0\\0\\0\\x2\\0\\0\\0\\x5)\n", 1, 1, false},
      {"a list reads as empty", "[General]\nLanguages=english, chinese\n", 0, 0, false},
  };
  for (const Row& r : rows) {
    writeIni(r.ini);
    EXPECT_EQ(languageAfterOverride(kKey, r.defaultLanguage), r.language) << r.name;
    EXPECT_EQ(valueStored(), !r.deleted) << r.name;
    // Read once: a deleted override no longer counts at the next start.
    if (r.deleted) {
      EXPECT_EQ(languageAfterOverride(kKey, r.defaultLanguage), r.defaultLanguage) << r.name;
    }
  }
}

// Looking for an override must not leave an empty settings file behind.
TEST_F(LanguageOverride, MissingKeyGivesTheDefaultAndCreatesNothing) {
  EXPECT_EQ(languageAfterOverride(kKey, 1), 1);
  EXPECT_EQ(languageAfterOverride(kKey, 0), 0);
  EXPECT_FALSE(QFile::exists(iniPath()));
  EXPECT_TRUE(QDir(dir.path()).isEmpty());
}

TEST_F(LanguageOverride, ByteArrayReadsAsItsSignedWord) {
  // The first two bytes, FF FF, form the signed 16-bit value -1 and the third is ignored. A lone
  // "A" is 0x41, so it reads as 65.
  writeIni("[General]\nLanguages=@ByteArray(\\xff\\xff\\x7)\n");
  EXPECT_EQ(ReadRegValue(kKey, kLanguagesValueName), "-1");
  writeIni("[General]\nLanguages=@ByteArray(A)\n");
  EXPECT_EQ(ReadRegValue(kKey, kLanguagesValueName), "65");
}

// The deletion removes the one value, not the whole key.
TEST_F(LanguageOverride, OtherValuesOfTheKeySurviveTheDeletion) {
  writeIni("[General]\nLanguages=english\nOther=kept\n");
  EXPECT_EQ(languageAfterOverride(kKey, 0), 1);
  QSettings s(QSettings::IniFormat, QSettings::UserScope, kKey);
  EXPECT_FALSE(s.contains(kLanguagesValueName));
  EXPECT_EQ(s.value("Other").toString(), "kept");
}

}  // namespace
}  // namespace q7
