// Lookup of the settings dialogs by resource number, for the screenshot command.
#pragma once

#include <memory>

class CDialog;
class CSettingsImage;
class IProfile;
class IPrompt;
class QWidget;

// The dialog of resource number resourceId (130 Phone Settings and 137 Phone Book over
// settings, 154 Gateway, 155 Advanced, 156 Dial Plan), made but not yet opened; null for
// any other number.
std::unique_ptr<CDialog> MakeSettingsDialog(int resourceId, IProfile& profile,
                                            CSettingsImage& settings, IPrompt& prompt,
                                            QWidget* parent);
