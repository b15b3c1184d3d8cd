// A file of encoded voice frames that knows its codec: it decodes what it reads and encodes
// what it writes, through the vx_voice functions or the audio compression service.
#pragma once

#include <cstdint>
#include <string>

#include "platform/TextFile.h"

class CAudioFile {
public:
    CAudioFile() = default;
    ~CAudioFile() { Close(); }
    CAudioFile(const CAudioFile&) = delete;
    CAudioFile& operator=(const CAudioFile&) = delete;

    // Reads the whole file; false when it cannot be read.
    bool OpenRead(const std::string& path);
    // Creates the file; it replaces an old one only when Close commits it.
    bool Create(const std::string& path);

    // Stores the codec and the back end and, for the vx_voice back end, sets up the codec's
    // state. Returns an upper bound of the decoded size of the file opened for reading.
    int SetCodec(int codecType, bool usePlatform, bool vad, bool highRate);
    // Decodes the file's whole frames into pcm (capacity bytes, at least the SetCodec bound);
    // returns the PCM bytes, or -1 when the conversion failed.
    int Read(std::int16_t* pcm, int capacity);
    // Encodes bytes of PCM (the vx_voice back end takes only whole pairs of frames) and
    // writes the frames; false when the conversion or the write failed.
    bool Write(const std::int16_t* pcm, int bytes);
    // Ends the file (with the vx_voice back end and GSM also the GSM coders); for a created
    // file, false when it could not be completed.
    bool Close();

private:
    // The encoded bytes written to encoded (room for bytes bytes), or -1.
    int Encode(const std::int16_t* pcm, int bytes, std::uint8_t* encoded) const;

    int m_codecType = 0;
    bool m_usePlatform = false;
    std::string m_data;
    AtomicFileWriter m_writer;
    bool m_open = false;
    bool m_failed = false;
};
