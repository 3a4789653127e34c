// The contacts marked to send, in the phone book's order: each number an entry of
// its own, all under the contact's ordinal.
#include "Builders.h"

#include "../TransferInternal.h"
#include "../TransferStrings.h"

#include <dialbook/PhoneData.h>

#include <platform/codec.h>

#include <algorithm>

namespace transfer {

namespace { namespace PX_UNIT_ID {

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

std::string trimmed(const std::string& s) {
    std::size_t b = 0, e = s.size();
    while (b < e && isBlank(s[b])) ++b;
    while (e > b && isBlank(s[e - 1])) --e;
    return s.substr(b, e - b);
}

}}  // namespace

void ContactBuilder::SortContacts(CPhoneData* store) {
    // The phone book's own sort is an insertion sort, fine for a list that is nearly in
    // order but quadratic for one that is not (a phone book whose sort direction was
    // just turned round); the meter runs this on every change of the mode list. This
    // gives the very same order: the same keys and direction, ties as the insertion
    // sort leaves them (in their order ascending, turned round descending).
    auto& list = store->m_contactList;
    const bool ascending = CContact::SortDirectionSetting() == 1;
    std::vector<std::pair<std::string, CContact*>> keyed;
    keyed.reserve(list.size());
    for (CContact* c : list) keyed.emplace_back(c ? px::cp1252::upper(c->m_strDisplayName) : std::string(), c);
    if (ascending) {
        std::stable_sort(keyed.begin(), keyed.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
    } else {
        std::reverse(keyed.begin(), keyed.end());
        std::stable_sort(keyed.begin(), keyed.end(),
                         [](const auto& a, const auto& b) { return a.first > b.first; });
    }
    for (std::size_t i = 0; i < keyed.size(); ++i) list[i] = keyed[i].second;
}

void ContactBuilder::Build(const BuildContext& c, const BuildTarget& t, CPhoneData* store) {
    const BYTE slot = t.slot;
    const int limit = c.option(LORX_OPT_MAX_CONTACTS);
    SortContacts(store);
    uint16_t counter = 0;
    for (CContact* contact : store->m_contactList) {
        // The limit is tested before each contact, so the numbers of the last one may
        // pass it.
        if (counter >= limit) break;
        if (!contact || !contact->m_nSend) continue;

        std::string name = contact->m_strDisplayName;
        if (contact->m_nSendEmail && !contact->m_strEmail.empty()) name += "  " + contact->m_strEmail;
        if (contact->m_nSendNote) {
            for (const std::string* note :
                 {&contact->m_strNote1, &contact->m_strNote2, &contact->m_strNote3})
                if (!note->empty()) name += "  " + *note;
        }
        blankControls(name);
        name = PX_UNIT_ID::trimmed(name);

        const uint16_t ordinal = counter;
        bool anyNumber = false;
        for (const CPhoneEntry& phone : contact->m_phones)
            if (phone.m_nSend) anyNumber = true;

        if (!anyNumber) {
            std::string empty;
            LORX_CONTACT_ITEM item{};
            item.ordinal = ordinal;
            item.name = textOf(name);
            item.nameLength = static_cast<int32_t>(name.size());
            item.label = textOf(empty);
            item.labelLength = 0;
            item.number = textOf(empty);
            item.numberLength = 0;
            item.flags = 0;
            c.lorx->AddItem(LORX_ITEM_CONTACT, slot, &item);
            ++counter;
            continue;
        }
        for (int i = CContact::kPhoneCount - 1; i >= 0; --i) {
            const CPhoneEntry& phone = contact->m_phones[i];
            if (!phone.m_nSend) continue;
            const int type = phone.m_nType;
            std::string label = type >= 0 && type <= 18
                                    ? strings().get(kStrPhoneLabelFirst + type, c.languageOffset)
                                    : std::string();
            std::string number = phone.m_strNumber;
            LORX_CONTACT_ITEM item{};
            item.ordinal = ordinal;
            item.name = textOf(name);
            item.nameLength = static_cast<int32_t>(name.size());
            item.label = textOf(label);
            item.labelLength = static_cast<int32_t>(label.size());
            item.number = textOf(number);
            item.numberLength = static_cast<int32_t>(number.size());
            item.flags = 0;
            c.lorx->AddItem(LORX_ITEM_CONTACT, slot, &item);
            ++counter;
        }
    }
    c.lorx->AddApp(LORX_ITEM_CONTACT, slot, t.mode->m_nProtected, AppName(t.mode).c_str());
}

}  // namespace transfer
