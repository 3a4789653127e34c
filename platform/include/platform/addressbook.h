// The user's address book as the Mailbook add-in sees it: every person (groups left
// out) with the fields the importers read.
//
// Usage (link pendix_mailsource):
//     std::unique_ptr<px::wab::AddressBook> book = px::wab::openAddressBook();
//     if (!book->isOpen()) ...                      // no address book: say where to set one
//     book->readContacts().take(                    // as MailSource's readings: the state
//         [&](std::vector<px::wab::Person>&& all) { ... },  // decides before the items go out
//         [&](std::vector<px::wab::Person>&& part, std::vector<px::mail::CutFile>&& why) { ... });
//     book->cuts();                                 // which files cut the last reading, and why
// Importers take an AddressBook& so that tests hand them a MemoryAddressBook; a module
// under test reaches a folder of fixture cards through the registry: key
// px::mail::mailKey(), value "AddressBook" (default: the mail client's "Folder").
//
// On Linux the address book is a folder of vCard files (one card per file, as
// synchronisers write them; a file holding several cards gives them all). Texts are
// Windows-1252.
#pragma once

#include <platform/mailsource.h>
#include <platform/oledate.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace px::wab {

struct Person {
    // Tells persons apart for the phone store: the card's UID, else its file name and
    // place in the file.
    std::string sourceId;
    OleDateTime lastModified;  // the card's REV, else the file's time
    OleDateTime birthday;      // value 0 when the person has none
    OleDateTime anniversary;   // value 0 when the person has none
    std::string displayName;

    std::string home, homeFax, business, businessFax, pager, cellular, assistant, callback, car,
        isdn, radio, telex, ttyTdd, other;
    std::string companyMain, primary;
    std::string otherFax;  // always empty, as the address book never has one

    // The business address, the home address, or both joined by one CR (business first);
    // each the six parts (post office box, street, locality, region, postal code, country)
    // joined by blanks and trimmed.
    std::string address;
    std::string company;
    std::string title;
    std::string email;
    // Numbers the card had but no free kind of the book could take.
    int droppedNumbers = 0;
    bool operator==(const Person&) const = default;
};

// An address made of the parts of a business and a home address, by the rule above.
using AddressParts = std::array<std::string, 6>;
std::string joinAddress(const AddressParts& business, const AddressParts& home);

class AddressBook {
public:
    virtual ~AddressBook() = default;
    virtual bool isOpen() const = 0;
    // Every person. Cut when the book is not open or could not be read to its end; the
    // reading then holds what was read.
    virtual mail::Reading<Person> readContacts() = 0;
    // The files that cut the last reading, in path order; empty after a whole one.
    virtual std::vector<mail::CutFile> cuts() const { return {}; }
};

// Filled by hand, for tests; failAfter >= 0 cuts a reading after that many persons.
class MemoryAddressBook : public AddressBook {
public:
    bool open = true;
    std::vector<Person> people;
    int failAfter = -1;
    std::vector<mail::CutFile> cutFiles;  // what cuts() answers and a cut reading names

    bool isOpen() const override { return open; }
    mail::Reading<Person> readContacts() override;
    std::vector<mail::CutFile> cuts() const override { return cutFiles; }
};

// The folder backend: the .vcf files of the folder (and of its address books one and two
// levels down). A folder that is not there gives a book that is not open.
std::unique_ptr<AddressBook> openFolderAddressBook(const std::string& folder,
                                                   const mail::ReadOptions& options = {});

inline constexpr const char* kAddressBookValue = "AddressBook";
// The folder from AddressBook under px::mail::mailKey(), else from Folder.
std::unique_ptr<AddressBook> openAddressBook(const mail::ReadOptions& options = {});

}  // namespace px::wab
