#pragma once
// Today's reference systems in a table: the cells moved to NTF before they
// are converted (--depuis), and every converted position moved to each system
// asked for (--vers), a chunk's rows at once, one PROJ call per route.

#include "table/convert_row.h"
#include "table/reference.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace maillor {

struct References {
    std::unique_ptr<Route> from;            // the cells to NTF, or none
    std::vector<std::unique_ptr<Route>> to; // NTF to each system, in column order
    std::vector<std::string> names;         // of the columns added, two a system
    std::vector<std::string> systems;       // the systems' names, for the reasons
};

// The routes of a table; false and a French message when one cannot be had.
bool makeReferences(Source source, const std::optional<ReferenceSystem>& from,
                    const std::vector<ReferenceSystem>& to, References& references,
                    std::string& error);

// The scratch of a worker, kept from chunk to chunk.
struct ReferenceScratch {
    std::vector<std::size_t> rows;
    std::vector<double> east;
    std::vector<double> north;
    std::vector<std::string_view> reasons;

    void clear();
};

// Rows that readCells has read, moved to NTF and converted from there; a row
// that cannot be moved gets the reason instead.
void moveToNtf(std::vector<RowValues>& results, const References& references,
               const RowOptions& options, ReferenceScratch& scratch);

// The columns added to every converted row, names.size() a row, in extras; a
// row that cannot be moved to a system keeps its results and gets the reason.
void moveToSystems(std::vector<RowValues>& results, const References& references,
                   std::string_view mark, std::vector<std::string>& extras,
                   ReferenceScratch& scratch);

} // namespace maillor
