// Every text the program prints on the terminal (help, version, wrong arguments, a folder for the
// pictures that cannot be written), in one place.
#pragma once

#include <string_view>

namespace km::app::texts {

inline constexpr std::string_view kProgramName = "kestrum-mirolex";

inline constexpr std::string_view kHelp =
    "Использование: kestrum-mirolex [ПАРАМЕТР]...\n"
    "Рабочее место для кодов Рида–Соломона над полем GF(2^8). Без параметров открывает главное "
    "окно.\n"
    "\n"
    "  --help                  показать эту справку и выйти\n"
    "  --version               показать версию программы и выйти\n"
    "  --screenshots КАТАЛОГ   открыть окна, сохранить их снимки (PNG) в КАТАЛОГ и выйти\n"
    "  --lang ЯЗЫК             язык окон: ru (по умолчанию) или en (English)\n"
    "\n"
    "Параметры с одним дефисом (например, -platform offscreen) получает Qt.\n";

// The help for a command line with --lang en.
inline constexpr std::string_view kHelpEnglish =
    "Usage: kestrum-mirolex [OPTION]...\n"
    "Workbench for Reed-Solomon codes over the field GF(2^8). Without options it opens the main "
    "window.\n"
    "\n"
    "  --help                  show this help and exit\n"
    "  --version               show the program's version and exit\n"
    "  --screenshots FOLDER    open the windows, save their pictures (PNG) in FOLDER and exit\n"
    "  --lang LANGUAGE         language of the windows: ru (the default) or en\n"
    "\n"
    "Options with one dash (for example, -platform offscreen) go to Qt.\n";

// Each error line is "<program>: <what> «<argument>»<hint>".
inline constexpr std::string_view kUnknownOption = "неизвестный параметр";
inline constexpr std::string_view kStrayArgument = "лишний аргумент";
inline constexpr std::string_view kMissingDirectory = "не указан КАТАЛОГ для параметра";
inline constexpr std::string_view kAllowedOptions =
    "; допустимы --help, --version, --screenshots КАТАЛОГ, --lang ЯЗЫК";
inline constexpr std::string_view kMissingLanguage = "не указан ЯЗЫК для параметра";
inline constexpr std::string_view kUnknownLanguage = "неизвестный язык";
inline constexpr std::string_view kAllowedLanguages = "; допустимы ru и en";
// The pictures' folder, followed by the system's reason.
inline constexpr std::string_view kScreenshotFolderFailed = "нельзя сохранить снимки в КАТАЛОГ";
inline constexpr std::string_view kScreenshotsNotSaved =
    "не все снимки удалось сохранить в КАТАЛОГ";

}  // namespace km::app::texts
