// TTraceWindow: «Ход декодирования», the last decoding of the main window step by step, a page
// per stage: the Berlekamp-Massey iterations under the syndromes, Euclid's steps with their
// agreement with Berlekamp-Massey, the root search over every position of the frame, Forney's
// values per root, and the verdict in words. Every table copies its selection with Ctrl+C (the
// whole table when nothing is selected) and saves as CSV.
#pragma once

#include <QWidget>

#include <array>
#include <functional>

#include "DecodeTrace.h"
#include "TraceTables.h"
#include "Widgets.h"

class QLabel;
class QPushButton;
class QTableWidget;
class QTabWidget;
class QVBoxLayout;

class TTraceWindow : public QWidget {
 public:
  // The pages in their order.
  enum TPage { kBerlekampMassey, kEuclid, kRootSearch, kForney, kVerdict };
  static constexpr int kTablePages = 4;

  // Answers the save dialog, which opens on `proposed`: the chosen path, or an empty string when
  // the user cancels.
  using TFileChooser = km::ui::TFileChooser;

  explicit TTraceWindow(QWidget* parent = nullptr);

  void showTrace(const km::trace::TDecodeTrace& trace);
  // The line above the pages that names the basis and field of the values, as in the inspection
  // windows.
  void setBasisNote(const QString& text);

  // An empty chooser brings back the file dialog.
  void setFileChooser(TFileChooser chooser) { fileChooser_ = std::move(chooser); }

  // What Ctrl+C on a page's table puts on the clipboard now.
  QString copiedText(TPage page) const;
  // Saves a page's table as CSV through the chooser, as its button does.
  void saveTable(TPage page);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // The page's column: the table, then its save button.
  QVBoxLayout* addTablePage(TPage page, const QString& title);
  void fillTable(TPage page, const km::ui::TTraceTable& table);

  TFileChooser fileChooser_;
  QString lastFolder_;
  std::array<km::ui::TTraceTable, kTablePages> tables_;
  std::array<QTableWidget*, kTablePages> views_{};
  QLabel* basisNote_ = nullptr;
  QTabWidget* pages_ = nullptr;
  QLabel* syndromes_ = nullptr;  // above the Berlekamp-Massey table
  QLabel* euclid_ = nullptr;     // under Euclid's steps
  QLabel* verdict_ = nullptr;
};
