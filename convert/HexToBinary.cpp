#include "convert/HexToBinary.h"

#include "convert/FlashImage.h"
#include "platform/DestinationCheck.h"

bool HexToBinary(const std::string& destination, std::span<const std::string> sources,
                 IPrompt& prompt) {
    if (!DestinationIsNotSource(destination, sources, prompt))
        return false;
    // The pages of a flash image are made the same way: erased flash with the hex file over it.
    const ImageOutcome outcome = WritePageImage(destination, sources, prompt);
    return !outcome.Failed() && outcome.missingPages == 0;
}
