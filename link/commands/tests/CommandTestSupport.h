// The phone commands against the phone simulator: one simulator, one link, one settings
// image and the main window's stand-ins (profile, scripted prompt, recorded progress and
// erase pauses) per test, plus scratch files.
#pragma once

#include "link/commands/PhoneCommands.h"
#include "platform/Profile.h"
#include "platform/Prompt.h"
#include "settings/SettingsImage.h"
#include "testsupport/HexText.h"
#include "testsupport/LinkTestSupport.h"
#include "testsupport/PhoneSim.h"
#include "testsupport/RunProgram.h"
#include "testsupport/SameBytes.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

class CPhoneLink;

struct CommandTest : ::testing::Test {
    CommandTest();
    ~CommandTest() override;

    MemoryProfile profile;
    ScriptedPrompt prompt;
    RecordingProgress progress;
    CSettingsImage settings;
    std::unique_ptr<CPhoneLink> link;
    std::vector<int> pauses;
    PhoneCommandContext context;
    std::unique_ptr<PhoneSim> sim;
    ScratchDir scratch;

    // Starts the simulator and points the profile at it, over TCP/IP.
    void Start(const std::vector<std::string>& args = {"--busy-ms", "0"},
               const PhoneSim::Files& seeds = {});
    // A file of the scratch folder holding bytes; returns its path.
    std::string File(const std::string& name, const std::string& bytes);
    std::string Read(const std::string& path) const;
    // The messages the prompt showed.
    std::vector<std::string> Messages() const { return prompt.MessageTexts(); }
    // The status lines of the progress that start with prefix.
    std::vector<std::string> Statuses(const std::string& prefix) const;
};

inline constexpr const char* kUpdatingText =
    "Updating ... please wait until the update led stops flashing";
