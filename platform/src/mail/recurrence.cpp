// Occurrences of a recurrence rule: DAILY, WEEKLY, MONTHLY and YEARLY with INTERVAL,
// COUNT, UNTIL, BYDAY (with ordinals), BYMONTHDAY, BYMONTH, BYYEARDAY and BYSETPOS,
// which is what calendar programs write for the patterns a user can choose. The rule runs on the
// event's own clock; each start is then moved to the local one.
#include "values.h"

#include <platform/oledate.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <limits>
#include <map>
#include <mutex>
#include <string>
#include <utility>

namespace px::mail::files {

namespace { namespace PX_UNIT_ID {

// A rule that never matches must not keep a reading busy: at most this many periods
// (days, weeks, months or years) are looked at per event.
constexpr long long kMaxPeriods = 200000;

long long dayOf(int y, int m, int d) {
    return daysFromCivil(y, static_cast<unsigned>(m), static_cast<unsigned>(d));
}
int weekday(long long day) {  // 0 = Sunday
    return static_cast<int>(((day + 4) % 7 + 7) % 7);
}
void ymd(long long day, int& y, int& m, int& d) { civilFromDays(day, y, m, d); }

bool contains(const std::vector<int>& v, int x) { return std::find(v.begin(), v.end(), x) != v.end(); }

// The days of one month that the BYMONTHDAY and BYDAY parts choose (the start's day
// when neither is given).
void monthDays(const Rule& r, int y, int m, int startDayOfMonth, std::vector<long long>& out) {
    const int last = daysInMonth(y, m);
    if (last == 0) return;
    std::vector<long long> byMonthDay;
    for (int md : r.byMonthDay) {
        const int d = md > 0 ? md : last + md + 1;
        if (d >= 1 && d <= last) byMonthDay.push_back(dayOf(y, m, d));
    }
    std::vector<long long> byDay;
    for (auto [ordinal, wd] : r.byDay) {
        std::vector<long long> matching;
        for (int d = 1; d <= last; ++d)
            if (weekday(dayOf(y, m, d)) == wd) matching.push_back(dayOf(y, m, d));
        if (ordinal == 0) {
            byDay.insert(byDay.end(), matching.begin(), matching.end());
        } else {
            const int n = static_cast<int>(matching.size());
            const int index = ordinal > 0 ? ordinal - 1 : n + ordinal;
            if (index >= 0 && index < n) byDay.push_back(matching[static_cast<std::size_t>(index)]);
        }
    }
    if (!r.byMonthDay.empty() && !r.byDay.empty()) {
        for (long long d : byMonthDay)
            if (std::find(byDay.begin(), byDay.end(), d) != byDay.end()) out.push_back(d);
    } else if (!r.byMonthDay.empty()) {
        out.insert(out.end(), byMonthDay.begin(), byMonthDay.end());
    } else if (!r.byDay.empty()) {
        out.insert(out.end(), byDay.begin(), byDay.end());
    } else if (startDayOfMonth <= last) {
        out.push_back(dayOf(y, m, startDayOfMonth));
    }
}

// The candidate days of period k, sorted, BYSETPOS applied.
std::vector<long long> periodDays(const Rule& r, long long startDay, int sy, int sm, int sd,
                                  long long k) {
    std::vector<long long> days;
    switch (r.freq) {
    case Rule::Daily: {
        const long long day = startDay + k * r.interval;
        int y, m, d;
        ymd(day, y, m, d);
        if (!r.byMonth.empty() && !contains(r.byMonth, m)) break;
        if (!r.byMonthDay.empty()) {
            const int last = daysInMonth(y, m);
            bool hit = false;
            for (int md : r.byMonthDay) hit = hit || (md > 0 ? md : last + md + 1) == d;
            if (!hit) break;
        }
        if (r.byDayMask && !(r.byDayMask & (1 << weekday(day)))) break;
        days.push_back(day);
        break;
    }
    case Rule::Weekly: {
        // Weeks begin on Monday.
        const long long weekStart = startDay - (weekday(startDay) + 6) % 7 + k * 7 * r.interval;
        for (int i = 0; i < 7; ++i) {
            const long long day = weekStart + i;
            const int mask = r.byDayMask ? r.byDayMask : 1 << weekday(startDay);
            if (!(mask & (1 << weekday(day)))) continue;
            int y, m, d;
            ymd(day, y, m, d);
            if (!r.byMonth.empty() && !contains(r.byMonth, m)) continue;
            days.push_back(day);
        }
        break;
    }
    case Rule::Monthly: {
        const long long index = (sy * 12LL + (sm - 1)) + k * r.interval;
        const int y = static_cast<int>(index / 12), m = static_cast<int>(index % 12) + 1;
        if (!r.byMonth.empty() && !contains(r.byMonth, m)) break;
        monthDays(r, y, m, sd, days);
        break;
    }
    case Rule::Yearly: {
        const int y = static_cast<int>(sy + k * r.interval);
        if (y > 9999) break;
        if (!r.byYearDay.empty()) {
            const long long first = dayOf(y, 1, 1), length = dayOf(y + 1, 1, 1) - first;
            for (int yd : r.byYearDay) {
                const long long day = yd > 0 ? first + yd - 1 : first + length + yd;
                if (day < first || day >= first + length) continue;
                int yy, m, d;
                ymd(day, yy, m, d);
                if (!r.byMonth.empty() && !contains(r.byMonth, m)) continue;
                if (r.byDayMask && !(r.byDayMask & (1 << weekday(day)))) continue;
                days.push_back(day);
            }
            break;
        }
        if (r.byMonth.empty() && !r.byDay.empty() && r.byMonthDay.empty()) {
            // Weekdays of the whole year, an ordinal counting within the year.
            for (auto [ordinal, wd] : r.byDay) {
                std::vector<long long> matching;
                for (long long day = dayOf(y, 1, 1); day <= dayOf(y, 12, 31); ++day)
                    if (weekday(day) == wd) matching.push_back(day);
                const int n = static_cast<int>(matching.size());
                if (ordinal == 0) {
                    days.insert(days.end(), matching.begin(), matching.end());
                } else {
                    const int i = ordinal > 0 ? ordinal - 1 : n + ordinal;
                    if (i >= 0 && i < n) days.push_back(matching[static_cast<std::size_t>(i)]);
                }
            }
            break;
        }
        std::vector<int> months = r.byMonth;
        if (months.empty()) {
            if (r.byMonthDay.empty()) months = {sm};
            else for (int m = 1; m <= 12; ++m) months.push_back(m);
        }
        for (int m : months) monthDays(r, y, m, sd, days);
        break;
    }
    default:
        break;
    }
    std::sort(days.begin(), days.end());
    days.erase(std::unique(days.begin(), days.end()), days.end());
    if (!r.bySetPos.empty() && !days.empty()) {
        std::vector<long long> chosen;
        const int n = static_cast<int>(days.size());
        for (int pos : r.bySetPos) {
            const int i = pos > 0 ? pos - 1 : n + pos;
            if (i >= 0 && i < n) chosen.push_back(days[static_cast<std::size_t>(i)]);
        }
        std::sort(chosen.begin(), chosen.end());
        chosen.erase(std::unique(chosen.begin(), chosen.end()), chosen.end());
        days.swap(chosen);
    }
    return days;
}

// The first period that can reach `fromDay` when nothing needs counting from the start.
long long firstPeriod(const Rule& r, long long startDay, int sy, int sm, long long fromDay) {
    if (r.count > 0 || fromDay <= startDay) return 0;
    int fy, fm, fd;
    ymd(fromDay, fy, fm, fd);
    long long k = 0;
    switch (r.freq) {
    case Rule::Daily: k = (fromDay - startDay) / r.interval; break;
    case Rule::Weekly: k = (fromDay - startDay) / (7LL * r.interval); break;
    case Rule::Monthly: k = ((fy * 12LL + fm) - (sy * 12LL + sm)) / r.interval; break;
    case Rule::Yearly: k = (fy - sy) / r.interval; break;
    default: break;
    }
    return std::max(0LL, k - 1);
}

bool excepted(const Event& e, double local) {
    for (double x : e.exceptions)
        if (std::fabs(x - local) < 30.0 / 86400) return true;
    auto day = splitOleDate(local);
    for (double x : e.exceptionDays) {
        auto other = splitOleDate(x);
        if (day && other && day->year == other->year && day->month == other->month &&
            day->day == other->day)
            return true;
    }
    return false;
}

constexpr long long kDay = 86400;
// Zones lie less than a day from each other: a margin for comparing clocks.
constexpr long long kZoneMargin = 2 * kDay;

// Calls take(wall seconds of a start, on the event's clock) for the start and each
// occurrence of the rule, in order, until take returns false, the rule ends or a start
// passes lastWall. Counted starts include excepted ones, as the count is the rule's;
// the start counts only when the rule would choose it, as every other reader and the
// senders count it (a start off the pattern comes on top of the rule's COUNT).
// (Not "emit": Qt defines that as nothing, and a batch that includes Qt before this
// unit would call no one.)
template <class Emit>
void expand(const Rule& r, double wallStart, long long firstWall, long long lastWall, Emit take,
            long long maxPeriods = kMaxPeriods) {
    auto startSecs = secondsOf(wallStart);
    if (!startSecs) return;
    // The start is the first occurrence even when the rule would not choose it.
    if (!take(*startSecs)) return;
    if (r.freq == Rule::None || r.freq == Rule::Unsupported) return;

    const long long startDay = (*startSecs >= 0 ? *startSecs : *startSecs - (kDay - 1)) / kDay;
    const long long timeOfDay = r.timeOfDay >= 0 ? r.timeOfDay : *startSecs - startDay * kDay;
    int sy, sm, sd;
    ymd(startDay, sy, sm, sd);
    int counted = 0;
    if (timeOfDay == *startSecs - startDay * kDay) {
        const std::vector<long long> first = periodDays(r, startDay, sy, sm, sd, 0);
        if (std::find(first.begin(), first.end(), startDay) != first.end()) counted = 1;
    }
    if (r.count > 0 && counted >= r.count) return;
    std::optional<long long> until;
    if (r.until != 0) until = secondsOf(r.until);
    const long long lastDay = (until ? std::min(lastWall, *until) : lastWall) / kDay + 1;
    const long long firstDay = firstWall / kDay - 1;
    for (long long k = firstPeriod(r, startDay, sy, sm, firstDay), n = 0; n < maxPeriods;
         ++k, ++n) {
        if (r.freq == Rule::Yearly && sy + k * r.interval > 9999) return;
        if (r.freq == Rule::Monthly && sy + (k * r.interval) / 12 > 9999) return;
        const std::vector<long long> days = periodDays(r, startDay, sy, sm, sd, k);
        for (long long day : days) {
            const long long wall = day * kDay + timeOfDay;
            if (wall <= *startSecs) continue;  // the start came first
            if (wall > lastWall || (until && wall > *until)) return;
            if (!take(wall)) return;
            if (r.count > 0 && ++counted >= r.count) return;
        }
        // A period without a start: stop once the periods have passed the end.
        if (days.empty()) {
            long long periodDay = startDay;
            switch (r.freq) {
            case Rule::Daily: periodDay += k * r.interval; break;
            case Rule::Weekly: periodDay += k * 7 * r.interval; break;
            case Rule::Monthly: periodDay += k * r.interval * 28; break;
            case Rule::Yearly: periodDay += k * r.interval * 365; break;
            default: break;
            }
            if (periodDay > lastDay) return;
        }
    }
}

}}  // namespace

namespace { namespace PX_UNIT_ID {

// An occurrence's start, as the rule gives it, lies at or after a bound (local; 0: none).
bool atOrAfter(double local, double bound) { return bound != 0 && local >= bound - 30.0 / 86400; }

}}  // namespace

std::vector<double> occurrences(const Event& event, double from, double to, std::size_t limit) {
    if (event.seriesFrom == 0 && event.seriesBefore == 0 && event.shift == 0)
        return seriesOccurrences(event, from, to, limit);
    // A series split by a THISANDFUTURE override: its part of the rule's starts, moved.
    double seriesFrom = from - event.shift, seriesTo = to - event.shift;
    if (event.seriesFrom != 0) seriesFrom = std::max(seriesFrom, event.seriesFrom - 30.0 / 86400);
    if (event.seriesBefore != 0) seriesTo = std::min(seriesTo, event.seriesBefore);
    if (seriesTo <= seriesFrom) return {};
    std::vector<double> out = seriesOccurrences(event, seriesFrom, seriesTo, limit);
    std::erase_if(out, [&](double local) {
        return (event.seriesFrom != 0 && !PX_UNIT_ID::atOrAfter(local, event.seriesFrom)) ||
               PX_UNIT_ID::atOrAfter(local, event.seriesBefore);
    });
    for (double& local : out) local += event.shift;
    // The sum may round past the window's edge.
    std::erase_if(out, [&](double local) { return local < from || local >= to; });
    return out;
}

std::vector<double> seriesOccurrences(const Event& event, double from, double to, std::size_t limit) {
    std::vector<double> out;
    if (!event.item.start.valid() || limit == 0) return out;
    const long long fromSecs = secondsOf(from).value_or(std::numeric_limits<long long>::min() / 2);
    const long long toSecs = secondsOf(to).value_or(std::numeric_limits<long long>::max() / 2);
    auto walk = [&](const Rule& rule) {
        const std::size_t before = out.size();
        const bool single = rule.freq == Rule::None || rule.freq == Rule::Unsupported;
        PX_UNIT_ID::expand(rule, event.wallStart, fromSecs - PX_UNIT_ID::kZoneMargin, toSecs + PX_UNIT_ID::kZoneMargin, [&](long long wall) {
            if (wall < fromSecs - PX_UNIT_ID::kZoneMargin) return true;
            // The start as read (already local); each further one moved from its own clock.
            auto ole = oleOf(wall);
            if (!ole) return false;
            const double local = single ? event.item.start.value : toLocal(*ole, event.zone);
            auto localSecs = secondsOf(local);
            if (!localSecs) return false;
            if (*localSecs >= toSecs) return true;  // the walk ends past the margin
            if (*localSecs >= fromSecs && !PX_UNIT_ID::excepted(event, local)) out.push_back(local);
            return out.size() - before < limit;
        });
    };
    walk(event.rule);
    for (const Rule& more : event.moreRules) walk(more);
    if (!event.extraStarts.empty() || !event.moreRules.empty()) {
        for (double local : event.extraStarts) {
            auto secs = secondsOf(local);
            if (secs && *secs >= fromSecs && *secs < toSecs && !PX_UNIT_ID::excepted(event, local)) out.push_back(local);
        }
        std::sort(out.begin(), out.end());
        // A date two rules, or a rule and RDATE, give is one occurrence.
        out.erase(std::unique(out.begin(), out.end(),
                              [](double a, double b) { return std::fabs(a - b) < 30.0 / 86400; }),
                  out.end());
        if (out.size() > limit) out.resize(limit);
    }
    return out;
}

double lastOccurrence(const Event& event, const Rule& rule, int rules) {
    long long last = 0;
    bool any = false;
    PX_UNIT_ID::expand(rule, event.wallStart, std::numeric_limits<long long>::min() / 2,
           std::numeric_limits<long long>::max() / 2,
           [&](long long wall) {
               last = wall;
               any = true;
               return true;
           },
           PX_UNIT_ID::kMaxPeriods / std::max(1, rules));
    if (!any) return 0;
    auto ole = oleOf(last);
    return ole ? toLocal(*ole, event.zone) : 0;
}

namespace { namespace PX_UNIT_ID {

// A zone of a file's definition: the onsets of its observances from 1900 on, in UTC, each
// with the offset it brings, as far as the times asked for reach. Rules are expanded a stretch of years at a time, when a
// time asks for one: a file's items need a few years, and the zone may serve the files of
// a whole folder (definedZone keeps it by its definition).
class DefinedZone : public ZoneRules {
public:
    explicit DefinedZone(const std::vector<Observance>& observances) {
        // Onsets before the first one keep the earliest observance's offset from.
        const Observance* first = &observances.front();
        for (const Observance& o : observances)
            if (o.startWall < first->startWall) first = &o;
        initial_ = first->offsetFrom;
        for (const Observance& o : observances) {
            // The first onset and those given one by one are known without expanding.
            std::size_t count = 0;
            auto add = [&](long long wall) {
                if (count++ < kMaxOnsets) onsets_.push_back({wall - o.offsetFrom, o.offsetTo});
            };
            if (!oleOf(o.startWall)) continue;
            add(o.startWall);
            for (long long wall : o.moreStarts) add(wall);
            if (o.rule.freq != Rule::Yearly) continue;
            Rule r = o.rule;
            // An UNTIL in UTC names the last onset's moment; the rule runs on the clock before it.
            if (r.untilUtc && r.until != 0)
                if (auto u = secondsOf(r.until)) r.until = oleOf(*u + o.offsetFrom).value_or(r.until);
            rules_.push_back({r, o.startWall, o.offsetFrom, o.offsetTo});
        }
        std::sort(onsets_.begin(), onsets_.end());
    }

    int offsetAt(long long utc) const override {
        std::lock_guard<std::mutex> lock(mutex_);
        if (!rules_.empty() && high_ >= 0 && utc + kDay < highStart_ && (low_ == 0 || utc + kDay >= lowStart_)) {
            // Within the stretches expanded (the usual case: the items of a folder lie in
            // a few years): what the loop below would find, without working out stretches.
            auto it = lastUpTo(utc);
            if (low_ == 0 || (it && it->first >= lowStart_ + kDay)) return it ? it->second : initial_;
        }
        if (!rules_.empty()) {
            // Every onset up to the time is known once the stretches reach a day past it
            // (offsets lie within a day); one before it, once an onset found lies beyond
            // a day after the lowest stretch's start, or that stretch is the first.
            const int wanted = stretchOf(utc + kDay);
            if (high_ < 0) low_ = high_ = wanted;  // the first time asked: its stretch first
            while (high_ <= wanted) expandStretch(high_++);
            while (low_ > wanted) expandStretch(--low_);
            for (;;) {
                auto it = lastUpTo(utc);
                if (low_ == 0 || (it && it->first >= stretchStart(low_) + kDay)) break;
                expandStretch(--low_);
            }
            lowStart_ = stretchStart(low_);
            highStart_ = stretchStart(high_);
        }
        auto it = lastUpTo(utc);
        return it ? it->second : initial_;
    }

private:
    static constexpr long long kDay = 86400;
    static constexpr std::size_t kMaxOnsets = 1000;  // an observance's onsets walked per stretch
    // Rules walk no further than the year 9999 (expand stops there).
    static constexpr int kFirstYear = 1900, kLastYear = 9999, kStretchYears = 8;

    struct YearlyRule {
        Rule rule;
        long long startWall;
        int offsetFrom, offsetTo;
    };

    static int stretchOf(long long utc) {
        const long long first = stretchStart(0);
        if (utc < first) return 0;
        int y, m, d;
        civilFromDays((utc - first) / kDay + first / kDay, y, m, d);
        return std::min((y - kFirstYear) / kStretchYears, (kLastYear - kFirstYear) / kStretchYears);
    }
    static long long stretchStart(int index) {
        return daysFromCivil(kFirstYear + index * kStretchYears, 1, 1) * kDay;
    }

    // The rules' onsets whose clock readings lie in the stretch (the first stretch also
    // takes those its expansion gives before 1900).
    void expandStretch(int index) const {
        const long long from = stretchStart(index), to = stretchStart(index + 1) - 1;
        const std::size_t before = onsets_.size();
        for (const YearlyRule& y : rules_) {
            auto start = oleOf(y.startWall);
            if (!start || from > to) continue;
            // Every onset the walk passes counts, those before the stretch too: a rule
            // with a count walks from its first onset.
            std::size_t count = 0;
            expand(y.rule, *start, from, to, [&](long long wall) {
                const bool more = ++count < kMaxOnsets;
                if (count == 1 || (wall < from && index > 0)) return more;  // known already, or an earlier stretch's
                onsets_.push_back({wall - y.offsetFrom, y.offsetTo});
                return more;
            });
        }
        std::sort(onsets_.begin() + static_cast<std::ptrdiff_t>(before), onsets_.end());
        std::inplace_merge(onsets_.begin(), onsets_.begin() + static_cast<std::ptrdiff_t>(before), onsets_.end());
    }

    std::optional<std::pair<long long, int>> lastUpTo(long long utc) const {
        auto it = std::upper_bound(onsets_.begin(), onsets_.end(), std::pair<long long, int>{utc, INT_MAX});
        if (it == onsets_.begin()) return std::nullopt;
        return *std::prev(it);
    }

    std::vector<YearlyRule> rules_;
    int initial_ = 0;
    mutable std::mutex mutex_;
    mutable std::vector<std::pair<long long, int>> onsets_;  // (UTC, offset from then on), sorted
    mutable int low_ = -1, high_ = -1;                        // the stretches expanded: [low_, high_)
    mutable long long lowStart_ = 0, highStart_ = 0;          // where they begin and end
};

// The parts of a definition that decide its clock, as one text.
void definitionKey(const std::vector<Observance>& observances, std::string& key) {
    key.clear();
    auto put = [&](const auto& value) { key.append(reinterpret_cast<const char*>(&value), sizeof value); };
    auto putList = [&](const auto& list) {
        put(list.size());
        for (const auto& item : list) put(item);
    };
    for (const Observance& o : observances) {
        put(o.startWall);
        put(o.offsetFrom);
        put(o.offsetTo);
        const Rule& r = o.rule;
        put(r.freq);
        put(r.interval);
        put(r.count);
        put(r.until);
        put(r.byDayMask);
        put(r.untilUtc);
        put(r.timeOfDay);
        putList(r.byDay);
        putList(r.byMonthDay);
        putList(r.byMonth);
        putList(r.byYearDay);
        putList(r.bySetPos);
        putList(o.moreStarts);
    }
}

}}  // namespace

// A folder's files define the same few zones again and again, each under the names its
// program gives it: one zone serves every file with the same definition.
std::shared_ptr<const ZoneRules> definedZone(const std::vector<Observance>& observances) {
    if (observances.empty()) return nullptr;
    static std::mutex mutex;
    static std::map<std::string, std::shared_ptr<const ZoneRules>> kept;
    // Every file of a folder asks: the key's text is kept from one to the next.
    thread_local std::string key;
    PX_UNIT_ID::definitionKey(observances, key);
    std::lock_guard<std::mutex> lock(mutex);
    if (auto it = kept.find(key); it != kept.end()) return it->second;
    auto zone = std::make_shared<PX_UNIT_ID::DefinedZone>(observances);
    if (kept.size() < 256) kept.emplace(key, zone);
    return zone;
}

}  // namespace px::mail::files
