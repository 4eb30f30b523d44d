// The main window's close query: while a tool's worker runs, the program stays open and the tool
// says why.
#pragma once

#include <QString>

#include <functional>
#include <initializer_list>

class QWidget;
class TForm8;
class TForm9;

namespace km::ui {

struct TWorkerTool {
  std::function<bool()> IsRunning;
  QWidget* Window;
  QString Warning;
};

// Asks every tool in turn; each one whose worker runs is shown if hidden and brought to the front,
// and its warning box is shown. True when no worker runs. Nothing is stopped or waited for.
bool CloseQuery(std::initializer_list<TWorkerTool> tools);

// The program's two tools: the probability calculator first, then the statistics window.
bool CloseQuery(TForm8& probability, TForm9& statistics);

}  // namespace km::ui
