// The keys of the Phone Settings dialog (FieldTable.h): one row per key of the
// "PhoneSettings" section that it reads when it opens and writes by OK, in the order of the
// data exchange.
#pragma once

#include "settings/dialogs/FieldTable.h"

#include <span>

std::span<const SettingField> PhoneSettingFields();
