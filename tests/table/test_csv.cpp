// The delimited-text layer: which separator a table uses, where its records
// end (fed whole or in pieces), its fields, and fields written back.

#include "table/csv.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace maillor;

namespace {

struct SeparatorCase {
    const char* firstLine;
    char expected;
};

// A ; wins over a comma, and so does a tab. Quoted bytes do not count, and a doubled quote does
// not close the field, so the ; in "a""b;c" is text and the comma is chosen.
TEST(DetectSeparator, FromTheFirstLine) {
    const SeparatorCase cases[] = {
        {"nom;lat;lon", ';'},
        {"nom, prenom;lat;lon", ';'}, // ; wins over a comma in a name
        {"nom\tlat\tlon", '\t'},
        {"nom\tlat,lon", '\t'},
        {"nom,lat,lon", ','},
        {"\"a;b\",lat,lon", ','}, // the ; is inside quotes
        {"\"a\"\"b;c\",lat", ','},
        {"nom,lat\nx;y;z", ','}, // later lines do not count
        {"maille", ';'},         // one column: French spreadsheets use ;
        {"", ';'},
    };
    for (const SeparatorCase& c : cases) {
        EXPECT_EQ(detectSeparator(c.firstLine), c.expected) << c.firstLine;
    }
}

// content and lineEnd together hold all the bytes of a record, so a lost or repeated byte shows as
// a mismatch. unclosed marks a last record whose quote is still open when the text ends.
struct Split {
    std::string content;
    std::string lineEnd;
    std::size_t fields;
    bool unclosed;
    bool operator==(const Split&) const = default;
};

// GoogleTest prints a mismatch through this operator. PrintToString escapes \r and \n, which would
// be hard to tell apart in raw output.
std::ostream& operator<<(std::ostream& os, const Split& s) {
    return os << "{" << testing::PrintToString(s.content) << ", "
              << testing::PrintToString(s.lineEnd) << ", " << s.fields
              << (s.unclosed ? ", unclosed}" : "}");
}

// The records of text, fed to the scanner in pieces of the given size.
std::vector<Split> records(const std::string& text, char separator, std::size_t piece) {
    // One scanner serves the whole text, since an open quote must be remembered from piece to
    // piece. The buffer grows and is never trimmed, so start, pos and the offsets in end keep
    // their meaning.
    RecordScanner scanner(separator);
    std::vector<Split> out;
    std::string buffer;
    std::size_t start = 0;
    std::size_t pos = 0;
    std::size_t fed = 0;
    RecordScanner::End end;
    auto take = [&] {
        out.push_back({buffer.substr(start, end.contentEnd - start),
                       buffer.substr(end.contentEnd, end.next - end.contentEnd), end.fields,
                       false});
        start = end.next;
    };
    while (fed < text.size()) {
        buffer.append(text, fed, piece);
        fed += piece;
        // A piece may complete several records, hence the inner loop. A \r that ends the buffer
        // may still be half of a \r\n, which has to come out as one line end even when fed byte by
        // byte.
        while (scanner.findEnd(buffer, pos, end)) {
            take();
        }
    }
    // What follows the last end found is a record without a settled end, and finish closes it.
    // When nothing is left, no empty record may be added.
    if (start < buffer.size()) {
        // Asked before finish, so that it gives the state after the last byte fed.
        const bool unclosed = scanner.insideQuotes();
        end = scanner.finish(buffer.size());
        take();
        out.back().unclosed = unclosed;
        if (end.next < buffer.size()) {
            ADD_FAILURE() << "finish left bytes after " << end.next;
        }
    }
    return out;
}

struct RecordCase {
    const char* name;
    std::string text;
    std::vector<Split> expected;
};

TEST(RecordScanner, FindsEveryRecordWholeOrInPieces) {
    // A blank line is a record of one empty field. A quote opens a field just at its start: in
    // 48°51'24"N it is a plain byte and the line break still ends the record, while the unclosed
    // "b;c takes in the separator and everything to the end.
    const RecordCase cases[] = {
        {"lf", "a;b\nc;d\n", {{"a;b", "\n", 2, false}, {"c;d", "\n", 2, false}}},
        {"crlf", "a;b\r\nc\r\n", {{"a;b", "\r\n", 2, false}, {"c", "\r\n", 1, false}}},
        {"lone cr", "a\rb\r", {{"a", "\r", 1, false}, {"b", "\r", 1, false}}},
        {"cr then crlf",
         "a\r\r\nb",
         {{"a", "\r", 1, false}, {"", "\r\n", 1, false}, {"b", "", 1, false}}},
        {"no last line end", "a;b\nc;d", {{"a;b", "\n", 2, false}, {"c;d", "", 2, false}}},
        {"blank line",
         "a\n\nb\n",
         {{"a", "\n", 1, false}, {"", "\n", 1, false}, {"b", "\n", 1, false}}},
        {"line break in quotes",
         "\"a\nb\";c\r\nd\n",
         {{"\"a\nb\";c", "\r\n", 2, false}, {"d", "\n", 1, false}}},
        {"separator in quotes", "\"a;b\";c\n", {{"\"a;b\";c", "\n", 2, false}}},
        {"doubled quotes", "\"a\"\"\n\"\"b\";c\n", {{"\"a\"\"\n\"\"b\";c", "\n", 2, false}}},
        {"quote inside a field",
         "48°51'24\"N;2\nx\n",
         {{"48°51'24\"N;2", "\n", 2, false}, {"x", "\n", 1, false}}},
        {"text after closing quote",
         "\"a\"b\nc\n",
         {{"\"a\"b", "\n", 1, false}, {"c", "\n", 1, false}}},
        {"empty fields", ";;\n", {{";;", "\n", 3, false}}},
        {"unclosed quote", "a\n\"b;c\nd", {{"a", "\n", 1, false}, {"\"b;c\nd", "", 1, true}}},
        {"cr at the very end", "a\r", {{"a", "\r", 1, false}}},
    };
    for (const RecordCase& c : cases) {
        // Pieces of 1 split each \r\n and each doubled quote; pieces of 2 split some, as "a;b\r\n"
        // arrives as "a;", "b\r", "\n"; 1000 is longer than any case and feeds it whole.
        for (const std::size_t piece : {std::size_t{1}, std::size_t{2}, std::size_t{1000}}) {
            EXPECT_EQ(records(c.text, ';', piece), c.expected) << c.name << ", pieces of " << piece;
        }
    }
}

TEST(RecordScanner, CommaSeparatorLeavesSemicolonsInFields) {
    // The two fields are a;b and c,d: neither the semicolon nor the quoted comma separates.
    const std::vector<Split> expected{{"a;b,\"c,d\"", "\n", 2, false}};
    EXPECT_EQ(records("a;b,\"c,d\"\n", ',', 1000), expected);
}

struct FieldCase {
    const char* record;
    std::vector<std::string> texts;
};

TEST(Fields, QuoteOpeningAField) {
    // opensQuote looks through several records for a quote at the very start of a field. Seconds
    // marks inside an angle do not count, nor does a quote after a blank, and a lone \r starts a
    // new record like \n does.
    const struct {
        std::string records;
        char separator;
        bool opens;
    } cases[] = {
        {"1;48°51'24\"N;2°20'14\"E\n2;41°15'35\"N;5°05'09\"W\n", ';', false},
        {"\"a\";b\n", ';', true},
        {"a;\"b\"\n", ';', true},
        {"a;b\n\"c\";d\n", ';', true},
        {"a;b\r\"c\";d\n", ';', true},
        {"a,\"b\"\n", ';', false},
        {"a,\"b\"\n", ',', true},
        {"a\t\"b\"\n", '\t', true},
        {"a; \"b\"\n", ';', false},
        {"", ';', false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(opensQuote(c.records, c.separator), c.opens) << c.records;
    }
}

TEST(Fields, SplitAndUnquoted) {
    const FieldCase cases[] = {
        {"a;b;c", {"a", "b", "c"}},
        {"", {""}},
        {";;", {"", "", ""}},
        {"\"\";x", {"", "x"}},
        {"\"a;b\";c", {"a;b", "c"}},
        {"\"d\"\"e\"", {"d\"e"}},
        {"\"a\nb\"", {"a\nb"}},
        {"\"a\"b;c", {"ab", "c"}},
        {"48°51'24\"N;x", {"48°51'24\"N", "x"}},
        {" \"a\" ;b", {" \"a\" ", "b"}}, // a quote after a blank is a plain byte
        {"\"open;x", {"open;x"}},
    };
    // Shared by all the cases, so splitFields must replace what an earlier record left there and
    // not add to it.
    std::vector<FieldSpan> spans;
    for (const FieldCase& c : cases) {
        splitFields(c.record, ';', spans);
        std::vector<std::string> texts;
        for (const FieldSpan& span : spans) {
            // A span is read together with the record it was split from. Unquoting happens here:
            // "a"b becomes ab, and an unclosed "open;x becomes open;x.
            texts.push_back(fieldText(c.record, span));
        }
        EXPECT_EQ(texts, c.texts) << c.record;
    }
}

TEST(Fields, WrittenQuotedOnlyWhenNeeded) {
    const struct {
        const char* text;
        char separator;
        const char* expected;
    } cases[] = {
        {"45,855", ';', "45,855"},
        {"45,855", ',', "\"45,855\""},
        {"a\"b", ';', "\"a\"\"b\""},
        {"a\nb", ';', "\"a\nb\""},
        {"a\rb", ';', "\"a\rb\""},
        {"a\tb", '\t', "\"a\tb\""},
        {"", ';', ""},
    };
    for (const auto& c : cases) {
        // The leading x shows that appendField adds to what is there, and that it writes no
        // separator of its own.
        std::string out = "x";
        appendField(out, c.text, c.separator);
        EXPECT_EQ(out, std::string("x") + c.expected) << c.text;
    }
}

} // namespace
