// A window text in the program's source language (Russian), translated into the chosen language
// each time a window uses it. The texts are constants built before the application and its
// translator exist, so each keeps only its source literal, marked for Qt's translation tools with
// QT_TRANSLATE_NOOP in the context kTextContext, and becomes a QString only when it is used.
#pragma once

#include <QCoreApplication>
#include <QString>

#include <string_view>
#include <utility>

namespace km::texts {

// The translation context of every window text and of the core's messages shown in windows.
inline constexpr char kTextContext[] = "km";

class TText {
 public:
  constexpr explicit TText(const char* source) : source_(source) {}

  // The text in the language of the installed translation; without one, the source text.
  QString translated() const { return QCoreApplication::translate(kTextContext, source_); }
  operator QString() const { return translated(); }

  // The QString operations the windows use on their texts.
  template <class... Args>
  QString arg(Args&&... args) const {
    return translated().arg(std::forward<Args>(args)...);
  }
  template <class... Args>
  QString section(Args&&... args) const {
    return translated().section(std::forward<Args>(args)...);
  }

  friend QString operator+(const TText& a, const QString& b) { return a.translated() + b; }
  friend QString operator+(const QString& a, const TText& b) { return a + b.translated(); }
  friend QString operator+(const TText& a, const TText& b) {
    return a.translated() + b.translated();
  }

 private:
  const char* source_;
};

// A message of the core libraries (UTF-8, marked there with KM_TRANSLATABLE) in the chosen
// language. A range message is its marked beginning followed by a bound and "]", so when the
// whole message has no translation its beginning is translated and the bound kept.
QString CoreText(std::string_view message);

}  // namespace km::texts
