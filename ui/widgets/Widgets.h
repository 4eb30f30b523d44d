// Small helpers that build the windows' controls with their design names and looks.
#pragma once

#include <QByteArray>
#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class QAction;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSlider;
class QTableWidget;
class QVBoxLayout;
class QWidget;

namespace km::ui {

// The cream of the frame grid and the tooltip colour of the decoder's controls.
QColor CreamColor();
QColor InfoColor();
void SetBackground(QWidget* widget, const QColor& color);

QGroupBox* MakeGroupBox(QWidget* parent, const QString& name, const QString& caption);
// The column that fills a window from top to bottom, and a group box added at its end.
QVBoxLayout* MakeWindowColumn(QWidget* window, int spacing = 4);
QGroupBox* AddGroupBox(QVBoxLayout* column, const char* name, const QString& caption);
// A plain-text label, centred unless told otherwise.
QLabel* MakeLabel(QWidget* parent, const QString& name, const QString& text,
                  Qt::Alignment alignment = Qt::AlignCenter);
QLineEdit* MakeEdit(QWidget* parent, const QString& name, const QString& hint, int maxLength);
QLineEdit* MakeReadOnlyEdit(QWidget* parent, const QString& name, const QString& hint,
                            const QColor& background);
QPushButton* MakeButton(QWidget* parent, const QString& name, const QString& caption);
// A horizontal track bar without tick marks.
QSlider* MakeTrackBar(QWidget* parent, const QString& name, const QString& hint, int min, int max,
                      int position);

// A read-only table of rows to choose one from, in the info colour: whole rows selected, the
// rows' headers wide enough for three digits, the last column taking the rest of the width.
QTableWidget* MakeChoiceTable(QWidget* parent, const QString& name, const QStringList& columns);

// Rows of texts as the clipboard gets them: cells by tabs, rows by line feeds, blank ends left
// out.
QString TabSeparatedRows(const QList<QStringList>& rows);

// Where a window's first file dialog opens: Documents, or home where there is none.
QString InitialFolder();

// A file dialog in place of the system's (tests give one that never blocks): the chosen path, or
// empty for none.
using TFileChooser =
    std::function<QString(const QString& caption, const QString& proposed, const QString& filter)>;
// Asks where to save a CSV table (`chooser`, or the system's save dialog when there is none) and
// writes `text` there, ".csv" added to a name without a suffix. The path written, empty when the
// user chose none; `saved` says whether the whole text reached the file.
QString SaveCsvText(QWidget* parent, const TFileChooser& chooser, const QString& caption,
                    const QString& proposed, const QByteArray& text, bool& saved);

// The window's copy of its results, named "CopyResults": Ctrl+C in the window wherever the focus
// is (unless a field has text selected, which Ctrl+C then copies) and the window's context menu
// put text() on the clipboard. The window's fields must exist when it is called.
// The read-only fields given open that menu too, in place of their own.
QAction* AddResultsCopy(QWidget* window, std::function<QString()> text,
                        const QList<QWidget*>& fields);

}  // namespace km::ui
