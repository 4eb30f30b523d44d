// TForm7: the decoder's error-polynomial window.
#pragma once

#include "InspectionWindow.h"

class TForm7 : public TInspectionWindow {
 public:
  explicit TForm7(QWidget* parent = nullptr);

  // ErrorPolynom holds the coefficient of x^i at index i.
  void UpdateInfo(int FrameLen, const TFrameBytes& ErrorPolynom);
};
