#pragma once
// SPDX-License-Identifier: MIT
// The table converter's module, convert.so in MAILLOR_MODULE_DIR. Its one
// entry point, loaded by name:
//   extern "C" int maillorConvert(int argc, char** argv);

namespace maillor {

// Runs maillor convert from the module: argv[0] is "convert". A module that
// cannot be loaded is reported on standard error, with status 2.
int runConvertModule(int argc, char** argv);

} // namespace maillor
