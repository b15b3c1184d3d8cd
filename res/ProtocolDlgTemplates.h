// Templates of the seven protocol settings dialogs (resources 145 to 151). They share one
// structure: a "Protocol Settings" group of fields, an "Advanced Settings" group with the
// super password and the debug output, and the buttons OK (1) and "Back" (2). A control
// number stands for the same profile key in every one of them.
#pragma once

#include "DialogTemplate.h"
#include "Prompt.h" // IDOK, IDCANCEL

extern const DialogTemplate kH323SettingsDlgTemplate;
extern const DialogTemplate kSipSettingsDlgTemplate;
extern const DialogTemplate kMgcpSettingsDlgTemplate;
extern const DialogTemplate kIax2SettingsDlgTemplate;
extern const DialogTemplate kNet2PhoneSettingsDlgTemplate;
extern const DialogTemplate kWpSettingsDlgTemplate;
extern const DialogTemplate kEpnSettingsDlgTemplate;

namespace protocol_dlg {

// Every field has a right-aligned label at its left, reaching from `left` to just before
// the field; its text sits level with the field's text.
constexpr ControlTemplate FieldLabel(const char* text, int left, int fieldX, int fieldY,
                                     ControlKind fieldKind) {
    int dy = fieldKind == ControlKind::CheckBox ? 1 : 3;
    return {IDC_STATIC,  ControlKind::Label, text, left,
            fieldY + dy, fieldX - 3 - left,  10,   SS_RIGHT};
}

constexpr int kEditHeight = 15;
constexpr int kCheckWidth = 12, kCheckHeight = 11;
// The heights of the open drop-down lists.
constexpr int kServiceTypeDrop = 315, kNatTraversalDrop = 115, kLocalTypeDrop = 101, kDtmfDrop = 84,
              kDebugDrop = 69;

} // namespace protocol_dlg
