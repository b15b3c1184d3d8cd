#include "RememberedFile.h"

#include "Profile.h"
#include "Prompt.h"

std::optional<std::string> ChooseRememberedFile(const RememberedFile& file, IProfile& profile,
                                                IPrompt& prompt) {
    FileChoice choice;
    choice.open = file.open;
    choice.filter = file.filter;
    choice.defaultExt = file.defaultExt;
    choice.initialName = profile.GetProfileString(file.section, file.key, file.defaultName);
    std::optional<std::string> path = prompt.ChooseFile(choice);
    if (path)
        profile.WriteProfileString(file.section, file.key, *path);
    return path;
}
