#pragma once
// maillor convert: a whole table of positions converted at the command line,
// without the window.

#include "table/convert_table.h"

#include <iosfwd>
#include <span>
#include <string_view>

namespace maillor {

// args[0] is "convert". Reads the table from the file named in args, or from
// in; writes it to out and the messages to err. Returns the exit status: 0
// every row converted, 1 some rows not, 2 a usage error or an unusable input
// (nothing written then).
int runConvert(std::span<const std::string_view> args, std::istream& in, std::ostream& out,
               std::ostream& err, const PipelineSettings& settings = {});

// The same on the process's own arguments and standard streams.
int runConvert(int argc, char** argv);

// The text of maillor convert --help.
extern const std::string_view kConvertHelp;

} // namespace maillor
