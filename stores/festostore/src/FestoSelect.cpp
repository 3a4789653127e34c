// Each occasion's next occurrence, and which occasions go to the watch: the look-ahead
// window and the watch's maximum.
#include <festostore/Festostore.h>

#include <platform/olespan.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace { namespace PX_UNIT_ID {

constexpr long long kDay = 86400;

struct MonthDay {
    int month, day;
};

// The longest each month gets (a leap year's): the stored day and month are a day of
// the year when they fit here.
constexpr int kLongestMonth[12] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

// The month and day the occasion falls on: the stored fields, which keep the day the
// user gave (29 February); the date's own when the fields hold no day of the year.
std::optional<MonthDay> monthDayOf(const CFesto* f) {
    if (f->m_nMonth >= 1 && f->m_nMonth <= 12 && f->m_nDay >= 1 && f->m_nDay <= kLongestMonth[f->m_nMonth - 1])
        return MonthDay{f->m_nMonth, f->m_nDay};
    if (auto p = f->m_dtDate.parts()) return MonthDay{p->month, p->day};
    return std::nullopt;
}

// The days of one year, worked out once for every occasion placed in it: a month and
// day becomes that day at 00:00 by a lookup. 29 February is the 28th in a common year,
// so no date that does not exist is ever formed; a year outside the calendar gives
// Invalid dates.
class YearDays {
public:
    explicit YearDays(int year) {
        for (int m = 1; m <= 12; ++m) {
            const auto first = px::makeOleDate(year, m, 1);
            if (!first) return;
            first_[m - 1] = *first;  // 00:00 of a day is its day number, whatever the sign
            last_[m - 1] = px::daysInMonth(year, m);
        }
        valid_ = true;
    }
    px::OleDateTime at(MonthDay md) const {
        if (!valid_) return px::OleDateTime{0.0, px::DateStatus::Invalid};
        const int last = last_[md.month - 1];
        return px::OleDateTime{first_[md.month - 1] + ((md.day < last ? md.day : last) - 1), px::DateStatus::Valid};
    }

private:
    double first_[12] = {};
    int last_[12] = {};
    bool valid_ = false;
};

// The same day at 00:00: a valid whole day number is that already (-0 excepted, which
// becomes 0), anything else goes through the calendar.
px::OleDateTime startOfDay(const px::OleDateTime& d) {
    if (d.valid() && d.value > px::kOleBelowMin && d.value < px::kOleAboveMax && d.value == std::trunc(d.value) &&
        !(d.value == 0.0 && std::signbit(d.value)))
        return d;
    return px::dateOnly(d);
}

// The sort key: seconds since 1899-12-30, LLONG_MAX for a date that is no moment. A
// whole day, as every next occurrence worked out here, is its day number's seconds.
long long secondsOf(const px::OleDateTime& d) {
    if (d.valid() && d.value > px::kOleBelowMin && d.value < px::kOleAboveMax && d.value == std::trunc(d.value))
        return static_cast<long long>(d.value) * kDay;
    return px::oleSeconds(d).value_or(LLONG_MAX);
}

// An occasion's place in the date order: its key, where it stands in the list, and
// whether it may be sent.
struct Placed {
    long long key;
    std::uint32_t index;
    bool due;
};

// Stable, so equal moments keep the list's order; a table already in order is left.
void orderByKey(std::vector<Placed>& placed) {
    const auto earlier = [](const Placed& a, const Placed& b) { return a.key < b.key; };
    if (!std::is_sorted(placed.begin(), placed.end(), earlier)) std::stable_sort(placed.begin(), placed.end(), earlier);
}

// The list rearranged as the table is; a list already in that order is not touched.
template <class List>
void putInOrder(List& list, const std::vector<Placed>& placed) {
    std::size_t i = 0;
    while (i < placed.size() && placed[i].index == i) ++i;
    if (i == placed.size()) return;
    std::vector<typename List::value_type> ordered;
    ordered.reserve(placed.size());
    for (const Placed& p : placed) ordered.push_back(list[p.index]);
    std::copy(ordered.begin(), ordered.end(), list.begin());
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
    // occasions the watch takes compares half a billion pairs. A list kept in this order
    // (as saved, or updated twice the same day) is left as it is.
    std::vector<PX_UNIT_ID::Placed> placed;
    placed.reserve(m_occasions.size());
    for (std::size_t i = 0; i < m_occasions.size(); ++i)
        placed.push_back({PX_UNIT_ID::secondsOf(m_occasions[i]->m_dtNextOccurrence), static_cast<std::uint32_t>(i), true});
    PX_UNIT_ID::orderByKey(placed);
    PX_UNIT_ID::putInOrder(m_occasions, placed);
}

void CFestostore::UpdateOccasionsAt(const px::OleDateTime& now, int maximum) {
    const px::OleDateTime today = px::dateOnly(now);
    const auto t = today.parts();
    const auto todayS = px::oleSeconds(today);
    if (!t || !todayS) {
        for (CFesto* f : m_occasions) f->m_nSend = 0;
        return;
    }

    // The records are visited once, in the list's own order, which is the order they
    // lie in memory after a read: what the date order needs of each (its sort key, and
    // whether it falls in the window) goes to a small table, and the order and the count
    // are worked out on that. Walking the records themselves in date order touches each
    // at another place in memory, which a list as an import left it pays in cache misses.
    const bool window = m_nLookAhead != -1;
    const long long end = *todayS + static_cast<long long>(m_nLookAhead) * PX_UNIT_ID::kDay;
    const PX_UNIT_ID::YearDays thisYear(t->year);
    const PX_UNIT_ID::YearDays nextYear(t->year + 1);
    std::vector<PX_UNIT_ID::Placed> placed;
    placed.reserve(m_occasions.size());
    for (std::size_t i = 0; i < m_occasions.size(); ++i) {
        CFesto* f = m_occasions[i];
        const auto md = PX_UNIT_ID::monthDayOf(f);
        if (f->m_nRecurring) {
            if (md) {
                const bool still = md->month > t->month || (md->month == t->month && md->day >= t->day);
                f->m_dtNextOccurrence = (still ? thisYear : nextYear).at(*md);
            }
        } else {
            if (f->m_nIgnoreYear && md) f->m_dtDate = thisYear.at(*md);
            f->m_dtNextOccurrence = f->m_dtDate;
        }
        // Ordered by the moment itself; within the window only its day counts.
        PX_UNIT_ID::Placed p{PX_UNIT_ID::secondsOf(f->m_dtNextOccurrence), static_cast<std::uint32_t>(i), true};
        if (window) {
            if (f->m_dtNextOccurrence.valid()) f->m_dtNextOccurrence = PX_UNIT_ID::startOfDay(f->m_dtNextOccurrence);
            const auto next = px::oleSeconds(f->m_dtNextOccurrence);
            p.due = next && *next <= end && *next >= *todayS;
        }
        placed.push_back(p);
    }
    PX_UNIT_ID::orderByKey(placed);

    // The earliest that are due, up to the watch's maximum, are sent.
    std::vector<unsigned char> send(placed.size(), 0);
    int count = 0;
    for (const PX_UNIT_ID::Placed& p : placed) {
        if (p.due && count < maximum) {
            send[p.index] = 1;
            ++count;
        }
    }
    for (std::size_t i = 0; i < m_occasions.size(); ++i) m_occasions[i]->m_nSend = send[i];
    PX_UNIT_ID::putInOrder(m_occasions, placed);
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
