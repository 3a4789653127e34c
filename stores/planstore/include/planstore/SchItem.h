// One entry of a schedule: a message at a date and time (or a weekday and time).
#pragma once

#include <storecommon/archive.h>

#include <platform/oledate.h>

#include <cstdint>
#include <string>

class CSchItem : public px::Persistent {
    PX_DECLARE_SERIAL(CSchItem)
public:
    // The current date and time, set type 3, everything else 0 or empty.
    CSchItem();
    explicit CSchItem(const CSchItem* other) : CSchItem(*other) {}
    CSchItem(const CSchItem&) = default;
    CSchItem& operator=(const CSchItem&) = default;
    ~CSchItem() override = default;

    // Schema 1: message, date and time, day of week, index.
    void Serialize(px::Archive& ar) override;

    // Entry orders for CSortableObList::Sort: -1 or 1, never 0, so that entries that
    // compare alike keep their order. Ties go by the messages in capitals.
    static int CompareItemsByDate(const CSchItem* a, const CSchItem* b);
    static int CompareItemsByDOWTime(const CSchItem* a, const CSchItem* b);
    static int CompareItemsByDateTime(const CSchItem* a, const CSchItem* b);

    std::string m_strMessage;
    // Which parts count depends on the set type: the date (1), the time with the day
    // of week (2), date and time (3).
    px::OleDateTime m_dtDateTime;
    int m_nSetType = 3;        // the set's type when the samples or an import made it; not stored
    int m_nDayOfWeek = 0;      // 0 Sunday .. 6 Saturday, for sets of type 2
    std::uint16_t m_nIndex = 0;
    int m_nLanguageOffset = 0;
};
