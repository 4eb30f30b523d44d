// The core's messages in the chosen language.
#include "TranslatedText.h"

#include <QByteArray>

namespace km::texts {
namespace {

// A string_view need not end in a null character, but translate() takes a C string, so the text is
// first copied into a QByteArray.
QString Translate(std::string_view source) {
  const QByteArray key(source.data(), static_cast<qsizetype>(source.size()));
  return QCoreApplication::translate(kTextContext, key.constData());
}

}  // namespace

QString CoreText(std::string_view message) {
  QString whole = Translate(message);
  if (whole != QString::fromUtf8(message.data(), static_cast<qsizetype>(message.size())))
    return whole;
  if (!message.ends_with(']')) return whole;
  // For "n [1,255]" the search starts before the bracket and stops at the comma, so "n [1," is
  // translated and "255]" is appended unchanged.
  const std::size_t beginning = message.find_last_not_of("0123456789", message.size() - 2) + 1;
  if (beginning == 0 || beginning == message.size() - 1) return whole;
  const std::string_view bound = message.substr(beginning);
  return Translate(message.substr(0, beginning)) +
         QString::fromLatin1(bound.data(), static_cast<qsizetype>(bound.size()));
}

}  // namespace km::texts
