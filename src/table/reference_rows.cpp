#include "table/reference_rows.h"

#include "convert/decimal.h"

#include <array>
#include <charconv>
#include <cmath>

namespace maillor {

namespace {

// Rows outside the MEN grid have one too: their coordinates are written.
bool hasPosition(const RowValues& row) {
    return std::isfinite(row.position[0]) && std::isfinite(row.position[1]);
}

// The same through the standard library, for the values roundedToDecimals leaves.
std::string fixedByLibrary(double value, int decimals, bool dropZeros, std::string_view mark) {
    char text[64];
    const auto [end, ec] =
        std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, decimals);
    if (ec != std::errc()) {
        return {};
    }
    std::string out(text, end);
    if (dropZeros) {
        out.erase(out.find_last_not_of('0') + 1);
    }
    if (out.find_first_not_of("-0.") == std::string::npos && out[0] == '-') {
        out.erase(0, 1); // no "-0"
    }
    const std::size_t point = out.find('.');
    out.replace(point, 1, mark);
    return out;
}

// value correctly rounded to the given decimals, as printf writes it (and so
// as cs2cs does), with the table's decimal mark. Degrees drop their trailing
// zeros but keep the mark, as the window's numbers do ("41,"); metres keep
// both decimals. No "-0".
void fixed(std::string& out, double value, int decimals, bool dropZeros, std::string_view mark) {
    std::uint64_t scaled = 0;
    if (mark.size() > 8 || !roundedToDecimals(value, decimals, scaled)) {
        out = fixedByLibrary(value, decimals, dropZeros, mark);
        return;
    }
    const bool zero = scaled == 0;
    // Spelled from the last digit back, two at a time: the decimals, the
    // mark, the whole part.
    std::array<char, 40> text;
    std::size_t at = text.size();
    int places = decimals;
    if (dropZeros) {
        for (; places > 0 && scaled % 10 == 0; --places) {
            scaled /= 10;
        }
    }
    auto pairs = [&](int count) {
        for (; count >= 2; count -= 2) {
            const std::size_t pair = 2 * static_cast<std::size_t>(scaled % 100);
            scaled /= 100;
            text[--at] = kDigitPairs[pair + 1];
            text[--at] = kDigitPairs[pair];
        }
        if (count == 1) {
            text[--at] = static_cast<char>('0' + scaled % 10);
            scaled /= 10;
        }
    };
    pairs(places);
    for (std::size_t i = mark.size(); i > 0; --i) {
        text[--at] = mark[i - 1];
    }
    do {
        pairs(scaled >= 10 ? 2 : 1);
    } while (scaled != 0);
    if (std::signbit(value) && !zero) {
        text[--at] = '-';
    }
    out.assign(text.data() + at, text.size() - at);
}

} // namespace

void ReferenceScratch::clear() {
    rows.clear();
    east.clear();
    north.clear();
    reasons.clear();
}

bool makeReferences(Source source, const std::optional<ReferenceSystem>& from,
                    const std::vector<ReferenceSystem>& to, References& references,
                    std::string& error) {
    if (from) {
        references.from = Route::make(*from, Route::Direction::ToNtf, error);
        if (!references.from) {
            return false;
        }
        const bool projected = source == Source::Projected;
        if (references.from->projected() != projected) {
            error = projected ? "--xy attend une projection en mètres (lambert93, lambert2e, "
                                "EPSG:...), pas " +
                                    from->name
                              : "--degres attend un système en degrés (wgs84, rgf93, "
                                "EPSG:...) ; pour " +
                                    from->name + ", --xy X,Y";
            return false;
        }
    }
    for (const ReferenceSystem& system : to) {
        std::unique_ptr<Route> route = Route::make(system, Route::Direction::FromNtf, error);
        if (!route) {
            return false;
        }
        const bool projected = route->projected();
        references.names.push_back((projected ? "x_" : "lat_") + system.suffix);
        references.names.push_back((projected ? "y_" : "lon_") + system.suffix);
        references.systems.push_back(system.name);
        references.to.push_back(std::move(route));
    }
    return true;
}

void moveToNtf(std::vector<RowValues>& results, const References& references,
               const RowOptions& options, ReferenceScratch& scratch) {
    scratch.clear();
    const bool projected = references.from->projected();
    for (std::size_t i = 0; i < results.size(); ++i) {
        if (hasPosition(results[i])) {
            // Latitude and longitude, or x and y, as the cells hold them.
            const auto [a, b] = results[i].position;
            scratch.rows.push_back(i);
            scratch.east.push_back(projected ? a : b);
            scratch.north.push_back(projected ? b : a);
        }
    }
    scratch.reasons.assign(scratch.rows.size(), {});
    references.from->transform(scratch.east, scratch.north, scratch.reasons);
    for (std::size_t k = 0; k < scratch.rows.size(); ++k) {
        RowValues& row = results[scratch.rows[k]];
        if (!scratch.reasons[k].empty()) {
            row = RowValues{};
            row.error = scratch.reasons[k];
            continue;
        }
        row = convertNtfDegrees(scratch.north[k], scratch.east[k], options);
    }
}

void moveToSystems(std::vector<RowValues>& results, const References& references,
                   std::string_view mark, std::vector<std::string>& extras,
                   ReferenceScratch& scratch) {
    const std::size_t columns = references.names.size();
    extras.resize(results.size() * columns);
    for (std::string& extra : extras) {
        extra.clear();
    }
    // The rows are chosen once: a row that one system cannot take still gets the others.
    scratch.clear();
    for (std::size_t i = 0; i < results.size(); ++i) {
        if (hasPosition(results[i])) {
            scratch.rows.push_back(i);
        }
    }
    for (std::size_t s = 0; s < references.to.size(); ++s) {
        const Route& route = *references.to[s];
        scratch.east.clear();
        scratch.north.clear();
        for (const std::size_t i : scratch.rows) {
            scratch.east.push_back(results[i].position[1]);
            scratch.north.push_back(results[i].position[0]);
        }
        scratch.reasons.assign(scratch.rows.size(), {});
        route.transform(scratch.east, scratch.north, scratch.reasons);
        for (std::size_t k = 0; k < scratch.rows.size(); ++k) {
            const std::size_t i = scratch.rows[k];
            if (!scratch.reasons[k].empty()) {
                // The six results stay: they are right, only this system failed.
                RowValues& row = results[i];
                if (!row.incomplete) {
                    row.incomplete = true;
                    row.error.append(row.error.empty() ? "" : " / ")
                        .append(references.systems[s])
                        .append(" : ")
                        .append(scratch.reasons[k]);
                }
                continue;
            }
            std::string* out = &extras[i * columns + 2 * s];
            if (route.projected()) {
                fixed(out[0], scratch.east[k], 2, false, mark);
                fixed(out[1], scratch.north[k], 2, false, mark);
            } else {
                fixed(out[0], scratch.north[k], 8, true, mark);
                fixed(out[1], scratch.east[k], 8, true, mark);
            }
        }
    }
}

} // namespace maillor
