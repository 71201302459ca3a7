// The typed mesh code, and the grid behind it. A typed text is rejected, or
// gives a position inside the grid that comes back as the same mesh, and the
// same quarter when it names one, along both ways the window takes: the grads
// written to eight decimals, and the degrees written as plain text and
// converted back to grads by Compute. The first bytes of the input also make a
// position that goes through the grid the other way: two 32-bit numbers
// spread over the grid and a margin around it, and two doubles of any value.

#include "convert/angles.h"
#include "convert/decimal.h"
#include "mesh/mesh.h"
#include "property.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

using namespace maillor;
using namespace maillor::fuzz;

namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && isBlank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && isBlank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

void expectSame(const std::optional<MeshCode>& got, int col, int row, std::optional<char> quarter,
                const char* path, const std::string& detail) {
    expect(got.has_value(), "a typed code comes back inside the grid", std::string(path) + detail);
    const bool same = got->col == col && got->row == row && (!quarter || got->quarter == *quarter);
    expect(same, "a typed code comes back as the same mesh and quarter",
           std::string(path) + detail + ", came back as " + quoted(shownForm(*got)));
}

void checkTyped(std::string_view typed) {
    const TypedMesh mesh = readTypedCode(typed);
    const std::string_view code = trimmed(typed);
    const bool fourDigits = code.size() >= 4 && isDigit(code[0]) && isDigit(code[1]) &&
                            isDigit(code[2]) && isDigit(code[3]);
    const bool acceptable = fourDigits && CvDec(code) <= 5899;
    const std::string detail = ": typed " + quoted(typed);

    if (mesh.status != TypedMeshStatus::Ok) {
        expect(!acceptable, "four digits up to 5899 are a code", detail);
        return;
    }
    expect(acceptable, "only four digits up to 5899 are a code", detail);
    expect(std::isfinite(mesh.latGrads) && std::isfinite(mesh.lonGrads) &&
               std::isfinite(mesh.latDeg) && std::isfinite(mesh.lonDeg),
           "a typed code gives a finite position", detail);
    expect(mesh.lonGrads >= -9.4 && mesh.lonGrads < 30.6 && mesh.latGrads > 37.2 &&
               mesh.latGrads <= 57.2,
           "a typed code gives a position inside the grid",
           detail + " gives " + shown(mesh.latGrads) + " / " + shown(mesh.lonGrads));

    const int col = (code[0] - '0') * 10 + (code[1] - '0');
    const int row = (code[2] - '0') * 10 + (code[3] - '0');
    std::optional<char> quarter;
    if (code.size() > 4) {
        const char letter = code[4];
        const char upper =
            (letter >= 'a' && letter <= 'z') ? static_cast<char>(letter - 'a' + 'A') : letter;
        if (upper >= 'A' && upper <= 'D') {
            quarter = upper;
        }
    }

    for (const std::string_view separator : {std::string_view("."), std::string_view(",")}) {
        // The grads, written as Compute writes them.
        const double latGrads = CvDec(resultFormat(mesh.latGrads, separator));
        const double lonGrads = CvDec(resultFormat(mesh.lonGrads, separator));
        expectSame(meshFromGrads(latGrads, lonGrads), col, row, quarter, "grads", detail);

        // The degrees carried into the fields, then Compute with its start-up
        // boxes: grads from Paris, degrees from Greenwich.
        const double latDeg = CvDec(plainText(mesh.latDeg, separator));
        const double lonDeg = CvDec(plainText(mesh.lonDeg, separator));
        const double offset = parisOffset(false, true);
        const double latBack = CvDec(resultFormat(degreesToGrads(latDeg, 0.0), separator));
        const double lonBack = CvDec(resultFormat(degreesToGrads(lonDeg, offset), separator));
        expectSame(meshFromGrads(latBack, lonBack), col, row, quarter, "degrees", detail);
    }
}

// Any pair of doubles: a mesh that holds the position, or none for a position
// outside the grid; never a fault on NaN, infinities or huge values.
void checkGrid(double lat, double lon) {
    const std::optional<MeshCode> code = meshFromGrads(lat, lon);
    const std::string detail = "position " + shown(lat) + " / " + shown(lon);
    const double slack = 1e-9;
    const bool inside =
        lon >= -9.4 + slack && lon < 30.6 - slack && lat > 37.2 + slack && lat <= 57.2 - slack;
    const bool outside =
        !(lon >= -9.4 - slack && lon < 30.6 + slack && lat > 37.2 - slack && lat <= 57.2 + slack);
    if (!code) {
        expect(!inside, "a position inside the grid has a mesh", detail);
        return;
    }
    expect(!outside, "a position outside the grid has no mesh",
           detail + " gives " + quoted(shownForm(*code)));
    expect(code->col >= 0 && code->col <= 99 && code->row >= 0 && code->row <= 99 &&
               code->quarter >= 'A' && code->quarter <= 'D',
           "a mesh has a column and a row of 0..99 and a quarter A..D", detail);

    // The mesh and quarter hold the position, to the slack of double arithmetic.
    const double west = 0.4 * (code->col - 23) - 0.2;
    const double north = 57.2 - 0.2 * code->row;
    const bool east = code->quarter == 'B' || code->quarter == 'D';
    const bool south = code->quarter == 'C' || code->quarter == 'D';
    const double quarterWest = west + (east ? 0.2 : 0.0);
    const double quarterNorth = north - (south ? 0.1 : 0.0);
    expect(lon >= quarterWest - slack && lon < quarterWest + 0.2 + slack &&
               lat <= quarterNorth + slack && lat > quarterNorth - 0.1 - slack,
           "the quarter holds the position", detail + " gives " + quoted(shownForm(*code)));

    // Typed back, the code names the same quarter.
    if (code->col <= 58) {
        char typed[8];
        std::snprintf(typed, sizeof typed, "%02d%02d%c", code->col, code->row, code->quarter);
        checkTyped(typed);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    checkTyped(std::string_view(reinterpret_cast<const char*>(data), size));
    if (size >= 2 * sizeof(std::uint32_t)) {
        std::uint32_t north = 0;
        std::uint32_t east = 0;
        std::memcpy(&north, data, sizeof north);
        std::memcpy(&east, data + sizeof north, sizeof east);
        const double scale = 1.0 / 4294967296.0;
        checkGrid(36.0 + 22.0 * (north * scale), -10.0 + 42.0 * (east * scale));
    }
    if (size >= 2 * sizeof(double)) {
        double lat = 0;
        double lon = 0;
        std::memcpy(&lat, data, sizeof lat);
        std::memcpy(&lon, data + sizeof lat, sizeof lon);
        checkGrid(lat, lon);
    }
    return 0;
}
