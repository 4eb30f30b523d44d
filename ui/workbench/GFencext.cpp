// TForm3's blocks: G (the generator polynomial) and F (the sent frame).
#include "GFencext.h"

#include "UiTexts.h"

using namespace km::texts;

// Shows the generator polynomial and the sent frame in two blocks, refreshed together by
// UpdateInfo().
TForm3::TForm3(QWidget* parent)
    : TInspectionWindow(
          kForm3Caption, 530, 774,
          {{kGeneratorGroup, 16, "G", 0, TBlockSize::GenDegree, 1, 254, kGeneratorLabel, true},
           {kSentFrameGroup, 16, "F", 0, TBlockSize::Count, 1, 255, kFrameLabel, true}},
          parent) {}

void TForm3::UpdateInfo(int FrameLen, const TFrameBytes& Frame, int GenDegree,
                        const TPolynom& GenPoly) {
  // The leading coefficient 1 is set in a copy, as GenPoly is const; a degree outside 1 to 254
  // leaves the coefficients as they came.
  TPolynom generator = GenPoly;
  if (GenDegree >= 1 && GenDegree <= 254) generator[GenDegree] = 1;
  block(0).update(GenDegree, generator);
  block(1).update(FrameLen, FramePolynomial(FrameLen, Frame));
}
