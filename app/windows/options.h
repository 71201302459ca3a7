// SPDX-License-Identifier: MIT
// The options of maillor.exe and maillor.com, with the Linux program's texts.

#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace maillor::windows {

// What the program says before it ends; UTF-8.
struct Answer {
    int status = 0;
    std::string out; // --help, --version
    std::string err; // a refused argument, followed by the usage
};

// args are the arguments after the program's name. Nothing when the window
// is to open. --help wins over --version; any unknown option or argument is
// refused, even after --help.
std::optional<Answer> answerOptions(std::span<const std::string_view> args,
                                    std::string_view version);

// The words of a command line, quoted and escaped by the rules of the
// Microsoft C runtime: blanks separate, double quotes group, a backslash
// escapes a quote only when it precedes one.
std::vector<std::string> splitCommandLine(std::string_view line);

} // namespace maillor::windows
