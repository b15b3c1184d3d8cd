#include "convert/ConverterFiles.h"

#include "platform/CIdentifier.h"
#include "platform/Profile.h"
#include "platform/Prompt.h"
#include "platform/TextFile.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

std::optional<ChosenFiles> ChooseConverterFiles(const ConverterFiles& files, IProfile& profile,
                                                IPrompt& prompt) {
    const std::optional<std::string> source =
        ChooseFromRememberedFile(files.source, profile, prompt);
    if (!source)
        return std::nullopt;
    if (files.sourceRememberedAtOnce)
        RememberFile(files.source, profile, *source);
    const std::optional<std::string> destination =
        ChooseFromRememberedFile(files.destination, profile, prompt);
    if (!destination)
        return std::nullopt;
    RememberFile(files.source, profile, *source);
    RememberFile(files.destination, profile, *destination);
    return ChosenFiles{*source, *destination};
}

bool ReadSourceFile(const std::string& path, std::string& bytes, IPrompt& prompt) {
    if (ReadWholeFile(path, bytes))
        return true;
    prompt.MessageBox(kCannotOpenSource, MB_OK);
    return false;
}

namespace {

bool WriteDestination(const std::string& destination, std::string_view bytes, bool text,
                      IPrompt& prompt) {
    AtomicFileWriter writer;
    const bool written =
        writer.Open(destination) &&
        (text ? writer.WriteText(bytes) : writer.Write(bytes.data(), bytes.size()));
    if (written && writer.Commit())
        return true;
    prompt.MessageBox(kCannotCreateDestination, MB_OK);
    return false;
}

} // namespace

bool WriteDestinationFile(const std::string& destination, std::string_view bytes, IPrompt& prompt) {
    return WriteDestination(destination, bytes, false, prompt);
}

bool WriteDestinationText(const std::string& destination, std::string_view text, IPrompt& prompt) {
    return WriteDestination(destination, text, true, prompt);
}

std::string HeaderName(const std::string& path) {
    std::string name = std::filesystem::path(path).stem().string();
    std::ranges::transform(name, name.begin(),
                           [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return CIdentifierPart(name);
}
