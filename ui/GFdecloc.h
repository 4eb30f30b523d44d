// TForm5: the decoder's locator window: the error-locator polynomial and the error locators.
#pragma once

#include "InspectionWindow.h"

class TForm5 : public TInspectionWindow {
 public:
  explicit TForm5(QWidget* parent = nullptr);

  void UpdateInfo(int LocatorDegree, const TPolynom& Locator, int RootCount, const TPolynom& Roots);
};
