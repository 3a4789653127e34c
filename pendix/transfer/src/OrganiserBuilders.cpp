// Builders of the organiser modes: alarms, appointments, notes, occasions, contacts
// and schedules.
#include <transfer/Transfer.h>

#include "TransferInternal.h"
#include "TransferStrings.h"

#include <alarmstore/Alarmstore.h>
#include <corestore/Corestore.h>
#include <datebookstore/Datebookstore.h>
#include <dialbook/PhoneData.h>
#include <festostore/Festostore.h>
#include <notestore/Notestore.h>
#include <planstore/Planstore.h>

#include <platform/codec.h>
#include <platform/oledate.h>

#include <algorithm>

using namespace transfer;

namespace {

// The blanks of an unused entry: the mode list's unused-entry characters, kept within
// the documented 8 to 100 so that a damaged setting never makes an absurd text.
std::string blankEntry(const CCorestore* modes) {
    // Without a mode list the entry is 30 blanks wide; with one, a setting of 3 gives 8 blanks and
    // a setting of 250 gives 100.
    const int n = modes ? std::clamp(modes->m_nUnusedChars, 8, 100) : 30;
    return std::string(static_cast<std::size_t>(n), ' ');
}

// A count of -2 becomes 0, and the blank-entry loops below then add nothing.
int unusedEntries(int count) { return std::max(count, 0); }

// Compares the character directly, so the answer does not depend on the C locale, and a cp1252
// character above 127, which may be negative as a char, simply counts as not blank.
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

std::string trimmed(const std::string& s) {
    // The text kept is the half-open range from b to e. For a text of blanks only, the first loop
    // runs b up to e, the second stops at once, and the result is empty.
    std::size_t b = 0, e = s.size();
    while (b < e && isBlank(s[b])) ++b;
    while (e > b && isBlank(s[e - 1])) --e;
    return s.substr(b, e - b);
}

}  // namespace

// Reorders the store's own list in place, so the new order remains after the build. BuildContacts
// relies on this call before it numbers its items.
void CTransfer::SortContacts(CPhoneData* store) {
    // The phone book's own sort is an insertion sort, fine for a list that is nearly in
    // order but quadratic for one that is not (a phone book whose sort direction was
    // just turned round); the meter runs this on every change of the mode list. This
    // gives the very same order: the same keys and direction, ties as the insertion
    // sort leaves them (in their order ascending, turned round descending).
    auto& list = store->m_contactList;
    // A setting other than 1 sorts descending.
    const bool ascending = CContact::SortDirectionSetting() == 1;
    // The upper-case key is made once per contact instead of at each comparison, and the pointer
    // travels with it. A null contact gets an empty key, so it lands among the first ascending and
    // among the last descending.
    std::vector<std::pair<std::string, CContact*>> keyed;
    keyed.reserve(list.size());
    for (CContact* c : list) keyed.emplace_back(c ? px::cp1252::upper(c->m_strDisplayName) : std::string(), c);
    if (ascending) {
        std::stable_sort(keyed.begin(), keyed.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
    } else {
        // Turning the list round before a stable sort is what reverses the ties. Ann1, Bob, Ann2
        // becomes Ann2, Bob, Ann1, and the descending sort then gives Bob, Ann2, Ann1.
        std::reverse(keyed.begin(), keyed.end());
        std::stable_sort(keyed.begin(), keyed.end(),
                         [](const auto& a, const auto& b) { return a.first > b.first; });
    }
    for (std::size_t i = 0; i < keyed.size(); ++i) list[i] = keyed[i].second;
}

// Adds the alarms marked for sending, then the blank entries, and last the mode itself through
// AddApp, which is called even when no item was added. The appointment and note builders keep the
// same order.
void CTransfer::BuildAlarms(BYTE slot, CMain* mode, CCorestore* modes, CAlarmstore* store) {
    for (CAlarm* alarm : store->m_alarmList) {
        if (!alarm || !alarm->m_nSend) continue;
        // This copy is a named local, so it is still alive when AddItem runs with the item built
        // from it.
        std::string message = alarm->m_strMessage;
        ALARM_ITEM item{};
        item.ordinal = alarm->m_wOrdinal;
        item.message = textOf(message);
        item.messageLength = static_cast<int32_t>(message.size());
        item.code1 = alarm->m_nStatus;
        item.code2 = alarm->m_nRecurrence;
        item.hour = timeField(alarm->m_time.hour());
        item.minute = timeField(alarm->m_time.minute());
        lorx_->AddItem(LORX_ITEM_ALARM, slot, &item);
    }
    // One blank text serves the whole loop, so it has to stay in scope and unchanged until the
    // last AddItem.
    std::string blank = blankEntry(modes);
    for (int i = 0; i < unusedEntries(store->m_nUnusedEntries); ++i) {
        // Every field of a blank alarm is set: the watch shows an unused entry at 00:00.
        ALARM_ITEM item{};
        item.ordinal = 0;
        item.message = textOf(blank);
        item.messageLength = static_cast<int32_t>(blank.size());
        item.code1 = 0;
        // A blank alarm carries 1 here, not 0; blank appointments differ and carry 0 in their
        // code2.
        item.code2 = 1;
        item.hour = 0;
        item.minute = 0;
        lorx_->AddItem(LORX_ITEM_ALARM, slot, &item);
    }
    // If AppName returns a temporary string, it lives until the end of this statement, so the
    // pointer holds for the length of the call.
    lorx_->AddApp(LORX_ITEM_ALARM, slot, mode->m_nProtected, AppName(mode).c_str());
}

void CTransfer::BuildAppointments(BYTE slot, CMain* mode, CCorestore* modes,
                                  CDatebookstore* store) {
    // Has to come before the loop, which reads the appointment list as this call leaves it.
    store->UpdateAppointments();
    for (CDatebook* appointment : store->m_appointments) {
        if (!appointment || !appointment->m_nSend) continue;
        std::string message = appointment->m_strMessage;
        LORX_DATEBOOK_ITEM item{};
        item.ordinal = static_cast<uint16_t>(appointment->m_nOrdinal);
        item.message = textOf(message);
        item.messageLength = static_cast<int32_t>(message.size());
        item.date = appointment->m_dtDateTime.value;
        // An armed appointment goes as 3 and an unarmed one as 1, while the blank entries below
        // use 0, so the three cases stay apart.
        item.kind = appointment->m_nArmed ? 3 : 1;
        // Only these six recurrence values are passed on; another one, such as 4 or 10, goes out
        // as 0.
        switch (appointment->m_nRecurrence) {
        case 1: case 2: case 3: case 11: case 12: case 13:
            item.code2 = appointment->m_nRecurrence;
            break;
        default:
            item.code2 = 0;
            break;
        }
        item.code3 = appointment->m_nAlert;
        lorx_->AddItem(LORX_ITEM_DATEBOOK, slot, &item);
    }
    std::string blank = blankEntry(modes);
    // An OLE date counts days, with the time of day as the fraction, so noon on this day is
    // 37257.5. Should the conversion yield no value, 0.0 is used.
    const double blankDate = px::makeOleDate(2002, 1, 1, 12, 0, 0).value_or(0.0);
    for (int i = 0; i < unusedEntries(store->m_nUnusedEntries); ++i) {
        LORX_DATEBOOK_ITEM item{};
        item.ordinal = 0;
        item.message = textOf(blank);
        item.messageLength = static_cast<int32_t>(blank.size());
        item.date = blankDate;
        item.kind = 0;
        item.code2 = 0;
        // Blank appointments carry a fixed 3, where real ones pass on their own m_nAlert.
        item.code3 = 3;
        lorx_->AddItem(LORX_ITEM_DATEBOOK, slot, &item);
    }
    lorx_->AddApp(LORX_ITEM_DATEBOOK, slot, mode->m_nProtected, AppName(mode).c_str());
}

// Follows the alarm builder's order, but cuts each text to the option's limit and cleans it first.
// The stored ordinal is kept, so skipped notes leave gaps in the numbers.
void CTransfer::BuildNotes(BYTE slot, CMain* mode, CCorestore* modes, CNotestore* store) {
    const int limit = option(LORX_OPT_NOTE_TEXT);
    for (CNote* note : store->m_noteList) {
        if (!note || !note->m_nSend) continue;
        std::string text = leftOf(note->m_strText, limit);
        blankControls(text);
        LORX_NOTE_ITEM item{};
        item.ordinal = static_cast<uint16_t>(note->m_nOrdinal);
        item.text = textOf(text);
        // Measured after both the cut and the cleaning, so it fits the text that is sent and not
        // the stored one.
        item.textLength = static_cast<int32_t>(text.size());
        // A note gets this far only with a nonzero send mark, which is passed on as the flag;
        // blank entries carry 0.
        item.orderFlag = static_cast<BYTE>(note->m_nSend);
        lorx_->AddItem(LORX_ITEM_NOTE, slot, &item);
    }
    std::string blank = blankEntry(modes);
    for (int i = 0; i < unusedEntries(store->m_nUnusedEntries); ++i) {
        LORX_NOTE_ITEM item{};
        item.ordinal = 0;
        item.text = textOf(blank);
        item.textLength = static_cast<int32_t>(blank.size());
        item.orderFlag = 0;
        lorx_->AddItem(LORX_ITEM_NOTE, slot, &item);
    }
    lorx_->AddApp(LORX_ITEM_NOTE, slot, mode->m_nProtected, AppName(mode).c_str());
}

// Adds only the occasions marked for sending. There are no blank entries here, which is why no
// mode list is passed in.
void CTransfer::BuildOccasions(BYTE slot, CMain* mode, CFestostore* store) {
    // Has to run before the loop, so that the list walked is the refreshed one.
    store->UpdateOccasions();
    const int limit = option(LORX_OPT_OCCASION_TEXT);
    uint16_t counter = 0;
    for (CFesto* occasion : store->m_occasions) {
        if (!occasion || !occasion->m_nSend) continue;
        std::string text = leftOf(occasion->m_strMessage, limit);
        OCCASION_ITEM item{};
        // Numbers run over the occasions sent, not over the stored ones: with the first and third
        // of three marked, they get 0 and 1.
        item.ordinal = counter++;
        item.text = textOf(text);
        item.textLength = static_cast<int32_t>(text.size());
        item.date = occasion->m_dtDate.value;
        item.recurring = static_cast<BYTE>(occasion->m_nRecurring);
        item.type = occasion->m_nType;
        item.ignoreYear = static_cast<uint32_t>(occasion->m_nIgnoreYear);
        lorx_->AddItem(LORX_ITEM_OCCASION, slot, &item);
    }
    lorx_->AddApp(LORX_ITEM_OCCASION, slot, mode->m_nProtected, AppName(mode).c_str());
}

// Makes one item for each marked phone number, or a single item for a contact with none marked.
// The list is sorted first, so both the numbering and the cut at the limit follow the sorted
// order.
void CTransfer::BuildContacts(BYTE slot, CMain* mode, CPhoneData* store) {
    const int limit = option(LORX_OPT_MAX_CONTACTS);
    SortContacts(store);
    // Counts items, not contacts. With a limit of 100 and 98 items added, a contact with three
    // marked numbers still goes out whole and brings the count to 101.
    uint16_t counter = 0;
    for (CContact* contact : store->m_contactList) {
        // The limit is tested before each contact, so the numbers of the last one may
        // pass it.
        if (counter >= limit) break;
        if (!contact || !contact->m_nSend) continue;

        // The e-mail address and notes join the name only when marked and not empty, each after
        // two spaces. Ann with the notes Shop, nothing and Rome becomes "Ann  Shop  Rome".
        std::string name = contact->m_strDisplayName;
        if (contact->m_nSendEmail && !contact->m_strEmail.empty()) name += "  " + contact->m_strEmail;
        if (contact->m_nSendNote) {
            for (const std::string* note :
                 {&contact->m_strNote1, &contact->m_strNote2, &contact->m_strNote3})
                if (!note->empty()) name += "  " + *note;
        }
        blankControls(name);
        // Trimming comes last, so it also removes blanks left at the ends by the step before, and
        // the two leading spaces when the display name is empty.
        name = trimmed(name);

        // Taken before the counter moves, so the items of one contact share a number. A contact
        // with three marked numbers starting at 5 sends 5 three times, and the next contact gets
        // 8.
        const uint16_t ordinal = counter;
        bool anyNumber = false;
        for (const CPhoneEntry& phone : contact->m_phones)
            if (phone.m_nSend) anyNumber = true;

        // A contact without a marked number is still sent by name, with empty label and number
        // texts, and uses up one count.
        if (!anyNumber) {
            std::string empty;
            LORX_CONTACT_ITEM item{};
            item.ordinal = ordinal;
            item.name = textOf(name);
            item.nameLength = static_cast<int32_t>(name.size());
            item.label = textOf(empty);
            item.labelLength = 0;
            item.number = textOf(empty);
            item.numberLength = 0;
            item.flags = 0;
            lorx_->AddItem(LORX_ITEM_CONTACT, slot, &item);
            ++counter;
            continue;
        }
        // Goes from the last phone slot to the first: with slots 0 and 2 marked, slot 2 is added
        // before slot 0.
        for (int i = CContact::kPhoneCount - 1; i >= 0; --i) {
            const CPhoneEntry& phone = contact->m_phones[i];
            if (!phone.m_nSend) continue;
            const int type = phone.m_nType;
            // Types 0 to 18 select one of 19 consecutive strings. Another type gets an empty
            // label, but its number is still sent.
            std::string label = type >= 0 && type <= 18
                                    ? strings().get(kStrPhoneLabelFirst + type, languageOffset_)
                                    : std::string();
            std::string number = phone.m_strNumber;
            LORX_CONTACT_ITEM item{};
            item.ordinal = ordinal;
            item.name = textOf(name);
            item.nameLength = static_cast<int32_t>(name.size());
            item.label = textOf(label);
            item.labelLength = static_cast<int32_t>(label.size());
            item.number = textOf(number);
            item.numberLength = static_cast<int32_t>(number.size());
            item.flags = 0;
            lorx_->AddItem(LORX_ITEM_CONTACT, slot, &item);
            ++counter;
        }
    }
    lorx_->AddApp(LORX_ITEM_CONTACT, slot, mode->m_nProtected, AppName(mode).c_str());
}

// Walks the marked sets and, within them, the marked schedules. Each schedule is sorted,
// renumbered and then sent up to the limit, and the mode follows once at the end.
void CTransfer::BuildSchedules(BYTE slot, CMain* mode, CPlanstore* store) {
    const int limit = option(LORX_OPT_MAX_SCHEDULE_ENTRIES);
    uint16_t counter = 0;
    for (CSchList* set : store->m_scheduleSets) {
        if (!set || !set->m_nSend) continue;
        for (CSchGroup* schedule : set->m_schedules) {
            if (!schedule || !schedule->m_nSend) continue;
            // The set's type decides the sort, and the sort has to come before the numbering
            // below, since entry numbers follow the sorted order.
            if (set->m_nType == CSchList::DateOnly)
                schedule->SortByDate();
            else if (set->m_nType == CSchList::DayAndTime)
                schedule->SortByDOWTime();
            else
                schedule->SortByDateTime();
            uint16_t index = 0;
            // Writes the new numbers into the stored entries, including those beyond the limit.
            // Null entries use up no number.
            for (CSchItem* entry : schedule->m_entries)
                if (entry) entry->m_nIndex = index++;

            std::string name = schedule->m_strName;
            std::string shortName = set->m_strMemberDescription;
            int added = 0;
            for (CSchItem* entry : schedule->m_entries) {
                // The limit holds for one schedule at a time. With a limit of 50, a schedule of 60
                // entries sends those numbered 0 to 49, and the next schedule starts afresh.
                if (added >= limit) break;
                if (!entry) continue;
                std::string text = entry->m_strMessage;
                LORX_SCHEDULE_ITEM item{};
                item.group = counter;
                item.name = textOf(name);
                item.nameLength = static_cast<int32_t>(name.size());
                item.shortName = textOf(shortName);
                item.shortNameLength = static_cast<int32_t>(shortName.size());
                item.setType = static_cast<uint32_t>(set->m_nType);
                item.entryNumber = entry->m_nIndex;
                item.text = textOf(text);
                item.textLength = static_cast<int32_t>(text.size());
                item.date = entry->m_dtDateTime.value;
                item.dayOfWeek = entry->m_nDayOfWeek;
                lorx_->AddItem(LORX_ITEM_SCHEDULE, slot, &item);
                ++added;
            }
            // Advances even when a schedule had no entries: if the second of three is empty, the
            // groups sent are 0 and 2.
            ++counter;
        }
    }
    lorx_->AddApp(LORX_ITEM_SCHEDULE, slot, mode->m_nProtected, AppName(mode).c_str());
}
