#include "ToolCommands.h"

#include "ToolDialogResource.h"

using namespace tool_ids;

namespace {

// Buttons with null functions wait for their commands: flash and firmware updates and
// transfers (the phone link), Start Debug (debug output), Start Udp Audio and Start Recv
// Packet (audio test), List Phones, Convert File and Generate HTTP file (their dialogs).
// Test Button has no action at all.
constexpr ToolCommandBinding kBindings[] = {
    {IDC_UPDATE_PROGRAM, "Update Program", nullptr},
    {IDC_UPDATE_PFLASH, "Update PFlash", nullptr},
    {IDC_PHONE_SETTINGS, "Phone Settings", nullptr},
    {IDC_UPDATE_RING, "Update Ring", nullptr},
    {IDC_UPDATE_ALTERNATE, "Update Alternate", nullptr},
    {IDC_UPDATE_DIGITMAP, "Update DigitMap", nullptr},
    {IDC_LIST_PHONES, "List Phones", nullptr},
    {IDC_START_DEBUG, "Start Debug", nullptr},
    {IDC_LOAD_SETTINGS, "Load Settings", nullptr},
    {IDC_SAVE_SETTINGS, "Save Settings", nullptr},
    {IDC_LOAD_SDRAM, "Load Sdram", nullptr},
    {IDC_SAVE_SDRAM, "Save Sdram", nullptr},
    {IDC_CONVERT_FILE, "Convert File", nullptr},
    {IDC_GENERATE_HTTP, "Generate HTTP file", nullptr},
    {IDC_START_UDP_AUDIO, "Start Udp Audio", nullptr},
    {IDC_TEST_BUTTON, "Test Button", nullptr},
    {IDC_START_RECV_PACKET, "Start Recv Packet", nullptr},
    {IDC_LOAD_PHONEBOOK, "Load Phonebook", nullptr},
    {IDC_SAVE_PHONEBOOK, "Save Phonebook", nullptr},
};

} // namespace

std::span<const ToolCommandBinding> ToolCommandBindings() {
    return kBindings;
}
