// TForm2: the Galois-field calculator window: the power and logarithm tables of GF(2^8) modulo
// the chosen primitive polynomial and an expression evaluated in that field at every change of
// its text.
#pragma once

#include <QWidget>

#include <cstdint>
#include <memory>
#include <string>

class QComboBox;
class QLineEdit;
class TGFCalc;
class TStatusBar;
class TStringGrid;

class TForm2 : public QWidget {
 public:
  explicit TForm2(QWidget* parent = nullptr);
  ~TForm2() override;

  // What the window's copy puts on the clipboard: the expression, "=" and its value, or the
  // expression and the evaluator's message where it has no value.
  QString ResultsText() const;

 private:
  void FormCreate();
  void FillTables();
  void ComboBox1Change();
  void Edit1Change();
  bool StringGrid1SelectCell(int ACol, int ARow);
  bool StringGrid2SelectCell(int ACol, int ARow);

  std::unique_ptr<TGFCalc> Calc;
  // The evaluator removes the spaces of what it is given, so it gets a copy of the field's text.
  std::string Expression;
  std::uint8_t Result = 0;

  QComboBox* ComboBox1 = nullptr;
  QLineEdit* Edit1 = nullptr;
  QLineEdit* Edit2 = nullptr;
  TStringGrid* StringGrid1 = nullptr;
  TStringGrid* StringGrid2 = nullptr;
  TStatusBar* StatusBar1 = nullptr;
};
