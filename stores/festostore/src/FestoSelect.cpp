// Each occasion's next occurrence, and which occasions go to the watch: the look-ahead
// window and the watch's maximum.
#include <festostore/Festostore.h>

#include <platform/olespan.h>

#include <algorithm>
#include <climits>
#include <optional>
#include <utility>
#include <vector>

namespace { namespace PX_UNIT_ID {

constexpr long long kDay = 86400;

struct MonthDay {
    int month, day;
};

// The month and day the occasion falls on: the stored fields, which keep the day the
// user gave (29 February); the date's own when the fields hold no day of the year.
std::optional<MonthDay> monthDayOf(const CFesto* f) {
    if (f->m_nMonth >= 1 && f->m_nMonth <= 12 && f->m_nDay >= 1 && f->m_nDay <= px::daysInMonth(2000, f->m_nMonth))
        return MonthDay{f->m_nMonth, f->m_nDay};
    if (auto p = f->m_dtDate.parts()) return MonthDay{p->month, p->day};
    return std::nullopt;
}

// That month and day in a year at 00:00; 29 February is the 28th in a common year,
// so no date that does not exist is ever formed.
px::OleDateTime inYear(int year, MonthDay md) {
    const int last = px::daysInMonth(year, md.month);
    return px::OleDateTime::fromParts(year, md.month, md.day < last ? md.day : last);
}

}}  // namespace

void CFestostore::UpdateOccasions() {
    // The watch answers 32768; should the device link library not answer at all, its
    // documented value keeps the occasions selectable.
    std::int32_t maximum = 32768;
    LorxGetOption(LORX_OPT_MAX_OCCASIONS, &maximum, 0);
    UpdateOccasionsAt(px::OleDateTime::now(), maximum);
}

void CFestostore::UpdateOccasion(CFesto* occasion) {
    std::int32_t maximum = 32768;
    LorxGetOption(LORX_OPT_MAX_OCCASIONS, &maximum, 0);
    UpdateOccasionAt(occasion, px::OleDateTime::now(), maximum);
}

void CFestostore::SortByDate() {
    // The order the list's insertion sort with CompareFestoObListItems gives (an occasion
    // moves in front of those whose next occurrence is later, never in front of an equal
    // one), found in n log n over keys worked out once: an insertion sort of the most
    // occasions the watch takes compares half a billion pairs.
    std::vector<std::pair<long long, CFesto*>> keyed;
    keyed.reserve(m_occasions.size());
    for (CFesto* f : m_occasions) keyed.emplace_back(px::oleSeconds(f->m_dtNextOccurrence).value_or(LLONG_MAX), f);
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (std::size_t i = 0; i < keyed.size(); ++i) m_occasions[i] = keyed[i].second;
}

void CFestostore::UpdateOccasionsAt(const px::OleDateTime& now, int maximum) {
    for (CFesto* f : m_occasions) f->m_nSend = 0;
    const px::OleDateTime today = px::dateOnly(now);
    const auto t = today.parts();
    const auto todayS = px::oleSeconds(today);
    if (!t || !todayS) return;

    for (CFesto* f : m_occasions) {
        const auto md = PX_UNIT_ID::monthDayOf(f);
        if (f->m_nRecurring) {
            if (md) {
                const bool thisYear = md->month > t->month || (md->month == t->month && md->day >= t->day);
                f->m_dtNextOccurrence = PX_UNIT_ID::inYear(thisYear ? t->year : t->year + 1, *md);
            }
        } else {
            if (f->m_nIgnoreYear && md) f->m_dtDate = PX_UNIT_ID::inYear(t->year, *md);
            f->m_dtNextOccurrence = f->m_dtDate;
        }
    }
    SortByDate();

    if (m_nLookAhead == -1) {
        int count = 0;
        for (CFesto* f : m_occasions) f->m_nSend = count++ < maximum ? 1 : 0;
        return;
    }
    const long long end = *todayS + static_cast<long long>(m_nLookAhead) * PX_UNIT_ID::kDay;
    int count = 0;
    for (CFesto* f : m_occasions) {
        if (f->m_dtNextOccurrence.valid()) f->m_dtNextOccurrence = px::dateOnly(f->m_dtNextOccurrence);
        const auto next = px::oleSeconds(f->m_dtNextOccurrence);
        if (next && *next <= end && count < maximum && *next >= *todayS) {
            f->m_nSend = 1;
            ++count;
        } else {
            f->m_nSend = 0;
        }
    }
}

void CFestostore::UpdateOccasionAt(CFesto* occasion, const px::OleDateTime& now, int maximum) {
    if (!occasion) return;
    int count = 0;
    for (const CFesto* f : m_occasions)
        if (f->m_nSend == 1) ++count;
    if (!m_nAutoSelect) return;
    if (m_nLookAhead == -1) {
        occasion->m_nSend = 1;
        return;
    }
    const auto todayS = px::oleSeconds(px::dateOnly(now));
    const auto date = px::oleSeconds(occasion->m_dtDate);
    const bool due = todayS && date && *date <= *todayS + (23 * 60 + 59) * 60 + m_nLookAhead * PX_UNIT_ID::kDay;
    occasion->m_nSend = due && count < maximum ? 1 : 0;
}

void CFestostore::RemovePastContent() { RemovePastContentAt(px::OleDateTime::now()); }

void CFestostore::RemovePastContentAt(const px::OleDateTime& now) {
    if (!m_nRemovePast) return;
    if (const auto todayS = px::oleSeconds(px::dateOnly(now))) {
        RemoveDuplicateEntries();  // an object listed twice must be deleted once
        std::erase_if(m_occasions, [&](CFesto* f) {
            const auto date = px::oleSeconds(f->m_dtDate);
            if (f->m_nRecurring || !date || *date >= *todayS) return false;
            delete f;
            return true;
        });
    }
    SaveData();
}
