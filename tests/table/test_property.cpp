// Random tables, written as a spreadsheet would write them, come back with
// every record's bytes unchanged, in order, each followed by the completing
// fields and one set of results, whatever the work is cut into.
// MAILLOR_SEED=n replays a seed; the seed is printed with any failure.

#include "table/convert_row.h"
#include "table/convert_table.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <random>
#include <sstream>
#include <string>
#include <vector>

using namespace maillor;

namespace {

const std::string kBom = "\xEF\xBB\xBF";

// A row without fields is a blank line, which is not the same as a row of one empty field: that
// one is written as "" to keep the two apart.
struct Row {
    std::vector<std::string> fields; // texts, before quoting
    std::string raw;                 // as written in the table
    std::string lineEnd;
    // cuts[0] is set for a row with more fields than the table's width, and is then the offset of
    // the separator before the first extra field. With width 3, "a;b;c;d" has its cut at 5.
    std::size_t cuts[2] = {0, 0}; // where raw's field i starts, for the header's width i
};

// text is the byte-order mark, if any, then raw and lineEnd of each row in order. check walks the
// output against rows, so the two must stay in step.
struct Table {
    TableOptions options;
    bool byteOrderMark = false; // written before the first row
    std::vector<Row> rows;      // the header first when there is one
    std::string text;
    std::size_t width = 0;
};

// Every draw comes from the one engine, so a seed fixes the whole run of tables. Adding, removing
// or reordering a draw changes everything drawn after it, and an old seed then no longer gives the
// same tables.
class Generator {
  public:
    explicit Generator(std::uint64_t seed) : random_(seed) {}

    Table table();

  private:
    // n must be at least 1: at 0, n - 1 would wrap round to the largest size_t.
    std::size_t below(std::size_t n) {
        return std::uniform_int_distribution<std::size_t>(0, n - 1)(random_);
    }
    bool chance(double p) { return std::bernoulli_distribution(p)(random_); }
    double between(double a, double b) {
        return std::uniform_real_distribution<double>(a, b)(random_);
    }

    std::string number(double value, char mark);
    std::string cell(Source source, bool latitude, char mark);
    std::string noise();
    std::string quoted(const std::string& text, char separator);

    std::mt19937_64 random_;
};

std::string Generator::number(double value, char mark) {
    std::ostringstream s;
    // 0 to 9 decimals. With 0 there is no mark in the text at all; 45.25 with 3 decimals and a
    // comma is "45,250".
    s.precision(static_cast<std::streamsize>(below(10)));
    s << std::fixed << value;
    std::string text = s.str();
    for (char& c : text) {
        if (c == '.') {
            c = mark;
        }
    }
    return text;
}

std::string Generator::cell(Source source, bool latitude, char mark) {
    if (chance(0.1)) {
        return noise(); // mostly unreadable, now and then a number
    }
    switch (source) {
    case Source::Grads:
    case Source::Projected:
        // The ranges reach past the mesh grid on purpose, so that rows with numbers but no mesh
        // turn up as well.
        return latitude ? number(between(36.0, 58.0), mark) : number(between(-10.0, 31.0), mark);
    case Source::Degrees: {
        const double value = latitude ? between(33.0, 52.0) : between(-5.5, 10.0);
        if (chance(0.5)) {
            return number(value, mark);
        }
        // The letter carries the sign, so the angle is written from the magnitude: -1.55 becomes
        // 1°33'..."O. The seconds are drawn afresh, not derived from value, and 59.7 without
        // decimals is written 60. That does no harm, as check asks convertRow what the same text
        // should give.
        const double magnitude = value < 0 ? -value : value;
        const int degrees = static_cast<int>(magnitude);
        const int minutes = static_cast<int>((magnitude - degrees) * 60);
        std::string text = std::to_string(degrees) + "°" + std::to_string(minutes) + "'" +
                           number(between(0.0, 59.9), mark) + "\"";
        return text + (latitude ? "N" : value < 0 ? "O" : "E");
    }
    case Source::Mesh: {
        // Both halves have two digits, 10 to 59 and 10 to 99, so no leading zero is needed.
        std::string code = std::to_string(10 + below(50)) + std::to_string(10 + below(90));
        if (chance(0.8)) {
            code += "ABCDab"[below(6)];
        }
        return chance(0.2) ? " " + code + " " : code;
    }
    }
    return {};
}

std::string Generator::noise() {
    // Bytes that could upset the table layer: separators, quotes, all three line ends, blanks, and
    // \xE9 and \xFF, which are not valid UTF-8 by themselves. They must come through unchanged.
    static const std::vector<std::string> pieces{
        "a",  "Z",  "0",    "7", ",", ".",       ";",    "\t",           "\"",
        "\r", "\n", "\r\n", " ", "é", "\xE9",    "\xFF", "\xEF\xBB\xBF", "°",
        "'",  "-",  "E",    "N", "+", "\xC2\xA0"};
    std::string text;
    const std::size_t n = below(8);
    for (std::size_t i = 0; i < n; ++i) {
        text += pieces[below(pieces.size())];
    }
    return text;
}

// Quoted as a spreadsheet does: when it must be, and now and then when it need not.
std::string Generator::quoted(const std::string& text, char separator) {
    // A quote anywhere in the text forces quoting, so 48°51'24"N is written "48°51'24""N". An
    // unquoted field therefore never starts with a quote.
    const bool must =
        text.find_first_of(std::string{separator, '"', '\r', '\n'}) != std::string::npos;
    if (!must && !chance(0.15)) {
        return text;
    }
    std::string out = "\"";
    for (const char c : text) {
        out += c == '"' ? "\"\"" : std::string(1, c);
    }
    return out + "\"";
}

Table Generator::table() {
    Table t;
    TableOptions& o = t.options;
    o.separator = ";,\t|"[below(4)];
    o.mark = ",."[below(2)];
    o.source = static_cast<Source>(below(3));
    o.header = chance(0.7);
    o.gradsFromGreenwich = chance(0.2);
    o.degreesFromParis = chance(0.2);
    const bool two = o.source != Source::Mesh;
    t.width = (two ? 2 : 1) + below(5);
    const std::size_t lat = below(t.width);
    // Adds 1 to width - 1 to lat and wraps, so the two columns differ: with width 4, lat 3 and a
    // draw of 1, lon is (3 + 1 + 1) % 4 = 1. A mesh table has one input column, which is lat. With
    // two, width is at least 2, as below(t.width - 1) needs.
    const std::size_t lon = two ? (lat + 1 + below(t.width - 1)) % t.width : 0;
    const std::string lineEnd = std::vector<std::string>{"\n", "\r\n", "\r"}[below(3)];

    if (o.header) {
        Row header;
        for (std::size_t i = 0; i < t.width; ++i) {
            // Some names contain a comma, the same byte that joins the two names in o.columns:
            // "c0,x,c2" means the columns "c0,x" and "c2".
            header.fields.push_back("c" + std::to_string(i) + (chance(0.3) ? ",x" : ""));
        }
        o.columns = header.fields[lat] + (two ? "," + header.fields[lon] : "");
        t.rows.push_back(header);
    } else {
        // Without a header the columns are given by number, counted from 1.
        o.columns = std::to_string(lat + 1) + (two ? "," + std::to_string(lon + 1) : "");
    }
    const std::size_t rows = below(40);
    for (std::size_t r = 0; r < rows; ++r) {
        Row row;
        if (chance(0.05)) {
            t.rows.push_back(row); // a blank line
            continue;
        }
        std::size_t n = t.width;
        if (chance(0.1)) {
            // From 1 to width + 3 fields, so a row may lack an input column or go past the header.
            n = 1 + below(t.width + 3); // a ragged row
        }
        for (std::size_t i = 0; i < n; ++i) {
            const bool latitude = i == lat;
            row.fields.push_back(latitude || (two && i == lon)
                                     ? cell(o.source, latitude, o.mark)
                                     : (chance(0.5) ? noise() : std::string()));
        }
        t.rows.push_back(row);
    }
    for (std::size_t r = 0; r < t.rows.size(); ++r) {
        Row& row = t.rows[r];
        for (std::size_t i = 0; i < row.fields.size(); ++i) {
            if (i == t.width) {
                row.cuts[0] =
                    row.raw.size(); // the separator before the first field past the header
            }
            row.raw +=
                (i == 0 ? "" : std::string(1, o.separator)) + quoted(row.fields[i], o.separator);
        }
        // A record of one empty field would be a blank line.
        if (row.raw.empty() && !row.fields.empty()) {
            row.raw = "\"\"";
        }
        // The last row loses its line end half of the time; the output must then end without one
        // too.
        row.lineEnd = (r + 1 == t.rows.size() && chance(0.5)) ? "" : lineEnd;
        t.text += row.raw + row.lineEnd;
    }
    // A table that starts with the bytes of a byte-order mark starts with one.
    if (t.text.rfind(kBom, 0) == 0) {
        // Such a field would be taken for the table's own mark, which makes the expected result
        // unclear. The table is dropped and another drawn from where the engine now stands, so a
        // seed still replays.
        return table();
    }
    t.byteOrderMark = chance(0.2);
    if (t.byteOrderMark) {
        t.text.insert(0, kBom);
    }
    return t;
}

// The fields of text from at up to its line end, read as the tests write them.
std::vector<std::string> fieldsFrom(const std::string& text, std::size_t& at, char separator) {
    // Starts with one field, since even an empty stretch of text holds one. at is moved along and
    // left on the line end or at the end of the text, where check goes on comparing.
    std::vector<std::string> fields(1);
    bool fieldStart = true;
    while (at < text.size()) {
        const char c = text[at];
        if (fieldStart && c == '"') {
            for (++at; at < text.size(); ++at) {
                if (text[at] == '"') {
                    // Two quotes stand for one and the field goes on; a single quote closes it.
                    // What follows up to the separator is added as plain text.
                    if (at + 1 < text.size() && text[at + 1] == '"') {
                        fields.back() += '"';
                        ++at;
                        continue;
                    }
                    ++at;
                    break;
                }
                fields.back() += text[at];
            }
            fieldStart = false;
            // at is already past the closing quote, so the step at the bottom of the loop must be
            // skipped or a byte would be lost.
            continue;
        }
        if (c == '\r' || c == '\n') {
            break;
        }
        if (c == separator) {
            fields.emplace_back();
            fieldStart = true;
        } else {
            fields.back() += c;
            fieldStart = false;
        }
        ++at;
    }
    return fields;
}

// Blanks: spaces, tabs, line breaks, no-break spaces and byte-order marks.
bool blank(const std::vector<std::string>& fields) {
    // Works on a copy, as the wide blanks are cut out of it. They are several bytes long and have
    // to go whole, because find_first_not_of compares single bytes.
    for (std::string field : fields) {
        for (const std::string wide : {"\xC2\xA0", "\xE2\x80\xAF", "\xEF\xBB\xBF"}) {
            for (std::size_t at; (at = field.find(wide)) != std::string::npos;) {
                field.erase(at, wide.size());
            }
        }
        if (field.find_first_not_of(" \t\r\n") != std::string::npos) {
            return false;
        }
    }
    return true;
}

// Rebuilds the expected output row by row, with at as the position reached in out. The ASSERT
// checks leave the function at once, since a row that does not match makes at meaningless for the
// next; the EXPECT checks on values let it go on.
void check(const Table& t, const std::string& out, const TableReport& report) {
    const TableOptions& o = t.options;
    const char separator = o.separator;
    const std::string mark(1, o.mark);
    RowOptions rowOptions;
    rowOptions.source = o.source;
    rowOptions.gradsFromGreenwich = o.gradsFromGreenwich;
    rowOptions.degreesFromParis = o.degreesFromParis;
    rowOptions.mark = mark;
    const bool two = o.source != Source::Mesh;
    // Without a header the first row sets the width, whatever its number of fields; if it is a
    // blank line, the width is 0 and no row gets padding.
    const std::size_t width = t.rows.empty() ? 0 : t.rows[0].fields.size();

    std::size_t at = 0;
    if (t.byteOrderMark) {
        ASSERT_EQ(out.compare(0, kBom.size(), kBom), 0) << "byte-order mark lost";
        at = kBom.size();
    }
    std::uint64_t converted = 0;
    std::uint64_t failed = 0;
    for (std::size_t r = 0; r < t.rows.size(); ++r) {
        const Row& row = t.rows[r];
        SCOPED_TRACE("row " + std::to_string(r + 1) + ": " + testing::PrintToString(row.raw));
        // A row longer than the header gets its results after the header's width.
        const bool longer = o.header && r > 0 && row.fields.size() > width;
        // With a header of 3, the row a;b;c;d comes out as a;b;c, the six results, then ;d. The
        // head is compared here and the tail after the results.
        const std::string head = longer ? row.raw.substr(0, row.cuts[0]) : row.raw;
        ASSERT_EQ(out.compare(at, head.size(), head), 0) << "the row's bytes changed";
        at += head.size();
        // A blank line passes through as it is, without separators or results.
        if (row.raw.empty()) {
            ASSERT_EQ(out.compare(at, row.lineEnd.size(), row.lineEnd), 0);
            at += row.lineEnd.size();
            continue;
        }
        // at may equal out.size(): reading a string there yields a null character, so a missing
        // result fails the next check and does not read out of bounds.
        ASSERT_LT(at, out.size() + 1);
        ASSERT_EQ(out[at], separator) << "no results after the row";
        ++at;
        const std::size_t resultsAt = at;
        std::vector<std::string> added = fieldsFrom(out, at, separator);
        if (longer) {
            const std::string tail = row.raw.substr(row.cuts[0]);
            // Keeps the subtraction in the next check from reaching back before the results.
            ASSERT_GE(at - resultsAt, tail.size());
            ASSERT_EQ(out.compare(at - tail.size(), tail.size(), tail), 0)
                << "the fields past the header changed";
            // fieldsFrom also read the tail, so with 4 fields against a header of 3 there are 7.
            // Cut to 6, they can be compared like those of any other row.
            ASSERT_EQ(added.size(), 6 + row.fields.size() - width);
            added.resize(6);
        }
        // A short row is first filled up to the width with empty fields, so that its results stand
        // under their headings: 1 field against 3 gives 2 + 6 added fields.
        const std::size_t pad = row.fields.size() < width ? width - row.fields.size() : 0;
        ASSERT_EQ(added.size(), pad + 6);
        for (std::size_t i = 0; i < pad; ++i) {
            EXPECT_EQ(added[i], "");
        }
        added.erase(added.begin(), added.begin() + static_cast<std::ptrdiff_t>(pad));
        // Six empty cells, the five fields and the message. A row of nothing but blanks keeps them
        // so and enters neither count.
        std::vector<std::string> expected(6);
        if (r == 0 && o.header) {
            expected.assign(kResultNames.begin(), kResultNames.end());
        } else if (!blank(row.fields)) {
            ++converted;
            // Which cells: found by the header's names, or numbered.
            std::size_t first = 0;
            std::size_t second = 0;
            const std::vector<std::string>& names = t.rows[0].fields;
            if (o.header) {
                for (std::size_t i = 0; i < names.size(); ++i) {
                    const std::string both = names[i] + ",";
                    // The first name must be followed by a comma or be the whole option. The names
                    // are told apart by their number, so one match is possible.
                    if (o.columns.rfind(both, 0) == 0 || (!two && o.columns == names[i])) {
                        first = i;
                    }
                    // The size test keeps the subtraction below from wrapping when the name is as
                    // long as the whole option.
                    if (two && o.columns.size() > names[i].size() &&
                        o.columns.compare(o.columns.size() - names[i].size() - 1, std::string::npos,
                                          "," + names[i]) == 0) {
                        second = i;
                    }
                }
            } else {
                // stoul stops at the comma, so "3,1" gives 3, and less 1 the index 2.
                first = std::stoul(o.columns) - 1;
                second = two ? std::stoul(o.columns.substr(o.columns.find(',') + 1)) - 1 : 0;
            }
            if (first >= row.fields.size() || (two && second >= row.fields.size())) {
                expected[5] = "colonne absente";
                ++failed;
            } else {
                // convertRow is the reference here: the numbers themselves are checked in its own
                // tests, and this one checks that the table layer passes it the right unquoted
                // cells and writes back what it returns.
                const RowResult result =
                    convertRow(row.fields[first], two ? row.fields[second] : "", rowOptions);
                std::copy(result.fields.begin(), result.fields.end(), expected.begin());
                expected[5] = result.error;
                if (longer) {
                    // A second remark is joined to the first, as in "hors de la grille MEN ; plus
                    // de champs que l'en-tete".
                    expected[5] += (expected[5].empty() ? "" : " ; ") +
                                   std::string("plus de champs que l'en-tete");
                }
                // A row outside the grid is converted and does not count as failed; a row longer
                // than the header does, even with good numbers.
                failed += result.converted && !longer ? 0 : 1;
            }
        }
        EXPECT_EQ(added, expected);
        ASSERT_EQ(out.compare(at, row.lineEnd.size(), row.lineEnd), 0) << "line end changed";
        at += row.lineEnd.size();
    }
    EXPECT_EQ(at, out.size()) << "bytes after the last row";
    EXPECT_EQ(report.status, TableReport::Status::Done) << report.message;
    // rows counts every row that is not blank, failed ones included, and leaves out the header.
    EXPECT_EQ(report.rows, converted);
    EXPECT_EQ(report.failed, failed);
}

TEST(ConvertProperty, RandomTablesComeBackWhole) {
    std::uint64_t seed = std::random_device{}();
    if (const char* given = std::getenv("MAILLOR_SEED")) {
        seed = std::strtoull(given, nullptr, 10);
    }
    SCOPED_TRACE("MAILLOR_SEED=" + std::to_string(seed));
    Generator generator(seed);
    // A separate engine for the cutting, so that changing the settings drawn below leaves the
    // tables of a seed as they were.
    std::mt19937_64 cuts(seed + 1);
    // Stops at the first table that fails, which keeps the report to one table and its traces.
    for (int n = 0; n < 400 && !HasFatalFailure() && !HasNonfatalFailure(); ++n) {
        const Table t = generator.table();
        PipelineSettings settings;
        // 0 to 3 workers, and sizes from 1 byte up, so records, quoted fields and \r\n pairs get
        // cut at arbitrary places. The result must not depend on any of it.
        settings.workers = static_cast<unsigned>(cuts() % 4);
        settings.chunkBytes = 1 + cuts() % 300;
        settings.readBytes = 1 + cuts() % 500;
        SCOPED_TRACE("table " + std::to_string(n) + ": " + testing::PrintToString(t.text) +
                     ", columns " + t.options.columns + ", " + std::to_string(settings.workers) +
                     " workers");
        std::istringstream in(t.text);
        std::ostringstream out;
        const TableReport report = convertTable(in, out, t.options, settings);
        check(t, out.str(), report);
    }
}

} // namespace
