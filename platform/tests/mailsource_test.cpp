/*
 * Exercises the mail sources and address books: an in-memory source, sources and books opened on a
 * folder of .ics and .vcf files, and the registry values that choose that folder. A reading hands
 * over its items as whole or as cut, and the helpers read and cutOf reduce it to what the tests
 * compare: the items with a yes or no, or the list of files that cut it. The folder tests write a
 * small tree, open it and check the items, their order, their ids and the reasons given for a cut.
 * Two global hooks, for listing and for listing failure, and the fixed time zone are shared state,
 * so a test or fixture that sets one puts it back.
 */
#include <platform/addressbook.h>
#include <platform/mailsource.h>
#include <platform/oledate.h>
#include <platform/registry.h>
#include <platform/timezone.h>

#include "senderfiles.h"
#include "testenv.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <ctime>
#include <filesystem>
#include <functional>
#include <optional>

namespace { namespace PX_UNIT_ID {

using namespace px::mail;

// Fills in just the id, the start and the recurrence flag; the rest stays at its defaults. The
// overload further down, which takes a year first, gives a bare date value instead.
Appointment at(const std::string& id, double start, bool recurring = false) {
    Appointment a;
    a.entryId = id;
    a.start = {start, px::DateStatus::Valid};
    a.recurring = recurring;
    return a;
}

// The reading's items appended to out; whether the reading was whole.
template <class T>
bool read(Reading<T> reading, std::vector<T>& out) {
    // Items are added after whatever out already holds, so a test that reads twice into one vector
    // has to clear it in between.
    auto append = [&](std::vector<T>&& items) { out.insert(out.end(), items.begin(), items.end()); };
    // take uses up the reading and calls one of the two handlers. The comma drops append's void
    // result and yields the answer: true from the one-argument handler (whole), false from the
    // other (cut), whose partial items are kept as well.
    return std::move(reading).take([&](std::vector<T>&& all) { return append(std::move(all)), true; },
                                   [&](std::vector<T>&& part, std::vector<CutFile>&&) {
                                       return append(std::move(part)), false;
                                   });
}

// The files that cut the reading; nullopt when it was whole.
template <class T>
std::optional<std::vector<CutFile>> cutOf(Reading<T> reading) {
    using Cuts = std::optional<std::vector<CutFile>>;
    // The items are dropped here. A whole reading is nullopt and not an empty list, so comparing
    // with an engaged value also checks that the reading was cut at all.
    return std::move(reading).take([](std::vector<T>&&) -> Cuts { return std::nullopt; },
                                   [](std::vector<T>&&, std::vector<CutFile>&& files) -> Cuts { return files; });
}

// Keeps the order of the items, so one comparison checks both which items came and in what order.
std::vector<std::string> ids(const std::vector<Appointment>& items) {
    std::vector<std::string> out;
    for (const Appointment& a : items) out.push_back(a.entryId);
    return out;
}

TEST(MemoryMailSource, WindowTakesSinglesAndOccurrencesByStart) {
    MemoryMailSource src;
    // Against the window from 10.0 to 12.0, "before" starts too early at 9.5 and "at-end" starts
    // exactly on the excluded end. "series" is flagged recurring, so its own start of 1.0 does not
    // count.
    src.calendarItems = {at("before", 9.5), at("single", 10.5), at("series", 1.0, true),
                         at("at-end", 12.0)};
    // Listed out of order on purpose of the check below: 11.25 comes before 10.25, and 12.25 lies
    // past the end. The window must give 10.25, 10.5, 11.25.
    src.occurrences = {at("series", 11.25, true), at("series", 10.25, true),
                       at("series", 12.25, true)};
    std::vector<Appointment> found;
    EXPECT_TRUE(read(src.window({10.0}, {12.0}), found));
    // The series itself is found only through its occurrences; the end is not in the window.
    EXPECT_EQ(ids(found), (std::vector<std::string>{"series", "single", "series"}));
    // Both occurrences carry the id "series", so the ids alone cannot tell them apart; the start
    // shows that the earlier one came first.
    EXPECT_DOUBLE_EQ(found[0].start.value, 10.25);
}

TEST(MemoryMailSource, CutReadingAndMissingClient) {
    MemoryMailSource src;
    src.contactItems = std::vector<Contact>(3);
    // Three contacts with a limit of two: the reading hands over two and reports itself cut.
    src.failAfter = 2;
    std::vector<Contact> contacts;
    EXPECT_FALSE(read(src.contacts(), contacts));
    EXPECT_EQ(contacts.size(), 2u);

    // An absent note list means there is no such folder, which is different from a folder with no
    // notes in it. The other folders are unaffected.
    src.noteItems.reset();
    EXPECT_FALSE(src.hasFolder(FolderKind::Notes));
    EXPECT_TRUE(src.hasFolder(FolderKind::Calendar));
    // Version 0 stands for no client, and then even the calendar, present a moment ago, is
    // reported missing.
    src.version = 0;
    EXPECT_FALSE(src.hasFolder(FolderKind::Calendar));
}

// Properties are asked for by name and answered as a variant. std::get throws when the variant
// holds another type, so each of these lines checks the type as well as the value.
TEST(MailProperties, TypedAsALateBoundClientAnswers) {
    Contact c;
    c.phone(Phone::Other) = "555";
    // The array counts from 0 and the property names from 1, so emails[1] answers to
    // "Email2AddressType".
    c.emails[1].addressType = "SMTP";
    c.selectedMailingAddress = 2;
    EXPECT_EQ(std::get<std::string>(property(c, "OtherTelephoneNumber")), "555");
    EXPECT_EQ(std::get<std::string>(property(c, "Email2AddressType")), "SMTP");
    EXPECT_EQ(std::get<int>(property(c, "SelectedMailingAddress")), 2);
    // A missing date is no date; an unknown name is nothing.
    EXPECT_TRUE(std::holds_alternative<std::monostate>(property(c, "Birthday")));
    EXPECT_TRUE(std::holds_alternative<std::monostate>(property(c, "Color")));

    Appointment a;
    // The enumerated status has to come out as a plain int, here 1.
    a.busyStatus = kBusyTentative;
    a.allDay = true;
    EXPECT_EQ(std::get<int>(property(a, "BusyStatus")), 1);
    EXPECT_TRUE(std::get<bool>(property(a, "AllDayEvent")));
}

TEST(AddressBook, JoinsBusinessAndHomeWithOneCr) {
    using px::wab::joinAddress;
    // Every part is empty, which stands for a side of the address that was not filled in.
    const px::wab::AddressParts none{};
    // The empty fourth part still takes its place between its neighbours, which gives the two
    // spaces in "Springfield  12345". The empty first and last parts leave no space at the ends.
    const px::wab::AddressParts work{"", "1 Main St", "Springfield", "", "12345", ""};
    const px::wab::AddressParts home{"", "2 Elm St", "", "", "", ""};
    EXPECT_EQ(joinAddress(work, none), "1 Main St Springfield  12345");
    EXPECT_EQ(joinAddress(none, home), "2 Elm St");
    // The carriage return appears when both sides have text; with one side empty, as in the lines
    // above, there is none.
    EXPECT_EQ(joinAddress(work, home), "1 Main St Springfield  12345\r2 Elm St");
    EXPECT_EQ(joinAddress(none, none), "");
}

// Starts from an empty temporary folder, for the tests that set the registry values or build a
// tree of their own.
class MailRegistry : public px::test::TempFolderTest {};

TEST_F(MailRegistry, NoFolderOrAMissingOneGivesVersionZero) {
    // With no folder value set, opening still returns a source that can be asked; version 0 is how
    // it says there is nothing behind it.
    EXPECT_EQ(openMailSource()->clientVersion(), 0);
    EXPECT_FALSE(px::wab::openAddressBook()->isOpen());

    px::registry::setString(mailKey(), kFolderValue, dir().path() + "gone");
    EXPECT_EQ(openMailSource()->clientVersion(), 0);

    // Writing the file also creates mail/calendar. A .txt file holds no item, so the folder's
    // existence is enough for the source to count as present.
    dir().write("mail/calendar/a.txt", "");
    px::registry::setString(mailKey(), kFolderValue, dir().path() + "mail");
    auto src = openMailSource();
    // 11 is the version reported when the registry names none.
    EXPECT_EQ(src->clientVersion(), 11);
    // The notes folder is there although the tree has no note, since the source offers its folders
    // whatever files it finds.
    EXPECT_TRUE(src->hasFolder(FolderKind::Notes));
    EXPECT_TRUE(px::wab::openAddressBook()->isOpen());  // the mail folder by default

    px::registry::setString(mailKey(), kClientVersionValue, "8");
    EXPECT_EQ(openMailSource()->clientVersion(), 8);
    // A value that is not a number falls back to the default of 11, not to 0, which would read as
    // no client at all.
    px::registry::setString(mailKey(), kClientVersionValue, "eight");
    EXPECT_EQ(openMailSource()->clientVersion(), 11);

    // Once the address book has a folder value of its own, that value decides. It names a missing
    // folder, so the book is closed even though the mail folder still exists.
    px::registry::setString(mailKey(), px::wab::kAddressBookValue, dir().path() + "nobook");
    EXPECT_FALSE(px::wab::openAddressBook()->isOpen());
}

// A calendar and an address book as a synchroniser keeps them: a folder per collection,
// one item per file.
class MailFolder : public px::test::TempFolderTest {
protected:
    // The base class comes first because it provides the folder written to below.
    void SetUp() override {
        px::test::TempFolderTest::SetUp();
        // With a zone of zero offset and no daylight time, the local times in the files give the
        // same dates on any machine.
        px::tz::setFixedZone({0, 0, px::tz::ZoneState::NoDaylight});
        // Written before a-party.ics but named to sort after it, so the order the tests expect can
        // come only from the paths. COUNT=3 gives occurrences at 07:00 on 1, 2 and 3 January.
        dir().write("mail/calendars/home/b-series.ics",
                    "BEGIN:VCALENDAR\nBEGIN:VEVENT\nUID:series\nSUMMARY:Swim\n"
                    "DTSTART:20240101T070000\nDTEND:20240101T080000\nRRULE:FREQ=DAILY;COUNT=3\n"
                    "END:VEVENT\nEND:VCALENDAR\n");
        // An all-day yearly event naming two related UIDs. "anna" matches a card in the contacts
        // folder and "nobody" matches none, so one link is expected.
        dir().write("mail/calendars/home/a-party.ics",
                    "BEGIN:VCALENDAR\nBEGIN:VEVENT\nUID:party\nSUMMARY:Anna's birthday\n"
                    "DTSTART;VALUE=DATE:20240102\nRRULE:FREQ=YEARLY\nRELATED-TO:anna\n"
                    "RELATED-TO:nobody\nEND:VEVENT\nEND:VCALENDAR\n");
        // A VJOURNAL beside the events: it must come out as a note and stay out of the calendar.
        dir().write("mail/calendars/home/c-note.ics",
                    "BEGIN:VCALENDAR\nBEGIN:VJOURNAL\nUID:note\nDESCRIPTION:Call Bob\n"
                    "COLOR:yellow\nEND:VJOURNAL\nEND:VCALENDAR\n");
        // The upper-case extension must count as .ics.
        dir().write("mail/calendars/home/d-lunch.ICS",
                    "BEGIN:VCALENDAR\nBEGIN:VEVENT\nUID:lunch\nSUMMARY:Lunch\n"
                    "DTSTART:20240102T120000\nEND:VEVENT\nEND:VCALENDAR\n");
        // A file that is not an item, lying in a collection; it must neither add anything nor cut
        // a reading.
        dir().write("mail/calendars/home/color", "#ff0000");
        dir().write("mail/contacts/default/anna.vcf",
                    "BEGIN:VCARD\nVERSION:3.0\nUID:anna\nFN:Anna\nBDAY:19800102\nEND:VCARD\n");
        // A group card is a contact with the distribution-list message class, but not a person of
        // the address book.
        dir().write("mail/contacts/default/family.vcf",
                    "BEGIN:VCARD\nVERSION:4.0\nKIND:group\nFN:Family\nEND:VCARD\n");
        // The folder name begins with a dot, so it is passed over. The text also lacks its
        // END:VCALENDAR, so reading it would show up both as an extra event and as a cut.
        dir().write("mail/.trash/old.ics",
                    "BEGIN:VCALENDAR\nBEGIN:VEVENT\nUID:old\nDTSTART:20240101\nEND:VEVENT\n");
        // Three folders below the root, one deeper than the collections are looked for, so this
        // card must not appear among the contacts.
        dir().write("mail/a/b/c/deep.vcf", "BEGIN:VCARD\nFN:Deep\nEND:VCARD\n");
    }
    // The zone outlives the fixture object, so it is put back here; otherwise later tests would
    // run in this one.
    void TearDown() override {
        px::tz::resetZone();
        px::test::TempFolderTest::TearDown();
    }
    // Without a slash at the end: callers add "/" before a path within it.
    std::string root() const { return dir().path() + "mail"; }
};

// The optional is dereferenced unchecked, so the arguments must form a real date. Days count as 1
// and an hour as 1/24, so at(2024, 1, 2, 12) is half a day past at(2024, 1, 2).
double at(int y, int mo, int d, int h = 0) { return *px::makeOleDate(y, mo, d, h, 0, 0); }

TEST_F(MailFolder, ThreeFoldersFromTheFiles) {
    auto src = openFolderSource(root(), 9);
    EXPECT_EQ(src->clientVersion(), 9);

    std::vector<Appointment> calendar;
    EXPECT_TRUE(read(src->calendar(), calendar));
    // The order of the file names, a-, b- and d-; the note in c- is not an appointment.
    EXPECT_EQ(ids(calendar), (std::vector<std::string>{"party", "series", "lunch"}));
    // The birthday event links to Anna's card, with her birthday; an unknown UID is no link.
    ASSERT_EQ(calendar[0].links.size(), 1u);
    EXPECT_EQ(calendar[0].links[0].itemClass, kContactItemClass);
    EXPECT_EQ(calendar[0].links[0].entryId, "anna");
    EXPECT_EQ(calendar[0].links[0].birthday.value, at(1980, 1, 2));

    std::vector<Contact> contacts;
    EXPECT_TRUE(read(src->contacts(), contacts));
    ASSERT_EQ(contacts.size(), 2u);
    EXPECT_EQ(contacts[0].fullName, "Anna");
    EXPECT_EQ(contacts[1].messageClass, "IPM.DistList");

    std::vector<Note> notes;
    EXPECT_TRUE(read(src->notes(), notes));
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_EQ(notes[0].body, "Call Bob");
    EXPECT_EQ(notes[0].color, kNoteYellow);

    // The window: occurrences and single items by start, each occurrence on its own.
    std::vector<Appointment> window;
    // The first Swim starts at 07:00 on 1 January and ends as the window opens at 08:00; its start
    // is too early, so it is out. What remains is the party at midnight on the 2nd, Swim at 07:00,
    // lunch at 12:00, and Swim again on the 3rd.
    EXPECT_TRUE(read(src->window({at(2024, 1, 1, 8)}, {at(2024, 1, 4)}), window));
    EXPECT_EQ(ids(window), (std::vector<std::string>{"party", "series", "lunch", "series"}));
    EXPECT_DOUBLE_EQ(window[1].start.value, at(2024, 1, 2, 7));
    EXPECT_DOUBLE_EQ(window[1].end.value, at(2024, 1, 2, 8));
    // An occurrence keeps the recurring flag of its series, whereas lunch, a single event, does
    // not have it.
    EXPECT_TRUE(window[1].recurring);
    EXPECT_FALSE(window[2].recurring);

    // The address book leaves the group out.
    std::vector<px::wab::Person> people;
    EXPECT_TRUE(read(px::wab::openFolderAddressBook(root())->readContacts(), people));
    ASSERT_EQ(people.size(), 1u);
    EXPECT_EQ(people[0].displayName, "Anna");
    EXPECT_EQ(people[0].sourceId, "anna");
}

// The contacts go out with their reading: what needs them after (a calendar's links to
// them, another reading of them) reads the folder again.
TEST_F(MailFolder, ContactsTakenFirstStillLinkAndReadAgain) {
    auto src = openFolderSource(root());
    std::vector<Contact> first, again;
    EXPECT_TRUE(read(src->contacts(), first));
    std::vector<Appointment> calendar;
    EXPECT_TRUE(read(src->calendar(), calendar));
    ASSERT_FALSE(calendar.empty());
    ASSERT_EQ(calendar[0].links.size(), 1u);
    EXPECT_EQ(calendar[0].links[0].entryId, "anna");
    EXPECT_TRUE(read(src->contacts(), again));
    EXPECT_EQ(again, first);
    // Two empty readings would also be equal, so the count makes sure there was something to
    // compare.
    EXPECT_EQ(first.size(), 2u);
}

TEST_F(MailFolder, AFileThatCannotBeReadCutsTheReading) {
    // Opening a pipe for reading normally waits until someone opens it for writing, and nobody
    // does here. The reader has to see that it is no regular file rather than wait on it.
    const std::string pipe = root() + "/calendars/home/e-pipe.ics";
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    auto src = openFolderSource(root());
    std::vector<Appointment> calendar;
    EXPECT_FALSE(read(src->calendar(), calendar));  // nothing may be pruned on this reading
    EXPECT_EQ(calendar.size(), 3u);
    // The last number is the bound that was passed, and it is 0 for a reason that has no bound.
    EXPECT_EQ(src->cuts(), (std::vector<CutFile>{{pipe, CutFile::NotAFile, 0}}));

    // The address book reads cards only.
    std::vector<px::wab::Person> people;
    // The .ics pipe is still in place, yet this reading is whole: a calendar file does not cut a
    // reading of cards.
    EXPECT_TRUE(read(px::wab::openFolderAddressBook(root())->readContacts(), people));
    const std::string cardPipe = root() + "/contacts/default/z.vcf";
    ASSERT_EQ(mkfifo(cardPipe.c_str(), 0600), 0);
    // read appends, so without this Anna from the reading above would be counted twice.
    people.clear();
    EXPECT_FALSE(read(px::wab::openFolderAddressBook(root())->readContacts(), people));
    EXPECT_EQ(people.size(), 1u);
}

// A file past a bound of the reader cuts the reading (so that nothing is pruned on it) and
// is named with the bound it passed; a file at the bound reads whole.
TEST_F(MailFolder, BoundsCutTheReadingAndNameTheFile) {
    // A calendar of n events with distinct UIDs in one file, closed properly, so that only a bound
    // can cut it.
    auto events = [](int n) {
        std::string t = "BEGIN:VCALENDAR\n";
        for (int i = 0; i < n; ++i)
            t += "BEGIN:VEVENT\nUID:e" + std::to_string(i) + "\nDTSTART:20240103T090000\nEND:VEVENT\n";
        return t + "END:VCALENDAR\n";
    };
    // Cards need no wrapper around them, so a file of n cards is simply n blocks in a row.
    auto cards = [](int n) {
        std::string t;
        for (int i = 0; i < n; ++i) t += "BEGIN:VCARD\nUID:c" + std::to_string(i) + "\nFN:P\nEND:VCARD\n";
        return t;
    };
    const std::string note = "BEGIN:VJOURNAL\nUID:j\nDESCRIPTION:x\nEND:VJOURNAL\n";
    // One file, the bounds to read it under, and what each reading should give. A case with no
    // reasons expects both readings to be whole.
    struct Case {
        const char* name;
        std::string file;  // under the folder's root
        std::string bytes;
        ReadOptions options;
        bool calendarWhole, cardsWhole;
        std::size_t events, people;  // what the readings still give
        std::vector<CutFile::Reason> reasons;
    };
    // The exact byte count of the two-event file: a size bound of big lets it through, and big - 1
    // is one byte too few.
    const std::size_t big = events(2).size();
    // The options are the items allowed per file, then the file size. In the note case, 14 is the
    // length of "END:VCALENDAR\n", so the note goes in just before that line and becomes the third
    // item under a bound of 2. A file over the item bound still gives its first 2 items; one over
    // the size bound gives none.
    const Case cases[] = {
        {"events at the bound", "cal/x.ics", events(2), {2, 1 << 20}, true, true, 2, 0, {}},
        {"one event past it", "cal/x.ics", events(3), {2, 1 << 20}, false, true, 2, 0, {CutFile::TooManyItems}},
        {"a note counts as an item", "cal/x.ics", events(2).insert(events(2).size() - 14, note), {2, 1 << 20}, false, true, 2, 0,
         {CutFile::TooManyItems}},
        {"cards at the bound", "book/x.vcf", cards(2), {2, 1 << 20}, true, true, 0, 2, {}},
        {"one card past it", "book/x.vcf", cards(3), {2, 1 << 20}, true, false, 0, 2, {CutFile::TooManyItems}},
        {"calendar file at the size", "cal/x.ics", events(2), {10, big}, true, true, 2, 0, {}},
        {"calendar file a byte over", "cal/x.ics", events(2), {10, big - 1}, false, true, 0, 0, {CutFile::TooLarge}},
        {"card file a byte over", "book/x.vcf", cards(1), {10, cards(1).size() - 1}, true, false, 0, 0,
         {CutFile::TooLarge}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string root = dir().path() + "bounds/";
        // The cases share one folder, so the file of the case before must go, or its items and
        // cuts would be counted again.
        std::filesystem::remove_all(root);
        dir().write("bounds/" + c.file, c.bytes);
        auto src = openFolderSource(root, 11, c.options);
        std::vector<Appointment> calendar;
        EXPECT_EQ(read(src->calendar(), calendar), c.calendarWhole);
        EXPECT_EQ(calendar.size(), c.events);
        std::vector<Contact> contacts;
        EXPECT_EQ(read(src->contacts(), contacts), c.cardsWhole);
        std::vector<px::wab::Person> people;
        auto book = px::wab::openFolderAddressBook(root, c.options);
        EXPECT_EQ(read(book->readContacts(), people), c.cardsWhole);
        EXPECT_EQ(people.size(), c.people);
        std::vector<CutFile> want;
        // Each expected entry holds the path, the reason, the bound passed and the items still
        // taken from the file. For "one event past it" that is cal/x.ics, TooManyItems, 2 and 2; a
        // file that is too large has 0 as its last number. The extension decides whether events or
        // people are counted.
        for (CutFile::Reason r : c.reasons)
            want.push_back({root + c.file, r, r == CutFile::TooLarge ? c.options.maxFileSize : c.options.maxItemsPerFile,
                            r == CutFile::TooManyItems ? (c.file.ends_with(".ics") ? c.events : c.people) : 0});
        EXPECT_EQ(src->cuts(), want);
        // The book looks at cards alone, so a calendar file past its bound leaves its list empty
        // while the source names that file.
        EXPECT_EQ(book->cuts(), c.cardsWhole ? std::vector<CutFile>{} : want);
    }
}

// The real bound: an "export all contacts" file far larger than any address book reads
// whole; one card more is a cut reading.
TEST_F(MailFolder, TheRealBoundReadsWholeAndOneMoreCuts) {
    // Taken from the default options rather than written out, so the test follows the bound if it
    // changes.
    const std::size_t bound = ReadOptions{}.maxItemsPerFile;
    std::string all;
    // A card is 32 characters plus the digits of its number, so 40 leaves room for eight digits,
    // and the long string need not be moved as it grows.
    all.reserve(bound * 40);
    for (std::size_t i = 0; i < bound; ++i) all += "BEGIN:VCARD\nUID:" + std::to_string(i) + "\nFN:P\nEND:VCARD\n";
    dir().write("big/all.vcf", all);
    std::vector<px::wab::Person> people;
    EXPECT_TRUE(read(px::wab::openFolderAddressBook(dir().path() + "big")->readContacts(), people));
    EXPECT_EQ(people.size(), bound);
    // Overwrites the same file, which now holds one card more than the bound.
    dir().write("big/all.vcf", all + "BEGIN:VCARD\nUID:one more\nFN:P\nEND:VCARD\n");
    people.clear();
    auto book = px::wab::openFolderAddressBook(dir().path() + "big");
    EXPECT_FALSE(read(book->readContacts(), people));
    // The cards up to the bound are still handed over; the one past it is left out.
    EXPECT_EQ(people.size(), bound);
    ASSERT_EQ(book->cuts().size(), 1u);
    EXPECT_EQ(book->cuts()[0].reason, CutFile::TooManyItems);
}

// Files are read in the order of their paths compared part by part ("a" before "a-b"
// before "a.ics", though a plain comparison puts '/' after '-' and '.'), a link counting
// as what it leads to; an item without a UID is named by its path within the folder.
TEST_F(MailRegistry, FilesInPathOrderAndNamedByTheirPaths) {
    // No UID, so the item's id has to come from the path of its file.
    const std::string event = "BEGIN:VCALENDAR\nBEGIN:VEVENT\nDTSTART:20240101T090000\nEND:VEVENT\nEND:VCALENDAR\n";
    dir().write("tree/cal/a.ics", event);
    dir().write("tree/cal/a/y.ics", event);
    // A folder deeper than cal/a, where y.ics is still read; its absence from the list below marks
    // how far down the reader goes.
    dir().write("tree/cal/a/deeper/too-deep.ics", event);
    // One event and one note, both without a UID. Each is the only one of its kind in the file, so
    // both get the plain path, with no number after it.
    dir().write("tree/cal/a-b/x.ics",
                "BEGIN:VCALENDAR\nBEGIN:VEVENT\nDTSTART:20240101T090000\nEND:VEVENT\n"
                "BEGIN:VJOURNAL\nDESCRIPTION:n\nEND:VJOURNAL\nEND:VCALENDAR\n");
    // This event has a UID, so its id is "zed", but its place in the order still comes from its
    // path.
    dir().write("tree/cal/z.ics",
                "BEGIN:VCALENDAR\nBEGIN:VEVENT\nUID:zed\nDTSTART:20240101T090000\nEND:VEVENT\nEND:VCALENDAR\n");
    dir().write("elsewhere/w.ics", event);
    // The file has no .ics in its name; the link m.ics, made below, does, and the link's name is
    // what makes it count.
    dir().write("elsewhere/target", event);
    // A link to a folder is followed like a folder, and its items are named by the path through
    // the link, cal/linked/w.ics, not by where they really lie.
    std::filesystem::create_directory_symlink(dir().path() + "elsewhere", dir().path() + "tree/cal/linked");
    std::filesystem::create_symlink(dir().path() + "elsewhere/target", dir().path() + "tree/cal/m.ics");
    // Two cards without a UID in one file would share a path, so they are told apart by #1 and #2.
    dir().write("tree/book/p.vcf", "BEGIN:VCARD\nFN:One\nEND:VCARD\nBEGIN:VCARD\nFN:Two\nEND:VCARD\n");

    auto src = openFolderSource(dir().path() + "tree");
    std::vector<Appointment> calendar;
    EXPECT_TRUE(read(src->calendar(), calendar));
    EXPECT_EQ(ids(calendar), (std::vector<std::string>{"cal/a/y.ics", "cal/a-b/x.ics", "cal/a.ics",
                                                       "cal/linked/w.ics", "cal/m.ics", "zed"}));
    std::vector<Note> notes;
    EXPECT_TRUE(read(src->notes(), notes));
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_EQ(notes[0].entryId, "cal/a-b/x.ics");
    std::vector<Contact> contacts;
    EXPECT_TRUE(read(src->contacts(), contacts));
    ASSERT_EQ(contacts.size(), 2u);
    EXPECT_EQ(contacts[0].entryId, "book/p.vcf#1");
    EXPECT_EQ(contacts[1].entryId, "book/p.vcf#2");
    std::vector<px::wab::Person> people;
    EXPECT_TRUE(read(px::wab::openFolderAddressBook(dir().path() + "tree")->readContacts(), people));
    ASSERT_EQ(people.size(), 2u);
    EXPECT_EQ(people[1].sourceId, "book/p.vcf#2");
}

TEST_F(MailFolder, FromTheRegistry) {
    px::registry::setString(mailKey(), kFolderValue, root());
    // The book can be rooted at the contacts folder itself; the card is then one folder below the
    // root instead of two.
    px::registry::setString(mailKey(), px::wab::kAddressBookValue, root() + "/contacts");
    auto src = openMailSource();
    EXPECT_EQ(src->clientVersion(), 11);
    std::vector<Note> notes;
    EXPECT_TRUE(read(src->notes(), notes));
    EXPECT_EQ(notes.size(), 1u);
    std::vector<px::wab::Person> people;
    EXPECT_TRUE(read(px::wab::openAddressBook()->readContacts(), people));
    EXPECT_EQ(people.size(), 1u);
}

// What a reading cannot tell whole from: a file that is empty or ends inside an item,
// a folder named as an item file, a link to nothing. Each cuts the readings of its kind,
// named with why, beside a good file that still reads.
TEST_F(MailRegistry, PartialFoldersAreCutReadings) {
    // Both texts stop short: the event lacks END:VCALENDAR and the card END:VCARD. The cases use
    // them as they are for half-written files, and the good files add the missing line.
    const std::string event = "BEGIN:VCALENDAR\nBEGIN:VEVENT\nUID:e\nDTSTART:20240101T090000\nEND:VEVENT\n";
    const std::string card = "BEGIN:VCARD\nUID:c\nFN:C\n";
    // make is given the folder relative to the temporary folder, which is what write takes; the
    // cases that create links call the file system directly and so put dir().path() in front.
    struct Case {
        const char* what;
        std::function<void(const std::string& root)> make;
        std::string path;  // under the root
        CutFile::Reason reason;
        bool calendarCut, cardsCut;
        // A half-written calendar has 1, since its event was closed before the text broke off. A
        // half-written card has 0, because the card itself never ended.
        std::size_t items = 0;  // read whole from the file named, and kept
    };
    const Case cases[] = {
        {"empty calendar file", [&](const std::string& r) { dir().write(r + "cal/x.ics", ""); }, "cal/x.ics",
         CutFile::Empty, true, false},
        {"half-written calendar file", [&](const std::string& r) { dir().write(r + "cal/x.ics", event); },
         "cal/x.ics", CutFile::Unfinished, true, false, 1},
        {"calendar file whose END is misspelt",
         [&](const std::string& r) { dir().write(r + "cal/x.ics", event + "END:VCALENDARD\n"); }, "cal/x.ics",
         CutFile::BadEnd, true, false, 1},
        {"card file with no card", [&](const std::string& r) { dir().write(r + "book/x.vcf", "FN:nobody\n"); },
         "book/x.vcf", CutFile::NoItems, false, true},
        {"link to itself",
         [&](const std::string& r) {
             // The target is relative, so it is looked up in the link's own folder and leads back
             // to the link.
             std::filesystem::create_symlink("x.ics", dir().path() + r + "cal/x.ics");
         },
         "cal/x.ics", CutFile::LinkLoop, true, false},
        {"empty card file", [&](const std::string& r) { dir().write(r + "book/x.vcf", ""); }, "book/x.vcf",
         CutFile::Empty, false, true},
        {"half-written card file", [&](const std::string& r) { dir().write(r + "book/x.vcf", card); },
         "book/x.vcf", CutFile::Unfinished, false, true},
        {"folder named as a calendar file",
         [&](const std::string& r) { dir().write(r + "cal/x.ics/y.ics", event + "END:VCALENDAR\n"); }, "cal/x.ics",
         CutFile::NotAFile, true, false},
        {"link to a calendar file that is gone",
         [&](const std::string& r) {
             std::filesystem::create_symlink(dir().path() + "nowhere.ics", dir().path() + r + "cal/x.ics");
         },
         "cal/x.ics", CutFile::BrokenLink, true, false},
        {"link to a collection that is gone",
         [&](const std::string& r) {
             // The name x has no extension to tell what the folder held, so it could have been
             // either kind, and both readings are cut.
             std::filesystem::create_directory_symlink(dir().path() + "nowhere", dir().path() + r + "x");
         },
         "x", CutFile::BrokenLink, true, true},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string rel = "cut" + std::to_string(n++) + "/";
        // Written before make runs: this creates the cal and book folders in which some cases
        // place their links.
        dir().write(rel + "cal/good.ics", event + "END:VCALENDAR\n");
        dir().write(rel + "book/good.vcf", card + "END:VCARD\n");
        c.make(rel);
        const std::string root = dir().path() + rel;
        const std::vector<CutFile> named{{root + c.path, c.reason, 0, c.items}};
        // Left as nullopt, the value cutOf gives for a whole reading.
        const std::optional<std::vector<CutFile>> whole;
        auto src = openFolderSource(root);
        EXPECT_EQ(cutOf(src->calendar()), c.calendarCut ? named : whole);
        // Day 100000 lies far beyond 2024, whose first day is 45292, so the window takes in every
        // event here.
        EXPECT_EQ(cutOf(src->window({0.0}, {100000.0})), c.calendarCut ? named : whole);
        EXPECT_EQ(cutOf(src->contacts()), c.cardsCut ? named : whole);
        EXPECT_EQ(cutOf(px::wab::openFolderAddressBook(root)->readContacts()), c.cardsCut ? named : whole);
        // The good file's items are still there, for a run by hand to show.
        std::vector<Appointment> calendar;
        // The result is ignored because it is false in the cases that cut the calendar; what
        // matters is that items arrive all the same.
        read(openFolderSource(root)->calendar(), calendar);
        EXPECT_GE(calendar.size(), 1u);
    }
}

// A folder whose listing fails part-way (a failing disk) may hold items that were not
// listed: the folder is named, and the readings of both kinds are cut.
TEST_F(MailRegistry, AListingThatFailsPartWayCutsTheReading) {
    const std::string card = "BEGIN:VCARD\nUID:c\nFN:C\nEND:VCARD\n";
    for (const char* name : {"a.vcf", "b.vcf", "c.vcf"}) dir().write(std::string("book/") + name, card);
    const std::string book = dir().path() + "book";
    // Makes the listing of book fail once two of its three files have been seen. The comparison is
    // by exact path, so book carries no slash at the end.
    px::mail::setListingFailsHook([&](const std::string& folder, std::size_t listed) {
        return folder == book && listed == 2;
    });
    auto src = openFolderSource(dir().path());
    const std::optional<std::vector<CutFile>> named{{{book, CutFile::ListingFailed, 0}}};
    EXPECT_EQ(cutOf(src->contacts()), named);
    // The folder holds only cards, but an entry that was not listed might have been a calendar
    // file, so the calendar cannot be called whole either.
    EXPECT_EQ(cutOf(src->calendar()), named);
    EXPECT_EQ(cutOf(px::wab::openFolderAddressBook(dir().path())->readContacts()), named);
    // The hook is global and refers to the local book, so it must be cleared before this test
    // returns.
    px::mail::setListingFailsHook({});
    EXPECT_EQ(cutOf(openFolderSource(dir().path())->contacts()), std::nullopt) << "whole once the disk answers";
}

// A folder that changes between its listing and the reading of its files, as a
// synchroniser changes it: what was listed and is gone, or emptied, cuts the reading.
TEST_F(MailFolder, AFolderChangedBetweenListingAndReadingIsACutReading) {
    namespace fs = std::filesystem;
    // Two lists, because a change to one kind of file must leave the readings of the other kind
    // whole. All cuts of a case share one reason.
    struct Case {
        const char* what;
        std::function<void(const std::string& root)> change;
        std::vector<std::string> calendarCuts, cardCuts;  // under the root
        CutFile::Reason reason;
    };
    const Case cases[] = {
        {"a file removed", [](const std::string& r) { fs::remove(r + "/calendars/home/b-series.ics"); },
         {"calendars/home/b-series.ics"}, {}, CutFile::Gone},
        {"a card moved away",
         [](const std::string& r) {
             // With an error code the rename does not throw inside the hook; had it failed, the
             // missing cut would show in the comparison.
             std::error_code ec;
             fs::rename(r + "/contacts/default/anna.vcf", r + "/../anna.vcf", ec);
         },
         {}, {"contacts/default/anna.vcf"}, CutFile::Gone},
        {"a collection replaced by an empty one",
         [](const std::string& r) {
             // The collection still exists and lists as empty, but the four item files listed
             // earlier are each reported gone. The file color is not an item, so it is not among
             // them.
             std::error_code ec;
             fs::rename(r + "/calendars/home", r + "/../home.old", ec);
             fs::create_directory(r + "/calendars/home", ec);
         },
         {"calendars/home/a-party.ics", "calendars/home/b-series.ics", "calendars/home/c-note.ics",
          "calendars/home/d-lunch.ICS"},
         {}, CutFile::Gone},
        {"a file emptied", [](const std::string& r) { fs::resize_file(r + "/calendars/home/c-note.ics", 0); },
         {"calendars/home/c-note.ics"}, {}, CutFile::Empty},
        {"a file turned into a link to itself",
         [](const std::string& r) {
             fs::remove(r + "/calendars/home/b-series.ics");
             fs::create_symlink("b-series.ics", r + "/calendars/home/b-series.ics");
         },
         {"calendars/home/b-series.ics"}, {}, CutFile::LinkLoop},
    };
    // Each reading on a fresh copy of the folder, changed once, after its listing.
    using Cuts = std::optional<std::vector<CutFile>>;
    // The first three readings are of calendar files and the last two of cards; the choice of
    // expected cuts below relies on this order.
    const std::function<Cuts(const std::string& root)> readings[] = {
        [](const std::string& r) { return cutOf(openFolderSource(r)->calendar()); },
        [](const std::string& r) { return cutOf(openFolderSource(r)->notes()); },
        [](const std::string& r) { return cutOf(openFolderSource(r)->window({0.0}, {100000.0})); },
        [](const std::string& r) { return cutOf(openFolderSource(r)->contacts()); },
        [](const std::string& r) { return cutOf(px::wab::openFolderAddressBook(r)->readContacts()); },
    };
    int n = 0;
    for (const Case& c : cases) {
        for (std::size_t k = 0; k < std::size(readings); ++k) {
            SCOPED_TRACE(std::string(c.what) + ", reading " + std::to_string(k));
            // n grows over both loops, so five cases with five readings each use 25 separate
            // copies, and no reading sees a change made for another.
            const std::string root = dir().path() + "changed" + std::to_string(n++) + "/mail";
            fs::create_directories(root);
            // this-> is needed because the local root hides the fixture's method. The fixture's
            // own tree is only copied, never changed.
            fs::copy(this->root(), root, fs::copy_options::recursive);
            bool changed = false;
            // The hook runs between listing and reading. The flag limits the change to its first
            // call, since a reading may list the folder more than once.
            px::mail::setListedHook([&](const std::string& r) {
                if (!changed) c.change(r);
                changed = true;
            });
            const std::vector<std::string>& paths = k < 3 ? c.calendarCuts : c.cardCuts;
            Cuts want;
            if (!paths.empty()) {
                // Engaged only when there are paths to name: an engaged but empty list would not
                // equal the nullopt of a whole reading.
                want.emplace();
                for (const std::string& p : paths) want->push_back({root + "/" + p, c.reason, 0});
            }
            EXPECT_EQ(readings[k](root), want);
            // The hook refers to variables of this loop pass, so it must be gone before they are.
            px::mail::setListedHook({});
            // Without this, a hook that was never called would go unnoticed in the readings
            // expected to be whole.
            EXPECT_TRUE(changed);
        }
    }
}

// A folder that cannot be opened (here: no descriptor left, in a child whose limit is
// lowered) is a cut reading that names it, never an empty folder.
TEST_F(MailFolder, AFolderThatCannotBeOpenedIsACutReading) {
    // The limit applies to the whole process, so it is lowered in a child and the test run keeps
    // its own.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    // The child leaves through _exit on each path. Returning would run the fixture's TearDown and
    // the rest of the tests a second time, in the child.
    if (child == 0) {
        // Both are opened before the limit drops, so that it is the readings that meet it.
        auto src = openFolderSource(root());
        auto book = px::wab::openFolderAddressBook(root());
        // open gives the lowest free number, so every number below it is taken. If 0 to 4 are in
        // use it returns 5, and a limit of 5 allows only 0 to 4: nothing more can be opened.
        const int next = ::open("/dev/null", O_RDONLY);
        ::close(next);
        rlimit limit{};
        ::getrlimit(RLIMIT_NOFILE, &limit);
        limit.rlim_cur = static_cast<rlim_t>(next);
        // 10 cannot be mistaken for a result, as the three flags below add up to at most 7.
        if (::setrlimit(RLIMIT_NOFILE, &limit) != 0) ::_exit(10);
        const std::optional<std::vector<CutFile>> named{{{root(), CutFile::Unreadable, 0}}};
        // One bit for each reading, so the exit status tells which went wrong: 5 means the
        // calendar and the address book.
        int failed = 0;
        failed |= cutOf(src->calendar()) != named ? 1 : 0;
        failed |= cutOf(src->contacts()) != named ? 2 : 0;
        failed |= cutOf(book->readContacts()) != named ? 4 : 0;
        ::_exit(failed);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // The exit status has a meaning only if the child exited by itself; a child ended by a signal
    // stops the test here.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: calendar, 2: contacts, 4: address book read as whole";
}

// A file of about 20 MB (an address book exported with its photos, a calendar with its
// attachments) reads whole under the default bounds.
TEST_F(MailRegistry, AFileOfTwentyMegabytesReadsWhole) {
    // A value folded over many lines: each CRLF and space continues the line before. The 27
    // characters of the head, 140 pieces of 77 and a last 4 make 10811 bytes, and 2000 of these
    // come to over 21.6 million, past the 20971520 checked below.
    std::string photo = "PHOTO;ENCODING=b;TYPE=JPEG:";
    for (int i = 0; i < 140; ++i) photo += std::string(74, static_cast<char>('A' + i % 26)) + "\r\n ";
    photo += "AA\r\n";
    std::string cards, events = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\n";
    const int items = 2000;
    // Adds room for the other lines of a card, which take at most 59 characters with a four-digit
    // number.
    cards.reserve(items * (photo.size() + 64));
    events.reserve(items * (photo.size() + 128));
    for (int i = 0; i < items; ++i) {
        const std::string n = std::to_string(i);
        cards += "BEGIN:VCARD\r\nVERSION:3.0\r\nUID:c" + n + "\r\nFN:P " + n + "\r\n" + photo + "END:VCARD\r\n";
        // Takes the photo's value from after the colon, folds and final CRLF included, so the
        // attachment is as long and needs no line end of its own.
        events += "BEGIN:VEVENT\r\nUID:e" + n + "\r\nDTSTART:20240101T090000Z\r\nATTACH;ENCODING=BASE64;VALUE=BINARY:" +
                  photo.substr(photo.find(':') + 1) + "END:VEVENT\r\n";
    }
    events += "END:VCALENDAR\r\n";
    // Guards the test itself: if the texts were made smaller, it would no longer show what it
    // claims.
    ASSERT_GT(cards.size(), 20u << 20);
    ASSERT_GT(events.size(), 20u << 20);
    dir().write("big/book/all.vcf", cards);
    dir().write("big/cal/all.ics", events);
    const std::string root = dir().path() + "big";
    std::vector<px::wab::Person> people;
    EXPECT_TRUE(read(px::wab::openFolderAddressBook(root)->readContacts(), people));
    EXPECT_EQ(people.size(), static_cast<std::size_t>(items));
    std::vector<Appointment> calendar;
    EXPECT_TRUE(read(openFolderSource(root)->calendar(), calendar));
    EXPECT_EQ(calendar.size(), static_cast<std::size_t>(items));
}

// An item's modification time is the one it names (LAST-MODIFIED, REV), not its file's:
// a file just synced in or put back from a backup keeps its item's own time.
TEST_F(MailRegistry, ItemsKeepTheModificationTimeTheyName) {
    // The file is written now and the item says 2020, so a time taken from the file would be years
    // off.
    dir().write("late/cal/x.ics", "BEGIN:VCALENDAR\nBEGIN:VEVENT\nUID:e\nDTSTART:20240101T090000\n"
                                  "LAST-MODIFIED:20200101T000000Z\nEND:VEVENT\nEND:VCALENDAR\n");
    dir().write("late/book/x.vcf", "BEGIN:VCARD\nUID:c\nFN:C\nREV:20200101T000000Z\nEND:VCARD\n");
    const std::string root = dir().path() + "late";
    auto src = openFolderSource(root);
    std::vector<Appointment> calendar;
    std::vector<Contact> contacts;
    ASSERT_TRUE(read(src->calendar(), calendar));
    ASSERT_TRUE(read(src->contacts(), contacts));
    ASSERT_EQ(calendar.size(), 1u);
    ASSERT_EQ(contacts.size(), 1u);
    // 2020-01-01 00:00 UTC on the local clock lies within a day of the date.
    for (const px::OleDateTime& t : {calendar[0].lastModified, contacts[0].lastModified}) {
        ASSERT_TRUE(t.valid());
        // The stamps are in UTC and this fixture sets no zone, so the value may be shifted by the
        // machine's own offset; one day covers it.
        EXPECT_NEAR(t.value, *px::makeOleDate(2020, 1, 1, 0, 0, 0), 1.0);
    }
}

// A folder large enough for the room a reading faults in ahead (its items', and the
// heap's for their texts and for calendar()'s and a window's copies) reads as a small
// one does: every text whole in every copy, the calendar the same each time it is asked.
TEST_F(MailRegistry, AFolderOfThousandsReadsEveryTextWholeInEveryCopy) {
    constexpr int kFiles = 2000;
    // 100 to 149 letters followed by the number: text(53) is 103 times "b" and then "53". Texts
    // this long normally lie on the heap, and the number at the end shows when one item has got
    // another's text.
    auto text = [](int n) { return std::string(100 + n % 50, static_cast<char>('a' + n % 26)) + std::to_string(n); };
    for (int n = 0; n < kFiles; ++n) {
        const std::string i = std::to_string(n);
        dir().write("many/cal/e" + i + ".ics", "BEGIN:VCALENDAR\nBEGIN:VEVENT\nUID:event-with-a-long-uid-" + i +
                                                 "\nSUMMARY:" + text(n) + "\nLOCATION:Room " + text(n) +
                                                 "\nDTSTART:20240101T090000\nEND:VEVENT\nEND:VCALENDAR\n");
        dir().write("many/book/c" + i + ".vcf", "BEGIN:VCARD\nUID:card-with-a-long-uid-" + i + "\nFN:" + text(n) +
                                                  "\nEMAIL:" + i + "@example.org\nEND:VCARD\n");
    }
    // The file's number, from the end of its entry id.
    auto number = [](const std::string& id) { return std::stoi(id.substr(id.rfind('-') + 1)); };
    const std::string root = dir().path() + "many";
    auto src = openFolderSource(root);
    std::vector<Appointment> calendar, again, window;
    ASSERT_TRUE(read(src->calendar(), calendar));
    ASSERT_TRUE(read(src->window({at(2024, 1, 1)}, {at(2024, 1, 2)}), window));
    ASSERT_TRUE(read(src->calendar(), again));
    ASSERT_EQ(calendar.size(), static_cast<std::size_t>(kFiles));
    // Asked again after a window has been taken, so neither reading may have used up or altered
    // what the source gives out.
    EXPECT_EQ(again, calendar);
    ASSERT_EQ(window.size(), calendar.size());
    for (std::size_t k = 0; k < calendar.size(); ++k) {
        const int n = number(calendar[k].entryId);
        EXPECT_EQ(calendar[k].entryId, "event-with-a-long-uid-" + std::to_string(n));
        EXPECT_EQ(calendar[k].subject, text(n));
        EXPECT_EQ(calendar[k].location, "Room " + text(n));
        // One start for all: the window keeps their order, and each occurrence names its
        // moment in the series, which for a single event is its start.
        Appointment occurrence = calendar[k];
        occurrence.occurrenceOf = occurrence.start;
        EXPECT_EQ(window[k], occurrence);
    }
    std::vector<Contact> contacts;
    std::vector<px::wab::Person> people;
    ASSERT_TRUE(read(src->contacts(), contacts));
    ASSERT_TRUE(read(px::wab::openFolderAddressBook(root)->readContacts(), people));
    ASSERT_EQ(contacts.size(), static_cast<std::size_t>(kFiles));
    ASSERT_EQ(people.size(), contacts.size());
    for (std::size_t k = 0; k < contacts.size(); ++k) {
        const int n = number(contacts[k].entryId);
        EXPECT_EQ(contacts[k].entryId, "card-with-a-long-uid-" + std::to_string(n));
        EXPECT_EQ(contacts[k].fullName, text(n));
        EXPECT_EQ(contacts[k].emails[0].address, std::to_string(n) + "@example.org");
        // Contacts and people are compared by position, which also requires both readings to keep
        // the same order.
        EXPECT_EQ(people[k].sourceId, contacts[k].entryId);
        EXPECT_EQ(people[k].displayName, text(n));
    }
}

// Files as their senders write them, read through the folder source: each case's week of
// occurrences, or its one card as a contact and as the address book's person.
TEST_F(MailFolder, FilesAsTheirSendersMeantThem) {
    // Replaces the zero offset from SetUp, with the same offset for both values. The fixture's
    // TearDown resets it.
    const int west = px::test::kSenderZoneMinutes;
    px::tz::setFixedZone({west, west, px::tz::ZoneState::NoDaylight});
    int n = 0;
    for (const px::test::SenderCase& c : px::test::senderCases()) {
        SCOPED_TRACE(c.what);
        const std::string folder = "senders" + std::to_string(++n) + "/";
        for (const px::test::SenderFile& f : c.files) dir().write(folder + f.path, f.text);
        auto src = openFolderSource(dir().path() + folder);
        // A case that lists phone numbers is a card and ends with the continue below; the others
        // are calendars, checked by their window.
        if (!c.numbers.empty()) {
            std::vector<Contact> contacts;
            ASSERT_TRUE(read(src->contacts(), contacts));
            ASSERT_EQ(contacts.size(), 1u);
            std::vector<std::pair<Phone, std::string>> numbers;
            // Collected in the order of the Phone values, so the case has to list its numbers in
            // that order too.
            for (int k = 0; k < kPhoneCount; ++k)
                if (!contacts[0].phones[k].empty()) numbers.emplace_back(static_cast<Phone>(k), contacts[0].phones[k]);
            EXPECT_EQ(numbers, c.numbers);
            EXPECT_EQ(contacts[0].droppedNumbers, 0);
            std::vector<px::wab::Person> people;
            ASSERT_TRUE(read(px::wab::openFolderAddressBook(dir().path() + folder)->readContacts(), people));
            ASSERT_EQ(people.size(), 1u);
            const px::wab::Person& p = people[0];
            // The book may be expected to place numbers differently; a case that says nothing
            // about it expects the same ones as in the contact.
            for (const auto& [kind, number] : c.bookNumbers.empty() ? c.numbers : c.bookNumbers) {
                const std::string* got = kind == Phone::Assistant     ? &p.assistant
                                         : kind == Phone::Callback    ? &p.callback
                                         : kind == Phone::Car         ? &p.car
                                         : kind == Phone::Home        ? &p.home
                                         : kind == Phone::HomeFax     ? &p.homeFax
                                         : kind == Phone::BusinessFax ? &p.businessFax
                                         : kind == Phone::Other       ? &p.other
                                                                      : nullptr;
                // A kind missing from the chain above gives a null pointer, which has to stop the
                // test before it is dereferenced.
                ASSERT_NE(got, nullptr) << "a kind the case does not look up " << static_cast<int>(kind);
                EXPECT_EQ(*got, number) << "the book's kind " << static_cast<int>(kind);
            }
            EXPECT_EQ(p.droppedNumbers, 0);
            continue;
        }
        std::vector<Appointment> window;
        ASSERT_TRUE(read(src->window({c.from}, {c.from + c.days}), window));
        EXPECT_EQ(window.size(), c.starts.size()) << ::testing::PrintToString(ids(window));
        // The check above does not stop the test, and a window longer than the expected list would
        // make the loop read past its end.
        if (window.size() != c.starts.size()) continue;
        for (std::size_t i = 0; i < window.size(); ++i) {
            EXPECT_EQ(window[i].entryId, c.starts[i].first) << i;
            // The tolerance is one second, as a fraction of a day, since times stored as fractions
            // seldom match exactly.
            EXPECT_NEAR(window[i].start.value, c.starts[i].second, 1.0 / 86400) << i;
            EXPECT_EQ(window[i].allDay, c.allDay) << i;
        }
    }
}

}}  // namespace
using PX_UNIT_ID::MailRegistry;
using PX_UNIT_ID::MailFolder;
