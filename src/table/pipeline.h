#pragma once
// The chunks of a table on their way from the reader to the output: converted
// by worker threads, written in their order by one writer thread. A fixed pool
// of chunks bounds the memory: the reader waits for a free one. The chunks are
// used in turn, so every table of more than a pool's worth of chunks uses the
// same memory, however long it is.

#include "table/convert_row.h"
#include "table/csv.h"
#include "table/reference_rows.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

namespace maillor {

// Rows converted and failed; the first failure is the earliest row.
struct Failures {
    std::uint64_t rows = 0;
    std::uint64_t failed = 0;
    std::uint64_t first = 0;
    std::string reason;

    void add(std::uint64_t row, std::string_view why, std::uint64_t count = 1);
    void merge(const Failures& later);
};

// What every row of a table shares.
struct TableShape {
    char separator = ';';
    Source source = Source::Grads;
    std::size_t first = 0; // 0-based columns of the cells read
    std::size_t second = 0;
    std::size_t width = 0; // fields of the first row: shorter rows are completed to it
    bool header = false;   // the width is the header's: results go under their names
    RowOptions row;
    std::string markText;                   // what row.mark points at
    const References* references = nullptr; // today's reference systems, if any asked for
};

// One record in a chunk, as positions in its bytes.
struct Record {
    std::size_t begin = 0;
    std::size_t contentEnd = 0; // start of the line end
    std::size_t next = 0;       // end of the line end
    std::size_t fields = 1;
    std::uint64_t row = 0;
    bool unclosed = false;   // ends the input inside quotes
    std::uint64_t lines = 1; // rows it stands for: the lines inside quotes never closed
};

struct Chunk {
    std::uint64_t seq = 0;
    bool ready = false; // out is written already: nothing to convert
    // Cut by the reader after a line end, with no quote in it: its records are
    // its lines, found by the worker and numbered from firstRow.
    bool plain = false;
    std::uint64_t firstRow = 0;
    std::string in;
    std::vector<Record> records;
    std::string out;
    Failures failures;
    std::vector<FieldSpan> spans; // scratch of the worker

    void clear();
};

inline constexpr std::size_t kNotRow = static_cast<std::size_t>(-1);

// What the records of a chunk became, kept between their conversion and their
// writing so that the reference systems take many rows at once. One for each
// thread that converts, not one a chunk of the pool.
struct ChunkScratch {
    std::vector<RowValues> results;
    std::vector<std::size_t> widths; // fields of each record; kNotRow when it is no row
    std::vector<std::string> extras; // the reference columns, names.size() a record
    ReferenceScratch moving;
};

// The converted records of a chunk, appended to its out.
void convertChunk(Chunk& chunk, const TableShape& shape, ChunkScratch& scratch);

// The fields that complete a row of the given number of fields, then five
// empty results and the reason.
void appendFailedResults(std::string& out, const TableShape& shape, std::size_t fields,
                         std::string_view reason);

class Pipeline {
  public:
    // workers 0: each chunk is converted and written inside submit().
    Pipeline(std::ostream& out, const TableShape& shape, unsigned workers, std::size_t chunkBytes);
    ~Pipeline();
    Pipeline(const Pipeline&) = delete;
    Pipeline& operator=(const Pipeline&) = delete;

    // A cleared chunk to fill, once one is free; nullptr once the output or a
    // thread has failed.
    Chunk* acquire();
    void submit(Chunk* chunk);      // to convert, then write
    void submitReady(Chunk* chunk); // to write as it is
    // Waits until everything submitted is written.
    void finish();

    bool outputFailed();
    // Why a worker or the writer stopped (French), empty when none did.
    std::string threadFailure();
    Failures failures();

  private:
    void queue(Chunk* chunk, bool ready);
    bool convertQueued(std::unique_lock<std::mutex>& lock, ChunkScratch& scratch);
    void converted(Chunk* chunk);
    void work();
    void writeAll();
    void write(Chunk& chunk);
    void stop(const std::exception& e);
    void wakeAll();

    std::ostream& out_;
    const TableShape& shape_;
    std::vector<std::unique_ptr<Chunk>> pool_;
    std::deque<Chunk*> free_; // taken in turn, so that a long table uses the whole pool
    std::deque<Chunk*> work_;
    std::map<std::uint64_t, Chunk*> converted_;
    std::uint64_t submitted_ = 0;
    std::uint64_t written_ = 0;
    bool closed_ = false;
    // Read by the reader before every record: kept out of the mutex.
    std::atomic<bool> outputFailed_ = false;
    std::string threadFailure_;
    Failures failures_;
    ChunkScratch scratch_; // of the calling thread: alone, or helping the workers
    std::mutex mutex_;
    // One for each kind of waiter, so that a change wakes only who it concerns.
    std::condition_variable freed_;  // the reader: a chunk is free
    std::condition_variable queued_; // the workers: a chunk to convert, or the end
    std::condition_variable next_;   // the writer: the chunk to write next is converted
    std::vector<std::thread> workers_;
    std::thread writer_;
};

} // namespace maillor
