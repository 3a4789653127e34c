// Each occasion's next occurrence, and which occasions go to the watch: the look-ahead
// window and the watch's maximum.
#include <festostore/Festostore.h>

#include <platform/olespan.h>
#include <platform/radixsort.h>

#include <algorithm>
#include <climits>
#include <cmath>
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

}}  // namespace

int CFestostore::WatchMaximum() {
    // The watch answers 32768; should the device link library not answer at all, its
    // documented value keeps the occasions selectable.
    std::int32_t maximum = 32768;
    LorxGetOption(LORX_OPT_MAX_OCCASIONS, &maximum, 0);
    return maximum;
}

void CFestostore::UpdateOccasions() { UpdateOccasionsAt(px::OleDateTime::now(), WatchMaximum()); }

void CFestostore::UpdateOccasion(CFesto* occasion) { UpdateOccasionAt(occasion, px::OleDateTime::now(), WatchMaximum()); }

bool CFestostore::OrderByDate(std::vector<std::pair<long long, std::uint32_t>>& keyed) {
    const auto earlier = [](const auto& a, const auto& b) { return a.first < b.first; };
    if (std::is_sorted(keyed.begin(), keyed.end(), earlier)) return false;
    std::vector<std::pair<long long, std::uint32_t>> scratch(keyed.size());
    px::stableRadixSort(keyed.data(), scratch.data(), keyed.size(),
                        [](const std::pair<long long, std::uint32_t>& k) { return px::orderedKey(k.first); });
    return true;
}

void CFestostore::SortByDate() {
    // The order the list's insertion sort with CompareFestoObListItems gives (an occasion
    // moves in front of those whose next occurrence is later, never in front of an equal
    // one), found by a stable radix sort over keys worked out once: an insertion sort of
    // the most occasions the watch takes compares half a billion pairs. A list kept in
    // this order (as saved, or updated twice the same day) is left as it is.
    std::vector<std::pair<long long, std::uint32_t>> keyed;
    keyed.reserve(m_occasions.size());
    for (std::size_t i = 0; i < m_occasions.size(); ++i)
        keyed.emplace_back(Placing::SortKey(m_occasions[i]->m_dtNextOccurrence), static_cast<std::uint32_t>(i));
    if (!OrderByDate(keyed)) return;
    const std::vector<CFesto*> before = m_occasions;
    for (std::size_t i = 0; i < keyed.size(); ++i) m_occasions[i] = before[keyed[i].second];
}

// The days of one year, worked out once for every occasion placed in it. 29 February
// is the 28th in a common year, so no date that does not exist is ever formed; a year
// outside the calendar gives Invalid dates.
CFestostore::Placing::YearDays::YearDays(int year) {
    for (int m = 1; m <= 12; ++m) {
        const auto first = px::makeOleDate(year, m, 1);
        if (!first) return;
        first_[m - 1] = *first;  // 00:00 of a day is its day number, whatever the sign
        last_[m - 1] = px::daysInMonth(year, m);
    }
    valid_ = true;
}

px::OleDateTime CFestostore::Placing::YearDays::at(int month, int day) const {
    if (!valid_) return px::OleDateTime{0.0, px::DateStatus::Invalid};
    const int last = last_[month - 1];
    return px::OleDateTime{first_[month - 1] + ((day < last ? day : last) - 1), px::DateStatus::Valid};
}

namespace { namespace PX_UNIT_ID {

std::optional<px::DateParts> partsOfToday(const px::OleDateTime& now) {
    const px::OleDateTime today = px::dateOnly(now);
    if (!px::oleSeconds(today)) return std::nullopt;
    return today.parts();
}

}}  // namespace

CFestostore::Placing::Placing(const px::OleDateTime& now) : Placing(PX_UNIT_ID::partsOfToday(now)) {}

CFestostore::Placing::Placing(const std::optional<px::DateParts>& today)
    : dated_(today.has_value()), month_(today ? today->month : 0), day_(today ? today->day : 0),
      thisYear_(today ? today->year : 0), nextYear_(today ? today->year + 1 : 0) {}

void CFestostore::Placing::Place(const CFesto& f, px::OleDateTime& date, px::OleDateTime& next) const {
    const auto md = PX_UNIT_ID::monthDayOf(&f);
    if (f.m_nRecurring) {
        if (md) {
            const bool still = md->month > month_ || (md->month == month_ && md->day >= day_);
            next = (still ? thisYear_ : nextYear_).at(md->month, md->day);
        }
    } else {
        if (f.m_nIgnoreYear && md) date = thisYear_.at(md->month, md->day);
        next = date;
    }
}

long long CFestostore::Placing::SortKey(const px::OleDateTime& next) { return PX_UNIT_ID::secondsOf(next); }

CFestostore::Selection::Selection(int lookAhead, const px::OleDateTime& now, int maximum)
    : lookAhead_(lookAhead), maximum_(maximum), today_(px::oleSeconds(px::dateOnly(now))) {}

bool CFestostore::Selection::Take(px::OleDateTime& next) {
    if (lookAhead_ == -1) return count_++ < maximum_;
    if (!today_) return false;
    const long long end = *today_ + static_cast<long long>(lookAhead_) * PX_UNIT_ID::kDay;
    if (next.valid()) next = PX_UNIT_ID::startOfDay(next);
    const auto at = px::oleSeconds(next);
    if (at && *at <= end && count_ < maximum_ && *at >= *today_) {
        ++count_;
        return true;
    }
    return false;
}

void CFestostore::UpdateOccasionsAt(const px::OleDateTime& now, int maximum) {
    for (CFesto* f : m_occasions) f->m_nSend = 0;
    const Placing placing(now);
    if (!placing.Dated()) return;
    for (CFesto* f : m_occasions) placing.Place(*f, f->m_dtDate, f->m_dtNextOccurrence);
    SortByDate();
    Selection selection(m_nLookAhead, now, maximum);
    for (CFesto* f : m_occasions) f->m_nSend = selection.Take(f->m_dtNextOccurrence) ? 1 : 0;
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
