// TForm3: the encoder's inspection window: the generator polynomial and the sent frame.
#pragma once

#include "InspectionWindow.h"

class TForm3 : public TInspectionWindow {
 public:
  explicit TForm3(QWidget* parent = nullptr);

  void UpdateInfo(int FrameLen, const TFrameBytes& Frame, int GenDegree, const TPolynom& GenPoly);
};
