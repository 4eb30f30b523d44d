// The program's windows, created once at start in the program's order, and the application's
// settings: title, style, font, the language of the windows and their standard buttons, and the
// fault boxes.
#pragma once

#include <memory>

class QApplication;
class TAboutBox;
class TForm1;
class TForm2;
class TForm3;
class TForm4;
class TForm5;
class TForm6;
class TForm7;
class TForm8;
class TForm9;
class TForm10;

namespace km::ui {

// Destroyed in the reverse order of creation, the main window last.
struct TProgramWindows {
  std::unique_ptr<TForm1> Form1;
  std::unique_ptr<TForm3> Form3;
  std::unique_ptr<TForm4> Form4;
  std::unique_ptr<TForm5> Form5;
  std::unique_ptr<TForm6> Form6;
  std::unique_ptr<TForm7> Form7;
  std::unique_ptr<TAboutBox> AboutBox;
  // Tool windows; destroyed first, each stopping and waiting for its worker.
  std::unique_ptr<TForm2> Form2;
  std::unique_ptr<TForm8> Form8;
  std::unique_ptr<TForm9> Form9;
  std::unique_ptr<TForm10> Form10;
  ~TProgramWindows();
};

// Russian is the language the texts are written in; English installs their translation.
enum class TLanguage { Russian, English };

void SetupApplication(QApplication& app, TLanguage language = TLanguage::Russian);

// The language SetupApplication chose; Russian before it runs.
TLanguage ProgramLanguage();

// Every window hidden; the main window knows the others.
std::unique_ptr<TProgramWindows> CreateProgramWindows();

}  // namespace km::ui
