// A group of contacts, as older phone-book files hold them. The store never makes
// groups: it flattens them into the contact list when it reads a file.
#pragma once

#include <dialbook/Contact.h>
#include <storecommon/archive.h>

#include <string>

class CGroup : public px::Persistent {
    PX_DECLARE_SERIAL(CGroup)
public:
    CGroup() = default;
    ~CGroup() override = default;  // members belong to the store (see FreeMemory)

    // Schema 1: name, the two values, a reserved 0, the member list.
    void Serialize(px::Archive& ar) override;

    std::string m_strName;
    int m_nValue1 = 0;
    int m_nValue2 = 0;
    CObjectList<CContact> m_memberList;
};
