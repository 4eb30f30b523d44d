// TForm6's blocks: O (the error-value polynomial), DL (the derivative) and VAL (the values).
#include "GFdecval.h"

#include "UiTexts.h"

using namespace km::texts;

// The order of the plans fixes the indexes that UpdateInfo passes to block(): 0 for O, 1 for DL
// and 2 for VAL.
TForm6::TForm6(QWidget* parent)
    : TInspectionWindow(
          kForm6Caption, 532, 713,
          {{kEvaluatorGroup, 8, "O", 0, TBlockSize::Degree, 0, 127, kEvaluatorLabel, true},
           {kDerivativeGroup, 8, "DL", 0, TBlockSize::Degree, 0, 127, kDerivativeLabel, true},
           {kValuesGroup, 8, "VAL", 1, TBlockSize::Count, 1, 127, kValuesLabel, false}},
          parent) {}

void TForm6::UpdateInfo(int EvaluatorDegree, const TPolynom& Evaluator, int DerivativeDegree,
                        const TPolynom& Derivative, int ValueCount, const TPolynom& Values) {
  // Degrees and counts do not mix: a polynomial of degree 4 has 5 coefficients, a count of 4 means
  // 4 values.
  block(0).update(EvaluatorDegree, Evaluator);
  block(1).update(DerivativeDegree, Derivative);
  block(2).update(ValueCount, Values);
}
