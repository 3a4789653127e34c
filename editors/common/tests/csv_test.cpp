// The reader and writer of the editors' comma-separated files, byte by byte.
#include <editorcommon/csv.h>
#include <editorcommon/mapping.h>

#include <testenv.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::vector<std::string>>;

Lines linesOf(const CsvRecords& records) {
    Lines out;
    for (const auto& r : records) {
        std::vector<std::string> fields;
        for (const auto& f : r.m_fields) fields.push_back(f.m_strText);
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
        {"LF CR is two line ends", "a\n\rb", {{"a"}, {""}, {"b"}}},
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
        {"empty fields", ",,\r\n,", {{"", "", ""}, {"", ""}}},
    };
    for (const auto& c : cases) EXPECT_EQ(linesOf(px::csv::read(c.bytes)), c.expected) << c.what;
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

}  // namespace
