// The fields of the protocol settings dialogs (settings/dialogs/FieldTable.h). A control
// number stands for the same profile key, check and default in all seven dialogs; a dialog
// edits the keys of the controls its template has and no other. A text missing from the
// profile shows the shipped builder default of its key (such as the phone's built-in super
// password) when there is one.
#pragma once

#include "res/ProtocolDlgResource.h"
#include "settings/dialogs/FieldTable.h"

#include <span>

std::span<const SettingField> ProtocolFields();
// Null when id is not a field of the protocol dialogs.
const SettingField* FindProtocolField(int id);
