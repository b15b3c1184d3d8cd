// What the templates of the seven protocol settings dialogs (ProtocolDlgResource.h) share:
// a "Protocol Settings" group of fields, an "Advanced Settings" group with the super
// password and the debug output, the buttons OK (1) and "Back" (2), and the layout of a
// field's label.
#pragma once

#include "res/ProtocolDlgResource.h"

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
