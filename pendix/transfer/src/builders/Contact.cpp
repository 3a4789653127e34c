// The contacts marked to send, in the phone book's order: each number an entry of
// its own, all under the contact's ordinal.
#include "Builders.h"

#include "../TransferInternal.h"
#include "../TransferStrings.h"

#include <dialbook/PhoneData.h>

namespace transfer {

namespace { namespace PX_UNIT_ID {

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

// White space off both ends, in place.
void trim(std::string& s) {
    std::size_t b = 0, e = s.size();
    while (b < e && isBlank(s[b])) ++b;
    while (e > b && isBlank(s[e - 1])) --e;
    s.erase(e);
    s.erase(0, b);
}

}}  // namespace

void ContactBuilder::Build(const BuildContext& c, const BuildTarget& t, CPhoneData* store) {
    const BYTE slot = t.slot;
    const int limit = c.option(LORX_OPT_MAX_CONTACTS);
    // The watch's order is walked over a sorted copy of the list: the store keeps the
    // order it was read in, which is where its records lie in memory, so whoever walks
    // it next (freeing it, at the latest) walks the memory in order.
    std::vector<CContact*> order(store->m_contactList);
    CPhoneData::SortByDisplayName(order, CContact::SortDirectionSetting() == 1);

    // The labels of the phone types, looked up once for the whole book.
    constexpr int kTypes = 19;
    std::string labels[kTypes];
    for (int type = 0; type < kTypes; ++type) labels[type] = strings().get(kStrPhoneLabelFirst + type, c.languageOffset);

    // One buffer for every name; a label and a number go as they are kept (the device
    // link copies what it is given and never writes to it).
    std::string name, none;
    uint16_t counter = 0;
    const auto fetchTexts = [](const CContact& contact) {
        fetchText(contact.m_strDisplayName);
        if (contact.m_nSendEmail) fetchText(contact.m_strEmail);
    };
    walkFetching(order, fetchTexts, [&](CContact* contact) {
        // The limit is tested before each contact, so the numbers of the last one may
        // pass it.
        if (counter >= limit) return false;
        if (!contact || !contact->m_nSend) return true;

        name.assign(contact->m_strDisplayName);
        if (contact->m_nSendEmail && !contact->m_strEmail.empty()) name.append("  ").append(contact->m_strEmail);
        if (contact->m_nSendNote) {
            for (const px::Text* note :
                 {&contact->m_strNote1, &contact->m_strNote2, &contact->m_strNote3})
                if (!note->empty()) name.append("  ").append(*note);
        }
        blankControls(name);
        PX_UNIT_ID::trim(name);

        const uint16_t ordinal = counter;
        bool anyNumber = false;
        for (const CPhoneEntry& phone : contact->m_phones)
            if (phone.m_nSend) anyNumber = true;

        LORX_CONTACT_ITEM item{};
        item.ordinal = ordinal;
        item.flags = 0;
        if (!anyNumber) {
            item.name = textOf(name);
            item.nameLength = static_cast<int32_t>(name.size());
            item.label = textOf(none);
            item.labelLength = 0;
            item.number = textOf(none);
            item.numberLength = 0;
            c.lorx->AddItem(LORX_ITEM_CONTACT, slot, &item);
            ++counter;
            return true;
        }
        for (int i = CContact::kPhoneCount - 1; i >= 0; --i) {
            CPhoneEntry& phone = contact->m_phones[i];
            if (!phone.m_nSend) continue;
            const int type = phone.m_nType;
            std::string& label = type >= 0 && type < kTypes ? labels[type] : none;
            px::Text& number = phone.m_strNumber;
            item.name = textOf(name);
            item.nameLength = static_cast<int32_t>(name.size());
            item.label = textOf(label);
            item.labelLength = static_cast<int32_t>(label.size());
            item.number = textOf(number);
            item.numberLength = static_cast<int32_t>(number.size());
            c.lorx->AddItem(LORX_ITEM_CONTACT, slot, &item);
            ++counter;
        }
        return true;
    });
    c.lorx->AddApp(LORX_ITEM_CONTACT, slot, t.mode->m_nProtected, AppName(t.mode).c_str());
}

}  // namespace transfer
