// TForm5's blocks: L (the locator polynomial) and LOC (the locators in ascending order).
#include "GFdecloc.h"

#include "UiTexts.h"

using namespace km::texts;

TForm5::TForm5(QWidget* parent)
    : TInspectionWindow(
          kForm5Caption, 532, 465,
          {{kLocatorGroup, 8, "L", 0, TBlockSize::Degree, 0, 127, kLocatorLabel, true},
           {kRootsGroup, 8, "LOC", 1, TBlockSize::Count, 1, 127, kRootsLabel, false}},
          parent) {}

void TForm5::UpdateInfo(int LocatorDegree, const TPolynom& Locator, int RootCount,
                        const TPolynom& Roots) {
  block(0).update(LocatorDegree, Locator);
  block(1).update(RootCount, Roots);
}
