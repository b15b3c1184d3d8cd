#include "settings/dialogs/FieldTable.h"

#include "gui/DataExchange.h"
#include "gui/Dialog.h"
#include "gui/IpAddressCtrl.h"
#include "settings/BuilderDefaults.h"
#include "settings/dialogs/SettingsKeys.h"

#include <QComboBox>
#include <QSlider>

CFieldValues::CFieldValues(std::span<const SettingField> fields) {
    for (const SettingField& field : fields)
        Add(field);
}

void CFieldValues::Add(const SettingField& field) {
    m_values.push_back({&field});
}

void CFieldValues::Read(IProfile& profile, CDialog& dialog) {
    const SettingsKeys keys(profile);
    for (Value& value : m_values) {
        const SettingField& field = *value.field;
        switch (field.kind) {
        case SettingFieldKind::Text:
            value.text = keys.Text(field.key, field.from == SettingFieldDefault::Shipped
                                                  ? ShippedBuilderDefault(field.key).value_or(
                                                        std::string(field.defaultText))
                                                  : std::string(field.defaultText));
            break;
        case SettingFieldKind::Address: {
            const std::int64_t fallback = field.from == SettingFieldDefault::Builder
                                              ? BuilderDefault(field.key)
                                              : field.defaultNumber;
            dialog.Item<CIpAddressCtrl>(field.id)->SetAddress(
                keys.Address(field.key, static_cast<std::uint32_t>(fallback)));
            break;
        }
        case SettingFieldKind::List: {
            auto* combo = dialog.Item<QComboBox>(field.id);
            const int index = keys.Number(field.key, static_cast<int>(field.defaultNumber));
            combo->setCurrentIndex(index >= 0 && index < combo->count() ? index : -1);
            break;
        }
        case SettingFieldKind::Slider:
            dialog.Item<QSlider>(field.id)->setRange(field.min, field.max);
            value.number = keys.Number(field.key, static_cast<int>(field.defaultNumber));
            break;
        default:
            value.number = keys.Number(field.key, static_cast<int>(field.defaultNumber));
        }
    }
}

void CFieldValues::Exchange(CDataExchange& dx) {
    for (Value& value : m_values) {
        const SettingField& field = *value.field;
        switch (field.kind) {
        case SettingFieldKind::Text:
            DDX_Text(dx, field.id, value.text);
            DDV_MaxChars(dx, value.text, field.max);
            break;
        case SettingFieldKind::Number:
            DDX_Text(dx, field.id, value.number);
            DDV_MinMaxInt(dx, value.number, field.min, field.max);
            break;
        case SettingFieldKind::Check:
            DDX_Check(dx, field.id, value.number);
            break;
        case SettingFieldKind::Slider:
            DDX_Slider(dx, field.id, value.number);
            break;
        case SettingFieldKind::Choice:
            DDX_CBIndex(dx, field.id, value.number);
            break;
        case SettingFieldKind::List:
        case SettingFieldKind::Address:
        case SettingFieldKind::Kept:
            break;
        }
    }
}

void CFieldValues::Write(IProfile& profile, const CDialog& dialog) const {
    SettingsKeys keys(profile);
    for (const Value& value : m_values) {
        const SettingField& field = *value.field;
        switch (field.kind) {
        case SettingFieldKind::Text:
            keys.SetText(field.key, value.text);
            break;
        case SettingFieldKind::Address: {
            std::uint32_t address = 0;
            dialog.Item<CIpAddressCtrl>(field.id)->GetAddress(address);
            keys.SetAddress(field.key, address);
            break;
        }
        case SettingFieldKind::List:
            keys.SetNumber(field.key, dialog.Item<QComboBox>(field.id)->currentIndex());
            break;
        default:
            keys.SetNumber(field.key, value.number);
        }
    }
}
