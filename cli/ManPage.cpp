/*
 * Builds a manual page as one string of man(7) source: fixed prose held in constants and, between
 * it, entries made from the registered commands, the common options and the examples. CliManPage
 * appends the sections in their final order and keeps no state between calls. The constants are
 * roff source already and go in as they are, while text from the tables and the arguments passes
 * through Roff, for options by way of OptionTag. Each section ends with a line break, because roff
 * knows a request only at the start of a line.
 */
#include "cli/ManPage.h"

#include "cli/Command.h"
#include "cli/CommandExamples.h"
#include "cli/CommonOptions.h"

namespace {

// Text that roff shows as it is written: minus signs stay minus signs, so that options and
// command lines copy from the page as they must be typed.
std::string Roff(std::string_view text) {
    // Text must pass through here only once: a second pass would turn the backslash of \- into \e
    // and print it. For example, --page=3 becomes \-\-page=3.
    std::string out;
    for (char c : text) {
        switch (c) {
        case '\\':
            out += "\\e";
            break;
        case '-':
            out += "\\-";
            break;
        // A plain quote would end a quoted macro argument early; the version in .TH and the
        // example lines stand inside such quotes.
        case '"':
            out += "\\(dq";
            break;
        default:
            out += c;
        }
    }
    // A line that begins with a dot or an apostrophe would be read as a request.
    if (!out.empty() && (out[0] == '.' || out[0] == '\''))
        out.insert(0, "\\&");
    // Only the start of the text is guarded, not a line that begins inside it. The guard prints
    // nothing, so it does no harm when the text lands in mid-line: .ini becomes \&.ini.
    return out;
}

// The parts are escaped before the font changes go around them, since Roff would make the font
// escapes show as text. --page with the value N gives \fB\-\-page\fR \fIN\fR; an empty value
// leaves out the italic half.
std::string OptionTag(std::string_view name, std::string_view value) {
    std::string tag = "\\fB" + Roff(name) + "\\fR";
    if (!value.empty())
        tag += " \\fI" + Roff(value) + "\\fR";
    return tag;
}

// Escaped by hand, so it must not go through Roff. It has no heading of its own: CliManPage writes
// that before it.
constexpr const char* kDescription = R"(.B vortool\-cli
runs the commands of VorTool's main window and its file converters from a shell, for
scripts, factory lines and CI. Every command runs the same function as VorTool's button.
.PP
Files are given as arguments, source before destination; they answer the file choices
VorTool would ask for. The connection, COM port, flash page, chip type, save length and
codec come from the common options or, where none is given, from VorTool's profile, so that
a run does what VorTool would do with the same preferences. A run writes back to the profile
only the file names VorTool would remember.
.PP
A question VorTool asks (for instance \(dqAre you sure about flash page?\(dq) is answered yes
by
.BR \-\-yes ;
without it, vortool\-cli asks on a terminal and otherwise refuses.
Messages are VorTool's texts, on the standard error stream, and so is the progress of a
transfer: a bar on a terminal, plain lines otherwise.
.PP
.B vortool\-cli help
.I COMMAND
prints what this page says about one command.
.B vortool\-cli help \-\-man
prints this page, and
.B vortool\-cli help \-\-bash\-completion
the bash completion of the commands, their options and file arguments.
)";

// Two sections with their headings. The sample objects stand between .nf and .fi, without which
// roff would fill them like running text. .BR and .RB switch fonts from argument to argument
// without a space, which sets a roman comma or period right after a bold word.
constexpr const char* kJsonAndProgress = R"(.SH "JSON OUTPUT"
With
.BR \-\-json ,
every result is one JSON object on one line of the standard output (JSON Lines), for
instance
.PP
.nf
{"command":"save\-sdram","ok":true,"destination":"/tmp/sdram.dat","bytes":100}
{"command":"update\-ring","ok":false,"message":"update\-ring: /x/ring.dat: Can not open source file"}
.fi
.PP
Every object has
.B command
(the command's name) and
.B ok
(true, or false for a failure, usage errors included, with the
.B message
the standard error stream shows). A file read is
.B source
and a file written
.BR destination ;
several are the lists
.B sources
and
.BR destinations .
The other fields are the command's own; numbers are numbers and yes/no values true or false.
.B list\-phones
prints one object per phone,
.B debug
one per line of debug output
.RB ( time ,
.B sender
or null,
.BR text ),
.B audio\-test
one with the run's figures.
.SH PROGRESS
On the standard error stream.
.B \-\-progress bar
(the default on a terminal) redraws one line that fits the terminal at most ten times a
second, with the bytes done of the total, the rate and the time so far; a message, and
Ctrl+C, first end its line.
.B \-\-progress plain
(the default otherwise) prints at most one line a second, and
.B \-\-progress none
nothing. A transfer ends with one line such as \(dqWrote 65,536 bytes to 127.0.0.2 in 3.2 s
(20.0 KiB/s)\(dq, except with
.BR "\-\-progress none" .
)";

// The statuses are written out as literals, so a change to the exit codes has to be made here too.
// The ENVIRONMENT section follows in the same constant.
constexpr const char* kExitStatus = R"(.SH "EXIT STATUS"
.TP
.B 0
The command was done.
.TP
.B 1
The command failed; its message says why.
.TP
.B 2
Usage error: an unknown command or option, a wrong value or number of files.
.TP
.B 3
Refused or cancelled, for instance a question that no one could answer.
.SH ENVIRONMENT
.TP
.B VORTOOL_TRACE
.B \-
writes the diagnostic trace lines to the standard error stream; a file name appends them to
that file.
.TP
.B XDG_CONFIG_HOME
The folder of VorTool's profile, when set; by default
.IR ~/.config .
)";

constexpr const char* kSeeAlso = R"(.SH "SEE ALSO"
.BR VorTool (1),
.BR buildimg (1),
.BR vx_check (1),
.BR phonesim (1)
)";

} // namespace

std::string CliManPage(std::string_view version, std::string_view defaultsFile) {
    // The date argument of .TH is empty, so the page does not change with the day it is made. .nh
    // turns hyphenation off, which keeps long option names from being split at a line's end.
    std::string page =
        ".TH VORTOOL\\-CLI 1 \"\" \"VorTool " + Roff(version) + "\" \"VorTool\"\n.nh\n";
    page +=
        ".SH NAME\nvortool\\-cli \\- VorTool's phone commands and file converters from a shell\n";
    page += ".SH SYNOPSIS\n.B vortool\\-cli\n.I COMMAND\n.RI [ options ]\n.RI [ files ]\n.br\n"
            ".B vortool\\-cli help\n.RI [ COMMAND ]\n.br\n"
            ".B vortool\\-cli help\n.BR \\-\\-man \" | \" \\-\\-bash\\-completion\n";
    page += ".SH DESCRIPTION\n";
    page += kDescription;

    page += ".SH COMMANDS\n";
    for (const Command& command : RegisteredCommands()) {
        // .TP takes the next line as the tag and what follows as its indented text, so the name,
        // the options mark and the usage must stay on one line.
        page += ".TP\n\\fBvortool\\-cli " + Roff(command.name) + "\\fR [\\fIoptions\\fR]";
        if (!command.usage.empty())
            page += " " + Roff(command.usage);
        // The period is added here, so a summary is written without one. .RS indents the command's
        // options under its entry until the matching .RE.
        page += "\n" + Roff(command.summary) + ".\n.RS\n";
        // One pass splits the options: the command's own are written at once with their help,
        // while the common ones are gathered as tags for a single line after them, their help
        // having a section of its own.
        std::string common;
        for (const DeclaredOption& option : DeclaredOptions(command)) {
            if (option.common)
                common += (common.empty() ? "" : ", ") + OptionTag(option.name, option.value);
            else
                page += ".TP\n" + OptionTag(option.name, option.value) + "\n" + Roff(option.help) +
                        "\n";
        }
        page += ".PP\nCommon options: " + common + ".\n.RE\n";
    }

    // --help and --version are written by hand here; an entry for them in CommonOptions would list
    // them a second time.
    page += ".SH \"COMMON OPTIONS\"\nA command takes those of these options that its entry "
            "above names (\\fB\\-\\-profile\\fR and \\fB\\-\\-json\\fR always) and refuses "
            "the others as a usage error; \\fBvortool\\-cli help COMMAND\\fR lists them too. "
            "An option's value follows it as the next word or after an equals sign "
            "(\\fB\\-\\-page 3\\fR, \\fB\\-\\-page=3\\fR).\n"
            ".TP\n.BR \\-h \", \" \\-\\-help\n"
            "The help of the command (or of all commands) instead of running it.\n"
            ".TP\n.B \\-\\-version\nThe version of vortool\\-cli.\n";
    for (const CommonOption& option : CommonOptions()) {
        // The value may be a null pointer, from which no string_view may be built; the empty text
        // makes OptionTag leave the value out.
        page += ".TP\n" + OptionTag(option.name, option.value ? option.value : "") + "\n" +
                Roff(option.help) + "\n";
    }

    page += kJsonAndProgress;
    page += kExitStatus;
    page += ".SH FILES\n.TP\n.I \"~/.config/Dezoded Idavoverudozad/VorTool.ini\"\n"
            "VorTool's profile: the preferences the options default from, and the file names a "
            "run remembers.\n.B \\-\\-profile\nnames another one.\n";
    page += ".TP\n.I " + Roff(defaultsFile) +
            "\nThe defaults a settings record is built with where the profile lacks a key "
            "(the phone's built\\-in passwords).\n";

    page += ".SH EXAMPLES\n";
    for (const CommandExample& example : CommandExamples()) {
        // The whole command line is one quoted argument, which keeps its spacing; a quote inside
        // it arrives from Roff as \(dq and does not end it.
        page += ".TP\n.B \"" + Roff(example.line) + "\"\n";
        page += Roff(example.comment) + "\n";
    }
    page += kSeeAlso;
    return page;
}
