// Load Sdram and Save Sdram: the phone's SDRAM from and to a plain byte image, over the
// chosen connection.
#include "link/commands/CommandSteps.h"
#include "link/commands/FileChoices.h"
#include "link/commands/Verify.h"

#include "link/PhoneLink.h"
#include "platform/Prompt.h"

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

struct FreeBytes {
    void operator()(std::uint8_t* bytes) const { std::free(bytes); }
};
using SdramBytes = std::unique_ptr<std::uint8_t[], FreeBytes>;

// The largest image, zeroed. 640,000 bytes are whole TCP/IP (256) and RS232 (8) blocks, so
// the tail any transfer rounds up to fits, and it is zero. calloc takes fresh pages that are
// zero already, so only the pages a transfer fills are ever touched.
SdramBytes SdramBuffer() {
    return SdramBytes(static_cast<std::uint8_t*>(std::calloc(kMaxSaveLength, 1)));
}

constexpr const char* kNoMemory = "Can not malloc memory";

} // namespace

CommandOutcome LoadSdram(PhoneCommandContext& context) {
    const auto path = ChooseRememberedFile(kLoadSdramFile, context.profile, context.prompt);
    if (!path)
        return Cancelled();
    SaveControls(context);
    std::FILE* file = std::fopen(path->c_str(), "rb");
    if (!file)
        return FailWith(context.prompt, kCannotOpenSource, *path);
    auto buffer = SdramBuffer();
    if (!buffer) {
        std::fclose(file);
        return FailWith(context.prompt, kNoMemory);
    }
    // At most one SDRAM image; the rest of a longer file is not sent.
    const std::size_t length = std::fread(buffer.get(), 1, kMaxSaveLength, file);
    const bool readFailed = std::ferror(file) != 0;
    std::fclose(file);
    if (readFailed)
        return FailWith(context.prompt, kCannotOpenSource, *path);

    CPhoneLink& link = context.link;
    const int count = static_cast<int>(length);
    const bool sent = link.Settings().Serial() ? link.SerialWrite(buffer.get(), count, false)
                                               : link.TcpUpload(buffer.get(), count, -1);
    if (!sent)
        return Failed();
    if (context.verify && !VerifySdram(context, std::span(buffer.get(), length)))
        return Failed();
    return Done(length);
}

CommandOutcome SaveSdram(PhoneCommandContext& context) {
    const auto path = ChooseRememberedFile(kSaveSdramFile, context.profile, context.prompt);
    if (!path)
        return Cancelled();
    SaveControls(context);
    auto buffer = SdramBuffer();
    if (!buffer)
        return FailWith(context.prompt, kNoMemory);
    CPhoneLink& link = context.link;
    const bool read = link.Settings().Serial() ? link.SerialRead(buffer.get())
                                               : link.TcpRead(buffer.get(), false);
    // A failed read leaves an existing file as it was.
    if (!read)
        return Failed();
    const auto length = static_cast<std::size_t>(link.Settings().saveLength);
    if (!WriteDestinationBytes(*path, std::span(buffer.get(), length), context.prompt))
        return Failed();
    return Done(length);
}
