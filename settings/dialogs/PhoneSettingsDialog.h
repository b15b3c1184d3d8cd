// The Phone Settings dialog: the general settings of the phone (network, audio, other) as
// keys of the "PhoneSettings" section, and the hub that opens the protocol, dial plan,
// attribute and phone book dialogs. It never talks to the phone and never builds the
// settings record; the "Phone Settings" command does both around it.
#pragma once

class CSettingsImage;
class IProfile;
class IPrompt;
class QWidget;

// Runs the dialog modally over parent; returns IDOK (the keys were written) or IDCANCEL
// (its own keys are unchanged). The sub-dialogs it opens write their keys, and the phone
// book its copy of the settings image, when they themselves end with OK.
int RunPhoneSettingsDialog(IProfile& profile, CSettingsImage& settings, IPrompt& prompt,
                           QWidget* parent);
