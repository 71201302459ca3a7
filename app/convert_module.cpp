// SPDX-License-Identifier: MIT
// maillor convert as a module that main.cpp loads only for that command, so
// that the window's start-up maps neither PROJ, its libraries nor the
// converter's threads.

#include "convert_module.h"

#include "table/convert_command.h"

extern "C" __attribute__((visibility("default"))) int maillorConvert(int argc, char** argv) {
    return maillor::runConvert(argc, argv);
}
