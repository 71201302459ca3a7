#pragma once
// SPDX-License-Identifier: MIT
// Where the table converter's module lies, from the folder of the program:
// the same relative place in the build tree and once installed. Its one
// entry point, loaded by name:
//   extern "C" int maillorConvert(int argc, char** argv);

namespace maillor {

constexpr const char* kConvertModule = "../lib/maillor/convert.so";

// Runs maillor convert from the module: argv[0] is "convert". A module that
// cannot be loaded is reported on standard error, with status 2.
int runConvertModule(int argc, char** argv);

} // namespace maillor
