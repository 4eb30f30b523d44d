// The pages of the trace window as text: each table's columns and cells exactly as the window
// shows them, so that the copy, the CSV file and the tests read what the user sees. Field elements
// are decimal, as in the inspection windows; polynomials go by ascending powers, as the
// inspection windows list their coefficients.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

#include "CopyText.h"
#include "DecodeTrace.h"

namespace km::ui {

struct TTraceTable {
  QStringList Columns;
  QList<QStringList> Rows;
  // Per row: a root the search found (highlighted) and an erased byte (marked).
  std::vector<bool> Roots;
  std::vector<bool> Erased;
};

// A field element as the inspection windows show it.
QString FieldText(std::uint8_t value);
// "1 + 23x + 145x^3" by ascending powers, "0" for the zero polynomial.
QString PolynomialText(const km::trace::TCoefficients& coefficients);
// Field elements one after another, separated by commas.
QString ElementsText(const km::trace::TCoefficients& elements);

// The pages' tables; the root search and Forney show Psi's columns when the decoding had erasures.
TTraceTable BerlekampMasseyTable(const km::trace::TDecodeTrace& trace);
TTraceTable EuclidTable(const km::trace::TDecodeTrace& trace);
TTraceTable RootSearchTable(const km::trace::TDecodeTrace& trace);
TTraceTable ForneyTable(const km::trace::TDecodeTrace& trace);

// The lines above the Berlekamp-Massey table: the code, the syndromes and, with erasures, Gamma(x)
// and the modified syndromes.
QStringList BerlekampMasseyHeading(const km::trace::TDecodeTrace& trace);
// The line under Euclid's steps: the same locator as Berlekamp-Massey's up to c, or not.
QString EuclidConclusion(const km::trace::TDecodeTrace& trace);
// The summary: the status with the decoder's message and the verdict in words, which tells a
// wrong codeword when the sent frame is known.
QStringList VerdictLines(const km::trace::TDecodeTrace& trace);

// The selected cells of the body (row 0 is the first row under the header) as tab-separated
// text; with nothing selected, the whole table with its header.
QString TableTsv(const TTraceTable& table,
                 const std::vector<km::workbench::TCellPlace>& selected = {});
// The whole table with its header as CSV, a line per row.
QString TableCsv(const TTraceTable& table);

}  // namespace km::ui
