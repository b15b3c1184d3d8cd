// A file of encoded voice frames that knows its codec: it decodes what it reads and encodes
// what it writes, through the vx_voice functions or the audio compression service. Both
// directions go a piece at a time, so a file of any size takes bounded memory.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "platform/TextFile.h"

class CAcmCodec;

class CAudioFile {
public:
    CAudioFile();
    ~CAudioFile();
    CAudioFile(const CAudioFile&) = delete;
    CAudioFile& operator=(const CAudioFile&) = delete;

    // Opens the file for reading; false when it cannot be opened.
    bool OpenRead(const std::string& path);
    // Creates the file; it replaces an old one only when Close commits it.
    bool Create(const std::string& path);

    // Stores the codec and the back end and, for the vx_voice back end, sets up the codec's
    // state. Returns an upper bound of the decoded size of the file opened for reading (its
    // length times 1, 2, 4, 10, 15 or 25 by codec type), in 64 bits.
    std::int64_t SetCodec(int codecType, bool usePlatform, bool vad, bool highRate);
    // Decodes the next whole frames of the file that fit capacity bytes of PCM into pcm;
    // returns the PCM bytes, 0 at the end of the whole frames, -1 when the conversion
    // failed or capacity holds not even one frame's PCM.
    int Read(std::int16_t* pcm, int capacity);
    // Encodes bytes of PCM and writes the frames. What makes no whole unit of the codec yet
    // (with the vx_voice back end a pair of frames) waits for the next Write; at Close it
    // is coded as the end of the file. False when the conversion or the write failed.
    bool Write(const std::int16_t* pcm, int bytes);
    // Ends the file (with the vx_voice back end and GSM also the GSM coders); for a created
    // file, false when it could not be completed.
    bool Close();
    // The errno of the failed write of the created file (a full disk: ENOSPC), 0 when the
    // writes went well or the conversion itself failed.
    int WriteError() const { return m_writeError; }

private:
    // The bytes of the file's side (PCM when encoding, frames when decoding) that one unit
    // of the codec takes, and the PCM bytes one unit of frames decodes to.
    int SourceUnit(bool encode) const;
    int DecodedPerUnit() const;
    bool OpenPlatformCodec(bool encode);
    // The encoded bytes of bytes of PCM, written to encoded (room for bytes bytes), or -1.
    int Encode(const std::int16_t* pcm, int bytes, std::uint8_t* encoded);
    bool EncodeAndWrite(const std::uint8_t* pcm, std::size_t bytes);

    int m_codecType = 0;
    bool m_usePlatform = false;
    std::unique_ptr<CAcmCodec> m_platformCodec; // open for the whole file
    std::FILE* m_source = nullptr;
    std::int64_t m_length = 0;
    // Kept from piece to piece, so a file of any size reuses the same few buffers.
    std::vector<std::uint8_t> m_piece;   // frames read for one Read
    std::vector<std::uint8_t> m_pending; // PCM bytes that make no whole unit yet
    std::vector<std::int16_t> m_samples; // the PCM being encoded, aligned for the coders
    std::vector<std::uint8_t> m_encoded;
    AtomicFileWriter m_writer;
    bool m_open = false;
    bool m_failed = false;
    int m_writeError = 0;
};
