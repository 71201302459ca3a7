// The table converter on any bytes. The first three bytes choose the options,
// how the work is cut and which ways in and out are tried; in a table with a
// header, the bytes up to the first NUL name the columns. Whatever the table,
// either nothing is written and the reason is given, or every record of the
// input comes back in order with its bytes and its line end unchanged,
// followed (unless it is blank or ends the input inside quotes) by the fields
// that complete it, six results and two columns for each reference system
// asked for (a record longer than the header gets them after the header's
// width); and the output does not depend on how the work
// was cut, on the threads, on whether the table comes from a file or from
// standard input in pieces, goes to standard output or to --sortie, nor on
// whether it is written in UTF-16.

#include "property.h"
#include "table/convert_command.h"
#include "table/convert_table.h"
#include "table/csv.h"
#include "table/utf16.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <streambuf>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

using namespace maillor;
using namespace maillor::fuzz;

namespace {

struct Run {
    std::string out;
    TableReport report;
    std::size_t longRecord = 0;
};

Run convert(std::string_view table, const TableOptions& options, const PipelineSettings& settings) {
    std::istringstream in{std::string(table)};
    std::ostringstream out;
    Run run;
    run.report = convertTable(in, out, options, settings);
    run.out = out.str();
    run.longRecord = settings.longRecord;
    return run;
}

// expect, with the detail written only when the property breaks.
template <typename Describe> void holds(bool ok, const char* property, const Describe& describe) {
    if (!ok) {
        broken(property, describe());
    }
}

// Past n fields from at (each quoted or not), at the separator or line end after them.
std::size_t pastFields(std::string_view out, std::size_t at, char separator, std::size_t n) {
    for (std::size_t k = 0; k < n; ++k) {
        if (k > 0) {
            expect(at < out.size() && out[at] == separator, "results are separated", quoted(out));
            ++at;
        }
        if (at < out.size() && out[at] == '"') {
            for (++at; at < out.size(); ++at) {
                if (out[at] == '"') {
                    if (at + 1 < out.size() && out[at + 1] == '"') {
                        ++at;
                        continue;
                    }
                    ++at;
                    break;
                }
            }
        } else {
            while (at < out.size() && out[at] != separator && out[at] != '\r' && out[at] != '\n') {
                ++at;
            }
        }
    }
    return at;
}

void checkShape(std::string_view table, const TableOptions& options, const Run& run,
                std::size_t longRecord) {
    std::size_t start = table.substr(0, kByteOrderMark.size()) == kByteOrderMark ? 3 : 0;
    const std::string_view out = run.out;
    expect(out.substr(0, start) == table.substr(0, start), "the byte-order mark is kept");
    // Excel's sep= line names the separator and comes back before the header.
    const SeparatorLine line = separatorLine(table.substr(start));
    holds(out.substr(start, line.length) == table.substr(start, line.length),
          "the sep= line is kept", [&] { return quoted(table); });
    start += line.length;
    const char separator = line.length != 0 ? line.separator
                           : options.separator != 0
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
        // Written only when a property breaks: quoting every record costs more than converting it.
        const auto detail = [&] { return "record " + quoted(raw) + " in " + quoted(table); };
        // A record longer than the header: its fields past the header after the results.
        std::vector<FieldSpan> own;
        splitFields(raw, separator, own);
        const bool longer =
            options.header && !first && !unclosed && own.size() > width && raw.size() <= longRecord;
        if (longer) {
            const std::size_t cut = own[width - 1].end;
            holds(out.substr(at, cut) == raw.substr(0, cut), "a longer record's head is kept",
                  detail);
            at += cut;
            holds(at < out.size() && out[at] == separator, "results follow the header's width",
                  detail);
            at = pastFields(out, at + 1, separator, 6 + 2 * options.to.size());
            const std::string_view tail = raw.substr(cut);
            holds(out.substr(at, tail.size()) == tail, "a longer record's tail is kept", detail);
            at += tail.size();
        } else {
            holds(out.substr(at, raw.size()) == raw, "a record comes back unchanged", detail);
            at += raw.size();
        }
        if (first) {
            width = end.fields;
            first = false;
        }
        if (!raw.empty() && !unclosed && !longer) {
            holds(at < out.size() && out[at] == separator, "results follow a record", detail);
            const std::size_t stop = out.find_first_of("\r\n", at);
            const std::string_view added =
                out.substr(at + 1, (stop == std::string_view::npos ? out.size() : stop) - at - 1);
            std::vector<FieldSpan> spans;
            splitFields(added, separator, spans);
            const std::size_t pad = end.fields < width ? width - end.fields : 0;
            const std::size_t systems = 2 * options.to.size();
            holds(spans.size() == pad + 6 + systems,
                  "a record gets its padding, six results and two a system",
                  [&] { return detail() + ", added " + quoted(added); });
            if (raw.size() > longRecord) {
                holds(fieldText(added, spans[pad + 5]) == kLongRecord, "a long record is refused",
                      detail);
            }
            at += 1 + added.size();
        }
        holds(out.substr(at, lineEnd.size()) == lineEnd, "the line end is kept", detail);
        at += lineEnd.size();
        start = end.next;
        pos = start;
    }
    holds(at == out.size(), "nothing follows the last record",
          [&] { return quoted(out.substr(at)); });
}

// Standard input as a pipe gives it: in pieces of a few bytes.
class Pipe : public std::streambuf {
  public:
    Pipe(std::string_view bytes, std::size_t piece) : bytes_(bytes), piece_(piece) {}

  protected:
    int_type underflow() override {
        if (at_ >= bytes_.size()) {
            return traits_type::eof();
        }
        const std::size_t n = std::min(piece_, bytes_.size() - at_);
        chunk_.assign(bytes_.substr(at_, n));
        at_ += n;
        setg(chunk_.data(), chunk_.data(), chunk_.data() + chunk_.size());
        return traits_type::to_int_type(chunk_[0]);
    }

  private:
    std::string_view bytes_;
    std::size_t piece_;
    std::size_t at_ = 0;
    std::string chunk_;
};

// The command line that asks for these options.
std::vector<std::string> argumentsOf(const TableOptions& options) {
    std::vector<std::string> args{"convert"};
    const char* source = options.source == Source::Grads     ? "--grades="
                         : options.source == Source::Degrees ? "--degres="
                                                             : "--maille=";
    args.push_back(source + options.columns);
    if (!options.header) {
        args.emplace_back("--sans-entete");
    }
    if (options.separator != 0) {
        args.push_back(options.separator == '\t'
                           ? "--separateur=tab"
                           : std::string("--separateur=") + options.separator);
    }
    if (options.mark != 0) {
        args.push_back(std::string("--decimale=") + options.mark);
    }
    if (options.gradsFromGreenwich) {
        args.emplace_back("--grades-greenwich");
    }
    if (options.degreesFromParis) {
        args.emplace_back("--degres-paris");
    }
    for (const ReferenceSystem& system : options.to) {
        args.push_back("--vers=" + system.name);
    }
    return args;
}

struct Command {
    int code = -1;
    std::string out;
};

Command command(std::vector<std::string> args, std::istream& in, const PipelineSettings& settings) {
    std::vector<std::string_view> views(args.begin(), args.end());
    std::ostringstream out;
    std::ostringstream err;
    in.tie(&out); // as std::cin is tied to std::cout
    Command result;
    result.code = runConvert(views, in, out, err, settings);
    result.out = out.str();
    return result;
}

std::string slurp(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// Each byte as the character of the same code: Latin-1, in UTF-8 and in UTF-16.
std::string latin1ToUtf8(std::string_view bytes) {
    std::string out;
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x80) {
            out.push_back(c);
        } else {
            out.push_back(static_cast<char>(0xC0 | (byte >> 6)));
            out.push_back(static_cast<char>(0x80 | (byte & 0x3F)));
        }
    }
    return out;
}

// Well-formed UTF-8 in UTF-16; big endian or little.
std::string utf8ToUtf16(std::string_view utf8, bool big) {
    std::string out;
    auto unit = [&](unsigned u) {
        const auto high = static_cast<char>(u >> 8);
        const auto low = static_cast<char>(u & 0xFF);
        out.push_back(big ? high : low);
        out.push_back(big ? low : high);
    };
    for (std::size_t i = 0; i < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        const std::size_t n = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        unsigned code = n == 1 ? lead : lead & (0x7F >> n);
        for (std::size_t k = 1; k < n && i + k < utf8.size(); ++k) {
            code = (code << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
        }
        if (code >= 0x10000) {
            unit(0xD800 + ((code - 0x10000) >> 10));
            unit(0xDC00 + ((code - 0x10000) & 0x3FF));
        } else {
            unit(code);
        }
        i += n;
    }
    return out;
}

// The other ways in and out give the bytes of the whole run a.
void checkWays(std::string_view table, const TableOptions& options, std::uint8_t ways,
               std::size_t piece, const Run& a) {
    if ((ways & 0x03) != 0) {
        PipelineSettings threads;
        threads.workers = ways & 0x03;
        // Chunks of a few records: each handed over between threads costs a switch.
        threads.chunkBytes = std::size_t{32} << (piece & 3);
        threads.readBytes = 1 + piece * 31;
        threads.longRecord = a.longRecord;
        const Run t = convert(table, options, threads);
        holds(t.out == a.out, "the threads give the bytes of one thread",
              [&] { return quoted(table); });
        holds(t.report.failed == a.report.failed, "and the same count",
              [&] { return quoted(table); });
    }
    if ((ways & 0x0C) == 0) {
        return;
    }
    // The command runs with the real limits.
    Run real;
    if (a.longRecord != PipelineSettings{}.longRecord) {
        PipelineSettings one;
        one.workers = 0;
        real = convert(table, options, one);
    }
    const Run& reference = a.longRecord != PipelineSettings{}.longRecord ? real : a;
    const bool refused = reference.report.status == TableReport::Status::Unusable;
    PipelineSettings threads; // the real chunks, with one worker or none
    threads.workers = ways & 0x01;
    const std::vector<std::string> args = argumentsOf(options);
    if ((ways & 0x04) != 0) {
        Pipe pipe(table, piece + 1);
        std::istream in(&pipe);
        const Command c = command(args, in, threads);
        holds(refused ? c.code == 2 && c.out.empty() : c.code == 2 || c.out == reference.out,
              "standard input in pieces gives what the table in memory gives",
              [&] { return quoted(table); });
    }
    // Now and then only: the output file is synced to the disk each time.
    if ((ways & 0x0C) == 0x0C && (piece & 0x03) == 0) {
        const std::filesystem::path dir = std::filesystem::temp_directory_path();
        const std::string id = std::to_string(::getpid());
        const std::filesystem::path in = dir / ("maillor-fuzz-" + id + ".csv");
        const std::filesystem::path out = dir / ("maillor-fuzz-" + id + "-sortie.csv");
        std::filesystem::remove(out);
        std::ofstream(in, std::ios::binary) << table;
        std::vector<std::string> named = args;
        named.push_back("--sortie=" + out.string());
        named.push_back(in.string());
        std::istringstream none;
        const Command c = command(named, none, threads);
        holds(c.out.empty(), "--sortie writes nothing on standard output",
              [&] { return quoted(table); });
        if (c.code == 2) {
            holds(!std::filesystem::exists(out), "a refused run leaves no output file",
                  [&] { return quoted(table); });
        } else {
            holds(!refused && slurp(out) == reference.out,
                  "--sortie holds what standard output gets", [&] { return quoted(table); });
        }
        std::filesystem::remove(in);
        std::filesystem::remove(out);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 3) {
        return 0;
    }
    const std::uint8_t choice = data[0];
    const std::uint8_t cut = data[1];
    const std::uint8_t ways = data[2];
    std::string_view rest(reinterpret_cast<const char*>(data) + 3, size - 3);

    TableOptions options;
    options.source = static_cast<Source>(choice % 3);
    options.header = (choice & 0x04) != 0;
    options.separator = "\0;,\t"[(choice >> 3) & 3];
    options.mark = "\0,.\0"[(choice >> 5) & 3];
    options.gradsFromGreenwich = (choice & 0x80) != 0;
    options.degreesFromParis = (cut & 0x80) != 0;
    if (options.header) {
        const std::size_t nul = rest.find('\0');
        options.columns = rest.substr(0, nul);
        rest = nul == std::string_view::npos ? std::string_view() : rest.substr(nul + 1);
    } else {
        options.columns = options.source == Source::Mesh ? "1" : (cut & 1) ? "2,1" : "1,2";
    }

    // Long enough to cross the chunks of 64 KB and the 1 MiB limit of a record.
    std::string repeated;
    const bool long_ = (ways & 0xC0) == 0xC0 && (cut & 0x0C) == 0x0C && !rest.empty();
    if (long_) {
        while (repeated.size() < (std::size_t{5} << 18)) {
            repeated.append(rest);
        }
        rest = repeated;
    }

    if (((choice >> 5) & 3) == 3 && !long_) {
        // Two systems: one through the grid, one on NTF itself.
        options.to = {*referenceSystemNamed("wgs84"), *referenceSystemNamed("lambert2e")};
    }

    PipelineSettings whole;
    whole.workers = 0;
    PipelineSettings pieces = whole;
    pieces.chunkBytes = 1 + (cut & 0x0f);
    pieces.readBytes = 1 + ((cut >> 4) & 0x07);
    pieces.longRecord = long_ ? whole.longRecord : 8 + (cut & 0x70);
    pieces.markLookahead = whole.markLookahead;
    whole.longRecord = pieces.longRecord;
    if (long_) {
        pieces = PipelineSettings{};
        pieces.workers = 2;
    }

    const Run a = convert(rest, options, whole);
    const Run b = convert(rest, options, pieces);
    holds(a.out == b.out, "the output does not depend on how the work is cut",
          [&] { return quoted(rest); });
    holds(a.report.status == b.report.status && a.report.failed == b.report.failed &&
              a.report.firstFailed == b.report.firstFailed &&
              a.report.firstReason == b.report.firstReason,
          "nor does the report", [&] { return quoted(rest); });
    if (!long_) {
        checkWays(rest, options, ways, cut & 0x0f, a);
    }
    if ((ways & 0x30) != 0 && !long_) {
        // The same text in UTF-16 comes back as the UTF-16 of its UTF-8 output.
        const bool big = (ways & 0x30) == 0x20;
        TableOptions wide = options;
        wide.columns = latin1ToUtf8(options.columns);
        const std::string utf8 = "\xEF\xBB\xBF" + latin1ToUtf8(rest);
        const Run narrow = convert(utf8, wide, whole);
        const Run encoded = convert(utf8ToUtf16(utf8, big), wide, whole);
        holds(encoded.report.status == narrow.report.status, "UTF-16 reads as its UTF-8",
              [&] { return quoted(rest); });
        holds(encoded.out == (narrow.out.empty() ? "" : utf8ToUtf16(narrow.out, big)),
              "UTF-16 is written back as the UTF-16 of the output", [&] { return quoted(rest); });
        // Shown on a terminal: the UTF-8 output, less the mark it starts with.
        TableOptions shown = wide;
        shown.utf16AsUtf8 = true;
        const Run text = convert(utf8ToUtf16(utf8, big), shown, whole);
        holds(text.out == (narrow.out.empty() ? "" : narrow.out.substr(3)),
              "UTF-16 shown as text is the UTF-8 output without its mark",
              [&] { return quoted(rest); });
    }
    if (utf16Marked(rest) == Utf16::None) {
        const std::size_t mark = rest.substr(0, kByteOrderMark.size()) == kByteOrderMark ? 3 : 0;
        const SeparatorLine line = separatorLine(rest.substr(mark));
        holds(line.length == 0 || options.separator == 0 || options.separator == line.separator ||
                  a.report.status == TableReport::Status::Unusable,
              "a sep= line and another --separateur are refused", [&] { return quoted(rest); });
    }
    if (a.report.status == TableReport::Status::Unusable) {
        expect(a.out.empty(), "a refused table writes nothing", a.report.message);
        holds(!a.report.message.empty(), "a refused table says why", [&] { return quoted(rest); });
        return 0;
    }
    if (utf16Marked(rest) != Utf16::None && rest.size() % 2 != 0) {
        // UTF-16 cut in half: said so, the rest written.
        expect(a.report.status == TableReport::Status::ReadFailed && !a.report.message.empty(),
               "a UTF-16 table cut in half says so", quoted(rest));
        return 0;
    }
    holds(a.report.status == TableReport::Status::Done, "a table in memory is read to its end",
          [&] { return quoted(rest); });
    holds(a.report.failed <= a.report.rows, "no more failed rows than rows",
          [&] { return quoted(rest); });
    // A table that starts with the mark of UTF-16 is read as UTF-16: its
    // bytes are not the records checked here.
    if (utf16Marked(rest) == Utf16::None) {
        checkShape(rest, options, a, whole.longRecord);
    }
    return 0;
}
