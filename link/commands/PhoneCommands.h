// The main window's phone commands: firmware and flash updates, SDRAM transfers, and the
// transfers of the settings area and its phone book. Each is a script over the link
// primitives of CPhoneLink, the profile, the settings image and the prompt, so VorTool's
// buttons and vortool-cli's subcommands run the same code. A command runs to its end on
// the caller's thread, shows its own messages and leaves no link open.
#pragma once

#include <cstddef>
#include <functional>

class CPhoneLink;
class CSettingsImage;
class IProfile;
class IPrompt;
class IProgress;

struct PhoneCommandContext {
    CPhoneLink& link;
    IProfile& profile;
    // The settings image of whoever runs the command (the main window, one console run):
    // Phone Settings loads the phone's area into it, the builds of the settings record
    // start from it, and the commands that change the record from a file set its protocol.
    CSettingsImage& settings;
    IPrompt& prompt;
    IProgress& progress; // the link's progress window, also used by the erase countdown
    // The main window's SaveControls (its controls to the profile), run at the point each
    // command saves them; empty when the profile already holds the values (a console run).
    // The link takes its values from the profile right after it.
    std::function<void()> saveControls;
    // The waits of the sector erase countdown; the GUI lets its windows repaint meanwhile.
    // Empty: a plain sleep.
    std::function<void(int ms)> pause;
    // Read back what Load Sdram, Load Settings, Load Phonebook and Phone Settings (and the
    // restore of a backup) wrote, and fail with the first differing byte (Verify.h).
    bool verify = false;
};

enum class CommandStatus {
    Done,      // the transfer went through (an update's probe result is shown as a message)
    Failed,    // a message said why
    Cancelled, // a file choice or a question was declined
};

struct CommandOutcome {
    CommandStatus status = CommandStatus::Failed;
    std::size_t bytes = 0; // bytes handed to the upload, or written to the file
};

// The main window's buttons (Update PFlash and the SDRAM commands go over the chosen
// connection; the others over TCP/IP).
CommandOutcome UpdatePFlash(PhoneCommandContext& context);
CommandOutcome UpdateProgram(PhoneCommandContext& context);
CommandOutcome UpdateRing(PhoneCommandContext& context);
CommandOutcome UpdateDigitMap(PhoneCommandContext& context);
CommandOutcome UpdateAlternate(PhoneCommandContext& context);
CommandOutcome LoadSdram(PhoneCommandContext& context);
CommandOutcome SaveSdram(PhoneCommandContext& context);
// runDialog runs the Phone Settings dialog modally and returns IDOK or IDCANCEL.
CommandOutcome PhoneSettings(PhoneCommandContext& context, const std::function<int()>& runDialog);
CommandOutcome SaveSettings(PhoneCommandContext& context);
CommandOutcome LoadSettings(PhoneCommandContext& context);
CommandOutcome SavePhonebook(PhoneCommandContext& context);
CommandOutcome LoadPhonebook(PhoneCommandContext& context);
