// A file choice that starts from the file a command used last, kept under the command's
// own profile section, and remembers the new one as soon as it is chosen.
#pragma once

#include "platform/FileFilters.h"

#include <optional>
#include <string>

class IProfile;
class IPrompt;

struct RememberedFile {
    bool open; // open an existing file, or save
    const char* section;
    const char* key; // "SrcName" or "DstName"
    const char* defaultName;
    const char* filter;
    const char* defaultExt;
};

// The chosen path, remembered in the profile; nothing when the user cancelled.
std::optional<std::string> ChooseRememberedFile(const RememberedFile& file, IProfile& profile,
                                                IPrompt& prompt);

// The same choice for commands that remember it only later, once the whole command was
// confirmed: the chosen path, not yet remembered.
std::optional<std::string> ChooseFromRememberedFile(const RememberedFile& file,
                                                    const IProfile& profile, IPrompt& prompt);
void RememberFile(const RememberedFile& file, IProfile& profile, const std::string& path);
