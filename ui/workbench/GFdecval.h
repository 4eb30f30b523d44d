// TForm6: the decoder's error-value window: the error-value polynomial, the formal derivative of
// the locator polynomial and the error values, and after a decoding with erasures the same three
// of the errata locator, which stand in for the first two.
#pragma once

#include "InspectionWindow.h"

class TForm6 : public TInspectionWindow {
 public:
  explicit TForm6(QWidget* parent = nullptr);

  void UpdateInfo(int EvaluatorDegree, const TPolynom& Evaluator, int DerivativeDegree,
                  const TPolynom& Derivative, int ValueCount, const TPolynom& Values);
  // Omega(x) = S(x) Psi(x) mod x^2t, Psi'(x), and the values in the order of Psi's roots.
  void UpdateErrataInfo(int EvaluatorDegree, const TPolynom& Evaluator, int DerivativeDegree,
                        const TPolynom& Derivative, int ValueCount, const TPolynom& Values);
};
