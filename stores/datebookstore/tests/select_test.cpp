// Which appointments go to the watch: the days-ahead window and the roll-forward of
// recurring appointments, at fixed moments.
#include "testutil.h"

#include <platform/paths.h>

#include <gtest/gtest.h>

using px::test::at;

namespace { namespace PX_UNIT_ID {

// Runs the store-wide choice on one appointment per case. A one-time appointment must lie strictly
// after now and no later than the end of the window's last day: at 10:00 on 15 March, 0 days ahead
// takes 23:59 that day but not 00:00 on the 16th, which needs 1 day.
TEST_F(DatebookTest, SendWindowAndRollForward) {
    const px::OleDateTime friday = at(2024, 3, 15, 10, 0);
    px::OleDateTime invalid = at(2024, 3, 10);
    invalid.status = px::DateStatus::Invalid;
    // In an OLE date below zero the fraction still counts forward from midnight, so -1.25 is day
    // -1 at 06:00. Adding 30 to the raw number would give 28.75, 27 January 18:00, inside the
    // 0-day window; the expected step is 29.25.
    const px::OleDateTime before1900{-1.25, px::DateStatus::Valid};  // 1899-12-29 06:00
    // Monthly and yearly appointments step by 30 and 365 days from their first date, not by the
    // calendar. 17 December 2023 plus 90 days is 16 March 2024, so 7 days ahead takes it and 0
    // days does not. 1 March 2023 plus 365 days is 29 February 2024; a day later the next step is
    // 28 February 2025.
    const struct {
        const char* what;
        px::OleDateTime now, date;
        int recurrence, daysAhead, send;
    } cases[] = {
        {"one-time earlier today", friday, at(2024, 3, 15, 9, 59), 0, 0, 0},
        {"one-time at this very minute", friday, friday, 0, 0, 0},
        {"one-time later today", friday, at(2024, 3, 15, 10, 1), 0, 0, 1},
        {"one-time 23:59 today, 0 days", friday, at(2024, 3, 15, 23, 59), 0, 0, 1},
        {"one-time tomorrow 00:00, 0 days", friday, at(2024, 3, 16), 0, 0, 0},
        {"one-time tomorrow 00:00, 1 day", friday, at(2024, 3, 16), 0, 1, 1},
        {"one-time 7 days on at 23:59, 7 days", friday, at(2024, 3, 22, 23, 59), 0, 7, 1},
        {"one-time 8 days on, 7 days", friday, at(2024, 3, 23), 0, 7, 0},
        {"daily that started last year", friday, at(2023, 3, 15, 10, 0), 1, 0, 1},
        {"weekdays that started last month", friday, at(2024, 2, 1, 8, 0), 2, 0, 1},
        {"weekends that started last month", friday, at(2024, 2, 3, 8, 0), 3, 0, 1},
        {"weekly starting after the window", friday, at(2024, 3, 17, 9, 0), 11, 1, 0},
        {"monthly, a 30-day step next day", friday, at(2023, 12, 17, 9, 0), 12, 7, 1},
        {"monthly, that step outside 0 days", friday, at(2023, 12, 17, 9, 0), 12, 0, 0},
        {"monthly, a step at this very minute", friday, at(2023, 12, 16, 10, 0), 12, 0, 0},
        {"monthly from 31 January over a leap February", at(2024, 3, 1, 8, 0), at(2024, 1, 31, 9, 0), 12, 0, 1},
        {"monthly starting after the window", friday, at(2024, 5, 1), 12, 7, 0},
        {"yearly, 365 days land on 29 February", at(2024, 2, 29, 8, 0), at(2023, 3, 1, 10, 0), 13, 0, 1},
        {"yearly, so 1 March after it is missed", at(2024, 3, 1, 8, 0), at(2023, 3, 1, 10, 0), 13, 0, 0},
        {"yearly over the year end", at(2024, 12, 30, 9, 0), at(2023, 12, 31, 20, 0), 13, 1, 1},
        {"yearly over the year end, next year", at(2025, 12, 30, 9, 0), at(2023, 12, 31, 20, 0), 13, 0, 1},
        {"an unknown recurrence in the past", friday, at(2024, 3, 1), 5, 7, 0},
        {"a date that is not valid", friday, invalid, 1, 7, 0},
        // Thirty days after 1899-12-29 06:00 is 1900-01-28 06:00, not the 27th.
        {"monthly before 1900, 0 days", at(1900, 1, 27), before1900, 12, 0, 0},
        {"monthly before 1900, 1 day", at(1900, 1, 27), before1900, 12, 1, 1},
    };
    for (const auto& c : cases) {
        CDatebook* a = add(c.what, c.date, c.recurrence);
        // Start from the opposite flag, so a case passes only if the call really writes it,
        // whether to set or to clear.
        a->m_nSend = 1 - c.send;
        store.m_nDaysAhead = c.daysAhead;
        store.UpdateAppointmentsAt(c.now);
        EXPECT_EQ(a->m_nSend, c.send) << c.what;
        EXPECT_EQ(a->m_dtDateTime, c.date) << c.what;  // rolling forward only chooses
        // Leaves the next case alone in the list; the pointer from add() must not be used after
        // this.
        store.FreeMemory();
    }
}

TEST_F(DatebookTest, DaysAheadMinusOneSendsEverythingAndAutoSelectOffKeepsTheFlags) {
    CDatebook* past = add("past", at(1999, 1, 1));
    CDatebook* future = add("future", at(2099, 1, 1));
    // -1 lifts the window altogether, so even the appointment from 1999 is chosen.
    store.m_nDaysAhead = -1;
    store.UpdateAppointmentsAt(at(2024, 3, 15, 10, 0));
    EXPECT_EQ(past->m_nSend, 1);
    EXPECT_EQ(future->m_nSend, 1);

    // With auto-select off neither call may write a flag. The 2099 appointment shows it: a 0-day
    // window would turn its 1 into 0.
    store.m_nAutoSelect = 0;
    store.m_nDaysAhead = 0;
    past->m_nSend = 0;
    store.UpdateAppointmentsAt(at(2024, 3, 15, 10, 0));
    store.UpdateAppointmentAt(past, at(2024, 3, 15, 10, 0));
    EXPECT_EQ(past->m_nSend, 0);
    EXPECT_EQ(future->m_nSend, 1);
}

// A single edit follows a looser rule than the store-wide call: a recurring appointment is chosen
// even when it first falls in 2030 and the window is 0 days.
TEST_F(DatebookTest, SingleEditChoosesRecurringAlwaysAndOneTimeByTheWindow) {
    const px::OleDateTime now = at(2024, 3, 15, 10, 0);
    const struct {
        const char* what;
        px::OleDateTime date;
        int recurrence, daysAhead, send;
    } cases[] = {
        {"recurring far in the future", at(2030, 1, 1), 13, 0, 1},
        {"one-time inside the window", at(2024, 3, 16, 12, 0), 0, 1, 1},
        {"one-time past", at(2024, 3, 1), 0, 7, 0},
        {"one-time past, days ahead -1", at(2024, 3, 1), 0, -1, 0},  // no special case here
    };
    for (const auto& c : cases) {
        // Passed to the store by address and never put in its list, so it can live on the stack.
        CDatebook a;
        a.m_dtDateTime = c.date;
        a.m_nRecurrence = c.recurrence;
        store.m_nDaysAhead = c.daysAhead;
        store.UpdateAppointmentAt(&a, now);
        EXPECT_EQ(a.m_nSend, c.send) << c.what;
    }
}

// Past means strictly before now: 09:59 goes and 10:00 stays. A recurring appointment stays
// however old its first date is.
TEST_F(DatebookTest, RemovePastDeletesOnlyPastOneTimeAppointments) {
    const px::OleDateTime now = at(2024, 3, 15, 10, 0);
    add("past one-time", at(2024, 3, 15, 9, 59));
    add("past daily", at(2020, 1, 1), 1);
    add("coming one-time", at(2024, 3, 15, 10, 0));
    store.RemovePastContentAt(now);  // remove past is off
    EXPECT_EQ(store.m_appointments.size(), 3u);
    EXPECT_FALSE(px::paths::exists(file("datebook.bin")));

    store.m_nRemovePast = 1;
    // Four entries now point to three objects. Both entries of the deleted one must go, or the
    // list would keep a dangling pointer.
    store.m_appointments.push_back(store.m_appointments[0]);  // listed twice: deleted once
    store.RemovePastContentAt(now);
    ASSERT_EQ(store.m_appointments.size(), 2u);
    EXPECT_EQ(store.m_appointments[0]->m_strMessage, "past daily");
    EXPECT_EQ(store.m_appointments[1]->m_strMessage, "coming one-time");
    // Removing also saves the store; the earlier call, with the setting off, wrote no file.
    EXPECT_TRUE(px::paths::exists(file("datebook.bin")));
}

}}  // namespace
