#include "app/ToolCommands.h"

#include "app/AudioTestTools.h"
#include "app/ToolDlg.h"
#include "convert/dialogs/ConvertDlg.h"
#include "gui/IpAddressCtrl.h"
#include "link/PhoneLink.h"
#include "link/commands/PhoneCommands.h"
#include "link/transport/Address.h"
#include "res/ToolDialogResource.h"
#include "settings/dialogs/ListPhonesDlg.h"
#include "settings/dialogs/PhoneSettingsDialog.h"
#include "web/dialogs/GenHttpDlg.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <algorithm>
#include <arpa/inet.h>
#include <chrono>
#include <thread>

using namespace tool_ids;

namespace {

// While a phone command waits, the windows repaint; user input waits until it ends.
void PumpWithoutInput() {
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void PumpedPause(int ms) {
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + std::chrono::milliseconds(ms);
    while (Clock::now() < deadline) {
        PumpWithoutInput();
        std::this_thread::sleep_until(
            std::min(deadline, Clock::now() + std::chrono::milliseconds(20)));
    }
}

// The phone commands run over the window's link, with the window's SaveControls; what they
// use of the window's settings is what that saved.
template <typename Run> void WithPhoneLink(CToolDlg& window, Run run) {
    window.Link().SetPump(PumpWithoutInput);
    PhoneCommandContext context{window.Link(),   window.Profile(),  window.Settings(),
                                window.Prompt(), window.Progress(), {},
                                PumpedPause};
    context.saveControls = [&window, &context] {
        window.SaveControls();
        context.verify = window.WindowSettings().verifyAfterWrite;
    };
    run(context);
}

template <CommandOutcome (*command)(PhoneCommandContext&)> void RunPhoneCommand(CToolDlg& window) {
    WithPhoneLink(window, command);
}

void RunPhoneSettings(CToolDlg& window) {
    WithPhoneLink(window, [&window](PhoneCommandContext& context) {
        PhoneSettings(context, [&window] {
            return RunPhoneSettingsDialog(window.Profile(), window.Settings(), window.Prompt(),
                                          &window);
        });
    });
}

// "Convert File" and "Generate HTTP file": the dialog starts from what the window holds.
template <class Dialog> void RunFileDialog(CToolDlg& window) {
    window.SaveControls();
    Dialog dialog(window.Profile(), window.Prompt(), &window);
    dialog.DoModal();
}

// The chosen phone's address goes into the address control; the profile has it with the
// next command. OK without a selected row, which names no phone, keeps the address there.
void RunListPhones(CToolDlg& window) {
    window.SaveControls();
    const std::optional<std::string> chosen =
        RunListPhonesDialog(window.Profile(), window.Prompt(), &window);
    if (!chosen || chosen->empty())
        return;
    const std::uint32_t address = ResolveAddress(*chosen);
    if (address == kNoAddress)
        return;
    window.SetPhoneAddress(ntohl(address));
}

void RunStartDebug(CToolDlg& window) {
    window.OnStartDebug();
}

void RunStartUdpAudio(CToolDlg& window) {
    window.AudioTools().OnStartUdpAudio();
}

void RunStartRecvPacket(CToolDlg& window) {
    window.AudioTools().OnStartRecvPacket();
}

// Test Button has no action at all.
constexpr ToolCommandBinding kBindings[] = {
    {IDC_UPDATE_PROGRAM, "Update Program", RunPhoneCommand<UpdateProgram>},
    {IDC_UPDATE_PFLASH, "Update PFlash", RunPhoneCommand<UpdatePFlash>},
    {IDC_PHONE_SETTINGS, "Phone Settings", RunPhoneSettings},
    {IDC_UPDATE_RING, "Update Ring", RunPhoneCommand<UpdateRing>},
    {IDC_UPDATE_ALTERNATE, "Update Alternate", RunPhoneCommand<UpdateAlternate>},
    {IDC_UPDATE_DIGITMAP, "Update DigitMap", RunPhoneCommand<UpdateDigitMap>},
    {IDC_LIST_PHONES, "List Phones", RunListPhones},
    {IDC_START_DEBUG, "Start Debug", RunStartDebug},
    {IDC_LOAD_SETTINGS, "Load Settings", RunPhoneCommand<LoadSettings>},
    {IDC_SAVE_SETTINGS, "Save Settings", RunPhoneCommand<SaveSettings>},
    {IDC_LOAD_SDRAM, "Load Sdram", RunPhoneCommand<LoadSdram>},
    {IDC_SAVE_SDRAM, "Save Sdram", RunPhoneCommand<SaveSdram>},
    {IDC_CONVERT_FILE, "Convert File", RunFileDialog<CConvertDlg>},
    {IDC_GENERATE_HTTP, "Generate HTTP file", RunFileDialog<CGenHttpDlg>},
    {IDC_START_UDP_AUDIO, "Start Udp Audio", RunStartUdpAudio},
    {IDC_TEST_BUTTON, "Test Button", nullptr},
    {IDC_START_RECV_PACKET, "Start Recv Packet", RunStartRecvPacket},
    {IDC_LOAD_PHONEBOOK, "Load Phonebook", RunPhoneCommand<LoadPhonebook>},
    {IDC_SAVE_PHONEBOOK, "Save Phonebook", RunPhoneCommand<SavePhonebook>},
};

} // namespace

std::span<const ToolCommandBinding> ToolCommandBindings() {
    return kBindings;
}
