// TForm6's blocks: O (the error-value polynomial), DL (the derivative) and VAL (the values); with
// erasures OP and DPS (the errata evaluator and the errata locator's derivative) in one column
// and PVAL (the errata values) in the next.
#include "GFdecval.h"

#include "UiTexts.h"

using namespace km::texts;

TForm6::TForm6(QWidget* parent)
    : TInspectionWindow(
          kForm6Caption, 532, 713,
          {{kEvaluatorGroup, 8, "O", 0, TBlockSize::Degree, 0, 127, kEvaluatorLabel, true},
           {kDerivativeGroup, 8, "DL", 0, TBlockSize::Degree, 0, 127, kDerivativeLabel, true},
           {kValuesGroup, 8, "VAL", 1, TBlockSize::Count, 1, 127, kValuesLabel, false}},
          parent,
          {{{kErrataEvaluatorGroup, 16, "OP", 0, TBlockSize::Degree, 0, 253, kEvaluatorLabel, true},
            {kErrataDerivativeGroup, 16, "DPS", 0, TBlockSize::Degree, 0, 253, kDerivativeLabel,
             true}},
           {{kErrataValuesGroup, 16, "PVAL", 1, TBlockSize::Count, 1, 254, kValuesLabel, false}}}) {
}

void TForm6::UpdateInfo(int EvaluatorDegree, const TPolynom& Evaluator, int DerivativeDegree,
                        const TPolynom& Derivative, int ValueCount, const TPolynom& Values) {
  block(0).update(EvaluatorDegree, Evaluator);
  block(1).update(DerivativeDegree, Derivative);
  block(2).update(ValueCount, Values);
}

void TForm6::UpdateErrataInfo(int EvaluatorDegree, const TPolynom& Evaluator, int DerivativeDegree,
                              const TPolynom& Derivative, int ValueCount, const TPolynom& Values) {
  block(3).update(EvaluatorDegree, Evaluator);
  block(4).update(DerivativeDegree, Derivative);
  block(5).update(ValueCount, Values);
  ShowErasureColumns();
}
