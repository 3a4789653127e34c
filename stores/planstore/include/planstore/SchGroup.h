// One schedule: a named list of entries inside a schedule set.
#pragma once

#include <planstore/SchItem.h>

#include <storecommon/archive.h>
#include <storecommon/sortableoblist.h>

#include <cstdint>
#include <string>

class CSchGroup : public px::Persistent {
    PX_DECLARE_SERIAL(CSchGroup)
public:
    // Takes the user's language offset (GetLanguageOffset).
    CSchGroup();
    // Deep copies: every entry is copied into a new object owned by the copy; the
    // send flag and the id are kept.
    explicit CSchGroup(const CSchGroup* other);
    CSchGroup(const CSchGroup& other) : CSchGroup(&other) {}
    // Replaces this schedule's entries (destroying them) by copies of other's.
    CSchGroup& operator=(const CSchGroup& other);
    // Frees only the schedule's own fields: the entries are the store's (FreeMemory).
    ~CSchGroup() override = default;

    // Schema 1: name, id, entries, send flag.
    void Serialize(px::Archive& ar) override;

    // Appends n entries "SAMPLE #1", "SAMPLE #2", ... with indexes from 0, day of
    // week 0 and the current date and time.
    void CreateNew(unsigned long n);

    // Reorder the entries; the indexes stay as they are.
    void SortByDate();
    void SortByDOWTime();
    void SortByDateTime();

    // The offset of the language the user chose for the brand in Default.ini.
    static int GetLanguageOffset();

    std::string m_strName;
    std::uint16_t m_nID = 0;   // unique within its set when an import made it
    CSortableObList<CSchItem> m_entries;
    int m_nSend = 0;
    int m_nLanguageOffset = 0;

private:
    void copyFrom(const CSchGroup& other);
};
