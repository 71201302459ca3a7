// The console side of the Windows programs: bytes shown in a console, the
// command line split as the C runtime splits it, and the options answered
// with the Linux program's texts.

#include "console_text.h"
#include "options.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using maillor::windows::answerOptions;
using maillor::windows::ConsoleText;
using maillor::windows::splitCommandLine;
using namespace std::string_literals;

namespace {

// ---------------------------------------------------------------- console text

struct Shown {
    const char* name;
    std::string bytes;
    std::wstring text;
};

class ConsoleTextShows : public testing::TestWithParam<Shown> {};

TEST_P(ConsoleTextShows, InOnePiece) {
    ConsoleText console;
    std::wstring out;
    console.decode(GetParam().bytes, out);
    console.finish(out);
    EXPECT_EQ(out, GetParam().text);
}

// Cut anywhere, the same text: a sequence split across two writes waits.
TEST_P(ConsoleTextShows, CutAtEveryByte) {
    const std::string& bytes = GetParam().bytes;
    for (std::size_t cut = 0; cut <= bytes.size(); ++cut) {
        ConsoleText console;
        std::wstring out;
        console.decode(bytes.substr(0, cut), out);
        console.decode(bytes.substr(cut), out);
        console.finish(out);
        EXPECT_EQ(out, GetParam().text) << "cut at " << cut;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Bytes, ConsoleTextShows,
    testing::Values(
        Shown{"ascii", "lat;lon\r\n", L"lat;lon\r\n"},
        Shown{"utf8_accents", "degr\xc3\xa9s \xc2\xab x \xc2\xbb", L"degr\u00e9s \u00ab x \u00bb"},
        Shown{"utf8_three_bytes", "\xe2\x82\xac \xe6\x9d\xb1", L"\u20ac \u6771"},
        Shown{"utf8_four_bytes", "\xf0\x9f\x97\xba", L"\xd83d\xddfa"},
        Shown{"cp1252_accents", "Pr\xe9 \xe0 l'\xe9t\xe9", L"Pr\u00e9 \u00e0 l'\u00e9t\u00e9"},
        Shown{"cp1252_high_block", "\x80\x85\x8c\x9c\x9f\x81",
              L"\u20ac\u2026\u0152\u0153\u0178\u0081"},
        Shown{"cp1252_lead_then_ascii", "\xc3;", L"\u00c3;"},
        Shown{"overlong_slash", "\xc0\xaf", L"\u00c0\u00af"},
        Shown{"surrogate_half", "\xed\xa0\x80", L"\u00ed\u00a0\u20ac"},
        Shown{"beyond_unicode", "\xf4\x90\x80\x80", L"\u00f4\u0090\u20ac\u20ac"},
        Shown{"truncated_at_end", "a\xe2\x82", L"a\u00e2\u201a"},
        // A table read as UTF-16 comes back so, its mark first.
        Shown{"utf16_little", "\xff\xfel\0a\0t\0;\0\xe9\0t\0\xe9\0\r\0\n\0"s,
              L"lat;\u00e9t\u00e9\r\n"},
        Shown{"utf16_big", "\xfe\xff\0O\0\xf9\x20\xac"s, L"O\u00f9\u20ac"},
        Shown{"utf16_pair", "\xff\xfe\x3d\xd8\xfa\xdd;\0"s, L"\xd83d\xddfa;"},
        Shown{"utf16_half_pair_at_end",
              "\xff\xfe"
              "a\0\x3d\xd8"s,
              L"a\xd83d"},
        Shown{"utf16_odd_byte_at_end",
              "\xff\xfe"
              "a\0b"s,
              L"a\ufffd"},
        Shown{"mark_byte_alone", "\xff", L"\u00ff"},
        Shown{"mark_bytes_later", "a\xff\xfe", L"a\u00ff\u00fe"}),
    [](const auto& row) { return std::string(row.param.name); });

// ---------------------------------------------------------------- command line

struct Line {
    const char* name;
    const char* line;
    std::vector<std::string> words;
};

class CommandLineSplits : public testing::TestWithParam<Line> {};

TEST_P(CommandLineSplits, AsTheRuntimeDoes) {
    EXPECT_EQ(splitCommandLine(GetParam().line), GetParam().words);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, CommandLineSplits,
    testing::Values(
        Line{"empty", "", {}}, Line{"blanks_only", "  \t ", {}},
        Line{"two_words", " --help  --version ", {"--help", "--version"}},
        Line{"quoted_blank", "\"mes relev\xc3\xa9s.csv\" x", {"mes relev\xc3\xa9s.csv", "x"}},
        Line{"quote_inside_word", "a\"b c\"d", {"ab cd"}},
        Line{"escaped_quote", "a\\\"b", {"a\"b"}},
        Line{"backslashes_before_quote", "\"C:\\dossier\\\\\" x", {"C:\\dossier\\", "x"}},
        Line{"backslashes_alone", "C:\\a\\\\b", {"C:\\a\\\\b"}},
        Line{"doubled_quote_in_quotes", "\"a\"\"b\"", {"a\"b"}},
        Line{"empty_quotes", "\"\" x", {"", "x"}}),
    [](const auto& row) { return std::string(row.param.name); });

// ---------------------------------------------------------------- options

const std::string kUsageStart = "Utilisation : maillor [OPTION]\n";

std::optional<maillor::windows::Answer> answer(std::vector<std::string_view> args) {
    return answerOptions(args, "9.8.7");
}

TEST(Options, NoneOpensTheWindow) {
    EXPECT_FALSE(answer({}));
    EXPECT_FALSE(answer({"--"}));
}

TEST(Options, HelpAndVersion) {
    for (const auto& args :
         {std::vector<std::string_view>{"--help"}, {"-h"}, {"--version", "--help"}}) {
        const auto a = answer(args);
        ASSERT_TRUE(a);
        EXPECT_EQ(a->status, 0);
        EXPECT_EQ(a->out.rfind(kUsageStart, 0), 0u) << a->out;
        EXPECT_EQ(a->err, "");
    }
    for (const auto& args : {std::vector<std::string_view>{"--version"}, {"-v"}}) {
        const auto a = answer(args);
        ASSERT_TRUE(a);
        EXPECT_EQ(a->status, 0);
        EXPECT_EQ(a->out, "maillor 9.8.7\n");
    }
}

struct Refused {
    const char* name;
    std::vector<std::string_view> args;
    std::string message;
};

class OptionsRefuse : public testing::TestWithParam<Refused> {};

TEST_P(OptionsRefuse, WithTheUsage) {
    const auto a = answer(GetParam().args);
    ASSERT_TRUE(a);
    EXPECT_EQ(a->status, 2);
    EXPECT_EQ(a->out, "");
    const std::string head = "maillor : " + GetParam().message + "\n\n";
    EXPECT_EQ(a->err.substr(0, head.size()), head);
    EXPECT_EQ(a->err.substr(head.size(), kUsageStart.size()), kUsageStart);
}

INSTANTIATE_TEST_SUITE_P(
    Args, OptionsRefuse,
    testing::Values(
        Refused{"unknown_long", {"--frobnicate"}, "option inconnue « --frobnicate »"},
        Refused{"unknown_short", {"-x"}, "option inconnue « -x »"},
        Refused{"unknown_after_help", {"--help", "--verbose"}, "option inconnue « --verbose »"},
        Refused{"unknown_with_value", {"--lang=fr"}, "option inconnue « --lang »"},
        Refused{"flag_given_a_value", {"--help=oui"}, "l'option « --help » ne prend pas de valeur"},
        Refused{"argument", {"carte.txt"}, "argument inattendu « carte.txt »"},
        Refused{"argument_after_dashes", {"--", "--help"}, "argument inattendu « --help »"},
        Refused{"single_dash", {"-"}, "argument inattendu « - »"}),
    [](const auto& row) { return std::string(row.param.name); });

} // namespace
