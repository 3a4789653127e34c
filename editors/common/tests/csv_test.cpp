// The reader and writer of the editors' comma-separated files, byte by byte.
#include <editorcommon/csv.h>
#include <editorcommon/mapping.h>

#include <testenv.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace { namespace PX_UNIT_ID {

using Lines = std::vector<std::vector<std::string>>;

Lines linesOf(const CsvRecords& records) {
    Lines out;
    for (const auto& r : records) {
        std::vector<std::string> fields;
        for (int f = 0; f < r.GetCount(); ++f) fields.emplace_back(r.Text(f));
        out.push_back(fields);
    }
    return out;
}

struct ReadCase {
    const char* what;
    std::string bytes;
    Lines expected;
};

TEST(CsvRead, Table) {
    const std::vector<ReadCase> cases = {
        {"empty file: one record, one empty field", "", {{""}}},
        {"CR LF lines", "a,b\r\nc,d", {{"a", "b"}, {"c", "d"}}},
        {"a final CR LF gives one more record with one empty field", "a\r\n", {{"a"}, {""}}},
        // Line feeds alone and carriage returns alone end lines as well; read as the
        // original did, LF files were one header line and CR files lost bytes.
        {"LF lines", "a,b\nc,d\n", {{"a", "b"}, {"c", "d"}, {""}}},
        {"CR lines keep every byte", "ab\rcd\ref", {{"ab"}, {"cd"}, {"ef"}}},
        {"mixed line ends", "a\r\nb\nc\rd", {{"a"}, {"b"}, {"c"}, {"d"}}},
        {"LF CR is two line ends; the empty one between gives no record", "a\n\rb", {{"a"}, {"b"}}},
        {"data lines of empty fields give no record, the header stays", ",\r\n\r\n,,\r\nx\r\n\r\ny",
         {{"", ""}, {"x"}, {"y"}}},
        {"doubled quote inside quotes", "\"say \"\"hi\"\"\",x", {{"say \"hi\"", "x"}}},
        {"comma inside quotes", "\"a,b\",c", {{"a,b", "c"}}},
        {"CR LF inside quotes: a blank per byte", "\"a\r\nb\",c", {{"a  b", "c"}}},
        {"LF inside quotes", "\"a\nb\"", {{"a b"}}},
        {"quotes in an unquoted field switch quoting", "ab\"c,d\"e,f", {{"abc,de", "f"}}},
        {"unbalanced quote runs to the end", "a,\"b,c\r\nd", {{"a", "b,c  d"}}},
        {"quote as last byte inside quotes", "\"abc\"", {{"abc"}}},
        {"lone quote", "\"", {{""}}},
        {"blank edges are kept", " a , b ", {{" a ", " b "}}},
        {"NUL bytes are dropped", std::string("a\0b,\"c\0\"", 8), {{"ab", "c"}}},
        {"bytes 0x80 to 0xFF pass unchanged", "\x80\xE9\xFF", {{"\x80\xE9\xFF"}}},
        {"UTF-8 mark: converted, the first header still maps",
         "\xEF\xBB\xBFName,Caf\xC3\xA9", {{"Name", "Caf\xE9"}}},
        {"empty fields", ",,\r\n,a,", {{"", "", ""}, {"", "a", ""}}},
        {"the last line stays even when empty", ",,\r\n,", {{"", "", ""}, {"", ""}}},
    };
    for (const auto& c : cases) EXPECT_EQ(linesOf(px::csv::read(c.bytes)), c.expected) << c.what;
}

// Every encoding the files come in arrives as the Windows-1252 texts of the system.
TEST(CsvRead, EncodingsTable) {
    const std::vector<ReadCase> cases = {
        // UTF-8 without a mark: "Jürgen Müller", the ellipsis (E2 80 A6 -> 85), and a
        // header with an accent that must still map.
        {"UTF-8, no mark", "Ganzt\xC3\xA4giges,J\xC3\xBCrgen M\xC3\xBCller\xE2\x80\xA6",
         {{"Ganzt\xE4giges", "J\xFCrgen M\xFCller\x85"}}},
        {"UTF-8 with a mark", "\xEF\xBB\xBFJ\xC3\xBCrgen", {{"J\xFCrgen"}}},
        // Characters Windows-1252 lacks: U+0142 (C5 82), U+4E2D (E4 B8 AD), U+1F600
        // (F0 9F 98 80) each give one '?'.
        {"UTF-8 beyond Windows-1252", "\xC5\x82,\xE4\xB8\xAD,\xF0\x9F\x98\x80", {{"?", "?", "?"}}},
        // Windows-1252 accents are no UTF-8: E9 alone, FC followed by a letter.
        {"Windows-1252 stays", "Caf\xE9,M\xFCller", {{"Caf\xE9", "M\xFCller"}}},
        // One bad sequence anywhere keeps the whole file as bytes: C3 A9 is UTF-8's
        // "é", E9 is not.
        {"UTF-8 and Windows-1252 mixed stays bytes", "\xC3\xA9,\xE9", {{"\xC3\xA9", "\xE9"}}},
        // Overlong "/" (C0 AF) and a surrogate (ED A0 80) are no UTF-8 either.
        {"overlong form stays bytes", "\xC0\xAF", {{"\xC0\xAF"}}},
        {"surrogate stays bytes", "\xED\xA0\x80", {{"\xED\xA0\x80"}}},
        {"cut sequence at the end stays bytes", "ab\xC3", {{"ab\xC3"}}},
        // UTF-16 little endian: FF FE, then "First Name,é" CR LF "Ann" two bytes each.
        {"UTF-16 LE with its mark",
         std::string("\xFF\xFE" "F\0i\0r\0s\0t\0 \0N\0a\0m\0e\0,\0\xE9\0\r\0\n\0A\0n\0n\0", 36),
         {{"First Name", "\xE9"}, {"Ann"}}},
        // UTF-16 big endian: FE FF, then U+20AC (euro, 80 in Windows-1252), U+0142 ('?'),
        // a lone low surrogate DC00 ('?') and the pair D83D DE00 (one '?').
        {"UTF-16 BE with its mark", std::string("\xFE\xFF\x20\xAC\x01\x42\xDC\x00\xD8\x3D\xDE\x00", 12),
         {{"\x80???"}}},
        {"UTF-16 odd last byte dropped", std::string("\xFF\xFE" "a\0b", 5), {{"a"}}},
        // UTF-16 LE without a mark: "Name" CR LF U+20AC (euro, 80), every other byte zero.
        {"UTF-16 LE without a mark", std::string("N\0a\0m\0e\0\r\0\n\0\xAC\x20", 14), {{"Name"}, {"\x80"}}},
        // A mark says UTF-8, yet an overlong "/" (C0 AF) is no character: two '?', never "/".
        {"UTF-8 mark, overlong form inside", "\xEF\xBB\xBF" "a\xC0\xAF", {{"a??"}}},
    };
    for (const auto& c : cases) EXPECT_EQ(linesOf(px::csv::read(c.bytes)), c.expected) << c.what;
}

// The line a record starts on, as an editor numbers the file's lines: a line end inside
// quotes counts, and so does a dropped empty line.
TEST(CsvRead, LineNumbers) {
    // line 1: h; lines 2-3: "a CR LF b",c; line 4: empty; line 5: d (ended by a lone CR); line 6: e
    const CsvRecords r = px::csv::read("h\r\n\"a\r\nb\",c\n\nd\re");
    std::vector<int> lines;
    for (const auto& record : r) lines.push_back(record.m_nLine);
    EXPECT_EQ(lines, (std::vector<int>{1, 2, 5, 6}));
}

TEST(CsvRead, LargeInputs) {
    const std::string big(1 << 20, 'x');
    auto records = px::csv::read("\"" + big + "\",y");
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].Text(0).size(), big.size());
    EXPECT_EQ(records[0].Text(1), "y");
    EXPECT_EQ(records[0].Text(2), "");  // past the end: empty, not a crash

    std::string wide;
    for (int i = 0; i < 5000; ++i) wide += "c,";
    EXPECT_EQ(px::csv::read(wide)[0].GetCount(), 5001);

    // A header far wider than its data lines, then a line far longer: each keeps its own
    // fields whatever room the one before left.
    std::string header(300000, ',');
    header += "last";
    const CsvRecords r = px::csv::read(header + "\r\na,,b\r\n" + std::string(100000, 'y') + ",z\r\nc");
    ASSERT_EQ(r.size(), 4u);
    EXPECT_EQ(r[0].GetCount(), 300001);
    EXPECT_EQ(r[0].Text(299999), "");
    EXPECT_EQ(r[0].Text(300000), "last");
    EXPECT_EQ(linesOf({r[1], r[3]}), (Lines{{"a", "", "b"}, {"c"}}));
    EXPECT_EQ(r[2].Text(0).size(), 100000u);
    EXPECT_EQ(r[2].Text(1), "z");
}

TEST(CsvRecord, FieldsStayApart) {
    struct Case {
        const char* what;
        std::vector<std::string> texts;
        bool empty;
    } cases[] = {
        {"no field", {}, true},
        {"one empty field", {""}, true},
        {"empty fields around text", {"", "a,b", "", "\"c\""}, false},
        {"text then empty fields", {"x", "", ""}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const CCsvRecord built(c.texts);
        CCsvRecord added;
        for (const auto& t : c.texts) added.Add(t);
        // Built from all but the last, then the last added.
        CCsvRecord both(std::vector<std::string>(c.texts.begin(), c.texts.end() - (c.texts.empty() ? 0 : 1)));
        if (!c.texts.empty()) both.Add(c.texts.back());
        for (const CCsvRecord* r : std::initializer_list<const CCsvRecord*>{&built, &added, &both}) {
            ASSERT_EQ(r->GetCount(), static_cast<int>(c.texts.size()));
            for (int i = 0; i < r->GetCount(); ++i) EXPECT_EQ(r->Text(i), c.texts[static_cast<std::size_t>(i)]);
            EXPECT_EQ(r->Text(-1), "");
            EXPECT_EQ(r->Text(r->GetCount()), "");
            EXPECT_EQ(r->Empty(), c.empty);
        }
    }
}

// The records of one file share its text: a record changed, copied, moved or outliving
// the others never changes what another one reads.
TEST(CsvRecord, RecordsOfAFileStayApart) {
    CsvRecords r = px::csv::read("h1,h2\r\na,b\r\n\r\nc");
    ASSERT_EQ(r.size(), 3u);
    const CCsvRecord copy = r[1];
    r[1].Add("x");                // the middle record of the file: its own copy first
    r[2].Add("y");                // the last, but its copy in `all` still shares it
    const CsvRecords all = r;
    r[0].Add("h3");
    CCsvRecord moved = std::move(r[2]);
    moved.Add("z");
    EXPECT_EQ(linesOf(r), (Lines{{"h1", "h2", "h3"}, {"a", "b", "x"}, {}}));
    EXPECT_EQ(linesOf(all), (Lines{{"h1", "h2"}, {"a", "b", "x"}, {"c", "y"}}));
    EXPECT_EQ(linesOf({copy, moved}), (Lines{{"a", "b"}, {"c", "y", "z"}}));
    EXPECT_EQ(moved.m_nLine, 4);
    // The header alone outlives the file's other records and keeps growing in place.
    CCsvRecord header = px::csv::read("p,q\r\nrow")[0];
    for (int i = 0; i < 1000; ++i) header.Add(std::to_string(i));
    EXPECT_EQ(header.GetCount(), 1002);
    EXPECT_EQ(header.Text(1), "q");
    EXPECT_EQ(header.Text(1001), "999");
    EXPECT_EQ(header.TextSize(), 2u + 10 + 90 * 2 + 900 * 3);
}

class CsvFiles : public px::test::TempFolderTest {};

TEST_F(CsvFiles, ReadFileGivesRecordsAndTitle) {
    const std::string path = dir().write("in/Contacts.csv", "Name\r\nAnn");
    CsvRecords records;
    std::string title;
    EXPECT_EQ(px::csv::readFile(path, records, &title), 0);
    EXPECT_EQ(title, "Contacts.csv");
    EXPECT_EQ(linesOf(records), (Lines{{"Name"}, {"Ann"}}));
}

TEST_F(CsvFiles, MissingFileOrFolderCannotBeRead) {
    CsvRecords records;
    EXPECT_EQ(px::csv::readFile(dir().file("none.csv"), records), -1);
    EXPECT_EQ(px::csv::readFile(dir().path(), records), -1);
}

TEST(CsvWrite, QuoteDoublesQuotes) {
    EXPECT_EQ(px::csv::quote(""), "\"\"");
    EXPECT_EQ(px::csv::quote("a\"b"), "\"a\"\"b\"");
    EXPECT_EQ(px::csv::quote("a,b"), "\"a,b\"");
}

TEST(CsvWrite, TextJoinsWithCommasAndCrLfWithoutFinalLineEnd) {
    CsvRecords records;
    records.emplace_back(std::vector<std::string>{"\"Name\"", "\"Email\""});
    records.emplace_back(std::vector<std::string>{"\"Ann\"", "a@b"});
    // "Name","Email" CR LF "Ann",a@b  (fields as given, no line end after the last line)
    EXPECT_EQ(px::csv::text(records), "\"Name\",\"Email\"\r\n\"Ann\",a@b");
}

TEST_F(CsvFiles, FailedWriteKeepsTheOldFile) {
    const std::string path = dir().write("out.csv", "old");
    CsvRecords records;
    records.emplace_back(std::vector<std::string>{"new"});
    EXPECT_TRUE(px::csv::writeFile(path, records));
    EXPECT_EQ(dir().read("out.csv"), "new");
    std::string error;
    EXPECT_FALSE(px::csv::writeFile(dir().file("gone/out.csv"), records, &error));
    EXPECT_FALSE(error.empty());
}

TEST(CsvMap, AutoMapTable) {
    const std::vector<std::string> dest = {"<Ignore>", "Name", "Address", "Email",
                                           "Home Phone", "Home Phone 2", "Fax"};
    struct Case {
        const char* what;
        std::vector<std::string> header;
        std::vector<int> expected;
    };
    const std::vector<Case> cases = {
        {"exact and prefix, any case", {"NAME", "email address", "Fax"}, {1, 3, 6}},
        {"First Name and Last Name do not begin with Name", {"First Name", "Last Name"}, {0, 0}},
        {"Home Phone 2 first takes Home Phone; Home Phone stays ignored",
         {"Home Phone 2", "Home Phone"}, {4, 0}},
        {"only the first match is tried", {"Name", "Name"}, {1, 0}},
        {"no header fields", {}, {}},
    };
    for (const auto& c : cases) {
        CCsvRecord header(c.header);
        EXPECT_EQ(px::csvmap::autoMap(header, dest), c.expected) << c.what;
    }
}

TEST(CsvMap, Trimmed) {
    EXPECT_EQ(px::csvmap::trimmed(" \t Ann Lee \r\n"), "Ann Lee");
    EXPECT_EQ(px::csvmap::trimmed("   "), "");
}

}}  // namespace
using PX_UNIT_ID::CsvFiles;
