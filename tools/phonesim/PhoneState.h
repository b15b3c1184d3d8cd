// The simulated phone's memory and what it was sent, kept in a state folder:
//   settings.bin  the 4096-byte settings area ("sh" reads it, command 0x80 replaces it)
//   sdram.bin     the 640,000-byte SDRAM image ("dh" reads it, uploads without a command
//                 byte and RS232 memory loads are written into it from its start)
//   page0.bin ... page15.bin, program.bin, ring.bin, digitmap.bin, alternate.bin,
//   command-0xNN.bin   the image uploaded before each command byte, as received
//   rs232-flash.bin    the bytes of the last RS232 flash page write
// Missing files start as a blank settings area and a patterned SDRAM image. A corruption
// switch makes the phone store one byte of each SDRAM load or settings update wrongly (the
// byte written XOR 0x5A), as a failing memory would.
#pragma once

#include <cstdint>
#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

inline constexpr std::size_t kSimSettingsSize = 4096;
inline constexpr std::size_t kSimSdramSize = 640000;

class PhoneState {
public:
    // phone: its number from 1, the last byte of its blank settings area's MAC address.
    explicit PhoneState(std::filesystem::path folder, int phone = 1);
    // False (with a message) when the folder cannot be used.
    bool Load(std::string& error);

    // n bytes from offset; bytes past the end read as 0.
    std::vector<std::uint8_t> ReadSettings(std::size_t offset, std::size_t n);
    std::vector<std::uint8_t> ReadSdram(std::size_t offset, std::size_t n);

    // Keeps the image uploaded before command; returns the file name it went to.
    std::string KeepUpload(int command, const std::vector<std::uint8_t>& image);
    // Writes the image into SDRAM from its start (at most 640,000 bytes).
    void LoadSdram(const std::vector<std::uint8_t>& image);
    std::string KeepSerialFlash(const std::vector<std::uint8_t>& image);
    // The offsets stored wrongly from now on (-1: none).
    void SetCorruption(long sdramOffset, long settingsOffset) {
        m_corruptSdram = sdramOffset;
        m_corruptSettings = settingsOffset;
    }

private:
    static std::vector<std::uint8_t> Slice(const std::vector<std::uint8_t>& memory,
                                           std::size_t offset, std::size_t n);
    bool Save(const std::string& name, const std::vector<std::uint8_t>& bytes);

    std::filesystem::path m_folder;
    int m_phone;
    std::mutex m_mutex;
    std::vector<std::uint8_t> m_settings;
    std::vector<std::uint8_t> m_sdram;
    long m_corruptSdram = -1;
    long m_corruptSettings = -1;
};

// The file an upload ending in command goes to.
std::string UploadFileName(int command);
