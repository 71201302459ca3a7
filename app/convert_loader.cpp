// SPDX-License-Identifier: MIT
#include "convert_module.h"

#include <cstdio>
#include <dlfcn.h>
#include <filesystem>
#include <string>
#include <system_error>

namespace maillor {

// From the program's folder: the same relative place in the build tree and
// once installed.
constexpr const char* kConvertModule = "../" MAILLOR_MODULE_DIR "/convert.so";

int runConvertModule(int argc, char** argv) {
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    const std::filesystem::path module = program.parent_path() / kConvertModule;
    void* handle = error ? nullptr : dlopen(module.c_str(), RTLD_NOW | RTLD_LOCAL);
    using Convert = int (*)(int, char**);
    const auto convert =
        handle != nullptr ? reinterpret_cast<Convert>(dlsym(handle, "maillorConvert")) : nullptr;
    if (convert == nullptr) {
        // The message is kept: a pointer into the temporary would dangle.
        const char* failure = error ? nullptr : dlerror();
        const std::string why = error ? error.message() : failure != nullptr ? failure : "";
        // stdio, not iostream: <iostream> would set up the standard streams
        // and their locale at every start-up of the window.
        std::fprintf(stderr, "maillor convert : le module %s ne se charge pas : %s\n",
                     module.c_str(), why.c_str());
        return 2;
    }
    return convert(argc, argv);
}

} // namespace maillor
