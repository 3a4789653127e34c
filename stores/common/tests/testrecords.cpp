/*
 * Stores and loads the test records and the test store through a px::Archive, and gives the store
 * its sample, migrated and imported records. Each Serialize handles both directions, so fields
 * must be read in exactly the order they were written. CreateNew, the legacy migration and the
 * import all append to the same m_records, and CreateNew ends by saving the store.
 */
#include "testrecords.h"

#include <platform/paths.h>

PX_IMPLEMENT_SERIAL(CTestRec, 2)
PX_IMPLEMENT_SERIAL(CTestGroup, 1)
PX_IMPLEMENT_SERIAL(CTestOwner, 1)

int g_liveTestRecords = 0;

const px::ClassTable& testClasses() {
    static const px::ClassTable table{&CTestRec::classInfo, &CTestGroup::classInfo, &CTestOwner::classInfo,
                                      &CAddInData::classInfo};
    return table;
}

void CTestOwner::Serialize(px::Archive& ar) {
    if (ar.IsStoring())
        ar.WriteList(m_members);
    else
        ar.ReadList(m_members);
}

const px::StringTable& testStoreTexts() {
    static const px::StringTable table = [] {
        px::StringTable t;
        t.addUtf8(0, {{1, "Test"},
                      {2, "Unknown version or corrupt data file."},
                      {3, "Error opening data file."},
                      {4, "Some dates were replaced."}});
        // French has no text 3, the write error.
        t.addUtf8(1, {{1, "Essai"}, {2, "Fichier endommagé."}, {4, "Dates remplacées."}});
        return t;
    }();
    return table;
}

void CTestRec::Serialize(px::Archive& ar) {
    if (ar.IsStoring()) {
        ar << m_nValue << m_strText;
        return;
    }
    // Schema 1 ends after the number, so m_strText keeps the value it had; reading a string there
    // would consume bytes of whatever follows.
    switch (ar.GetObjectSchema()) {
    case 1: ar >> m_nValue; break;
    case 2: ar >> m_nValue >> m_strText; break;
    default:
        throw px::ArchiveError(px::ArchiveError::UnknownSchema, "CTestRec");
    }
}

void CTestGroup::Serialize(px::Archive& ar) {
    if (ar.IsStoring()) {
        ar << m_strName;
        ar.WriteList(m_members);
    } else {
        ar >> m_strName;
        ar.ReadList(m_members);
    }
}

void CTestStore::Serialize(px::Archive& ar) {
    if (ar.IsStoring()) {
        // Saving always writes the newest layout, so a store loaded from version 2 goes out as
        // version 3 with a trailer.
        m_wVersion = 3;
        ar << m_wVersion << m_nHeader;
        ar.WriteList(m_groups);
        ar.WriteList(m_records);
        ar.WriteList(m_autoImportList);
        ar << m_nTrailer;
        return;
    }
    ar >> m_wVersion;
    // Checked before anything else is read, since the layout of the remaining bytes depends on the
    // version: 2 and 3 pass, 4 throws.
    if (m_wVersion < 2 || m_wVersion > 3)
        throw px::unknownFileVersion(m_wVersion, 3, "test store version");
    ar >> m_nHeader;
    ar.ReadList(m_groups);
    ar.ReadList(m_records);
    ar.ReadList(m_autoImportList);
    if (m_wVersion >= 3) ar >> m_nTrailer;
}

void CTestStore::CreateNew() {
    ++createNewCalls;
    if (migrateOnCreate && m_records.empty()) {
        MigrateLegacy({{px::legacy::Kind::PhoneLines, [this](const std::string& path) {
                            auto bytes = px::paths::readFile(path);
                            // -1 tells an unreadable file apart from a readable one without
                            // matches, which gives 0.
                            if (!bytes) return -1;
                            int n = 0;
                            for (std::size_t at = bytes->find("P0"); at != std::string::npos;
                                 at = bytes->find("P0", at + 1)) {
                                m_records.push_back(new CTestRec(n, "phone"));
                                ++n;
                            }
                            return n;
                        }}});
    }
    // Samples join only when migration added nothing; with samples at 2 their values are 100 and
    // 101.
    if (m_records.empty())
        for (int i = 0; i < samples; ++i) m_records.push_back(new CTestRec(100 + i, "sample"));
    SaveData();
}

void CTestStore::AddImportData(TEST_IMPORT_ITEM* items, int count, int save) {
    // A textLength of 0 or less gives an empty string without touching the text pointer.
    for (int i = 0; i < count; ++i)
        m_records.push_back(new CTestRec(items[i].value,
                                         items[i].textLength > 0 ? items[i].text : ""));
    if (save) SaveData();
}

void CTestStore::ImportRecords() {
    ++autoImportCalls;
    RunAutomaticImport<TEST_IMPORT_ITEM>(
        [this](TEST_IMPORT_ITEM* items, int n) { AddImportData(items, n, 0); }, &freeTestItemTexts);
}

void freeTestItemTexts(TEST_IMPORT_ITEM& item) {
    px::addin::freeText(item.text, item.textLength);
    px::addin::freeText(item.key, item.keyLength);
}
