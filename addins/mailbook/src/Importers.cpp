/*
 * Turns persons read from the address book into the arrays an import hands out: contact records
 * with up to four numbers each, and one yearly record for each birthday or anniversary. Both
 * builders find the number of records before they allocate, because the array is a plain block
 * whose length travels separately in count. A contact takes its numbers in the order of
 * phoneKinds, and its note and e-mail from notesText and importedEmail as far as the chosen fields
 * allow. Texts go in through px::addin::newText, so a record does not point into the persons it
 * came from.
 */
#include "Importers.h"

#include <mailrules/mailrules.h>

#include <algorithm>

namespace mailbook {

namespace { namespace PX_UNIT_ID {

// A valid status is not enough: the value 0.0 counts as no date, so such a person gets no
// occasion.
bool isSet(const px::OleDateTime& d) { return d.valid() && d.value != 0.0; }

void setText(char*& text, int& length, const std::string& value) { text = px::addin::newText(value, &length); }

}}  // namespace

const std::vector<PhoneKind>& phoneKinds() {
    using namespace mailrules;
    const auto type = [](PhoneType t) { return kPhoneTypes[t]; };
    // Built on the first call and kept until the program ends, so the returned reference stays
    // good. The order decides which record a number lands in: with all 17 kinds filled, assistant
    // to cellular share the first record and the last kind stands alone in the fifth.
    static const std::vector<PhoneKind> kinds = {
        {&CWabContact::assistant, type(kAssistantPhone)},  {&CWabContact::callback, type(kCallbackPhone)},
        {&CWabContact::car, type(kCarPhone)},              {&CWabContact::cellular, type(kCellularPhone)},
        {&CWabContact::companyMain, type(kCompanyPhone)},  {&CWabContact::otherFax, type(kOtherFax)},
        {&CWabContact::home, type(kHomePhone)},            {&CWabContact::homeFax, type(kHomeFax)},
        {&CWabContact::isdn, type(kIsdnPhone)},            {&CWabContact::pager, type(kPager)},
        {&CWabContact::primary, type(kPrimaryPhone)},      {&CWabContact::radio, type(kRadioPhone)},
        {&CWabContact::telex, type(kTelex)},               {&CWabContact::ttyTdd, type(kTtyTddPhone)},
        {&CWabContact::business, type(kBusinessPhone)},    {&CWabContact::businessFax, type(kBusinessFax)},
        {&CWabContact::other, type(kOtherPhone)},
    };
    return kinds;
}

std::string importedEmail(const std::string& email) {
    // Tested on the whole text first, so a directory address is dropped even when it has
    // parentheses.
    if (mailrules::isDirectoryAddress(email)) return {};
    return mailrules::emailInParentheses(email);
}

std::string notesText(const CWabContact& person, const ContactFields& fields) {
    std::string notes;
    if (fields.jobTitle && !person.title.empty()) notes += person.title + "\r\n";
    if (fields.company && !person.company.empty()) notes += person.company + "\r\n";
    // The address closes the notes without a line end of its own; a part left out above leaves no
    // blank line.
    if (fields.address) notes += person.address;
    return notes;
}

_PHONE_IMPORT_ITEM* buildContactItems(const std::vector<CWabContact>& persons, const ContactFields& fields,
                                      int* count) {
    struct Number {
        const std::string* number;
        const char* type;
    };
    // Count first, so the array is made once and exactly.
    std::size_t total = 0;
    // The entries point at the strings inside persons, so persons must stay unchanged until the
    // records are filled.
    std::vector<std::vector<Number>> numbersOf(persons.size());
    for (std::size_t p = 0; p < persons.size(); ++p) {
        for (const PhoneKind& kind : phoneKinds()) {
            const std::string& number = persons[p].*kind.field;
            if (!number.empty()) numbersOf[p].push_back({&number, kind.type});
        }
        // Rounds up to whole records of four: 5 numbers give (5 + 3) / 4 = 2. No number still
        // gives 1, so the person is imported with name, notes and e-mail alone.
        total += std::min<std::size_t>(5, std::max<std::size_t>(1, (numbersOf[p].size() + 3) / 4));
    }
    *count = 0;
    if (total == 0) return nullptr;
    auto* items = px::addin::newItems<_PHONE_IMPORT_ITEM>(static_cast<int>(total));
    std::size_t next = 0;
    for (std::size_t p = 0; p < persons.size(); ++p) {
        const CWabContact& person = persons[p];
        const std::vector<Number>& numbers = numbersOf[p];
        // Must stay the same formula as in the counting loop; a larger result here would write
        // past the end of items.
        const int records = static_cast<int>(std::min<std::size_t>(5, std::max<std::size_t>(1, (numbers.size() + 3) / 4)));
        const std::string notes = notesText(person, fields);
        const std::string email = fields.email ? importedEmail(person.email) : std::string();
        for (int k = 0; k < records; ++k) {
            _PHONE_IMPORT_ITEM& item = items[next++];
            PX_UNIT_ID::setText(item.name, item.nameLength, person.displayName);
            std::pair<char**, int*> fieldPairs[4][2] = {
                {{&item.number1, &item.number1Length}, {&item.type1, &item.type1Length}},
                {{&item.number2, &item.number2Length}, {&item.type2, &item.type2Length}},
                {{&item.number3, &item.number3Length}, {&item.type3, &item.type3Length}},
                {{&item.number4, &item.number4Length}, {&item.type4, &item.type4Length}},
            };
            for (std::size_t slot = 0; slot < 4; ++slot) {
                // Record k starts at number 4 * k: in the second record (k = 1), slot 2 takes
                // index 6, the seventh number. Slots after the last number stay as newItems made
                // them.
                const std::size_t n = static_cast<std::size_t>(k) * 4 + slot;
                if (n >= numbers.size()) break;
                PX_UNIT_ID::setText(*fieldPairs[slot][0].first, *fieldPairs[slot][0].second, *numbers[n].number);
                PX_UNIT_ID::setText(*fieldPairs[slot][1].first, *fieldPairs[slot][1].second, numbers[n].type);
            }
            PX_UNIT_ID::setText(item.note, item.noteLength, notes);
            PX_UNIT_ID::setText(item.email, item.emailLength, email);
            PX_UNIT_ID::setText(item.externalId, item.externalIdLength, person.sourceId);
            // Ties the records of one person together: 9 numbers make three records, each with
            // partCount 3 and with sourceId 0, 1 and 2.
            item.partCount = records;
            item.sourceId = k;
        }
    }
    *count = static_cast<int>(next);
    return items;
}

OCCASION_ITEM* buildOccasionItems(const std::vector<CWabContact>& persons, int* count) {
    struct Occasion {
        const CWabContact* person;
        double date;
        int type;
    };
    std::vector<Occasion> occasions;
    for (const CWabContact& person : persons) {
        // The two dates are tested separately, so a person adds none, one or two occasions.
        if (PX_UNIT_ID::isSet(person.birthday)) occasions.push_back({&person, person.birthday.value, 1});
        if (PX_UNIT_ID::isSet(person.anniversary)) occasions.push_back({&person, person.anniversary.value, 2});
    }
    *count = static_cast<int>(occasions.size());
    if (occasions.empty()) return nullptr;
    auto* items = px::addin::newItems<OCCASION_ITEM>(*count);
    for (std::size_t i = 0; i < occasions.size(); ++i) {
        OCCASION_ITEM& item = items[i];
        int length = 0;
        item.text = px::addin::newText(occasions[i].person->displayName, &length);
        item.textLength = length;
        item.date = occasions[i].date;
        item.recurring = 1;
        item.type = occasions[i].type;
        item.ignoreYear = 0;
    }
    return items;
}

}  // namespace mailbook
