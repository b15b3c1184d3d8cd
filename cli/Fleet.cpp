#include "cli/Fleet.h"

#include "cli/CommonOptions.h"
#include "cli/OverlayProfile.h"
#include "discovery/PhoneDiscovery.h"
#include "platform/ProfileValues.h"
#include "platform/TextFile.h"
#include "settings/BuilderDefaults.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <set>
#include <thread>

namespace {

constexpr int kDefaultParallel = 8;
constexpr int kMostParallel = 64;
// A list longer than any lab or factory line is a mistake, not a fleet.
constexpr std::size_t kMostPhones = 1024;
constexpr std::string_view kPhoneMark = "{phone}";

// The phone commands that take a phone, and those of them that write a file.
const std::set<std::string, std::less<>> kPhoneCommands = {
    "update-pflash",  "update-program", "update-ring",   "update-digitmap",   "update-alternate",
    "load-sdram",     "save-sdram",     "save-settings", "load-settings",     "save-phonebook",
    "load-phonebook", "backup",         "restore",       "read-settings-area"};
const std::set<std::string, std::less<>> kFileWriters = {
    "save-sdram", "save-settings", "save-phonebook", "backup", "read-settings-area"};

std::mutex g_output;
// The overall bar, when there is one; drawn and cleared under g_output.
CliProgress* g_bar = nullptr;
// Clears the bar's line, so that a message or result line does not run into it.
constexpr const char* kClearBarLine = "\r\x1b[K";

void ClearBar() {
    if (g_bar)
        std::fputs(kClearBarLine, stderr);
}

// The runs' messages, one whole line at a time, each after the phone it is about.
class FleetPrompt : public CliPrompt {
public:
    explicit FleetPrompt(std::string phone) : m_phone(std::move(phone)) {}
    int MessageBox(std::string_view text, unsigned style = MB_OK) override {
        std::lock_guard lock(g_output);
        m_message = text;
        ClearBar();
        return CliPrompt::MessageBox(m_phone + ": " + std::string(text), style);
    }
    const std::string& Message() const { return m_message; }

private:
    std::string m_phone;
    std::string m_message;
};

// The run's profile, shared by the phones' threads.
class LockedProfile : public IProfile {
public:
    explicit LockedProfile(IProfile& profile) : m_profile(profile) {}
    int GetProfileInt(std::string_view section, std::string_view key,
                      int defaultValue) const override {
        std::lock_guard lock(m_mutex);
        return m_profile.GetProfileInt(section, key, defaultValue);
    }
    std::string GetProfileString(std::string_view section, std::string_view key,
                                 std::string_view defaultValue = {}) const override {
        std::lock_guard lock(m_mutex);
        return m_profile.GetProfileString(section, key, defaultValue);
    }
    void WriteProfileInt(std::string_view section, std::string_view key, int value) override {
        std::lock_guard lock(m_mutex);
        m_profile.WriteProfileInt(section, key, value);
    }
    void WriteProfileString(std::string_view section, std::string_view key,
                            std::string_view value) override {
        std::lock_guard lock(m_mutex);
        m_profile.WriteProfileString(section, key, value);
    }

private:
    IProfile& m_profile;
    mutable std::mutex m_mutex;
};

std::string Seconds(double seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", seconds);
    return text;
}

int Usage(const std::string& message) {
    std::fprintf(stderr, "vortool-cli: %s\n", message.c_str());
    return kExitUsage;
}

std::string Trimmed(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
        text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.remove_suffix(1);
    return std::string(text);
}

// Adds address (from where, for messages) once; false with a message.
bool AddPhone(const std::string& address, const std::string& where,
              std::vector<std::string>& phones, std::string& error) {
    std::uint32_t parsed = 0;
    if (!ParsePhoneAddress(address, parsed) || !IsPhoneAddress(parsed)) {
        error = where + address + " is no address of a phone";
        return false;
    }
    if (std::find(phones.begin(), phones.end(), address) == phones.end())
        phones.push_back(address);
    if (phones.size() > kMostPhones) {
        error = "more than " + std::to_string(kMostPhones) + " phones in one run";
        return false;
    }
    return true;
}

constexpr std::string_view kDiscover = "discover";
constexpr double kDefaultDiscoverSeconds = 2; // as list-phones listens
constexpr double kLongestDiscoverSeconds = 60;

// "discover" or "discover:SECONDS": the phones that answer the discovery probe meanwhile.
bool DiscoverPhones(const std::string& value, IProfile& profile, std::vector<std::string>& phones,
                    std::string& error) {
    double seconds = kDefaultDiscoverSeconds;
    if (value.size() > kDiscover.size()) {
        const char* begin = value.data() + kDiscover.size() + 1;
        const char* end = value.data() + value.size();
        const auto [stop, failed] = std::from_chars(begin, end, seconds);
        if (value[kDiscover.size()] != ':' || failed != std::errc() || stop != end ||
            seconds <= 0 || seconds > kLongestDiscoverSeconds) {
            error = "--phones discover:SECONDS takes seconds above 0, at most 60";
            return false;
        }
    }
    const DiscoveryPorts ports = DiscoveryPortsFromProfile(profile);
    CPhoneAnswerList list;
    CPhoneDiscovery discovery(&list, ComputerAddresses(profile), ports);
    const bool probed = discovery.Start();
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
    discovery.Stop();
    if (!probed) {
        error = ProbeFailedText(ports.probe);
        return false;
    }
    std::vector<PhoneAnswer> answers = list.Answers();
    std::stable_sort(
        answers.begin(), answers.end(),
        [](const PhoneAnswer& a, const PhoneAnswer& b) { return a.address < b.address; });
    for (const PhoneAnswer& answer : answers)
        if (!AddPhone(answer.address, "--phones discover: ", phones, error))
            return false;
    if (answers.empty())
        error = "--phones discover: no phone answered within " + Seconds(seconds) + " s";
    return !answers.empty();
}

bool ReadPhones(const RunOptions& common, IProfile& profile, std::vector<std::string>& phones,
                int& parallel, std::string& error) {
    for (const auto& [name, value] : common) {
        if (name == "--phone" && !AddPhone(value, "--phone: ", phones, error))
            return false;
        if (name == "--parallel") {
            const auto [end, failed] =
                std::from_chars(value.data(), value.data() + value.size(), parallel);
            if (failed != std::errc() || end != value.data() + value.size() || parallel < 1 ||
                parallel > kMostParallel) {
                error = "--parallel takes a number from 1 to " + std::to_string(kMostParallel);
                return false;
            }
        }
        if (name != "--phones")
            continue;
        if (value.starts_with(kDiscover)) {
            if (!DiscoverPhones(value, profile, phones, error))
                return false;
            continue;
        }
        TextReader file;
        if (!file.Open(value)) {
            error = "--phones: " + value + ": Can not open source file";
            return false;
        }
        std::string line;
        for (int number = 1; file.ReadLine(line); ++number) {
            const std::string address = Trimmed(line.substr(0, line.find('#')));
            if (!address.empty() &&
                !AddPhone(address, value + ":" + std::to_string(number) + ": ", phones, error))
                return false;
        }
    }
    if (phones.empty())
        error = "--phones: the list names no phone";
    return !phones.empty();
}

std::string ForPhone(const std::string& file, const std::string& phone) {
    std::string out = file;
    for (std::size_t at = out.find(kPhoneMark); at != std::string::npos;
         at = out.find(kPhoneMark, at + phone.size()))
        out.replace(at, kPhoneMark.size(), phone);
    return out;
}

std::string AbsolutePath(const std::string& file) {
    std::error_code error;
    const std::filesystem::path path = std::filesystem::absolute(file, error);
    return error ? file : path.lexically_normal().string();
}

// "update-program" -> "Update program".
std::string Title(std::string name) {
    std::replace(name.begin(), name.end(), '-', ' ');
    name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
    return name;
}

struct PhoneResult {
    int status = kExitFailed;
    double seconds = 0;
};

void PrintResult(const FleetRun& run, const std::string& phone, const PhoneResult& result,
                 const std::string& message) {
    std::lock_guard lock(g_output);
    ClearBar();
    const bool done = result.status == kExitDone;
    if (run.json) {
        std::string line =
            "{\"command\":" + JsonString(run.command.name) + ",\"phone\":" + JsonString(phone) +
            ",\"ok\":" + (done ? "true" : "false") + ",\"seconds\":" + Seconds(result.seconds);
        if (!done)
            line += ",\"message\":" + JsonString(message.empty() ? "failed" : message);
        std::printf("%s}\n", line.c_str());
    } else if (done) {
        std::printf("%s: done in %s s\n", phone.c_str(), Seconds(result.seconds).c_str());
    } else {
        std::printf("%s: %s: %s\n", phone.c_str(),
                    result.status == kExitRefused ? "refused" : "failed",
                    message.empty() ? "failed" : message.c_str());
    }
    std::fflush(stdout);
    if (g_bar)
        g_bar->StepIt();
}

PhoneResult RunOnPhone(const FleetRun& run, IProfile& shared, const std::string& phone,
                       bool answered) {
    const auto start = std::chrono::steady_clock::now();
    OverlayProfile profile(shared);
    std::string error;
    ApplyCommonOption(profile, "--phone", phone, error);
    FleetPrompt prompt(phone);
    prompt.SetAssumeYes(answered);
    prompt.SetCommandName(run.command.name);
    std::vector<std::string> files;
    for (const std::string& file : run.files) {
        files.push_back(ForPhone(file, phone));
        prompt.QueueFile(AbsolutePath(files.back()));
    }
    CliProgress progress(ProgressMode::None);
    CliContext context{profile, prompt, files, run.own, progress, false, {}};
    context.command = run.command.name;
    prompt.SetStrict(context.Has("--strict"));
    PhoneResult result;
    result.status = run.command.run(context);
    if (result.status == kExitFailed && prompt.Refused())
        result.status = kExitRefused;
    result.seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    PrintResult(run, phone, result, prompt.Message());
    return result;
}

} // namespace

bool NamesSeveralPhones(const RunOptions& common) {
    int phones = 0;
    for (const auto& [name, value] : common)
        phones += name == "--phone" ? 1 : name == "--phones" ? 2 : 0;
    return phones > 1;
}

int RunOnPhones(const FleetRun& run) {
    std::vector<std::string> phones;
    int parallel = kDefaultParallel;
    std::string error;
    if (!ReadPhones(run.common, run.profile, phones, parallel, error)) {
        // A discovery that found nothing leaves nothing to do; that is no usage error.
        std::fprintf(stderr, "vortool-cli: %s\n", error.c_str());
        return error.starts_with("--phones discover: no phone") ? kExitFailed : kExitUsage;
    }
    if (!kPhoneCommands.contains(run.command.name))
        return Usage(run.command.name + " takes one phone at a time");
    if (kFileWriters.contains(run.command.name) && phones.size() > 1 &&
        (run.files.empty() || run.files[0].find(kPhoneMark) == std::string::npos))
        return Usage("with several phones, " + run.command.name +
                     "'s file argument names each phone's file with {phone} (for example "
                     "'settings-{phone}.txt')");

    // One question for everything the run will write to the phones.
    const bool writes = !kFileWriters.contains(run.command.name);
    if (writes) {
        CliPrompt prompt;
        prompt.SetAssumeYes(run.yes);
        if (!prompt.AskYesNo(Title(run.command.name) + " on " + std::to_string(phones.size()) +
                             " phones?"))
            return kExitRefused;
    }

    CliProgress bar(ProgressMode::Bar);
    if (run.progress == ProgressMode::Bar) {
        bar.Open();
        bar.SetRange(0, static_cast<int>(phones.size()));
        bar.SetStep(1);
        bar.SetStatus("phones done");
        g_bar = &bar;
    }
    // The shipped builder defaults load on their first use; that is here, before the phones'
    // threads build their settings records from them.
    ShippedBuilderDefault("Mac1");
    LockedProfile shared(run.profile);
    std::vector<PhoneResult> results(phones.size());
    std::atomic<std::size_t> next = 0;
    std::vector<std::thread> workers;
    const std::size_t threads = std::min(phones.size(), static_cast<std::size_t>(parallel));
    for (std::size_t t = 0; t < threads; ++t)
        workers.emplace_back([&] {
            for (std::size_t i = next++; i < phones.size(); i = next++)
                results[i] = RunOnPhone(run, shared, phones[i], writes || run.yes);
        });
    for (std::thread& worker : workers)
        worker.join();
    if (g_bar) {
        bar.Close();
        g_bar = nullptr;
    }

    const auto done = static_cast<std::size_t>(
        std::count_if(results.begin(), results.end(),
                      [](const PhoneResult& r) { return r.status == kExitDone; }));
    const std::size_t failed = phones.size() - done;
    if (run.json)
        std::printf("{\"command\":%s,\"ok\":%s,\"phones\":%zu,\"done\":%zu,\"failed\":%zu}\n",
                    JsonString(run.command.name).c_str(), failed == 0 ? "true" : "false",
                    phones.size(), done, failed);
    else
        std::printf("%zu phones: %zu done, %zu failed\n", phones.size(), done, failed);
    return failed == 0 ? kExitDone : kExitFailed;
}
