// "Generate Http Files": the dialog's values, its file choices and the two generators its
// buttons start. The dialog and vortool-cli share these.
#pragma once

#include "platform/Profile.h"
#include "platform/Prompt.h"

#include <string>
#include <vector>

// The dialog's values, kept in the profile section "GenHttp".
struct GenHttpSettings {
    int webType = 0;  // index of WebTypeNames()
    int language = 0; // index of WebLanguages()
    bool replaceTitle = true;
    bool hidePassword = false;
    int pageNum = 0;
    std::string outputDir; // ends with the path separator
};

// A saved list index that names no entry selects the first.
GenHttpSettings LoadGenHttpSettings(const IProfile& profile);
void SaveGenHttpSettings(IProfile& profile, const GenHttpSettings& settings);

// "Browse source .htm files...": pageNum page files in page order; a cancel gives none.
std::vector<std::string> BrowseSourceFiles(IPrompt& prompt, int pageNum);
// "Browse settings .htm files...": the chosen file, or empty on cancel.
std::string BrowseSettingsFile(IPrompt& prompt);

// The generators. The protocol type of the last settings section stays for the next run, as
// the dialog keeps it, and the common pages are converted with it.
class CHttpGenerator {
public:
    // "Start common pages...": the pages in order into the two "web_common" headers. Headers
    // replace their old files only once complete; a page that cannot be read or has a format
    // error ends the run, and the headers then hold the pages before it.
    bool StartCommonPages(const GenHttpSettings& settings, const std::vector<std::string>& files,
                          IPrompt& prompt);
    // "Start settings page": one pair of headers for each section of the page.
    bool StartSettingsPage(const GenHttpSettings& settings, const std::string& file,
                           IPrompt& prompt);

    int ProtocolType() const { return m_protocolType; }
    // The headers the last run wrote, in order.
    const std::vector<std::string>& Written() const { return m_written; }

private:
    int m_protocolType = 0;
    std::vector<std::string> m_written;
};
