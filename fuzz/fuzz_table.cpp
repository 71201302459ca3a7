// The table converter on any bytes. The first two bytes choose the options and
// how the work is cut; in a table with a header, the bytes up to the first NUL
// name the columns. Whatever the table, either nothing is written and the
// reason is given, or every record of the input comes back in order with its
// bytes and its line end unchanged, followed (unless it is blank or ends the
// input inside quotes) by the fields that complete it, six results and two
// columns for each reference system asked for; and the output does not depend
// on how the work was cut.

#include "property.h"
#include "table/convert_table.h"
#include "table/csv.h"

#include <cstdint>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

using namespace maillor;
using namespace maillor::fuzz;

namespace {

struct Run {
    std::string out;
    TableReport report;
};

Run convert(std::string_view table, const TableOptions& options, const PipelineSettings& settings) {
    std::istringstream in{std::string(table)};
    std::ostringstream out;
    Run run;
    run.report = convertTable(in, out, options, settings);
    run.out = out.str();
    return run;
}

void checkShape(std::string_view table, const TableOptions& options, const Run& run,
                std::size_t longRecord) {
    std::size_t start = table.substr(0, kByteOrderMark.size()) == kByteOrderMark ? 3 : 0;
    const std::string_view out = run.out;
    expect(out.substr(0, start) == table.substr(0, start), "the byte-order mark is kept");
    const char separator = options.separator != 0
                               ? options.separator
                               : detectSeparator(table.substr(start, longRecord));
    RecordScanner scanner(separator);
    std::size_t pos = start;
    std::size_t at = start;
    std::size_t width = 0;
    bool first = true;
    while (start < table.size()) {
        RecordScanner::End end;
        bool unclosed = false;
        if (!scanner.findEnd(table, pos, end)) {
            unclosed = scanner.insideQuotes();
            end = scanner.finish(table.size());
        }
        const std::string_view raw = table.substr(start, end.contentEnd - start);
        const std::string_view lineEnd = table.substr(end.contentEnd, end.next - end.contentEnd);
        const std::string detail = "record " + quoted(raw) + " in " + quoted(table);
        if (first) {
            width = end.fields;
            first = false;
        }
        expect(out.substr(at, raw.size()) == raw, "a record comes back unchanged", detail);
        at += raw.size();
        if (!raw.empty() && !unclosed) {
            expect(at < out.size() && out[at] == separator, "results follow a record", detail);
            const std::size_t stop = out.find_first_of("\r\n", at);
            const std::string_view added =
                out.substr(at + 1, (stop == std::string_view::npos ? out.size() : stop) - at - 1);
            std::vector<FieldSpan> spans;
            splitFields(added, separator, spans);
            const std::size_t pad = end.fields < width ? width - end.fields : 0;
            const std::size_t systems = 2 * options.to.size();
            expect(spans.size() == pad + 6 + systems,
                   "a record gets its padding, six results and two a system",
                   detail + ", added " + quoted(added));
            if (raw.size() > longRecord) {
                expect(fieldText(added, spans[pad + 5]) == kLongRecord, "a long record is refused",
                       detail);
            }
            at += 1 + added.size();
        }
        expect(out.substr(at, lineEnd.size()) == lineEnd, "the line end is kept", detail);
        at += lineEnd.size();
        start = end.next;
        pos = start;
    }
    expect(at == out.size(), "nothing follows the last record", quoted(out.substr(at)));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) {
        return 0;
    }
    const std::uint8_t choice = data[0];
    const std::uint8_t cut = data[1];
    std::string_view rest(reinterpret_cast<const char*>(data) + 2, size - 2);

    TableOptions options;
    options.source = static_cast<Source>(choice % 3);
    options.header = (choice & 0x04) != 0;
    options.separator = "\0;,\t"[(choice >> 3) & 3];
    options.mark = "\0,.\0"[(choice >> 5) & 3];
    if (((choice >> 5) & 3) == 3) {
        // Two systems: one through the grid, one on NTF itself.
        options.to = {*referenceSystemNamed("wgs84"), *referenceSystemNamed("lambert2e")};
    }
    options.gradsFromGreenwich = (choice & 0x80) != 0;
    options.degreesFromParis = (cut & 0x80) != 0;
    if (options.header) {
        const std::size_t nul = rest.find('\0');
        options.columns = rest.substr(0, nul);
        rest = nul == std::string_view::npos ? std::string_view() : rest.substr(nul + 1);
    } else {
        options.columns = options.source == Source::Mesh ? "1" : (cut & 1) ? "2,1" : "1,2";
    }

    PipelineSettings whole;
    whole.workers = 0;
    PipelineSettings pieces = whole;
    pieces.chunkBytes = 1 + (cut & 0x0f);
    pieces.readBytes = 1 + ((cut >> 4) & 0x07);
    pieces.longRecord = 8 + (cut & 0x70);
    pieces.markLookahead = whole.markLookahead;
    whole.longRecord = pieces.longRecord;

    const Run a = convert(rest, options, whole);
    const Run b = convert(rest, options, pieces);
    expect(a.out == b.out, "the output does not depend on how the work is cut", quoted(rest));
    expect(a.report.status == b.report.status && a.report.failed == b.report.failed &&
               a.report.firstFailed == b.report.firstFailed &&
               a.report.firstReason == b.report.firstReason,
           "nor does the report", quoted(rest));
    if (a.report.status == TableReport::Status::Unusable) {
        expect(a.out.empty(), "a refused table writes nothing", a.report.message);
        expect(!a.report.message.empty(), "a refused table says why", quoted(rest));
        return 0;
    }
    expect(a.report.status == TableReport::Status::Done, "a table in memory is read to its end",
           quoted(rest));
    expect(a.report.failed <= a.report.rows, "no more failed rows than rows", quoted(rest));
    checkShape(rest, options, a, whole.longRecord);
    return 0;
}
