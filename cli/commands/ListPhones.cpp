// "list-phones": the phones on the local network that answer the discovery probe, one row
// per answer with the columns of List Phones, sorted by address text as the list is.
#include "cli/Command.h"
#include "cli/PhoneTextOutput.h"
#include "cli/RunTime.h"
#include "discovery/PhoneDiscovery.h"
#include "platform/PhoneCodePage.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

namespace {

// Listens for phones for a fixed time and prints those that answered as a table, CSV or JSON.
// RunListPhones checks the options, lets CPhoneDiscovery fill a PhoneAnswerList while the main
// thread sleeps, stops it, and only then reads failures and answers. Failures are reported through
// the prompt and decide the exit status, but answers that did arrive are printed all the same. The
// three printers get the same sorted copy of the answers.
constexpr double kDefaultWaitSeconds = 2;
constexpr double kLongestWaitSeconds = 3600;

// The whole text must be a number: "2.5" passes, while "2s" stops before the end and an empty text
// gives an error. A NaN fails both range comparisons. The output may already be changed when the
// result is false, so a caller must not go on with it.
bool ParseSeconds(const std::string& text, double& seconds) {
    const char* end = text.data() + text.size();
    auto [stop, error] = std::from_chars(text.data(), end, seconds);
    return error == std::errc() && stop == end && seconds >= 0 && seconds <= kLongestWaitSeconds;
}

// The texts of a row as they are printed: phone texts from the phone's code page, every
// control character shown visibly (a table row or CSV field never splits), and the number of
// times the answer came.
using Row = std::array<std::string, kPhoneListColumns.size() + 1>;
constexpr const char* kAnswersHeading = "Answers";

Row PrintedRow(const PhoneAnswerRow& row, const std::string& codePage) {
    Row texts;
    const auto columns = row.answer.Columns();
    for (std::size_t c = 0; c < columns.size(); ++c)
        texts[c] = EscapeControls(PhoneBytesToUtf8(columns[c], codePage));
    texts.back() = std::to_string(row.count);
    return texts;
}

Row Headings() {
    Row headings;
    for (std::size_t c = 0; c < kPhoneListColumns.size(); ++c)
        headings[c] = kPhoneListColumns[c].heading;
    headings.back() = kAnswersHeading;
    return headings;
}

void PrintTable(const std::vector<Row>& rows) {
    std::array<std::size_t, Row().size()> widths{};
    for (const Row& row : rows)
        for (std::size_t c = 0; c < widths.size(); ++c)
            widths[c] = std::max(widths[c], TextWidth(row[c]));
    for (const Row& row : rows) {
        std::string line;
        for (std::size_t c = 0; c < row.size(); ++c) {
            line += row[c];
            if (c + 1 < row.size())
                line += std::string(widths[c] - TextWidth(row[c]) + 2, ' ');
        }
        line.erase(line.find_last_not_of(' ') + 1);
        std::printf("%s\n", line.c_str());
    }
}

std::string CsvField(const std::string& text) {
    if (text.find_first_of(",\"") == std::string::npos)
        return text;
    std::string quoted = "\"";
    for (char c : text)
        quoted += c == '"' ? "\"\"" : std::string(1, c);
    return quoted + "\"";
}

void PrintCsv(const std::vector<Row>& rows) {
    for (const Row& row : rows) {
        std::string line;
        for (const std::string& text : row)
            line += (line.empty() ? "" : ",") + CsvField(text);
        std::printf("%s\n", line.c_str());
    }
}

void PrintJson(const CliContext& cli, const std::vector<PhoneAnswerRow>& rows,
               const std::string& codePage) {
    const auto text = [&](const std::string& bytes) {
        return JsonString(PhoneBytesToUtf8(bytes, codePage));
    };
    for (const PhoneAnswerRow& row : rows) {
        const PhoneAnswer& answer = row.answer;
        cli.PrintJson({{"address", text(answer.address)},
                       {"mac", text(answer.mac)},
                       {"firmware", text(answer.firmware)},
                       {"ipType", text(answer.ipType)},
                       {"protocol", text(answer.protocol)},
                       {"phoneNumber", text(answer.phoneNumber)},
                       {"loggedOn", answer.loggedOn == "Yes" ? "true" : "false"},
                       {"busy", answer.busy == "Yes" ? "true" : "false"},
                       {"answers", std::to_string(row.count)}});
    }
}

// The text is cut at 255 characters, the buffer less its terminating NUL. The values go straight
// to snprintf and must match the format.
std::string Message(const char* format, auto... values) {
    char text[256];
    std::snprintf(text, sizeof text, format, values...);
    return text;
}

int RunListPhones(CliContext& cli) {
    const bool csv = cli.Has("--csv");
    if (csv && cli.json) {
        return cli.Usage("--json and --csv do not go together");
    }
    double seconds = kDefaultWaitSeconds;
    if (cli.Has("--wait") && !ParseSeconds(cli.Value("--wait"), seconds)) {
        return cli.Usage("--wait takes seconds from 0 to 3600");
    }

    const DiscoveryPorts ports = DiscoveryPortsFromProfile(cli.profile);
    CPhoneAnswerList list;
    // An interrupt ends the wait, not the program: what arrived is still printed.
    BlockStopSignals();
    CPhoneDiscovery discovery(&list, ComputerAddresses(cli.profile), ports);
    const bool probed = discovery.Start();
    const int interrupted = WaitForStop(seconds);
    discovery.Stop();

    bool failed = false;
    if (!probed) {
        cli.prompt.MessageBox(ProbeFailedText(ports.probe));
        failed = true;
    }
    for (std::uint16_t port : discovery.FailedListeners()) {
        cli.prompt.MessageBox(ListenerFailedText(port));
        failed = true;
    }

    std::vector<PhoneAnswerRow> rows = list.Rows();
    std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) {
        return a.answer.address < b.answer.address;
    });
    if (rows.empty() && !failed && !interrupted)
        cli.prompt.MessageBox(Message("No phone answered within %g s", seconds));
    if (const std::size_t dropped = list.Dropped())
        cli.prompt.MessageBox(Message("%zu more different answers were left out (at most %zu rows)",
                                      dropped, kPhoneListRowLimit));
    const std::string codePage = RunCodePage(cli.profile);
    std::vector<Row> printed;
    if (csv || !rows.empty())
        printed.push_back(Headings());
    for (const PhoneAnswerRow& row : rows)
        printed.push_back(PrintedRow(row, codePage));
    if (cli.json)
        PrintJson(cli, rows, codePage);
    else if (csv)
        PrintCsv(printed);
    else
        PrintTable(printed);
    if (interrupted) {
        cli.prompt.MessageBox("Interrupted; the answers that came are listed");
        return 128 + interrupted;
    }
    return failed ? kExitFailed : kExitDone;
}

} // namespace

static CommandRegistration listPhones({
    .name = "list-phones",
    .usage = "",
    .summary = "List the phones on the local network that answer the discovery probe",
    .files = 0,
    .options = {{"--wait", true, "how many seconds to listen for answers (default 2)"},
                {"--csv", false, "print the list as comma-separated values with a header line"}},
    .run = [](CliContext& cli) { return RunListPhones(cli); },
});
