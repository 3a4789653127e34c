// The compact record text: the same bytes, sizes and order as std::string at every
// length, on both sides of the edge where it leaves the object for the heap.
#include <gtest/gtest.h>

#include <storecommon/text.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace { namespace PX_UNIT_ID {

using px::Text;

// Whether the bytes lie in the object itself (no heap block).
bool keptInline(const Text& t) {
    const auto* p = reinterpret_cast<const char*>(&t);
    return t.data() >= p && t.data() < p + sizeof t;
}

// Every length that matters for the two forms, and bytes a C string would lose.
std::vector<std::string> samples() {
    return {
        "",
        "a",
        std::string("abcdefghijklmno"),           // 15: the longest kept inline
        std::string("abcdefghijklmnop"),          // 16: the shortest on the heap
        std::string("abcdefghijklmnopq"),         // 17
        std::string(300, 'x'),
        std::string("a\0b", 3),                   // a NUL inside, inline
        std::string(20, '\0'),                   // only NULs, heap
        std::string("\xE9t\xE9"),                 // above 0x7F: ordered as unsigned
        std::string("z"),
    };
}

void expectHolds(const Text& t, const std::string& s) {
    EXPECT_EQ(t.size(), s.size());
    EXPECT_EQ(t.empty(), s.empty());
    EXPECT_EQ(std::string_view(t), s);
    EXPECT_EQ(t.str(), s);
    EXPECT_EQ(t.c_str()[s.size()], '\0');
    EXPECT_EQ(t.c_str(), t.data());
    EXPECT_EQ(keptInline(t), s.size() <= Text::kInline);
}

TEST(Text, HoldsEveryLengthAndByte) {
    struct Case {
        std::string s;
        bool inlineForm;
    };
    const Case cases[] = {
        {"", true},
        {"a", true},
        {std::string(15, 'q'), true},
        {std::string(16, 'q'), false},
        {std::string(17, 'q'), false},
        {std::string(300, 'q'), false},
        {std::string("\0x\0", 3), true},
        {std::string(15, '\0'), true},
        {std::string(16, '\0'), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.s.size());
        const Text made(c.s);
        expectHolds(made, c.s);
        EXPECT_EQ(keptInline(made), c.inlineForm);
        Text assigned;
        assigned = c.s;
        expectHolds(assigned, c.s);
        const Text copied(made);
        expectHolds(copied, c.s);
        expectHolds(made, c.s);
    }
}

TEST(Text, AssignsCopiesAndMovesBetweenForms) {
    const std::vector<std::string> all = samples();
    for (const std::string& from : all) {
        for (const std::string& to : all) {
            SCOPED_TRACE(std::to_string(from.size()) + " <- " + std::to_string(to.size()));
            const Text source(to);
            Text t(from);
            t = source;  // copy assignment
            expectHolds(t, to);
            expectHolds(source, to);

            Text v(from);
            v = std::string_view(to);
            expectHolds(v, to);

            Text moving(to);
            Text m(from);
            m = std::move(moving);
            expectHolds(m, to);
            expectHolds(moving, "");  // emptied and still usable
            moving = from;
            expectHolds(moving, from);

            Text moved(std::move(m));
            expectHolds(moved, to);
            expectHolds(m, "");
        }
    }
}

TEST(Text, SelfAssignmentAndOverlappingParts) {
    for (const std::string& s : samples()) {
        SCOPED_TRACE(s.size());
        Text t(s);
        const Text& same = t;
        t = same;
        expectHolds(t, s);
        Text& alias = t;
        t = std::move(alias);
        expectHolds(t, s);
        // A part of itself, in both forms and across the edge.
        if (!s.empty()) {
            t.assign(std::string_view(t).substr(1));
            expectHolds(t, s.substr(1));
        }
        Text grown(s);
        grown.append(grown);
        expectHolds(grown, s + s);
        Text front(s);
        front.assign(std::string_view(front).substr(0, s.size() / 2));
        expectHolds(front, s.substr(0, s.size() / 2));
    }
}

TEST(Text, AppendsAcrossTheEdge) {
    struct Case {
        std::string start;
        std::string more;
    };
    const Case cases[] = {
        {"", ""},
        {"abc", "def"},
        {std::string(14, 'a'), "b"},          // ends at 15, still inline
        {std::string(15, 'a'), "b"},          // 16: moves to the heap
        {std::string(10, 'a'), std::string(10, 'b')},
        {std::string(20, 'a'), std::string("\0z", 2)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.start.size());
        Text t(c.start);
        t += c.more;
        expectHolds(t, c.start + c.more);
        t += '!';
        expectHolds(t, c.start + c.more + '!');
        t.clear();
        expectHolds(t, "");
    }
}

TEST(Text, ComparesAsStdString) {
    const std::vector<std::string> all = samples();
    for (const std::string& a : all) {
        for (const std::string& b : all) {
            SCOPED_TRACE(std::to_string(a.size()) + " vs " + std::to_string(b.size()));
            const Text ta(a), tb(b);
            EXPECT_EQ(ta == tb, a == b);
            EXPECT_EQ(ta != tb, a != b);
            EXPECT_EQ(ta < tb, a < b);
            EXPECT_EQ(ta < b, a < b);
            EXPECT_EQ(b < ta, b < a);
            EXPECT_EQ(ta == b, a == b);
            EXPECT_EQ(b == ta, a == b);
            EXPECT_EQ(ta == std::string_view(b), a == b);
            EXPECT_EQ(ta < std::string_view(b), a < b);
            EXPECT_EQ(ta == b.c_str(), a == std::string(b.c_str()));
            EXPECT_EQ(ta != b.c_str(), a != std::string(b.c_str()));
            EXPECT_EQ(ta < b.c_str(), a < std::string(b.c_str()));
        }
    }
}

}}  // namespace
