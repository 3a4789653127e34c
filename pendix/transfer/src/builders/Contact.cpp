// The contacts marked to send, in the phone book's order: each number an entry of
// its own, all under the contact's ordinal.
#include "Builders.h"

#include "../TransferInternal.h"
#include "../TransferStrings.h"

#include <dialbook/PhoneData.h>

#include <cstring>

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

// The phone types a label is known for.
constexpr int kTypes = 19;

// A text of a ContactsToSend: its length, its bytes, a NUL.
std::size_t textBytes(std::string_view text) { return sizeof(std::uint32_t) + text.size() + 1; }
char* putText(char* at, std::string_view text) {
    const auto size = static_cast<std::uint32_t>(text.size());
    std::memcpy(at, &size, sizeof size);
    at += sizeof size;
    if (!text.empty()) std::memcpy(at, text.data(), text.size());
    at += text.size();
    *at++ = '\0';
    return at;
}
std::string_view getText(const char*& at) {
    std::uint32_t size;
    std::memcpy(&size, at, sizeof size);
    at += sizeof size;
    const std::string_view text(at, size);
    at += size + 1;
    return text;
}
constexpr unsigned char kOwnLine = 0x80;
constexpr unsigned char kNoLabel = 0xFF;

// The walk both builds share: the lines in the watch's order, until the limit.
class Queue {
public:
    Queue(const BuildContext& c, BYTE slot) : c_(c), slot_(slot), limit_(c.option(LORX_OPT_MAX_CONTACTS)) {
        // The labels of the phone types, looked up once for the whole book.
        for (int type = 0; type < kTypes; ++type)
            labels_[type] = strings().get(kStrPhoneLabelFirst + type, c.languageOffset);
    }
    // The limit is tested before each contact, so the numbers of the last one may
    // pass it: false once it is reached.
    bool room() const { return counter_ < limit_; }
    void add(const ContactLine& contact) {
        LORX_CONTACT_ITEM item{};
        item.ordinal = counter_;
        item.flags = 0;
        item.name = textOf(contact.line);
        item.nameLength = static_cast<int32_t>(contact.line.size());
        if (contact.numbers == 0) {
            item.label = textOf(none_);
            item.labelLength = 0;
            item.number = textOf(none_);
            item.numberLength = 0;
            c_.lorx->AddItem(LORX_ITEM_CONTACT, slot_, &item);
            ++counter_;
            return;
        }
        for (int i = 0; i < contact.numbers; ++i) {
            const int type = contact.types[i];
            std::string& label = type >= 0 && type < kTypes ? labels_[type] : none_;
            item.label = textOf(label);
            item.labelLength = static_cast<int32_t>(label.size());
            item.number = textOf(contact.texts[i]);
            item.numberLength = static_cast<int32_t>(contact.texts[i].size());
            c_.lorx->AddItem(LORX_ITEM_CONTACT, slot_, &item);
            ++counter_;
        }
    }

private:
    const BuildContext& c_;
    BYTE slot_;
    int limit_;
    uint16_t counter_ = 0;
    std::string labels_[kTypes];
    std::string none_;
};

}}  // namespace

void ContactLine::describe(const CContact& contact) {
    line.assign(contact.m_strDisplayName);
    if (contact.m_nSendEmail && !contact.m_strEmail.empty()) line.append("  ").append(contact.m_strEmail);
    if (contact.m_nSendNote) {
        for (const px::Text* note : {&contact.m_strNote1, &contact.m_strNote2, &contact.m_strNote3})
            if (!note->empty()) line.append("  ").append(*note);
    }
    blankControls(line);
    PX_UNIT_ID::trim(line);
    // The program adds a contact's numbers from the last to the first.
    numbers = 0;
    for (int i = CContact::kPhoneCount - 1; i >= 0; --i) {
        const CPhoneEntry& phone = contact.m_phones[i];
        if (!phone.m_nSend) continue;
        types[numbers] = phone.m_nType;
        texts[numbers] = std::string_view(phone.m_strNumber.c_str(), phone.m_strNumber.size());
        ++numbers;
    }
}

void ContactsToSend::Take(const CContact& contact) {
    ++taken_;
    if (!contact.m_nSend) return;
    scratch_.describe(contact);
    const std::string_view display(contact.m_strDisplayName);
    const bool ownLine = scratch_.line != display;
    std::size_t n = PX_UNIT_ID::textBytes(display) + 1 + (ownLine ? PX_UNIT_ID::textBytes(scratch_.line) : 0);
    for (int i = 0; i < scratch_.numbers; ++i) n += 1 + PX_UNIT_ID::textBytes(scratch_.texts[i]);
    char* const start = bytes_.room(n);
    char* at = PX_UNIT_ID::putText(start, display);
    *at++ = static_cast<char>(scratch_.numbers | (ownLine ? PX_UNIT_ID::kOwnLine : 0));
    if (ownLine) at = PX_UNIT_ID::putText(at, scratch_.line);
    for (int i = 0; i < scratch_.numbers; ++i) {
        const int type = scratch_.types[i];
        *at++ = static_cast<char>(type >= 0 && type < PX_UNIT_ID::kTypes ? type : PX_UNIT_ID::kNoLabel);
        at = PX_UNIT_ID::putText(at, scratch_.texts[i]);
    }
    at_.push_back(start);
    bytes_.take(n);
}

std::vector<std::string_view> ContactsToSend::displayNames() const {
    std::vector<std::string_view> names;
    names.reserve(at_.size());
    for (const char* at : at_) names.push_back(PX_UNIT_ID::getText(at));
    return names;
}

void ContactsToSend::line(std::size_t i, ContactLine& out) const {
    const char* at = at_[i];
    const std::string_view display = PX_UNIT_ID::getText(at);
    const auto head = static_cast<unsigned char>(*at++);
    out.line.assign((head & PX_UNIT_ID::kOwnLine) ? PX_UNIT_ID::getText(at) : display);
    out.numbers = head & ~PX_UNIT_ID::kOwnLine;
    for (int n = 0; n < out.numbers; ++n) {
        const auto label = static_cast<unsigned char>(*at++);
        out.types[n] = label == PX_UNIT_ID::kNoLabel ? -1 : label;
        out.texts[n] = PX_UNIT_ID::getText(at);
    }
}

void ContactBuilder::Build(const BuildContext& c, const BuildTarget& t, CPhoneData* store) {
    // The watch's order is walked over a sorted copy of the list: the store keeps the
    // order it was read in, which is where its records lie in memory, so whoever walks
    // it next (freeing it, at the latest) walks the memory in order.
    std::vector<CContact*> order(store->m_contactList);
    CPhoneData::SortByDisplayName(order, CContact::SortDirectionSetting() == 1);

    PX_UNIT_ID::Queue queue(c, t.slot);
    ContactLine contact;
    const auto fetchTexts = [](const CContact& contact) {
        fetchText(contact.m_strDisplayName);
        if (contact.m_nSendEmail) fetchText(contact.m_strEmail);
    };
    walkFetching(order, fetchTexts, [&](CContact* record) {
        if (!queue.room()) return false;
        if (!record || !record->m_nSend) return true;
        contact.describe(*record);
        queue.add(contact);
        return true;
    });
    c.lorx->AddApp(LORX_ITEM_CONTACT, t.slot, t.mode->m_nProtected, AppName(t.mode).c_str());
}

void ContactBuilder::Build(const BuildContext& c, const BuildTarget& t, const ContactsToSend& book) {
    // The contacts not marked to send are not kept: they take no entry, so the others'
    // order among themselves is the whole book's.
    const std::vector<std::uint32_t> order =
        CPhoneData::DisplayNameOrder(book.displayNames(), CContact::SortDirectionSetting() == 1);
    PX_UNIT_ID::Queue queue(c, t.slot);
    ContactLine contact;
    // The book's order is not the order its lines lie in.
    constexpr std::size_t ahead = 8;
    for (std::size_t at = 0; at < order.size(); ++at) {
        if (!queue.room()) break;
        if (at + ahead < order.size()) book.fetch(order[at + ahead]);
        book.line(order[at], contact);
        queue.add(contact);
    }
    c.lorx->AddApp(LORX_ITEM_CONTACT, t.slot, t.mode->m_nProtected, AppName(t.mode).c_str());
}

}  // namespace transfer
