/*
 * Turns the mail client's calendar into two arrays for the appointment store: the new or changed
 * records, and the full list with vanished ones marked. Run() gathers records in a vector and
 * notes a fingerprint for each eligible one; takes() is asked about them once both readings of the
 * calendar are done. toArray() then builds the arrays, which belong to the importer until
 * release(). clear() frees them at the start of a run and on destruction.
 */
#include "AppointmentImporter.h"

#include "OutlookStrings.h"
#include "SettingsDialogs.h"

#include <mailrules/mailrules.h>
#include <platform/locale.h>

#include <cmath>
#include <vector>

namespace outlook {

namespace mail = px::mail;

namespace { namespace PX_UNIT_ID {

struct Record {
    std::string message;
    double start = 0;
    int status = 1;
    int recurrence = 0;
    int alert = 0;
    double occurrence = 0.0;
    std::string sourceId;
    bool gone = false;  // an identity of the record that the reading no longer lists
};

// newText() also fills in the length field beside each text. A record marked gone carries its id
// and the flag; its other fields hold the defaults of Record, such as status 1 and an empty
// message.
_DATEBOOK_IMPORT_ITEM* toArray(const std::vector<Record>& records) {
    auto* items = px::addin::newItems<_DATEBOOK_IMPORT_ITEM>(static_cast<int>(records.size()));
    for (std::size_t i = 0; i < records.size(); ++i) {
        const Record& r = records[i];
        _DATEBOOK_IMPORT_ITEM& item = items[i];
        item.ordinal = 0;
        item.message = px::addin::newText(r.message, &item.messageLength);
        item.dateTime = r.start;
        item.status = r.status;
        item.recurrence = r.recurrence;
        item.alert = r.alert;
        item.occurrence = r.occurrence;
        item.sourceId = px::addin::newText(r.sourceId, &item.sourceIdLength);
        if (r.gone) item.flag = datebookstore::kGoneFromSource;
    }
    return items;
}

// The day of a date at 08:00, where an all-day event shows on the watch.
double atEight(const px::OleDateTime& d) {
    const auto p = d.parts();
    // A date that cannot be split into parts keeps its value, as does one for which no date at
    // 08:00 can be made.
    if (!p) return d.value;
    return px::makeOleDate(p->year, p->month, p->day, 8).value_or(d.value);
}

px::OleDateTime dateOf(double v) { return {v, px::DateStatus::Valid}; }

}}  // namespace

AppointmentImporter::~AppointmentImporter() { clear(); }

// The arrays must be freed before release(), which merely forgets the pointers. As it also resets
// the counts, a later clear(), such as the destructor's, cannot free the same arrays twice.
void AppointmentImporter::clear() {
    px::addin::freeImportItems(m_pNewItems, m_nNewCount);
    px::addin::freeImportItems(m_pAllItems, m_nAllCount);
    release();
}

int AppointmentImporter::recurrenceCode(const mail::RecurrencePattern& pattern) {
    // In Outlook's day mask Sunday is 1 and Saturday 64, so 62 (2+4+8+16+32) is Monday to Friday
    // and 65 (1+64) the weekend. Daily and weekly patterns on those days share the codes 2 and 3;
    // with other masks they differ, 1 for daily and 11 for weekly.
    const int mask = pattern.dayOfWeekMask;
    switch (pattern.type) {
        case mail::kRecursDaily: return mask == 62 ? 2 : mask == 65 ? 3 : 1;
        case mail::kRecursWeekly: return mask == 62 ? 2 : mask == 65 ? 3 : 11;
        case mail::kRecursMonthly:
        case mail::kRecursMonthNth: return 12;
        case mail::kRecursYearly:
        case mail::kRecursYearNth: return 13;
        default: return 0;
    }
}

std::string AppointmentImporter::message(const mail::Appointment& a, const COutlookData& s,
                                         bool hours24) {
    const int offset = s.m_nLanguageOffset;
    const bool tentative = a.busyStatus == mail::kBusyTentative;
    const std::string tentativeMark = s.m_nMarkTentative && tentative ? text(IDS_TENTATIVE_MARK, offset) : "";
    const std::string allDayMark = s.m_nMarkAllDay && a.allDay ? text(IDS_ALL_DAY_MARK, offset) : "";
    mailrules::AppointmentText parts;
    parts.subject = a.subject;
    // An all-day event or an invalid end leaves the end time empty, even when the setting asks for
    // it.
    if (s.m_nShowEndTime && !a.allDay && a.end.valid()) parts.endTime = mailrules::clockText(a.end.value, hours24);
    parts.allDayMark = allDayMark;
    if (s.m_nShowLocation) parts.location = a.location;
    parts.tentativeMark = tentativeMark;
    parts.endTimeAtEnd = s.m_nEndTimeAtEnd != 0;
    parts.locationAtEnd = s.m_nLocationAtEnd != 0;
    return mailrules::appointmentMessage(parts);
}

int AppointmentImporter::Run(int instance, bool interactive) {
    clear();
    if (!begin(kAppointmentsImport, instance, interactive, appointmentDialog(env_.parent))) return 0;
    // Read once, after any dialog has closed, so that the test for past items and the series
    // window share one moment.
    const double now = env_.clock();
    const bool hours24 = px::currentLocale().hours24;
    std::vector<PX_UNIT_ID::Record> all;
    std::vector<bool> eligibles;
    bool whole = true;
    try {
        const std::optional<Namespace> mapi = openNamespace();
        if (!mapi) return 0;
        const Folder calendar = mapi->GetDefaultFolder(kCalendarFolder);

        auto add = [&](const mail::Appointment& a, bool fromWindow) {
            PX_UNIT_ID::Record r;
            r.message = message(a, settings_, hours24);
            r.start = a.allDay ? PX_UNIT_ID::atEight(a.start) : a.start.value;
            r.status = a.reminderSet ? 3 : 1;
            // A pattern code belongs to a series entered as one item; an occurrence from the
            // window gets 0 here and occurrence 1.0 below.
            r.recurrence = a.recurring && !fromWindow ? recurrenceCode(a.pattern) : 0;
            r.alert = mailrules::alertIndex(a.reminderMinutes);
            r.occurrence = fromWindow && a.recurring ? 1.0 : 0.0;
            // Each occurrence is an item of its own, by the moment its series gives it: one
            // that enters the window is new, and one the user deleted or edited stays as
            // left until the source changes that occurrence.
            r.sourceId = r.occurrence == 1.0
                             ? mailrules::ImportRun::identityOf(a.entryId, a.occurrenceOf.valid() ? a.occurrenceOf : a.start)
                             : a.entryId;
            const bool eligible = (settings_.m_nIncludeAllDay || !a.allDay) &&
                                  (settings_.m_nIncludeTentative || a.busyStatus != mail::kBusyTentative);
            // An ineligible record still joins the all list, but it is not noted and cannot reach
            // the new list.
            if (eligible)
                note(r.sourceId, mailrules::Fingerprint().of(r.message, r.start, r.status, r.recurrence, r.alert,
                                                             r.occurrence));
            // Grows in step with all, so that entry i speaks for record i.
            eligibles.push_back(eligible);
            all.push_back(std::move(r));
        };

        const Items<mail::Appointment> items = calendar.Appointments();
        whole = items.complete();
        for (int i = 1; i <= items.Count(); ++i) {
            const mail::Appointment* a = items.Item(i);
            if (!a) continue;
            if (a->recurring && !settings_.m_nRecurringAsSingle) continue;
            // Past items are judged by their start: at 10:05 an appointment that began at 10:00 is
            // passed over even if it still runs. A series that began earlier stays when its
            // pattern ends at or after now.
            if (a->start.value < now &&
                !(a->recurring && a->pattern.patternEnd.valid() && a->pattern.patternEnd.value >= now))
                continue;
            add(*a, false);
        }

        if (!settings_.m_nRecurringAsSingle) {
            // From now to midnight at the start of the day series-days after today.
            const double from = now;
            // With now at 45000.75 and seven series days, the window runs from 45000.75 to
            // 45007.0.
            const double to = std::floor(now) + settings_.m_wSeriesDays;
            const Items<mail::Appointment> window = calendar.FindInWindow(PX_UNIT_ID::dateOf(from), PX_UNIT_ID::dateOf(to));
            whole = whole && window.complete();
            for (int i = 1; i <= window.Count(); ++i) {
                const mail::Appointment* a = window.Item(i);
                // Single appointments in the window were already added by the first pass; taking
                // them here too would list them twice.
                if (a && a->recurring) add(*a, true);
            }
        }
    } catch (const ComError&) {
        // Leaves before any array is made and without finish(), so both lists stay empty.
        return 0;
    }
    tellCut(whole, interactive);
    std::vector<PX_UNIT_ID::Record> fresh;
    // A separate pass, because takes() answers properly only after the last note(). The records
    // are copied, not moved, since the all list below still needs them.
    for (std::size_t i = 0; i < all.size(); ++i)
        if (eligibles[i] && takes(all[i].sourceId)) fresh.push_back(all[i]);
    m_pNewItems = PX_UNIT_ID::toArray(fresh);
    m_nNewCount = static_cast<int>(fresh.size());
    // A record that was damaged or is missing makes this a first run: it removes nothing.
    // Else the list names what the source holds and, marked, what this source brought and
    // no longer lists: only those go from the store.
    if (whole && run_->mayRemove()) {
        for (std::string& id : run_->gone()) {
            PX_UNIT_ID::Record r;
            r.sourceId = std::move(id);
            r.gone = true;
            // Added after the loop over eligibles, which has no entries for these records.
            all.push_back(std::move(r));
        }
        m_pAllItems = PX_UNIT_ID::toArray(all);
        m_nAllCount = static_cast<int>(all.size());
    }
    // Also reached after a cut reading; the flag tells the run's record which it was.
    finish(whole);
    return 1;
}

}  // namespace outlook
