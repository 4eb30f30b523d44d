// Program start: the application's settings and the creation of the windows.
#include "Program.h"

#include <QApplication>
#include <QFont>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include "GFCmain.h"
#include "GFPmain.h"
#include "GFcurves.h"
#include "GFdecerr.h"
#include "GFdecloc.h"
#include "GFdecsyn.h"
#include "GFdecval.h"
#include "GFencext.h"
#include "GFstats.h"
#include "MLXabout.h"
#include "MainUnit.h"
#include "MessageBoxes.h"
#include "UiTexts.h"

namespace km::ui {

TProgramWindows::~TProgramWindows() = default;

namespace {

TLanguage chosen_language = TLanguage::Russian;

// The standard buttons' texts (OK, Cancel, ...) in Russian, from Qt's own translations.
void InstallRussianButtons(QApplication& app) {
  auto* translator = new QTranslator(&app);
  if (translator->load(QLocale(QLocale::Russian, QLocale::Russia), QStringLiteral("qtbase"),
                       QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    QApplication::installTranslator(translator);
}

// The windows' texts and the core's messages in English, built into the program.
void InstallEnglishTexts(QApplication& app) {
  auto* translator = new QTranslator(&app);
  if (!translator->load(QStringLiteral(":/i18n/kestrum_en.qm")))
    qFatal("the English translation is missing from the program's resources");
  QApplication::installTranslator(translator);
}

}  // namespace

TLanguage ProgramLanguage() {
  return chosen_language;
}

void SetupApplication(QApplication& app, TLanguage language) {
  chosen_language = language;
  QApplication::setApplicationName(km::texts::kApplicationTitle);
  QApplication::setStyle(QStringLiteral("Fusion"));
  // The windows have fixed pixel sizes, so the font is set in pixels too.
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setPixelSize(10);
  QApplication::setFont(font);
  if (language == TLanguage::English)
    InstallEnglishTexts(app);
  else
    InstallRussianButtons(app);
  InstallFaultBoxes();
}

std::unique_ptr<TProgramWindows> CreateProgramWindows() {
  auto windows = std::make_unique<TProgramWindows>();
  windows->Form1 = std::make_unique<TForm1>();
  windows->Form2 = std::make_unique<TForm2>();
  windows->Form3 = std::make_unique<TForm3>();
  windows->Form4 = std::make_unique<TForm4>();
  windows->Form5 = std::make_unique<TForm5>();
  windows->Form6 = std::make_unique<TForm6>();
  windows->Form7 = std::make_unique<TForm7>();
  windows->Form8 = std::make_unique<TForm8>();
  windows->Form9 = std::make_unique<TForm9>();
  windows->Form10 = std::make_unique<TForm10>();
  windows->AboutBox = std::make_unique<TAboutBox>();
  windows->Form1->setSecondaryWindows(
      {windows->Form2.get(), windows->Form3.get(), windows->Form4.get(), windows->Form5.get(),
       windows->Form6.get(), windows->Form7.get(), windows->Form8.get(), windows->Form9.get(),
       windows->AboutBox.get(), windows->Form10.get()});
  return windows;
}

}  // namespace km::ui
