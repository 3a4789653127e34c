// Which appointments go to the watch: the days-ahead window and the roll-forward of
// recurring appointments.
#include <datebookstore/Datebookstore.h>

#include <platform/olespan.h>

#include <climits>
#include <optional>

namespace { namespace PX_UNIT_ID {

constexpr long long kDay = 86400;

// The end of the window in seconds: today at 23:59:00 plus daysAhead days. Whole
// seconds keep "date <= end" exact and let any days-ahead value from a file count.
std::optional<long long> windowEnd(const px::OleDateTime& now, int daysAhead) {
    const auto today = px::oleSeconds(px::dateOnly(now));
    if (!today) return std::nullopt;
    return *today + 23 * 3600 + 59 * 60 + static_cast<long long>(daysAhead) * kDay;
}

// The first of the steps date + k * step (k >= 1) after now, when date <= now.
long long firstStepAfter(long long date, long long now, long long step) {
    return date + ((now - date) / step + 1) * step;
}

bool inWindow(long long date, long long now, long long end) { return now < date && date <= end; }

}}  // namespace

void CDatebookstore::UpdateAppointments() { UpdateAppointmentsAt(px::OleDateTime::now()); }

void CDatebookstore::UpdateAppointment(CDatebook* appointment) {
    UpdateAppointmentAt(appointment, px::OleDateTime::now());
}

CDatebookstore::Selection::Selection(const CDatebookstore& store, const px::OleDateTime& now)
    : autoSelect_(store.m_nAutoSelect != 0), all_(store.m_nDaysAhead == -1) {
    if (!autoSelect_ || all_) return;
    now_ = px::oleSeconds(now);
    end_ = PX_UNIT_ID::windowEnd(now, store.m_nDaysAhead);
}

int CDatebookstore::Selection::SendOf(const px::OleDateTime& dateTime, int recurrence, int send) const {
    if (!autoSelect_) return send;
    if (all_) return 1;
    if (!now_ || !end_) return 0;
    // A date that is no moment cannot be placed in any window.
    const auto date = px::oleSeconds(dateTime);
    if (!date) return 0;
    if (PX_UNIT_ID::inWindow(*date, *now_, *end_)) return 1;
    switch (recurrence) {
    case CDatebook::Daily:
    case CDatebook::Weekdays:
    case CDatebook::Weekends:
    case CDatebook::Weekly:
        // A series that started in the past still runs.
        return *date <= *end_ ? 1 : 0;
    case CDatebook::Monthly:
    case CDatebook::Yearly: {
        // Steps of 30 and 365 days only decide what is sent; the date itself stays.
        // Here date <= end means date <= now (a later date was in the window).
        if (*date > *end_) return 0;
        const long long step = (recurrence == CDatebook::Monthly ? 30 : 365) * PX_UNIT_ID::kDay;
        return PX_UNIT_ID::inWindow(PX_UNIT_ID::firstStepAfter(*date, *now_, step), *now_, *end_) ? 1 : 0;
    }
    default:
        return 0;
    }
}

void CDatebookstore::UpdateAppointmentsAt(const px::OleDateTime& now) {
    if (!m_nAutoSelect) return;
    const Selection selection(*this, now);
    for (CDatebook* a : m_appointments) a->m_nSend = selection.SendOf(a->m_dtDateTime, a->m_nRecurrence, a->m_nSend);
}

void CDatebookstore::UpdateAppointmentAt(CDatebook* appointment, const px::OleDateTime& now) {
    if (!m_nAutoSelect || !appointment) return;
    const auto nowS = px::oleSeconds(now);
    const auto end = PX_UNIT_ID::windowEnd(now, m_nDaysAhead);
    const auto date = px::oleSeconds(appointment->m_dtDateTime);
    const bool due = nowS && end && date && PX_UNIT_ID::inWindow(*date, *nowS, *end);
    appointment->m_nSend = due || appointment->m_nRecurrence != CDatebook::OneTime ? 1 : 0;
}

void CDatebookstore::RemovePastContent() { RemovePastContentAt(px::OleDateTime::now()); }

void CDatebookstore::RemovePastContentAt(const px::OleDateTime& now) {
    if (!m_nRemovePast) return;
    const auto nowS = px::oleSeconds(now);
    if (nowS) {
        RemoveDuplicateEntries();  // an object listed twice must be deleted once
        std::erase_if(m_appointments, [&](CDatebook* a) {
            const auto date = px::oleSeconds(a->m_dtDateTime);
            if (a->m_nRecurrence != CDatebook::OneTime || !date || *date >= *nowS) return false;
            delete a;
            return true;
        });
    }
    SaveData();
}
