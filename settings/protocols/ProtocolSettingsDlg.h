// CProtocolSettingsDlg: what the seven protocol settings dialogs share. A dialog is its
// template and its lists; the fields it edits are the controls of its template that are
// protocol fields (ProtocolFields.h). At opening it fills the lists, chooses their language
// by the text of its OK button and reads its keys of "PhoneSettings"; OK checks the entries
// and writes the keys; "Back" writes nothing.
#pragma once

#include "gui/Dialog.h"
#include "settings/protocols/ProtocolChoiceLists.h"
#include "settings/protocols/ProtocolFields.h"

#include <span>
#include <string>
#include <vector>

class IProfile;

class CProtocolSettingsDlg : public CDialog {
public:
    CProtocolSettingsDlg(const DialogTemplate& dialogTemplate, std::span<const DialogList> lists,
                         IProfile& profile, IPrompt& prompt, QWidget* parent);

protected:
    void OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;
    void OnOK() override;

private:
    enum class ListLanguage { English, Chinese, Unknown };
    ListLanguage LanguageOfOkButton() const;
    void FillLists(ListLanguage language);

    IProfile& m_profile;
    std::span<const DialogList> m_lists;
    CFieldValues m_fields; // in tab order
};
