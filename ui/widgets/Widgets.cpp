// The control builders.
#include "Widgets.h"

#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QSlider>
#include <QStandardPaths>
#include <QTableWidget>
#include <QVBoxLayout>

#include <string>
#include <vector>

#include "CopyText.h"
#include "UiTexts.h"

namespace km::ui {

QColor CreamColor() {
  return QColor(255, 251, 240);
}

QColor InfoColor() {
  return QApplication::palette().color(QPalette::ToolTipBase);
}

void SetBackground(QWidget* widget, const QColor& color) {
  QPalette palette = widget->palette();
  for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
    palette.setColor(group, QPalette::Base, color);
  widget->setPalette(palette);
}

QGroupBox* MakeGroupBox(QWidget* parent, const QString& name, const QString& caption) {
  auto* box = new QGroupBox(caption, parent);
  box->setObjectName(name);
  return box;
}

QVBoxLayout* MakeWindowColumn(QWidget* window, int spacing) {
  auto* column = new QVBoxLayout(window);
  column->setContentsMargins(6, 4, 6, 0);
  column->setSpacing(spacing);
  return column;
}

QGroupBox* AddGroupBox(QVBoxLayout* column, const char* name, const QString& caption) {
  QGroupBox* box = MakeGroupBox(column->parentWidget(), QLatin1String(name), caption);
  column->addWidget(box);
  return box;
}

QLabel* MakeLabel(QWidget* parent, const QString& name, const QString& text,
                  Qt::Alignment alignment) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(name);
  label->setTextFormat(Qt::PlainText);
  label->setAlignment(alignment);
  return label;
}

QLineEdit* MakeEdit(QWidget* parent, const QString& name, const QString& hint, int maxLength) {
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(name);
  edit->setToolTip(hint);
  edit->setMaxLength(maxLength);
  return edit;
}

QLineEdit* MakeReadOnlyEdit(QWidget* parent, const QString& name, const QString& hint,
                            const QColor& background) {
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(name);
  edit->setToolTip(hint);
  edit->setReadOnly(true);
  SetBackground(edit, background);
  return edit;
}

QPushButton* MakeButton(QWidget* parent, const QString& name, const QString& caption) {
  auto* button = new QPushButton(caption, parent);
  button->setObjectName(name);
  button->setAutoDefault(false);
  return button;
}

QTableWidget* MakeChoiceTable(QWidget* parent, const QString& name, const QStringList& columns) {
  auto* table = new QTableWidget(0, static_cast<int>(columns.size()), parent);
  table->setObjectName(name);
  table->setHorizontalHeaderLabels(columns);
  table->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
  table->verticalHeader()->setMinimumWidth(
      table->fontMetrics().horizontalAdvance(QStringLiteral("000")) + 8);
  table->setSelectionBehavior(QAbstractItemView::SelectRows);
  table->setSelectionMode(QAbstractItemView::SingleSelection);
  table->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table->horizontalHeader()->setStretchLastSection(true);
  SetBackground(table, InfoColor());
  return table;
}

QSlider* MakeTrackBar(QWidget* parent, const QString& name, const QString& hint, int min, int max,
                      int position) {
  auto* bar = new QSlider(Qt::Horizontal, parent);
  bar->setObjectName(name);
  bar->setToolTip(hint);
  bar->setTickPosition(QSlider::NoTicks);
  bar->setRange(min, max);
  bar->setValue(position);
  return bar;
}

QString TabSeparatedRows(const QList<QStringList>& rows) {
  km::workbench::TCellTable cells;
  for (const QStringList& row : rows) {
    std::vector<std::string>& line = cells.emplace_back();
    for (const QString& cell : row)
      line.push_back(cell.toStdString());
  }
  return QString::fromStdString(km::workbench::TabSeparated(cells));
}

QString InitialFolder() {
  const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  return !documents.isEmpty() && QDir(documents).exists() ? documents : QDir::homePath();
}

QString SaveCsvText(QWidget* parent, const TFileChooser& chooser, const QString& caption,
                    const QString& proposed, const QByteArray& text, bool& saved) {
  saved = false;
  QString path;
  if (chooser) {
    path = chooser(caption, proposed, km::texts::kCsvFilter);
  } else {
    QFileDialog dialog(parent, caption, proposed, km::texts::kCsvFilter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QStringLiteral("csv"));
    if (dialog.exec() == QDialog::Accepted) path = dialog.selectedFiles().value(0);
  }
  if (path.isEmpty()) return path;
  if (QFileInfo(path).suffix().isEmpty()) path += QStringLiteral(".csv");
  QFile file(path);
  saved = file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
          file.write(text) == text.size() && file.flush();
  return path;
}

namespace {

// A line edit claims Ctrl+C whether or not anything is selected in it; this one leaves the key to
// the window's copy unless the field (or a spin box's own line edit) has a selection to copy.
class TSelectionCopyFilter : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::ShortcutOverride) return false;
    if (!static_cast<QKeyEvent*>(event)->matches(QKeySequence::Copy)) return false;
    const auto* edit = qobject_cast<const QLineEdit*>(watched);
    if (edit == nullptr) edit = watched->findChild<const QLineEdit*>();
    return edit == nullptr || !edit->hasSelectedText();
  }
};

}  // namespace

QAction* AddResultsCopy(QWidget* window, std::function<QString()> text,
                        const QList<QWidget*>& fields) {
  auto* copy = new QAction(km::texts::kCopyResults, window);
  copy->setObjectName(QStringLiteral("CopyResults"));
  copy->setShortcut(QKeySequence::Copy);
  copy->setShortcutContext(Qt::WindowShortcut);
  QObject::connect(copy, &QAction::triggered, window,
                   [text = std::move(text)] { QApplication::clipboard()->setText(text()); });
  window->addAction(copy);
  window->setContextMenuPolicy(Qt::ActionsContextMenu);
  for (QWidget* field : fields)
    field->setContextMenuPolicy(Qt::NoContextMenu);
  auto* filter = new TSelectionCopyFilter(window);
  for (QLineEdit* edit : window->findChildren<QLineEdit*>())
    edit->installEventFilter(filter);
  // A spin box hands the key to its line edit itself, past that edit's filters.
  for (QAbstractSpinBox* spin : window->findChildren<QAbstractSpinBox*>())
    spin->installEventFilter(filter);
  return copy;
}

}  // namespace km::ui
