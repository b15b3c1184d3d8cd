// The settings dialogs of the seven call protocols (H.323, SIP, MGCP, IAX2, Net2Phone,
// WP, EPN). Each reads its keys from the "PhoneSettings" section when it opens and writes
// them only when closed with OK.
#pragma once

class CDialogRegistry;
struct DialogContext;

// Runs the dialog of protocolType (the protocol type values of the settings record)
// modally over the context's parent; returns IDOK or IDCANCEL. An unknown protocol shows no
// dialog and returns IDCANCEL.
int RunProtocolDialog(int protocolType, const DialogContext& context);

// Registers the seven dialogs, resources 145 to 151.
void RegisterProtocolDialogs(CDialogRegistry& registry);
