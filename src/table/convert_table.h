#pragma once
// A whole table converted row by row, streamed: the input is read in blocks,
// cut into chunks of whole records, converted by a few worker threads and
// written back in order, so memory stays the same whatever the table's length.

#include "table/convert_row.h"
#include "table/reference.h"

#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace maillor {

inline constexpr std::string_view kMissingColumn = "colonne absente";
inline constexpr std::string_view kLongRecord = "ligne trop longue";
inline constexpr std::string_view kOpenQuote = "guillemet non ferme";
inline constexpr std::string_view kLongerRow = "plus de champs que l'en-tete";

struct TableOptions {
    Source source = Source::Grads;
    // "LAT,LON" (or the mesh column): header names, or 1-based numbers without a header.
    std::string columns;
    bool header = true;
    char separator = 0; // 0: from the first line
    char mark = 0;      // decimal mark written; 0: the input's
    bool gradsFromGreenwich = false;
    bool degreesFromParis = false;
    std::optional<ReferenceSystem> from; // the system of the cells, NTF when absent
    std::vector<ReferenceSystem> to;     // two columns each after the six
    // A UTF-16 table written as its UTF-8, without its mark: the text a
    // terminal shows, where UTF-16 bytes would be garbage.
    bool utf16AsUtf8 = false;
};

// How the work is cut up; the defaults suit large tables, the tests use tiny ones.
struct PipelineSettings {
    unsigned workers = defaultWorkers(); // 0: everything on the calling thread
    std::size_t chunkBytes = 64 * 1024;  // records handed to a worker at once
    std::size_t readBytes = 256 * 1024;  // one read from the input
    std::size_t longRecord = 1 << 20;    // a longer record is passed through unconverted
    std::size_t markLookahead = 1 << 20; // input searched for the decimal mark of its numbers

    static unsigned defaultWorkers();
};

struct TableReport {
    enum class Status {
        Done,        // every record written (some rows may have failed)
        Unusable,    // refused before anything was written: message says why
        ReadFailed,  // the input failed part way: the output is incomplete
        WriteFailed, // the output failed
        Stopped,     // a thread could not go on: message says why; the output is incomplete
    };
    Status status = Status::Done;
    std::string message;           // French, for Unusable
    std::uint64_t rows = 0;        // data rows with something to convert
    std::uint64_t failed = 0;      // of which not converted
    std::uint64_t firstFailed = 0; // its number, counted as a spreadsheet counts rows
    std::string firstReason;
    // A quote opened on this line of the file is never closed, and the rest of
    // the input, these lines, is inside it; 0 when every quote is closed.
    std::uint64_t openQuoteLine = 0;
    std::uint64_t openQuoteLines = 0;
    std::uint64_t bytesRead = 0; // of the input, to tell a failed start from a failure on the way
    std::vector<std::string> operations; // the PROJ operations used, one line each
};

TableReport convertTable(std::istream& in, std::ostream& out, const TableOptions& options,
                         const PipelineSettings& settings = {});

} // namespace maillor
