#include "table/proj_api.h"

#ifdef MAILLOR_PROJ_LIBRARY
#include <dlfcn.h>
#endif

namespace maillor {

namespace {

struct Loaded {
    ProjApi api;
    std::string error;
};

Loaded load() {
    Loaded loaded;
#ifdef MAILLOR_PROJ_LIBRARY
    // Kept open until the process ends: PROJ's contexts live until then.
    void* library = dlopen(MAILLOR_PROJ_LIBRARY, RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) {
        loaded.error = std::string("la bibliothèque PROJ (") + MAILLOR_PROJ_LIBRARY +
                       ") est introuvable : installez le paquet " + MAILLOR_PROJ_PACKAGE;
        return loaded;
    }
#define MAILLOR_PROJ_LOAD(name)                                                                    \
    loaded.api.name = reinterpret_cast<decltype(&::name)>(dlsym(library, #name));                  \
    if (loaded.api.name == nullptr) {                                                              \
        loaded.error = std::string("la bibliothèque PROJ (") + MAILLOR_PROJ_LIBRARY +              \
                       ") n'a pas la fonction " #name;                                             \
        return loaded;                                                                             \
    }
    MAILLOR_PROJ_FUNCTIONS(MAILLOR_PROJ_LOAD)
#undef MAILLOR_PROJ_LOAD
#else
#define MAILLOR_PROJ_LINKED(name) loaded.api.name = &::name;
    MAILLOR_PROJ_FUNCTIONS(MAILLOR_PROJ_LINKED)
#undef MAILLOR_PROJ_LINKED
#endif
    return loaded;
}

} // namespace

const ProjApi* projApi(std::string& error) {
    static const Loaded loaded = load();
    if (!loaded.error.empty()) {
        error = loaded.error;
        return nullptr;
    }
    return &loaded.api;
}

} // namespace maillor
