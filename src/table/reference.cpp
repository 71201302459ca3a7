#include "table/reference.h"

#include "table/proj_api.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#endif

namespace maillor {

namespace {

constexpr const char* kNtf = "EPSG:4275";

// Only called once Route::make has opened the library.
const ProjApi& api() {
    std::string unused;
    return *projApi(unused);
}

PJ_COORD coordinate(double east, double north) {
    PJ_COORD c{};
    c.v[0] = east;
    c.v[1] = north;
    return c;
}

struct KnownSystem {
    std::string_view name;
    std::string_view code;
};

constexpr KnownSystem kKnown[] = {
    {"wgs84", "EPSG:4326"},
    {"rgf93", "EPSG:4171"},
    {"lambert93", "EPSG:2154"},
    {"lambert2e", "EPSG:27572"},
};

std::string lower(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return out;
}

#ifdef _WIN32
// Where the installer puts the data: beside the program.
constexpr std::string_view kDataHint = "réinstallez Maillor, qui la met à côté de maillor.com";

// Windows has no shared folder of PROJ data: proj.db and the grid are beside
// the program, unless PROJ_DATA names another folder.
void findDataBesideProgram(PJ_CONTEXT* ctx) {
    if (std::getenv("PROJ_DATA") != nullptr) {
        return;
    }
    std::wstring path(32768, L'\0');
    const DWORD n = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    path.resize(n);
    path.resize(path.find_last_of(L"\\/") == std::wstring::npos ? 0 : path.find_last_of(L"\\/"));
    const int bytes = WideCharToMultiByte(CP_UTF8, 0, path.data(), static_cast<int>(path.size()),
                                          nullptr, 0, nullptr, nullptr);
    std::string folder(static_cast<std::size_t>(bytes), '\0');
    WideCharToMultiByte(CP_UTF8, 0, path.data(), static_cast<int>(path.size()), folder.data(),
                        bytes, nullptr, nullptr);
    const char* paths[] = {folder.c_str()};
    api().proj_context_set_search_paths(ctx, 1, paths);
}
#else
constexpr std::string_view kDataHint = "installez le paquet proj-data";
#endif

void logNothing(void*, int, const char*) {}

// A context that never goes to the network and keeps PROJ's own messages,
// in English, from the user's terminal. The level alone is not enough: PROJ
// writes some errors ("Cannot find proj.db") whatever the level, through the
// context's log function.
PJ_CONTEXT* quietContext() {
    PJ_CONTEXT* ctx = api().proj_context_create();
    api().proj_log_func(ctx, nullptr, logNothing);
    api().proj_log_level(ctx, PJ_LOG_NONE);
    api().proj_context_set_enable_network(ctx, 0);
#ifdef _WIN32
    findDataBesideProgram(ctx);
#endif
    return ctx;
}

struct Owned {
    PJ* pj = nullptr;
    Owned() = default;
    explicit Owned(PJ* p) : pj(p) {}
    Owned(const Owned&) = delete;
    Owned& operator=(const Owned&) = delete;
    ~Owned() { api().proj_destroy(pj); }
};

std::string_view reasonOf(int error) {
    switch (error) {
    case PROJ_ERR_COORD_TRANSFM_OUTSIDE_GRID:
        return kOutsideShiftGrid;
    case PROJ_ERR_COORD_TRANSFM_OUTSIDE_PROJECTION_DOMAIN:
        return kOutsideDomain;
    case PROJ_ERR_COORD_TRANSFM_INVALID_COORD:
        return kBadCoordinates;
    default:
        return kNoTransform;
    }
}

// What the coordinates of a system are: degrees, metres, or neither.
enum class Units { Degrees, Metres, Other };

Units unitsOf(PJ_CONTEXT* ctx, PJ* crs) {
    const PJ_TYPE type = api().proj_get_type(crs);
    if (type != PJ_TYPE_GEOGRAPHIC_2D_CRS && type != PJ_TYPE_PROJECTED_CRS) {
        return Units::Other;
    }
    const Owned cs(api().proj_crs_get_coordinate_system(ctx, crs));
    if (cs.pj == nullptr || api().proj_cs_get_axis_count(ctx, cs.pj) != 2) {
        return Units::Other;
    }
    for (int axis = 0; axis < 2; ++axis) {
        double factor = 0;
        if (!api().proj_cs_get_axis_info(ctx, cs.pj, axis, nullptr, nullptr, nullptr, &factor,
                                         nullptr, nullptr, nullptr)) {
            return Units::Other;
        }
        const bool degrees = std::fabs(factor - 0.017453292519943295) < 1e-15;
        const bool metres = factor == 1.0;
        if (type == PJ_TYPE_GEOGRAPHIC_2D_CRS ? !degrees : !metres) {
            return Units::Other;
        }
    }
    return type == PJ_TYPE_PROJECTED_CRS ? Units::Metres : Units::Degrees;
}

bool isCoarse(PJ_CONTEXT* ctx, PJ* op) {
    if (api().proj_coordoperation_has_ballpark_transformation(ctx, op)) {
        return true;
    }
    const char* text = api().proj_as_proj_string(ctx, op, PJ_PROJ_5, nullptr);
    if (text == nullptr) {
        return true;
    }
    const std::string_view steps = text;
    return steps.find("helmert") != std::string_view::npos ||
           steps.find("molodensky") != std::string_view::npos;
}

std::string gridName(std::string_view shortName) {
    // PROJ knows the grid by the name of its converted copy; Debian ships the original.
    if (shortName.find("ntf_r93") != std::string_view::npos) {
        return "ntf_r93.gsb";
    }
    return std::string(shortName);
}

std::string metres(double accuracy) {
    std::string text = std::to_string(accuracy);
    text.erase(text.find_last_not_of('0') + 1);
    if (text.back() == '.') {
        text.pop_back();
    }
    return text + " m";
}

std::string describe(PJ_CONTEXT* ctx, PJ* op) {
    std::string text = api().proj_get_name(op) != nullptr ? api().proj_get_name(op) : "?";
    const double accuracy = api().proj_coordoperation_get_accuracy(ctx, op);
    if (accuracy == 0) {
        text += ", exacte (changement de projection sans changement de datum)";
    } else if (accuracy > 0) {
        text += ", précision " + metres(accuracy);
    } else {
        text += ", précision inconnue";
    }
    for (int i = 0; i < api().proj_coordoperation_get_grid_used_count(ctx, op); ++i) {
        const char* shortName = nullptr;
        const char* fullName = nullptr;
        if (api().proj_coordoperation_get_grid_used(ctx, op, i, &shortName, &fullName, nullptr,
                                                    nullptr, nullptr, nullptr, nullptr)) {
            text += ", grille ";
            text += fullName != nullptr && *fullName != 0 ? fullName : gridName(shortName);
        }
    }
    return text;
}

} // namespace

std::optional<ReferenceSystem> referenceSystemNamed(std::string_view name) {
    const std::string key = lower(name);
    for (const KnownSystem& known : kKnown) {
        if (key == known.name) {
            return ReferenceSystem{key, std::string(known.code), key};
        }
    }
    constexpr std::string_view prefix = "epsg:";
    if (key.size() <= prefix.size() || key.size() > prefix.size() + 6 ||
        key.compare(0, prefix.size(), prefix) != 0) {
        return std::nullopt;
    }
    const std::string digits = key.substr(prefix.size());
    for (const char c : digits) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
    }
    return ReferenceSystem{"EPSG:" + digits, "EPSG:" + digits, "epsg" + digits};
}

struct Route::Shared {
    struct Worker {
        PJ_CONTEXT* ctx = nullptr;
        PJ* op = nullptr;
        std::vector<double> east; // the points before the call, for the reasons
        std::vector<double> north;
    };

    PJ_CONTEXT* ctx = nullptr;
    PJ* op = nullptr; // lon, lat or x, y order in and out
    std::mutex mutex;
    std::map<std::thread::id, Worker> workers;

    ~Shared() {
        for (auto& [id, worker] : workers) {
            api().proj_destroy(worker.op);
            api().proj_context_destroy(worker.ctx);
        }
        api().proj_destroy(op);
        api().proj_context_destroy(ctx);
    }

    // PROJ contexts are not shared between threads: each thread has its own.
    Worker& local() {
        std::lock_guard lock(mutex);
        Worker& worker = workers[std::this_thread::get_id()];
        if (worker.op == nullptr) {
            worker.ctx = quietContext();
            worker.op = api().proj_clone(worker.ctx, op);
        }
        return worker;
    }
};

Route::Route(std::unique_ptr<Shared> shared, std::string description, bool projected)
    : shared_(std::move(shared)), description_(std::move(description)), projected_(projected) {}

Route::~Route() = default;

std::unique_ptr<Route> Route::make(const ReferenceSystem& system, Direction direction,
                                   std::string& error) {
    if (projApi(error) == nullptr) {
        return nullptr;
    }
    auto shared = std::make_unique<Shared>();
    shared->ctx = quietContext();
    PJ_CONTEXT* ctx = shared->ctx;
    const Owned ntf(api().proj_create(ctx, kNtf));
    const Owned other(api().proj_create(ctx, system.code.c_str()));
    if (ntf.pj == nullptr) {
        error = "la base de données de PROJ (proj.db) est introuvable : " + std::string(kDataHint);
        return nullptr;
    }
    if (other.pj == nullptr || !api().proj_is_crs(other.pj)) {
        error = "PROJ ne connaît pas le système " + system.name;
        return nullptr;
    }
    const Units units = unitsOf(ctx, other.pj);
    if (units == Units::Other) {
        error = system.name +
                " n'est ni un système de latitudes et longitudes en degrés ni une projection "
                "en mètres";
        return nullptr;
    }

    PJ_OPERATION_FACTORY_CONTEXT* factory =
        api().proj_create_operation_factory_context(ctx, nullptr);
    api().proj_operation_factory_context_set_spatial_criterion(
        ctx, factory, PROJ_SPATIAL_CRITERION_PARTIAL_INTERSECTION);
    api().proj_operation_factory_context_set_grid_availability_use(
        ctx, factory, PROJ_GRID_AVAILABILITY_USED_FOR_SORTING);
    api().proj_operation_factory_context_set_allow_ballpark_transformations(ctx, factory, 0);
    const bool from = direction == Direction::FromNtf;
    PJ_OBJ_LIST* list = api().proj_create_operations(ctx, from ? ntf.pj : other.pj,
                                                     from ? other.pj : ntf.pj, factory);
    api().proj_operation_factory_context_destroy(factory);

    // PROJ lists the operations best first. A coarse one is refused, never
    // used in place of the grid: that is the mistake of tens of metres
    // (or of up to 4.4 m for the Helmert shift) this whole route avoids.
    std::string missingGrid;
    bool coarse = false;
    PJ* chosen = nullptr;
    const int count = list != nullptr ? api().proj_list_get_count(list) : 0;
    for (int i = 0; i < count && chosen == nullptr; ++i) {
        PJ* op = api().proj_list_get(ctx, list, i);
        if (!api().proj_coordoperation_is_instantiable(ctx, op)) {
            // The grid Debian ships is the one to name, before any other missing.
            for (int g = 0; g < api().proj_coordoperation_get_grid_used_count(ctx, op); ++g) {
                const char* shortName = nullptr;
                int available = 0;
                if (api().proj_coordoperation_get_grid_used(ctx, op, g, &shortName, nullptr,
                                                            nullptr, nullptr, nullptr, nullptr,
                                                            &available) &&
                    !available && (missingGrid.empty() || gridName(shortName) == "ntf_r93.gsb")) {
                    missingGrid = gridName(shortName);
                }
            }
            api().proj_destroy(op);
        } else if (isCoarse(ctx, op)) {
            coarse = true;
            api().proj_destroy(op);
        } else {
            chosen = op;
        }
    }
    api().proj_list_destroy(list);
    const std::string between =
        from ? "de NTF vers " + system.name : "de " + system.name + " vers NTF";
    if (chosen == nullptr) {
        if (!missingGrid.empty()) {
            error = "la grille " + missingGrid +
                    " de PROJ est introuvable : " + std::string(kDataHint) + " (le passage " +
                    between + " en a besoin)";
        } else if (coarse) {
            error = "PROJ ne connaît " + between +
                    " qu'un passage approché (décalage global ou estimé), refusé";
        } else {
            error = "PROJ ne connaît pas de passage " + between;
        }
        return nullptr;
    }
    std::string description = describe(ctx, chosen);
    shared->op = api().proj_normalize_for_visualization(ctx, chosen);
    api().proj_destroy(chosen);
    if (shared->op == nullptr) {
        error = "PROJ ne sait pas ordonner les axes de " + system.name;
        return nullptr;
    }
    return std::unique_ptr<Route>(
        new Route(std::move(shared), std::move(description), units == Units::Metres));
}

void Route::transform(std::span<double> east, std::span<double> north,
                      std::span<std::string_view> reasons) const {
    Shared::Worker& worker = shared_->local();
    const std::size_t n = east.size();
    worker.east.assign(east.begin(), east.end());
    worker.north.assign(north.begin(), north.end());
    api().proj_errno_reset(worker.op);
    api().proj_trans_generic(worker.op, PJ_FWD, east.data(), sizeof(double), n, north.data(),
                             sizeof(double), n, nullptr, 0, 0, nullptr, 0, 0);
    if (api().proj_errno(worker.op) == 0) {
        return;
    }
    for (std::size_t i = 0; i < n; ++i) {
        if (std::isfinite(east[i]) && std::isfinite(north[i])) {
            continue;
        }
        // The batch call gives one error for all: each failed point is asked again alone.
        api().proj_errno_reset(worker.op);
        api().proj_trans(worker.op, PJ_FWD, coordinate(worker.east[i], worker.north[i]));
        reasons[i] = reasonOf(api().proj_errno(worker.op));
    }
    api().proj_errno_reset(worker.op);
}

} // namespace maillor
