// Merging imported occasions and the automatic import.
#include <festostore/Festostore.h>

#include "FestostoreStrings.h"

#include <storecommon/firstplace.h>

#include <algorithm>
#include <optional>
#include <string>
#include <tuple>
#include <vector>


namespace { namespace PX_UNIT_ID {

void freeItemTexts(OCCASION_ITEM& item) { px::addin::freeText(item.text, item.textLength); }

// What an import matches an occasion by: its message, day, month and year; and for one
// that ignores the year, its message, day and month.
using MatchKey = std::tuple<bool, std::string, int, int, int>;

std::vector<MatchKey> matchKeys(const CFesto& f) {
    std::vector<MatchKey> keys{{false, f.m_strMessage, f.m_nDay, f.m_nMonth, f.m_dtDate.year()}};
    if (f.m_nIgnoreYear == 1) keys.emplace_back(true, f.m_strMessage, f.m_nDay, f.m_nMonth, 0);
    return keys;
}

using MatchIndex = px::store::FirstPlaceIndex<CFesto, MatchKey, decltype(&matchKeys)>;

}}  // namespace

void CFestostore::AddImportData(OCCASION_ITEM* items, int count, int save) {
    std::uint16_t maxOrdinal = 0;
    for (const CFesto* f : m_occasions)
        if (f->m_nOrdinal > maxOrdinal) maxOrdinal = f->m_nOrdinal;

    bool replaced = false;
    std::optional<PX_UNIT_ID::MatchIndex> matches;
    for (int i = 0; items && i < count; ++i) {
        const OCCASION_ITEM& item = items[i];
        // A value that is no day at all would be stored as a date no reader can show;
        // the occasion is kept on a day the user can see and correct.
        px::OleDateTime date{item.date, px::DateStatus::Valid};
        auto p = date.parts();
        if (!p) {
            date = px::OleDateTime::fromParts(2000, 1, 1);
            p = date.parts();
            replaced = true;
        }
        std::string message = px::addin::itemText(item.text, item.textLength);

        CFesto* found = nullptr;
        if (item.textLength >= 1) {
            if (!matches) matches.emplace(m_occasions, &PX_UNIT_ID::matchKeys);
            std::size_t first = matches->first({false, message, p->day, p->month, p->year});
            if (item.ignoreYear == 1) first = std::min(first, matches->first({true, message, p->day, p->month, 0}));
            if (first < m_occasions.size()) found = m_occasions[first];
        }
        CFesto* f = found;
        if (f) {
            if (matches) matches->leave(f);
        } else {
            f = new CFesto;
            f->m_nSpare = 1;
            f->m_nSend = 1;
            f->m_nOrdinal = ++maxOrdinal;
            m_occasions.push_back(f);
        }
        if (message.size() > 100) message.resize(100);
        f->m_strMessage = message;
        f->m_dtDate = f->m_dtNextOccurrence = date;
        f->m_nDay = p->day;
        f->m_nMonth = p->month;
        f->m_nType = item.type;
        f->m_nRecurring = item.recurring;
        f->m_nIgnoreYear = static_cast<int>(item.ignoreYear);
        if (matches) {
            if (found)
                matches->enterAgain(f);
            else
                matches->added();
        }
    }
    if (replaced) Warn(px::store::kReplacedDatesText);
    if (save) SaveData();
}

void CFestostore::ImportOccasions() {
    RunAutomaticImport<OCCASION_ITEM>([this](OCCASION_ITEM* items, int count) { AddImportData(items, count, 0); },
                                      &PX_UNIT_ID::freeItemTexts);
}
