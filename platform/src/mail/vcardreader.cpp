// vCard 2.1, 3.0 and 4.0 cards into contacts and persons. Old cards bring quoted-printable
// values with soft line breaks and a CHARSET parameter; newer ones UTF-8 and TYPE lists.
#include "values.h"

#include <platform/contentline.h>

#include <algorithm>
#include <array>
#include <initializer_list>

namespace px::mail::files {

namespace { namespace PX_UNIT_ID {

using contentline::equalsNoCase;
using contentline::hasType;

std::string_view trimmed(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

// Where a TEL line's number goes, by its types: the first row whose types all appear
// gives the kinds to try in turn, the next free one taking the number; a number whose
// kinds are all taken (or that names none of these types) goes to the kinds every number
// may fall back on, then to any kind still free, once every other number had its own. A list without some kinds (the address book has no second home or
// business number and no other fax) skips them, so a number is left out only when every
// kind that could hold it is taken.
struct PhoneRule {
    std::initializer_list<std::string_view> anyOf;  // one of these types...
    std::string_view alsoNeeds;                      // ...and this one when not empty
    std::initializer_list<Phone> kinds;
};
const PhoneRule kPhoneRules[] = {
    // One-word types, as webmail exports write them.
    {{"homefax"}, "", {Phone::HomeFax, Phone::OtherFax}},
    {{"workfax"}, "", {Phone::BusinessFax, Phone::OtherFax}},
    {{"home2"}, "", {Phone::Home2, Phone::Home}},
    {{"work2"}, "", {Phone::Business2, Phone::Business, Phone::CompanyMain}},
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

// Buffers a file's reading keeps from value to value, so that a value costs no text of
// its own on its way to its field.
struct Scratch {
    std::string decoded, converted, unescaped;
    std::vector<std::string_view> types;  // the line's, read once for every token looked for
    bool has(std::string_view type) const {
        for (std::string_view t : types)
            if (equalsNoCase(t, type)) return true;
        return false;
    }
};

// The row of the table a TEL line's types (scratch.types) choose; kNoRule for none.
int phoneRule(const Scratch& scratch) {
    auto has = [&](std::string_view token) { return scratch.has(token); };
    for (std::size_t i = 0; i < std::size(kPhoneRules); ++i) {
        const PhoneRule& rule = kPhoneRules[i];
        if (std::none_of(rule.anyOf.begin(), rule.anyOf.end(), has)) continue;
        if (!rule.alsoNeeds.empty() && !has(rule.alsoNeeds)) continue;
        return static_cast<int>(i);
    }
    return kNoRule;
}

// Puts each number into its kind among those `has` allows; returns how many found none.
// take: the numbers are moved out (their reading is done with them). Every number whose
// own kind is free goes there first, the kinds of a row tried one rank at a time (each
// number's first choice, then each one's second...): an untyped or surplus number read
// early must not take the kind of one that names it later.
template <class Has, class Slot>
int placeNumbers(std::vector<std::pair<std::string, int>>& numbers, Has has, Slot slot, bool take) {
    std::vector<char> placed(numbers.size(), 0);
    auto tryKind = [&](std::size_t i, Phone kind) {
        if (placed[i] || !has(kind) || !slot(kind).empty()) return;
        if (take) slot(kind) = std::move(numbers[i].first);
        else slot(kind) = numbers[i].first;
        placed[i] = 1;
    };
    for (std::size_t rank = 0;; ++rank) {
        bool anyRank = false;
        for (std::size_t i = 0; i < numbers.size(); ++i) {
            if (numbers[i].second == kNoRule) continue;
            const auto& kinds = kPhoneRules[numbers[i].second].kinds;
            if (rank >= kinds.size()) continue;
            anyRank = true;
            tryKind(i, kinds.begin()[rank]);
        }
        if (!anyRank) break;
    }
    for (std::size_t i = 0; i < numbers.size(); ++i)
        for (Phone kind : kFallbackKinds) tryKind(i, kind);
    // Then any kind still free: a number in a slot of another name is kept, one left
    // out is lost.
    for (std::size_t i = 0; i < numbers.size(); ++i)
        for (int kind = 0; kind < kPhoneCount; ++kind) tryKind(i, static_cast<Phone>(kind));
    return static_cast<int>(std::count(placed.begin(), placed.end(), 0));
}

// Splits a structured value at unescaped ';' into its first `count` parts, each unescaped
// and on one line; parts the value lacks are empty.
void components(std::string_view value, std::string* parts, std::size_t count, Scratch& scratch) {
    std::size_t from = 0, n = 0;
    for (std::size_t i = 0; i <= value.size() && n < count; ++i) {
        if (i < value.size() && value[i] == '\\') {
            ++i;
            continue;
        }
        if (i == value.size() || value[i] == ';') {
            assignSingleLine(parts[n++], contentline::unescaped(value.substr(from, i - from), scratch.unescaped));
            from = i + 1;
        }
    }
    for (; n < count; ++n) parts[n].clear();
}

// An address's parts: post office box, extended, street, locality, region, code, country.
struct Address {
    std::array<std::string, 7> parts;
    bool present = false;

    // The client's form: the street lines, then "locality, region code", then the country.
    // Room for all of it first: the lines would otherwise grow the text step by step.
    void appendClientForm(std::string& out) const {
        std::size_t room = out.size();
        for (const std::string& part : parts) room += part.size() + 2;
        out.reserve(room + 2);
        auto line = [&out](auto&&... pieces) {
            if (!out.empty()) out += "\r\n";
            (out += ... += pieces);
        };
        for (int i : {0, 1, 2})
            if (!parts[i].empty()) line(parts[i]);
        const std::string_view sep1 = !parts[3].empty() && !parts[4].empty() ? ", " : "";
        const bool anyPlace = !parts[3].empty() || !parts[4].empty();
        const std::string_view sep2 = anyPlace && !parts[5].empty() ? " " : "";
        if (anyPlace || !parts[5].empty()) line(parts[3], sep1, parts[4], sep2, parts[5]);
        if (!parts[6].empty()) line(parts[6]);
    }
    // The address book's six parts (street and extended in one).
    wab::AddressParts bookParts() const {
        wab::AddressParts p;
        if (!present) return p;
        std::string street = parts[2];
        if (!parts[1].empty()) {
            if (!street.empty()) street += ' ';
            street += parts[1];
        }
        p = {parts[0], std::move(street), parts[3], parts[4], parts[5], parts[6]};
        return p;
    }
};

struct Email {
    std::string address;
    bool preferred = false;
    bool internet = true;
};

// What one card said, first value of each property winning; then what the contact and
// the person share, worked out once (finishCommon).
struct Reading {
    std::string uid, fullName, jobTitle, org;
    bool group = false;
    OleDateTime lastModified{0.0, DateStatus::Null};
    OleDateTime birthday{0.0, DateStatus::Null};
    OleDateTime anniversary{0.0, DateStatus::Null};
    bool hasFn = false, hasN = false, hasOrg = false, hasTitle = false, hasRev = false;
    bool hasBday = false, hasAnniversary = false, hasUid = false;
    std::array<std::string, 5> n;  // family, given, additional, prefix, suffix
    Address home, work, other;
    int preferredAddress = 0;  // 1 home, 2 work, 3 other
    int firstAddress = 0;
    std::vector<Email> emails;
    std::vector<std::pair<std::string, int>> numbers;  // as written, with their table row
    // finishCommon's
    std::string entryId, fileAs;

    // Every member back to what a fresh reading has, the texts keeping their room for
    // the next card of the file.
    void reset() {
        for (std::string* t : {&uid, &fullName, &jobTitle, &org, &entryId, &fileAs}) t->clear();
        group = false;
        lastModified = birthday = anniversary = OleDateTime{0.0, DateStatus::Null};
        hasFn = hasN = hasOrg = hasTitle = hasRev = hasBday = hasAnniversary = hasUid = false;
        for (std::string& part : n) part.clear();
        for (Address* a : {&home, &work, &other}) {
            for (std::string& part : a->parts) part.clear();
            a->present = false;
        }
        preferredAddress = firstAddress = 0;
        emails.clear();
        numbers.clear();
    }
};

constexpr std::size_t kMaxNumbers = 64;
// The buffers kept from file to file hold at most this much.
constexpr std::size_t kKeptRoom = 256 * 1024;

bool isPreferred(std::string_view params, const Scratch& scratch) {
    if (scratch.has("pref")) return true;
    const std::string_view pref = contentline::param(params, "PREF");
    return !pref.empty() && pref == "1";
}

OleDateTime dateOnly(std::string_view value) {
    auto v = parseDateValue(value);
    if (!v) return {0.0, DateStatus::Null};
    auto d = makeOleDate(v->year, v->month, v->day);
    return d ? OleDateTime{*d, DateStatus::Valid} : OleDateTime{0.0, DateStatus::Null};
}

// Removes a scheme ("tel:", "mailto:") written before a value, in any case.
void dropScheme(std::string& value, std::string_view scheme) {
    if (value.size() > scheme.size() && equalsNoCase(std::string_view(value).substr(0, scheme.size()), scheme))
        value.erase(0, scheme.size());
}

// utf16: the file was UTF-16, so its values are Unicode whatever CHARSET says.
void takeLine(Reading& r, const contentline::Line& line, bool utf16, Scratch& scratch) {
    // The name in capitals, compared as it stands with the names looked for.
    char capitals[32];
    if (line.name.size() > sizeof capitals) return;  // longer than any name read here
    for (std::size_t i = 0; i < line.name.size(); ++i) {
        const char c = line.name[i];
        capitals[i] = c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
    }
    const std::string_view name(capitals, line.name.size());
    std::string_view raw = line.value;
    std::string_view charset;
    if (line.params.empty()) scratch.types.clear();
    else contentline::types(line.params, scratch.types);
    if (!line.params.empty()) {
        const std::string_view encoding = contentline::param(line.params, "ENCODING");
        if (equalsNoCase(encoding, "b") || equalsNoCase(encoding, "base64") || scratch.has("base64"))
            return;  // pictures and keys
        bool decoded = false;
        if (equalsNoCase(encoding, "quoted-printable") || scratch.has("quoted-printable")) {
            scratch.decoded = decodeQuotedPrintable(raw);
            raw = scratch.decoded;
            decoded = true;
        }
        if (!utf16 || decoded) charset = contentline::param(line.params, "CHARSET");
    }
    const std::string_view value = cp1252View(raw, charset, scratch.converted);

    auto text = [&](std::string& into) {
        assignSingleLine(into, contentline::unescaped(value, scratch.unescaped));
    };
    if (name == "FN") {
        if (!r.hasFn) text(r.fullName);
        r.hasFn = true;
    } else if (name == "N") {
        if (!r.hasN) components(value, r.n.data(), r.n.size(), scratch);
        r.hasN = true;
    } else if (name == "UID") {
        if (!r.hasUid) assignIdText(r.uid, trimmed(contentline::unescaped(raw, scratch.unescaped)));
        r.hasUid = true;
    } else if (name == "TEL") {
        if (r.numbers.size() >= kMaxNumbers) return;
        std::string number;
        text(number);
        dropScheme(number, "tel:");
        if (!number.empty()) r.numbers.emplace_back(std::move(number), phoneRule(scratch));
    } else if (name == "TITLE") {
        if (!r.hasTitle) text(r.jobTitle);
        r.hasTitle = true;
    } else if (name == "ORG") {
        if (!r.hasOrg) components(value, &r.org, 1, scratch);
        r.hasOrg = true;
    } else if (name == "ADR") {
        const int kind = scratch.has("work") ? 2 : scratch.has("home") ? 1 : 3;
        Address& a = kind == 1 ? r.home : kind == 2 ? r.work : r.other;
        if (a.present) return;
        components(value, a.parts.data(), a.parts.size(), scratch);
        a.present = true;
        if (r.firstAddress == 0) r.firstAddress = kind;
        if (r.preferredAddress == 0 && isPreferred(line.params, scratch)) r.preferredAddress = kind;
    } else if (name == "EMAIL") {
        if (r.emails.size() >= 16) return;
        std::string address;
        text(address);
        dropScheme(address, "mailto:");
        if (address.empty()) return;
        r.emails.push_back({std::move(address), isPreferred(line.params, scratch),
                            !scratch.has("x400") && !scratch.has("x-x400")});
    } else if (name == "BDAY") {
        if (!r.hasBday) r.birthday = dateOnly(value);
        r.hasBday = true;
    } else if (name == "ANNIVERSARY" || name == "X-ANNIVERSARY" ||
               name == "X-EVOLUTION-ANNIVERSARY" ||
               name == "X-MS-ANNIVERSARY") {
        if (!r.hasAnniversary) r.anniversary = dateOnly(value);
        r.hasAnniversary = true;
    } else if (name == "REV") {
        if (!r.hasRev) {
            if (auto v = parseDateValue(value))
                if (auto t = localTime(*v)) r.lastModified = {*t, DateStatus::Valid};
        }
        r.hasRev = true;
    } else if (name == "KIND" || name == "X-ADDRESSBOOKSERVER-KIND") {
        std::string kind;
        text(kind);
        if (equalsNoCase(kind, "group")) r.group = true;
    }
}

// What the contact and the person share: the id, the change time, the names.
void finishCommon(Reading& r, const OleDateTime& fileTime, std::string_view fileName, int place) {
    if (r.uid.empty()) {
        r.entryId = idText(fileName);
        r.entryId += '#';
        r.entryId += std::to_string(place);
    } else {
        r.entryId = r.uid;
    }
    if (r.lastModified.status == DateStatus::Null) r.lastModified = fileTime;

    const std::string& family = r.n[0];  // empty without an N
    const std::string& given = r.n[1];
    if (r.fullName.empty()) {
        r.fullName = given;
        if (!family.empty()) {
            if (!r.fullName.empty()) r.fullName += ' ';
            r.fullName += family;
        }
    }
    if (!family.empty() && !given.empty()) {
        r.fileAs.reserve(family.size() + 2 + given.size());
        r.fileAs.append(family).append(", ").append(given);
    } else {
        r.fileAs = !family.empty() ? family : given;
    }
    if (r.fileAs.empty()) r.fileAs = r.fullName;
    if (r.fileAs.empty()) r.fileAs = r.org;
    if (r.fileAs.empty() && !r.emails.empty()) r.fileAs = r.emails[0].address;
    // The preferred addresses first, each part in its order, as the client keeps its
    // first e-mail address.
    std::size_t front = 0;
    for (std::size_t i = 0; i < r.emails.size(); ++i)
        if (r.emails[i].preferred)
            std::rotate(r.emails.begin() + static_cast<std::ptrdiff_t>(front++),
                        r.emails.begin() + static_cast<std::ptrdiff_t>(i),
                        r.emails.begin() + static_cast<std::ptrdiff_t>(i) + 1);
}

// A text the reading gives away: moved when the reading is done with it, else copied.
std::string give(std::string& s, bool take) { return take ? std::move(s) : s; }

// The mail client's contact; finishCommon first. The reading's texts are moved out.
void finishContact(Reading& r, Contact& c) {
    if (r.group) c.messageClass = "IPM.DistList";
    c.entryId = std::move(r.entryId);
    c.lastModified = r.lastModified;
    c.birthday = r.birthday;
    c.anniversary = r.anniversary;
    c.subject = r.fullName;
    c.fullName = std::move(r.fullName);
    c.fileAs = std::move(r.fileAs);
    c.jobTitle = std::move(r.jobTitle);
    c.companyName = std::move(r.org);

    if (r.home.present) r.home.appendClientForm(c.homeAddress);
    if (r.work.present) r.work.appendClientForm(c.businessAddress);
    if (r.other.present) r.other.appendClientForm(c.otherAddress);
    c.selectedMailingAddress = r.preferredAddress ? r.preferredAddress : r.firstAddress;

    const std::string& shown = c.fullName.empty() ? c.fileAs : c.fullName;
    for (std::size_t i = 0; i < r.emails.size() && i < c.emails.size(); ++i) {
        EmailEntry& e = c.emails[i];
        e.address = std::move(r.emails[i].address);
        e.addressType = r.emails[i].internet ? "SMTP" : "EX";
        if (shown.empty()) {
            e.displayName = e.address;
        } else {
            e.displayName.reserve(shown.size() + e.address.size() + 3);
            e.displayName.append(shown).append(" (").append(e.address).append(")");
        }
    }
    c.droppedNumbers = placeNumbers(r.numbers, [](Phone) { return true; },
                                    [&](Phone kind) -> std::string& { return c.phone(kind); }, true);
}

// The address book's person; finishCommon first. take: the reading's texts are moved out.
void finishPerson(Reading& r, wab::Person& p, bool take) {
    p.sourceId = give(r.entryId, take);
    p.lastModified = r.lastModified;
    p.birthday = r.birthday.valid() ? r.birthday : OleDateTime{};
    p.anniversary = r.anniversary.valid() ? r.anniversary : OleDateTime{};
    p.displayName = r.fullName.empty() ? r.fileAs : r.fullName;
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
    p.droppedNumbers = placeNumbers(r.numbers, has, slot, take);
    // The address book keeps a business and a home address; a card's untyped one is home.
    const Address& home = r.home.present ? r.home : r.other;
    p.address = wab::joinAddress(r.work.bookParts(), home.bookParts());
    p.company = give(r.org, take);
    p.title = give(r.jobTitle, take);
    p.email = r.emails.empty() ? std::string() : give(r.emails[0].address, take);
}

bool isQuotedPrintable(std::string_view line) {
    const contentline::Line l = contentline::split(line);
    return hasType(l.params, "quoted-printable") ||
           equalsNoCase(contentline::param(l.params, "ENCODING"), "quoted-printable");
}

// Calls take(reading, place in the file) for each card of the file, at most maxItems;
// answers how the file ended.
template <class Take>
FileEnd eachCard(std::string_view bytes, std::size_t maxItems, Take take) {
    std::string decoded;
    bool utf16 = false;
    bytes = fileText(bytes, decoded, utf16);
    if (blank(bytes)) return FileEnd::Empty;
    // The unfolded text and the buffers stay from file to file of a folder.
    thread_local std::string text;
    thread_local Scratch scratch;
    contentline::unfold(bytes, text);
    const std::string_view all = text;

    // Kept from file to file as well: its texts keep their room (reset() clears them).
    thread_local Reading reading;
    reading.reset();
    bool inCard = false;
    int depth = 0;  // cards inside a card (2.1's AGENT) are not persons of the book
    int place = 0;
    std::string joined;
    std::size_t at = 0;
    std::size_t count = 0;
    bool past = false;
    bool stray = false;  // an END:VCARD whose BEGIN was garbled, or a misspelt END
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
        // A blank after BEGIN:VCARD or END:VCARD (some programs write one) still marks the
        // card: read as anything else, the card would go, or its file seem unfinished.
        if (l.name.size() == 5 && equalsNoCase(l.name, "BEGIN") && equalsNoCase(trimmed(l.value), "VCARD")) {
            if (inCard) ++depth;
            inCard = true;
            continue;
        }
        if (l.name.size() == 3 && equalsNoCase(l.name, "END") && equalsNoCase(trimmed(l.value), "VCARD")) {
            if (depth > 0) {
                --depth;
            } else if (inCard && count == maxItems) {
                past = true;
            } else if (inCard) {
                take(reading, ++place);
                ++count;
                reading.reset();
                inCard = false;
            } else {
                stray = true;
            }
            continue;
        }
        // Inside a card only END:VCARD ends anything: another END is a misspelt one.
        if (inCard && l.name.size() == 3 && equalsNoCase(l.name, "END")) {
            stray = true;
            continue;
        }
        if (!inCard || depth > 0 || !l.hasValue || l.value.size() > kMaxValue) continue;
        takeLine(reading, l, utf16, scratch);
    }
    // A large file's room is given back rather than kept for the rest of the thread
    // (the reading's texts never hold more than the file's text).
    if (text.capacity() > kKeptRoom) {
        std::string().swap(text);
        Reading fresh;
        reading = std::move(fresh);
    }
    if (scratch.decoded.capacity() > kKeptRoom) std::string().swap(scratch.decoded);
    if (past) return FileEnd::TooManyItems;
    // RFC 6350: a file is one or more whole cards. A garbled END explains a card left
    // open after it; one that ends inside a card was written half.
    if (stray) return FileEnd::BadEnd;
    if (inCard) return FileEnd::Unfinished;
    if (count == 0) return FileEnd::NoItems;
    return FileEnd::Whole;
}

}}  // namespace

std::vector<Card> readCards(std::string_view bytes, const OleDateTime& fileTime,
                            std::string_view fileName, std::size_t maxItems, FileEnd* end) {
    std::vector<Card> cards;
    const FileEnd e = readCards(bytes, fileTime, fileName, cards, maxItems);
    if (end) *end = e;
    return cards;
}

FileEnd readCards(std::string_view bytes, const OleDateTime& fileTime, std::string_view fileName,
                  std::vector<Card>& out, std::size_t maxItems) {
    return PX_UNIT_ID::eachCard(bytes, maxItems, [&](PX_UNIT_ID::Reading& r, int place) {
        PX_UNIT_ID::finishCommon(r, fileTime, fileName, place);
        Card& card = out.emplace_back();
        card.uid = r.uid;
        card.group = r.group;
        PX_UNIT_ID::finishPerson(r, card.person, false);
        PX_UNIT_ID::finishContact(r, card.contact);
    });
}

FileEnd readContacts(std::string_view bytes, const OleDateTime& fileTime, std::string_view fileName,
                     std::vector<Contact>& out, std::vector<CardId>* ids, std::size_t maxItems) {
    return PX_UNIT_ID::eachCard(bytes, maxItems, [&](PX_UNIT_ID::Reading& r, int place) {
        PX_UNIT_ID::finishCommon(r, fileTime, fileName, place);
        PX_UNIT_ID::finishContact(r, out.emplace_back());
        if (ids) ids->push_back({std::move(r.uid), r.group});
    });
}

FileEnd readPersons(std::string_view bytes, const OleDateTime& fileTime, std::string_view fileName,
                    std::vector<wab::Person>& out, std::size_t maxItems) {
    return PX_UNIT_ID::eachCard(bytes, maxItems, [&](PX_UNIT_ID::Reading& r, int place) {
        if (r.group) return;
        PX_UNIT_ID::finishCommon(r, fileTime, fileName, place);
        PX_UNIT_ID::finishPerson(r, out.emplace_back(), true);
    });
}

}  // namespace px::mail::files
