// The Simplified Chinese texts of the Phone Settings, Dial Plan, Gateway, Advanced and
// Phone Book dialogs (res/settings_dialogs_zh_CN.ts), built into the program as
// ":/i18n/settings_dialogs_zh_CN.qm". The application installs them once it knows the
// language of the user interface, before it builds any of these dialogs.
#pragma once

// chinese: installs the catalogue into the application (once; a repeated call keeps it);
// otherwise removes it. False when the catalogue could not be loaded.
bool InstallSettingsDialogTranslations(bool chinese);
