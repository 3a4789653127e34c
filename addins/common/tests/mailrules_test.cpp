#include <mailrules/mailrules.h>

#include <platform/oledate.h>

#include <gtest/gtest.h>

#include <utility>

namespace {

// Each bound belongs to its own index; the cases came from both add-ins that use it.
TEST(MailRules, AlertIndexByInclusiveUpperBounds) {
    const std::pair<int, int> cases[] = {
        {-5, 0}, {0, 0},     {1, 1},      {5, 1},      {6, 2},      {10, 2},     {15, 3},
        {16, 4}, {30, 4},    {45, 5},     {60, 5},     {61, 6},     {120, 6},    {180, 7},
        {240, 8}, {300, 9},  {420, 10},   {540, 11},   {660, 12},   {661, 13},   {1080, 13},
        {1440, 14}, {1441, 15}, {100000, 15},
    };
    for (const auto& [minutes, index] : cases) EXPECT_EQ(mailrules::alertIndex(minutes), index) << minutes;
}

TEST(MailRules, EmailInParenthesesNeverCutsOutsideThePair) {
    const std::pair<const char*, const char*> cases[] = {
        {"Ann Smith (ann@example.org)", "ann@example.org"},
        {"(a@b.c) and (d@e.f)", "a@b.c"},
        {"a)b(c)d", "c"},        // the ")" before the "(" closes nothing
        {"a)b(c", "a)b(c"},      // no ")" after the "(": no pair, the text stays
        {"only (open", "only (open"},
        {"only ) close", "only ) close"},
        {"()", ""},
        {"", ""},
    };
    for (const auto& [text, want] : cases) EXPECT_EQ(mailrules::emailInParentheses(text), want) << text;
}

TEST(MailRules, ClockTextFollowsTheUsersClock) {
    const double evening = px::makeOleDate(2025, 3, 1, 18, 5).value();
    const double midnight = px::makeOleDate(2025, 3, 1, 0, 30).value();
    EXPECT_EQ(mailrules::clockText(evening, true), "18:05");
    EXPECT_EQ(mailrules::clockText(evening, false), "6:05");
    EXPECT_EQ(mailrules::clockText(midnight, false), "12:30");
    EXPECT_EQ(mailrules::clockText(3e7, true), "");
}

// The closing text of an import that left numbers out: the count in every language,
// Windows-1252, English for an offset no language has, nothing for none left out.
TEST(MailRules, NumbersLeftOutInEveryLanguage) {
    const struct {
        int offset;
        const char* start;
    } cases[] = {
        {0, "Phone numbers not imported: 7."},
        {1000, "Num\xE9ros de t\xE9l\xE9phone non import\xE9s : 7."},
        {2000, "N\xFAmeros de tel\xE9\x66ono no importados: 7."},
        {3000, "Nicht importierte Telefonnummern: 7."},
        {4000, "Numeri di telefono non importati: 7."},
        {9000, "Phone numbers not imported: 7."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.offset);
        EXPECT_EQ(mailrules::numbersLeftOutText(7, c.offset).rfind(c.start, 0), 0u)
            << mailrules::numbersLeftOutText(7, c.offset);
    }
    EXPECT_EQ(mailrules::numbersLeftOutText(0, 0), "");
}

}  // namespace
