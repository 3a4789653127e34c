/*
 * Turns the contacts folder into phone-book items, splitting a contact with more than four numbers
 * over several. Run() works in two passes: the first notes a fingerprint of each contact and
 * counts the items it needs, the second fills an array of exactly that size for the contacts that
 * takes() accepts. The static helpers numbers(), email() and notes() serve both passes, so the
 * fingerprint covers the same content as the items. The array belongs to the importer until
 * release().
 */
#include "ContactImporter.h"

#include "OutlookStrings.h"
#include "SettingsDialogs.h"

#include <mailrules/mailrules.h>
#include <platform/messages.h>

namespace outlook {

namespace mail = px::mail;

// numbers() uses one index for a contact's phones and for kPhoneTypes, so the two tables must be
// equally long.
static_assert(mail::kPhoneCount == mailrules::kPhoneTypeCount);

namespace { namespace PX_UNIT_ID {

constexpr std::size_t kMostNumbers = 20;

// Each "\r\n" pair becomes one '-', so "A\r\nB" gives "A-B"; a lone '\r' or '\n' is kept.
std::string replaceLineBreaks(const std::string& s) {
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '\r' && i + 1 < s.size() && s[i + 1] == '\n') {
            out += '-';
            ++i;
        } else {
            out += s[i];
        }
    }
    return out;
}

}}  // namespace

ContactImporter::~ContactImporter() { clear(); }

void ContactImporter::clear() {
    px::addin::freeImportItems(m_pItems, m_nCount);
    release();
}

std::vector<ContactImporter::Number> ContactImporter::numbers(const mail::Contact& c) {
    std::vector<Number> found;
    for (int i = 0; i < mail::kPhoneCount && found.size() < PX_UNIT_ID::kMostNumbers; ++i)
        if (!c.phones[i].empty()) found.push_back({c.phones[i], mailrules::kPhoneTypes[i]});
    return found;
}

// Takes the first of the three addresses whose type equals smtp, or the first slot when none does.
// If the chosen address is a directory address, its display name stands in for it.
std::string ContactImporter::email(const mail::Contact& c, const std::string& smtp) {
    int chosen = 0;
    for (int i = 0; i < 3; ++i) {
        if (c.emails[i].addressType == smtp) {
            chosen = i;
            break;
        }
    }
    std::string address = c.emails[chosen].address;
    if (mailrules::isDirectoryAddress(address)) address = c.emails[chosen].displayName;
    return mailrules::emailInParentheses(address);
}

// Job title and company each end in a line break, so the postal address starts on its own line. A
// selection other than 1, 2 or 3 adds no address.
std::string ContactImporter::notes(const mail::Contact& c, const COutlookData& s) {
    std::string text;
    if (s.m_nIncludeJobTitle && !c.jobTitle.empty()) text += c.jobTitle + "\r\n";
    if (s.m_nIncludeCompany && !c.companyName.empty()) text += c.companyName + "\r\n";
    if (s.m_nIncludeAddress) {
        switch (c.selectedMailingAddress) {
            case 1: text += c.homeAddress; break;
            case 2: text += c.businessAddress; break;
            case 3: text += c.otherAddress; break;
            default: break;
        }
    }
    return text;
}

int ContactImporter::Run(int instance, bool interactive) {
    clear();
    if (!begin(kContactsImport, instance, interactive, contactDialog(env_.parent))) return 0;
    // Declared outside the try block because the selection below keeps pointers to its contacts
    // until the end of the run.
    Items<mail::Contact> items;
    try {
        const std::optional<Namespace> mapi = openNamespace();
        if (!mapi) return 0;
        items = mapi->GetDefaultFolder(kContactsFolder).Contacts();
    } catch (const ComError&) {
        return 0;
    }
    tellCut(items.complete(), interactive);

    // One pass over the contacts selects them and notes their numbers; the array is
    // made for exactly the records that come of them.
    struct Selected {
        const mail::Contact* contact;
        std::vector<Number> numbers;
        int records;
    };
    const std::string smtp = text(IDS_SMTP, 0);
    std::vector<Selected> selected;
    int total = 0;
    for (int i = 1; i <= items.Count(); ++i) {
        const mail::Contact* c = items.Item(i);
        if (!c) continue;
        std::vector<Number> found = numbers(*c);
        // Covers what the items will carry, so a change to some other field of the contact leaves
        // it the same, while a setting that alters the notes or the e-mail changes it.
        mailrules::Fingerprint fingerprint;
        fingerprint.of(PX_UNIT_ID::replaceLineBreaks(c->fileAs), notes(*c, settings_),
                       settings_.m_nIncludeEmail ? email(*c, smtp) : std::string());
        for (const Number& n : found) fingerprint.of(n.number, n.type);
        note(c->entryId, fingerprint);
        // Rounds up to whole items of four: 5 numbers give 2 and 20 give 5. A contact without
        // numbers still gets one, for its name, notes and e-mail. This must come before found is
        // moved away.
        const int records = found.empty() ? 1 : static_cast<int>((found.size() + 3) / 4);
        selected.push_back({c, std::move(found), records});
    }
    // Waits until the loop has noted all contacts, as takes() requires. The total is summed
    // afterwards, so it counts the remaining contacts alone.
    std::erase_if(selected, [&](const Selected& s) { return !takes(s.contact->entryId); });
    for (const Selected& s : selected) total += s.records;

    _PHONE_IMPORT_ITEM* array = px::addin::newItems<_PHONE_IMPORT_ITEM>(total);
    int n = 0;
    for (const Selected& s : selected) {
        const mail::Contact& c = *s.contact;
        const std::string name = PX_UNIT_ID::replaceLineBreaks(c.fileAs);
        const std::string note = notes(c, settings_);
        const std::string address = settings_.m_nIncludeEmail ? email(c, smtp) : std::string();
        for (int k = 0; k < s.records; ++k) {
            _PHONE_IMPORT_ITEM& item = array[n++];
            item.name = px::addin::newText(name, &item.nameLength);
            char** numberFields[4] = {&item.number1, &item.number2, &item.number3, &item.number4};
            int* numberLengths[4] = {&item.number1Length, &item.number2Length, &item.number3Length,
                                     &item.number4Length};
            char** typeFields[4] = {&item.type1, &item.type2, &item.type3, &item.type4};
            int* typeLengths[4] = {&item.type1Length, &item.type2Length, &item.type3Length,
                                   &item.type4Length};
            for (int j = 0; j < 4; ++j) {
                // Item k holds the numbers from 4*k on: with k = 1 and j = 2 this is index 6, the
                // seventh number. The last item may be part full, and its remaining slots stay as
                // newItems() made them.
                const std::size_t at = static_cast<std::size_t>(4 * k + j);
                if (at >= s.numbers.size()) break;
                *numberFields[j] = px::addin::newText(s.numbers[at].number, numberLengths[j]);
                *typeFields[j] = px::addin::newText(s.numbers[at].type, typeLengths[j]);
            }
            item.note = px::addin::newText(note, &item.noteLength);
            item.email = px::addin::newText(address, &item.emailLength);
            item.externalId = px::addin::newText(c.entryId, &item.externalIdLength);
            // The items of one contact share externalId and partCount; sourceId is the position
            // among them, counted from 0.
            item.partCount = s.records;
            item.sourceId = k;
        }
    }
    m_pItems = array;
    m_nCount = total;
    // An import by hand says how many numbers found no free kind in their contacts.
    if (interactive) {
        int dropped = 0;
        // Contacts that takes() refused are no longer in the list, so their dropped numbers are
        // not counted.
        for (const Selected& s : selected) dropped += s.contact->droppedNumbers;
        if (dropped > 0)
            px::showMessage(mailrules::numbersLeftOutText(dropped, settings_.m_nLanguageOffset),
                            settings_.m_strCaption, px::MsgButtons::Ok, px::MsgIcon::Information, env_.parent);
    }
    finish(items.complete());
    return 1;
}

}  // namespace outlook
