// The trace window's tables, headings and summary as text.
#include "TraceTables.h"

#include "Transmission.h"
#include "UiTexts.h"

using namespace km::texts;

namespace km::ui {
namespace {

QString YesOrBlank(bool yes) {
  return yes ? QString(kTraceYes) : QString();
}

bool HasErasures(const km::trace::TDecodeTrace& trace) {
  return !trace.Erasures.empty();
}

QString CsvCell(const QString& cell) {
  if (!cell.contains(QLatin1Char(',')) && !cell.contains(QLatin1Char('"')) &&
      !cell.contains(QLatin1Char('\n')) && !cell.contains(QLatin1Char('\r')))
    return cell;
  QString quoted = cell;
  quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
  return QLatin1Char('"') + quoted + QLatin1Char('"');
}

std::vector<std::string> StdRow(const QStringList& row) {
  std::vector<std::string> cells;
  cells.reserve(static_cast<std::size_t>(row.size()));
  for (const QString& cell : row)
    cells.push_back(cell.toStdString());
  return cells;
}

}  // namespace

QString FieldText(std::uint8_t value) {
  return QString::number(value);
}

QString PolynomialText(const km::trace::TCoefficients& coefficients) {
  QStringList terms;
  for (std::size_t power = 0; power < coefficients.size(); ++power) {
    const std::uint8_t c = coefficients[power];
    if (c == 0) continue;
    if (power == 0) {
      terms << FieldText(c);
      continue;
    }
    QString term = c == 1 ? QString() : FieldText(c);
    term += QLatin1Char('x');
    if (power > 1) term += QLatin1Char('^') + QString::number(power);
    terms << term;
  }
  return terms.isEmpty() ? QStringLiteral("0") : terms.join(QStringLiteral(" + "));
}

QString ElementsText(const km::trace::TCoefficients& elements) {
  QStringList texts;
  for (const std::uint8_t e : elements)
    texts << FieldText(e);
  return texts.join(QStringLiteral(", "));
}

TTraceTable BerlekampMasseyTable(const km::trace::TDecodeTrace& trace) {
  TTraceTable table;
  table.Columns = {QStringLiteral("r"), QStringLiteral("Δr"),      kTraceLengthBefore,
                   kTraceLengthAfter,   QStringLiteral("Λ(r)(x)"), QStringLiteral("B(x)"),
                   kTraceLengthChanged};
  for (const km::trace::TBerlekampMasseyStep& step : trace.BerlekampMassey) {
    table.Rows << QStringList{QString::number(step.R),
                              FieldText(step.Discrepancy),
                              QString::number(step.LengthBefore),
                              QString::number(step.LengthAfter),
                              PolynomialText(step.Locator),
                              PolynomialText(step.Correction),
                              step.LengthChanged ? QString(kTraceYes) : QString(kTraceNo)};
  }
  table.Roots.assign(table.Rows.size(), false);
  table.Erased.assign(table.Rows.size(), false);
  return table;
}

TTraceTable EuclidTable(const km::trace::TDecodeTrace& trace) {
  TTraceTable table;
  table.Columns = {QStringLiteral("i"), kTraceQuotient, kTraceRemainder, kTraceAuxiliary};
  for (const km::trace::TEuclidStep& step : trace.Euclid) {
    table.Rows << QStringList{QString::number(step.Step), PolynomialText(step.Quotient),
                              PolynomialText(step.Remainder), PolynomialText(step.Auxiliary)};
  }
  table.Roots.assign(table.Rows.size(), false);
  table.Erased.assign(table.Rows.size(), false);
  return table;
}

TTraceTable RootSearchTable(const km::trace::TDecodeTrace& trace) {
  const bool erasures = HasErasures(trace);
  TTraceTable table;
  table.Columns = {kTraceFrameByte, QStringLiteral("j"), QStringLiteral("X = α^j"),
                   QStringLiteral("Λ(X^-1)")};
  if (erasures) table.Columns << QStringLiteral("Ψ(X^-1)");
  table.Columns << kTraceRoot << kTraceErased;
  for (const km::trace::TRootSearchRow& row : trace.RootSearch) {
    QStringList cells{QString::number(row.FrameIndex), QString::number(row.Position),
                      FieldText(row.X), FieldText(row.LocatorValue)};
    if (erasures) cells << FieldText(row.ErrataValue);
    cells << YesOrBlank(row.Root) << YesOrBlank(row.Erased);
    table.Rows << cells;
    table.Roots.push_back(row.Root);
    table.Erased.push_back(row.Erased);
  }
  return table;
}

TTraceTable ForneyTable(const km::trace::TDecodeTrace& trace) {
  TTraceTable table;
  table.Columns = {kTraceFrameByte,
                   QStringLiteral("j"),
                   QStringLiteral("X"),
                   QStringLiteral("Ω(X^-1)"),
                   HasErasures(trace) ? QStringLiteral("Ψ'(X^-1)") : QStringLiteral("Λ'(X^-1)"),
                   kTraceValue,
                   kTraceBefore,
                   kTraceAfter,
                   kTraceErased};
  for (const km::trace::TForneyRow& row : trace.Forney) {
    table.Rows << QStringList{
        QString::number(row.FrameIndex), QString::number(row.Position), FieldText(row.X),
        FieldText(row.Evaluator),        FieldText(row.Derivative),     FieldText(row.Value),
        FieldText(row.Before),           FieldText(row.After),          YesOrBlank(row.Erased)};
    // Every row here is a root: none stands out.
    table.Roots.push_back(false);
    table.Erased.push_back(row.Erased);
  }
  return table;
}

QStringList BerlekampMasseyHeading(const km::trace::TDecodeTrace& trace) {
  const int f = static_cast<int>(trace.Erasures.size());
  QStringList lines{kTraceCode.arg(trace.FrameLen).arg(trace.CheckLen).arg(trace.FirstRoot).arg(f)};
  // A refused decoding computed no syndromes.
  if (!trace.Syndromes.empty())
    lines << kTraceSyndromes.arg(trace.CheckLen).arg(ElementsText(trace.Syndromes));
  if (HasErasures(trace) && !trace.ModifiedSyndromes.empty()) {
    lines << kTraceErasureLocator.arg(PolynomialText(trace.ErasureLocator))
          << kTraceModifiedSyndromes.arg(trace.CheckLen)
                 .arg(ElementsText(trace.ModifiedSyndromes))
                 .arg(f + 1);
  }
  if (trace.BerlekampMassey.empty()) lines << kTraceNoIterations;
  return lines;
}

QString EuclidConclusion(const km::trace::TDecodeTrace& trace) {
  // A decoding stopped before its locator, or one of a clean frame, has nothing to compare.
  if (!trace.EuclidAgrees && trace.Euclid.empty() && trace.BerlekampMassey.empty())
    return QString();
  return trace.EuclidAgrees ? kTraceEuclidAgrees.arg(FieldText(trace.EuclidFactor))
                            : QString(kTraceEuclidDiffers);
}

QStringList VerdictLines(const km::trace::TDecodeTrace& trace) {
  const km::trace::TVerdict& verdict = trace.Verdict;
  const QString words = QString::fromStdString(km::trace::VerdictText(
      verdict, [](std::string_view text) { return CoreText(text).toStdString(); }));
  const QString message = CoreText(km::workbench::DecodeMessage(trace.Status));
  // A refusal's words are the engine's message itself: the status goes beside them.
  if (message.isEmpty()) return {kTraceStatus.arg(trace.Status).arg(words)};
  QStringList lines{kTraceStatus.arg(trace.Status).arg(message), words};
  // The verdict itself tells the sent codeword from another one when the sent frame is known.
  const bool codeword = verdict.Kind == km::trace::TVerdictKind::Corrected ||
                        verdict.Kind == km::trace::TVerdictKind::Clean;
  if (codeword && !verdict.SentKnown) lines << kTraceSentUnknown;
  return lines;
}

QString TableTsv(const TTraceTable& table, const std::vector<km::workbench::TCellPlace>& selected) {
  km::workbench::TCellTable cells;
  if (selected.empty()) cells.push_back(StdRow(table.Columns));
  for (const QStringList& row : table.Rows)
    cells.push_back(StdRow(row));
  return QString::fromStdString(selected.empty() ? km::workbench::TabSeparated(cells)
                                                 : km::workbench::CopiedCells(cells, selected));
}

QString TableCsv(const TTraceTable& table) {
  QString text;
  const auto line = [&text](const QStringList& cells) {
    QStringList quoted;
    for (const QString& cell : cells)
      quoted << CsvCell(cell);
    text += quoted.join(QLatin1Char(',')) + QLatin1Char('\n');
  };
  line(table.Columns);
  for (const QStringList& row : table.Rows)
    line(row);
  return text;
}

}  // namespace km::ui
