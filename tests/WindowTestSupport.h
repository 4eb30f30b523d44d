// What the window tests share: an offscreen application with a Russian locale, the controls found
// by their design names, grid cells clicked and typed into as a user would, the message boxes
// recorded instead of shown, and the check that every text fits its control.
#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QStatusBar>
#include <QString>
#include <QTest>
#include <QWidget>

#include <vector>

#include "MessageBoxes.h"
#include "Program.h"
#include "StatusBar.h"
#include "StringGrid.h"

namespace km::test {

template <class T>
T* Find(const QWidget* window, const char* name) {
  T* control = window->findChild<T*>(QLatin1String(name));
  if (!control) qFatal("no control %s in %s", name, qPrintable(window->objectName()));
  return control;
}

inline QString Panel(const QWidget* window, int k) {
  return Find<TStatusBar>(window, "StatusBar1")->panelText(k);
}

inline QString Text(const QWidget* window, const char* name) {
  if (auto* label = window->findChild<QLabel*>(QLatin1String(name))) return label->text();
  return Find<QLineEdit>(window, name)->text();
}

inline QStringList Entries(const TStringGrid* grid, int count) {
  QStringList texts;
  for (int i = 0; i < count; ++i)
    texts << grid->entryText(i);
  return texts;
}

inline QStringList Split(const char* texts) {
  return QString::fromLatin1(texts).split(QLatin1Char(' '));
}

inline void ClickEntry(TStringGrid* grid, int i) {
  const QModelIndex cell = grid->model()->index(i / grid->columnCount(), i % grid->columnCount());
  QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(cell).center());
}

inline int CurrentEntry(const TStringGrid* grid) {
  return grid->currentRow() * grid->columnCount() + grid->currentColumn();
}

// The grid's open cell editor, if any (a closed one stays hidden until it is deleted).
inline QLineEdit* CellEditor(const TStringGrid* grid) {
  for (QLineEdit* editor : grid->viewport()->findChildren<QLineEdit*>())
    if (editor->isVisible()) return editor;
  return nullptr;
}

// Selects entry i and types keys: the first key opens the editor, the others go to it.
inline QLineEdit* TypeIntoEntry(TStringGrid* grid, int i, const QString& keys) {
  ClickEntry(grid, i);
  QTest::keyClick(grid, keys.at(0).toLatin1());
  QLineEdit* editor = CellEditor(grid);
  if (!editor) qFatal("no cell editor opened");
  for (qsizetype k = 1; k < keys.size(); ++k)
    QTest::keyClick(editor, keys.at(k).toLatin1());
  return editor;
}

inline void CloseEditor(TStringGrid* grid) {
  if (QLineEdit* editor = CellEditor(grid)) QTest::keyClick(editor, Qt::Key_Return);
}

struct TRecordedBox {
  km::ui::TBoxIcon icon;
  QString caption;
  QString text;
  QWidget* owner;
};

// Records every box shown while it lives; the boxes never block.
class TBoxRecorder {
 public:
  TBoxRecorder() {
    previous_ = km::ui::SetMessageBoxHandler(
        [this](km::ui::TBoxIcon icon, const QString& caption, const QString& text, QWidget* owner) {
          boxes.push_back({icon, caption, text, owner});
        });
  }
  ~TBoxRecorder() { km::ui::SetMessageBoxHandler(std::move(previous_)); }
  TBoxRecorder(const TBoxRecorder&) = delete;
  TBoxRecorder& operator=(const TBoxRecorder&) = delete;

  std::vector<TRecordedBox> boxes;

 private:
  km::ui::TBoxHandler previous_;
};

// Every text of the window is drawn whole with the program's font: labels, buttons and group
// titles get the room their text needs, read-only fields show their whole content (an input field
// may scroll), and status bars have their height.
inline void VerifyTextsFit(const QWidget* window) {
  for (const QLabel* label : window->findChildren<QLabel*>()) {
    if (label->text().isEmpty() || !label->isVisible()) continue;
    const QRect room = label->contentsRect();
    const QFontMetrics metrics = label->fontMetrics();
    const bool fits = label->wordWrap()
                          ? label->height() >= label->heightForWidth(label->width())
                          : metrics.horizontalAdvance(label->text()) <= room.width() &&
                                metrics.height() <= room.height();
    QVERIFY2(fits, qPrintable(label->objectName() + QLatin1Char(' ') + label->text()));
  }
  for (const QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
    // A table's corner button and a tab bar's arrows carry no text.
    if (button->text().isEmpty()) continue;
    const bool fits =
        button->hasHeightForWidth()
            ? button->height() >= button->heightForWidth(button->width())
            : button->fontMetrics().horizontalAdvance(button->text()) + 8 <= button->width();
    QVERIFY2(fits, qPrintable(button->objectName() + QLatin1Char(' ') + button->text()));
  }
  for (const QLineEdit* edit : window->findChildren<QLineEdit*>()) {
    if (!edit->isReadOnly()) continue;
    QVERIFY2(edit->width() >= edit->fontMetrics().horizontalAdvance(edit->text()) + 8,
             qPrintable(edit->objectName() + QLatin1Char(' ') + edit->text()));
  }
  for (const QGroupBox* box : window->findChildren<QGroupBox*>()) {
    if (!box->isVisible()) continue;
    QVERIFY2(box->width() >= box->fontMetrics().horizontalAdvance(box->title()) + 8,
             qPrintable(box->objectName()));
  }
  for (const QStatusBar* bar : window->findChildren<QStatusBar*>())
    QVERIFY2(bar->height() >= bar->sizeHint().height(), qPrintable(bar->objectName()));
}

}  // namespace km::test

// The windows are tested offscreen, with the program's font and fault boxes and a comma as the
// decimal separator, whatever the machine.
#define KM_WINDOW_TEST_MAIN(TestClass)                               \
  int main(int argc, char** argv) {                                  \
    qputenv("QT_QPA_PLATFORM", "offscreen");                         \
    QApplication app(argc, argv);                                    \
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia)); \
    km::ui::SetupApplication(app);                                   \
    TestClass test;                                                  \
    return QTest::qExec(&test, argc, argv);                          \
  }
