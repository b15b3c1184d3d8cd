#include "convert/ConverterFiles.h"

#include "platform/CIdentifier.h"
#include "platform/Profile.h"
#include "platform/Prompt.h"
#include "platform/TextFile.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <new>
#include <vector>

std::optional<ChosenFiles> ChooseConverterFiles(const ConverterFiles& files, IProfile& profile,
                                                IPrompt& prompt) {
    const std::optional<std::string> source =
        ChooseFromRememberedFile(files.source, profile, prompt);
    if (!source)
        return std::nullopt;
    // With this flag the source name is stored even if the destination choice below is cancelled;
    // without it, a cancel stores neither name here.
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

CSourceFile::~CSourceFile() {
    if (m_file)
        std::fclose(m_file);
}

bool CSourceFile::Open(const std::string& path, IPrompt& prompt) {
    m_prompt = &prompt;
    m_path = path;
    m_file = OpenForReading(path);
    if (!m_file) {
        prompt.MessageBoxAbout({.file = path}, kCannotOpenSource, MB_OK);
        return false;
    }
    std::error_code error;
    if (std::filesystem::is_regular_file(path, error))
        if (const auto size = std::filesystem::file_size(path, error); !error)
            m_size = size;
    return true;
}

bool CSourceFile::Read(std::span<char> data, std::size_t& got) {
    got = m_file ? std::fread(data.data(), 1, data.size(), m_file) : 0;
    if (m_file && !std::ferror(m_file))
        return true;
    m_prompt->MessageBoxAbout({.file = m_path}, kCannotOpenSource, MB_OK);
    return false;
}

bool CSourceFile::ReadRest(std::string& bytes) {
    bytes.clear();
    try {
        std::vector<char> piece(kSourcePiece);
        for (std::size_t got = piece.size(); got == piece.size();) {
            if (!Read(piece, got))
                return false;
            bytes.append(piece.data(), got);
        }
        return true;
    } catch (const std::bad_alloc&) {
        bytes = {};
        m_prompt->MessageBox(kNotEnoughMemory, MB_OK);
        return false;
    }
}

bool ReadSourceStart(const std::string& path, std::size_t limit, std::string& bytes,
                     IPrompt& prompt) {
    CSourceFile source;
    std::size_t got = 0;
    bytes.assign(limit, '\0');
    if (!source.Open(path, prompt) || !source.Read(bytes, got))
        return false;
    bytes.resize(got);
    return true;
}

bool CDestinationFile::Open(const std::string& path) {
    m_path = path;
    if (m_writer.Open(path))
        return true;
    m_prompt.MessageBoxAbout({.file = path}, kCannotCreateDestination, MB_OK);
    return false;
}

bool CDestinationFile::Write(std::string_view bytes) {
    return m_writer.Write(bytes.data(), bytes.size());
}

bool CDestinationFile::WriteText(std::string_view text) {
    return m_writer.WriteText(text);
}

bool CDestinationFile::Commit() {
    if (m_writer.Commit())
        return true;
    m_prompt.MessageBoxAbout({.file = m_path}, kCannotCreateDestination, MB_OK);
    return false;
}

bool WriteDestinationFile(const std::string& destination, std::string_view bytes, IPrompt& prompt) {
    CDestinationFile file(prompt);
    return file.Open(destination) && (file.Write(bytes), file.Commit());
}

bool WriteDestinationText(const std::string& destination, std::string_view text, IPrompt& prompt) {
    CDestinationFile file(prompt);
    return file.Open(destination) && (file.WriteText(text), file.Commit());
}

std::string HeaderName(const std::string& path) {
    std::string name = std::filesystem::path(path).stem().string();
    std::ranges::transform(name, name.begin(),
                           [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return CIdentifierPart(name);
}
