// One schedule set: schedules of one kind (type) under one watch label.
#pragma once

#include <planstore/SchGroup.h>

#include <storecommon/archive.h>

#include <cstdint>
#include <string>

class CSchList : public px::Persistent {
    PX_DECLARE_SERIAL(CSchList)
public:
    enum Type { DateOnly = 1, DayAndTime = 2, DateAndTime = 3 };

    // Takes the user's language offset (GetLanguageOffset).
    CSchList();
    // Deep copies of every schedule with its entries. A copy is never marked for
    // sending, whatever the original was.
    explicit CSchList(const CSchList* other);
    CSchList(const CSchList& other) : CSchList(&other) {}
    // Replaces this set's schedules (destroying them and their entries) by copies.
    CSchList& operator=(const CSchList& other);
    // Frees only the set's own fields: the schedules are the store's (FreeMemory).
    ~CSchList() override = default;

    // Schema 1: send, name, member description, type, spare value, set number,
    // schedules.
    void Serialize(px::Archive& ar) override;

    // Appends n schedules named "Sample Schedule", id 0, not sent, one entry each.
    void CreateNew(unsigned long n);
    // 0 for a set without schedules, else the highest schedule id plus 1.
    std::uint16_t GetNextGroupID() const;

    static int GetLanguageOffset();

    int m_nSend = 0;
    std::string m_strName;
    std::string m_strMemberDescription;  // the label the watch shows for the schedules
    int m_nType = DateAndTime;
    std::uint16_t m_nSpare = 0;          // stored; the store sets it to 0
    CObjectList<CSchGroup> m_schedules;
    int m_nSetNumber = 0;
    int m_nLanguageOffset = 0;

private:
    void copyFrom(const CSchList& other);
};
