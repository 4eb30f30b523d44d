// TForm4: the decoder's syndrome window: the received frame and its syndrome, and after a
// decoding with erasures the modified syndrome beside them.
#pragma once

#include "InspectionWindow.h"

class TForm4 : public TInspectionWindow {
 public:
  explicit TForm4(QWidget* parent = nullptr);

  // Syndrome holds S[k] at index k, from 1 to CheckLen.
  void UpdateInfo(int FrameLen, const TFrameBytes& Frame, int CheckLen, const TPolynom& Syndrome);
  // ModifiedSyndrome holds T[k] at index k, from 1 to CheckLen.
  void UpdateErasureInfo(int CheckLen, const TPolynom& ModifiedSyndrome);
};
