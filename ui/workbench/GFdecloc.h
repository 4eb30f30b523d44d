// TForm5: the decoder's locator window: the error-locator polynomial and the error locators, and
// after a decoding with erasures the erasure locator and the errata locator, each with its
// locators.
#pragma once

#include "InspectionWindow.h"

class TForm5 : public TInspectionWindow {
 public:
  explicit TForm5(QWidget* parent = nullptr);

  void UpdateInfo(int LocatorDegree, const TPolynom& Locator, int RootCount, const TPolynom& Roots);
  // Gamma(x) and the erased positions j (the powers x^j), ascending.
  void UpdateErasureInfo(int ErasureDegree, const TPolynom& ErasureLocator, int ErasureCount,
                         const TPolynom& Erasures);
  // Psi(x) = Lambda(x) Gamma(x) and its roots' positions, ascending.
  void UpdateErrataInfo(int ErrataDegree, const TPolynom& ErrataLocator, int ErrataRootCount,
                        const TPolynom& ErrataRoots);
};
