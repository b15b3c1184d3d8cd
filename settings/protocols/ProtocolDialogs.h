// The settings dialogs of the seven call protocols (H.323, SIP, MGCP, IAX2, Net2Phone,
// WP, EPN). Each reads its keys from the "PhoneSettings" section when it opens and writes
// them only when closed with OK.
#pragma once

#include <memory>

class CDialog;
class IProfile;
class IPrompt;
class QWidget;

// Runs the dialog of protocolType (the protocol type values of the settings record)
// modally over parent; returns IDOK or IDCANCEL. An unknown protocol shows no dialog and
// returns IDCANCEL.
int RunProtocolDialog(int protocolType, IProfile& profile, IPrompt& prompt, QWidget* parent);

// The dialog of resource number resourceId (145 to 151), made but not yet opened (for the
// screenshot command: Create() opens it modelessly); null for any other number.
std::unique_ptr<CDialog> MakeProtocolDialog(int resourceId, IProfile& profile, IPrompt& prompt,
                                            QWidget* parent);
