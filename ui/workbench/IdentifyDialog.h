// TIdentifyDialog: «Какой это код?»: every code over GF(2^8) the given frames are codewords of (or
// lie within its correction radius of), the most plausible first, with the field polynomial, the
// generator's root step and first root, the lengths, the basis and the standard it comes from.
// «Загрузить» hands the chosen code to the main window.
#pragma once

#include <QDialog>

#include <cstdint>
#include <functional>
#include <vector>

#include "CodeParameters.h"
#include "Identify.h"

class QLabel;
class QPushButton;
class QTableWidget;

class TIdentifyDialog : public QDialog {
 public:
  // The frames must share one length for any code to fit; they are identified at once.
  TIdentifyDialog(std::vector<std::vector<std::uint8_t>> frames, QWidget* parent);
  ~TIdentifyDialog() override;

  // Called with the code of the chosen row on «Загрузить» or a double click.
  void setLoadHandler(std::function<void(const km::codes::TCodeParameters&)> handler);

  const std::vector<km::codes::TCandidate>& candidates() const { return candidates_; }

 private:
  void fillTable();
  void load();

  std::vector<km::codes::TCandidate> candidates_;
  std::function<void(const km::codes::TCodeParameters&)> loadHandler_;

  QLabel* Label1 = nullptr;
  QTableWidget* Table1 = nullptr;
  QPushButton* ButtonLoad = nullptr;
  QPushButton* ButtonClose = nullptr;
};
