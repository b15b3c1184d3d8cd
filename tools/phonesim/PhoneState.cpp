/*
 * Keeps two fixed-size memories in RAM and mirrors them, along with uploaded images, to files in
 * the state folder. Load has to succeed first, because it gives the memories the size that later
 * copies rely on, and it takes no lock, so it must finish before other threads use the object.
 * After that, reads and uploads hold one mutex for their whole run, so a reader never sees a
 * half-written image.
 */
#include "tools/phonesim/PhoneState.h"

#include "platform/TextFile.h"

#include <algorithm>
#include <cstdio>

namespace {

std::vector<std::uint8_t> BlankSettings(int phone) {
    // A settings record begins with the default MAC address, whose prefix is 02 5A C3.
    std::vector<std::uint8_t> area(kSimSettingsSize, 0);
    // The phone number is cut to one byte, so phone 257 would get the same address as phone 1.
    const std::uint8_t mac[6] = {0x02, 0x5A, 0xC3, 0x00, 0x00, static_cast<std::uint8_t>(phone)};
    std::copy(mac, mac + 6, area.begin());
    return area;
}

std::vector<std::uint8_t> PatternedSdram() {
    std::vector<std::uint8_t> memory(kSimSdramSize);
    // The shifted term makes neighbouring 256-byte blocks differ: byte 0 is 0 and byte 256 is 1.
    // With i * 7 alone each block would be the same, and a read from the wrong block would go
    // unnoticed.
    for (std::size_t i = 0; i < memory.size(); ++i)
        memory[i] = static_cast<std::uint8_t>(i * 7 + (i >> 8));
    return memory;
}

constexpr std::uint8_t kCorruption = 0x5A;

// The wrong byte of a corruption switch, when offset is in memory.
void Corrupt(std::vector<std::uint8_t>& memory, long offset) {
    // The sign is tested before the cast, as -1 (no corruption) would turn into a huge offset. XOR
    // with a nonzero value is sure to change the byte.
    if (offset >= 0 && static_cast<std::size_t>(offset) < memory.size())
        memory[static_cast<std::size_t>(offset)] ^= kCorruption;
}

} // namespace

// Command 3 gives "page3.bin" and 0x83, which has no name of its own, "command-0x83.bin". The mask
// keeps the number to two hex digits.
std::string UploadFileName(int command) {
    char name[32];
    if (command >= 0 && command <= 15)
        std::snprintf(name, sizeof name, "page%d.bin", command);
    else if (command == 0x80)
        std::snprintf(name, sizeof name, "settings.bin");
    else if (command == 0x81)
        std::snprintf(name, sizeof name, "program.bin");
    else if (command == 0x82)
        std::snprintf(name, sizeof name, "ring.bin");
    else if (command == 0x84)
        std::snprintf(name, sizeof name, "digitmap.bin");
    else if (command == 0x85)
        std::snprintf(name, sizeof name, "alternate.bin");
    else
        std::snprintf(name, sizeof name, "command-0x%02X.bin", command & 0xFF);
    return name;
}

PhoneState::PhoneState(std::filesystem::path folder, int phone)
    : m_folder(std::move(folder)), m_phone(phone) {}

bool PhoneState::Load(std::string& error) {
    std::error_code ec;
    // A failure here is not reported at once; it shows when a missing memory file cannot be saved
    // below.
    std::filesystem::create_directories(m_folder, ec);
    const std::pair<const char*, std::vector<std::uint8_t>*> memories[] = {
        {"settings.bin", &m_settings}, {"sdram.bin", &m_sdram}};
    for (auto [name, memory] : memories) {
        const std::string path = (m_folder / name).string();
        std::string bytes;
        // A file that cannot be read counts as missing: the memory gets its first contents, which
        // are saved straight away.
        if (ReadWholeFile(path, bytes)) {
            memory->assign(bytes.begin(), bytes.end());
            continue;
        }
        *memory = memory == &m_settings ? BlankSettings(m_phone) : PatternedSdram();
        if (!Save(name, *memory)) {
            error = "cannot write " + path;
            return false;
        }
    }
    // A short file is padded, a long one cut, so reads always see the whole memory.
    m_settings.resize(kSimSettingsSize, 0);
    m_sdram.resize(kSimSdramSize, 0);
    // The resizing is done in RAM alone; a file of another length stays so until that memory is
    // next saved.
    return true;
}

std::vector<std::uint8_t> PhoneState::Slice(const std::vector<std::uint8_t>& memory,
                                            std::size_t offset, std::size_t n) {
    std::vector<std::uint8_t> bytes(n, 0);
    // The offset is checked before the subtraction, which would otherwise wrap. Reading 10 bytes
    // at 4090 of 4096 gives 6 stored bytes and 4 zeros.
    if (offset < memory.size())
        std::copy_n(memory.begin() + static_cast<long>(offset), std::min(n, memory.size() - offset),
                    bytes.begin());
    return bytes;
}

std::vector<std::uint8_t> PhoneState::ReadSettings(std::size_t offset, std::size_t n) {
    std::lock_guard lock(m_mutex);
    return Slice(m_settings, offset, n);
}

std::vector<std::uint8_t> PhoneState::ReadSdram(std::size_t offset, std::size_t n) {
    std::lock_guard lock(m_mutex);
    return Slice(m_sdram, offset, n);
}

std::string PhoneState::KeepUpload(int command, const std::vector<std::uint8_t>& image) {
    std::lock_guard lock(m_mutex);
    const std::string name = UploadFileName(command);
    if (command == 0x80) {
        // The settings area takes the first 4096 bytes; the file shows the area as it is.
        std::copy_n(image.begin(), std::min(image.size(), kSimSettingsSize), m_settings.begin());
        // Corrupting after the copy and before the save puts the same wrong byte into the file and
        // into later reads.
        Corrupt(m_settings, m_corruptSettings);
        Save(name, m_settings);
    } else {
        Save(name, image);
    }
    return name;
}

void PhoneState::LoadSdram(const std::vector<std::uint8_t>& image) {
    std::lock_guard lock(m_mutex);
    // A longer image is cut at the memory's end; a shorter one leaves the bytes behind it as they
    // were.
    std::copy_n(image.begin(), std::min(image.size(), kSimSdramSize), m_sdram.begin());
    Corrupt(m_sdram, m_corruptSdram);
    Save("sdram.bin", m_sdram);
}

std::string PhoneState::KeepSerialFlash(const std::vector<std::uint8_t>& image) {
    std::lock_guard lock(m_mutex);
    Save("rs232-flash.bin", image);
    return "rs232-flash.bin";
}

bool PhoneState::Save(const std::string& name, const std::vector<std::uint8_t>& bytes) {
    AtomicFileWriter writer;
    // Commit is reached only when opening and writing have succeeded. Load turns a false result
    // into its error message.
    return writer.Open((m_folder / name).string()) && writer.Write(bytes) && writer.Commit();
}
