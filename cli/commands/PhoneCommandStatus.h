// The exit status of a phone command's outcome, for every command that runs one.
#pragma once

#include "cli/Command.h"
#include "link/commands/PhoneCommands.h"

inline int ExitStatusOf(CommandStatus status) {
    switch (status) {
    case CommandStatus::Done:
        return kExitDone;
    case CommandStatus::Cancelled:
        return kExitRefused;
    case CommandStatus::Failed:
        break;
    }
    return kExitFailed;
}
