// The Simplified Chinese texts of the protocol settings dialogs (res/protocol_dialogs_zh_CN.ts),
// built into the program as ":/i18n/protocol_dialogs_zh_CN.qm". The application installs
// them beside its own catalogue once it knows the language of the user interface.
#pragma once

// chinese: installs the catalogue into the application (once; a repeated call keeps it);
// otherwise removes it. False when the catalogue could not be loaded.
bool InstallProtocolDialogTranslations(bool chinese);
