// The trace window: its pages, their tables, the copy and the CSV file.
#include "TraceWindow.h"

#include <QAction>
#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include "MessageBoxes.h"
#include "UiTexts.h"
#include "Widgets.h"

using namespace km::texts;
using namespace km::ui;

namespace {

// The erased bytes in the colour of their marks in the medium; the roots found in green.
QColor ErasedColor() {
  return QColor(255, 196, 170);
}
QColor RootColor() {
  return QColor(190, 235, 190);
}

QLabel* MakeWrappedLabel(QWidget* parent, const QString& name) {
  QLabel* label = MakeLabel(parent, name, QString(), Qt::AlignLeft | Qt::AlignVCenter);
  label->setWordWrap(true);
  label->setTextInteractionFlags(Qt::TextSelectableByMouse);
  return label;
}

// The file names of the pages' tables.
const char* const kTableFiles[] = {"berlekamp-massey", "euclid", "root-search", "forney"};

}  // namespace

TTraceWindow::TTraceWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
  setObjectName(QStringLiteral("TraceWindow"));
  setWindowTitle(kTraceTitle);
  resize(900, 560);
  QVBoxLayout* column = MakeWindowColumn(this);
  basisNote_ = MakeLabel(this, QStringLiteral("LabelBasis"), QString(), Qt::AlignLeft);
  column->addWidget(basisNote_);
  pages_ = new QTabWidget(this);
  pages_->setObjectName(QStringLiteral("Pages"));
  column->addWidget(pages_, 1);

  QVBoxLayout* bm = addTablePage(kBerlekampMassey, kTraceBerlekampMasseyPage);
  syndromes_ = MakeWrappedLabel(pages_->widget(kBerlekampMassey), QStringLiteral("LabelSyndromes"));
  bm->insertWidget(0, syndromes_);
  QVBoxLayout* euclid = addTablePage(kEuclid, kTraceEuclidPage);
  euclid_ = MakeWrappedLabel(pages_->widget(kEuclid), QStringLiteral("LabelEuclid"));
  euclid->insertWidget(1, euclid_);
  addTablePage(kRootSearch, kTraceRootSearchPage);
  addTablePage(kForney, kTraceForneyPage);

  auto* summary = new QWidget(pages_);
  summary->setObjectName(QStringLiteral("PageVerdict"));
  auto* summaryColumn = new QVBoxLayout(summary);
  verdict_ = MakeWrappedLabel(summary, QStringLiteral("LabelVerdict"));
  summaryColumn->addWidget(verdict_);
  summaryColumn->addStretch(1);
  pages_->addTab(summary, kTraceVerdictPage);
}

QVBoxLayout* TTraceWindow::addTablePage(TPage page, const QString& title) {
  auto* widget = new QWidget(pages_);
  widget->setObjectName(QStringLiteral("Page%1").arg(page));
  auto* column = new QVBoxLayout(widget);
  auto* table = new QTableWidget(0, 0, widget);
  table->setObjectName(QStringLiteral("Table%1").arg(page));
  table->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table->setSelectionMode(QAbstractItemView::ContiguousSelection);
  table->verticalHeader()->hide();
  // Rows as close as the grids' of the inspection windows.
  table->verticalHeader()->setDefaultSectionSize(table->fontMetrics().height() + 6);
  table->horizontalHeader()->setStretchLastSection(true);
  table->installEventFilter(this);
  // The same copy in the table's context menu, as the frame grids offer it.
  auto* copy = new QAction(kCopyCells, table);
  copy->setObjectName(QStringLiteral("CopyAction"));
  connect(copy, &QAction::triggered, this,
          [this, page] { QGuiApplication::clipboard()->setText(copiedText(page)); });
  table->addAction(copy);
  table->setContextMenuPolicy(Qt::ActionsContextMenu);
  views_[page] = table;
  column->addWidget(table, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  QPushButton* save = MakeButton(widget, QStringLiteral("ButtonSave%1").arg(page), kTraceSaveCsv);
  buttons->addWidget(save);
  column->addLayout(buttons);
  connect(save, &QPushButton::clicked, this, [this, page] { saveTable(page); });
  pages_->addTab(widget, title);
  return column;
}

void TTraceWindow::setBasisNote(const QString& text) {
  basisNote_->setText(text);
}

void TTraceWindow::showTrace(const km::trace::TDecodeTrace& trace) {
  fillTable(kBerlekampMassey, BerlekampMasseyTable(trace));
  fillTable(kEuclid, EuclidTable(trace));
  fillTable(kRootSearch, RootSearchTable(trace));
  fillTable(kForney, ForneyTable(trace));
  syndromes_->setText(BerlekampMasseyHeading(trace).join(QLatin1Char('\n')));
  const QString conclusion = EuclidConclusion(trace);
  euclid_->setText(conclusion);
  euclid_->setVisible(!conclusion.isEmpty());
  verdict_->setText(VerdictLines(trace).join(QStringLiteral("\n\n")));
}

void TTraceWindow::fillTable(TPage page, const TTraceTable& table) {
  QTableWidget* view = views_[page];
  view->clear();
  view->setColumnCount(static_cast<int>(table.Columns.size()));
  view->setHorizontalHeaderLabels(table.Columns);
  view->setRowCount(static_cast<int>(table.Rows.size()));
  for (int row = 0; row < view->rowCount(); ++row) {
    const QStringList& cells = table.Rows[row];
    const bool root = table.Roots[static_cast<std::size_t>(row)];
    const bool erased = table.Erased[static_cast<std::size_t>(row)];
    for (int col = 0; col < cells.size(); ++col) {
      auto* item = new QTableWidgetItem(cells[col]);
      if (erased)
        item->setBackground(ErasedColor());
      else if (root)
        item->setBackground(RootColor());
      if (root) {
        QFont bold = item->font();
        bold.setBold(true);
        item->setFont(bold);
      }
      view->setItem(row, col, item);
    }
  }
  view->resizeColumnsToContents();
  tables_[page] = table;
}

QString TTraceWindow::copiedText(TPage page) const {
  std::vector<km::workbench::TCellPlace> selected;
  for (const QModelIndex& index : views_[page]->selectionModel()->selectedIndexes())
    selected.push_back({index.row(), index.column()});
  return TableTsv(tables_[page], selected);
}

bool TTraceWindow::eventFilter(QObject* watched, QEvent* event) {
  const auto view = std::find(views_.begin(), views_.end(), watched);
  if (view != views_.end() &&
      (event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride) &&
      static_cast<QKeyEvent*>(event)->matches(QKeySequence::Copy)) {
    if (event->type() == QEvent::KeyPress)
      QGuiApplication::clipboard()->setText(
          copiedText(static_cast<TPage>(std::distance(views_.begin(), view))));
    event->accept();
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

void TTraceWindow::saveTable(TPage page) {
  if (lastFolder_.isEmpty()) lastFolder_ = InitialFolder();
  const QString proposed =
      QDir(lastFolder_).filePath(QLatin1String(kTableFiles[page]) + QStringLiteral(".csv"));
  bool saved = false;
  const QString path = SaveCsvText(this, fileChooser_, kTraceSaveCaption, proposed,
                                   TableCsv(tables_[page]).toUtf8(), saved);
  if (path.isEmpty()) return;
  lastFolder_ = QFileInfo(path).absolutePath();
  if (!saved) ShowMessageBox(TBoxIcon::Error, kTraceTitle, kFileNotSaved.arg(path), this);
}
