#include "convert/decimal.h"

#include <charconv>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <span>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Exact equality that also tells 0 from -0.
testing::AssertionResult same(double actual, double expected) {
    if (actual == expected && std::signbit(actual) == std::signbit(expected)) {
        return testing::AssertionSuccess();
    }
    std::ostringstream message;
    message.precision(17);
    message << "got " << actual << ", expected " << expected;
    return testing::AssertionFailure() << message.str();
}

struct ReadRow {
    const char* name;
    std::string text;
    double expected;
};

// Both readers share these rows: text that holds no comma reads alike.
std::vector<ReadRow> readerRowsWithoutComma() {
    const std::string half("1.00000000000000011102230246251565404236316680908203125");
    return {
        {"empty", "", 0.0},
        {"blanks", "   ", 0.0},
        {"tab, LF, CR, blank", "\t\n\r ", 0.0},
        {"abc", "abc", 0.0},
        {"50.95", "50.95", 50.95},
        {"- 5.3", "- 5.3", -5.3},
        {"12abc", "12abc", 12.0},
        {"1 2", "1 2", 12.0},
        {"1\\t2\\n3\\r4", "1\t2\n3\r4", 1234.0},
        {".5", ".5", 0.5},
        {"-.25", "-.25", -0.25},
        {"+7", "+7", 7.0},
        {"5.", "5.", 5.0},
        {"00012", "00012", 12.0},
        {"1.2.3", "1.2.3", 1.2},
        {"-", "-", 0.0},
        {".", ".", 0.0},
        {"-.", "-.", 0.0},
        {"+-5", "+-5", 0.0},
        {"--5", "--5", 0.0},
        {"5-3", "5-3", 5.0},
        {"-0", "-0", -0.0},
        {"0.000", "0.000", 0.0},
        {"12\\0 3", std::string("12\0 3", 5), 12.0},
        {"1<nbsp>2",
         "1\xc2\xa0"
         "2",
         1.0},

        // Exponents.
        {"2e-3", "2e-3", 0.002},
        {"2E+3", "2E+3", 2000.0},
        {"2 e - 3", "2 e - 3", 0.002},
        {".5e1", ".5e1", 5.0},
        {"2031E", "2031E", 2031.0},
        {"2031E+", "2031E+", 2031.0},
        {"2031e-x", "2031e-x", 2031.0},
        {"2031Eb", "2031Eb", 2031.0},
        {"1e5e3", "1e5e3", 100000.0},
        {"1e+-5", "1e+-5", 1.0},
        {"e5", "e5", 0.0},
        {".e5", ".e5", 0.0},
        {"5D3", "5D3", 5.0},
        {"&H10", "&H10", 0.0},
        {"&O17", "&O17", 0.0},
        {"1e+000000000000000000000000000002", "1e+000000000000000000000000000002", 100.0},
        {"1e999999999999999999999999999999", "1e999999999999999999999999999999", kInf},
        {"-1e999999999999999999999999999999", "-1e999999999999999999999999999999", -kInf},
        {"1e-999999999999999999999999999999", "1e-999999999999999999999999999999", 0.0},
        {"0e999999999999999999999999999999", "0e999999999999999999999999999999", 0.0},

        // Correct rounding and the edges of the double range.
        {"0.1", "0.1", 0.1},
        {"0.30000000000000004", "0.30000000000000004", 0.30000000000000004},
        {"9007199254740993", "9007199254740993", 9007199254740992.0},
        {"9007199254740993.0000000001", "9007199254740993.0000000001", 9007199254740994.0},
        // Either side of the one-operation reading: 2^53 and 10^22 are exact.
        {"9007199254740992e-22", "9007199254740992e-22", 9007199254740992e-22},
        {"9007199254740993e-22", "9007199254740993e-22", 9007199254740993e-22},
        {"45.84425434", "45.84425434", 45.84425434},
        {"-0.0000000001e22", "-0.0000000001e22", -1e12},
        {"1e22", "1e22", 1e22},
        {"1e23", "1e23", 1e23},
        {"8.9999999999999999", "8.9999999999999999", 8.9999999999999999},
        {"2.2250738585072011e-308", "2.2250738585072011e-308", 2.2250738585072011e-308},
        {"1.7976931348623157e308", "1.7976931348623157e308", 1.7976931348623157e308},
        {"1.7976931348623159e308", "1.7976931348623159e308", kInf},
        {"1e400", "1e400", kInf},
        {"-1e400", "-1e400", -kInf},
        {"1e309", "1e309", kInf},
        {"1e-310", "1e-310", 1e-310},
        {"4.9e-324", "4.9e-324", 4.9e-324},
        {"3e-324", "3e-324", 4.9e-324},
        {"2e-324", "2e-324", 0.0},
        {"1e-400", "1e-400", 0.0},
        {"-1e-400", "-1e-400", -0.0},

        // Long texts: the digits past the first hundreds still decide a tie, and
        // the point may stand a million digits away.
        {"1+2^-53 exactly", half, 1.0},
        {"1+2^-53, 900 zeros, 1", half + std::string(900, '0') + "1", 1.0000000000000002},
        {"1+2^-53, 900 zeros", half + std::string(900, '0'), 1.0},
        {"0., 1M zeros, 1e1000001", "0." + std::string(1'000'000, '0') + "1e1000001", 1.0},
        {"1, 1M zeros, e-1000000", "1" + std::string(1'000'000, '0') + "e-1000000", 1.0},
        {"1M nines", std::string(1'000'000, '9'), kInf},
        {"0., 1M zeros, 5", "0." + std::string(1'000'000, '0') + "5", 0.0},
        {"64M blanks, 7", std::string(64 * 1024 * 1024, ' ') + "7", 7.0},
    };
}

TEST(Decimal, CvDec) {
    std::vector<ReadRow> rows = readerRowsWithoutComma();
    const std::vector<ReadRow> withComma = {
        // A comma is the decimal point.
        {"50,95", "50,95", 50.95},      {"45,855", "45,855", 45.855},
        {"90,", "90,", 90.0},           {",5", ",5", 0.5},
        {"1.234,5", "1.234,5", 1.234},  {"1,234.5", "1,234.5", 1.234},
        {"1 2,5", "1 2,5", 12.5},       {"12 345,67", "12 345,67", 12345.67},
        {"2,5E2", "2,5E2", 250.0},      {"-1,5e-2", "-1,5e-2", -0.015},
        {"1,5E+20", "1,5E+20", 1.5e20}, {"1e3,5", "1e3,5", 1000.0},
    };
    rows.insert(rows.end(), withComma.begin(), withComma.end());
    for (const ReadRow& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_TRUE(same(maillor::CvDec(row.text), row.expected));
    }
}

// Text written in a locale whose mark is neither a dot nor a comma reads back.
TEST(Decimal, CvDecWithTheLocaleMark) {
    struct Row {
        const char* name;
        std::string text;
        const char* separator;
        double expected;
    };
    std::string marks;
    for (int i = 0; i < 1'000'000; ++i) {
        marks += "\xd9\xab"; // ٫
    }
    const Row rows[] = {
        {"50٫95 ٫", "50٫95", "٫", 50.95},
        {"-1٫1 ٫", "-1٫1", "٫", -1.1},
        {"٫5 ٫", "٫5", "٫", 0.5},
        {"90٫ ٫", "90٫", "٫", 90.0},
        {"1٫2٫3 ٫", "1٫2٫3", "٫", 1.2},
        {"1٫2,3 ٫", "1٫2,3", "٫", 1.2},
        {"-1٫5E-05 ٫", "-1٫5E-05", "٫", -1.5e-05},
        {"50,95 ٫", "50,95", "٫", 50.95},
        {"50.95 ٫", "50.95", "٫", 50.95},
        {"1/5 /", "1/5", "/", 1.5},
        {"half a mark, 1\\xd9",
         "1\xd9"
         "5",
         "٫", 1.0},
        {"7 then 1M marks", "7" + marks, "٫", 7.0},
        // A dot or a comma locale reads as CvDec alone.
        {"50٫95 .", "50٫95", ".", 50.0},
        {"50٫95 ,", "50٫95", ",", 50.0},
        {"50,95 .", "50,95", ".", 50.95},
        {"50٫95, no mark", "50٫95", "", 50.0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_TRUE(same(maillor::CvDec(row.text, row.separator), row.expected));
    }
}

TEST(Decimal, ReadNumberDot) {
    std::vector<ReadRow> rows = readerRowsWithoutComma();
    const std::vector<ReadRow> withComma = {
        // A comma ends the number.
        {"0,5", "0,5", 0.0}, {"2.35,48", "2.35,48", 2.35}, {"50,95", "50,95", 50.0},
        {",5", ",5", 0.0},   {"2,5E2", "2,5E2", 2.0},      {"1e3,5", "1e3,5", 1000.0},
    };
    rows.insert(rows.end(), withComma.begin(), withComma.end());
    for (const ReadRow& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_TRUE(same(maillor::readNumberDot(row.text), row.expected));
    }
}

TEST(Decimal, CvDecUS) {
    struct Row {
        const char* name;
        const char* text;
        const char* expected;
    };
    const Row rows[] = {
        {"empty", "", ""},
        {"50,95", "50,95", "50.95"},
        {"45.5", "45.5", "45.5"},
        {",1,2,,3,", ",1,2,,3,", ".1.2..3."},
        {"a, b ,c", "a, b ,c", "a. b .c"},
        {"1٫5", "1٫5", "1٫5"},
        {"-1,1\\n", "-1,1\n", "-1.1\n"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(maillor::CvDecUS(row.text), row.expected);
    }
}

// A value written out with the locale's separator.
struct WriteRow {
    const char* name;
    double value;
    const char* separator;
    const char* expected;
};

TEST(Decimal, PlainText) {
    const WriteRow rows[] = {
        {"45.5 .", 45.5, ".", "45.5"},
        {"45.5 ,", 45.5, ",", "45,5"},
        {"45.5 ٫", 45.5, "٫", "45٫5"},
        {"1.34722917", 1.34722917, ".", "1.34722917"},
        {"-0.99", -0.99, ",", "-0,99"},
        {"((-1.1+0)*180)/200", ((-1.1 + 0) * 180) / 200, ".", "-0.99"},
        {"(50.95*180)/200", (50.95 * 180) / 200, ",", "45,855"},
        {"0.1+0.2", 0.1 + 0.2, ".", "0.3"},
        {"0", 0.0, ".", "0"},
        {"-0", -0.0, ".", "0"},
        {"90", 90.0, ",", "90"},
        {"-5", -5.0, ",", "-5"},
        {"123456789012345", 123456789012345.0, ".", "123456789012345"},
        {"999999999999999", 999999999999999.0, ".", "999999999999999"},
        // Exact halves at the 15th digit go to the even one, as printf does.
        {"123456789012344.5", 123456789012344.5, ".", "123456789012344"},
        {"123456789012345.5", 123456789012345.5, ".", "123456789012346"},
        {"12345678901234.25", 12345678901234.25, ".", "12345678901234.2"},
        {"12345678901234.75", 12345678901234.75, ".", "12345678901234.8"},
        {"999999999999999.5", 999999999999999.5, ".", "1E+15"},
        {"0.123456789012345678", 0.123456789012345678, ".", "0.123456789012346"},
        {"-12.3456789012345678", -12.3456789012345678, "٫", "-12٫3456789012346"},
        {"0.999999999999999999", 0.999999999999999999, ".", "1"},
        {"0.0001", 0.0001, ".", "0.0001"},
        {"0.00012345", 0.00012345, ",", "0,00012345"},
        {"1e-5", 1e-5, ".", "1E-05"},
        {"-1.23e-7", -1.23e-7, ",", "-1,23E-07"},
        {"1e15", 1e15, ".", "1E+15"},
        {"1234567890123456", 1234567890123456.0, ".", "1.23456789012346E+15"},
        {"1e20", 1e20, ".", "1E+20"},
        {"1.5e20 ٫", 1.5e20, "٫", "1٫5E+20"},
        {"1e100", 1e100, ".", "1E+100"},
        {"1.7976931348623157e308", 1.7976931348623157e308, ".", "1.79769313486231E+308"},
        {"1.797693134862315e308", 1.797693134862315e308, ",", "1,79769313486231E+308"},
        {"1.79769313486231e308", 1.79769313486231e308, ".", "1.79769313486231E+308"},
        {"-1.7976931348623157e308", -1.7976931348623157e308, ".", "-1.79769313486231E+308"},
        {"4.9e-324", 4.9e-324, ".", "4.94065645841247E-324"},
        {"inf", kInf, ".", ""},
        {"-inf", -kInf, ".", ""},
        {"nan", kNaN, ".", ""},
    };
    for (const WriteRow& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(maillor::plainText(row.value, row.separator), row.expected);
    }
}

TEST(Decimal, ResultFormat) {
    const WriteRow rows[] = {
        {"(50.95*180)/200", (50.95 * 180) / 200, ".", "45.855"},
        {"(50.95*180)/200 ,", (50.95 * 180) / 200, ",", "45,855"},
        {"(50.95*180)/200 ٫", (50.95 * 180) / 200, "٫", "45٫855"},
        {"((-1.1+2.5969213)*180)/200", ((-1.1 + 2.5969213) * 180) / 200, ".", "1.34722917"},
        {"((-1.1+0)*180)/200", ((-1.1 + 0) * 180) / 200, ".", "-0.99"},
        {"((-1.1-2.5969213)*180)/200", ((-1.1 - 2.5969213) * 180) / 200, ".", "-3.32722917"},
        {"(100*180)/200", (100.0 * 180) / 200, ".", "90."},
        {"(100*180)/200 ,", (100.0 * 180) / 200, ",", "90,"},
        {"(-4.5*200)/180", (-4.5 * 200) / 180, ".", "-5."},
        {"(-4.5*200)/180 ,", (-4.5 * 200) / 180, ",", "-5,"},
        {"0", 0.0, ".", "0."},
        {"-0", -0.0, ".", "0."},
        {"0.5", 0.5, ",", "0,5"},
        {"-0.5", -0.5, ".", "-0.5"},
        {"0.1+0.2", 0.1 + 0.2, ".", "0.3"},
        {"12.3456789012345", 12.3456789012345, ".", "12.3456789"},

        // Halves at the ninth decimal go away from zero, judged on the value
        // as written to 15 digits (1.000000005 lies just under in binary).
        {"0.000000005", 0.000000005, ".", "0.00000001"},
        {"-0.000000005", -0.000000005, ".", "-0.00000001"},
        {"1.000000005", 1.000000005, ".", "1.00000001"},
        {"-1.000000005", -1.000000005, ".", "-1.00000001"},
        {"0.123456785", 0.123456785, ".", "0.12345679"},
        {"0.000000015", 0.000000015, ".", "0.00000002"},
        {"0.0000000049", 0.0000000049, ".", "0."},
        {"1.000000004", 1.000000004, ".", "1."},
        {"-0.000000001", -0.000000001, ".", "0."},
        {"-0.0000000049", -0.0000000049, ",", "0,"},
        {"1e-20", 1e-20, ".", "0."},
        {"0.999999995", 0.999999995, ".", "1."},
        {"9.999999995", 9.999999995, ".", "10."},
        {"-99.999999996", -99.999999996, ",", "-100,"},

        // Large magnitudes are written in full.
        {"1e20", 1e20, ".", "100000000000000000000."},
        {"-1.5e20 ,", -1.5e20, ",", "-150000000000000000000,"},
        {"12345678901234500", 12345678901234500.0, ".", "12345678901234500."},
        {"123456.123456789", 123456.123456789, ".", "123456.12345679"},
        {"999999999999999.5", 999999999999999.5, ".", "1000000000000000."},
        {"999999.999999995", 999999.999999995, ",", "1000000,"},
        {"0.00012345678901234567", 0.00012345678901234567, ".", "0.00012346"},
        {"0.00009999999999999", 0.00009999999999999, ".", "0.0001"},
        {"inf", kInf, ".", ""},
        {"-inf", -kInf, ",", ""},
        {"nan", kNaN, ".", ""},
    };
    for (const WriteRow& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(maillor::resultFormat(row.value, row.separator), row.expected);
        // Found without the text, the value is the one the text reads as.
        std::string dotted = row.expected;
        if (dotted.empty()) {
            continue;
        }
        if (const std::size_t at = dotted.find(row.separator); at != std::string::npos) {
            dotted.replace(at, std::string_view(row.separator).size(), ".");
        }
        double read = 0;
        std::from_chars(dotted.data(), dotted.data() + dotted.size(), read);
        const double found = maillor::resultFormatValue(row.value);
        EXPECT_EQ(found, read);
        EXPECT_EQ(std::signbit(found), std::signbit(read));
    }
}

// Into a caller's buffer: the longest texts fit the announced room exactly,
// nothing past the returned length is touched, and a buffer too short or a
// value that is not finite gets nothing at all.
TEST(Decimal, WrittenIntoABuffer) {
    const std::string largestResult = "179769313486231" + std::string(294, '0');
    struct Row {
        const char* name;
        double value;
        const char* separator;
        bool result; // the result format, else the plain text
        std::string expected;
    };
    const Row rows[] = {
        {"-1.7976931348623157e308 plain", -1.7976931348623157e308, ".", false,
         "-1.79769313486231E+308"},
        {"-1.23456789012345e-300 plain ٫", -1.23456789012345e-300, "٫", false,
         "-1٫23456789012345E-300"},
        {"-0.000123456789012345 plain", -0.000123456789012345, ",", false, "-0,000123456789012345"},
        {"-1.7976931348623157e308 result", -1.7976931348623157e308, ",", true,
         "-" + largestResult + ","},
        {"1.7976931348623157e308 result ٫", 1.7976931348623157e308, "٫", true, largestResult + "٫"},
        {"-123456.123456789 result", -123456.123456789, ".", true, "-123456.12345679"},
        {"-0.000000005 result", -0.000000005, ",", true, "-0,00000001"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::size_t room = row.result ? maillor::resultFormatRoom(row.separator)
                                            : maillor::plainTextRoom(row.separator);
        auto write = [&](std::span<char> out, double value) {
            return row.result ? maillor::writeResultFormat(out, value, row.separator)
                              : maillor::writePlainText(out, value, row.separator);
        };
        // Exactly the room, on the heap so that the sanitizers see a byte too far.
        std::vector<char> exact(room, '#');
        const std::size_t length = write(exact, row.value);
        EXPECT_EQ(std::string(exact.data(), length), row.expected);
        EXPECT_EQ(std::string(exact.begin() + static_cast<std::ptrdiff_t>(length), exact.end()),
                  std::string(room - length, '#'));

        std::vector<char> short_(room - 1, '#');
        EXPECT_EQ(write(short_, row.value), 0u);
        EXPECT_EQ(std::string(short_.begin(), short_.end()), std::string(room - 1, '#'));

        for (double notFinite : {kInf, -kInf, kNaN}) {
            EXPECT_EQ(write(exact, notFinite), 0u);
        }
    }
}

// Rounded as printf rounds the binary value: halves (exact in binary) to
// even, and what only looks like a half by its decimal text by its true value.
TEST(Decimal, RoundedToDecimals) {
    const struct {
        const char* name;
        double value;
        int decimals;
        bool rounded;
        std::uint64_t scaled;
    } rows[] = {
        {"0.001953125 8", 0.001953125, 8, true, 195312},
        {"0.005859375 8", 0.005859375, 8, true, 585938},
        {"2.5 0", 2.5, 0, true, 2},
        {"3.5 0", 3.5, 0, true, 4},
        {"0.125 2", 0.125, 2, true, 12},
        {"-0.375 2", -0.375, 2, true, 38},
        {"1.005 2", 1.005, 2, true, 100},
        {"-2.675 2", -2.675, 2, true, 267},
        {"123456.785 2", 123456.785, 2, true, 12345679},
        {"48.85666666666667 8", 48.85666666666667, 8, true, 4885666667},
        {"9999999999.999998 2", 9999999999.999998, 2, true, 1000000000000},
        {"5.0000001e-9 8", 5.0000001e-9, 8, true, 1},
        {"4.9999999e-9 8", 4.9999999e-9, 8, true, 0},
        {"1e-20 8", 1e-20, 8, true, 0},
        {"-0 8", -0.0, 8, true, 0},
        {"1e10 2", 1e10, 2, false, 0},
        {"1e-30 8", 1e-30, 8, false, 0},
        {"5e-324 8", 5e-324, 8, false, 0},
        {"1 9", 1.0, 9, false, 0},
        {"inf 2", kInf, 2, false, 0},
        {"nan 2", kNaN, 2, false, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        std::uint64_t scaled = 0;
        EXPECT_EQ(maillor::roundedToDecimals(row.value, row.decimals, scaled), row.rounded);
        EXPECT_EQ(scaled, row.scaled);
    }
}

// What the program writes, CvDec must read back to the written precision.
TEST(Decimal, ReadBack) {
    struct Row {
        const char* name;
        double value;
        const char* separator;
        double resultTolerance;
        double plainTolerance;
    };
    const Row rows[] = {
        {"(50.95*180)/200 ,", (50.95 * 180) / 200, ",", 5e-9, 1e-13},
        {"((-1.1-2.5969213)*180)/200", ((-1.1 - 2.5969213) * 180) / 200, ".", 5e-9, 1e-14},
        {"90 ,", 90.0, ",", 0.0, 0.0},
        {"-5 ,", -5.0, ",", 0.0, 0.0},
        {"0.123456785", 0.123456785, ",", 5e-9, 1e-16},
        {"-0.000000005", -0.000000005, ".", 5.0000001e-9, 1e-23},
        {"56.5563215789", 56.5563215789, ",", 5e-9, 1e-13},
        {"0.1+0.2", 0.1 + 0.2, ".", 1e-16, 1e-16},
        {"1.5e20 ,", 1.5e20, ",", 0.0, 0.0},
        {"-1.23e-7 ,", -1.23e-7, ",", 5e-9, 1e-22},
        {"1.7976931348623157e308", 1.7976931348623157e308, ".", 1e294, 1e294},
        {"-1.7976931348623157e308 ,", -1.7976931348623157e308, ",", 1e294, 1e294},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::string result = maillor::resultFormat(row.value, row.separator);
        EXPECT_LE(std::fabs(maillor::CvDec(result) - row.value), row.resultTolerance) << result;
        const std::string plain = maillor::plainText(row.value, row.separator);
        EXPECT_LE(std::fabs(maillor::CvDec(plain) - row.value), row.plainTolerance) << plain;
    }
}

} // namespace
