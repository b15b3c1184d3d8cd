#include "platform/ToolSettings.h"

#include "platform/Trace.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

ToolSettings Changed(std::function<void(ToolSettings&)> change) {
    ToolSettings settings;
    change(settings);
    return settings;
}

ToolSettings EveryValueChanged() {
    return Changed([](ToolSettings& s) {
        s.connection = 0;
        s.comPort = 1;
        s.phoneAddress = 0x7F000002;
        s.flashPage = 15;
        s.flashType = 0;
        s.saveLength = 640000;
        s.codecType = 7;
        s.realtimeDecode = false;
        s.saveIncoming = true;
        s.realtimeEncode = false;
        s.noAcm = false;
        s.useVad = false;
        s.useHighRate = false;
        s.debugIpOnly = true;
        s.verifyAfterWrite = true;
        s.packetOffset = 12;
    });
}

} // namespace

TEST(ToolSettings, WhatIsWrittenReadsBackTheSame) {
    // Each box alone as well, so that no two of them share a key.
    const ToolSettings cases[] = {
        ToolSettings{},
        EveryValueChanged(),
        Changed([](ToolSettings& s) { s.realtimeDecode = false; }),
        Changed([](ToolSettings& s) { s.saveIncoming = true; }),
        Changed([](ToolSettings& s) { s.realtimeEncode = false; }),
        Changed([](ToolSettings& s) { s.noAcm = false; }),
        Changed([](ToolSettings& s) { s.useVad = false; }),
        Changed([](ToolSettings& s) { s.useHighRate = false; }),
        Changed([](ToolSettings& s) { s.debugIpOnly = true; }),
        Changed([](ToolSettings& s) { s.verifyAfterWrite = true; }),
        Changed([](ToolSettings& s) { s.flashPage = 0; }),
        Changed([](ToolSettings& s) { s.flashType = 5; }),
    };
    for (const ToolSettings& settings : cases) {
        SCOPED_TRACE(&settings - cases);
        MemoryProfile profile;
        WriteToolSettings(profile, settings);
        // The packet offset is kept only by the start of a recording.
        EXPECT_FALSE(profile.Contains("SavePacket", "Offset"));
        WritePacketRecording(profile, settings.phoneAddress, settings.packetOffset);
        EXPECT_EQ(ReadToolSettings(profile), settings);
    }
}

TEST(ToolSettings, TheProfileKeepsEachValueUnderItsKey) {
    struct Stored {
        const char* section;
        const char* key;
        const char* text;
    };
    const Stored expected[] = {
        {"Comm", "Type", "0"},
        {"Rs232", "Port", "COM2"},
        {"Peer", "IPAddress", "2130706434"},
        {"PFlash", "Page", "15"},
        {"PFlash", "Type", "0"},
        {"Sdram", "SaveLength", "640000"},
        {"Audio", "CodecType", "7"},
        {"UdpAudio", "Realtime", "0"},
        {"UdpAudio", "SaveFile", "1"},
        {"UdpAudio", "RealtimeOut", "0"},
        {"UdpAudio", "NoAcm", "0"},
        {"UdpAudio", "UseVAD", "0"},
        {"UdpAudio", "UseHighRate", "0"},
        {"UdpDebug", "IPOnly", "1"},
        {"Verify", "AfterWrite", "1"},
        {"SavePacket", "Offset", "12"},
    };
    MemoryProfile profile;
    const ToolSettings settings = EveryValueChanged();
    WriteToolSettings(profile, settings);
    WritePacketRecording(profile, settings.phoneAddress, settings.packetOffset);
    EXPECT_EQ(profile.Size(), std::size(expected));
    for (const Stored& value : expected)
        EXPECT_EQ(profile.GetProfileString(value.section, value.key), value.text)
            << value.section << "/" << value.key;
    // A phone address at 128.0.0.0 and above is stored as a negative int.
    WritePhoneAddress(profile, kDefaultPhoneAddress);
    EXPECT_EQ(profile.GetProfileString("Peer", "IPAddress"), "-1062731519");
}

TEST(ToolSettings, StoredValuesOutsideTheControlsReadAsToday) {
    struct Case {
        const char* section;
        const char* key;
        const char* stored;
        ToolSettings read;
        bool traced;
    };
    const ToolSettings defaults;
    const Case cases[] = {
        {"PFlash", "Page", "16", defaults, true},
        {"PFlash", "Page", "-1", defaults, true},
        {"PFlash", "Page", "7", Changed([](ToolSettings& s) { s.flashPage = 7; }), false},
        {"PFlash", "Type", "6", defaults, true},
        {"Comm", "Type", "2", defaults, true},
        {"Comm", "Type", "0", Changed([](ToolSettings& s) { s.connection = 0; }), false},
        {"Sdram", "SaveLength", "640001", defaults, true},
        {"Audio", "CodecType", "8", defaults, true},
        {"Verify", "AfterWrite", "2", defaults, true},
        {"Peer", "IPAddress", "0", defaults, true},
        {"Peer", "IPAddress", "-268435455", defaults, true}, // 240.0.0.1
        {"Peer", "IPAddress", "phone", defaults, false},
        // "COM1" alone chooses COM1.
        {"Rs232", "Port", "COM3", Changed([](ToolSettings& s) { s.comPort = 1; }), false},
        {"Rs232", "Port", "com1", Changed([](ToolSettings& s) { s.comPort = 1; }), false},
        // Any number but 0 checks a box.
        {"UdpAudio", "SaveFile", "5", Changed([](ToolSettings& s) { s.saveIncoming = true; }),
         false},
        {"UdpAudio", "UseVAD", "0", Changed([](ToolSettings& s) { s.useVad = false; }), false},
        {"UdpAudio", "NoAcm", "-1", defaults, false},
        // Any offset is kept; the recorder counts one below 0 as 0.
        {"SavePacket", "Offset", "-7", Changed([](ToolSettings& s) { s.packetOffset = -7; }),
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.section) + "/" + c.key + " = " + c.stored);
        MemoryProfile profile;
        profile.WriteProfileString(c.section, c.key, c.stored);
        TraceCapture trace;
        EXPECT_EQ(ReadToolSettings(profile), c.read);
        EXPECT_EQ(trace.Text().find("out of range") != std::string::npos, c.traced) << trace.Text();
    }
}
