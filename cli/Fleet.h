// A phone command on many phones in one run: "--phone ADDR" given more than once, or
// "--phones FILE" (one address a line; "#" begins a comment; blank lines are skipped).
// "--parallel N" (1 to 64, 8 by default) phones are served at a time, each with a link,
// settings image, profile overlay and prompt of its own. A file argument may name each
// phone's file with "{phone}" (the phone's address); a command that writes a file must.
// A command that writes to the phones asks once for all of them ("Update program on 20
// phones?"; --yes answers it). Each phone's result is a line ("127.0.0.5: done in 3.2 s",
// "127.0.0.7: failed: MESSAGE"), then a summary ("20 phones: 19 done, 1 failed"); with --json
// an object per phone (with "phone" and "ok") and one for the summary. Exit status 0 only
// when every phone was done, 1 otherwise; 2 for a usage error, 3 when the question was
// refused. On a terminal one bar shows how many phones are done.
#pragma once

#include "cli/Command.h"

#include <string>
#include <utility>
#include <vector>

using RunOptions = std::vector<std::pair<std::string, std::string>>;

// True when the common options name more than one phone (or a list of phones).
bool NamesSeveralPhones(const RunOptions& common);

struct FleetRun {
    const Command& command;
    const RunOptions& common;
    const RunOptions& own;
    const std::vector<std::string>& files;
    IProfile& profile; // the run's profile, with its options applied
    bool json = false;
    bool yes = false;
    // A bar: one overall bar of the phones done, redrawn under the lines above it.
    ProgressMode progress = ProgressMode::None;
};

int RunOnPhones(const FleetRun& run);
