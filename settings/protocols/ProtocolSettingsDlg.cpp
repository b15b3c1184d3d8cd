#include "settings/protocols/ProtocolSettingsDlg.h"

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
        if (const SettingField* field = FindProtocolField(control.id))
            m_fields.Add(*field);
        if (control.kind == ControlKind::Edit && (control.style & ES_PASSWORD))
            AddPasswordReveal(Item<QLineEdit>(control.id));
    }
}

void CProtocolSettingsDlg::OnInitDialog() {
    FillLists(LanguageOfOkButton());
    m_fields.Read(m_profile, *this);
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

void CProtocolSettingsDlg::DoDataExchange(CDataExchange& dx) {
    m_fields.Exchange(dx);
}

void CProtocolSettingsDlg::OnOK() {
    if (!UpdateData(true))
        return;
    m_fields.Write(m_profile, *this);
    EndDialog(IDOK);
}
