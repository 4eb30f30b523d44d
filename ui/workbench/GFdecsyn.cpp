// TForm4's blocks: C (the received frame) and S (the syndrome components from S[1]); with
// erasures T (the modified syndrome components from T[1]).
#include "GFdecsyn.h"

#include "UiTexts.h"

using namespace km::texts;

TForm4::TForm4(QWidget* parent)
    : TInspectionWindow(
          kForm4Caption, 532, 724,
          {{kReceivedFrameGroup, 16, "C", 0, TBlockSize::Count, 1, 255, kFrameLabel, true},
           {kSyndromeGroup, 16, "S", 1, TBlockSize::Count, 1, 254, kSyndromeLabel, false}},
          parent,
          {{{kModifiedSyndromeGroup, 16, "T", 1, TBlockSize::Count, 1, 254, kModifiedSyndromeLabel,
             false}}}) {}

void TForm4::UpdateInfo(int FrameLen, const TFrameBytes& Frame, int CheckLen,
                        const TPolynom& Syndrome) {
  block(0).update(FrameLen, FramePolynomial(FrameLen, Frame));
  block(1).update(CheckLen, std::span(Syndrome).subspan(1));
}

void TForm4::UpdateErasureInfo(int CheckLen, const TPolynom& ModifiedSyndrome) {
  block(2).update(CheckLen, std::span(ModifiedSyndrome).subspan(1));
  ShowErasureColumns();
}
