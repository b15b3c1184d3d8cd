/*
 * Builds paths below the staging prefix and runs installed programs through env, whose argument
 * list RunInstalled assembles in the order env reads it: removals, settings, the program, its
 * arguments.
 */
#include "dist/tests/StagedInstall.h"

#include <fstream>
#include <sstream>

std::filesystem::path Staged(const std::string& relative) {
    return std::filesystem::path(VORTOOL_STAGED_PREFIX) / relative;
}

ProgramResult RunInstalled(const std::string& name, const std::vector<std::string>& args,
                           const std::string& workDir, const std::vector<std::string>& env) {
    std::vector<std::string> words;
    if (!VORTOOL_INSTALL_HAS_RPATH)
        words.push_back("LD_LIBRARY_PATH=" + Staged(VORTOOL_INSTALL_LIBDIR).string());
    for (const std::string& entry : env) {
        // env takes no more options after the first NAME=value word, so removals go to the front:
        // "B=1" and "-A" give "-u A B=1".
        if (entry.starts_with('-'))
            words.insert(words.begin(), {"-u", entry.substr(1)});
        else
            words.push_back(entry);
    }
    words.push_back(Staged(std::string(VORTOOL_INSTALL_BINDIR) + "/" + name).string());
    words.insert(words.end(), args.begin(), args.end());
    return RunProgram("/usr/bin/env", words, workDir);
}

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}
