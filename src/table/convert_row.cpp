#include "table/convert_row.h"

#include "convert/angles.h"
#include "convert/decimal.h"
#include "mesh/mesh.h"
#include "table/cells.h"

#include <cmath>
#include <optional>

namespace maillor {

namespace {

RowResult failed(std::string_view reason) {
    RowResult row;
    row.error = reason;
    return row;
}

RowResult failedCell(std::string_view cell, std::string_view reason) {
    RowResult row;
    row.error.append(cell).append(" : ").append(reason);
    return row;
}

// The five-character typed form: "2031B", "0831B".
std::string typedForm(const MeshCode& code) {
    std::string typed(5, '0');
    typed[0] = static_cast<char>('0' + code.col / 10);
    typed[1] = static_cast<char>('0' + code.col % 10);
    typed[2] = static_cast<char>('0' + code.row / 10);
    typed[3] = static_cast<char>('0' + code.row % 10);
    typed[4] = code.quarter;
    return typed;
}

class Converter {
  public:
    explicit Converter(const RowOptions& options)
        : options_(options),
          offset_(parisOffset(options.degreesFromParis, !options.gradsFromGreenwich)) {}

    // Compute from the grads fields; the mesh of the grads as read, counted from Paris.
    RowResult fromGrads(double latGrads, double lonGrads) const {
        const double latDeg = gradsToDegrees(latGrads, 0.0);
        const double lonDeg = gradsToDegrees(lonGrads, offset_);
        if (!std::isfinite(latDeg) || !std::isfinite(lonDeg)) {
            return failed(kTooBig);
        }
        const double lonParis = options_.gradsFromGreenwich ? lonGrads - kParisOffset : lonGrads;
        RowResult row;
        row.fields = {format(latGrads), format(lonGrads), format(latDeg), format(lonDeg), {}};
        setMesh(row, meshFromGrads(latGrads, lonParis));
        row.position = {latDeg,
                        gradsToDegrees(lonGrads, parisOffset(false, !options_.gradsFromGreenwich))};
        return row;
    }

    // Compute from the degree fields; the mesh, as in the window, of the
    // grads once written to eight decimals, counted from Paris.
    RowResult fromDegrees(double latDeg, double lonDeg) const {
        const double latGrads = degreesToGrads(latDeg, 0.0);
        const double lonGrads = degreesToGrads(lonDeg, offset_);
        if (!std::isfinite(latGrads) || !std::isfinite(lonGrads)) {
            return failed(kTooBig);
        }
        std::string latText = format(latGrads);
        std::string lonText = format(lonGrads);
        const double lonParis =
            options_.gradsFromGreenwich
                ? CvDec(
                      format(degreesToGrads(lonDeg, parisOffset(options_.degreesFromParis, true))))
                : CvDec(lonText);
        const std::optional<MeshCode> code = meshFromGrads(CvDec(latText), lonParis);
        RowResult row;
        row.fields = {std::move(latText), std::move(lonText), format(latDeg), format(lonDeg), {}};
        setMesh(row, code);
        row.position = {latDeg, options_.degreesFromParis
                                    ? gradsToDegrees(degreesToGrads(lonDeg, 0.0), kParisOffset)
                                    : lonDeg};
        return row;
    }

    // The mesh entry: the centre of the quarter or mesh goes into the degree
    // fields as plain text, counted from Greenwich, and Compute runs on it.
    RowResult fromMesh(std::string_view cell) const {
        const MeshCell typed = readMeshCell(cell);
        if (!typed.error.empty()) {
            return failed(typed.error);
        }
        const TypedMesh mesh = readTypedCode(typed.typed);
        if (mesh.status == TypedMeshStatus::Rejected) {
            return failed(kBadMesh);
        }
        if (mesh.status == TypedMeshStatus::OutOfRange) {
            return failed(kOutsideGrid);
        }
        const double latDeg = CvDec(plainText(mesh.latDeg, "."));
        // Counted from Paris, the degrees come from the grads of the code, never
        // from Greenwich degrees read as Paris ones.
        const double lonDeg = options_.degreesFromParis
                                  ? CvDec(plainText(gradsToDegrees(mesh.lonGrads, 0.0), "."))
                                  : CvDec(plainText(mesh.lonDeg, "."));
        RowResult row = fromDegrees(latDeg, lonDeg);
        if (typed.typed.size() == 4 && row.fields[4].size() == 5) {
            // The whole mesh was asked for: its centre, and no quarter the user did not type.
            row.fields[4].pop_back();
        }
        return row;
    }

  private:
    static void setMesh(RowResult& row, const std::optional<MeshCode>& code) {
        row.converted = true;
        if (code) {
            row.fields[4] = typedForm(*code);
        } else {
            row.error = kOutsideGrid;
        }
    }

    std::string format(double value) const { return resultFormat(value, options_.mark); }

    const RowOptions& options_;
    double offset_;
};

} // namespace

RowResult convertRow(std::string_view first, std::string_view second, const RowOptions& options) {
    const Converter converter(options);
    switch (options.source) {
    case Source::Grads: {
        const CellValue lat = readGradsCell(first, Axis::Latitude);
        if (!lat.error.empty()) {
            return failedCell(kLatitude, lat.error);
        }
        const CellValue lon = readGradsCell(second, Axis::Longitude);
        if (!lon.error.empty()) {
            return failedCell(kLongitude, lon.error);
        }
        return converter.fromGrads(lat.value, lon.value);
    }
    case Source::Degrees: {
        const CellValue lat = readDegreesCell(first, Axis::Latitude);
        if (!lat.error.empty()) {
            return failedCell(kLatitude, lat.error);
        }
        const CellValue lon = readDegreesCell(second, Axis::Longitude);
        if (!lon.error.empty()) {
            return failedCell(kLongitude, lon.error);
        }
        return converter.fromDegrees(lat.value, lon.value);
    }
    case Source::Mesh:
        return converter.fromMesh(first);
    case Source::Projected:
        break; // moved to NTF first, by readCells and convertNtfDegrees
    }
    return failed(kBadMesh);
}

RowResult readCells(std::string_view first, std::string_view second, const RowOptions& options) {
    const bool degrees = options.source == Source::Degrees;
    // Metres are read as grads are, with no pole to pass.
    const CellValue a = degrees ? readDegreesCell(first, Axis::Latitude) : readGradsCell(first);
    if (!a.error.empty()) {
        return failedCell(degrees ? kLatitude : "x", a.error);
    }
    const CellValue b = degrees ? readDegreesCell(second, Axis::Longitude) : readGradsCell(second);
    if (!b.error.empty()) {
        return failedCell(degrees ? kLongitude : "y", b.error);
    }
    RowResult row;
    row.position = {a.value, b.value};
    return row;
}

RowResult convertNtfDegrees(double latDeg, double lonDeg, const RowOptions& options) {
    RowOptions ntf = options;
    ntf.source = Source::Degrees;
    ntf.degreesFromParis = false;
    return Converter(ntf).fromDegrees(latDeg, lonDeg);
}

} // namespace maillor
