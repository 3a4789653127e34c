// One occasion: a birthday, anniversary, holiday or vacation on a day of the year.
#pragma once

#include <storecommon/archive.h>

#include <platform/oledate.h>

#include <cstdint>
#include <string>

class CFesto : public px::Persistent {
    PX_DECLARE_SERIAL(CFesto)
    PX_RECORDS_IN_BLOCKS
public:
    enum Type { None = 0, Birthday = 1, Anniversary = 2, Holiday = 3, Vacation = 4 };

    // Tomorrow at 00:00, not recurring, not sent.
    CFesto();
    explicit CFesto(const CFesto* other) : CFesto(*other) {}
    CFesto(const CFesto&) = default;
    CFesto& operator=(const CFesto&) = default;
    ~CFesto() override = default;

    // Schema 3: date, next occurrence, spare value, ordinal, message, day, month, type,
    // recurring, ignore year, send and a text always written empty. Schema 1 ends
    // after ignore year, schema 2 after send.
    void Serialize(px::Archive& ar) override;

    // Next-occurrence order for CSortableObList::Sort: -1 when a's is earlier or the
    // same, else 1, so equal occasions keep their order. A date that is no moment
    // goes after every real one.
    static int CompareFestoObListItems(const CFesto* a, const CFesto* b);

    std::string m_strMessage;
    px::OleDateTime m_dtDate;            // the occasion's own date (a birthday: the birth date)
    px::OleDateTime m_dtNextOccurrence;  // computed by CFestostore::UpdateOccasions
    int m_nSpare = 1;                    // copied and stored; read by nothing
    std::uint16_t m_nOrdinal = 0;
    // The day and month the user gave: they keep 29 February even in the years where
    // the occasion falls on the 28th.
    int m_nDay = 0;
    int m_nMonth = 0;
    int m_nType = None;
    int m_nRecurring = 0;
    int m_nIgnoreYear = 0;               // the year is not shown (nor sent)
    int m_nSend = 0;
    int m_nLanguageOffset = 0;

private:
    // What a loading archive makes: Serialize sets every stored field, so nothing is
    // worked out (no clock read) for each of tens of thousands of records.
    struct Unread {};
    explicit CFesto(Unread) {}
};
