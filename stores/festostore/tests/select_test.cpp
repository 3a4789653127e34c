// Next occurrences and the choice of occasions to send, at fixed days.
#include "testutil.h"

#include <platform/paths.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <vector>

using px::test::at;

namespace { namespace PX_UNIT_ID {

// Each case puts one occasion in the store, updates it at a fixed day and checks three things: the
// next occurrence, the date after the update and the untouched day field. For a recurring 29
// February seen on 15 March 2024, this year's day is past, 2025 has no 29th, so the next
// occurrence is 28 February 2025 while the stored date stays in 1996.
TEST_F(FestoTest, NextOccurrences) {
    const struct {
        const char* what;
        px::OleDateTime today, date;
        int recurring, ignoreYear;
        // dateAfter differs from date just where a one-time occasion ignores its year: 1 May 2019
        // becomes 1 May 2024.
        px::OleDateTime next, dateAfter;
    } cases[] = {
        {"recurring, today's day", at(2024, 3, 15, 10, 0), at(1990, 3, 15), 1, 0, at(2024, 3, 15), at(1990, 3, 15)},
        {"recurring, yesterday's day", at(2024, 3, 15), at(1990, 3, 14), 1, 0, at(2025, 3, 14), at(1990, 3, 14)},
        {"recurring, a later month", at(2024, 3, 15), at(1990, 12, 31, 18, 0), 1, 0, at(2024, 12, 31), at(1990, 12, 31, 18, 0)},
        {"recurring, over the year end", at(2024, 12, 31), at(1990, 1, 1), 1, 0, at(2025, 1, 1), at(1990, 1, 1)},
        {"recurring 29 February, next year common", at(2024, 3, 15), at(1996, 2, 29), 1, 0, at(2025, 2, 28), at(1996, 2, 29)},
        {"recurring 29 February, on the 28th", at(2025, 2, 28), at(1996, 2, 29), 1, 0, at(2025, 2, 28), at(1996, 2, 29)},
        {"recurring 29 February, next year leap", at(2027, 3, 1), at(1996, 2, 29), 1, 0, at(2028, 2, 29), at(1996, 2, 29)},
        {"one-time", at(2024, 3, 15), at(2024, 5, 1, 9, 30), 0, 0, at(2024, 5, 1, 9, 30), at(2024, 5, 1, 9, 30)},
        {"one-time, year ignored, moves", at(2024, 3, 15), at(2019, 5, 1), 0, 1, at(2024, 5, 1), at(2024, 5, 1)},
        {"one-time 29 February, year ignored, common year", at(2025, 6, 1), at(2024, 2, 29), 0, 1, at(2025, 2, 28), at(2025, 2, 28)},
    };
    for (const auto& c : cases) {
        // No window: with one, the next occurrence is cut to the whole day and the one-time case
        // would lose its 9:30.
        store.m_nLookAhead = -1;
        CFesto* f = add(c.what, c.date, c.recurring, c.ignoreYear);
        store.UpdateOccasionsAt(c.today, 100);
        EXPECT_EQ(f->m_dtNextOccurrence, c.next) << c.what;
        EXPECT_EQ(f->m_dtDate, c.dateAfter) << c.what;
        EXPECT_EQ(f->m_nDay, c.date.day()) << c.what;  // the day given is kept
        // Empties the list so that the next case is alone in it; f must not be used after this.
        store.FreeMemory();
    }
}

// A date moved to 28 February must not forget the 29th. The day field still holds 29, and each
// update works from that field, not from the date the last update left.
TEST_F(FestoTest, TwentyNinthOfFebruaryComesBackInALeapYear) {
    CFesto* f = add("LEAP", at(2024, 2, 29), 0, 1);
    store.UpdateOccasionsAt(at(2025, 1, 10), 100);
    EXPECT_EQ(f->m_dtDate, at(2025, 2, 28));
    // Working from the date, now 28 February 2025, would give 28 February 2028 here.
    store.UpdateOccasionsAt(at(2028, 1, 10), 100);
    EXPECT_EQ(f->m_dtDate, at(2028, 2, 29));
    EXPECT_EQ(f->m_dtNextOccurrence, at(2028, 2, 29));
}

// The window runs from the start of today to the day lookAhead days on, both included. The maximum
// is then filled from the earliest due occasion, and occasions outside the window use up none of
// it.
TEST_F(FestoTest, LookAheadAndMaximumChooseWhatIsSent) {
    // An afternoon time on purpose: "A today" falls at midnight, so comparing with the moment
    // instead of the day would drop it.
    const px::OleDateTime today = at(2024, 3, 15, 15, 30);
    struct Case {
        const char* what;
        // A lookAhead of -1 switches the window off, so even past occasions qualify. Other
        // negative values are real windows: -5 ends on 10 March, before today begins, and nothing
        // is sent.
        int lookAhead, maximum;
        std::vector<std::string> sent;
    };
    const Case cases[] = {
        {"today only", 0, 100, {"A today"}},
        {"seven days, both ends", 7, 100, {"A today", "E +3", "B +7"}},
        {"seven days, at most two", 7, 2, {"A today", "E +3"}},
        {"no window, earliest two, a past one included", -1, 2, {"D past", "A today"}},
        {"no window", -1, 100, {"D past", "A today", "E +3", "B +7", "C +8"}},
        {"a window that ended before today", -5, 100, {}},
    };
    for (const Case& c : cases) {
        // Added out of order, so the order checked below can come only from the update. With seven
        // days the window ends on 22 March: "B +7" is in despite its 20:00, "C +8" is out.
        add("C +8", at(1980, 3, 23), 1);
        add("B +7", at(1980, 3, 22, 20, 0), 1);
        add("E +3", at(2024, 3, 18, 12, 0), 0);
        add("A today", at(1980, 3, 15), 1);
        add("D past", at(2024, 3, 10), 0);
        store.m_nLookAhead = c.lookAhead;
        store.UpdateOccasionsAt(today, c.maximum);

        std::vector<std::string> order, sent;
        for (const CFesto* f : store.m_occasions) {
            order.push_back(f->m_strMessage);
            if (f->m_nSend) sent.push_back(f->m_strMessage);
        }
        // The order is the same in every case: sorting takes in the whole list, whether or not an
        // occasion is due or sent.
        EXPECT_EQ(order, (std::vector<std::string>{"D past", "A today", "E +3", "B +7", "C +8"})) << c.what;
        EXPECT_EQ(sent, c.sent) << c.what;
        store.FreeMemory();
    }
}

// All three fall on 1 May 2024, so the sort has to be stable to leave them as they were added.
TEST_F(FestoTest, EqualNextOccurrencesKeepTheirOrder) {
    add("first", at(1970, 5, 1), 1);
    add("second", at(1980, 5, 1), 1);
    add("third", at(1990, 5, 1), 1);
    store.UpdateOccasionsAt(at(2024, 3, 15), 100);
    EXPECT_EQ(store.m_occasions[0]->m_strMessage, "first");
    EXPECT_EQ(store.m_occasions[2]->m_strMessage, "third");
    // The later one of two equal occasions is passed first and the result is still -1, not 0: the
    // comparison does not report a tie, so callers cannot use it to detect equality.
    EXPECT_EQ(CFesto::CompareFestoObListItems(store.m_occasions[1], store.m_occasions[0]), -1);
}

// UpdateOccasionAt decides for one occasion that need not be in the list. It goes by the
// occasion's own date, and holds the maximum against the occasions already marked to send in the
// store.
TEST_F(FestoTest, SingleEditUsesTheOwnDateAndTheCountSoFar) {
    const px::OleDateTime now = at(2024, 3, 15, 10, 0);
    CFesto* selected = add("selected", at(2024, 3, 16), 0);
    // Makes the count so far 1, which is what exhausts the maximum of 1 in the fourth case.
    selected->m_nSend = 1;
    const struct {
        const char* what;
        px::OleDateTime date;
        // before is the send flag going in, send the one expected after. "After the window" starts
        // from 1 to show that the flag is also cleared. "No window" has a maximum of 0 and still
        // expects 1, so the maximum does not apply there.
        int lookAhead, maximum, autoSelect, before, send;
    } cases[] = {
        {"inside the window", at(2024, 3, 22, 23, 59), 7, 100, 1, 0, 1},
        {"after the window", at(2024, 3, 23), 7, 100, 1, 1, 0},
        {"a birth date long past counts as inside", at(1976, 7, 30), 7, 100, 1, 0, 1},
        {"the maximum already reached", at(2024, 3, 16), 7, 1, 1, 0, 0},
        {"no window", at(2030, 1, 1), -1, 0, 1, 0, 1},
        {"auto-select off", at(2024, 3, 16), 7, 100, 0, 0, 0},
    };
    for (const auto& c : cases) {
        // Kept out of the store's list, so the count stays that of "selected" alone.
        CFesto f;
        f.m_dtDate = c.date;
        f.m_nSend = c.before;
        store.m_nLookAhead = c.lookAhead;
        store.m_nAutoSelect = c.autoSelect;
        store.UpdateOccasionAt(&f, now, c.maximum);
        EXPECT_EQ(f.m_nSend, c.send) << c.what;
    }
}

// Past means before today's day, not before the moment: at noon the occasion of midnight today
// stays, that of 23:00 yesterday goes. The recurring one carries a 1990 date and survives because
// it recurs.
TEST_F(FestoTest, RemovePastDeletesOnlyPastOneTimeOccasions) {
    add("past one-time", at(2024, 3, 14, 23, 0), 0);
    add("recurring", at(1990, 1, 1), 1);
    add("today", at(2024, 3, 15), 0);
    store.RemovePastContentAt(at(2024, 3, 15, 12, 0));  // remove past is off
    EXPECT_EQ(store.m_occasions.size(), 3u);
    store.m_nRemovePast = 1;
    store.RemovePastContentAt(at(2024, 3, 15, 12, 0));
    // Stops the test here if the size is wrong, since the next line indexes the list.
    ASSERT_EQ(store.m_occasions.size(), 2u);
    EXPECT_EQ(store.m_occasions[0]->m_strMessage, "recurring");
    // The test never saves by itself, so the file has to come from the removal.
    EXPECT_TRUE(px::paths::exists(file("Festo.bin")));
}

TEST_F(FestoTest, DownloadCountAsksTheWatchMaximum) {
    store.LoadData(1, 0, 0, 0, 0);  // three samples, no window
    EXPECT_EQ(store.GetDownloadCount(), 3);
    // A window of today only. No fixed day can be passed to this call, so just an upper bound is
    // checked.
    store.m_nLookAhead = 0;
    const int today = store.GetDownloadCount();
    EXPECT_LE(today, 3);
}

// The next occurrence as first written, one calendar conversion after the other: the
// update that works a year out once must give the same dates to the bit.
struct Expected {
    px::OleDateTime date, next;
};
// Works on a copy of the values and leaves f alone, so it must run before the store's update
// overwrites the date and next occurrence it reads. now must be a valid moment, as its parts are
// used unchecked.
Expected referenceUpdate(const CFesto& f, const px::OleDateTime& now, bool lookAhead) {
    const auto t = px::dateOnly(now).parts();
    // Cuts the day to the month's length, so 29 February in 2025 gives the 28th. The result has no
    // time of day.
    const auto inYear = [](int year, int month, int day) {
        const int last = px::daysInMonth(year, month);
        return px::OleDateTime::fromParts(year, month, day < last ? day : last);
    };
    // The day and month fields win over the date. They are checked against 2000, a leap year, so
    // 29 February passes and 31 February falls back to the date's own day. If that has no parts
    // either, md stays empty.
    std::optional<std::pair<int, int>> md;
    if (f.m_nMonth >= 1 && f.m_nMonth <= 12 && f.m_nDay >= 1 && f.m_nDay <= px::daysInMonth(2000, f.m_nMonth))
        md = std::pair{f.m_nMonth, f.m_nDay};
    else if (auto p = f.m_dtDate.parts())
        md = std::pair{p->month, p->day};
    // Starting from the present values means that a recurring occasion without a usable day keeps
    // its next occurrence as it is.
    Expected e{f.m_dtDate, f.m_dtNextOccurrence};
    if (f.m_nRecurring) {
        if (md) {
            // Today itself still counts as this year. The day is compared before it is cut: on 28
            // February 2025 a 29 gives 29 >= 28, hence this year, and only then becomes the 28th.
            const bool thisYear = md->first > t->month || (md->first == t->month && md->second >= t->day);
            e.next = inYear(thisYear ? t->year : t->year + 1, md->first, md->second);
        }
    } else {
        // The moved date also loses its time of day.
        if (f.m_nIgnoreYear && md) e.date = inYear(t->year, md->first, md->second);
        e.next = e.date;
    }
    // With a window the next occurrence is a whole day; an invalid one is left untouched.
    if (lookAhead && e.next.valid()) e.next = px::dateOnly(e.next);
    return e;
}

// Compares the bytes because == on doubles calls a NaN unequal to itself and minus zero equal to
// zero; the cases below hold both.
bool sameBits(const px::OleDateTime& a, const px::OleDateTime& b) {
    return a.status == b.status && std::memcmp(&a.value, &b.value, sizeof a.value) == 0;
}

// Runs the store's update against referenceUpdate where day numbers turn awkward: the first and
// last year, the days around the epoch, NaN, minus zero and invalid states.
TEST_F(FestoTest, NextOccurrencesMatchTheCalendarAtTheEdges) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const struct {
        const char* what;
        px::OleDateTime today;
        // A raw OLE day number, since at() takes calendar parts and cannot express NaN or minus
        // zero. Before the epoch the fraction still counts forward from midnight: -1.75 is 29
        // December 1899, 18:00.
        double date;
        px::DateStatus status;
        int day, month, recurring, ignoreYear;
    } cases[] = {
        {"last year of the calendar, next year beyond it", at(9999, 12, 31, 12, 0), 2.5, px::DateStatus::Valid, 1, 1, 1, 0},
        {"last year, later this year", at(9999, 6, 1), 2.5, px::DateStatus::Valid, 31, 12, 1, 0},
        {"first year of the calendar", at(100, 1, 1), -657434.0, px::DateStatus::Valid, 1, 1, 1, 0},
        {"on the epoch", at(1899, 12, 30, 12, 0), 0.0, px::DateStatus::Valid, 30, 12, 1, 0},
        {"the day before the epoch", at(1899, 12, 1), -1.75, px::DateStatus::Valid, 29, 12, 1, 0},
        {"29 February to a common year", at(2025, 3, 1), 35124.0, px::DateStatus::Valid, 29, 2, 1, 0},
        {"29 February to a leap year", at(2027, 3, 1), 35124.0, px::DateStatus::Valid, 29, 2, 1, 0},
        {"fields no day of the year: the date's own", at(2024, 3, 15), 35124.75, px::DateStatus::Valid, 31, 2, 1, 0},
        {"fields and date no day at all", at(2024, 3, 15), nan, px::DateStatus::Valid, 0, 0, 1, 0},
        {"fields empty, date invalid", at(2024, 3, 15), 35124.0, px::DateStatus::Invalid, 0, 13, 1, 0},
        {"one-time minus zero", at(2024, 3, 15), -0.0, px::DateStatus::Valid, 30, 12, 0, 0},
        {"one-time before the epoch with a time", at(2024, 3, 15), -1.25, px::DateStatus::Valid, 29, 12, 0, 0},
        {"one-time on the last day with a time", at(2024, 3, 15), 2958465.5, px::DateStatus::Valid, 31, 12, 0, 0},
        {"one-time rounding into the next day", at(2024, 3, 15), 45000.9999999, px::DateStatus::Valid, 14, 3, 0, 0},
        {"one-time not a number", at(2024, 3, 15), nan, px::DateStatus::Valid, 1, 1, 0, 0},
        {"one-time invalid", at(2024, 3, 15), 45000.5, px::DateStatus::Invalid, 1, 1, 0, 0},
        {"one-time, year ignored, before the epoch", at(1899, 6, 1), -400.5, px::DateStatus::Valid, 25, 11, 0, 1},
        {"one-time, year ignored, last year", at(9999, 1, 5), 45000.5, px::DateStatus::Valid, 29, 2, 0, 1},
    };
    // Once without a window, where times of day survive, and once with one, where they are cut.
    for (const int lookAhead : {-1, 7}) {
        for (const auto& c : cases) {
            CFesto* f = add(c.what, px::OleDateTime{c.date, c.status}, c.recurring, c.ignoreYear);
            // Replaces the fields that add() took from the date, so that fields and date can
            // disagree.
            f->m_nDay = c.day;
            f->m_nMonth = c.month;
            // Taken before the update, which changes the very fields it reads.
            const Expected e = referenceUpdate(*f, c.today, lookAhead != -1);
            store.m_nLookAhead = lookAhead;
            store.UpdateOccasionsAt(c.today, 100);
            EXPECT_TRUE(sameBits(f->m_dtNextOccurrence, e.next))
                << c.what << " " << lookAhead << ": " << f->m_dtNextOccurrence.value << " " << e.next.value;
            EXPECT_TRUE(sameBits(f->m_dtDate, e.date)) << c.what << " " << lookAhead;
            store.FreeMemory();
        }
    }
}

// A list as an import leaves it (no order, equal moments, times of day, dates that are
// no moment) gets the order and the choice that the one-by-one rule gives: each next
// occurrence placed by its moment, equal ones in list order, then the earliest due
// sent up to the maximum.
TEST_F(FestoTest, AnUnorderedListGetsTheOrderAndChoiceOfTheOneByOneRule) {
    const px::OleDateTime today = at(2024, 3, 15, 15, 30);
    // A fixed seed, so a failure comes back on the next run.
    std::mt19937 random(7);
    // Gives 0 to n - 1; n must be above 0.
    const auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    // Covers no window, today only, two ordinary windows and one that ends before today.
    for (const int lookAhead : {-1, 0, 7, 30, -5}) {
        // From nothing allowed to more than the 300 occasions can use.
        for (const int maximum : {0, 1, 5, 40, 1000}) {
            for (int i = 0; i < 300; ++i) {
                // Days stop at 28 so that every month has them. Two in three fall at midnight,
                // which makes equal moments common.
                px::OleDateTime date = at(2024, 1 + pick(12), 1 + pick(28), pick(3) ? 0 : pick(24), 0);
                if (pick(20) == 0) date = px::OleDateTime{45000.5, px::DateStatus::Invalid};
                // Crowds some onto 15 to 17 March of older years, at today's edge of the window;
                // this can replace an invalid date from the line above.
                if (pick(25) == 0) date = at(1980 + pick(40), 3, 15 + pick(3));
                // The index serves as message, so the lists compared below identify each occasion.
                add(std::to_string(i).c_str(), date, pick(2), pick(4) == 0);
            }
            // The reference: each next occurrence as first written, a stable sort by its
            // moment before the window's day is taken, then the count in that order.
            struct Row {
                long long key;
                const CFesto* f;
                Expected e;
            };
            std::vector<Row> rows;
            for (const CFesto* f : store.m_occasions) {
                const Expected plain = referenceUpdate(*f, today, false);
                // The key keeps the time of day even when the window cuts it from e, so 9:00 still
                // sorts before 18:00 of the same day. A next occurrence that is no moment gets the
                // largest key and goes last.
                rows.push_back({px::oleSeconds(plain.next).value_or(LLONG_MAX), f, referenceUpdate(*f, today, lookAhead != -1)});
            }
            std::stable_sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) { return a.key < b.key; });
            const long long todayS = *px::oleSeconds(px::dateOnly(today));
            // Midnight of the last day, in seconds: 7 gives todayS + 604800. For -1 the value is
            // not consulted.
            const long long end = todayS + lookAhead * 86400LL;
            std::vector<std::string> order, sent;
            int count = 0;
            for (const Row& r : rows) {
                order.push_back(r.f->m_strMessage);
                const auto next = px::oleSeconds(r.e.next);
                // Without a window even an occurrence that is no moment is due; with one it never
                // is.
                const bool due = lookAhead == -1 || (next && *next <= end && *next >= todayS);
                // Only due rows raise the count, so a past one at the head of the list takes no
                // place.
                if (due && count < maximum) {
                    sent.push_back(r.f->m_strMessage);
                    ++count;
                }
            }
            std::vector<Expected> expected;
            for (const Row& r : rows) expected.push_back(r.e);

            store.m_nLookAhead = lookAhead;
            store.UpdateOccasionsAt(today, maximum);
            std::vector<std::string> gotOrder, gotSent;
            for (const CFesto* f : store.m_occasions) {
                gotOrder.push_back(f->m_strMessage);
                if (f->m_nSend) gotSent.push_back(f->m_strMessage);
            }
            EXPECT_EQ(gotOrder, order) << lookAhead << " " << maximum;
            EXPECT_EQ(gotSent, sent) << lookAhead << " " << maximum;
            // The loop below indexes both lists by the same i, so a size mismatch must end the
            // test first.
            ASSERT_EQ(store.m_occasions.size(), expected.size());
            for (std::size_t i = 0; i < expected.size(); ++i) {
                EXPECT_TRUE(sameBits(store.m_occasions[i]->m_dtNextOccurrence, expected[i].next))
                    << lookAhead << " " << store.m_occasions[i]->m_strMessage;
                EXPECT_TRUE(sameBits(store.m_occasions[i]->m_dtDate, expected[i].date));
            }
            store.FreeMemory();
        }
    }
}

}}  // namespace
