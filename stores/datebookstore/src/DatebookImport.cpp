// Merging imported appointments, and the automatic import that also removes the
// imported appointments its source no longer reports.
#include <datebookstore/Datebookstore.h>

#include "DatebookImportText.h"
#include "DatebookstoreStrings.h"

#include <storecommon/firstplace.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>


namespace { namespace PX_UNIT_ID {

void freeItemTexts(_DATEBOOK_IMPORT_ITEM& item) {
    px::addin::freeText(item.message, item.messageLength);
    px::addin::freeText(item.sourceId, item.sourceIdLength);
}

}}  // namespace

void CDatebookstore::UpdateDatebook(CDatebook* appointment, _DATEBOOK_IMPORT_ITEM item) {
    if (!appointment) return;
    appointment->m_strMessage = datebookstore::importMessage(px::addin::itemText(item.message, item.messageLength));
    appointment->m_dtDateTime = px::OleDateTime{datebookstore::importDate(item.dateTime, nullptr), px::DateStatus::Valid};
    appointment->m_nRecurrence = item.recurrence;
    appointment->m_nAlert = item.alert;
    appointment->m_nEntryType = item.status;
    appointment->m_strSourceId = item.sourceIdLength >= 1 ? px::addin::itemText(item.sourceId, item.sourceIdLength) : "";
    appointment->m_nArmed = appointment->m_nEntryType == 3 ? 1 : 0;
}

namespace { namespace PX_UNIT_ID {

// What an import matches an appointment by: its source id; its source id and moment;
// its message and moment. Only a valid moment that is a number is ever the same moment.
enum MatchKind { kSource, kSourceAt, kMessageAt };
using MatchKey = std::tuple<int, std::string, double>;

std::vector<MatchKey> matchKeys(const CDatebook& a) {
    std::vector<MatchKey> keys{{kSource, a.m_strSourceId, 0.0}};
    if (a.m_dtDateTime.valid() && !std::isnan(a.m_dtDateTime.value)) {
        keys.emplace_back(kSourceAt, a.m_strSourceId, a.m_dtDateTime.value);
        keys.emplace_back(kMessageAt, a.m_strMessage, a.m_dtDateTime.value);
    }
    return keys;
}

using MatchIndex = px::store::FirstPlaceIndex<CDatebook, MatchKey, decltype(&matchKeys)>;

}}  // namespace

void CDatebookstore::AddImportData(_DATEBOOK_IMPORT_ITEM* items, int count, int save, int match) {
    bool replaced = false;
    // The next free ordinal, carried along: asking the list for each new appointment
    // would walk it once per item, tens of thousands of times in a large import.
    int nextOrdinal = -1;
    // The first appointment of each ordinal in list order, made when the first item that
    // names an ordinal comes: a watch's read-back names one for every item, and a walk of
    // the whole list per item grows with the square of the items. An update never
    // changes an ordinal, and a new appointment goes last, so the index stays true.
    std::unordered_map<int, CDatebook*> byOrdinal;  // keyed as the appointments hold it
    bool indexed = false;
    std::optional<PX_UNIT_ID::MatchIndex> matches;
    for (int i = 0; items && i < count; ++i) {
        _DATEBOOK_IMPORT_ITEM item = items[i];
        item.dateTime = datebookstore::importDate(item.dateTime, &replaced);
        const std::string message = px::addin::itemText(item.message, item.messageLength);
        const std::string sourceId = px::addin::itemText(item.sourceId, item.sourceIdLength);

        CDatebook* found = nullptr;
        if (match && item.ordinal != 0) {
            if (!indexed) {
                for (CDatebook* a : m_appointments) byOrdinal.emplace(a->m_nOrdinal, a);
                indexed = true;
            }
            const auto at = byOrdinal.find(item.ordinal);
            if (at != byOrdinal.end()) found = at->second;
        } else if (match) {
            if (!matches) matches.emplace(m_appointments, &PX_UNIT_ID::matchKeys);
            const std::size_t mark = sourceId.find(datebookstore::kOccurrenceMark);
            if (item.sourceIdLength >= 1 && (item.occurrence != 1.0 || mark != std::string::npos))
                found = matches->find({PX_UNIT_ID::kSource, sourceId, 0.0});
            // An occurrence an earlier version brought under its series' id alone is the
            // one at its moment; so is one of an add-in that gives every occurrence one id.
            if (!found && !std::isnan(item.dateTime) && (item.occurrence == 1.0 || item.sourceIdLength < 1))
                found = matches->find({item.sourceIdLength >= 1 ? PX_UNIT_ID::kSourceAt : PX_UNIT_ID::kMessageAt,
                                       item.sourceIdLength >= 1 ? sourceId.substr(0, mark) : message, item.dateTime});
        }
        if (found) {
            if (matches) matches->leave(found);
            UpdateDatebook(found, item);
            if (matches) matches->enterAgain(found);
            continue;
        }
        auto* a = new CDatebook;
        a->m_nLanguageOffset = m_nLanguageOffset;
        a->m_strMessage = datebookstore::importMessage(message);
        a->m_dtDateTime = px::OleDateTime{item.dateTime, px::DateStatus::Valid};
        a->m_nRecurrence = item.recurrence;
        a->m_nAlert = item.alert;
        a->m_nEntryType = item.status;
        a->m_nArmed = item.status == 3 ? 1 : 0;
        a->m_nSend = 1;
        if (nextOrdinal < 0) nextOrdinal = GetNextOrdinal();
        a->m_nOrdinal = static_cast<std::uint16_t>(nextOrdinal);
        // Past the largest ordinal the answer wraps; the list decides again from there.
        nextOrdinal = nextOrdinal != 0 && nextOrdinal < 0xFFFF ? nextOrdinal + 1 : -1;
        a->m_strSourceId = item.sourceIdLength >= 1 ? sourceId : "";
        m_appointments.push_back(a);
        if (indexed) byOrdinal.emplace(a->m_nOrdinal, a);
        if (matches) matches->added();
    }
    RemoveDuplicateEntries();
    if (replaced) Warn(px::store::kReplacedDatesText);
    if (save) SaveData();
}

int CDatebookstore::RunAutoImportFunction(px::addin::ImportHold& hold, _DATEBOOK_IMPORT_ITEM** newItems,
                                          _DATEBOOK_IMPORT_ITEM** allItems, int* newCount, int* allCount) {
    return hold.automaticImport(newItems, newCount, allItems, allCount);
}

std::vector<CDatebook*> CDatebookstore::UnlistedImports(const _DATEBOOK_IMPORT_ITEM* allItems, int allCount,
                                                        const _DATEBOOK_IMPORT_ITEM* brought, int broughtCount) const {
    std::vector<CDatebook*> unlisted;
    if (!allItems || allCount < 1) return unlisted;
    // An item without a source id means the list cannot be trusted to name every
    // imported appointment: nothing is removed.
    for (int j = 0; j < allCount; ++j)
        if (allItems[j].sourceIdLength < 1 || !allItems[j].sourceId) return unlisted;
    // By identity only: an appointment goes when the source names it gone (it brought it,
    // and its whole reading no longer lists it), never for its text or moment, so another
    // source's appointment, or one entered by hand, stays.
    std::unordered_set<std::string> listed, gone;
    for (int j = 0; j < allCount; ++j)
        (allItems[j].flag == datebookstore::kGoneFromSource ? gone : listed)
            .insert(px::addin::itemText(allItems[j].sourceId, allItems[j].sourceIdLength));
    // What the run brings again goes at any other moment: the new version is in its place.
    std::unordered_map<std::string, double> broughtAt;
    for (int j = 0; brought && j < broughtCount; ++j) {
        const std::string id = px::addin::itemText(brought[j].sourceId, brought[j].sourceIdLength);
        if (id.empty() || (brought[j].occurrence == 1.0 && id.find(datebookstore::kOccurrenceMark) == std::string::npos))
            continue;  // one id for every occurrence: no moment is its own
        broughtAt[id] = datebookstore::importDate(brought[j].dateTime, nullptr);
    }
    std::unordered_set<const CDatebook*> seen;  // an object listed twice is named once
    for (CDatebook* a : m_appointments) {
        if (!a || a->m_strSourceId.empty() || !seen.insert(a).second) continue;
        const std::string& id = a->m_strSourceId;
        const auto again = broughtAt.find(id);
        const bool elsewhere = again != broughtAt.end() &&
                               !(a->m_dtDateTime.valid() && a->m_dtDateTime.value == again->second);
        if (elsewhere || (gone.count(id) && !listed.count(id))) unlisted.push_back(a);
    }
    return unlisted;
}

void CDatebookstore::RemoveUnlistedImports(const _DATEBOOK_IMPORT_ITEM* allItems, int allCount,
                                           const _DATEBOOK_IMPORT_ITEM* brought, int broughtCount) {
    RemoveDuplicateEntries();  // an object listed twice must be deleted once
    const std::vector<CDatebook*> gone = UnlistedImports(allItems, allCount, brought, broughtCount);
    if (gone.empty()) return;
    const std::unordered_set<const CDatebook*> goneSet(gone.begin(), gone.end());
    std::erase_if(m_appointments, [&](CDatebook* a) { return goneSet.count(a) != 0; });
    for (CDatebook* a : gone) delete a;
}

int CDatebookstore::ImportAppointments() {
    int confirmed = 0;
    if (CAddInData* source = AutoImportSource()) {
        px::addin::ImportHold hold = OpenAutoImportHold(source);
        _DATEBOOK_IMPORT_ITEM* newItems = nullptr;
        _DATEBOOK_IMPORT_ITEM* allItems = nullptr;
        int newCount = 0, allCount = 0;
        if (RunAutoImportFunction(hold, &newItems, &allItems, &newCount, &allCount)) {
            if (newCount < 0) newCount = 0;
            if (allCount < 0) allCount = 0;
            AddImportData(newItems, newCount, 0, 1);
            // Only a reading the add-in saw whole gives the full list: a cut one prunes
            // nothing.
            if (allItems && allCount >= 1) RemoveUnlistedImports(allItems, allCount, newItems, newCount);
            px::addin::freeImportItems(newItems, newCount, &PX_UNIT_ID::freeItemTexts);
            // An add-in that hands back one array for both lists gets it freed once.
            if (allItems != newItems) px::addin::freeImportItems(allItems, allCount, &PX_UNIT_ID::freeItemTexts);
            // The add-in's record moves once the items are in the saved file.
            if (SaveData()) confirmed = hold.confirm();
        }
    }
    UpdateAppointments();
    return confirmed;
}
