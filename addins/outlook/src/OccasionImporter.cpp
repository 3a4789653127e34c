/*
 * Collects the occasions of the chosen folders as plain records, then turns those that pass the
 * import filter into the item array handed to the program. Run() does both, calendar before
 * contacts, and leaves m_pItems null until the reading has ended without an error. The array
 * belongs to the importer until its caller copies pointer and count and calls release(); otherwise
 * the destructor frees it.
 */
#include "OccasionImporter.h"

#include "OutlookStrings.h"
#include "SettingsDialogs.h"

#include <cmath>
#include <vector>

namespace outlook {

namespace mail = px::mail;

namespace { namespace PX_UNIT_ID {

// One occasion before it becomes an item. sourceId is the entry id of the event or contact, so a
// contact's birthday and anniversary share one.
struct Record {
    std::string text;
    double date = 0;
    bool recurring = false;
    int type = 0;
    std::string sourceId;
};

bool sameDay(const px::OleDateTime& a, const px::OleDateTime& b) {
    const auto pa = a.parts(), pb = b.parts();
    return pa && pb && pa->year == pb->year && pa->month == pb->month && pa->day == pb->day;
}

// The event is the birthday or anniversary of a contact it links to: that contact's
// record stands for it.
bool isLinkedContactDate(const mail::Appointment& a) {
    for (const mail::Link& link : a.links) {
        if (link.itemClass != mail::kContactItemClass) continue;
        if (sameDay(link.birthday, a.start) || sameDay(link.anniversary, a.start)) return true;
    }
    return false;
}

}}  // namespace

OccasionImporter::~OccasionImporter() { clear(); }

// After release() this passes a null pointer and a count of 0, so items handed to a caller are not
// freed with the importer.
void OccasionImporter::clear() {
    px::addin::freeImportItems(m_pItems, m_nCount);
    release();
}

// Categories win over the subject, and within each table the first match wins. The subject words
// are English whatever the offset and match by case: without a matching category, "Vacation for
// our Anniversary" gives 4 and "birthday party" gives 0.
int OccasionImporter::occasionType(const mail::Appointment& a, int offset) {
    if (!a.categories.empty()) {
        static constexpr std::pair<int, int> kNames[] = {
            {IDS_HOLIDAY, 3}, {IDS_BIRTHDAY, 1}, {IDS_ANNIVERSARY, 2}, {IDS_VACATION, 4}};
        for (const auto& [id, type] : kNames) {
            const std::string name = text(id, offset);
            // An empty name would be found in any string and give its type to events of other
            // categories.
            if (!name.empty() && a.categories.find(name) != std::string::npos) return type;
        }
    }
    static constexpr std::pair<const char*, int> kWords[] = {
        {"Birthday", 1}, {"Vacation", 4}, {"Anniversary", 2}};
    for (const auto& [word, type] : kWords)
        if (a.subject.find(word) != std::string::npos) return type;
    return 0;
}

bool OccasionImporter::validDate(const px::OleDateTime& d, int currentYear) {
    return d.valid() && d.year() > 0 && d.year() < currentYear + 100;
}

int OccasionImporter::Run(int instance, bool interactive) {
    clear();
    if (!begin(kOccasionsImport, instance, interactive, occasionDialog(env_.parent))) return 0;
    const double now = env_.clock();
    // Midnight of today: at 45000.75 an all-day event that starts at 45000.0 is still kept.
    const double today = std::floor(now);
    const int currentYear = px::OleDateTime{now, px::DateStatus::Valid}.year();
    std::vector<PX_UNIT_ID::Record> records;
    bool whole = true;
    try {
        const std::optional<Namespace> mapi = openNamespace();
        if (!mapi) return 0;
        if (settings_.m_nOccasionsFromCalendar) {
            const Items<mail::Appointment> items = mapi->GetDefaultFolder(kCalendarFolder).Appointments();
            whole = whole && items.complete();
            for (int i = 1; i <= items.Count(); ++i) {
                const mail::Appointment* a = items.Item(i);
                if (!a || !a->allDay) continue;
                // A single event counts from today on, a recurring one whatever its start, since
                // its series may have begun years ago.
                if (!a->recurring && !(a->start.valid() && a->start.value >= today)) continue;
                if (PX_UNIT_ID::isLinkedContactDate(*a)) continue;
                records.push_back({a->subject, a->start.value, a->recurring,
                                   occasionType(*a, settings_.m_nLanguageOffset), a->entryId});
            }
        }
        if (settings_.m_nOccasionsFromContacts) {
            const Items<mail::Contact> items = mapi->GetDefaultFolder(kContactsFolder).Contacts();
            whole = whole && items.complete();
            for (int i = 1; i <= items.Count(); ++i) {
                const mail::Contact* c = items.Item(i);
                if (!c) continue;
                if (validDate(c->birthday, currentYear))
                    records.push_back({c->fullName, c->birthday.value, true, 1, c->entryId});
                if (validDate(c->anniversary, currentYear))
                    records.push_back({c->fullName, c->anniversary.value, true, 2, c->entryId});
            }
        }
    } catch (const ComError&) {
        // An error in one folder discards the records of the other too; m_pItems is still null
        // from clear().
        return 0;
    }
    tellCut(whole, interactive);
    // All records are noted before the first is dropped, so note() also gets those that takes()
    // then refuses.
    for (const PX_UNIT_ID::Record& r : records)
        note(r.sourceId, mailrules::Fingerprint().of(r.text, r.date, r.recurring ? 1 : 0, r.type));
    std::erase_if(records, [&](const PX_UNIT_ID::Record& r) { return !takes(r.sourceId); });
    m_nCount = static_cast<int>(records.size());
    m_pItems = px::addin::newItems<_OCCASION_ITEM>(m_nCount);
    for (int i = 0; i < m_nCount; ++i) {
        _OCCASION_ITEM& item = m_pItems[i];
        item.text = px::addin::newText(records[i].text, &item.textLength);
        item.date = records[i].date;
        item.recurring = records[i].recurring ? 1 : 0;
        item.type = records[i].type;
        item.ignoreYear = 0;
        item.extra = 0.0;
    }
    finish(whole);
    return 1;
}

}  // namespace outlook
