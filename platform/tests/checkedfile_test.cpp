/*
 * Checks a text format that guards its data lines with a closing line holding their count and
 * XXH64 sum. Expected texts are spelled out in full, so a change of layout or sum fails here even
 * if writer and reader still agree with each other.
 */
#include <platform/checkedfile.h>

#include <gtest/gtest.h>

namespace { namespace PX_UNIT_ID {

using px::checked::read;
using px::checked::Writer;

TEST(CheckedFile, WritesTheHeadTheLinesAndTheEndLine) {
    Writer w("Kind 1\nfor me");
    w.add("a\tb");
    w.add("c");
    EXPECT_EQ(w.count(), 2u);
    EXPECT_EQ(w.text(),
              "Kind 1\nfor me\n"                // the head's two lines
              "a\tb\nc\n"                       // the data lines
              "end 2 9da39c35ba77f502\n");      // their count and the XXH64 of "a\tb\nc\n"
    // The sum leaves the head out: with no data lines it is that of empty input, whatever the head
    // says.
    EXPECT_EQ(Writer("Kind 1").text(), "Kind 1\nend 0 ef46db3751d8e999\n");  // XXH64 of nothing
}

// The cases start from one good text and damage it. The CR LF case keeps the LF sum, so carriage
// returns do not count towards it. Losing just the final newline already makes the file
// incomplete.
TEST(CheckedFile, ReadsAWholeFileAndNothingElse) {
    const std::string good = "K\nx\nend 1 0ac3482722e9fdae\n";  // XXH64 of "x\n"
    struct Case {
        const char* what;
        std::string text;
        std::string head;
        bool whole;
    } cases[] = {
        {"whole", good, "K", true},
        {"CR LF line ends", "K\r\nx\r\nend 1 0ac3482722e9fdae\r\n", "K", true},
        {"another head", good, "L", false},
        {"a head of two lines, one missing", good, "K\nprogram 1", false},
        {"cut in the end line", good.substr(0, good.size() - 1), "K", false},
        {"cut after the head", "K\n", "K", false},
        {"empty", "", "K", false},
        {"a data line changed", "K\ny\nend 1 0ac3482722e9fdae\n", "K", false},
        {"one hex digit of the sum changed", "K\nx\nend 1 0ac3482722e9fdaf\n", "K", false},
        {"a count that does not match", "K\nx\nend 2 0ac3482722e9fdae\n", "K", false},
        {"a line added after the end", good + "x\n", "K", false},
    };
    for (const Case& c : cases) {
        const auto lines = read(c.text, c.head);
        EXPECT_EQ(lines.has_value(), c.whole) << c.what;
        // A wrongly refused text has no lines to dereference; the check above has already reported
        // it.
        if (lines && c.whole) {
            EXPECT_EQ(*lines, std::vector<std::string_view>{"x"}) << c.what;
        }
    }
}

TEST(CheckedFile, ReadsBackWhatItWrote) {
    Writer w("H\nsecond");
    w.add("");
    // Reading must not stop at the first line that starts like an end line; an empty line must
    // survive too.
    w.add("end 0 0000000000000000");  // a data line that looks like an end line
    const std::string text = w.text();
    const auto lines = read(text, "H\nsecond");
    ASSERT_TRUE(lines);
    EXPECT_EQ(*lines, (std::vector<std::string_view>{"", "end 0 0000000000000000"}));
}

TEST(CheckedFile, Hex16) {
    EXPECT_EQ(px::checked::hex16(0x1a), "000000000000001a");
    EXPECT_EQ(px::checked::fromHex16("000000000000001a"), 0x1au);
    EXPECT_EQ(px::checked::fromHex16("ffffffffffffffff"), ~0ull);
    // Too short, a sign, a non-hex letter, one digit too many and nothing are all refused.
    for (const char* bad : {"1a", "+00000000000001a", "000000000000001g", "0000000000000001a", ""})
        EXPECT_FALSE(px::checked::fromHex16(bad)) << bad;
}

}}  // namespace
