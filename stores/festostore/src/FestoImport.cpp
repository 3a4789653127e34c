// Merging imported occasions and the automatic import.
#include <festostore/Festostore.h>

#include "FestostoreStrings.h"

using px::addin::itemText;

namespace { namespace PX_UNIT_ID {

void freeItemTexts(OCCASION_ITEM& item) { px::addin::freeText(item.text, item.textLength); }

}}  // namespace

void CFestostore::AddImportData(OCCASION_ITEM* items, int count, int save) {
    std::uint16_t maxOrdinal = 0;
    for (const CFesto* f : m_occasions)
        if (f->m_nOrdinal > maxOrdinal) maxOrdinal = f->m_nOrdinal;

    bool replaced = false;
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
        std::string message = itemText(item.text, item.textLength);

        CFesto* found = nullptr;
        if (item.textLength >= 1) {
            for (CFesto* f : m_occasions) {
                if (f->m_strMessage == message && p->day == f->m_nDay && p->month == f->m_nMonth &&
                    (p->year == f->m_dtDate.year() || (item.ignoreYear == 1 && f->m_nIgnoreYear == 1))) {
                    found = f;
                    break;
                }
            }
        }
        CFesto* f = found;
        if (!f) {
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
    }
    if (replaced) Warn(px::store::kReplacedDatesText);
    if (save) SaveData();
}

void CFestostore::ImportOccasions() {
    RunAutomaticImport<OCCASION_ITEM>([this](OCCASION_ITEM* items, int count) { AddImportData(items, count, 0); },
                                      &PX_UNIT_ID::freeItemTexts);
}
