#pragma once
// What maillor convert asks of the system beyond standard C++: whether two
// names or standard streams are one file, an output file written whole or not
// at all, and how many processors the program may use.

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

namespace maillor {

// A file as the system knows it: links and other names of it share its id.
struct FileFacts {
    std::uint64_t device = 0;
    std::uint64_t index = 0;
    bool regular = false; // a file on a disk, not a terminal, pipe or device
    std::uint64_t size = 0;

    bool sameFile(const FileFacts& other) const {
        return regular && other.regular && device == other.device && index == other.index;
    }
};

// Nothing when the name cannot be looked at (it does not exist, for one).
std::optional<FileFacts> factsOfPath(const std::filesystem::path& path);
// Of standard input (0) or standard output (1).
std::optional<FileFacts> factsOfStandard(int descriptor);

// A name given in UTF-8, as the command line gives it on every system.
std::filesystem::path pathOf(std::string_view utf8);
std::string textOf(const std::filesystem::path& path);

// The output of a run, written to a new file beside the target and renamed
// over it by commit(); destroyed without commit(), it removes that file and
// the target stays as it was.
class WholeFile {
  public:
    WholeFile() = default;
    ~WholeFile();
    WholeFile(const WholeFile&) = delete;
    WholeFile& operator=(const WholeFile&) = delete;

    // Empty when the temporary file is open, else why not (in French).
    std::string open(const std::filesystem::path& target);
    std::ostream& stream() { return stream_; }
    // Empty when the target now holds everything written, else why not.
    std::string commit();

  private:
    std::filesystem::path target_;
    std::filesystem::path temporary_;
    std::unique_ptr<std::filebuf> file_; // the temporary file, once open
    std::ostream stream_{nullptr};
    bool created_ = false;
};

// Whether standard output is a terminal, where a person reads the table
// (Linux; maillor.com writes to its console through its own writer).
bool standardOutputIsTerminal();

// The processors this process may run on (its CPU affinity), at least 1.
unsigned usableProcessors();

// Standard input, output or error left closed by whoever started the program
// would be the next file opened (the table read, the file written), which
// would then pass for the stream or take its messages. Each closed one gets
// /dev/null in its place, opened so that reading the input and writing the
// output still fail and are reported; messages to a closed error go nowhere.
void holdStandardDescriptors();

} // namespace maillor
