#include "web/dialogs/GenHttpDlg.h"

#include "gui/DataExchange.h"
#include "res/GenHttpDialogResource.h"
#include "web/WebLists.h"

#include <QComboBox>

using namespace gen_http_ids;

namespace {

QString ListText(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

CGenHttpDlg::CGenHttpDlg(IProfile& profile, IPrompt& prompt, QWidget* parent)
    : CDialog(kGenHttpDialogTemplate, prompt, parent), m_profile(profile) {
    MapClicked(IDC_CHOOSE_OUTPUT_DIR, [this] { RunButton([this] { OnChooseOutputDir(); }); });
    MapClicked(IDC_BROWSE_SOURCE, [this] {
        RunButton([this] { m_commonFiles = BrowseSourceFiles(Prompt(), m_pageNum); });
    });
    MapClicked(IDC_BROWSE_SETTINGS,
               [this] { RunButton([this] { m_settingsFile = BrowseSettingsFile(Prompt()); }); });
    MapClicked(IDC_START_COMMON, [this] {
        RunButton([this] { m_generator.StartCommonPages(Settings(), m_commonFiles, Prompt()); });
    });
    MapClicked(IDC_START_SETTINGS, [this] {
        RunButton([this] { m_generator.StartSettingsPage(Settings(), m_settingsFile, Prompt()); });
    });
}

void CGenHttpDlg::OnInitDialog() {
    if (auto* webTypes = Item<QComboBox>(IDC_WEB_TYPE)) {
        webTypes->clear();
        for (std::string_view name : WebTypeNames())
            webTypes->addItem(ListText(name));
    }
    if (auto* languages = Item<QComboBox>(IDC_WEB_LANGUAGE)) {
        languages->clear();
        for (const WebLanguage& language : WebLanguages())
            languages->addItem(ListText(language.name));
    }
    const GenHttpSettings saved = LoadGenHttpSettings(m_profile);
    m_webType = saved.webType;
    m_language = saved.language;
    m_replaceTitle = saved.replaceTitle ? 1 : 0;
    m_hidePassword = saved.hidePassword ? 1 : 0;
    m_pageNum = saved.pageNum;
    m_outputDir = QString::fromStdString(saved.outputDir);
    CDialog::OnInitDialog();
}

void CGenHttpDlg::DoDataExchange(CDataExchange& dx) {
    DDX_CBIndex(dx, IDC_WEB_TYPE, m_webType);
    DDX_CBIndex(dx, IDC_WEB_LANGUAGE, m_language);
    DDX_Check(dx, IDC_REPLACE_TITLE, m_replaceTitle);
    DDX_Check(dx, IDC_HIDE_PASSWORD, m_hidePassword);
    DDX_Text(dx, IDC_OUTPUT_DIR, m_outputDir);
    // Last, so that a page count that is no number holds back no other value.
    DDX_Text(dx, IDC_PAGE_NUM, m_pageNum);
}

GenHttpSettings CGenHttpDlg::Settings() const {
    GenHttpSettings settings;
    settings.webType = m_webType;
    settings.language = m_language;
    settings.replaceTitle = m_replaceTitle != 0;
    settings.hidePassword = m_hidePassword != 0;
    settings.pageNum = m_pageNum;
    settings.outputDir = m_outputDir.toStdString();
    return settings;
}

template <class Work> void CGenHttpDlg::RunButton(Work work) {
    if (!UpdateData(true))
        return;
    work();
    UpdateData(false);
}

void CGenHttpDlg::OnChooseOutputDir() {
    if (const std::optional<std::string> folder = Prompt().ChooseFile({.folder = true}))
        m_outputDir = QString::fromStdString(*folder);
}

void CGenHttpDlg::OnCancel() {
    // A refused page count keeps its old value; the dialog still closes with the rest.
    UpdateData(true);
    SaveGenHttpSettings(m_profile, Settings());
    EndDialog(IDCANCEL);
}
