/*
 * Runs the protocol settings dialogs from tables instead of code for each one. The constructor
 * matches the template's controls with the field table and keeps one Value per match in m_values.
 * On opening, the lists are filled and the profile keys read into m_values; DoDataExchange moves
 * the values between there and the controls, and OnOK writes them back once they pass the checks.
 * Cancelling leaves the profile untouched, because nothing is written before OnOK.
 */
#include "settings/protocols/ProtocolSettingsDlg.h"

#include "settings/BuilderDefaults.h"

#include "gui/DataExchange.h"
#include "platform/Profile.h"
#include "settings/SettingsRecord.h"
#include "settings/protocols/PasswordReveal.h"

#include <QComboBox>
#include <QLineEdit>

namespace {

// The OK button's texts that tell the language of the lists.
const char kChineseOk[] = "确  定";
const char kEnglishOk[] = "OK";

} // namespace

CProtocolSettingsDlg::CProtocolSettingsDlg(const DialogTemplate& dialogTemplate,
                                           std::span<const DialogList> lists, IProfile& profile,
                                           IPrompt& prompt, QWidget* parent)
    : CDialog(dialogTemplate, prompt, parent), m_profile(profile), m_lists(lists) {
    for (const ControlTemplate& control : dialogTemplate.controls) {
        // Controls without a field entry, such as buttons, get no value, so their numbers never
        // reach the profile.
        if (const ProtocolField* field = FindProtocolField(control.id))
            m_values.push_back({field});
        // Item is used already here, so this relies on the CDialog constructor having created the
        // controls.
        if (control.kind == ControlKind::Edit && (control.style & ES_PASSWORD))
            AddPasswordReveal(Item<QLineEdit>(control.id));
    }
}

void CProtocolSettingsDlg::OnInitDialog() {
    // The lists come first because a stored index can only select an entry that is already in the
    // combo box. Both steps precede the base class call, so it finds lists and values ready.
    FillLists(LanguageOfOkButton());
    ReadKeys();
    CDialog::OnInitDialog();
}

// The comparison is exact, including the two spaces in the Chinese text. Changing the button's
// text in a template or catalogue without changing these constants gives Unknown.
CProtocolSettingsDlg::ListLanguage CProtocolSettingsDlg::LanguageOfOkButton() const {
    QString text = GetDlgItemText(IDOK);
    if (text == QString::fromUtf8(kChineseOk))
        return ListLanguage::Chinese;
    if (text == QLatin1String(kEnglishOk))
        return ListLanguage::English;
    return ListLanguage::Unknown;
}

void CProtocolSettingsDlg::FillLists(ListLanguage language) {
    for (const DialogList& use : m_lists) {
        auto* combo = Item<QComboBox>(use.id);
        if (combo == nullptr)
            continue;
        // Cleared before the language is considered: with an Unknown language a two-language list
        // ends up empty, while a list with English entries only is still filled.
        combo->clear();
        std::span<const char* const> entries = use.list.english;
        if (!use.list.chinese.empty()) {
            if (language == ListLanguage::Unknown)
                continue;
            if (language == ListLanguage::Chinese)
                entries = use.list.chinese;
        }
        for (const char* entry : entries)
            combo->addItem(QString::fromUtf8(entry));
    }
}

void CProtocolSettingsDlg::ReadKeys() {
    for (Value& value : m_values) {
        const ProtocolField& field = *value.field;
        // For texts the stored value wins, then the shipped builder default, then the table's
        // text: "PhoneNumber" becomes "100" only when neither of the first two exists. Numbers,
        // checks and choices go straight to the table's default.
        if (field.kind == ProtocolFieldKind::Text)
            value.text = m_profile.GetProfileString(
                kPhoneSettingsSection, field.key,
                ShippedBuilderDefault(field.key).value_or(std::string(field.defaultText)));
        else
            value.number =
                m_profile.GetProfileInt(kPhoneSettingsSection, field.key, field.defaultNumber);
    }
}

// Serves both directions, with dx deciding which. The checks follow the exchange of the same
// value, as on saving they must see what was just read from the control.
void CProtocolSettingsDlg::DoDataExchange(CDataExchange& dx) {
    for (Value& value : m_values) {
        const ProtocolField& field = *value.field;
        switch (field.kind) {
        case ProtocolFieldKind::Check:
            DDX_Check(dx, field.id, value.number);
            break;
        case ProtocolFieldKind::Number:
            DDX_Text(dx, field.id, value.number);
            // The limits come from the field table, for example 0 to 254 for "Tos".
            DDV_MinMaxInt(dx, value.number, field.min, field.max);
            break;
        case ProtocolFieldKind::Text:
            DDX_Text(dx, field.id, value.text);
            DDV_MaxChars(dx, value.text, field.max);
            break;
        // Not range checked, as the index comes from the list itself; -1 stands for no selection.
        case ProtocolFieldKind::Choice:
            DDX_CBIndex(dx, field.id, value.number);
            break;
        }
    }
}

void CProtocolSettingsDlg::OnOK() {
    // When a check fails the dialog stays open and no key is written, so the profile never gets
    // part of an invalid input.
    if (!UpdateData(true))
        return;
    WriteKeys();
    EndDialog(IDOK);
}

// Writes the key of every field in the dialog, changed or not. A default that was only shown for a
// missing key is therefore stored after the first OK.
void CProtocolSettingsDlg::WriteKeys() const {
    for (const Value& value : m_values) {
        const ProtocolField& field = *value.field;
        if (field.kind == ProtocolFieldKind::Text)
            m_profile.WriteProfileString(kPhoneSettingsSection, field.key, value.text);
        else
            m_profile.WriteProfileInt(kPhoneSettingsSection, field.key, value.number);
    }
}
