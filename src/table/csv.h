#pragma once
// Delimited text as spreadsheets write it: fields split by one separator byte,
// optionally quoted, with doubled quotes and line breaks inside the quotes.
// A quote only opens a quoted field at the start of the field; anywhere else
// it is a plain byte, so 48°51'24"N needs no quoting. Records end at LF, CRLF
// or a lone CR. Bytes are never decoded: any encoding passes through.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace maillor {

inline constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// The separator of a table, guessed from its first line: ';' when it holds one
// outside quotes (French spreadsheet exports), else a tab, else ','; ';' for a
// first line without any of them.
char detectSeparator(std::string_view firstBytes);

// Excel's first line "sep=X", which names the separator of the file: its
// length, line end included (0 when the bytes do not start with one), and X.
// X is one byte, as --separateur takes it; "sep=;;", "SEP=;" and a line
// without its line end are no such line.
struct SeparatorLine {
    std::size_t length = 0;
    char separator = 0;
};
SeparatorLine separatorLine(std::string_view bytes);

// Where one record ends in a byte stream that may arrive in pieces.
class RecordScanner {
  public:
    explicit RecordScanner(char separator) : separator_(separator) {}

    struct End {
        std::size_t contentEnd = 0; // first byte of the line end (or of the next record)
        std::size_t next = 0;       // first byte of the next record
        std::size_t fields = 0;     // fields of the record, at least 1
        // Line breaks inside its quotes (CRLF counts once): the record spans
        // breaks + 1 lines of the file.
        std::size_t breaks = 0;
        // For a record that ends the input inside quotes: the breaks before
        // the quote that opened them, and whether its last byte is a break.
        std::size_t breaksBeforeOpen = 0;
        bool endsOnBreak = false;
    };

    // Scans data from pos. On finding the end of the current record, fills
    // end, moves pos past it and gets ready for the next record. Otherwise
    // consumes the whole of data and returns false; call again with more
    // bytes appended (the bytes already seen must stay in place), or finish()
    // at the end of the input.
    bool findEnd(std::string_view data, std::size_t& pos, End& end);

    // At the end of the input, for a record without a line end (data.size()
    // holds the record's last byte + 1): its end, and whether it stopped
    // inside a quoted field.
    End finish(std::size_t dataSize);
    bool insideQuotes() const { return state_ == State::Quoted; }
    // A CR was the last byte seen: whether an LF follows decides the line end.
    bool afterCR() const { return state_ == State::AfterCR; }

    // Keeps the scan going after the bytes before offset have been dropped
    // from the front of the buffer.
    void shift(std::size_t offset);

  private:
    enum class State { FieldStart, Unquoted, Quoted, QuoteInQuoted, AfterCR };

    void reset();

    void quotedByte(char c);

    char separator_;
    State state_ = State::FieldStart;
    std::size_t fields_ = 1;
    std::size_t crAt_ = 0; // position of the CR in state AfterCR
    std::size_t breaks_ = 0;
    std::size_t breaksAtOpen_ = 0;
    bool afterQuotedCR_ = false; // the last byte seen in quotes was a CR
    bool lastWasBreak_ = false;
};

// A field of a record: its bytes as written, and whether they are quoted.
struct FieldSpan {
    std::size_t begin = 0;
    std::size_t end = 0;
    bool quoted = false;
};

// Whether a quote opens a field in records, whole records one after the
// other: a quote that starts them or follows a separator or a line end. Any
// other quote is a byte of its field, and the records are their lines.
bool opensQuote(std::string_view records, char separator);

// The fields of one record (without its line end), as positions in record.
void splitFields(std::string_view record, char separator, std::vector<FieldSpan>& fields);

// The text of a field: the quotes removed and doubled quotes made single.
// A quoted field with text after its closing quote keeps that text.
std::string fieldText(std::string_view record, const FieldSpan& field);

// The same as a view: into record when the field is not quoted, else into scratch.
std::string_view fieldView(std::string_view record, const FieldSpan& field, std::string& scratch);

// Appends text as one field, quoted when it holds the separator, a quote or a line break.
void appendField(std::string& out, std::string_view text, char separator);

} // namespace maillor
