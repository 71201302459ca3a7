#include "table/pipeline.h"

#include "convert/decimal.h"
#include "table/cells.h"
#include "table/convert_table.h"

#include <algorithm>
#include <new>

namespace maillor {

void Failures::add(std::uint64_t row, std::string_view why, std::uint64_t count) {
    if (failed == 0) {
        first = row;
        reason = why;
    }
    failed += count;
}

void Failures::merge(const Failures& later) {
    rows += later.rows;
    if (later.failed != 0 && failed == 0) {
        first = later.first;
        reason = later.reason;
    }
    failed += later.failed;
}

void Chunk::clear() {
    ready = false;
    plain = false;
    in.clear();
    records.clear();
    out.clear();
    failures = {};
}

namespace {

void appendResults(std::string& out, const TableShape& shape, std::size_t fields,
                   const std::array<std::string, 5>& values, std::string_view error,
                   const std::string* extras) {
    const char separator = shape.separator;
    for (std::size_t i = fields; i < shape.width; ++i) {
        out.push_back(separator);
    }
    for (const std::string& value : values) {
        out.push_back(separator);
        appendField(out, value, separator);
    }
    out.push_back(separator);
    appendField(out, error, separator);
    if (shape.references != nullptr) {
        for (std::size_t i = 0; i < shape.references->names.size(); ++i) {
            out.push_back(separator);
            if (extras != nullptr) {
                appendField(out, extras[i], separator);
            }
        }
    }
}

bool allBlank(std::string_view record, const std::vector<FieldSpan>& spans) {
    std::string scratch;
    for (const FieldSpan& span : spans) {
        // Blanks are spaces, tabs, line ends and non-ASCII spaces: a field that
        // starts with any other ASCII byte is not blank, as most are.
        if (!span.quoted && span.begin < span.end) {
            const auto first = static_cast<unsigned char>(record[span.begin]);
            if (first > 0x20 && first < 0x7F) {
                return false;
            }
        }
        if (!trimCell(fieldView(record, span, scratch)).empty()) {
            return false;
        }
    }
    return true;
}

// One record: kNotRow when nothing is added to it, else the number of its
// fields, its result in result (empty for a row of blanks).
std::size_t convertRecord(Chunk& chunk, const Record& record, const TableShape& shape,
                          RowValues& result) {
    const std::string_view raw =
        std::string_view(chunk.in).substr(record.begin, record.contentEnd - record.begin);
    if (record.unclosed) {
        // Anything added would fall inside the quotes: the record stays as it is.
        chunk.failures.rows += record.lines;
        result.error = kOpenQuote;
        return kNotRow;
    }
    if (raw.empty()) {
        return kNotRow; // a blank line is no row
    }
    splitFields(raw, shape.separator, chunk.spans);
    const std::vector<FieldSpan>& spans = chunk.spans;
    if (allBlank(raw, spans)) {
        return spans.size();
    }
    ++chunk.failures.rows;
    const bool two = shape.source != Source::Mesh;
    if (shape.first >= spans.size() || (two && shape.second >= spans.size())) {
        result.error = kMissingColumn;
        return spans.size();
    }
    std::string firstScratch;
    std::string secondScratch;
    const std::string_view first = fieldView(raw, spans[shape.first], firstScratch);
    const std::string_view second =
        two ? fieldView(raw, spans[shape.second], secondScratch) : std::string_view();
    const bool moved = shape.references != nullptr && shape.references->from != nullptr;
    result = moved ? readCells(first, second, shape.row) : computeRow(first, second, shape.row);
    return spans.size();
}

// The results of a row written straight into out, with no string for each field.
void appendValues(std::string& out, const TableShape& shape, std::size_t fields,
                  const RowValues& values) {
    const char separator = shape.separator;
    if (fields < shape.width) {
        out.append(shape.width - fields, separator);
    }
    constexpr std::size_t kRoom = resultFormatRoom(".");
    // Digits, a sign and the mark: only a mark that is the separator needs quotes.
    const std::string_view mark = shape.row.mark;
    const std::array<char, 4> quoted = {separator, '"', '\r', '\n'};
    const bool bare = mark.find_first_of(std::string_view(quoted.data(), quoted.size())) ==
                      std::string_view::npos;
    // The numbers and their separators written into one buffer, appended at once.
    std::array<char, 4 * (kRoom + 1)> text;
    std::size_t size = 0;
    for (const double number : values.numbers) {
        text[size++] = separator;
        if (!values.converted) {
            continue;
        }
        const std::size_t n = writeResultFormat(std::span(text).subspan(size, kRoom), number, mark);
        if (bare) {
            size += n;
        } else {
            out.append(text.data(), size);
            appendField(out, std::string_view(text.data() + size, n), separator);
            size = 0;
        }
    }
    out.append(text.data(), size);
    out.push_back(separator);
    appendField(out, values.maille(), separator);
    out.push_back(separator);
    appendField(out, values.error, separator);
}

// The reference columns of a row, empty where extras is null.
void appendExtras(std::string& out, const TableShape& shape, const std::string* extras) {
    const char separator = shape.separator;
    const std::size_t columns = shape.references->names.size();
    if (extras == nullptr) {
        out.append(columns, separator);
        return;
    }
    // Numbers as the four results are: quoted only when the mark needs it.
    const std::string_view mark = shape.row.mark;
    const std::array<char, 4> quoted = {separator, '"', '\r', '\n'};
    if (mark.find_first_of(std::string_view(quoted.data(), quoted.size())) !=
        std::string_view::npos) {
        for (std::size_t i = 0; i < columns; ++i) {
            out.push_back(separator);
            appendField(out, extras[i], separator);
        }
        return;
    }
    for (std::size_t i = 0; i < columns; ++i) {
        out.push_back(separator);
        out.append(extras[i]);
    }
}

// Without reference systems, each record is converted and written at once.
void convertDirect(Chunk& chunk, const TableShape& shape) {
    const std::string_view bytes = chunk.in;
    const bool two = shape.source != Source::Mesh;
    std::string firstScratch;
    std::string secondScratch;
    for (const Record& record : chunk.records) {
        const std::string_view raw = bytes.substr(record.begin, record.contentEnd - record.begin);
        if (record.unclosed) {
            // Anything added would fall inside the quotes: the record stays as it is.
            chunk.out.append(raw);
            chunk.failures.rows += record.lines;
            chunk.failures.add(record.row, kOpenQuote, record.lines);
            continue;
        }
        const std::string_view lineEnd =
            bytes.substr(record.contentEnd, record.next - record.contentEnd);
        if (raw.empty()) {
            chunk.out.append(lineEnd); // a blank line is no row
            continue;
        }
        splitFields(raw, shape.separator, chunk.spans);
        const std::vector<FieldSpan>& spans = chunk.spans;
        // The results stay under their names; fields past the header follow them.
        const bool longer = shape.header && spans.size() > shape.width;
        const std::size_t cut = longer ? spans[shape.width - 1].end : raw.size();
        const bool blank = allBlank(raw, spans);
        const bool missing = shape.first >= spans.size() || (two && shape.second >= spans.size());
        // Built in place: the common row is never copied.
        RowValues values = blank || missing
                               ? RowValues{}
                               : computeRow(fieldView(raw, spans[shape.first], firstScratch),
                                            two ? fieldView(raw, spans[shape.second], secondScratch)
                                                : std::string_view(),
                                            shape.row);
        if (!blank) {
            ++chunk.failures.rows;
            if (missing) {
                values.error = kMissingColumn;
            }
            if (longer) {
                // Converted all the same, but not counted so: its columns may be shifted.
                values.error.append(values.error.empty() ? "" : " ; ").append(kLongerRow);
            }
        }
        chunk.out.append(raw.substr(0, cut));
        appendValues(chunk.out, shape, longer ? shape.width : spans.size(), values);
        if (longer) {
            chunk.out.append(raw.substr(cut));
        }
        chunk.out.append(lineEnd);
        // A row outside the MEN grid has its reason, yet counts as converted.
        if (!values.error.empty() && (!values.converted || longer)) {
            chunk.failures.add(record.row, values.error, record.lines);
        }
    }
}

} // namespace

void appendFailedResults(std::string& out, const TableShape& shape, std::size_t fields,
                         std::string_view reason) {
    appendResults(out, shape, fields, {}, reason, nullptr);
}

namespace {

// Records [first, first + n) of a chunk: converted, moved to the reference
// systems with one PROJ call for them all, then written.
void convertRecords(Chunk& chunk, const TableShape& shape, std::size_t first, std::size_t n,
                    ChunkScratch& c) {
    c.results.resize(n);
    c.widths.resize(n);
    for (std::size_t i = 0; i < n; ++i) {
        c.results[i] = RowValues{};
        c.widths[i] = convertRecord(chunk, chunk.records[first + i], shape, c.results[i]);
    }
    const References* references = shape.references;
    if (references != nullptr && references->from != nullptr) {
        moveToNtf(c.results, *references, shape.row, c.moving);
    }
    if (references != nullptr) {
        moveToSystems(c.results, *references, shape.row.mark, c.extras, c.moving);
    }
    const std::string_view bytes = chunk.in;
    const std::size_t columns = references != nullptr ? references->names.size() : 0;
    for (std::size_t i = 0; i < n; ++i) {
        const Record& record = chunk.records[first + i];
        RowValues& result = c.results[i];
        const std::string_view raw = bytes.substr(record.begin, record.contentEnd - record.begin);
        const std::string* extras = columns != 0 ? &c.extras[i * columns] : nullptr;
        const std::size_t width = c.widths[i];
        if (width != kNotRow && shape.header && width > shape.width) {
            // The results stay under their names; the fields past the header follow them.
            const bool blank = result.error.empty() && !result.converted;
            if (!blank) {
                result.error.append(result.error.empty() ? "" : " ; ").append(kLongerRow);
                result.incomplete = true;
            }
            splitFields(raw, shape.separator, chunk.spans);
            const std::size_t cut = chunk.spans[shape.width - 1].end;
            chunk.out.append(raw.substr(0, cut));
            appendValues(chunk.out, shape, shape.width, result);
            appendExtras(chunk.out, shape, extras);
            chunk.out.append(raw.substr(cut));
        } else {
            chunk.out.append(raw);
            if (width != kNotRow) {
                appendValues(chunk.out, shape, width, result);
                appendExtras(chunk.out, shape, extras);
            }
        }
        if (!record.unclosed) {
            chunk.out.append(bytes.substr(record.contentEnd, record.next - record.contentEnd));
        }
        // A row outside the MEN grid has its reason, yet counts as converted.
        if (!result.error.empty() && (!result.converted || result.incomplete)) {
            chunk.failures.add(record.row, result.error, record.lines);
        }
    }
}

} // namespace

namespace {

// The records of a plain chunk: its lines, the last ending the chunk.
void findLines(Chunk& chunk, char separator) {
    const std::string_view bytes = chunk.in;
    std::uint64_t row = chunk.firstRow;
    Record record;
    if (bytes.find('\r') == std::string_view::npos) {
        // Every line ends with LF alone: found with memchr.
        for (std::size_t begin = 0; begin < bytes.size();) {
            const std::size_t end = bytes.find('\n', begin);
            record.begin = begin;
            record.contentEnd = end;
            record.next = end + 1;
            record.row = row++;
            chunk.records.push_back(record);
            begin = end + 1;
        }
        return;
    }
    RecordScanner scanner(separator);
    RecordScanner::End end;
    std::size_t pos = 0;
    while (scanner.findEnd(bytes, pos, end)) {
        record.begin = record.next;
        record.contentEnd = end.contentEnd;
        record.next = end.next;
        record.fields = end.fields;
        record.row = row++;
        chunk.records.push_back(record);
    }
}

} // namespace

void convertChunk(Chunk& chunk, const TableShape& shape, ChunkScratch& scratch) {
    if (chunk.plain) {
        findLines(chunk, shape.separator);
    }
    if (shape.references == nullptr) {
        convertDirect(chunk, shape);
        return;
    }
    // A 64 KB chunk holds some 3,000 rows: their results at once would take
    // 650 KB a worker, a thousand of them a third of that, for the same speed.
    constexpr std::size_t kBatch = 1024;
    const std::size_t n = chunk.records.size();
    for (std::size_t first = 0; first < n; first += kBatch) {
        convertRecords(chunk, shape, first, std::min(kBatch, n - first), scratch);
    }
}

Pipeline::Pipeline(std::ostream& out, const TableShape& shape, unsigned workers,
                   std::size_t chunkBytes)
    : out_(out), shape_(shape) {
    // Two chunks a worker: one being converted, one waiting; and two more for
    // the reader and the writer.
    const std::size_t chunks = workers == 0 ? 1 : 2 * std::size_t{workers} + 2;
    for (std::size_t i = 0; i < chunks; ++i) {
        pool_.push_back(std::make_unique<Chunk>());
        // Room for a full chunk from the start, so that the buffers are not
        // grown again and again by different threads, which would scatter them
        // over the allocator's per-thread arenas. Pages count only once used.
        Chunk& chunk = *pool_.back();
        chunk.in.reserve(2 * chunkBytes);
        chunk.out.reserve(4 * chunkBytes);
        chunk.records.reserve(chunkBytes / 8);
        free_.push_back(&chunk);
    }
    if (workers == 0) {
        return;
    }
    for (unsigned i = 0; i < workers; ++i) {
        workers_.emplace_back([this] { work(); });
    }
    writer_ = std::thread([this] { writeAll(); });
}

Pipeline::~Pipeline() {
    finish();
}

Chunk* Pipeline::acquire() {
    std::unique_lock lock(mutex_);
    while (true) {
        if (outputFailed_) { // also set when a thread has failed
            return nullptr;
        }
        if (!free_.empty()) {
            break;
        }
        // Every chunk is taken and every worker busy: rather than wait, the
        // reader converts one itself. That is how a second processor pays
        // with a single worker.
        if (!convertQueued(lock, scratch_)) {
            freed_.wait(lock);
        }
    }
    Chunk* chunk = free_.front();
    free_.pop_front();
    chunk->clear();
    return chunk;
}

void Pipeline::submit(Chunk* chunk) {
    queue(chunk, false);
}

void Pipeline::submitReady(Chunk* chunk) {
    queue(chunk, true);
}

void Pipeline::queue(Chunk* chunk, bool ready) {
    chunk->ready = ready;
    if (workers_.empty()) {
        try {
            if (!ready) {
                convertChunk(*chunk, shape_, scratch_);
            }
            write(*chunk);
        } catch (const std::exception& e) {
            stop(e);
        }
        std::lock_guard lock(mutex_);
        free_.push_back(chunk);
        return;
    }
    std::unique_lock lock(mutex_);
    chunk->seq = submitted_++;
    if (ready) {
        converted(chunk);
        return;
    }
    work_.push_back(chunk);
    lock.unlock();
    queued_.notify_one();
}

// Takes the oldest chunk waiting and converts it, the lock released meanwhile;
// false when none waits. A failure stops the run.
bool Pipeline::convertQueued(std::unique_lock<std::mutex>& lock, ChunkScratch& scratch) {
    if (work_.empty()) {
        return false;
    }
    Chunk* chunk = work_.front();
    work_.pop_front();
    lock.unlock();
    try {
        convertChunk(*chunk, shape_, scratch);
    } catch (const std::exception& e) {
        stop(e);
        lock.lock();
        return true;
    }
    lock.lock();
    converted(chunk);
    return true;
}

// With the lock held: a converted chunk handed to the writer.
void Pipeline::converted(Chunk* chunk) {
    converted_[chunk->seq] = chunk;
    if (chunk->seq == written_) {
        next_.notify_one();
    }
}

void Pipeline::work() {
    ChunkScratch scratch;
    std::unique_lock lock(mutex_);
    while (true) {
        // Drained even after the output failed: the writer waits for every chunk.
        queued_.wait(lock, [this] { return !work_.empty() || closed_; });
        if (!convertQueued(lock, scratch)) {
            return;
        }
    }
}

void Pipeline::writeAll() {
    std::unique_lock lock(mutex_);
    while (true) {
        next_.wait(lock, [this] {
            return converted_.count(written_) != 0 || (closed_ && written_ == submitted_) ||
                   !threadFailure_.empty();
        });
        const auto found = converted_.find(written_);
        if (found == converted_.end() || !threadFailure_.empty()) {
            return; // the end, or a chunk that will never come
        }
        Chunk* chunk = found->second;
        converted_.erase(found);
        lock.unlock();
        try {
            write(*chunk);
        } catch (const std::exception& e) {
            stop(e);
            return;
        }
        lock.lock();
        free_.push_back(chunk);
        ++written_;
        freed_.notify_one();
    }
}

// Only one thread writes: the writer, or the reader itself without workers.
void Pipeline::write(Chunk& chunk) {
    if (!outputFailed_) {
        out_.write(chunk.out.data(), static_cast<std::streamsize>(chunk.out.size()));
    }
    std::lock_guard lock(mutex_);
    failures_.merge(chunk.failures);
    if (!out_) {
        outputFailed_ = true;
        wakeAll();
    }
}

// A thread that cannot go on stops the whole run: the reader gets no more
// chunks, and the writer writes nothing after the chunk that is missing.
void Pipeline::stop(const std::exception& e) {
    std::lock_guard lock(mutex_);
    if (threadFailure_.empty()) {
        threadFailure_ = dynamic_cast<const std::bad_alloc*>(&e) != nullptr
                             ? std::string("la mémoire a manqué")
                             : "erreur interne (" + std::string(e.what()) + ")";
    }
    outputFailed_ = true;
    wakeAll();
}

void Pipeline::wakeAll() {
    freed_.notify_all();
    queued_.notify_all();
    next_.notify_all();
}

std::string Pipeline::threadFailure() {
    std::lock_guard lock(mutex_);
    return threadFailure_;
}

void Pipeline::finish() {
    {
        std::unique_lock lock(mutex_);
        if (closed_) {
            return;
        }
        // The last chunks are shared with the workers rather than waited for.
        while (!outputFailed_ && !workers_.empty() && convertQueued(lock, scratch_)) {
        }
        closed_ = true;
        wakeAll();
    }
    for (std::thread& worker : workers_) {
        worker.join();
    }
    if (writer_.joinable()) {
        writer_.join();
    }
}

bool Pipeline::outputFailed() {
    return outputFailed_;
}

Failures Pipeline::failures() {
    std::lock_guard lock(mutex_);
    return failures_;
}

} // namespace maillor
