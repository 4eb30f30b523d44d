// TForm7's block: E (the error polynomial).
#include "GFdecerr.h"

#include "UiTexts.h"

using namespace km::texts;

// Hands the error polynomial to a single block unchanged: its bytes already stand by powers, so it
// needs no FramePolynomial().
TForm7::TForm7(QWidget* parent)
    : TInspectionWindow(
          kForm7Caption, 532, 402,
          {{kErrorPolynomGroup, 16, "E", 0, TBlockSize::Count, 1, 255, kErrorPolynomLabel, true}},
          parent) {}

void TForm7::UpdateInfo(int FrameLen, const TFrameBytes& ErrorPolynom) {
  block(0).update(FrameLen, ErrorPolynom);
}
