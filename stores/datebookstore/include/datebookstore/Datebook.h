// One appointment: a message at a date and time, with its recurrence and alert.
#pragma once

#include <storecommon/archive.h>

#include <platform/oledate.h>

#include <string>

class CDatebook : public px::Persistent {
    PX_DECLARE_SERIAL(CDatebook)
    PX_RECORDS_IN_BLOCKS
public:
    enum Recurrence {
        OneTime = 0,
        Daily = 1,
        Weekdays = 2,
        Weekends = 3,
        Weekly = 11,
        Monthly = 12,
        Yearly = 13,
    };

    // Ordinal 1, one-time, not armed, not sent, tomorrow at this hour (minutes and
    // seconds 0).
    CDatebook();
    // Copy every field but the entry type, which the copy starts at 0 (or keeps, for
    // an assignment).
    explicit CDatebook(const CDatebook* other) : CDatebook(*other) {}
    CDatebook(const CDatebook& other);
    CDatebook& operator=(const CDatebook& other);
    ~CDatebook() override = default;

    // Schema 3: ordinal, message, date and time, recurrence, alert, armed, spare value,
    // send, source id. Schema 1 lacks the last two, schema 2 the source id.
    void Serialize(px::Archive& ar) override;

    int m_nOrdinal = 1;          // a 16-bit value: the appointment within its store and on the watch
    std::string m_strMessage;
    int m_nEntryType = 0;        // an import record's status; not copied, not stored
    int m_nRecurrence = OneTime;
    int m_nAlert = 0;            // index 0..15 of the alert lead time
    int m_nArmed = 0;            // the alert is on
    px::OleDateTime m_dtDateTime;
    int m_nSpare = 0;            // copied and stored; read by nothing
    int m_nSend = 0;
    std::string m_strSourceId;   // the importer's id of the item it came from; empty otherwise
    int m_nLanguageOffset = 0;

private:
    // What a loading archive makes: Serialize sets every stored field, so nothing is
    // worked out (no clock read) for each of tens of thousands of records.
    struct Unread {};
    explicit CDatebook(Unread) {}
    void copyFrom(const CDatebook& other);
};
