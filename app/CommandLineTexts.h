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
    "\n"
    "Параметры с одним дефисом (например, -platform offscreen) получает Qt.\n";

// Each error line is "<program>: <what> «<argument>»<hint>".
inline constexpr std::string_view kUnknownOption = "неизвестный параметр";
inline constexpr std::string_view kStrayArgument = "лишний аргумент";
inline constexpr std::string_view kMissingDirectory = "не указан КАТАЛОГ для параметра";
inline constexpr std::string_view kAllowedOptions =
    "; допустимы --help, --version, --screenshots КАТАЛОГ";
// The pictures' folder, followed by the system's reason.
inline constexpr std::string_view kScreenshotFolderFailed = "нельзя сохранить снимки в КАТАЛОГ";
inline constexpr std::string_view kScreenshotsNotSaved =
    "не все снимки удалось сохранить в КАТАЛОГ";

}  // namespace km::app::texts
