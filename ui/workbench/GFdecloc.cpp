// TForm5's blocks: L (the locator polynomial) and LOC (the locators in ascending order); with
// erasures GM and GLOC (the erasure locator and the erased positions), PS and PLOC (the errata
// locator and its roots), a column each.
#include "GFdecloc.h"

#include "UiTexts.h"

using namespace km::texts;

TForm5::TForm5(QWidget* parent)
    : TInspectionWindow(
          kForm5Caption, 532, 465,
          {{kLocatorGroup, 8, "L", 0, TBlockSize::Degree, 0, 127, kLocatorLabel, true},
           {kRootsGroup, 8, "LOC", 1, TBlockSize::Count, 1, 127, kRootsLabel, false}},
          parent,
          {{{kErasureLocatorGroup, 16, "GM", 0, TBlockSize::Degree, 0, 254, kErasureLocatorLabel,
             true},
            {kErasureRootsGroup, 16, "GLOC", 1, TBlockSize::Count, 1, 254, kRootsLabel, false}},
           {{kErrataLocatorGroup, 16, "PS", 0, TBlockSize::Degree, 0, 254, kErrataLocatorLabel,
             true},
            {kErrataRootsGroup, 16, "PLOC", 1, TBlockSize::Count, 1, 254, kRootsLabel, false}}}) {}

void TForm5::UpdateInfo(int LocatorDegree, const TPolynom& Locator, int RootCount,
                        const TPolynom& Roots) {
  block(0).update(LocatorDegree, Locator);
  block(1).update(RootCount, Roots);
}

void TForm5::UpdateErasureInfo(int ErasureDegree, const TPolynom& ErasureLocator, int ErasureCount,
                               const TPolynom& Erasures) {
  block(2).update(ErasureDegree, ErasureLocator);
  block(3).update(ErasureCount, Erasures);
  ShowErasureColumns();
}

void TForm5::UpdateErrataInfo(int ErrataDegree, const TPolynom& ErrataLocator, int ErrataRootCount,
                              const TPolynom& ErrataRoots) {
  block(4).update(ErrataDegree, ErrataLocator);
  block(5).update(ErrataRootCount, ErrataRoots);
  ShowErasureColumns();
}
