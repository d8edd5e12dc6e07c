// Qt's translation and default locale, switched with the tool's language.
#include "windows/qttranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include "link/language.h"

namespace q7 {
namespace {

// The one translator, owned by the application once made.
QTranslator* translator() {
  static QTranslator* t = nullptr;
  if (t == nullptr) t = new QTranslator(QCoreApplication::instance());
  return t;
}

bool installChinese() {
  QTranslator* t = translator();
  if (t->isEmpty() &&
      !t->load("qtbase_zh_CN", QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    return false;
  }
  return QCoreApplication::installTranslator(t);
}

}  // namespace

QLocale localeOfLanguage(int language) {
  if (language == kLanguageChinese) return QLocale(QLocale::Chinese, QLocale::China);
  return QLocale(QLocale::English, QLocale::UnitedStates);
}

bool followQtLanguage(int language) {
  QLocale::setDefault(localeOfLanguage(language));
  if (QCoreApplication::instance() == nullptr) return false;
  if (language == kLanguageChinese) return installChinese();
  QCoreApplication::removeTranslator(translator());
  return false;
}

}  // namespace q7
