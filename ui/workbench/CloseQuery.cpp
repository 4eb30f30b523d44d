// The close query over the probability calculator's and the trial generator's workers.
#include "CloseQuery.h"

#include <QWidget>

#include "GFPmain.h"
#include "GFstats.h"
#include "MessageBoxes.h"
#include "UiTexts.h"

namespace km::ui {

bool CloseQuery(std::initializer_list<TWorkerTool> tools) {
  bool mayClose = true;
  for (const TWorkerTool& tool : tools) {
    if (!tool.IsRunning()) continue;
    tool.Window->show();
    tool.Window->raise();
    tool.Window->activateWindow();
    // Owned by the tool, the box hands the activation back to it, not to the main window whose
    // close was asked for: a window just shown is not yet the active one.
    ShowMessageBox(TBoxIcon::Warning, km::texts::kApplicationTitle, tool.Warning, tool.Window);
    mayClose = false;
  }
  return mayClose;
}

bool CloseQuery(TForm8& probability, TForm9& statistics) {
  return CloseQuery({{[&probability] { return probability.IsRunning(); }, &probability,
                      km::texts::kProbWorkerRunning},
                     {[&statistics] { return statistics.IsGeneratorRunning(); }, &statistics,
                      km::texts::kGeneratorRunning}});
}

}  // namespace km::ui
