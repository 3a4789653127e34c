// Small records and a small store for the template's tests.
#pragma once

#include "testitem.h"

#include <storecommon/store.h>

#include <string>

// Records alive now, to see that a failed read destroys each exactly once.
extern int g_liveTestRecords;

// A record of schema 2 (1 is still read: it lacks the text).
class CTestRec : public px::Persistent {
    PX_DECLARE_SERIAL(CTestRec)
public:
    CTestRec() { ++g_liveTestRecords; }
    CTestRec(int value, std::string text) : m_nValue(value), m_strText(std::move(text)) { ++g_liveTestRecords; }
    CTestRec(const CTestRec& other) : px::Persistent(other), m_nValue(other.m_nValue), m_strText(other.m_strText) {
        ++g_liveTestRecords;
    }
    ~CTestRec() override { --g_liveTestRecords; }
    void Serialize(px::Archive& ar) override;
    int m_nValue = 0;
    std::string m_strText;
};

// A record that holds a list of CTestRec (like a group of contacts).
class CTestGroup : public px::Persistent {
    PX_DECLARE_SERIAL(CTestGroup)
public:
    void Serialize(px::Archive& ar) override;
    std::string m_strName;
    CObjectList<CTestRec> m_members;
};

// A record that owns the records of its list and destroys them itself (as the
// workouts file's object does), so it forgets them when a read fails.
class CTestOwner : public px::Persistent {
    PX_DECLARE_SERIAL(CTestOwner)
public:
    ~CTestOwner() override { px::DestroyObjects(m_members); }
    void ForgetLoaded() override { m_members.clear(); }
    void Serialize(px::Archive& ar) override;
    CObjectList<CTestRec> m_members;
};

// Every class above and the add-in descriptor: what the archive tests may read.
const px::ClassTable& testClasses();

// The test store's texts: caption 1, read error 2, write error 3 and another warning 4,
// in English and French (+1000).
const px::StringTable& testStoreTexts();

// A store of CTestRec, file "test.bin" / "test%i.bin", version 3 (2 is read without
// the trailing number), data type 10.
class CTestStore : public CStoreBase {
public:
    CTestStore()
        : CStoreBase({"test", ".bin"}, {&CTestGroup::classInfo, &CTestRec::classInfo}, px::addin::kContacts,
                     {.table = testStoreTexts, .caption = 1, .readError = 2, .writeError = 3}) {}
    ~CTestStore() override { FreeMemory(); }

    int LoadData(int instance, int loadAddIns, int runAutomaticImport, int languageOffset) {
        return LoadStandard(instance, loadAddIns, runAutomaticImport, languageOffset);
    }
    void Serialize(px::Archive& ar) override;
    void CreateNew();
    void FreeMemory() {
        for (CTestGroup* g : m_groups) px::DestroyObjects(g->m_members);
        px::DestroyObjects(m_groups);
        px::DestroyObjects(m_records);
        FreeAddInLists();
    }
    void AddImportData(TEST_IMPORT_ITEM* items, int count, int save);
    void ImportRecords();
    using CStoreBase::AutoImportSource;
    using CStoreBase::Warn;

    std::uint16_t m_wVersion = 3;
    int m_nHeader = 7;
    int m_nTrailer = 0;
    CObjectList<CTestRec> m_records;
    CObjectList<CTestGroup> m_groups;

    // What the hooks saw.
    int createNewCalls = 0;
    int autoImportCalls = 0;
    int loadedCalls = 0;
    bool migrateOnCreate = false;
    int samples = 1;

protected:
    void OnEmptyLists() override {
        m_records.clear();
        m_groups.clear();
    }
    void OnResetHeader() override {
        m_wVersion = 3;
        m_nHeader = 7;
        m_nTrailer = 0;
    }
    void OnCreateNew() override { CreateNew(); }
    void OnAutomaticImport() override { ImportRecords(); }
    void OnLoaded() override { ++loadedCalls; }
};

void freeTestItemTexts(TEST_IMPORT_ITEM& item);
