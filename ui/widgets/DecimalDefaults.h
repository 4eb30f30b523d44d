// The numbers a window puts into its fields by itself, with the decimal separator of its results.
#pragma once

#include <QLocale>
#include <QString>

// A number or a list of them written with decimal commas ("0,005; 0,01") in the separator the
// window's locale shows its results with (QLocale(), set from the language): a point in English,
// where "0,005; 0,01" would read as four numbers. The readers take either separator.
inline QString DecimalDefault(QString text) {
  return text.replace(QLatin1Char(','), QLocale().decimalPoint());
}
