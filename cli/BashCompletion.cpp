#include "cli/BashCompletion.h"

#include "cli/Command.h"
#include "cli/CommonOptions.h"

#include <map>
#include <set>

namespace {

// A word as a bash single-quoted string.
std::string Quoted(std::string_view word) {
    // Bash expands nothing inside single quotes, so only the quote itself needs care: it closes
    // the string, adds an escaped quote and opens the string again. The word a'b becomes 'a'\''b'.
    std::string out = "'";
    for (char c : word)
        out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

std::string Joined(const auto& words) {
    std::string out;
    for (const std::string& word : words)
        out += (out.empty() ? "" : " ") + word;
    return out;
}

// The order of the tests matters: a value for the preceding option comes first, then option names,
// then command words and files. The "+set" test tells an option with an empty list, which
// completes file names, from one that takes no value. After "convert " the prefix is "convert ",
// so "convert hex-to-header" offers "hex-to-header".
constexpr const char* kFunctions = R"BASH(
_vortool_cli_files() {
    compopt -o filenames 2>/dev/null
    local file
    while IFS= read -r file; do
        COMPREPLY+=("$file")
    done < <(compgen -f -- "$1")
}

_vortool_cli() {
    local cur=${COMP_WORDS[COMP_CWORD]} prev=
    ((COMP_CWORD > 1)) && prev=${COMP_WORDS[COMP_CWORD - 1]}
    COMPREPLY=()

    # The leading words name the command, as vortool-cli reads its line.
    local -a lead=()
    local i
    for ((i = 1; i < COMP_CWORD; i++)); do
        [[ ${COMP_WORDS[i]} == -* ]] && break
        lead+=("${COMP_WORDS[i]}")
    done
    local leading=0
    ((i == COMP_CWORD)) && leading=1
    local help=0 typed="${lead[*]}"
    if [[ ${lead[0]} == help ]]; then
        help=1
        typed="${lead[*]:1}"
    fi

    # The value of "--name VALUE", or of "--name=VALUE" (bash splits the word at "=").
    local option=$prev
    if [[ $cur == = ]]; then
        cur=
    elif [[ $prev == = ]] && ((COMP_CWORD > 2)); then
        option=${COMP_WORDS[COMP_CWORD - 2]}
    fi
    if [[ $option == --* && -n ${_vortool_cli_values[$option]+set} ]]; then
        if [[ -n ${_vortool_cli_values[$option]} ]]; then
            COMPREPLY=($(compgen -W "${_vortool_cli_values[$option]}" -- "$cur"))
        else
            _vortool_cli_files "$cur"
        fi
        return
    fi

    # The longest command name made of the words typed.
    local command= name
    for name in "${_vortool_cli_commands[@]}"; do
        if [[ $typed == "$name" || $typed == "$name "* ]] && ((${#name} > ${#command})); then
            command=$name
        fi
    done

    if [[ $cur == -* ]]; then
        if ((help)); then
            COMPREPLY=($(compgen -W '--man --bash-completion' -- "$cur"))
        else
            # A command's own options and the common ones it takes; before a command, the
            # common ones.
            local options=$_vortool_cli_common
            [[ -n $command ]] && options=${_vortool_cli_options[$command]}
            COMPREPLY=($(compgen -W "$options" -- "$cur"))
        fi
        return
    fi

    if ((leading)); then
        # The next word of every command name that goes on from the words typed.
        local -A next=()
        local prefix=${typed:+$typed }
        for name in "${_vortool_cli_commands[@]}"; do
            [[ $name == "$prefix"* && $name != "$prefix" ]] || continue
            name=${name#"$prefix"}
            next[${name%% *}]=1
        done
        ((${#lead[@]} == 0)) && next[help]=1
        ((${#next[@]})) && COMPREPLY=($(compgen -W "${!next[*]}" -- "$cur"))
        if [[ -z $command ]] || ((help)); then
            return
        fi
    fi
    _vortool_cli_files "$cur"
}
complete -F _vortool_cli vortool-cli
)BASH";

} // namespace

std::string BashCompletionScript() {
    std::map<std::string, std::string> values; // option -> its choices ("": a file name)
    std::set<std::string> common;
    for (const CommonOption& option : CommonOptions())
        common.insert(option.name);

    std::string script = "# bash completion of vortool-cli: made by \"vortool-cli help "
                         "--bash-completion\" from its commands.\n\n_vortool_cli_commands=(\n";
    for (const Command& command : RegisteredCommands())
        script += "    " + Quoted(command.name) + "\n";
    script += ")\ndeclare -gA _vortool_cli_options=(\n";
    for (const Command& command : RegisteredCommands()) {
        std::set<std::string> options;
        for (const DeclaredOption& option : DeclaredOptions(command)) {
            options.insert(option.name);
            if (option.takesValue())
                values.try_emplace(option.name, Joined(option.choices));
        }
        script += "    [" + Quoted(command.name) + "]=" + Quoted(Joined(options)) + "\n";
    }
    script += ")\n# The options that take a value, with its choices (empty: a file name).\n"
              "declare -gA _vortool_cli_values=(\n";
    for (const auto& [option, choices] : values)
        script += "    [" + option + "]=" + Quoted(choices) + "\n";
    script += ")\n_vortool_cli_common=" + Quoted(Joined(common)) + "\n";
    return script + kFunctions;
}
