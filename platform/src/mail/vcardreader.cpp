// vCard 2.1, 3.0 and 4.0 cards into contacts and persons. Old cards bring quoted-printable
// values with soft line breaks and a CHARSET parameter; newer ones UTF-8 and TYPE lists.
#include "values.h"

#include <platform/contentline.h>

#include <algorithm>
#include <initializer_list>

namespace px::mail::files {

namespace {

using contentline::equalsNoCase;
using contentline::hasType;

std::string_view trimmed(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

bool anyType(std::string_view params, std::initializer_list<std::string_view> tokens) {
    for (std::string_view t : tokens)
        if (hasType(params, t)) return true;
    return false;
}

// Where a TEL line's number goes, by its types: the first row whose types all appear
// gives the kinds to try in turn, the next free one taking the number; a number whose
// kinds are all taken (or that names none of these types) goes to the kinds every number
// may fall back on. A list without some kinds (the address book has no second home or
// business number and no other fax) skips them, so a number is left out only when every
// kind that could hold it is taken.
struct PhoneRule {
    std::initializer_list<std::string_view> anyOf;  // one of these types...
    std::string_view alsoNeeds;                      // ...and this one when not empty
    std::initializer_list<Phone> kinds;
};
const PhoneRule kPhoneRules[] = {
    {{"fax"}, "home", {Phone::HomeFax, Phone::OtherFax}},
    {{"fax"}, "work", {Phone::BusinessFax, Phone::OtherFax}},
    {{"fax"}, "", {Phone::OtherFax, Phone::BusinessFax, Phone::HomeFax}},
    {{"pager"}, "", {Phone::Pager}},
    {{"cell", "mobile", "iphone"}, "", {Phone::Mobile, Phone::Car}},
    {{"car", "x-evolution-car"}, "", {Phone::Car, Phone::Mobile}},
    {{"isdn", "x-evolution-isdn"}, "", {Phone::Isdn}},
    {{"x-assistant", "x-evolution-assistant", "assistant"}, "", {Phone::Assistant}},
    {{"x-callback", "x-evolution-callback", "callback"}, "", {Phone::Callback}},
    {{"x-company", "x-evolution-company", "main"}, "", {Phone::CompanyMain, Phone::Business, Phone::Business2}},
    {{"x-radio", "x-evolution-radio", "radio"}, "", {Phone::Radio}},
    {{"x-telex", "x-evolution-telex", "telex", "tlx"}, "", {Phone::Telex}},
    {{"textphone", "tty", "x-tty", "x-evolution-tty", "ttytdd"}, "", {Phone::TtyTdd}},
    {{"x-primary", "x-evolution-primary"}, "", {Phone::Primary}},
    {{"home"}, "", {Phone::Home, Phone::Home2}},
    {{"work"}, "", {Phone::Business, Phone::Business2, Phone::CompanyMain}},
};
constexpr Phone kFallbackKinds[] = {Phone::Other, Phone::Callback};
constexpr int kNoRule = -1;

// The row of the table a TEL line's parameters choose; kNoRule for none.
int phoneRule(std::string_view params) {
    if (params.empty()) return kNoRule;
    // The types once, rather than the parameters read again for every token of the table.
    const std::vector<std::string_view> types = contentline::types(params);
    auto has = [&](std::string_view token) {
        for (std::string_view t : types)
            if (equalsNoCase(t, token)) return true;
        return false;
    };
    for (std::size_t i = 0; i < std::size(kPhoneRules); ++i) {
        const PhoneRule& rule = kPhoneRules[i];
        if (std::none_of(rule.anyOf.begin(), rule.anyOf.end(), has)) continue;
        if (!rule.alsoNeeds.empty() && !has(rule.alsoNeeds)) continue;
        return static_cast<int>(i);
    }
    return kNoRule;
}

// Puts each number into its kind among those `has` allows; returns how many found none.
template <class Has, class Slot>
int placeNumbers(const std::vector<std::pair<std::string, int>>& numbers, Has has, Slot slot) {
    int dropped = 0;
    for (const auto& entry : numbers) {
        const std::string& number = entry.first;
        const int rule = entry.second;
        bool placed = false;
        auto tryKind = [&](Phone kind) {
            if (placed || !has(kind) || !slot(kind).empty()) return;
            slot(kind) = number;
            placed = true;
        };
        if (rule != kNoRule)
            for (Phone kind : kPhoneRules[rule].kinds) tryKind(kind);
        for (Phone kind : kFallbackKinds) tryKind(kind);
        if (!placed) ++dropped;
    }
    return dropped;
}

// Splits a structured value at unescaped ';' and unescapes each part.
std::vector<std::string> components(std::string_view value, std::size_t max) {
    std::vector<std::string> out;
    std::size_t from = 0;
    for (std::size_t i = 0; i <= value.size() && out.size() < max; ++i) {
        if (i < value.size() && value[i] == '\\') {
            ++i;
            continue;
        }
        if (i == value.size() || value[i] == ';') {
            out.push_back(singleLine(contentline::unescape(value.substr(from, i - from))));
            from = i + 1;
        }
    }
    out.resize(max);
    return out;
}

// An address's parts: post office box, extended, street, locality, region, code, country.
struct Address {
    std::vector<std::string> parts;
    bool present = false;

    // The client's form: the street lines, then "locality, region code", then the country.
    std::string clientForm() const {
        std::vector<std::string> lines;
        for (int i : {0, 1, 2})
            if (!parts[i].empty()) lines.push_back(parts[i]);
        std::string place = parts[3];
        if (!parts[4].empty()) place += (place.empty() ? "" : ", ") + parts[4];
        if (!parts[5].empty()) place += (place.empty() ? "" : " ") + parts[5];
        if (!place.empty()) lines.push_back(place);
        if (!parts[6].empty()) lines.push_back(parts[6]);
        std::string out;
        for (const std::string& l : lines) out += (out.empty() ? "" : "\r\n") + l;
        return out;
    }
    // The address book's six parts (street and extended in one).
    wab::AddressParts bookParts() const {
        wab::AddressParts p;
        if (!present) return p;
        std::string street = parts[2];
        if (!parts[1].empty()) street += (street.empty() ? "" : " ") + parts[1];
        p = {parts[0], street, parts[3], parts[4], parts[5], parts[6]};
        return p;
    }
};

struct Email {
    std::string address;
    bool preferred = false;
    bool internet = true;
};

// What one card said, first value of each property winning.
struct Reading {
    Card card;
    bool hasFn = false, hasN = false, hasOrg = false, hasTitle = false, hasRev = false;
    bool hasBday = false, hasAnniversary = false, hasUid = false;
    std::vector<std::string> n;  // family, given, additional, prefix, suffix
    std::string org;
    Address home, work, other;
    int preferredAddress = 0;  // 1 home, 2 work, 3 other
    int firstAddress = 0;
    std::vector<Email> emails;
    std::vector<std::pair<std::string, int>> numbers;  // as written, with their table row
};

constexpr std::size_t kMaxNumbers = 64;

bool isPreferred(std::string_view params) {
    if (hasType(params, "pref")) return true;
    const std::string_view pref = contentline::param(params, "PREF");
    return !pref.empty() && pref == "1";
}

OleDateTime dateOnly(std::string_view value) {
    auto v = parseDateValue(value);
    if (!v) return {0.0, DateStatus::Null};
    auto d = makeOleDate(v->year, v->month, v->day);
    return d ? OleDateTime{*d, DateStatus::Valid} : OleDateTime{0.0, DateStatus::Null};
}

// utf16: the file was UTF-16, so its values are Unicode whatever CHARSET says.
void takeLine(Reading& r, const contentline::Line& line, bool utf16) {
    const std::string_view name = line.name;
    std::string_view raw = line.value;
    std::string decoded;
    std::string_view charset;
    if (!line.params.empty()) {
        const std::string_view encoding = contentline::param(line.params, "ENCODING");
        if (equalsNoCase(encoding, "b") || equalsNoCase(encoding, "base64") ||
            hasType(line.params, "base64"))
            return;  // pictures and keys
        if (equalsNoCase(encoding, "quoted-printable") || hasType(line.params, "quoted-printable")) {
            decoded = decodeQuotedPrintable(raw);
            raw = decoded;
        }
        if (!utf16 || !decoded.empty()) charset = contentline::param(line.params, "CHARSET");
    }
    const std::string value = toCp1252(raw, charset);
    Card& card = r.card;
    Contact& c = card.contact;

    auto text = [&] { return singleLine(contentline::unescape(value)); };
    if (equalsNoCase(name, "FN")) {
        if (!r.hasFn) c.fullName = text();
        r.hasFn = true;
    } else if (equalsNoCase(name, "N")) {
        if (!r.hasN) r.n = components(value, 5);
        r.hasN = true;
    } else if (equalsNoCase(name, "UID")) {
        if (!r.hasUid) card.uid = idText(trimmed(contentline::unescape(raw)));
        r.hasUid = true;
    } else if (equalsNoCase(name, "TEL")) {
        std::string number = text();
        if (number.size() > 4 && equalsNoCase(std::string_view(number).substr(0, 4), "tel:"))
            number.erase(0, 4);
        if (!number.empty() && r.numbers.size() < kMaxNumbers)
            r.numbers.emplace_back(std::move(number), phoneRule(line.params));
    } else if (equalsNoCase(name, "TITLE")) {
        if (!r.hasTitle) c.jobTitle = text();
        r.hasTitle = true;
    } else if (equalsNoCase(name, "ORG")) {
        if (!r.hasOrg) r.org = components(value, 1)[0];
        r.hasOrg = true;
    } else if (equalsNoCase(name, "ADR")) {
        const int kind = hasType(line.params, "work") ? 2 : hasType(line.params, "home") ? 1 : 3;
        Address& a = kind == 1 ? r.home : kind == 2 ? r.work : r.other;
        if (a.present) return;
        a.parts = components(value, 7);
        a.present = true;
        if (r.firstAddress == 0) r.firstAddress = kind;
        if (r.preferredAddress == 0 && isPreferred(line.params)) r.preferredAddress = kind;
    } else if (equalsNoCase(name, "EMAIL")) {
        if (r.emails.size() >= 16) return;
        std::string address = text();
        if (address.size() > 7 && equalsNoCase(std::string_view(address).substr(0, 7), "mailto:"))
            address.erase(0, 7);
        if (address.empty()) return;
        r.emails.push_back({address, isPreferred(line.params),
                            !anyType(line.params, {"x400", "x-x400"})});
    } else if (equalsNoCase(name, "BDAY")) {
        if (!r.hasBday) c.birthday = dateOnly(value);
        r.hasBday = true;
    } else if (equalsNoCase(name, "ANNIVERSARY") || equalsNoCase(name, "X-ANNIVERSARY") ||
               equalsNoCase(name, "X-EVOLUTION-ANNIVERSARY") ||
               equalsNoCase(name, "X-MS-ANNIVERSARY")) {
        if (!r.hasAnniversary) c.anniversary = dateOnly(value);
        r.hasAnniversary = true;
    } else if (equalsNoCase(name, "REV")) {
        if (!r.hasRev) {
            if (auto v = parseDateValue(value))
                if (auto t = localTime(*v)) c.lastModified = {*t, DateStatus::Valid};
        }
        r.hasRev = true;
    } else if (equalsNoCase(name, "KIND") || equalsNoCase(name, "X-ADDRESSBOOKSERVER-KIND")) {
        if (equalsNoCase(text(), "group")) card.group = true;
    }
}

// What the contact and the person share: the id, the change time, the names.
void finishCommon(Reading& r, const OleDateTime& fileTime, const std::string& fileName, int place) {
    Card& card = r.card;
    Contact& c = card.contact;
    c.entryId = card.uid.empty() ? idText(fileName) + "#" + std::to_string(place) : card.uid;
    if (c.lastModified.status == DateStatus::Null) c.lastModified = fileTime;

    const std::string family = r.hasN ? r.n[0] : "", given = r.hasN ? r.n[1] : "";
    std::string nameFromN = given;
    if (!family.empty()) nameFromN += (nameFromN.empty() ? "" : " ") + family;
    if (c.fullName.empty()) c.fullName = nameFromN;
    if (!family.empty() && !given.empty()) c.fileAs = family + ", " + given;
    else c.fileAs = !family.empty() ? family : given;
    if (c.fileAs.empty()) c.fileAs = c.fullName;
    if (c.fileAs.empty()) c.fileAs = r.org;
    if (c.fileAs.empty() && !r.emails.empty()) c.fileAs = r.emails[0].address;
    // The preferred address first, as the client keeps its first e-mail address.
    std::stable_partition(r.emails.begin(), r.emails.end(),
                          [](const Email& e) { return e.preferred; });
}

// The mail client's contact; finishCommon first.
void finishContact(Reading& r) {
    Card& card = r.card;
    Contact& c = card.contact;
    if (card.group) c.messageClass = "IPM.DistList";
    c.subject = c.fullName;
    c.companyName = r.org;

    c.homeAddress = r.home.present ? r.home.clientForm() : "";
    c.businessAddress = r.work.present ? r.work.clientForm() : "";
    c.otherAddress = r.other.present ? r.other.clientForm() : "";
    c.selectedMailingAddress = r.preferredAddress ? r.preferredAddress : r.firstAddress;

    const std::string shown = c.fullName.empty() ? c.fileAs : c.fullName;
    for (std::size_t i = 0; i < r.emails.size() && i < c.emails.size(); ++i) {
        EmailEntry& e = c.emails[i];
        e.address = r.emails[i].address;
        e.addressType = r.emails[i].internet ? "SMTP" : "EX";
        e.displayName = shown.empty() ? e.address : shown + " (" + e.address + ")";
    }
    c.droppedNumbers = placeNumbers(r.numbers, [](Phone) { return true; },
                                    [&](Phone kind) -> std::string& { return c.phone(kind); });
}

// The address book's person; finishCommon first.
void finishPerson(Reading& r, wab::Person& p) {
    const Contact& c = r.card.contact;
    p.sourceId = c.entryId;
    p.lastModified = c.lastModified;
    p.birthday = c.birthday.valid() ? c.birthday : OleDateTime{};
    p.anniversary = c.anniversary.valid() ? c.anniversary : OleDateTime{};
    p.displayName = c.fullName.empty() ? c.fileAs : c.fullName;
    if (p.displayName.empty() && !r.emails.empty()) p.displayName = r.emails[0].address;
    auto slot = [&p](Phone kind) -> std::string& {
        switch (kind) {
        case Phone::Home: return p.home;
        case Phone::HomeFax: return p.homeFax;
        case Phone::Business: return p.business;
        case Phone::BusinessFax: return p.businessFax;
        case Phone::Pager: return p.pager;
        case Phone::Mobile: return p.cellular;
        case Phone::Assistant: return p.assistant;
        case Phone::Callback: return p.callback;
        case Phone::Car: return p.car;
        case Phone::Isdn: return p.isdn;
        case Phone::Radio: return p.radio;
        case Phone::Telex: return p.telex;
        case Phone::TtyTdd: return p.ttyTdd;
        case Phone::CompanyMain: return p.companyMain;
        case Phone::Primary: return p.primary;
        default: return p.other;
        }
    };
    // The book has no second home or business number and no other fax.
    auto has = [](Phone kind) {
        return kind != Phone::Home2 && kind != Phone::Business2 && kind != Phone::OtherFax;
    };
    p.droppedNumbers = placeNumbers(r.numbers, has, slot);
    // The address book keeps a business and a home address; a card's untyped one is home.
    const Address& home = r.home.present ? r.home : r.other;
    p.address = wab::joinAddress(r.work.bookParts(), home.bookParts());
    p.company = r.org;
    p.title = c.jobTitle;
    p.email = r.emails.empty() ? std::string() : r.emails[0].address;
}

bool isQuotedPrintable(std::string_view line) {
    const contentline::Line l = contentline::split(line);
    return hasType(l.params, "quoted-printable") ||
           equalsNoCase(contentline::param(l.params, "ENCODING"), "quoted-printable");
}

}  // namespace

namespace {

// Calls take(reading, place in the file) for each card of the file, at most maxItems;
// answers whether cards past those were left out.
template <class Take>
bool eachCard(std::string_view bytes, std::size_t maxItems, Take take) {
    std::string decoded;
    bool utf16 = false;
    bytes = fileText(bytes, decoded, utf16);
    const std::string text = contentline::unfold(bytes);
    const std::string_view all = text;

    std::optional<Reading> reading;
    int depth = 0;  // cards inside a card (2.1's AGENT) are not persons of the book
    int place = 0;
    std::string joined;
    std::size_t at = 0;
    std::size_t count = 0;
    bool past = false;
    while (at < all.size() && !past) {
        std::size_t end = all.find('\n', at);
        if (end == std::string_view::npos) end = all.size();
        std::string_view line = all.substr(at, end - at);
        at = end + 1;
        // A quoted-printable value goes on over lines that end in '='.
        if (!line.empty() && line.back() == '=' && isQuotedPrintable(line)) {
            joined.assign(line.substr(0, line.size() - 1));
            while (at < all.size() && joined.size() <= kMaxValue) {
                std::size_t e = all.find('\n', at);
                if (e == std::string_view::npos) e = all.size();
                std::string_view next = all.substr(at, e - at);
                at = e + 1;
                if (!next.empty() && next.back() == '=') {
                    joined.append(next.substr(0, next.size() - 1));
                } else {
                    joined.append(next);
                    break;
                }
            }
            line = joined;
        }
        while (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        const contentline::Line l = contentline::split(line);
        if (equalsNoCase(l.name, "BEGIN") && equalsNoCase(l.value, "VCARD")) {
            if (reading) ++depth;
            else reading.emplace();
            continue;
        }
        if (equalsNoCase(l.name, "END") && equalsNoCase(l.value, "VCARD")) {
            if (depth > 0) {
                --depth;
            } else if (reading && count == maxItems) {
                past = true;
            } else if (reading) {
                take(*reading, ++place);
                ++count;
                reading.reset();
            }
            continue;
        }
        if (!reading || depth > 0 || !l.hasValue || l.value.size() > kMaxValue) continue;
        takeLine(*reading, l, utf16);
    }
    return past;
}

}  // namespace

std::vector<Card> readCards(std::string_view bytes, const OleDateTime& fileTime,
                            const std::string& fileName, std::size_t maxItems, bool* cut) {
    std::vector<Card> cards;
    readCards(bytes, fileTime, fileName, cards, maxItems, cut);
    return cards;
}

void readCards(std::string_view bytes, const OleDateTime& fileTime, const std::string& fileName,
               std::vector<Card>& out, std::size_t maxItems, bool* cut) {
    const bool past = eachCard(bytes, maxItems, [&](Reading& r, int place) {
        finishCommon(r, fileTime, fileName, place);
        finishContact(r);
        finishPerson(r, r.card.person);
        out.push_back(std::move(r.card));
    });
    if (cut) *cut = past;
}

void readContacts(std::string_view bytes, const OleDateTime& fileTime, const std::string& fileName,
                  std::vector<Card>& out, std::size_t maxItems, bool* cut) {
    const bool past = eachCard(bytes, maxItems, [&](Reading& r, int place) {
        finishCommon(r, fileTime, fileName, place);
        finishContact(r);
        out.push_back(std::move(r.card));
    });
    if (cut) *cut = past;
}

void readPersons(std::string_view bytes, const OleDateTime& fileTime, const std::string& fileName,
                 std::vector<wab::Person>& out, std::size_t maxItems, bool* cut) {
    const bool past = eachCard(bytes, maxItems, [&](Reading& r, int place) {
        if (r.card.group) return;
        finishCommon(r, fileTime, fileName, place);
        out.emplace_back();
        finishPerson(r, out.back());
    });
    if (cut) *cut = past;
}

}  // namespace px::mail::files
