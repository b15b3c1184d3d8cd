// "list-phones": the phones on the local network that answer the discovery probe, one row
// per answer with the columns of List Phones, sorted by address text as the list is.
#include "cli/Command.h"
#include "settings/PhoneDiscovery.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <thread>

namespace {

constexpr double kDefaultWaitSeconds = 2;
constexpr double kLongestWaitSeconds = 3600;

bool ParseSeconds(const std::string& text, double& seconds) {
    const char* end = text.data() + text.size();
    auto [stop, error] = std::from_chars(text.data(), end, seconds);
    return error == std::errc() && stop == end && seconds >= 0 && seconds <= kLongestWaitSeconds;
}

void PrintTable(const std::vector<PhoneAnswer>& answers) {
    std::array<std::size_t, kPhoneListColumns.size()> widths{};
    for (std::size_t c = 0; c < widths.size(); ++c)
        widths[c] = std::string_view(kPhoneListColumns[c].heading).size();
    for (const PhoneAnswer& answer : answers) {
        const auto columns = answer.Columns();
        for (std::size_t c = 0; c < widths.size(); ++c)
            widths[c] = std::max(widths[c], columns[c].size());
    }
    auto printRow = [&](const std::array<std::string, 8>& columns) {
        std::string line;
        for (std::size_t c = 0; c < columns.size(); ++c) {
            line += columns[c];
            if (c + 1 < columns.size())
                line += std::string(widths[c] - columns[c].size() + 2, ' ');
        }
        line.erase(line.find_last_not_of(' ') + 1);
        std::printf("%s\n", line.c_str());
    };
    std::array<std::string, 8> headings;
    for (std::size_t c = 0; c < headings.size(); ++c)
        headings[c] = kPhoneListColumns[c].heading;
    printRow(headings);
    for (const PhoneAnswer& answer : answers)
        printRow(answer.Columns());
}

std::string CsvField(const std::string& text) {
    if (text.find_first_of(",\"\r\n") == std::string::npos)
        return text;
    std::string quoted = "\"";
    for (char c : text)
        quoted += c == '"' ? "\"\"" : std::string(1, c);
    return quoted + "\"";
}

void PrintCsv(const std::vector<PhoneAnswer>& answers) {
    std::string header;
    for (const PhoneListColumn& column : kPhoneListColumns)
        header += (header.empty() ? "" : ",") + CsvField(column.heading);
    std::printf("%s\n", header.c_str());
    for (const PhoneAnswer& answer : answers) {
        std::string line;
        for (const std::string& text : answer.Columns())
            line += (line.empty() ? "" : ",") + CsvField(text);
        std::printf("%s\n", line.c_str());
    }
}

void PrintJson(const CliContext& cli, const std::vector<PhoneAnswer>& answers) {
    for (const PhoneAnswer& answer : answers)
        cli.PrintJson({{"address", JsonString(answer.address)},
                       {"mac", JsonString(answer.mac)},
                       {"firmware", JsonString(answer.firmware)},
                       {"ipType", JsonString(answer.ipType)},
                       {"protocol", JsonString(answer.protocol)},
                       {"phoneNumber", JsonString(answer.phoneNumber)},
                       {"loggedOn", answer.loggedOn == "Yes" ? "true" : "false"},
                       {"busy", answer.busy == "Yes" ? "true" : "false"}});
}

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
    PhoneAnswerList list;
    CPhoneDiscovery discovery(&list, ComputerAddresses(cli.profile), ports);
    const bool probed = discovery.Start();
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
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

    std::vector<PhoneAnswer> answers = list.Answers();
    std::stable_sort(
        answers.begin(), answers.end(),
        [](const PhoneAnswer& a, const PhoneAnswer& b) { return a.address < b.address; });
    if (answers.empty() && !failed)
        cli.prompt.MessageBox(Message("No phone answered within %g s", seconds));
    if (cli.json)
        PrintJson(cli, answers);
    else if (csv)
        PrintCsv(answers);
    else if (!answers.empty())
        PrintTable(answers);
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
