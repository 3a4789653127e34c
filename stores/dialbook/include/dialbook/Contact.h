// One contact of the phone book: names, notes, e-mail and up to four phone numbers.
#pragma once

#include <storecommon/archive.h>
#include <storecommon/text.h>

// One of the four phone numbers of a contact.
struct CPhoneEntry {
    int m_nSend = 1;          // non-zero: the number goes to the watch
    int m_nType = 0;          // phone type code (CPhoneData::GetPhoneType)
    px::Text m_strNumber;
    int m_nReserved = 0;
};

class CContact : public px::Persistent {
    PX_DECLARE_SERIAL(CContact)
    PX_RECORDS_IN_BLOCKS
public:
    static constexpr int kPhoneCount = 4;

    CContact();
    explicit CContact(const CContact* other);
    CContact(const CContact& other);
    // Copies every field but the sort direction and sort key.
    CContact& operator=(const CContact& other);
    ~CContact() override = default;

    // Schema 6 is written; schemas 1 to 6 are read (older ones get their defaults,
    // a display name built from the names, and the old phone type codes converted).
    void Serialize(px::Archive& ar) override;

    // Old phone type codes (schemas 1 to 4) to the current ones.
    void ConvertPhoneTypes();

    // Compares the display names without regard to case. Direction 1: ascending,
    // equal names keep their order under the stable insertion sort; any other value:
    // descending. Never 0.
    static int CompareContactListItems(const CContact* a, const CContact* b, int direction);
    // The same with the direction read from ORBISK.INI [SortDir] Contact (default 1).
    static int CompareContactListItems(CContact* a, CContact* b);
    // ORBISK.INI [SortDir] Contact of the program folder, default 1.
    static int SortDirectionSetting();

    px::Text m_strReserved;        // kept unchanged; imports empty it
    px::Text m_strFirstName;
    px::Text m_strLastName;
    px::Text m_strNote1;
    px::Text m_strNote2;
    px::Text m_strNote3;
    int m_nSend = 0;               // non-zero: the contact goes to the watch
    px::Text m_strEmail;
    int m_nSendNote = 0;
    int m_nSendEmail = 0;
    px::Text m_strImportKey;       // the import source's identifier; empty when made by hand
    px::Text m_strDisplayName;     // shown, sent and sorted by
    int m_nLanguageOffset = 0;     // not saved
    int m_nSourceId = 0;           // goes with the import key
    int m_nSortDirection = 0;      // not saved; set by AddImportData from ORBISK.INI
    int m_nSortKey = 0;            // not saved; likewise
    CPhoneEntry m_phones[kPhoneCount];

private:
    struct Unread {};
    explicit CContact(Unread) {}
};
