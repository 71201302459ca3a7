#pragma once
// maillor convert run through string streams, as the table suites drive it.

#include "table/convert_command.h"

#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace maillor::test_support {

struct Outcome {
    int code = -1;
    std::string out;
    std::string err;
};

// A row of a table of whole runs: the arguments after "convert", the table in,
// what comes out and the exit status.
struct TableCase {
    const char* name;
    std::vector<std::string_view> args;
    std::string input;
    std::string expected;
    int code;
};

inline Outcome run(std::vector<std::string_view> args, const std::string& input,
                   const PipelineSettings& settings = {}) {
    args.insert(args.begin(), "convert");
    std::istringstream in(input);
    std::ostringstream out;
    std::ostringstream err;
    Outcome result;
    result.code = runConvert(args, in, out, err, settings);
    result.out = out.str();
    result.err = err.str();
    return result;
}

} // namespace maillor::test_support
