#include "testsupport/DecimalCommaLocale.h"

#include "testsupport/RunProgram.h"

#include <filesystem>

std::vector<std::string> DecimalCommaLocale(std::string& error) {
    static const ScratchDir folder;
    static const ProgramResult made =
        RunProgram(LOCALEDEF_PROGRAM, {"-i", "de_DE", "-f", "UTF-8", folder / "de_DE.UTF-8"});
    // localedef exits 1 for mere warnings; the locale is there when its numbers are.
    if (!std::filesystem::exists(folder / "de_DE.UTF-8/LC_NUMERIC")) {
        error = "localedef could not make de_DE.UTF-8 (Debian package locales): " + made.err;
        return {};
    }
    return {"LOCPATH=" + folder.Path().string(), "LC_ALL=de_DE.UTF-8"};
}
