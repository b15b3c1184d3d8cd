#include "res/tests/SourceMessages.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// C++ tokens, enough of them to follow string expressions: comments and preprocessor lines
// are dropped, string literals decoded.
struct Token {
    enum Kind { Identifier, String, Other } kind;
    std::string text;
    int line;
};

bool IsIdentifierChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

char Unescape(char c) {
    switch (c) {
    case 'n':
        return '\n';
    case 't':
        return '\t';
    case 'r':
        return '\r';
    case '0':
        return '\0';
    default:
        return c;
    }
}

std::vector<Token> Tokenize(const std::string& source) {
    std::vector<Token> tokens;
    int line = 1;
    bool lineStart = true;
    for (std::size_t i = 0; i < source.size();) {
        const char c = source[i];
        if (c == '\n') {
            ++line;
            ++i;
            lineStart = true;
            continue;
        }
        if (std::isspace(static_cast<unsigned char>(c))) {
            ++i;
            continue;
        }
        if (c == '#' && lineStart) { // a preprocessor line, with its continuations
            while (i < source.size() && !(source[i] == '\n' && source[i - 1] != '\\')) {
                line += source[i] == '\n';
                ++i;
            }
            continue;
        }
        lineStart = false;
        if (source.compare(i, 2, "//") == 0) {
            i = source.find('\n', i);
            i = i == std::string::npos ? source.size() : i;
            continue;
        }
        if (source.compare(i, 2, "/*") == 0) {
            const std::size_t end = source.find("*/", i + 2);
            const std::size_t stop = end == std::string::npos ? source.size() : end + 2;
            line += static_cast<int>(std::count(source.begin() + i, source.begin() + stop, '\n'));
            i = stop;
            continue;
        }
        if (source.compare(i, 2, "R\"") == 0) { // R"delimiter( ... )delimiter"
            const std::size_t open = source.find('(', i);
            const std::string close = ")" + source.substr(i + 2, open - i - 2) + "\"";
            const std::size_t end = source.find(close, open);
            const std::string text = source.substr(open + 1, end - open - 1);
            tokens.push_back({Token::String, text, line});
            line += static_cast<int>(std::count(text.begin(), text.end(), '\n'));
            i = end + close.size();
            continue;
        }
        if (c == '"' || c == '\'') {
            std::string text;
            std::size_t j = i + 1;
            for (; j < source.size() && source[j] != c; ++j)
                text += source[j] == '\\' ? Unescape(source[++j]) : source[j];
            tokens.push_back({c == '"' ? Token::String : Token::Other, text, line});
            i = j + 1;
            continue;
        }
        if (IsIdentifierChar(c)) {
            std::size_t j = i;
            while (j < source.size() && (IsIdentifierChar(source[j]) || source[j] == '\''))
                ++j;
            const std::string word = source.substr(i, j - i);
            // u8"..." and the like are string literals too.
            const bool prefix = j < source.size() && source[j] == '"' &&
                                (word == "u8" || word == "L" || word == "u" || word == "U");
            if (!prefix)
                tokens.push_back({Token::Identifier, word, line});
            i = j;
            continue;
        }
        static const char* const kPairs[] = {"::", "->", "+=", "==", "!=", "<=", ">=", "&&", "||"};
        const auto* pair = std::find_if(std::begin(kPairs), std::end(kPairs), [&](const char* p) {
            return source.compare(i, 2, p) == 0;
        });
        const std::size_t length = pair != std::end(kPairs) ? 2 : 1;
        tokens.push_back({Token::Other, source.substr(i, length), line});
        i += length;
    }
    return tokens;
}

bool Is(const Token& token, const char* text) {
    return token.kind != Token::String && token.text == text;
}

// The index of the token that closes the bracket opened at open.
std::size_t Closing(const std::vector<Token>& tokens, std::size_t open) {
    int depth = 0;
    for (std::size_t i = open; i < tokens.size(); ++i) {
        if (Is(tokens[i], "(") || Is(tokens[i], "{") || Is(tokens[i], "["))
            ++depth;
        else if (Is(tokens[i], ")") || Is(tokens[i], "}") || Is(tokens[i], "]"))
            if (--depth == 0)
                return i;
    }
    return tokens.size();
}

struct Range {
    std::size_t begin, end; // tokens [begin, end)
    bool Empty() const { return begin >= end; }
};

// The parts of range separated by separator outside brackets (and, for ",", outside
// template brackets too).
std::vector<Range> Split(const std::vector<Token>& tokens, Range range, const char* separator) {
    std::vector<Range> parts;
    int depth = 0, angles = 0;
    std::size_t start = range.begin;
    for (std::size_t i = range.begin; i < range.end; ++i) {
        const Token& token = tokens[i];
        if (Is(token, "(") || Is(token, "{") || Is(token, "["))
            ++depth;
        else if (Is(token, ")") || Is(token, "}") || Is(token, "]"))
            --depth;
        else if (*separator == ',' && Is(token, "<"))
            ++angles;
        else if (*separator == ',' && Is(token, ">") && angles > 0)
            --angles;
        else if (depth == 0 && angles == 0 && Is(token, separator)) {
            parts.push_back({start, i});
            start = i + 1;
        }
    }
    parts.push_back({start, range.end});
    return parts;
}

struct Function {
    std::string name;
    std::vector<std::string> params;
    Range body;
    std::size_t file;
};

struct File {
    std::string path; // relative to the root
    std::vector<Token> tokens;
};

// A parameter's name: the last identifier before any default value.
std::string ParamName(const std::vector<Token>& tokens, Range param) {
    const Range declared = Split(tokens, param, "=").front();
    for (std::size_t i = declared.end; i > declared.begin; --i)
        if (tokens[i - 1].kind == Token::Identifier)
            return tokens[i - 1].text;
    return {};
}

// The function bodies of file: a "{" right after a parameter list (and its qualifiers)
// outside any other function.
void FindFunctions(const File& file, std::size_t fileIndex, std::vector<Function>& functions) {
    const std::vector<Token>& tokens = file.tokens;
    static const std::set<std::string> kQualifiers = {"const", "override", "noexcept", "final",
                                                      "mutable"};
    static const std::set<std::string> kStatements = {"if", "for", "while", "switch", "catch"};
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        if (!Is(tokens[i], "{"))
            continue;
        std::size_t close = i;
        while (close > 0 && tokens[close - 1].kind == Token::Identifier &&
               kQualifiers.contains(tokens[close - 1].text))
            --close;
        if (close == 0 || !Is(tokens[close - 1], ")"))
            continue;
        // Back to the "(" that the ")" closes.
        std::size_t open = close - 1;
        for (int depth = 0; open > 0; --open) {
            if (Is(tokens[open], ")"))
                ++depth;
            else if (Is(tokens[open], "(") && --depth == 0)
                break;
        }
        if (open == 0 || tokens[open - 1].kind != Token::Identifier ||
            kStatements.contains(tokens[open - 1].text))
            continue;
        Function function{tokens[open - 1].text, {}, {i + 1, Closing(tokens, i)}, fileIndex};
        for (const Range param : Split(tokens, {open + 1, close - 1}, ","))
            function.params.push_back(ParamName(tokens, param));
        functions.push_back(function);
        i = function.body.end; // what lies inside belongs to this function
    }
}

// Two words or more: a message, where a single word or a file name (a part of a file
// name that a helper passes on beside its message) is not.
bool IsSentence(const std::string& text) {
    std::istringstream words(text);
    int count = 0;
    for (std::string word; words >> word;)
        count += std::any_of(word.begin(), word.end(),
                             [](char c) { return std::isalpha(static_cast<unsigned char>(c)); });
    return count >= 2;
}

class MessageCollector {
public:
    explicit MessageCollector(std::vector<File> files) : m_files(std::move(files)) {
        for (std::size_t f = 0; f < m_files.size(); ++f)
            FindFunctions(m_files[f], f, m_functions);
        FindConstants();
    }

    std::vector<SourceMessage> Collect() {
        for (const Function& function : m_functions)
            ForEachCall(function, [&](std::size_t name, Range argumentList) {
                const std::string& callee = Tokens(function)[name].text;
                if (callee != "MessageBox" && callee != "MessageBoxAbout" && callee != "AskYesNo")
                    return;
                const std::vector<Range> arguments = Split(Tokens(function), argumentList, ",");
                const std::size_t index = callee == "MessageBoxAbout" ? 1 : 0;
                if (index < arguments.size())
                    AddMessages(function, arguments[index]);
            });
        // Helpers that take the message, or a part of it, as a parameter: what their
        // callers pass. Each found helper may name further ones.
        for (std::size_t done = 0; done < m_helpers.size(); ++done) {
            const auto [helper, index] = m_helpers[done];
            for (const Function& function : m_functions)
                ForEachCall(function, [&](std::size_t name, Range argumentList) {
                    if (Tokens(function)[name].text != helper)
                        return;
                    const std::vector<Range> arguments = Split(Tokens(function), argumentList, ",");
                    if (index < arguments.size())
                        AddMessages(function, arguments[index]);
                });
        }
        return m_messages;
    }

private:
    const std::vector<Token>& Tokens(const Function& function) const {
        return m_files[function.file].tokens;
    }

    // Calls in the body of function: the callee's token and the tokens of its arguments.
    template <class Visit> void ForEachCall(const Function& function, Visit visit) const {
        const std::vector<Token>& tokens = Tokens(function);
        for (std::size_t i = function.body.begin; i + 1 < function.body.end; ++i)
            if (tokens[i].kind == Token::Identifier && Is(tokens[i + 1], "("))
                visit(i, Range{i + 2, Closing(tokens, i + 1)});
    }

    // Constants with a string value outside functions: kName = "...".
    void FindConstants() {
        for (const File& file : m_files) {
            const std::vector<Token>& tokens = file.tokens;
            for (std::size_t i = 0; i + 2 < tokens.size(); ++i)
                if (tokens[i].kind == Token::Identifier && Is(tokens[i + 1], "=") &&
                    tokens[i + 2].kind == Token::String &&
                    (i + 3 == tokens.size() || Is(tokens[i + 3], ";")))
                    m_constants.emplace(tokens[i].text, tokens[i + 2].text);
        }
    }

    void AddMessages(const Function& function, Range expression) {
        const std::string where =
            m_files[function.file].path + ":" +
            std::to_string(
                Tokens(function)[std::min(expression.begin, function.body.end - 1)].line);
        for (const std::string& pattern : Patterns(function, expression, 0))
            if (IsSentence(pattern) && m_seen.insert(pattern).second)
                m_messages.push_back({Numbered(pattern), where});
    }

    // "\x01" stands for a value until the pattern is complete; then they become %1, %2, ...
    static constexpr char kValue = '\x01';
    static std::string Numbered(const std::string& pattern) {
        std::string numbered;
        int next = 1;
        for (char c : pattern)
            numbered += c == kValue ? "%" + std::to_string(next++) : std::string(1, c);
        return numbered;
    }

    // The texts expression can have in function: its literal parts, with kValue for each
    // part that is a value.
    std::vector<std::string> Patterns(const Function& function, Range expression, int depth) {
        if (depth > 4)
            return {std::string(1, kValue)};
        std::vector<std::string> patterns = {""};
        for (const Range operand : Split(Tokens(function), expression, "+")) {
            std::vector<std::string> next;
            for (const std::string& part : Operand(function, operand, depth))
                for (const std::string& before : patterns)
                    next.push_back(before + part);
            patterns = std::move(next);
        }
        return patterns;
    }

    std::vector<std::string> Operand(const Function& function, Range operand, int depth) {
        const std::vector<Token>& tokens = Tokens(function);
        if (operand.Empty())
            return {""};
        if (std::all_of(tokens.begin() + operand.begin, tokens.begin() + operand.end,
                        [](const Token& token) { return token.kind == Token::String; })) {
            std::string text;
            for (std::size_t i = operand.begin; i < operand.end; ++i)
                text += tokens[i].text;
            return {text};
        }
        // std::string(x), std::string_view(x), std::string{x}: x itself.
        if (operand.end - operand.begin >= 5 && Is(tokens[operand.begin], "std") &&
            (Is(tokens[operand.begin + 2], "string") ||
             Is(tokens[operand.begin + 2], "string_view")) &&
            Closing(tokens, operand.begin + 3) == operand.end - 1)
            return Patterns(function, {operand.begin + 4, operand.end - 1}, depth + 1);
        if (operand.end - operand.begin == 1 && tokens[operand.begin].kind == Token::Identifier)
            return Named(function, tokens[operand.begin].text, depth);
        // A call of a function of the sources that makes the text: what it returns.
        if (tokens[operand.begin].kind == Token::Identifier && Is(tokens[operand.begin + 1], "(") &&
            Closing(tokens, operand.begin + 1) == operand.end - 1) {
            std::vector<std::string> returned;
            for (const Function& maker : m_functions)
                if (maker.name == tokens[operand.begin].text)
                    for (const Range value : Returns(maker))
                        for (const std::string& pattern : Patterns(maker, value, depth + 1))
                            returned.push_back(pattern);
            if (!returned.empty())
                return returned;
        }
        return {std::string(1, kValue)};
    }

    // A name in a message: a parameter (its callers are followed), a local text (its first
    // value, and what the first "+=" adds), or a constant.
    std::vector<std::string> Named(const Function& function, const std::string& name, int depth) {
        const auto param = std::find(function.params.begin(), function.params.end(), name);
        if (param != function.params.end()) {
            const std::pair<std::string, std::size_t> helper = {
                function.name, static_cast<std::size_t>(param - function.params.begin())};
            if (std::find(m_helpers.begin(), m_helpers.end(), helper) == m_helpers.end())
                m_helpers.push_back(helper);
            return {std::string(1, kValue)};
        }
        const std::vector<Token>& tokens = Tokens(function);
        for (std::size_t i = function.body.begin; i + 1 < function.body.end; ++i) {
            if (!Is(tokens[i], name.c_str()) || !Is(tokens[i + 1], "=") ||
                tokens[i - 1].kind != Token::Identifier)
                continue;
            const std::size_t end =
                std::find_if(tokens.begin() + i, tokens.begin() + function.body.end,
                             [](const Token& t) { return Is(t, ";"); }) -
                tokens.begin();
            std::vector<std::string> patterns = Patterns(function, {i + 2, end}, depth + 1);
            for (std::size_t j = end; j + 1 < function.body.end; ++j) {
                if (!Is(tokens[j], name.c_str()) || !Is(tokens[j + 1], "+="))
                    continue;
                const std::size_t addedEnd =
                    std::find_if(tokens.begin() + j, tokens.begin() + function.body.end,
                                 [](const Token& t) { return Is(t, ";"); }) -
                    tokens.begin();
                std::vector<std::string> longer;
                for (const std::string& added : Patterns(function, {j + 2, addedEnd}, depth + 1))
                    for (const std::string& before : patterns)
                        longer.push_back(before + added);
                patterns = std::move(longer);
                break;
            }
            return patterns;
        }
        if (const auto constant = m_constants.find(name); constant != m_constants.end())
            return {constant->second};
        return {std::string(1, kValue)};
    }

    // The expressions that function returns.
    std::vector<Range> Returns(const Function& function) const {
        const std::vector<Token>& tokens = Tokens(function);
        std::vector<Range> values;
        for (std::size_t i = function.body.begin; i < function.body.end; ++i)
            if (Is(tokens[i], "return")) {
                std::size_t end = i + 1;
                while (end < function.body.end && !Is(tokens[end], ";"))
                    ++end;
                values.push_back({i + 1, end});
            }
        return values;
    }

    std::vector<File> m_files;
    std::vector<Function> m_functions;
    std::map<std::string, std::string> m_constants;
    std::vector<std::pair<std::string, std::size_t>> m_helpers;
    std::set<std::string> m_seen;
    std::vector<SourceMessage> m_messages;
};

} // namespace

std::vector<SourceMessage> MessagesInSources(const fs::path& root,
                                             const std::vector<std::string>& folders) {
    std::vector<File> files;
    for (const std::string& folder : folders)
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root / folder)) {
            const fs::path& path = entry.path();
            const std::string relative = fs::relative(path, root).generic_string();
            if (!entry.is_regular_file() || relative.find("/tests/") != std::string::npos ||
                (path.extension() != ".cpp" && path.extension() != ".h"))
                continue;
            std::ifstream in(path, std::ios::binary);
            std::stringstream text;
            text << in.rdbuf();
            files.push_back({relative, Tokenize(text.str())});
        }
    std::sort(files.begin(), files.end(),
              [](const File& a, const File& b) { return a.path < b.path; });
    return MessageCollector(std::move(files)).Collect();
}
