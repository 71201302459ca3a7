// SPDX-License-Identifier: MIT

#include "options.h"

#include "usage.h"

namespace maillor::windows {

namespace {

std::string quoted(std::string_view text) {
    return "« " + std::string(text) + " »";
}

// Why the argument is refused, or an empty text for a known option.
std::string refusal(std::string_view arg, bool optionsEnded) {
    if (optionsEnded || arg.size() < 2 || arg[0] != '-')
        return "argument inattendu " + quoted(arg);
    const std::string_view name = arg.substr(0, arg.find('='));
    const bool known = name == "-h" || name == "--help" || name == "-v" || name == "--version";
    if (!known)
        return "option inconnue " + quoted(name);
    if (name.size() != arg.size())
        return "l'option " + quoted(name) + " ne prend pas de valeur";
    return {};
}

} // namespace

std::optional<Answer> answerOptions(std::span<const std::string_view> args,
                                    std::string_view version) {
    bool help = false;
    bool showVersion = false;
    bool optionsEnded = false;
    for (const std::string_view arg : args) {
        if (!optionsEnded && arg == "--") {
            optionsEnded = true;
            continue;
        }
        const std::string why = refusal(arg, optionsEnded);
        if (!why.empty())
            return Answer{2, {}, "maillor : " + why + "\n\n" + kUsage};
        help = help || arg == "-h" || arg == "--help";
        showVersion = showVersion || arg == "-v" || arg == "--version";
    }
    if (help)
        return Answer{0, kUsage, {}};
    if (showVersion)
        return Answer{0, "maillor " + std::string(version) + "\n", {}};
    return std::nullopt;
}

std::vector<std::string> splitCommandLine(std::string_view line) {
    std::vector<std::string> words;
    std::size_t i = 0;
    while (true) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t'))
            ++i;
        if (i >= line.size())
            return words;
        std::string word;
        bool inQuotes = false;
        for (; i < line.size() && (inQuotes || (line[i] != ' ' && line[i] != '\t')); ++i) {
            std::size_t slashes = 0;
            while (i < line.size() && line[i] == '\\') {
                ++slashes;
                ++i;
            }
            if (i < line.size() && line[i] == '"') {
                word.append(slashes / 2, '\\');
                if (slashes % 2 == 1) {
                    word += '"';
                } else if (inQuotes && i + 1 < line.size() && line[i + 1] == '"') {
                    word += '"'; // "" inside quotes is one quote
                    ++i;
                } else {
                    inQuotes = !inQuotes;
                }
                continue;
            }
            word.append(slashes, '\\');
            if (i >= line.size() || (!inQuotes && (line[i] == ' ' || line[i] == '\t')))
                break;
            word += line[i];
        }
        words.push_back(std::move(word));
    }
}

} // namespace maillor::windows
