/*
 * Lets the user choose a file, offering the name last stored in the profile; one variant stores
 * the new choice at once, the other leaves that to a later RememberFile call.
 */
#include "platform/RememberedFile.h"

#include "platform/Profile.h"
#include "platform/Prompt.h"

std::optional<std::string> ChooseFromRememberedFile(const RememberedFile& file,
                                                    const IProfile& profile, IPrompt& prompt) {
    FileChoice choice;
    choice.open = file.open;
    choice.filter = file.filter;
    choice.defaultExt = file.defaultExt;
    // A profile without this key offers defaultName, as on a command's first run.
    choice.initialName = profile.GetProfileString(file.section, file.key, file.defaultName);
    return prompt.ChooseFile(choice);
}

void RememberFile(const RememberedFile& file, IProfile& profile, const std::string& path) {
    profile.WriteProfileString(file.section, file.key, path);
}

std::optional<std::string> ChooseRememberedFile(const RememberedFile& file, IProfile& profile,
                                                IPrompt& prompt) {
    std::optional<std::string> path = ChooseFromRememberedFile(file, profile, prompt);
    // A cancelled choice leaves the remembered name as it was.
    if (path)
        RememberFile(file, profile, *path);
    return path;
}
