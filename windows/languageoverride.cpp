// Reading and deleting the language override in the user's settings.
#include "windows/languageoverride.h"

#include <QByteArray>
#include <QSettings>
#include <QVariant>
#include <cstdint>

namespace q7 {
namespace {

// Reads a one-shot language choice from a user-scope INI file and turns it into the start
// language. The stored value is first reduced to text according to its type, and an empty text
// means that there is no override. A non-empty one is deleted before the language is returned, so
// the two steps must keep this order.
QString keyOf(const std::string& keyName) { return QString::fromStdString(keyName); }

// Without a NUL, find gives npos and substr keeps the whole string.
std::string textOfString(const QString& s) {
  std::string text = s.toStdString();
  return text.substr(0, text.find('\0'));
}

// Only a 16-bit integer receives the data: longer arrays give their first two bytes.
std::string textOfBytes(const QByteArray& bytes) {
  // Bytes 34 12 (hex) give 4660 and FE FF give -2. An empty array gives "0", which still counts as
  // an override.
  std::uint16_t word = 0;
  if (bytes.size() >= 1) word = static_cast<std::uint8_t>(bytes[0]);
  if (bytes.size() >= 2) word |= static_cast<std::uint16_t>(static_cast<std::uint8_t>(bytes[1]) << 8);
  return std::to_string(static_cast<std::int16_t>(word));
}

}  // namespace

std::string ReadRegValue(const std::string& keyName, const std::string& valueName) {
  QSettings settings(QSettings::IniFormat, QSettings::UserScope, keyOf(keyName));
  QVariant value = settings.value(QString::fromStdString(valueName));
  switch (value.typeId()) {
    case QMetaType::QString: return textOfString(value.toString());
    case QMetaType::QByteArray: return textOfBytes(value.toByteArray());
    // An unquoted INI value with commas arrives as a string list and so ends here as empty text.
    default: return {};
  }
}

void DeleteRegValue(const std::string& keyName, const std::string& valueName) {
  QSettings settings(QSettings::IniFormat, QSettings::UserScope, keyOf(keyName));
  settings.remove(QString::fromStdString(valueName));
  settings.sync();
}

int languageAfterOverride(const std::string& keyName, int defaultLanguage) {
  std::string value = ReadRegValue(keyName, kLanguagesValueName);
  if (value.empty()) return defaultLanguage;
  DeleteRegValue(keyName, kLanguagesValueName);
  // The comparison is case-sensitive: "English" gives 0.
  return value == "english" ? 1 : 0;
}

}  // namespace q7
