#include "phone/contactrules.h"

#include <editorcommon/upperkey.h>
#include <platform/codec.h>

#include <algorithm>
#include <utility>

namespace phone {

const int kPhoneTypeStrings[kPhoneTypeCount] = {50176, 50177, 50178, 50179, 50180, 50181, 50182,
                                                50003, 50183, 50004, 50184, 50005, 50185, 50186,
                                                50187, 50188, 50006, 50007, 50008};

namespace { namespace PX_UNIT_ID {

// What a contact sorts by, read once a contact and not once a comparison.
struct ContactKey {
    ContactKey(const CContact& c, int languageOffset) : name(c.m_strDisplayName, languageOffset), send(c.m_nSend), type(c.m_phones[0].m_nType) {}
    px::module::UpperKey name;
    int send, type;
};

// Three-way comparison by the keys of direction 1: -1 when a comes first.
int compareKeys(const ContactKey& a, const ContactKey& b, int column) {
    if (column == 0 && a.send != b.send) return a.send > b.send ? -1 : 1;
    if (const int c = a.name.compare(b.name); c != 0) return c < 0 ? -1 : 1;
    if (a.type != b.type) return a.type < b.type ? -1 : 1;
    return 0;
}

}}  // namespace

bool ContactBefore(const CContact& a, const CContact& b, int column, int direction, int languageOffset) {
    const int c = PX_UNIT_ID::compareKeys(PX_UNIT_ID::ContactKey(a, languageOffset), PX_UNIT_ID::ContactKey(b, languageOffset),
                                          column);
    return direction == 1 ? c < 0 : c > 0;
}

void SortContacts(std::vector<CContact*>& rows, int column, int direction, int languageOffset) {
    if (column != 0 && column != 1) return;
    // The keys move with their contacts, so a comparison reads no contact.
    std::vector<std::pair<PX_UNIT_ID::ContactKey, CContact*>> keyed;
    keyed.reserve(rows.size());
    for (CContact* c : rows) keyed.emplace_back(PX_UNIT_ID::ContactKey(*c, languageOffset), c);
    std::stable_sort(keyed.begin(), keyed.end(), [&](const auto& a, const auto& b) {
        const int c = compareKeys(a.first, b.first, column);
        return direction == 1 ? c < 0 : c > 0;
    });
    for (std::size_t i = 0; i < rows.size(); ++i) rows[i] = keyed[i].second;
}

int FieldPosition(const std::string& text, int byteIndex) {
    int pos = 0;
    for (int i = 0; i < byteIndex && i < static_cast<int>(text.size()); ++i) {
        if (text[i] == '\r' && i + 1 < static_cast<int>(text.size()) && text[i + 1] == '\n') {
            if (i + 1 < byteIndex) ++i;  // the pair is one position
        }
        ++pos;
    }
    return pos;
}

namespace { namespace PX_UNIT_ID {
// Positions of a field: a CR LF pair is one.
int fieldLength(const std::string& text) { return FieldPosition(text, static_cast<int>(text.size())); }
}}  // namespace

int NameGreyStart(const std::string& name, int nameLimit) {
    if (nameLimit < 0) nameLimit = 0;
    if (static_cast<int>(name.size()) <= nameLimit) return -1;
    return FieldPosition(name, nameLimit);
}

int EmailGreyStart(const std::string& name, const std::string& email) {
    const int n = static_cast<int>(name.size());
    const int e = static_cast<int>(email.size());
    if (email.empty()) return -1;
    if (n + 2 >= 101) return 0;
    if (n + e > 100) return FieldPosition(email, 100 - (n + 2));
    return -1;
}

int AddressGreyStart(const std::string& name, const std::string& email, const std::string& address) {
    if (address.empty()) return -1;
    const int p = static_cast<int>(name.size() + email.size()) + 4;
    if (p >= 101) return 0;
    // Walk the field's positions; every tab, lone CR or lone LF before the limit moves it.
    int limit = 100 - p;
    int pos = 0;
    const int size = static_cast<int>(address.size());
    for (int i = 0; i < size && pos < limit; ++i, ++pos) {
        const char ch = address[i];
        if (ch == '\r' && i + 1 < size && address[i + 1] == '\n') {
            ++i;  // a CR LF is one counted position
            continue;
        }
        if (ch == '\t' || ch == '\r' || ch == '\n') ++limit;
    }
    return limit < PX_UNIT_ID::fieldLength(address) ? limit : -1;
}

std::string JoinAddress(const CContact& c) {
    std::string text = c.m_strNote1.str() + "\r\n" + c.m_strNote2.str() + "\r\n" + c.m_strNote3.str();
    const auto end = text.find_last_not_of(" \t\r\n\v\f");
    text.erase(end == std::string::npos ? 0 : end + 1);
    return text;
}

void SplitAddress(const std::string& text, CContact& c) {
    const auto first = text.find("\r\n");
    if (first == std::string::npos) {
        c.m_strNote1 = text;
        c.m_strNote2.clear();
        c.m_strNote3.clear();
        return;
    }
    c.m_strNote1 = text.substr(0, first);
    const auto second = text.find("\r\n", first + 2);
    if (second == std::string::npos) {
        c.m_strNote2 = text.substr(first + 2);
        c.m_strNote3.clear();
        return;
    }
    c.m_strNote2 = text.substr(first + 2, second - first - 2);
    c.m_strNote3 = text.substr(second + 2);
}

}  // namespace phone
