#include "platform/DestinationCheck.h"

#include "platform/FileNames.h"
#include "platform/Prompt.h"

bool DestinationIsNotSource(const std::string& destination, std::span<const std::string> sources,
                            IPrompt& prompt) {
    for (const std::string& source : sources)
        if (IsSameFile(destination, source)) {
            prompt.MessageBox(std::string(kDestinationIsSource) + " " + destination, MB_OK);
            return false;
        }
    return true;
}
