#include "table/convert_row.h"

#include "convert/angles.h"
#include "convert/decimal.h"
#include "mesh/mesh.h"
#include "table/cells.h"

#include <cmath>
#include <optional>

namespace maillor {

namespace {

RowValues failed(std::string_view reason) {
    RowValues row;
    row.error = reason;
    return row;
}

RowValues failedCell(std::string_view cell, std::string_view reason) {
    RowValues row;
    row.error.append(cell).append(" : ").append(reason);
    return row;
}

double asPlainText(double value) {
    std::array<char, plainTextRoom(".")> text{};
    return CvDec(std::string_view(text.data(), writePlainText(text, value, ".")));
}

RowResult asText(const RowValues& values, std::string_view mark) {
    RowResult row;
    row.error = values.error;
    row.converted = values.converted;
    row.position = values.position;
    if (values.converted) {
        for (std::size_t i = 0; i < values.numbers.size(); ++i) {
            row.fields[i] = resultFormat(values.numbers[i], mark);
        }
        row.fields[4] = values.maille();
    }
    return row;
}

class Converter {
  public:
    explicit Converter(const RowOptions& options)
        : options_(options),
          offset_(parisOffset(options.degreesFromParis, !options.gradsFromGreenwich)) {}

    // Compute from the grads fields; the mesh of the grads as read, counted from Paris.
    RowValues fromGrads(double latGrads, double lonGrads) const {
        const double latDeg = gradsToDegrees(latGrads, 0.0);
        const double lonDeg = gradsToDegrees(lonGrads, offset_);
        if (!std::isfinite(latDeg) || !std::isfinite(lonDeg)) {
            return failed(kTooBig);
        }
        const double lonParis = options_.gradsFromGreenwich ? lonGrads - kParisOffset : lonGrads;
        RowValues row;
        row.numbers = {latGrads, lonGrads, latDeg, lonDeg};
        setMesh(row, meshFromGrads(latGrads, lonParis));
        row.position = {latDeg,
                        gradsToDegrees(lonGrads, parisOffset(false, !options_.gradsFromGreenwich))};
        return row;
    }

    // Compute from the degree fields; the mesh, as in the window, of the
    // grads once written to eight decimals, counted from Paris.
    RowValues fromDegrees(double latDeg, double lonDeg) const {
        const double latGrads = degreesToGrads(latDeg, 0.0);
        const double lonGrads = degreesToGrads(lonDeg, offset_);
        if (!std::isfinite(latGrads) || !std::isfinite(lonGrads)) {
            return failed(kTooBig);
        }
        const double lonParis = options_.gradsFromGreenwich
                                    ? resultFormatValue(degreesToGrads(
                                          lonDeg, parisOffset(options_.degreesFromParis, true)))
                                    : resultFormatValue(lonGrads);
        const std::optional<MeshCode> code = meshFromGrads(resultFormatValue(latGrads), lonParis);
        RowValues row;
        row.numbers = {latGrads, lonGrads, latDeg, lonDeg};
        setMesh(row, code);
        row.position = {latDeg, options_.degreesFromParis
                                    ? gradsToDegrees(degreesToGrads(lonDeg, 0.0), kParisOffset)
                                    : lonDeg};
        return row;
    }

    // The mesh entry: the centre of the quarter or mesh goes into the degree
    // fields as plain text, counted from Greenwich, and Compute runs on it.
    RowValues fromMesh(std::string_view cell) const {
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
        const double latDeg = asPlainText(mesh.latDeg);
        // Counted from Paris, the degrees come from the grads of the code, never
        // from Greenwich degrees read as Paris ones.
        const double lonDeg = options_.degreesFromParis
                                  ? asPlainText(gradsToDegrees(mesh.lonGrads, 0.0))
                                  : asPlainText(mesh.lonDeg);
        RowValues row = fromDegrees(latDeg, lonDeg);
        if (typed.typed.size() == 4 && row.meshLength == 5) {
            // The whole mesh was asked for: its centre, and no quarter the user did not type.
            row.meshLength = 4;
        }
        return row;
    }

  private:
    // The five-character typed form: "2031B", "0831B".
    static void setMesh(RowValues& row, const std::optional<MeshCode>& code) {
        row.converted = true;
        if (code) {
            row.mesh = {static_cast<char>('0' + code->col / 10),
                        static_cast<char>('0' + code->col % 10),
                        static_cast<char>('0' + code->row / 10),
                        static_cast<char>('0' + code->row % 10), code->quarter};
            row.meshLength = 5;
        } else {
            row.error = kOutsideGrid;
        }
    }

    const RowOptions& options_;
    double offset_;
};

} // namespace

RowResult convertRow(std::string_view first, std::string_view second, const RowOptions& options) {
    return asText(computeRow(first, second, options), options.mark);
}

RowValues computeRow(std::string_view first, std::string_view second, const RowOptions& options) {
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

RowValues readCells(std::string_view first, std::string_view second, const RowOptions& options) {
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
    RowValues row;
    row.position = {a.value, b.value};
    return row;
}

RowValues convertNtfDegrees(double latDeg, double lonDeg, const RowOptions& options) {
    RowOptions ntf = options;
    ntf.source = Source::Degrees;
    ntf.degreesFromParis = false;
    return Converter(ntf).fromDegrees(latDeg, lonDeg);
}

} // namespace maillor
