// Helpers shared by the window tests: finding controls by their design names, clicking grid
// cells and typing into the frame grid's cell editor as a user would.
#pragma once

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QTest>

#include "StatusBar.h"
#include "StringGrid.h"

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

// Every label and button shows its whole text at the window's fixed size.
inline QStringList ClippedTexts(const QWidget* window) {
  QStringList clipped;
  for (const QLabel* label : window->findChildren<QLabel*>()) {
    if (label->text().isEmpty() || label->wordWrap()) continue;
    if (label->fontMetrics().horizontalAdvance(label->text()) > label->contentsRect().width())
      clipped << label->objectName() + QStringLiteral(": ") + label->text();
  }
  for (const QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
    const int room = button->width() - 8;
    if (button->fontMetrics().horizontalAdvance(button->text()) > room)
      clipped << button->objectName() + QStringLiteral(": ") + button->text();
  }
  return clipped;
}
