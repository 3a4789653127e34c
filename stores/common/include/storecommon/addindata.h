// One importer add-in known to a store (stored in the store file's automatic-import
// list, and listed fresh from the AddIns folder by the add-in scans).
#pragma once

#include <storecommon/archive.h>

#include <string>

class CAddInData : public px::Persistent {
    PX_DECLARE_SERIAL(CAddInData)
public:
    CAddInData() = default;
    explicit CAddInData(const CAddInData* other) { *this = *other; }
    CAddInData(const CAddInData& other) = default;
    CAddInData& operator=(const CAddInData& other) = default;
    ~CAddInData() override = default;

    // Schema 1: index, library file, name, description, flag. Any other schema makes
    // the file unreadable (ArchiveError UnknownSchema).
    void Serialize(px::Archive& ar) override;

    int m_nIndex = -1;            // kept and written; the editors' add-in dialogs use it
    std::string m_strLibrary;     // full path of the add-in library as stored
    std::string m_strName;        // display name (up to 259 characters)
    std::string m_strDescription; // up to 519 characters
    int m_nFlag = 0;              // kept and written like the index
    int m_nLanguageOffset = 0;    // of the store that made it; not written
};
