/*
 * Turns mapped CSV records into phone import items, and contacts back into CSV records. On the way
 * in, itemsOf counts what a record gives, textsOf gathers its name, address, e-mail and phones,
 * and BuildImportItems deals the phones out four to an item. Counting and gathering must judge a
 * record alike, because the array is sized by the one and filled from the other. On the way out,
 * ExportRecords puts each number in the column of its type and starts another line when a type
 * repeats. The caller owns the built items and gives them back to FreeImportItems with their
 * count.
 */
#include "phone/contactcsv.h"

#include <editorcommon/mapping.h>
#include <dialbook/PhoneImportItem.h>
#include <storecommon/addin.h>

#include <array>

namespace phone {

// The order carries meaning: type codes and export columns are worked out from the index.
// "Cellular Phone" at index 7 has type code 7 - 4 + 1 = 4 and export column 4 + 2 = 6. A row moved
// or inserted shifts all of these.
const Destination kDestinations[kDestinationCount] = {
    {50290, "<Ignore>", nullptr},
    {50291, "Name", nullptr},
    {50292, "Address or Additional Information", nullptr},
    {50293, "Email", nullptr},
    {50294, "Assistant Phone", "AS"},
    {50295, "Callback Phone", "CB"},
    {50296, "Car Phone", "CR"},
    {50297, "Cellular Phone", "C"},
    {50298, "Company Phone", "CO"},
    {50299, "Fax", "F"},
    {50300, "Home Phone", "H"},
    {50301, "Home Phone 2", "H2"},
    {50302, "Home Fax", "HF"},
    {50303, "ISDN", "IS"},
    {50304, "Pager", "P"},
    {50305, "Primary Phone", "PR"},
    {50306, "Radio Phone", "RA"},
    {50307, "Telex Phone", "TX"},
    {50308, "TTY/TDD Phone", "TT"},
    {50309, "Work Phone", "W"},
    {50310, "Work Phone 2", "W2"},
    {50311, "Work Fax", "WF"},
    {50312, "Other Phone", ""},
};

namespace { namespace PX_UNIT_ID {

bool isPhone(int dest) { return dest >= kFirstPhoneDest && dest <= kLastPhoneDest; }

// Type code of a phone destination: 1 to 18 in table order, 0 for "Other Phone".
int typeOfDestination(int dest) { return dest == kLastPhoneDest ? 0 : dest - kFirstPhoneDest + 1; }

// The number is a view into the CSV record, so it holds only while that record is alive and
// unchanged.
struct Phone {
    std::string_view number;
    int type;
};

struct RecordTexts {
    std::string name, address, email;
    std::vector<Phone> phones;
};

// Several columns may share a destination. Name and address parts are joined with a space in
// column order, so "Ann" and "Lee" give "Ann Lee" once the last space is trimmed; e-mail parts are
// joined with nothing between. Clearing first lets one RecordTexts serve record after record.
void textsOf(const CCsvRecord& record, const std::vector<int>& mapping, RecordTexts& t) {
    t.name.clear();
    t.address.clear();
    t.email.clear();
    t.phones.clear();
    // Records may be shorter or longer than the mapping; only columns that both have are looked
    // at.
    const std::size_t n = std::min(mapping.size(), static_cast<std::size_t>(record.GetCount()));
    for (std::size_t i = 0; i < n; ++i) {
        const std::string_view text = record.Text(static_cast<int>(i));
        switch (const int d = mapping[i]) {
        case kDestName: t.name += text; t.name += ' '; break;
        case kDestAddress: t.address += text; t.address += ' '; break;
        case kDestEmail: t.email += text; break;
        // Ignored columns and codes outside the table end here too and are dropped, as are empty
        // phone fields, which itemsOf does not count either.
        default:
            if (isPhone(d) && !text.empty()) t.phones.push_back({text, typeOfDestination(d)});
        }
    }
    t.name = px::csvmap::trimmed(t.name);
    t.address = px::csvmap::trimmed(t.address);
}

// Matches the trimming in textsOf: a name or address of blanks alone does not make a record worth
// an item.
bool hasNonBlank(std::string_view text) {
    return text.find_first_not_of(" \t\r\n\v\f") != std::string_view::npos;
}

// The items a record gives, by the rule the builder follows, without building texts.
int itemsOf(const CCsvRecord& record, const std::vector<int>& mapping) {
    int phones = 0;
    bool data = false;
    const std::size_t n = std::min(mapping.size(), static_cast<std::size_t>(record.GetCount()));
    for (std::size_t i = 0; i < n; ++i) {
        const std::string_view text = record.Text(static_cast<int>(i));
        const int d = mapping[i];
        if (isPhone(d)) phones += !text.empty();
        else if (d == kDestName || d == kDestAddress) data = data || hasNonBlank(text);
        else if (d == kDestEmail) data = data || !text.empty();
    }
    // Phones alone decide the count when there are any; a record with only a name, address or
    // e-mail still gets one item, and a blank one gets none.
    return phones ? ItemsForPhones(phones) : (data ? 1 : 0);
}

// Column index of a phone type: "Assistant Phone" (3) to "Work Fax" (20) for 1 to 18,
// "Other Phone" (21) for any other code.
int exportColumn(int type) { return (type >= 1 && type <= 18) ? type + 2 : kExportColumns - 1; }

void setText(char*& text, int& length, std::string_view value) {
    text = px::addin::newText(value, &length);
}

}}  // namespace

// Code 1 reads index 4 ("AS") and code 18 index 21 ("WF"). The range check also keeps out the
// first four rows, whose code is null and must not become a std::string.
std::string GetPhoneTypeCode(int code) {
    if (code < 1 || code > 18) return {};
    return kDestinations[kFirstPhoneDest + code - 1].code;
}

int CountPhoneFields(const CCsvRecord& record, const std::vector<int>& mapping) {
    int count = 0;
    const std::size_t n = std::min(mapping.size(), static_cast<std::size_t>(record.GetCount()));
    for (std::size_t i = 0; i < n; ++i)
        if (PX_UNIT_ID::isPhone(mapping[i]) && !record.Text(static_cast<int>(i)).empty()) ++count;
    return count;
}

// Rounds up: 4 phones give 7 / 4 = 1 item, 5 give 8 / 4 = 2.
int ItemsForPhones(int phones) { return phones <= 0 ? 0 : (phones + 3) / 4; }

int CountImportItems(const CsvRecords& data, const std::vector<int>& mapping) {
    int count = 0;
    for (const auto& record : data) count += PX_UNIT_ID::itemsOf(record, mapping);
    return count;
}

int BuildImportItems(const CsvRecords& data, const std::vector<int>& mapping,
                     _PHONE_IMPORT_ITEM** items) {
    *items = nullptr;
    const int capacity = CountImportItems(data, mapping);
    if (capacity <= 0) return 0;
    _PHONE_IMPORT_ITEM* out = px::addin::newItems<_PHONE_IMPORT_ITEM>(capacity);
    int built = 0;
    PX_UNIT_ID::RecordTexts t;
    for (const auto& record : data) {
        const int parts = PX_UNIT_ID::itemsOf(record, mapping);
        if (parts == 0) continue;
        PX_UNIT_ID::textsOf(record, mapping, t);
        // With 6 phones there are two parts: part 0 takes phones 0 to 3, part 1 takes 4 and 5.
        // Each part gets its own copy of name, address and e-mail, since FreeImportItems frees the
        // texts item by item.
        for (int part = 0; part < parts && built < capacity; ++part) {
            _PHONE_IMPORT_ITEM& item = out[built++];
            PX_UNIT_ID::setText(item.name, item.nameLength, t.name);
            PX_UNIT_ID::setText(item.note, item.noteLength, t.address);
            PX_UNIT_ID::setText(item.email, item.emailLength, t.email);
            // Tables of the item's numbered fields, so that the loop below can reach them by slot.
            std::array<std::pair<char**, int*>, 4> numbers = {{
                {&item.number1, &item.number1Length}, {&item.number2, &item.number2Length},
                {&item.number3, &item.number3Length}, {&item.number4, &item.number4Length}}};
            std::array<std::pair<char**, int*>, 4> types = {{
                {&item.type1, &item.type1Length}, {&item.type2, &item.type2Length},
                {&item.type3, &item.type3Length}, {&item.type4, &item.type4Length}}};
            for (std::size_t slot = 0; slot < 4; ++slot) {
                const std::size_t p = static_cast<std::size_t>(part) * 4 + slot;
                // The last part may have fewer than four phones; its remaining slots are left as
                // newItems made them.
                if (p >= t.phones.size()) break;
                *numbers[slot].first = px::addin::newText(t.phones[p].number, numbers[slot].second);
                *types[slot].first =
                    px::addin::newText(GetPhoneTypeCode(t.phones[p].type), types[slot].second);
            }
            item.partCount = 1;
            item.sourceId = 0;
        }
    }
    // Keeps the promise that a count of 0 comes with a null pointer.
    if (built == 0) {
        px::addin::freeItems(out);
        out = nullptr;
    }
    *items = out;
    return built;
}

void FreeImportItems(_PHONE_IMPORT_ITEM* items, int count) { px::addin::freeImportItems(items, count); }

CsvRecords ExportRecords(const std::vector<const CContact*>& contacts,
                         const std::vector<std::string>& headers) {
    CsvRecords records;
    CCsvRecord header;
    // A heading the caller did not supply becomes an empty quoted title, so the header always has
    // all 22 columns.
    for (int k = 0; k < kExportColumns; ++k)
        header.Add(px::csv::quote(k < static_cast<int>(headers.size()) ? headers[k] : std::string()));
    records.push_back(std::move(header));

    for (const CContact* c : contacts) {
        if (!c) continue;
        std::vector<std::string> values(kExportColumns);
        values[0] = px::csv::quote(c->m_strDisplayName);
        std::string address =
            px::csv::quote(c->m_strNote1.str() + ' ' + c->m_strNote2.str() + ' ' + c->m_strNote3.str());
        // Line breaks inside the address become spaces, keeping each contact line on one physical
        // line; a CR LF turns into two spaces.
        for (char& ch : address)
            if (ch == '\r' || ch == '\n') ch = ' ';
        values[1] = std::move(address);
        // A bare e-mail holding a separator would shift every later column when read back.
        values[2] = std::string_view(c->m_strEmail).find_first_of(",\"\r\n") == std::string::npos
                        ? c->m_strEmail.str()
                        : px::csv::quote(c->m_strEmail);
        // Numbers are placed in slot order. For work 1, home 2, work 3, the first line holds work
        // 1 and is written at once because a later work number needs that column; the second line
        // holds home 2 and work 3.
        for (int i = 0; i < CContact::kPhoneCount; ++i) {
            const CPhoneEntry& e = c->m_phones[i];
            if (e.m_strNumber.empty()) continue;
            const int column = PX_UNIT_ID::exportColumn(e.m_nType);
            values[static_cast<std::size_t>(column)] = px::csv::quote(e.m_strNumber);
            // Compared by column: two unknown codes share "Other Phone" and would
            // otherwise overwrite each other on one line.
            for (int j = i + 1; j < CContact::kPhoneCount; ++j) {
                const CPhoneEntry& later = c->m_phones[j];
                if (!later.m_strNumber.empty() && PX_UNIT_ID::exportColumn(later.m_nType) == column) {
                    records.emplace_back(values);
                    // Only the phone columns are emptied; name, address and e-mail stay, so every
                    // extra line still says whose numbers it holds.
                    for (int k = 3; k < kExportColumns; ++k) values[static_cast<std::size_t>(k)].clear();
                    break;
                }
            }
        }
        // Written even when the contact has no numbers, so each contact gives at least one line.
        records.emplace_back(std::move(values));
    }
    return records;
}

}  // namespace phone
