/*
 * Copies, saves, reads and orders phone-book contacts. Serialize writes one fixed field order and
 * reads it back by schema, filling in what older records lack, so that callers see the current
 * form whatever the file's age. Ordering rests on the display name, which reading may have to
 * build first, and on a direction taken from the settings file.
 */
#include <dialbook/Contact.h>

#include <platform/codec.h>
#include <platform/ini.h>
#include <platform/paths.h>

// Made unread by the archive: without the phone types a new contact starts with.
PX_IMPLEMENT_SERIAL_UNREAD(CContact, 6)

namespace { namespace PX_UNIT_ID {

// The type codes the four entries start with: work, home, cellular, pager.
constexpr int kDefaultTypes[CContact::kPhoneCount] = {16, 7, 4, 11};

}}  // namespace

// The four numbers start marked to send, while the contact's own send flag starts at 0.
CContact::CContact() {
    for (int i = 0; i < kPhoneCount; ++i) m_phones[i].m_nType = PX_UNIT_ID::kDefaultTypes[i];
}

CContact::CContact(const CContact* other) : CContact() { *this = *other; }

CContact::CContact(const CContact& other) : CContact() { *this = other; }

// The sort direction and key are left alone: an assigned-to contact keeps its own, and a
// copy-constructed one has 0. A new field must be added here by hand or copies will lose it.
CContact& CContact::operator=(const CContact& other) {
    if (this == &other) return *this;
    m_strReserved = other.m_strReserved;
    m_strFirstName = other.m_strFirstName;
    m_strLastName = other.m_strLastName;
    m_strNote1 = other.m_strNote1;
    m_strNote2 = other.m_strNote2;
    m_strNote3 = other.m_strNote3;
    m_nSend = other.m_nSend;
    m_strEmail = other.m_strEmail;
    m_nSendNote = other.m_nSendNote;
    m_nSendEmail = other.m_nSendEmail;
    m_strImportKey = other.m_strImportKey;
    m_strDisplayName = other.m_strDisplayName;
    m_nLanguageOffset = other.m_nLanguageOffset;
    m_nSourceId = other.m_nSourceId;
    for (int i = 0; i < kPhoneCount; ++i) m_phones[i] = other.m_phones[i];
    return *this;
}

// Both branches must keep the same field order. The literal zeros written after the reserved text
// and after each phone entry are the integers the reading branch discards; dropping either side
// shifts everything that follows.
void CContact::Serialize(px::Archive& ar) {
    if (ar.IsStoring()) {
        ar << m_strFirstName << m_strLastName << m_strNote1 << m_strNote2 << m_strNote3
           << m_strReserved << std::int32_t{0};
        for (const CPhoneEntry& e : m_phones)
            ar << std::int32_t{e.m_nSend} << std::int32_t{e.m_nType} << e.m_strNumber
               << std::int32_t{e.m_nReserved} << std::int32_t{0};
        ar << std::int32_t{m_nSend} << m_strEmail << std::int32_t{m_nSendNote}
           << std::int32_t{m_nSendEmail} << m_strImportKey << m_strDisplayName
           << std::int32_t{m_nSourceId};
        return;
    }

    const int schema = ar.GetObjectSchema();
    if (schema < 1 || schema > 6)
        throw px::ArchiveError(px::ArchiveError::UnknownSchema,
                               "CContact schema " + std::to_string(schema));

    ar >> m_strFirstName >> m_strLastName >> m_strNote1 >> m_strNote2 >> m_strNote3 >>
        m_strReserved;
    ar.ReadInt();  // reserved
    for (CPhoneEntry& e : m_phones) {
        e.m_nSend = ar.ReadInt();
        e.m_nType = ar.ReadInt();
        ar >> e.m_strNumber;
        e.m_nReserved = ar.ReadInt();
        ar.ReadInt();  // reserved
    }
    if (schema >= 2) {
        m_nSend = ar.ReadInt();
        ar >> m_strEmail;
        m_nSendNote = ar.ReadInt();
        m_nSendEmail = ar.ReadInt();
    } else {
        // A schema 1 record has no send flag, so its contact is marked to send.
        m_nSend = 1;
        m_strEmail.clear();
        m_nSendNote = 0;
        m_nSendEmail = 0;
    }
    if (schema >= 3)
        ar >> m_strImportKey;
    else
        m_strImportKey.clear();
    // Before schema 4 the name is built from its parts: "Doe" and "Jane" give "Doe, Jane", and a
    // single part stands alone without the comma.
    if (schema >= 4) {
        ar >> m_strDisplayName;
    } else if (m_strLastName.empty()) {
        m_strDisplayName = m_strFirstName;
    } else {
        m_strDisplayName = m_strLastName;
        if (!m_strFirstName.empty()) m_strDisplayName.append(", ").append(m_strFirstName);
    }
    if (schema <= 4) ConvertPhoneTypes();
    m_nSourceId = schema >= 6 ? ar.ReadInt() : 0;
}

// Must run once per record: old code 1 becomes 4, but a second pass would make that 9. Codes
// outside 1 to 8 become 0, so a current 16 would be lost.
void CContact::ConvertPhoneTypes() {
    static constexpr int kNew[] = {0, 4, 6, 7, 9, 11, 16, 17, 18};
    for (CPhoneEntry& e : m_phones)
        e.m_nType = (e.m_nType >= 1 && e.m_nType <= 8) ? kNew[e.m_nType] : 0;
}

// Equal names give -1 ascending and 1 descending whichever comes first, which breaks the ordering
// std::sort requires.
int CContact::CompareContactListItems(const CContact* a, const CContact* b, int direction) {
    const bool aGreater =
        px::cp1252::upper(a->m_strDisplayName) > px::cp1252::upper(b->m_strDisplayName);
    if (direction == 1) return aGreater ? 1 : -1;
    return aGreater ? -1 : 1;
}

// Reads the setting on every call; a loop should fetch the direction once and pass it in.
int CContact::CompareContactListItems(CContact* a, CContact* b) {
    return CompareContactListItems(a, b, SortDirectionSetting());
}

int CContact::SortDirectionSetting() {
    return px::ini::getInt(px::paths::programFolder() + "ORBISK.INI", "SortDir", "Contact", 1);
}
