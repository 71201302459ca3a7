#include "table/convert_table.h"

#include "table/cells.h"
#include "table/columns.h"
#include "table/csv.h"
#include "table/pipeline.h"
#include "table/platform.h"
#include "table/reference_rows.h"
#include "table/utf16.h"

#include <algorithm>
#include <istream>
#include <ostream>
#include <span>
#include <vector>

namespace maillor {

unsigned PipelineSettings::defaultWorkers() {
    // One fewer than the processors the program may use, which the reader and
    // the writer share; past eight workers those two are the bottleneck.
    const unsigned usable = usableProcessors();
    return std::clamp(usable - 1, 1u, 8u);
}

namespace {

// The input, read in blocks into one buffer. Only the tail from the record
// being read is kept when the buffer is refilled. A UTF-16 input is read as
// its UTF-8.
class Input {
  public:
    Input(std::istream& in, std::size_t readBytes) : in_(in), readBytes_(readBytes) {}

    std::string buf;

    // Appends the next block; false at the end of the input.
    bool more() {
        if (order_ == Utf16::None) {
            return readInto(buf);
        }
        const std::size_t old = buf.size();
        while (buf.size() == old) {
            const bool got = readInto(raw_);
            raw_.erase(0, decodeUtf16(raw_, order_, end_, buf));
            if (!got) {
                break;
            }
        }
        return buf.size() > old;
    }

    // Reads the first bytes, and takes a table that starts with the mark of
    // UTF-16 as UTF-16 from there on.
    void start() {
        while (buf.size() < 4 && readInto(buf)) {
        }
        order_ = utf16Marked(buf);
        if (order_ != Utf16::None) {
            raw_ = std::move(buf);
            buf.clear();
            raw_.erase(0, decodeUtf16(raw_, order_, end_, buf));
        }
    }

    Utf16 order() const { return order_; }
    bool failed() const { return failed_; }
    // Read to its end, a UTF-16 input left half a code unit.
    bool oddByte() const { return end_ && !raw_.empty(); }
    std::uint64_t total() const { return total_; }

  private:
    bool readInto(std::string& into) {
        if (end_) {
            return false;
        }
        const std::size_t old = into.size();
        into.resize(old + readBytes_);
        in_.read(into.data() + old, static_cast<std::streamsize>(readBytes_));
        const auto got = static_cast<std::size_t>(in_.gcount());
        into.resize(old + got);
        total_ += got;
        if (in_.bad()) {
            failed_ = true;
        }
        if (!in_) {
            end_ = true;
        }
        return got > 0;
    }

    std::istream& in_;
    std::size_t readBytes_;
    std::string raw_; // UTF-16 bytes not yet decoded
    Utf16 order_ = Utf16::None;
    std::uint64_t total_ = 0;
    bool end_ = false;
    bool failed_ = false;
};

std::vector<std::string> headerNames(std::string_view header, char separator) {
    std::vector<FieldSpan> spans;
    splitFields(header, separator, spans);
    std::vector<std::string> names;
    for (const FieldSpan& span : spans) {
        names.emplace_back(trimCell(fieldText(header, span)));
    }
    return names;
}

// A separator as a message names it.
std::string separatorName(char separator) {
    return separator == '\t' ? "tab" : shown(std::string_view(&separator, 1));
}

// The separator is guessed (";" wins wherever it stands in the header), so a
// tab or comma header with a ";" inside a name is cut in the wrong places:
// when another separator finds the columns asked for, the refusal says so.
std::string otherSeparatorHint(std::string_view header, char guessed, std::string_view asked,
                               bool two) {
    const struct {
        char separator;
        std::string_view option;
    } others[] = {{'\t', "tab"}, {',', ","}, {';', "';'"}};
    for (const auto& other : others) {
        if (other.separator != guessed &&
            columnsByName(asked, two, headerNames(header, other.separator)).error.empty()) {
            return " ; le séparateur pris est « " + separatorName(guessed) +
                   " », présent dans l'en-tête : avec --separateur " + std::string(other.option) +
                   ", l'en-tête a les colonnes demandées";
        }
    }
    return {};
}

// A header with all four position columns this program adds comes from a run
// before: converted again, the table would hold each of them twice. One or two
// of these names alone may be a table's own (its degrees in lat_degres and
// lon_degres), which converts as it always has.
bool convertedBefore(const std::vector<std::string>& names) {
    const auto positions = std::span(kResultNames).first(4);
    return std::all_of(positions.begin(), positions.end(),
                       [&names](std::string_view name) { return hasColumn(name, names); });
}

class TableReader {
  public:
    TableReader(std::istream& in, std::ostream& out, const TableOptions& options,
                const PipelineSettings& settings)
        : input_(in, settings.readBytes), out_(out), options_(options), settings_(settings),
          scanner_(';') {}

    TableReport run();

  private:
    enum class Next { Record, End, Long };

    Next next(RecordScanner::End& end);
    bool readSeparatorLine(TableReport& report);
    bool readHeader(TableReport& report);
    bool makeRoutes(TableReport& report);
    char findMark();
    void readRows(Pipeline& pipeline);
    void fill(std::size_t want);
    bool cutPlain(Pipeline& pipeline, std::uint64_t& row);
    void passLongRecord(Pipeline& pipeline, std::uint64_t row);
    void finishLongRecord(Pipeline& pipeline, std::uint64_t row, std::string_view bytes,
                          const RecordScanner::End& end, bool unclosed);
    std::uint64_t countLines(const RecordScanner::End& end, bool unclosed);
    std::string_view view() const { return input_.buf; }

    Input input_;
    std::ostream& out_;
    const TableOptions& options_;
    const PipelineSettings& settings_;
    RecordScanner scanner_;
    TableShape shape_;
    References references_;
    std::string prefix_; // the byte-order mark, written first
    static constexpr std::size_t kNone = static_cast<std::size_t>(-1);
    std::size_t start_ = 0;    // first byte of the record being read
    std::size_t kept_ = kNone; // first byte of the chunk being filled, kNone without one
    std::size_t pos_ = 0;      // scan position
    bool lastUnclosed_ = false;
    std::uint64_t line_ = 1;     // line of the file where the record being read starts
    std::uint64_t openedAt_ = 0; // line of a quote never closed, 0 if none
    std::uint64_t lostLines_ = 0;
    bool widthKnown_ = false;
    bool declared_ = false; // a sep= line named the separator
};

// The next record from start_, reading more input as needed. At the end of the
// input a record without a line end is still a record.
TableReader::Next TableReader::next(RecordScanner::End& end) {
    while (true) {
        if (scanner_.findEnd(view(), pos_, end)) {
            return Next::Record;
        }
        if (!scanner_.afterCR() && pos_ - start_ > settings_.longRecord) {
            return Next::Long;
        }
        // The records of the chunk being filled stay, to be copied to it at once.
        const std::size_t drop = std::min(start_, kept_);
        if (drop > 0) {
            input_.buf.erase(0, drop);
            pos_ -= drop;
            scanner_.shift(drop);
            start_ -= drop;
            kept_ = kept_ == kNone ? kNone : kept_ - drop;
        }
        if (!input_.more()) {
            if (pos_ == start_) {
                return Next::End;
            }
            lastUnclosed_ = scanner_.insideQuotes();
            end = scanner_.finish(input_.buf.size());
            pos_ = end.next;
            return Next::Record;
        }
    }
}

bool TableReader::readHeader(TableReport& report) {
    RecordScanner::End end;
    const Next found = next(end);
    if (found == Next::End) {
        report.message = "le tableau est vide : il n'a pas de ligne d'en-tête";
        return false;
    }
    if (found == Next::Long || end.contentEnd - start_ > settings_.longRecord) {
        report.message = "la ligne d'en-tête est trop longue";
        return false;
    }
    if (lastUnclosed_) {
        report.message = "un guillemet n'est pas fermé dans la ligne d'en-tête";
        return false;
    }
    const std::string_view header = view().substr(start_, end.contentEnd - start_);
    const std::vector<std::string> names = headerNames(header, shape_.separator);
    const bool two = options_.source != Source::Mesh;
    if (std::ranges::all_of(names, [](const std::string& name) { return name.empty(); })) {
        // A blank line above the header, as some exports leave: no name to list.
        report.message = declared_ ? "la ligne d'en-tête, sous la ligne sep=, est vide : les noms "
                                     "des colonnes doivent suivre la ligne sep= (ou, sans "
                                     "en-tête, --sans-entete)"
                                   : "la ligne d'en-tête, la première du tableau, est vide : le "
                                     "tableau doit commencer par les noms de ses colonnes (ou, "
                                     "sans en-tête, --sans-entete)";
        return false;
    }
    const Columns columns = columnsByName(options_.columns, two, names);
    if (!columns.error.empty()) {
        report.message = columns.error;
        if (options_.separator == 0 && !declared_) {
            report.message += otherSeparatorHint(header, shape_.separator, options_.columns, two);
        }
        return false;
    }
    if (convertedBefore(names)) {
        report.message = "l'en-tête a déjà les colonnes lat_grades, lon_grades, lat_degres et "
                         "lon_degres qu'ajoute la conversion : le tableau a déjà été converti, "
                         "et la sortie les aurait deux fois ; convertissez le tableau d'origine, "
                         "ou renommez ces colonnes";
        return false;
    }
    shape_.first = columns.first;
    shape_.second = columns.second;
    shape_.width = names.size();
    shape_.header = true;
    widthKnown_ = true;

    prefix_.append(header);
    for (const std::string_view name : kResultNames) {
        prefix_.push_back(shape_.separator);
        appendField(prefix_, name, shape_.separator);
    }
    for (const std::string& name : references_.names) {
        prefix_.push_back(shape_.separator);
        appendField(prefix_, name, shape_.separator);
    }
    prefix_.append(view().substr(end.contentEnd, end.next - end.contentEnd));
    start_ = end.next;
    countLines(end, false);
    return true;
}

// Excel's first line sep=X names the separator; it is written back as it is,
// and the header (or the first row) is the line after it. Spreadsheet rows
// are counted from the header, as Excel, which hides the line, shows them;
// lines of the file count it.
bool TableReader::readSeparatorLine(TableReport& report) {
    const SeparatorLine line = separatorLine(view().substr(start_));
    if (line.length == 0) {
        return true;
    }
    if (options_.separator != 0 && options_.separator != line.separator) {
        report.message = "la ligne sep= en tête du tableau déclare le séparateur « " +
                         separatorName(line.separator) +
                         " », et --separateur en donne un autre, « " +
                         separatorName(options_.separator) +
                         " » : retirez --separateur, ou donnez-lui celui du tableau";
        return false;
    }
    declared_ = true;
    shape_.separator = line.separator;
    prefix_.append(view().substr(start_, line.length));
    start_ = pos_ = start_ + line.length;
    line_ = 2;
    return true;
}

// The PROJ operations of --depuis and --vers, chosen before anything is read.
bool TableReader::makeRoutes(TableReport& report) {
    if (!options_.from && options_.to.empty()) {
        return true;
    }
    if (!makeReferences(options_.source, options_.from, options_.to, references_, report.message)) {
        return false;
    }
    if (references_.from) {
        report.operations.push_back(options_.from->name +
                                    " -> NTF : " + references_.from->description());
    }
    for (std::size_t i = 0; i < references_.to.size(); ++i) {
        report.operations.push_back("NTF -> " + options_.to[i].name + " : " +
                                    references_.to[i]->description());
    }
    shape_.references = &references_;
    return true;
}

// The decimal mark most used by the first thousand numbers of the converted
// columns that have one, within the lookahead; 0 on a tie or when none has
// one. Looked for without consuming the rows.
char TableReader::findMark() {
    if (options_.source == Source::Mesh) {
        return 0;
    }
    RecordScanner look(shape_.separator);
    std::size_t pos = start_;
    std::size_t recordStart = start_;
    std::vector<FieldSpan> spans;
    std::string scratch;
    std::size_t commas = 0;
    std::size_t dots = 0;
    constexpr std::size_t kCounted = 1000;
    auto countIn = [&](std::string_view record) {
        splitFields(record, shape_.separator, spans);
        for (const std::size_t column : {shape_.first, shape_.second}) {
            if (column >= spans.size()) {
                continue;
            }
            const std::string_view text = fieldView(record, spans[column], scratch);
            const bool latitude = column == shape_.first && options_.source != Source::Projected;
            const CellValue cell =
                options_.source != Source::Degrees
                    ? readGradsCell(text, latitude ? Axis::Latitude : Axis::Longitude)
                    : readDegreesCell(text, latitude ? Axis::Latitude : Axis::Longitude);
            if (cell.error.empty()) {
                commas += cell.mark == ',' ? 1 : 0;
                dots += cell.mark == '.' ? 1 : 0;
            }
        }
    };
    // One stray dot among commas must not make every result a dot, which a
    // French spreadsheet would then read as text: the mark most used wins.
    auto verdict = [&]() -> char { return commas > dots ? ',' : dots > commas ? '.' : 0; };
    // Which records are searched depends only on the table, never on how it
    // arrives: those that start within the lookahead, up to a long one.
    RecordScanner::End end;
    while (recordStart - start_ < settings_.markLookahead && commas + dots < kCounted) {
        if (look.findEnd(view(), pos, end)) {
            if (end.contentEnd - recordStart > settings_.longRecord) {
                return verdict();
            }
            countIn(view().substr(recordStart, end.contentEnd - recordStart));
            recordStart = end.next;
            continue;
        }
        if (!look.afterCR() && pos - recordStart > settings_.longRecord) {
            return verdict();
        }
        if (!input_.more()) {
            if (recordStart == input_.buf.size() || look.insideQuotes()) {
                return verdict(); // no record left, or one that will not be converted
            }
            end = look.finish(input_.buf.size());
            if (end.contentEnd - recordStart <= settings_.longRecord) {
                countIn(view().substr(recordStart, end.contentEnd - recordStart));
            }
            return verdict();
        }
    }
    return verdict();
}

// Moves line_ past a record; for one that ends the input inside quotes, the
// lines it holds, each a row lost (1 for any other record).
std::uint64_t TableReader::countLines(const RecordScanner::End& end, bool unclosed) {
    const std::uint64_t start = line_;
    line_ += end.breaks + 1;
    if (!unclosed) {
        return 1;
    }
    openedAt_ = start + end.breaksBeforeOpen;
    lostLines_ = end.breaks + (end.endsOnBreak ? 0 : 1);
    return lostLines_ == 0 ? 1 : lostLines_;
}

void TableReader::finishLongRecord(Pipeline& pipeline, std::uint64_t row, std::string_view bytes,
                                   const RecordScanner::End& end, bool unclosed) {
    const std::uint64_t lines = countLines(end, unclosed);
    Chunk* chunk = pipeline.acquire();
    if (chunk == nullptr) {
        return;
    }
    if (!widthKnown_) {
        shape_.width = end.fields;
        widthKnown_ = true;
    }
    chunk->out.append(bytes.substr(0, end.contentEnd));
    chunk->failures.rows = lines;
    if (unclosed) {
        // Anything added would fall inside the quotes.
        chunk->failures.add(row, kOpenQuote, lines);
    } else {
        appendFailedResults(chunk->out, shape_, end.fields, kLongRecord);
        chunk->failures.add(row, kLongRecord);
    }
    chunk->out.append(bytes.substr(end.contentEnd, end.next - end.contentEnd));
    pipeline.submitReady(chunk);
}

void TableReader::passLongRecord(Pipeline& pipeline, std::uint64_t row) {
    auto emit = [&](std::string_view bytes) {
        if (Chunk* chunk = pipeline.acquire()) {
            chunk->out.append(bytes);
            pipeline.submitReady(chunk);
        }
    };
    emit(view().substr(start_));
    input_.buf.clear();
    start_ = pos_ = 0;
    RecordScanner::End end;
    while (true) {
        if (pipeline.outputFailed()) {
            return; // nothing more can be written: the rest is not read
        }
        if (scanner_.findEnd(view(), pos_, end)) {
            finishLongRecord(pipeline, row, view(), end, false);
            start_ = end.next;
            return;
        }
        if (!scanner_.afterCR()) {
            emit(view());
            input_.buf.clear();
            pos_ = 0;
        }
        if (!input_.more()) {
            const bool unclosed = scanner_.insideQuotes();
            end = scanner_.finish(input_.buf.size());
            finishLongRecord(pipeline, row, view(), end, unclosed);
            start_ = pos_ = input_.buf.size();
            return;
        }
    }
}

// The records that end in bytes, which hold no quote: LF, CRLF and a lone CR
// each end one, as the scanner has it.
std::uint64_t lineEnds(std::string_view bytes) {
    if (bytes.find('\r') == std::string_view::npos) {
        // Counted a byte a lane, 255 bytes at a time: a wider count does not
        // fit as many lanes in a vector.
        std::uint64_t n = 0;
        for (std::size_t at = 0; at < bytes.size(); at += 255) {
            const std::size_t stop = std::min(bytes.size(), at + 255);
            unsigned char block = 0;
            for (std::size_t i = at; i < stop; ++i) {
                block = static_cast<unsigned char>(block + (bytes[i] == '\n' ? 1 : 0));
            }
            n += block;
        }
        return n;
    }
    std::uint64_t n = 0;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        n += c == '\r' || (c == '\n' && (i == 0 || bytes[i - 1] != '\r')) ? 1 : 0;
    }
    return n;
}

// At least want bytes from start_ in the buffer, unless the input ends first.
// Only between chunks: nothing before start_ is kept.
void TableReader::fill(std::size_t want) {
    if (input_.buf.size() - start_ >= want) {
        return;
    }
    if (start_ > 0) {
        input_.buf.erase(0, start_);
        pos_ -= start_;
        scanner_.shift(start_);
        start_ = 0;
    }
    while (input_.buf.size() < want && input_.more()) {
    }
}

// A chunk's worth of whole lines where no quote opens a field (the one of
// 48°51'24"N opens none) needs no scan here: any line end there ends a
// record, and the workers find them. Cut after the last line end, and handed
// over; false when the next bytes are not so plain.
bool TableReader::cutPlain(Pipeline& pipeline, std::uint64_t& row) {
    const std::size_t want = std::min(settings_.chunkBytes, settings_.longRecord);
    fill(want);
    std::string_view bytes = view().substr(start_, want);
    std::size_t cut = bytes.size();
    while (cut > 0 && bytes[cut - 1] != '\n') {
        --cut;
    }
    bytes = bytes.substr(0, cut);
    if (cut == 0 || opensQuote(bytes, shape_.separator)) {
        return false;
    }
    const std::uint64_t lines = lineEnds(bytes);
    // The separators that complete short rows, at most, bound as for any chunk.
    const std::uint64_t padding = (shape_.width > 0 ? shape_.width - 1 : 0) * lines;
    if (cut + padding > 2 * settings_.chunkBytes) {
        return false;
    }
    Chunk* chunk = pipeline.acquire();
    if (chunk == nullptr) {
        return true; // the run has stopped
    }
    chunk->plain = true;
    chunk->firstRow = row;
    chunk->in.assign(bytes);
    row += lines;
    line_ += lines;
    start_ += cut;
    pos_ = start_;
    pipeline.submit(chunk);
    return true;
}

void TableReader::readRows(Pipeline& pipeline) {
    std::uint64_t row = options_.header ? 2 : 1;
    Chunk* chunk = nullptr;
    // The separators that complete short rows count as output: a header of a
    // million columns over short rows must not grow a chunk without end.
    std::size_t padding = 0;
    // A chunk's records lie one after the other in the buffer: copied in one go.
    auto flush = [&] {
        if (chunk != nullptr) {
            chunk->in.append(view().substr(kept_, start_ - kept_));
            pipeline.submit(chunk);
            chunk = nullptr;
            padding = 0;
        }
        kept_ = kNone;
    };
    if (!prefix_.empty()) {
        if (Chunk* first = pipeline.acquire()) {
            first->out = prefix_;
            pipeline.submitReady(first);
        }
    }
    while (!pipeline.outputFailed()) {
        if (chunk == nullptr && widthKnown_ && cutPlain(pipeline, row)) {
            continue;
        }
        RecordScanner::End end;
        const Next found = next(end);
        if (found == Next::End) {
            break;
        }
        if (found == Next::Long) {
            flush();
            passLongRecord(pipeline, row++);
            continue;
        }
        if (!lastUnclosed_ && end.contentEnd - start_ > settings_.longRecord) {
            // Found whole in the buffer, but as long as one that is not.
            flush();
            RecordScanner::End shifted = end;
            shifted.contentEnd -= start_;
            shifted.next -= start_;
            finishLongRecord(pipeline, row++, view().substr(start_), shifted, false);
            start_ = end.next;
            continue;
        }
        if (!widthKnown_) {
            // Set before the first chunk is handed over, which publishes it.
            shape_.width = end.fields;
            widthKnown_ = true;
        }
        if (chunk == nullptr) {
            if ((chunk = pipeline.acquire()) == nullptr) {
                break;
            }
            kept_ = start_;
        }
        Record record;
        record.begin = start_ - kept_;
        record.contentEnd = record.begin + (end.contentEnd - start_);
        record.next = record.begin + (end.next - start_);
        record.fields = end.fields;
        record.row = row++;
        record.unclosed = lastUnclosed_;
        record.lines = countLines(end, lastUnclosed_);
        chunk->records.push_back(record);
        start_ = end.next;
        padding += end.fields < shape_.width ? shape_.width - end.fields : 0;
        if (start_ - kept_ + padding >= settings_.chunkBytes) {
            flush();
        }
    }
    flush();
}

TableReport TableReader::run() {
    TableReport report;
    report.status = TableReport::Status::Unusable;
    if (!makeRoutes(report)) {
        return report;
    }
    const bool two = options_.source != Source::Mesh;
    if (!options_.header) {
        const Columns columns = columnsByNumber(options_.columns, two);
        if (!columns.error.empty()) {
            report.message = columns.error;
            return report;
        }
        shape_.first = columns.first;
        shape_.second = columns.second;
    }

    input_.start();
    if (input_.order() == Utf16::None && looksLikeUnmarkedUtf16(input_.buf)) {
        report.message = "le tableau semble en UTF-16 sans marque d'ordre des octets (BOM) : "
                         "enregistrez-le en UTF-16 avec sa marque (« Texte Unicode » d'Excel) "
                         "ou en UTF-8";
        return report;
    }
    // The separator is guessed from the first line, or as much of it as a
    // record may hold: always the same bytes, however the input arrives.
    while (input_.buf.size() < kByteOrderMark.size() + settings_.longRecord && input_.more()) {
    }
    const bool encode = input_.order() != Utf16::None && !options_.utf16AsUtf8;
    if (view().substr(0, kByteOrderMark.size()) == kByteOrderMark) {
        // The mark of a UTF-16 table shown as text is no text.
        if (encode || input_.order() == Utf16::None) {
            prefix_ = kByteOrderMark;
        }
        start_ = pos_ = kByteOrderMark.size();
    }
    if (!readSeparatorLine(report)) {
        return report;
    }
    if (!declared_) {
        shape_.separator = options_.separator != 0
                               ? options_.separator
                               : detectSeparator(view().substr(start_, settings_.longRecord));
    }
    scanner_ = RecordScanner(shape_.separator);
    shape_.source = options_.source;
    if (options_.header && !readHeader(report)) {
        if (input_.failed()) {
            report.status = TableReport::Status::ReadFailed;
            report.message.clear(); // not an empty table: one that could not be read
        }
        report.bytesRead = input_.total();
        return report;
    }

    char mark = options_.mark != 0 ? options_.mark : findMark();
    if (mark == 0) {
        mark = shape_.separator == ';' ? ',' : '.';
    }
    shape_.markText.assign(1, mark);
    shape_.row.source = options_.source;
    shape_.row.gradsFromGreenwich = options_.gradsFromGreenwich;
    shape_.row.degreesFromParis = options_.degreesFromParis;
    shape_.row.mark = shape_.markText;

    // A UTF-16 table is written back in its own UTF-16, mark included.
    Utf16Writer utf16(out_.rdbuf(), input_.order());
    std::ostream utf16Out(&utf16);
    std::ostream& sink = encode ? utf16Out : out_;

    Failures failures;
    bool outputFailed = false;
    std::string threadFailure;
    {
        Pipeline pipeline(sink, shape_, settings_.workers, settings_.chunkBytes);
        readRows(pipeline);
        pipeline.finish();
        failures = pipeline.failures();
        outputFailed = pipeline.outputFailed();
        threadFailure = pipeline.threadFailure();
    }
    if (threadFailure.empty()) {
        sink.flush();
    }
    report.rows = failures.rows;
    report.failed = failures.failed;
    report.firstFailed = failures.first;
    report.firstReason = failures.reason;
    report.bytesRead = input_.total();
    report.openQuoteLine = openedAt_;
    report.openQuoteLines = lostLines_;
    if (!threadFailure.empty()) {
        report.status = TableReport::Status::Stopped;
        report.message = threadFailure;
    } else if (outputFailed || !sink || !out_) {
        report.status = TableReport::Status::WriteFailed;
    } else if (input_.failed()) {
        report.status = TableReport::Status::ReadFailed;
    } else if (input_.oddByte()) {
        report.status = TableReport::Status::ReadFailed;
        report.message = "le tableau UTF-16 se termine par un octet isolé, la moitié d'un "
                         "caractère : il a été tronqué";
    } else {
        report.status = TableReport::Status::Done;
    }
    return report;
}

} // namespace

TableReport convertTable(std::istream& in, std::ostream& out, const TableOptions& options,
                         const PipelineSettings& settings) {
    TableReader reader(in, out, options, settings);
    return reader.run();
}

} // namespace maillor
