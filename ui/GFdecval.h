// TForm6: the decoder's error-value window: the error-value polynomial, the formal derivative of
// the locator polynomial and the error values.
#pragma once

#include "InspectionWindow.h"

class TForm6 : public TInspectionWindow {
 public:
  explicit TForm6(QWidget* parent = nullptr);

  void UpdateInfo(int EvaluatorDegree, const TPolynom& Evaluator, int DerivativeDegree,
                  const TPolynom& Derivative, int ValueCount, const TPolynom& Values);
};
