// SPDX-License-Identifier: MIT
#include "convert_module.h"

#include <dlfcn.h>
#include <filesystem>
#include <iostream>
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
        const char* why = error ? error.message().c_str() : dlerror();
        std::cerr << "maillor convert : le module " << module.string()
                  << " ne se charge pas : " << (why != nullptr ? why : "") << '\n';
        return 2;
    }
    return convert(argc, argv);
}

} // namespace maillor
