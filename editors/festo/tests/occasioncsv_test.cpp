// The occasion form of the CSV family: the export's bytes, the mapping of rows into
// items, and occasions that go out and come back the same.
#include <festo/occasioncsv.h>
#include <festo/occasionfamily.h>

#include <editorcommon/csv.h>
#include <platform/locale.h>
#include <platform/oledate.h>
#include <Lorx.h>
#include <storecommon/addin.h>

#include <gtest/gtest.h>
#include <testenv.h>

#include <string>
#include <vector>

namespace { namespace PX_UNIT_ID {

// Checks both directions of the CSV form without a dialog. Going out, occasions become records
// through ExportOccasionRecords and then bytes through px::csv::text. Coming in, px::csv::read
// gives records, and a mapping from field position to destination turns them into OCCASION_ITEM
// arrays, either directly with BuildOccasionItems or through OccasionImportBuilder, which must be
// given the header before the rows because the header settles the date order. Tests that fix a
// locale use LocaleTest, since that setting is shared by the whole process.
CFesto occasion(const std::string& message, int y, int m, int d, int type, int recurring, int ignoreYear) {
    CFesto f;
    f.m_strMessage = message;
    f.m_dtDate = px::OleDateTime::fromParts(y, m, d);
    f.m_nDay = d;
    f.m_nMonth = m;
    f.m_nType = type;
    f.m_nRecurring = recurring;
    f.m_nIgnoreYear = ignoreYear;
    return f;
}

// Starts at 1 because entry 0 is not a column of the file. The heads therefore stand in the same
// order as destinations 1 to 5 in the mappings below. The offset picks the language, in steps of
// 1000.
std::vector<std::string> heads(int offset = 0) {
    std::vector<std::string> h;
    for (int k = 1; k < festo::kDestinationCount; ++k) h.push_back(festo::FestoText(festo::kDestinationIds[k], offset));
    return h;
}

// Only builds the description; nothing changes until it is passed to px::setFixedLocale.
px::LocaleInfo locale(px::DateOrder order, const std::string& pattern, const std::string& separator) {
    px::LocaleInfo info;
    info.order = order;
    info.shortDate = pattern;
    info.dateSeparator = separator;
    return info;
}

class LocaleTest : public ::testing::Test {
protected:
    // A fixed locale would otherwise stay in force for the tests that run after this one in the
    // same process.
    void TearDown() override { px::resetLocale(); }
};

TEST(OccasionExport, WritesTheFiveColumnsAsTheyAreRead) {
    const CFesto birthday = occasion("Independence \"Day\", US", 1976, 7, 4, 1, 1, 0);
    // The date holds the year 2000, but ignoreYear is 1, so the Year field is expected to be
    // empty.
    const CFesto noYear = occasion("Party", 2000, 12, 25, 3, 0, 1);
    const std::string bytes =
        px::csv::text(festo::ExportOccasionRecords({&birthday, &noYear}, heads(), "Yes", "No"));
    EXPECT_EQ(bytes,
              // the heads, each quoted
              "\"Message\",\"Date\",\"Year\",\"Type\",\"Recurring\"\r\n"
              // message quoted with its quotes doubled; month first; year bare; type quoted;
              // the recurring word bare
              "\"Independence \"\"Day\"\", US\",\"07/04\",1976,\"1\",Yes\r\n"
              // no year: two commas meet; no line end after the last line
              "\"Party\",\"12/25\",,\"3\",No");
}

TEST(OccasionExport, AnEmptyStoreWritesTheHeaderOnly) {
    // Line ends stand between lines and not after them, so a header alone has none.
    EXPECT_EQ(px::csv::text(festo::ExportOccasionRecords({}, heads(), "Yes", "No")),
              "\"Message\",\"Date\",\"Year\",\"Type\",\"Recurring\"");
}

// The fields after kept are compared only when kept is true; refused lines fill them with zeros.
// When ignoreYear is 1, year is the one the date is stored with.
struct ImportCase {
    const char* line;  // Message,Date,Year,Type,Recurring
    bool kept;
    int year, month, day;
    int type;
    int recurring;
    int ignoreYear;
};

// An empty year is stored as 2000 with ignoreYear 1, and as 2000 is a leap year 2/29 is accepted,
// while 2/29 in 2001 is refused. Year 99 becomes 1999. Type takes a leading number, so "4 days"
// gives 4, and words or values outside 0 to 4 give 0. Recurring is 1 unless the field holds a No
// word, so 0, false and an empty field all give 1.
TEST(OccasionImport, MapsEachRowByTheRules) {
    const ImportCase cases[] = {
        {"Leap,2/29,,1,Yes", true, 2000, 2, 29, 1, 1, 1},
        {"Leap,2/29,2001,1,Yes", false, 0, 0, 0, 0, 0, 0},
        {"Leap,2/29,2004,0,Yes", true, 2004, 2, 29, 0, 1, 0},
        {"a,7/4,1976,5,No", true, 1976, 7, 4, 0, 0, 0},         // type outside 0 to 4
        {"a,7/4,1976,Birthday,NO", true, 1976, 7, 4, 0, 0, 0},  // a word is no number
        {"a,7/4,1976,-2,no", true, 1976, 7, 4, 0, 0, 0},
        {"a,7/4,1976,4 days,Nein", true, 1976, 7, 4, 4, 0, 0},  // another language's No
        {"a,7/4,1976,2,non", true, 1976, 7, 4, 2, 0, 0},        // French No, any case
        {"a,7/4,1976,2,0", true, 1976, 7, 4, 2, 1, 0},
        {"a,7/4,1976,2,false", true, 1976, 7, 4, 2, 1, 0},
        {"a,7/4,1976,2,", true, 1976, 7, 4, 2, 1, 0},
        {"a,13/4,1976,2,", false, 0, 0, 0, 0, 0, 0},
        {"a,7/4,99,2,", true, 1999, 7, 4, 2, 1, 0},
        {"a,7/4,10000,2,", false, 0, 0, 0, 0, 0, 0},
        {"a,,,,", false, 0, 0, 0, 0, 0, 0},
        {",,,,", false, 0, 0, 0, 0, 0, 0},                        // blank
        {"a,July 4,,,", false, 0, 0, 0, 0, 0, 0},
        {"  a  , 7/4 , 1976 ,1,yes", true, 1976, 7, 4, 1, 1, 0},
    };
    // The index is the field's position in the line and the value is its destination, so here each
    // field goes to the column of the same place.
    const std::vector<int> mapping = {1, 2, 3, 4, 5};
    // The date order is left at its default, which reads the month first: 7/4 is 4 July, and 13/4
    // is refused for having no such month.
    festo::ImportRules rules;
    // The No words come from the languages of the program together, which is why Nein and non both
    // give 0 here whatever the interface language.
    rules.noWords = festo::NoWords();
    for (const auto& c : cases) {
        const CsvRecords data = px::csv::read(c.line);
        OCCASION_ITEM* items = nullptr;
        const int n = festo::BuildOccasionItems(data, mapping, rules, &items);
        ASSERT_EQ(n, c.kept ? 1 : 0) << c.line;
        if (c.kept) {
            const auto p = px::splitOleDate(items[0].date);
            ASSERT_TRUE(p);
            EXPECT_EQ(p->year, c.year) << c.line;
            EXPECT_EQ(p->month, c.month) << c.line;
            EXPECT_EQ(p->day, c.day) << c.line;
            // The date is a whole day, with no time part.
            EXPECT_EQ(p->hour, 0);
            EXPECT_EQ(items[0].type, c.type) << c.line;
            EXPECT_EQ(items[0].recurring, c.recurring) << c.line;
            EXPECT_EQ(static_cast<int>(items[0].ignoreYear), c.ignoreYear) << c.line;
            EXPECT_EQ(items[0].ordinal, 0);
        } else {
            // When no row is kept no array is handed out, and the pointer stays null.
            EXPECT_EQ(items, nullptr);
        }
        // Runs for refused lines as well, with a null pointer and a count of 0.
        festo::FreeOccasionItems(items, n);
    }
}

TEST(OccasionImport, CountsOnlyTheRowsThatReadAndCutsTheMessageOneAboveTheLimit) {
    const CsvRecords data = px::csv::read(
        "abcdefghij,1/1,,,\r\nbad,x/1,,,\r\n,,,,\r\nlast,12/31,2099,,\r\nalso bad,2/30,,,");
    festo::ImportRules rules;
    // With a limit of 5 the ten letters are cut to six, abcdef. The one extra character leaves the
    // text over the limit, so it can still be told from one that fits.
    rules.limit = 5;
    OCCASION_ITEM* items = nullptr;
    px::csv::Refusal refused;
    const int n = festo::BuildOccasionItems(data, {1, 2, 3, 4, 5}, rules, &items, &refused);
    ASSERT_EQ(n, 2);
    // The rows left out are counted and the first named, for the wizard to say.
    EXPECT_EQ(refused.row, 1);
    // Row and field count from 0, and the header is not among these records: row 1 is the line
    // starting with bad, and field 1 is its x/1.
    EXPECT_EQ(refused.field, 1);
    EXPECT_EQ(refused.destination, festo::kDate);
    // Of the five lines two are read and two refused, x/1 and 2/30. The blank line in the middle
    // counts as neither.
    EXPECT_EQ(refused.count, 2);
    EXPECT_EQ(refused.read, 2);
    EXPECT_EQ(px::addin::itemText(items[0].text, items[0].textLength), "abcdef");
    EXPECT_EQ(items[0].textLength, 6);
    // The items lie next to each other without gaps: the fourth line of the input is item 1.
    EXPECT_EQ(px::addin::itemText(items[1].text, items[1].textLength), "last");
    festo::FreeOccasionItems(items, n);
}

TEST(OccasionImport, ALaterFieldOfTheSameDestinationWins) {
    const CsvRecords data = px::csv::read("first,1/2,,,,second");
    OCCASION_ITEM* items = nullptr;
    // Fields 0 and 5 both go to destination 1. The fields are applied from left to right, so
    // second replaces first.
    const int n = festo::BuildOccasionItems(data, {1, 2, 3, 4, 5, 1}, festo::ImportRules{}, &items);
    ASSERT_EQ(n, 1);
    EXPECT_EQ(px::addin::itemText(items[0].text, items[0].textLength), "second");
    festo::FreeOccasionItems(items, n);
}

TEST(OccasionImport, OurOwnHeaderInAnyLanguageMarksAMonthFirstFile) {
    // Covers the five languages, at offsets 0 to 4000.
    for (int offset = 0; offset <= 4000; offset += 1000) {
        std::vector<std::string> quoted;
        for (const auto& h : heads(offset)) quoted.push_back(px::csv::quote(h));
        CCsvRecord header(quoted);
        const CsvRecords read = px::csv::read(px::csv::text({header}));
        EXPECT_TRUE(festo::IsOccasionExportHeader(read.front())) << offset;
    }
    // The heads must all be there: four of the five are not enough, and neither are five with a
    // foreign one among them.
    EXPECT_FALSE(festo::IsOccasionExportHeader(px::csv::read("Message,Date,Year,Type").front()));
    EXPECT_FALSE(festo::IsOccasionExportHeader(px::csv::read("Subject,Date,Year,Type,Recurring").front()));
    // Heads of two languages mixed are no export of ours.
    EXPECT_FALSE(festo::IsOccasionExportHeader(px::csv::read("Message,Datum,Year,Type,Recurring").front()));
}

// Occasions written by the export and read back by the wizard's builder, the header
// deciding the date order as the mapping page's Finish does.
std::vector<CFesto> roundTrip(const std::vector<CFesto>& occasions, int interfaceOffset) {
    // These point into the caller's vector, which stays unchanged while the export reads from
    // them.
    std::vector<const CFesto*> ptrs;
    for (const auto& f : occasions) ptrs.push_back(&f);
    const px::family::Variant v = festo::OccasionVariant(nullptr, interfaceOffset, "");
    // Heads and the Yes and No words are taken from the same language offset, as in a real export.
    // The No word has to be one the import knows, or each occasion that does not recur would come
    // back recurring.
    const std::string bytes = px::csv::text(festo::ExportOccasionRecords(
        ptrs, heads(interfaceOffset), v.text(festo::kYes), v.text(festo::kNo)));
    CsvRecords records = px::csv::read(bytes);
    festo::OccasionImportBuilder builder(v, 100);
    // The header goes in before Build, because it decides how the dates of the rows are read. It
    // is then removed from the records so that it is not taken for a row itself.
    builder.Header(records.front());
    records.erase(records.begin());
    builder.Build(records, {1, 2, 3, 4, 5});
    std::vector<CFesto> back;
    // The values are copied out of the builder's items into occasions of their own, so the result
    // can be returned after the builder is gone.
    for (int i = 0; i < builder.Count(); ++i) {
        const OCCASION_ITEM& it = builder.Items()[i];
        const auto p = px::splitOleDate(it.date);
        back.push_back(occasion(px::addin::itemText(it.text, it.textLength), p->year, p->month, p->day, it.type,
                                it.recurring, static_cast<int>(it.ignoreYear)));
    }
    return back;
}

TEST_F(LocaleTest, OccasionsComeBackTheSameUnderEveryLocaleAndLanguage) {
    std::string high;
    // The 128 byte values from 0x80 to 0xFF, to show that characters outside ASCII survive. The
    // text is also longer than the limit of 100, so it comes back cut to 101.
    for (int b = 0x80; b <= 0xFF; ++b) high += static_cast<char>(b);
    std::vector<CFesto> occasions = {
        occasion("Independence Day", 1976, 7, 4, 1, 1, 0),
        occasion("Christmas", 2000, 12, 25, 3, 1, 1),
        occasion("Leap", 2000, 2, 29, 0, 1, 1),
        occasion("Trip, \"long\" one", 2031, 8, 13, 4, 0, 0),
        occasion("  blank edges  ", 1999, 1, 2, 2, 1, 0),
        occasion(high, 2010, 10, 3, 0, 0, 0),
        occasion("Once", 2027, 5, 6, 3, 0, 0),
    };
    // Two of the three are day first while the file is month first. If the locale decided the
    // order, 08/13 would be refused and 05/06 would come back as 5 June.
    const px::LocaleInfo locales[] = {locale(px::DateOrder::MonthDayYear, "M/d/yy", "/"),
                                      locale(px::DateOrder::DayMonthYear, "dd.MM.yyyy", "."),
                                      locale(px::DateOrder::DayMonthYear, "dd/MM/yyyy", "/")};
    for (const auto& loc : locales) {
        px::setFixedLocale(loc);
        for (int offset : {0, 1000}) {
            const std::vector<CFesto> back = roundTrip(occasions, offset);
            // Stops the test when an occasion was lost, since the loop below indexes back by the
            // positions in occasions.
            ASSERT_EQ(back.size(), occasions.size()) << loc.shortDate << " " << offset;
            for (std::size_t i = 0; i < occasions.size(); ++i) {
                const CFesto& a = occasions[i];
                const CFesto& b = back[i];
                const std::string why = loc.shortDate + " " + std::to_string(offset) + " " + a.m_strMessage;
                // The import trims blank edges and keeps one character above the watch's
                // 100: the changes the way back makes.
                const std::string expected = i == 4 ? std::string("blank edges") : a.m_strMessage.substr(0, 101);
                EXPECT_EQ(b.m_strMessage, expected) << why;
                EXPECT_EQ(b.m_dtDate.month(), a.m_dtDate.month()) << why;
                EXPECT_EQ(b.m_dtDate.day(), a.m_dtDate.day()) << why;
                // For an occasion without a year the file has no year to give back, so it is
                // compared only for the others.
                if (!a.m_nIgnoreYear) { EXPECT_EQ(b.m_dtDate.year(), a.m_dtDate.year()) << why; }
                EXPECT_EQ(b.m_nType, a.m_nType) << why;
                EXPECT_EQ(b.m_nRecurring, a.m_nRecurring) << why;
                EXPECT_EQ(b.m_nIgnoreYear, a.m_nIgnoreYear) << why;
            }
        }
    }
}

// Under every locale Qt offers, dates a century on either side of the two-digit window
// come back, and the list's whole date shows the year with its four digits.
TEST_F(LocaleTest, EveryLocaleReadsItsOwnExport) {
    // 9999 is the last year the import accepts; the table above shows 10000 being refused.
    const std::vector<CFesto> occasions = {occasion("Old", 1925, 5, 6, 1, 1, 0), occasion("New", 2040, 12, 24, 2, 0, 0),
                                           occasion("Far", 9999, 12, 31, 3, 1, 0)};
    for (const auto& [name, info] : px::test::everyLocale()) {
        SCOPED_TRACE(name + " " + info.shortDate);
        px::setFixedLocale(info);
        const std::vector<CFesto> back = roundTrip(occasions, 0);
        ASSERT_EQ(back.size(), occasions.size());
        // None of these ignores its year, so the whole date value can be compared and not just
        // month and day.
        for (std::size_t i = 0; i < back.size(); ++i)
            EXPECT_EQ(back[i].m_dtDate.value, occasions[i].m_dtDate.value) << i;
        EXPECT_NE(festo::FormatLocaleDate(1925, 5, 6).find("1925"), std::string::npos);
    }
}

TEST_F(LocaleTest, AnotherProgramsFileIsReadInTheLocalesOrder) {
    px::setFixedLocale(locale(px::DateOrder::DayMonthYear, "dd.MM.yyyy", "."));
    const px::family::Variant v = festo::OccasionVariant(nullptr, 0, "");
    festo::OccasionImportBuilder builder(v, 100);
    // These heads are not ours, so the locale's order stands: 07.04 is 7 April. The last line has
    // an empty year and is still kept.
    CsvRecords records = px::csv::read("Subject,Day,Year\r\nA,07.04,1976\r\nB,24.12,");
    builder.Header(records.front());
    records.erase(records.begin());
    // Only three fields are mapped; Type and Recurring have no field in this file.
    builder.Build(records, {1, 2, 3});
    ASSERT_EQ(builder.Count(), 2);
    auto p = px::splitOleDate(builder.Items()[0].date);
    EXPECT_EQ(p->month, 4);
    EXPECT_EQ(p->day, 7);
    p = px::splitOleDate(builder.Items()[1].date);
    // Read month first, 24.12 would have no valid month and the row would be refused, so the count
    // of 2 above depends on the order as well.
    EXPECT_EQ(p->month, 12);
    EXPECT_EQ(p->day, 24);
}

// The day and month keep the order and the leading zeros of the locale's pattern with the year
// dropped: dd.MM.yyyy gives 04.07 for 4 July, and M/d/yy gives 7/4. A month name in the pattern
// becomes two digits, so d-MMM-yy gives 4-07.
TEST_F(LocaleTest, ShortDateFormatAndDayMonthTexts) {
    struct Case {
        const char* pattern;
        const char* separator;
        px::DateOrder order;
        const char* monthDay;  // 4 July
        // The pattern for the date picker, in the same order and with the same separator as the
        // text, so that what is picked looks like what is listed.
        const char* picker;
    };
    const Case cases[] = {
        {"M/d/yy", "/", px::DateOrder::MonthDayYear, "7/4", "M/d"},
        {"dd.MM.yyyy", ".", px::DateOrder::DayMonthYear, "04.07", "dd.MM"},
        {"dd/MM/yyyy", "/", px::DateOrder::DayMonthYear, "04/07", "dd/MM"},
        // A month's name never shows: lists, details and files keep one numeric form.
        {"d-MMM-yy", "-", px::DateOrder::DayMonthYear, "4-07", "d-MM"},
    };
    for (const auto& c : cases) {
        px::setFixedLocale(locale(c.order, c.pattern, c.separator));
        const festo::ShortDate d = festo::GetShortDateFormat();
        EXPECT_EQ(d.separator, c.separator);
        EXPECT_EQ(festo::PickerFormat(d), c.picker) << c.pattern;
        if (c.monthDay) {
            // The month is passed before the day whatever the locale; the format alone decides
            // which is written first.
            EXPECT_EQ(festo::FormatMonthDay(d, 7, 4), c.monthDay) << c.pattern;
        } else {
            const std::string text = festo::FormatMonthDay(d, 7, 4);
            EXPECT_EQ(text.rfind("4-", 0), 0u) << text;  // day first, then the month's name
            EXPECT_GT(text.size(), 3u) << text;
        }
    }
    px::setFixedLocale(locale(px::DateOrder::MonthDayYear, "", ""));
    const festo::ShortDate fallback = festo::GetShortDateFormat();
    EXPECT_EQ(fallback.format, "M/D/YYYY");
    EXPECT_EQ(fallback.separator, "/");
    // 29 February exists without a year.
    px::setFixedLocale(locale(px::DateOrder::MonthDayYear, "MM/dd/yyyy", "/"));
    EXPECT_EQ(festo::FormatMonthDay(festo::GetShortDateFormat(), 2, 29), "02/29");
}

}}  // namespace
using PX_UNIT_ID::LocaleTest;
