// CGenHttpDlg (dialog 135, "Generate Http Files"): the web pages of the phone into the C
// headers of its web server. Starts from the profile section "GenHttp" and writes it back
// only when it closes (Cancel is its one way out); the protocol type of the last settings
// section it generated stays for its later runs.
#pragma once

#include "gui/Dialog.h"
#include "web/GenHttp.h"

#include <QString>
#include <string>
#include <vector>

class IProfile;

class CGenHttpDlg : public CDialog {
public:
    CGenHttpDlg(IProfile& profile, IPrompt& prompt, QWidget* parent = nullptr);

    int ProtocolType() const { return m_generator.ProtocolType(); }
    const std::vector<std::string>& CommonPageFiles() const { return m_commonFiles; }
    const std::string& SettingsPageFile() const { return m_settingsFile; }

protected:
    void OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;
    void OnCancel() override;
    // Enter does not close it: the values go back to the profile only through Cancel.
    void OnOK() override {}

private:
    // A button's work, once the controls were read without a refused entry.
    template <class Work> void RunButton(Work work);
    GenHttpSettings Settings() const;
    void OnChooseOutputDir();

    IProfile& m_profile;
    int m_webType = 0;
    int m_language = 0;
    int m_replaceTitle = 1;
    int m_hidePassword = 0;
    int m_pageNum = 0;
    QString m_outputDir;
    std::vector<std::string> m_commonFiles;
    std::string m_settingsFile;
    CHttpGenerator m_generator;
};
