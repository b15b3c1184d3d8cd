#include "web/GenHttp.h"

#include "platform/TextFile.h"
#include "web/HttpHeaders.h"
#include "web/PageScanner.h"
#include "web/WebLists.h"

#include <set>
#include <string_view>

namespace {

constexpr const char* kSection = "GenHttp";
constexpr const char* kHtmlFilter = "Html files (*.htm)|*.htm|All files (*.*)|*.*||";
constexpr std::string_view kBeginMarker = "<!--begin=";
constexpr std::string_view kEndMarker = "<!--end-->";

// With 5 entries, 4 stays 4, while 5 and -1 both become 0.
int ListIndex(int saved, std::size_t count) {
    return saved >= 0 && static_cast<std::size_t>(saved) < count ? saved : 0;
}

// The dialog's lists always have an entry selected; an index beyond them stands for the
// first, as a saved one does.
GenHttpSettings WithListIndexes(GenHttpSettings settings) {
    settings.webType = ListIndex(settings.webType, WebTypeNames().size());
    settings.language = ListIndex(settings.language, WebLanguages().size());
    return settings;
}

// The result is a view into the caller's line and is good only until that line changes. A line of
// white space alone gives an empty view.
std::string_view WithoutLeadingSpace(std::string_view line) {
    const std::size_t first = line.find_first_not_of(" \t\r\n\v\f");
    return first == std::string_view::npos ? std::string_view() : line.substr(first);
}

// A page's lines without their leading white space, joined without line breaks; a line too
// long to keep is reported and left out.
std::string ReadPageText(TextReader& reader, const std::string& path, IPrompt& prompt) {
    std::string page, line;
    while (reader.ReadLine(line))
        if (reader.LineTooLong())
            prompt.MessageBox(LongLineMessage(path, reader.LineNumber()), MB_OK);
        else
            page += WithoutLeadingSpace(line);
    return page;
}

// The two headers of one output name. Each is written to a temporary file and replaces its
// old file only on Commit, so a failed run leaves the old headers intact.
class HeaderFiles {
public:
    HeaderFiles(IPrompt& prompt, std::vector<std::string>& written)
        : m_prompt(prompt), m_written(written) {}

    bool Open(const HeaderNames& names) {
        // The names are kept because later failures in Append and Commit still have to say which
        // file they concern.
        m_names = names;
        return Check(m_message.Open(m_names.message), m_names.message) &&
               Check(m_info.Open(m_names.info), m_names.info);
    }

    bool Append(std::string_view name, const std::string& page, const HttpInfoTable& info) {
        // Both headers get the page in the same call, and the info header takes the size of the
        // very text written to the message header, so the two stay in step.
        return Check(m_message.WriteText(MessageHeaderText(name, page)), m_names.message) &&
               Check(m_info.WriteText(InfoHeaderText(name, page.size(), info)), m_names.info);
    }

    bool Commit() {
        if (!Check(m_message.Commit(), m_names.message) || !Check(m_info.Commit(), m_names.info))
            return false;
        // Reached only when both files are in place, so the list never names half a pair.
        m_written.push_back(m_names.message);
        m_written.push_back(m_names.info);
        return true;
    }

private:
    // Hands ok back unchanged, so a chain of calls stops at the first failure and shows one
    // message for it.
    bool Check(bool ok, const std::string& path) {
        if (!ok)
            m_prompt.MessageBox("Can not create dest file " + path, MB_OK);
        return ok;
    }

    IPrompt& m_prompt;
    // The generator's own list, held by reference; it has to outlive this object.
    std::vector<std::string>& m_written;
    HeaderNames m_names;
    AtomicFileWriter m_message, m_info;
};

// Always returns false, so that a caller can report the line and fail in one statement.
bool RefuseLine(IPrompt& prompt, int number, std::string_view why, std::string_view line) {
    prompt.MessageBox("Settings Html line " + std::to_string(number) + " " + std::string(why) +
                          ": " + std::string(line),
                      MB_OK);
    return false;
}

// The name between the first "[" of a begin line and the next "]". Section names become
// file names in the output folder, so a name that would lead out of it is refused.
bool SectionName(std::string_view line, std::string& name, std::string_view& why) {
    const std::size_t open = line.find('[');
    // A missing opening bracket is passed on as npos, so the one test below covers both brackets.
    // The search starts after the opening bracket, so an earlier closing one does not count.
    const std::size_t close = open == std::string_view::npos ? open : line.find(']', open + 1);
    if (close == std::string_view::npos) {
        why = "has no section name in [ ]";
        return false;
    }
    name = line.substr(open + 1, close - open - 1);
    // The explicit length 3 brings the zero character into the set; without it the view would end
    // before that character. Two dots are refused anywhere in the name, so a..b fails too.
    if (name.empty() || name.find_first_of(std::string_view("/\\\0", 3)) != std::string::npos ||
        name.find("..") != std::string::npos) {
        why = "names a section that is no plain file name";
        return false;
    }
    return true;
}

} // namespace

// The keys must match those of SaveGenHttpSettings. On a first run the title is replaced and
// passwords are shown, as the defaults say.
GenHttpSettings LoadGenHttpSettings(const IProfile& profile) {
    GenHttpSettings settings;
    settings.webType = profile.GetProfileInt(kSection, "WebType", 0);
    settings.language = profile.GetProfileInt(kSection, "WebLanguage", 0);
    settings.replaceTitle = profile.GetProfileInt(kSection, "ReplaceTitle", 1) != 0;
    settings.hidePassword = profile.GetProfileInt(kSection, "HidePassword", 0) != 0;
    settings.pageNum = profile.GetProfileInt(kSection, "PageNum", 0);
    settings.outputDir = profile.GetProfileString(kSection, "OutputDir");
    return WithListIndexes(settings);
}

// Writes the values as they are; an index beyond its list is put right only when it is loaded or
// used.
void SaveGenHttpSettings(IProfile& profile, const GenHttpSettings& settings) {
    profile.WriteProfileInt(kSection, "WebType", settings.webType);
    profile.WriteProfileInt(kSection, "WebLanguage", settings.language);
    profile.WriteProfileInt(kSection, "ReplaceTitle", settings.replaceTitle ? 1 : 0);
    profile.WriteProfileInt(kSection, "HidePassword", settings.hidePassword ? 1 : 0);
    profile.WriteProfileInt(kSection, "PageNum", settings.pageNum);
    profile.WriteProfileString(kSection, "OutputDir", settings.outputDir);
}

// Asks once for each page. The order of choice counts, since StartCommonPages numbers the pages by
// their place in the list. Cancelling any dialog drops the files already chosen and gives an empty
// list.
std::vector<std::string> BrowseSourceFiles(IPrompt& prompt, int pageNum) {
    std::vector<std::string> files;
    for (int i = 0; i < pageNum; ++i) {
        const auto file = prompt.ChooseFile({true, kHtmlFilter, "*.htm", {}});
        if (!file)
            return {};
        files.push_back(*file);
    }
    return files;
}

std::string BrowseSettingsFile(IPrompt& prompt) {
    // A cancelled dialog gives an empty name, which StartSettingsPage answers with its own
    // message.
    return prompt.ChooseFile({true, kHtmlFilter, "*.htm", {}}).value_or(std::string());
}

bool CHttpGenerator::StartCommonPages(const GenHttpSettings& chosen,
                                      const std::vector<std::string>& files, IPrompt& prompt) {
    const GenHttpSettings settings = WithListIndexes(chosen);
    m_written.clear();
    BusyCursor busy(prompt);
    HeaderFiles headers(prompt, m_written);
    if (!headers.Open(
            MakeOutputNames(settings.outputDir, "web_common", settings.language, settings.webType)))
        return false;
    const HttpPageStyle style = {m_protocolType, settings.webType, settings.language,
                                 settings.hidePassword, settings.replaceTitle};
    for (std::size_t i = 0; i < files.size(); ++i) {
        TextReader reader;
        if (!reader.Open(files[i])) {
            prompt.MessageBoxAbout({.file = files[i]}, "Can not open source file", MB_OK);
            headers.Commit();
            return false;
        }
        std::string page;
        HttpInfoTable info;
        if (!ConvertPage(ReadPageText(reader, files[i], prompt), style, page, info)) {
            prompt.MessageBox("Source Html " + files[i] +
                                  " has format error, possibly space after \"name=\" !",
                              MB_OK);
            headers.Commit();
            return false;
        }
        if (!headers.Append("http_page" + std::to_string(i), page, info))
            return false;
    }
    return headers.Commit();
}

bool CHttpGenerator::StartSettingsPage(const GenHttpSettings& chosen, const std::string& file,
                                       IPrompt& prompt) {
    const GenHttpSettings settings = WithListIndexes(chosen);
    m_written.clear();
    if (file.empty()) {
        prompt.MessageBox("Please browse for the source file first!", MB_OK);
        return false;
    }
    TextReader reader;
    if (!reader.Open(file)) {
        prompt.MessageBoxAbout({.file = file}, "Can not open settings file", MB_OK);
        return false;
    }
    BusyCursor busy(prompt);
    std::string sectionText, sectionName, line;
    std::set<std::string> sectionsSeen; // a second section of a name would overwrite its files
    bool begun = false;
    int begunAt = 0;
    for (int number = 1; reader.ReadLine(line); ++number) {
        if (reader.LineTooLong()) {
            prompt.MessageBox(LongLineMessage(file, number), MB_OK);
            continue;
        }
        const std::string_view text = WithoutLeadingSpace(line);
        if (text.starts_with(kBeginMarker)) {
            std::string_view why;
            if (!SectionName(text, sectionName, why))
                return RefuseLine(prompt, number, why, text);
            if (!sectionsSeen.insert(sectionName).second)
                return RefuseLine(prompt, number, "repeats the section [" + sectionName + "]",
                                  text);
            begunAt = number;
            if (const int type = SectionProtocolType(sectionName); type >= 0)
                m_protocolType = type;
            begun = true;
        } else if (text.starts_with(kEndMarker)) {
            // A second end line would write the last section again over its headers.
            if (!begun)
                return RefuseLine(prompt, number, "ends a section that did not begin", text);
            const HttpPageStyle style = {m_protocolType, settings.webType, settings.language,
                                         settings.hidePassword, settings.replaceTitle};
            std::string page;
            HttpInfoTable info;
            if (!ConvertPage(sectionText, style, page, info)) {
                prompt.MessageBox(
                    "Settings Html has format error, possibly space after \"name=\" !", MB_OK);
                return false;
            }
            HeaderFiles headers(prompt, m_written);
            if (!headers.Open(MakeOutputNames(settings.outputDir, sectionName, settings.language,
                                              settings.webType)) ||
                !headers.Append(sectionName, page, info) || !headers.Commit())
                return false;
            sectionText.clear();
            begun = false;
        } else {
            sectionText += text;
        }
    }
    if (begun) {
        prompt.MessageBox("Settings Html line " + std::to_string(begunAt) + ": section [" +
                              sectionName + "] has no end line",
                          MB_OK);
        return false;
    }
    return true;
}
