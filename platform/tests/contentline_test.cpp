// Content lines of calendars and cards: the unfolding every reader starts with, and the
// unescaping of values, each against text written out by hand.
#include <platform/contentline.h>

#include <gtest/gtest.h>

#include <string>

namespace { namespace PX_UNIT_ID {

namespace cl = px::contentline;

TEST(ContentLine, UnfoldingJoinsFoldedLinesAndKeepsTheRest) {
    struct Case {
        const char* name;
        const char* text;
        bool dropBlankLines;
        const char* unfolded;
    } cases[] = {
        {"CR LF ends a line", "A:1\r\nB:2\r\n", false, "A:1\nB:2\n"},
        {"a blank or a tab continues it, and goes", "A:12\r\n 34\r\n\t56\r\nB:7\n", false, "A:123456\nB:7\n"},
        {"only that one blank goes", "A:1\n  2\n", false, "A:1 2\n"},
        {"a lone CR stays in the line", "A:1\r2\nB:3\r", false, "A:1\r2\nB:3\r"},
        {"a CR before CR LF stays", "A:1\r\r\n 2\n", false, "A:1\r2\n"},
        {"the last line without its end", "A:1\nB:2", false, "A:1\nB:2"},
        {"a fold at the very end", "A:1\n ", false, "A:1"},
        {"a first line that begins with a blank", " A:1\n", false, " A:1\n"},
        {"empty lines stay", "A:1\n\nB:2\n\n", false, "A:1\n\nB:2\n\n"},
        {"an empty line ends a fold", "A:1\r\n\r\n 2\n", false, "A:1\n2\n"},
        // Blank lines (blanks, tabs and CRs alone) are left out first, so a folded rest
        // after one still continues its line.
        {"blank lines left out", "A:1\r\n\r\n  \t\r\n 2\r\nB:3\r\n\r\n", true, "A:12\nB:3\n"},
        {"a last line of blanks", "A:1\n \t", true, "A:1\n"},
        {"a CR alone is a blank line", "A:1\n\r\r\nB:2\n", true, "A:1\nB:2\n"},
        {"nothing but blank lines", "\r\n \r\n", true, ""},
    };
    std::string out = "left from before";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        cl::unfold(c.text, out, c.dropBlankLines);
        EXPECT_EQ(out, c.unfolded);
        if (!c.dropBlankLines) { EXPECT_EQ(cl::unfold(c.text), c.unfolded); }
    }
}

TEST(ContentLine, UnescapingAsAViewOrIntoStorage) {
    std::string storage = "left from before";
    // Without a backslash the value itself is the answer.
    const std::string_view plain = "Main Road 1";
    EXPECT_EQ(cl::unescaped(plain, storage).data(), plain.data());
    EXPECT_EQ(cl::unescaped("a\\,b\\;c\\\\d\\\"e\\nf\\Ng\\rh\\ti\\x", storage), "a,b;c\\d\"e f g h i\\x");
    EXPECT_EQ(cl::unescaped("x\\ny", storage, "\r\n"), "x\r\ny");
    EXPECT_EQ(cl::unescaped("ends in \\", storage), "ends in \\");
    EXPECT_EQ(cl::unescape("a\\,b"), "a,b");
    // Escapes at the very start and back to back; a backslash before a byte that is no
    // escape stays with it.
    EXPECT_EQ(cl::unescaped("\\\\\\nx\\q\\", storage), "\\ x\\q\\");
}

// A line splits at its first colon outside double quotes: a parameter may quote one.
TEST(ContentLine, SplitAtTheFirstColonOutsideQuotes) {
    struct Case {
        const char* line;
        const char* name;
        const char* params;
        const char* value;
        bool hasValue;
    } cases[] = {
        {"SUMMARY:Lunch", "SUMMARY", "", "Lunch", true},
        {"item1.TEL;TYPE=CELL:+49 1", "TEL", "TYPE=CELL", "+49 1", true},
        // quotes only after the colon belong to the value
        {"SUMMARY:say \"a:b\"", "SUMMARY", "", "say \"a:b\"", true},
        // a quoted colon in a parameter, then the colon that ends the name
        {"DTSTART;TZID=\"Etc:Odd\":20260101T090000", "DTSTART", "TZID=\"Etc:Odd\"", "20260101T090000", true},
        // a quote left open hides every colon after it
        {"X;P=\"a:b", "X", "P=\"a:b", "", false},
        {"NOCOLON", "NOCOLON", "", "", false},
        {":value", "", "", "value", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const cl::Line l = cl::split(c.line);
        EXPECT_EQ(l.name, c.name);
        EXPECT_EQ(l.params, c.params);
        EXPECT_EQ(l.value, c.value);
        EXPECT_EQ(l.hasValue, c.hasValue);
    }
}

}}  // namespace
