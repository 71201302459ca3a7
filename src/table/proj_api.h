#pragma once
// The PROJ functions this program calls, reached through one table. Where
// PROJ is a shared library (Linux), it is opened only when a table asks for a
// reference system: the window and the plain conversions then start without
// it and the twenty-odd libraries it brings (curl, TIFF, TLS...). Where it is
// linked in (Windows), the table holds the functions themselves.

#include <proj.h>
#include <string>

namespace maillor {

#define MAILLOR_PROJ_FUNCTIONS(X)                                                                  \
    X(proj_as_proj_string)                                                                         \
    X(proj_clone)                                                                                  \
    X(proj_context_create)                                                                         \
    X(proj_context_destroy)                                                                        \
    X(proj_context_set_enable_network)                                                             \
    X(proj_context_set_search_paths)                                                               \
    X(proj_coordoperation_get_accuracy)                                                            \
    X(proj_coordoperation_get_grid_used)                                                           \
    X(proj_coordoperation_get_grid_used_count)                                                     \
    X(proj_coordoperation_has_ballpark_transformation)                                             \
    X(proj_coordoperation_is_instantiable)                                                         \
    X(proj_create)                                                                                 \
    X(proj_create_operation_factory_context)                                                       \
    X(proj_create_operations)                                                                      \
    X(proj_crs_get_coordinate_system)                                                              \
    X(proj_cs_get_axis_count)                                                                      \
    X(proj_cs_get_axis_info)                                                                       \
    X(proj_destroy)                                                                                \
    X(proj_errno)                                                                                  \
    X(proj_errno_reset)                                                                            \
    X(proj_get_name)                                                                               \
    X(proj_get_type)                                                                               \
    X(proj_is_crs)                                                                                 \
    X(proj_list_destroy)                                                                           \
    X(proj_list_get)                                                                               \
    X(proj_list_get_count)                                                                         \
    X(proj_log_func)                                                                               \
    X(proj_log_level)                                                                              \
    X(proj_normalize_for_visualization)                                                            \
    X(proj_operation_factory_context_destroy)                                                      \
    X(proj_operation_factory_context_set_allow_ballpark_transformations)                           \
    X(proj_operation_factory_context_set_grid_availability_use)                                    \
    X(proj_operation_factory_context_set_spatial_criterion)                                        \
    X(proj_trans)                                                                                  \
    X(proj_trans_generic)

struct ProjApi {
#define MAILLOR_PROJ_MEMBER(name) decltype(&::name) name = nullptr;
    MAILLOR_PROJ_FUNCTIONS(MAILLOR_PROJ_MEMBER)
#undef MAILLOR_PROJ_MEMBER
};

// The table, loaded on the first call; nullptr and a French message when the
// library cannot be opened.
const ProjApi* projApi(std::string& error);

} // namespace maillor
