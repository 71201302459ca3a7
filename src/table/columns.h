#pragma once
// Which columns of a table hold the cells to convert: "LAT,LON" or "CODE",
// as names of the header or as 1-based numbers.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace maillor {

struct Columns {
    std::size_t first = 0; // 0-based
    std::size_t second = 0;
    std::string error; // French, empty when found
};

// Text from the table as a message shows it: bytes that are neither
// printable ASCII nor UTF-8 are written \xNN, so that a stray control
// character or a Windows-1252 letter cannot garble the terminal.
std::string shown(std::string_view text);

// Numbers such as "2,3", or "4" when one column is asked for.
Columns columnsByNumber(std::string_view asked, bool two);

// Names of the header, compared without blanks around them, and regardless of
// ASCII case when no name matches exactly. Since a name may itself hold a
// comma, "LAT,LON" is cut at the one comma that leaves two names of the header.
Columns columnsByName(std::string_view asked, bool two, const std::vector<std::string>& names);

// Whether the header has a column of that name, found as a column asked for is.
bool hasColumn(std::string_view name, const std::vector<std::string>& names);

} // namespace maillor
