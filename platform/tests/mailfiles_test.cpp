// The readers of the mail folders: small cards and calendars written by hand, each
// showing what a synchroniser or another program writes, into the promised items.
#include <platform/mailfiles.h>
#include <platform/oledate.h>
#include <platform/timezone.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>

namespace { namespace PX_UNIT_ID {

using namespace px::mail;
using px::DateStatus;
using px::OleDateTime;

// The result is used unchecked, so the arguments must form a real date. The value counts days,
// with the time of day as a fraction: 1 May 2024 at 12:00 is 45413.5.
double at(int y, int mo, int d, int h = 0, int mi = 0) {
    return *px::makeOleDate(y, mo, d, h, mi, 0);
}

// Stands for the file's own time. It is expected back wherever an item has no change time of its
// own, or one that cannot be read.
const OleDateTime kFileTime{at(2024, 5, 1, 12), DateStatus::Valid};

// Local time is UTC+1 all year, so UTC values move by one hour.
class MailFiles : public ::testing::Test {
protected:
    void SetUp() override { px::tz::setFixedZone({60, 60, px::tz::ZoneState::NoDaylight}); }
    // The zone set above is not part of the fixture object and would stay in force for later tests
    // of the same program.
    void TearDown() override { px::tz::resetZone(); }
};

// A literal with its NUL bytes.
template <std::size_t N>
std::string bytes(const char (&text)[N]) {
    // N counts the literal's closing NUL, hence N - 1. Building the string from a plain pointer
    // would stop at the first NUL inside the text.
    return std::string(text, N - 1);
}

// Gives text the line ends that the standards ask for. The input must have bare newlines, since a
// CR already there would be doubled. Other tests pass their text without this step, so both kinds
// of line end are covered.
std::string crlf(std::string text) {
    std::string out;
    for (char c : text) {
        if (c == '\n') out += '\r';
        out += c;
    }
    return out;
}

// --- cards -----------------------------------------------------------------

TEST_F(MailFiles, CardIntoContactAndPerson) {
    const std::string card = crlf(
        "BEGIN:VCARD\n"
        "VERSION:3.0\n"
        "UID:card-1\n"
        "FN:Anna Berg\n"
        "N:Berg;Anna;;;\n"
        "TITLE:Engineer\n"
        "ORG:Acme\\, Inc.;Research\n"
        "TEL;TYPE=CELL:+49 170 1\n"
        "TEL;TYPE=WORK,VOICE:+49 30 2\n"
        "TEL;TYPE=HOME:+49 30 3\n"
        "ADR;TYPE=HOME:;;Elm St 2;Berlin;;10115;Germany\n"
        "ADR;TYPE=WORK,PREF:PO 9;Floor 3;Main St 1;Potsdam;BB;14467;Germany\n"
        "EMAIL;TYPE=INTERNET:anna@home.example\n"
        "EMAIL;TYPE=INTERNET,PREF:anna@work.example\n"
        "EMAIL:third@example\n"
        "EMAIL:fourth@example\n"
        "BDAY:1980-03-22\n"
        "ANNIVERSARY:20050611\n"
        "REV:20240102T100000Z\n"
        "END:VCARD\n");
    // The file name matters only for cards without a UID; this one has a UID, so the name shows up
    // in none of the results.
    auto cards = files::readCards(card, kFileTime, "a.vcf");
    ASSERT_EQ(cards.size(), 1u);
    const Contact& c = cards[0].contact;
    EXPECT_EQ(c.messageClass, "IPM.Contact");
    EXPECT_EQ(c.entryId, "card-1");
    EXPECT_EQ(c.fullName, "Anna Berg");
    EXPECT_EQ(c.subject, "Anna Berg");
    // Built from the N line, family name first, and not by turning FN round.
    EXPECT_EQ(c.fileAs, "Berg, Anna");
    EXPECT_EQ(c.jobTitle, "Engineer");
    // The backslash keeps the comma in the name, while the bare semicolon ends it, so the
    // department after it is left out.
    EXPECT_EQ(c.companyName, "Acme, Inc.");
    EXPECT_EQ(c.phone(Phone::Mobile), "+49 170 1");
    EXPECT_EQ(c.phone(Phone::Business), "+49 30 2");
    EXPECT_EQ(c.phone(Phone::Home), "+49 30 3");
    // ADR runs: box, second line, street, city, region, postal code, country. Empty parts leave no
    // empty line, and without a region the comma goes too: "Berlin 10115" against "Potsdam, BB
    // 14467".
    EXPECT_EQ(c.homeAddress, "Elm St 2\r\nBerlin 10115\r\nGermany");
    EXPECT_EQ(c.businessAddress, "PO 9\r\nFloor 3\r\nMain St 1\r\nPotsdam, BB 14467\r\nGermany");
    EXPECT_EQ(c.selectedMailingAddress, 2);  // the preferred one
    // The preferred address comes first; only three are kept.
    EXPECT_EQ(c.emails[0].address, "anna@work.example");
    EXPECT_EQ(c.emails[0].addressType, "SMTP");
    EXPECT_EQ(c.emails[0].displayName, "Anna Berg (anna@work.example)");
    EXPECT_EQ(c.emails[1].address, "anna@home.example");
    EXPECT_EQ(c.emails[2].address, "third@example");
    // Dates with and without dashes both give midnight of their day. REV ends in Z, so its 10:00
    // UTC is expected as 11:00 on the fixture's clock.
    EXPECT_EQ(c.birthday, (OleDateTime{at(1980, 3, 22), DateStatus::Valid}));
    EXPECT_EQ(c.anniversary, (OleDateTime{at(2005, 6, 11), DateStatus::Valid}));
    EXPECT_EQ(c.lastModified, (OleDateTime{at(2024, 1, 2, 11), DateStatus::Valid}));

    // The second record made from the same card. It has a single e-mail field, which takes the
    // first address after the preferred ones have been moved to the front.
    const px::wab::Person& p = cards[0].person;
    EXPECT_EQ(p.sourceId, "card-1");
    EXPECT_EQ(p.displayName, "Anna Berg");
    EXPECT_EQ(p.cellular, "+49 170 1");
    EXPECT_EQ(p.business, "+49 30 2");
    EXPECT_EQ(p.home, "+49 30 3");
    // Laid out differently from the contact's addresses: business before home with a lone CR
    // between, the street before the second line, and blanks as separators. An empty region still
    // leaves its blank, so "Berlin  10115" has two, while the empty box and second line leave
    // none.
    EXPECT_EQ(p.address, "PO 9 Main St 1 Floor 3 Potsdam BB 14467 Germany\rElm St 2 Berlin  10115 Germany");
    EXPECT_EQ(p.company, "Acme, Inc.");
    EXPECT_EQ(p.title, "Engineer");
    EXPECT_EQ(p.email, "anna@work.example");
    EXPECT_EQ(p.birthday.value, at(1980, 3, 22));
    EXPECT_EQ(p.lastModified, c.lastModified);
}

// One table takes every TEL line onto the nineteen numbers.
TEST_F(MailFiles, TelephoneTypesOntoTheNineteenNumbers) {
    struct Case {
        // Put straight after TEL, so each entry starts with its own semicolon. The forms cover
        // TYPE= with a list, a quoted list, a repeated TYPE and the bare words of version 2.1. The
        // more special word decides: HOME with FAX is a home fax, and "work,cell" is a mobile.
        // VOICE adds nothing, so alone it counts like no type.
        const char* params;
        Phone kind;
    } cases[] = {
        {";TYPE=HOME,FAX", Phone::HomeFax},   {";TYPE=WORK;TYPE=FAX", Phone::BusinessFax},
        {";FAX", Phone::OtherFax},            {";TYPE=PAGER", Phone::Pager},
        {";CELL", Phone::Mobile},             {";TYPE=\"work,cell\"", Phone::Mobile},
        {";TYPE=CAR", Phone::Car},            {";TYPE=ISDN", Phone::Isdn},
        {";TYPE=X-EVOLUTION-ASSISTANT", Phone::Assistant},
        {";TYPE=X-EVOLUTION-CALLBACK", Phone::Callback},
        {";TYPE=X-EVOLUTION-COMPANY", Phone::CompanyMain},
        {";TYPE=X-EVOLUTION-RADIO", Phone::Radio}, {";TYPE=X-EVOLUTION-TELEX", Phone::Telex},
        {";TYPE=TEXTPHONE", Phone::TtyTdd},   {";TYPE=X-EVOLUTION-PRIMARY", Phone::Primary},
        {";TYPE=HOME", Phone::Home},          {";TYPE=WORK", Phone::Business},
        {"", Phone::Other},                   {";TYPE=VOICE", Phone::Other},
    };
    for (const Case& c : cases) {
        const std::string card = std::string("BEGIN:VCARD\nFN:X\nTEL") + c.params +
                                 ":123\nEND:VCARD\n";
        auto cards = files::readCards(card, kFileTime, "t.vcf");
        ASSERT_EQ(cards.size(), 1u) << c.params;
        EXPECT_EQ(cards[0].contact.phone(c.kind), "123") << c.params;
    }
    // A second home and work number take the second kinds; a third goes to the other
    // number while that is free, and a number with nowhere to go is dropped.
    auto cards = files::readCards(
        "BEGIN:VCARD\nTEL;HOME:1\nTEL;HOME:2\nTEL;HOME:3\nTEL;HOME:4\nTEL;WORK:5\n"
        "TEL;WORK:6\nTEL:tel:+1-7\nEND:VCARD\n",
        kFileTime, "t.vcf");
    ASSERT_EQ(cards.size(), 1u);
    const Contact& c = cards[0].contact;
    EXPECT_EQ(c.phone(Phone::Home), "1");
    EXPECT_EQ(c.phone(Phone::Home2), "2");
    // The third home number got here first. The untyped number at the end of the card belongs here
    // too, finds the place taken and does not replace it.
    EXPECT_EQ(c.phone(Phone::Other), "3");
    EXPECT_EQ(c.phone(Phone::Business), "5");
    EXPECT_EQ(c.phone(Phone::Business2), "6");
}

TEST_F(MailFiles, OldCardsWithQuotedPrintableAndCharsets) {
    // 2.1: a soft line break inside a quoted-printable value, UTF-8 named by CHARSET,
    // Windows-1252 bytes named or not, bare type parameters.
    const std::string card = crlf(
        "BEGIN:VCARD\n"
        "VERSION:2.1\n"
        "N;CHARSET=UTF-8;ENCODING=QUOTED-PRINTABLE:M=C3=BCller;J=\n"
        "=C3=BCrgen;;;\n"
        "FN;CHARSET=windows-1252:J\xFCrgen M\xFCller\n"
        "ORG;ENCODING=QUOTED-PRINTABLE:Caf=E9 Sol\n"
        "TEL;WORK;VOICE:555\n"
        "EMAIL;PREF;INTERNET:j@example.com\n"
        "END:VCARD\n"
        "BEGIN:VCARD\n"
        "FN:Second\n"
        "END:VCARD\n");
    auto cards = files::readCards(card, kFileTime, "old.vcf");
    ASSERT_EQ(cards.size(), 2u);
    const Contact& c = cards[0].contact;
    // The "=" at the line's end joins the two lines before decoding. The bytes C3 BC, named as
    // UTF-8, come out as the single Windows-1252 byte FC, which is the form of the text fields
    // here.
    EXPECT_EQ(c.fileAs, "M\xFCller, J\xFCrgen");
    EXPECT_EQ(c.fullName, "J\xFCrgen M\xFCller");
    // No charset is named, and a lone E9 is not valid UTF-8, so the byte is kept as Windows-1252.
    EXPECT_EQ(c.companyName, "Caf\xE9 Sol");
    EXPECT_EQ(c.phone(Phone::Business), "555");
    EXPECT_EQ(c.emails[0].address, "j@example.com");
    // Without a UID a card is named by its file and its place in it; without REV it
    // takes the file's time.
    EXPECT_EQ(c.entryId, "old.vcf#1");
    EXPECT_EQ(cards[1].contact.entryId, "old.vcf#2");
    EXPECT_EQ(cards[1].person.sourceId, "old.vcf#2");
    EXPECT_EQ(c.lastModified, kFileTime);
}

// A card takes nothing over from the one before it in the file; preferred e-mail
// addresses come first in their order, the others after them in theirs.
TEST_F(MailFiles, CardsOfOneFileStandApart) {
    // The first card fills nearly every kind of field and the second has only a name, so anything
    // left over from the first would show up in the second.
    const std::string text = crlf(
        "BEGIN:VCARD\n"
        "UID:first\nFN:Anna Berg\nN:Berg;Anna;;;\nORG:Acme\nTITLE:Boss\nTEL;CELL:1\n"
        "ADR;TYPE=HOME:;;Elm St 2;Berlin;;10115;Germany\nBDAY:19800322\nREV:20240102T100000Z\n"
        "EMAIL:a@x\nEMAIL;TYPE=PREF:b@x\nEMAIL:c@x\nEMAIL;PREF=1:d@x\n"
        "END:VCARD\n"
        "BEGIN:VCARD\nFN:Bob\nEND:VCARD\n");
    auto cards = files::readCards(text, kFileTime, "two.vcf");
    ASSERT_EQ(cards.size(), 2u);
    const Contact& a = cards[0].contact;
    // The marked addresses b and d keep their order and move ahead of a. That makes c the fourth,
    // and it is dropped. TYPE=PREF and PREF=1 count alike.
    EXPECT_EQ(a.emails[0].address, "b@x");
    EXPECT_EQ(a.emails[1].address, "d@x");
    EXPECT_EQ(a.emails[2].address, "a@x");
    EXPECT_EQ(cards[0].person.email, "b@x");

    // Comparing with an object that is otherwise at its defaults checks the fields that are not
    // named here too. A new field that a bare card fills must be added to this expectation.
    Contact bob;
    // The place counts cards that have a UID as well: the first card has one, and Bob is still
    // number 2.
    bob.entryId = "two.vcf#2";
    bob.lastModified = kFileTime;
    // Without an N line the full name serves for filing as well.
    bob.subject = bob.fullName = bob.fileAs = "Bob";
    EXPECT_EQ(cards[1].contact, bob);
    px::wab::Person bobPerson;
    bobPerson.sourceId = "two.vcf#2";
    bobPerson.lastModified = kFileTime;
    bobPerson.displayName = "Bob";
    EXPECT_EQ(cards[1].person, bobPerson);
    // The made-up entry id is not passed off as a UID, so a caller can still tell that the card
    // had none.
    EXPECT_EQ(cards[1].uid, "");
    EXPECT_FALSE(cards[1].group);

    // The folder source's and the address book's readings give the same.
    std::vector<Contact> contacts;
    // Runs in step with the contacts: ids[i] belongs to contacts[i], and a card without a UID
    // still takes an entry.
    std::vector<files::CardId> ids;
    EXPECT_EQ(files::readContacts(text, kFileTime, "two.vcf", contacts, &ids), files::FileEnd::Whole);
    ASSERT_EQ(contacts.size(), 2u);
    EXPECT_EQ(contacts[0], cards[0].contact);
    EXPECT_EQ(contacts[1], bob);
    ASSERT_EQ(ids.size(), 2u);
    EXPECT_EQ(ids[0].uid, "first");
    EXPECT_EQ(ids[1].uid, "");
    std::vector<px::wab::Person> persons;
    EXPECT_EQ(files::readPersons(text, kFileTime, "two.vcf", persons), files::FileEnd::Whole);
    ASSERT_EQ(persons.size(), 2u);
    EXPECT_EQ(persons[0], cards[0].person);
    EXPECT_EQ(persons[1], bobPerson);
}

// Entry ids tell items apart even where Windows-1252 has no letter for their names.
TEST_F(MailFiles, EntryIdsKeepNamesApart) {
    // The two ids differ only in the last byte of their first character. The blank before the
    // first one is trimmed; the blanks inside are kept.
    auto cards = files::readCards("BEGIN:VCARD\nUID: \xE4\xB8\x80 100%\nEND:VCARD\n"
                                  "BEGIN:VCARD\nUID:\xE4\xB8\x81 100%\nEND:VCARD\n"
                                  "BEGIN:VCARD\nFN:No id\nEND:VCARD\n",
                                  kFileTime, "k\xC3\xA4rt.vcf");
    ASSERT_EQ(cards.size(), 3u);
    // Bytes outside ASCII, the blank and the percent sign itself are written as percent and two
    // hex digits: E4 B8 80 becomes %E4%B8%80, the blank %20 and "%" %25. Escaping the percent sign
    // keeps an id that already contains such a sequence apart from an encoded one.
    EXPECT_EQ(cards[0].contact.entryId, "%E4%B8%80%20100%25");
    EXPECT_EQ(cards[1].contact.entryId, "%E4%B8%81%20100%25");
    // The file name is escaped in the same way, but the "#" in front of the place is added as it
    // is.
    EXPECT_EQ(cards[2].contact.entryId, "k%C3%A4rt.vcf#3");

    auto file = files::readCalendar("BEGIN:VEVENT\nUID:\xE4\xB8\x80 100%\nDTSTART:20240101\n"
                                    "RELATED-TO:\xE4\xB8\x81 100%\nEND:VEVENT\n",
                                    kFileTime);
    ASSERT_EQ(file.events.size(), 1u);
    EXPECT_EQ(file.events[0].item.entryId, "%E4%B8%80%20100%25");
    // Related ids get the same escaping as entry ids; otherwise a link to an item with such a UID
    // would not match it.
    EXPECT_EQ(file.events[0].relatedTo, std::vector<std::string>{"%E4%B8%81%20100%25"});
}

TEST_F(MailFiles, GroupsAreDistributionLists) {
    // Two spellings mark a group: KIND in version 4.0 and the X- property in a 3.0 card. KIND with
    // another value, as in the last card, leaves an ordinary contact.
    auto cards = files::readCards(
        "BEGIN:VCARD\nVERSION:4.0\nKIND:group\nFN:Family\nMEMBER:urn:uuid:1\nEND:VCARD\n"
        "BEGIN:VCARD\nVERSION:3.0\nFN:Team\nX-ADDRESSBOOKSERVER-KIND:group\nEND:VCARD\n"
        "BEGIN:VCARD\nVERSION:4.0\nKIND:individual\nFN:Person\nEND:VCARD\n",
        kFileTime, "g.vcf");
    ASSERT_EQ(cards.size(), 3u);
    EXPECT_TRUE(cards[0].group);
    EXPECT_EQ(cards[0].contact.messageClass, "IPM.DistList");
    EXPECT_TRUE(cards[1].group);
    EXPECT_FALSE(cards[2].group);
    EXPECT_EQ(cards[2].contact.messageClass, "IPM.Contact");
}

TEST_F(MailFiles, BadCardsGiveEmptyFieldsOrNothing) {
    // One byte over the limit, the smallest length that has to be refused.
    const std::string overlong(files::kMaxValue + 1, 'x');
    using End = files::FileEnd;
    // How the file ends: a file that is empty, or not whole by RFC 6350 (one or more
    // cards, each from BEGIN to END), cuts the folder's reading.
    struct Case {
        const char* what;
        std::string text;
        // Cards finished before the damage are still returned: "second card cut short" gives one
        // card although the file ends badly.
        std::size_t cards;
        // Unfinished means that the text stops inside an open card. BadEnd means an END without
        // its BEGIN or with a wrong name. NoItems means text without a card, and Empty means
        // nothing beyond blanks or a byte order mark. Bad values inside a well-formed card leave
        // the file Whole.
        End end;
    } cases[] = {
        {"no end", "BEGIN:VCARD\nFN:A\n", 0, End::Unfinished},
        {"second card cut short", "BEGIN:VCARD\nFN:A\nEND:VCARD\nBEGIN:VCARD\nFN:B\n", 1, End::Unfinished},
        {"no begin", "FN:A\nEND:VCARD\n", 0, End::BadEnd},
        {"begin garbled", "BEGIN:VCARD\nFN:A\nEND:VCARD\nBEGIN:VCAR\nFN:B\nEND:VCARD\n", 1, End::BadEnd},
        {"end misspelt", "BEGIN:VCARD\nFN:A\nEND:VCARD\nBEGIN:VCARD\nFN:B\nEND:VCARDD\n", 1, End::BadEnd},
        {"no card", "FN:A\n", 0, End::NoItems},
        {"a calendar named as cards", "BEGIN:VCALENDAR\nEND:VCALENDAR\n", 0, End::NoItems},
        {"empty", "", 0, End::Empty},
        {"blank", "\r\n \r\n", 0, End::Empty},
        {"a mark alone", "\xEF\xBB\xBF", 0, End::Empty},
        {"blanks after BEGIN and END", "BEGIN:VCARD \r\nFN:A\r\nEND:VCARD\t\r\n", 1, End::Whole},
        {"binary", bytes("BEGIN:VCARD\nFN:A\0\xFF\x01z\nN:\0;\0\nEND:VCARD\n"), 1, End::Whole},
        {"repeated", "BEGIN:VCARD\nFN:First\nFN:Second\nBDAY:19991340\nBDAY:20000101\n"
                     "REV:garbage\nEND:VCARD\n", 1, End::Whole},
        {"overlong", "BEGIN:VCARD\nFN:" + overlong + "\nTITLE:t\nEND:VCARD\n", 1, End::Whole},
        {"no colons", "BEGIN:VCARD\nFN\nN\nADR\nTEL\nEMAIL\nEND:VCARD\n", 1, End::Whole},
        {"nested", "BEGIN:VCARD\nFN:Outer\nAGENT:\nBEGIN:VCARD\nFN:Inner\nEND:VCARD\n"
                   "END:VCARD\n", 1, End::Whole},
        {"mail text", "BEGIN:VCARD\nEMAIL:x) y (z\nEND:VCARD\n", 1, End::Whole},
        {"qp at end", "BEGIN:VCARD\nFN;ENCODING=QUOTED-PRINTABLE:A=\n", 0, End::Unfinished},
        {"short date", "BEGIN:VCARD\nBDAY:--0203\nANNIVERSARY:2024\nEND:VCARD\n", 1, End::Whole},
    };
    for (const Case& c : cases) {
        // Starts as Whole, so a reader that did not set it would fail the cases that expect
        // something else. The item limit is passed only because this argument comes after it.
        End end = End::Whole;
        auto cards = files::readCards(c.text, kFileTime, "bad.vcf", files::kMaxItemsPerFile, &end);
        EXPECT_EQ(end, c.end) << c.what;
        ASSERT_EQ(cards.size(), c.cards) << c.what;
        if (cards.empty()) continue;
        const Contact& k = cards[0].contact;
        const std::string what = c.what;
        // NUL and the control byte 01 each become one blank, while FF is a letter in Windows-1252
        // and stays.
        if (what == "binary") { EXPECT_EQ(k.fullName, "A \xFF z"); }
        // The first line of a kind wins even when its value is bad: 19991340 has month 13 and day
        // 40, and the good date after it is not tried. An unreadable REV falls back to the file's
        // time.
        if (what == "repeated") {
            EXPECT_EQ(k.fullName, "First");
            EXPECT_EQ(k.birthday.status, DateStatus::Null);  // the first, not a real day
            EXPECT_EQ(k.lastModified, kFileTime);
        }
        // A value over the limit is dropped whole rather than cut, and reading goes on with the
        // next line, so the title is still found.
        if (what == "overlong") {
            EXPECT_EQ(k.fullName, "");
            EXPECT_EQ(k.jobTitle, "t");
        }
        // The inner card's END closes only the inner card. That card is not returned as a card of
        // its own, and its name does not replace the outer one.
        if (what == "nested") { EXPECT_EQ(k.fullName, "Outer"); }
        if (what == "mail text") { EXPECT_EQ(k.emails[0].address, "x) y (z"); }
        // "--0203" has no year and "2024" no day, and neither is filled in by guessing. The person
        // record shows a missing birthday as the value 0.
        if (what == "short date") {
            EXPECT_EQ(k.birthday.status, DateStatus::Null);
            EXPECT_EQ(cards[0].person.birthday.value, 0.0);
            EXPECT_EQ(k.anniversary.status, DateStatus::Null);
        }
    }
}

// --- calendars -------------------------------------------------------------

TEST_F(MailFiles, EventIntoAppointment) {
    const std::string ics = crlf(
        "BEGIN:VCALENDAR\n"
        "VERSION:2.0\n"
        "BEGIN:VTIMEZONE\n"
        "TZID:America/New_York\n"
        "BEGIN:STANDARD\nDTSTART:19701101T020000\nSUMMARY:not an event\nEND:STANDARD\n"
        "END:VTIMEZONE\n"
        "BEGIN:VEVENT\n"
        "UID:ev-1@example\n"
        "LAST-MODIFIED:20240102T080000Z\n"
        "SUMMARY:Dentist\\, check-up\n"
        "DTSTART;TZID=America/New_York:20240115T090000\n"
        "DTEND;TZID=America/New_York:20240115T093000\n"
        "STATUS:TENTATIVE\n"
        "LOCATION:Main St 1\n"
        "CATEGORIES:Health,Personal\n"
        "CATEGORIES:Errands\n"
        "RELATED-TO:card-1\n"
        "BEGIN:VALARM\nACTION:DISPLAY\nTRIGGER:-PT45M\nEND:VALARM\n"
        "BEGIN:VALARM\nACTION:DISPLAY\nTRIGGER:-PT5M\nEND:VALARM\n"
        "END:VEVENT\n"
        "END:VCALENDAR\n");
    auto file = files::readCalendar(ics, kFileTime);
    // The zone's STANDARD part has a DTSTART and a SUMMARY but must not become an event. It gives
    // no offsets either, so the times checked below can only come from the zone's name.
    ASSERT_EQ(file.events.size(), 1u);
    const Appointment& a = file.events[0].item;
    EXPECT_EQ(a.messageClass, "IPM.Appointment");
    EXPECT_EQ(a.entryId, "ev-1@example");
    EXPECT_EQ(a.lastModified, (OleDateTime{at(2024, 1, 2, 9), DateStatus::Valid}));
    EXPECT_EQ(a.subject, "Dentist, check-up");
    // 09:00 in New York is 14:00 UTC, 15:00 here.
    EXPECT_NEAR(a.start.value, at(2024, 1, 15, 15), 1e-9);
    // Times are fractions of a day, so they are compared with a margin; 1e-9 of a day is less than
    // a tenth of a millisecond.
    EXPECT_NEAR(a.end.value, at(2024, 1, 15, 15, 30), 1e-9);
    EXPECT_FALSE(a.allDay);
    EXPECT_EQ(a.busyStatus, kBusyTentative);
    EXPECT_EQ(a.location, "Main St 1");
    // Unlike the fields where the first line wins, repeated CATEGORIES lines are added together in
    // file order.
    EXPECT_EQ(a.categories, "Health, Personal, Errands");
    EXPECT_TRUE(a.reminderSet);
    EXPECT_EQ(a.reminderMinutes, 45);  // the first alarm
    EXPECT_FALSE(a.recurring);
    EXPECT_EQ(file.events[0].relatedTo, std::vector<std::string>{"card-1"});
}

TEST_F(MailFiles, DatesTimesAndAlarmsInTheirForms) {
    struct Case {
        // The zone names cover a Windows name, an unknown name, which is read as local time, and a
        // name behind a path-like prefix, where 10:00 in New York is 15:00 UTC and 16:00 here.
        const char* lines;
        // An all-day end is the midnight after the last day, so 1 March without an end runs to 2
        // March. A timed event with no usable end and no duration ends when it starts.
        double start, end;
        bool allDay;
        // Counted in minutes before the start, whatever the alarm refers to: 70 minutes before an
        // end at 11:00 is 9:50, 10 before the start at 10:00. The fixed 08:00 UTC is 9:00 here, so
        // 60; one day and two hours make 1560. An alarm after the start gives 0, and one that
        // cannot be read sets no reminder.
        int reminder;  // -1: none
    } cases[] = {
        {"DTSTART;VALUE=DATE:20240301\nDTEND;VALUE=DATE:20240303\n", at(2024, 3, 1),
         at(2024, 3, 3), true, -1},
        {"DTSTART:20240301\n", at(2024, 3, 1), at(2024, 3, 2), true, -1},
        {"DTSTART:20240301T100000\nDURATION:PT1H30M\n", at(2024, 3, 1, 10),
         at(2024, 3, 1, 11, 30), false, -1},
        {"DTSTART:20240301T100000Z\n", at(2024, 3, 1, 11), at(2024, 3, 1, 11), false, -1},
        {"DTSTART;TZID=W. Europe Standard Time:20240301T100000\n", at(2024, 3, 1, 10),
         at(2024, 3, 1, 10), false, -1},
        {"DTSTART;TZID=Nowhere/Special:20240301T100000\n", at(2024, 3, 1, 10),
         at(2024, 3, 1, 10), false, -1},
        {"DTSTART;TZID=/mozilla.org/20050126_1/America/New_York:20240301T100000\n",
         at(2024, 3, 1, 16), at(2024, 3, 1, 16), false, -1},
        // An end before the start is no end.
        {"DTSTART:20240301T100000\nDTEND:20240301T090000\n", at(2024, 3, 1, 10),
         at(2024, 3, 1, 10), false, -1},
        {"DTSTART:20240301T100000\nDTEND:20240301T110000\nBEGIN:VALARM\n"
         "TRIGGER;RELATED=END:-PT70M\nEND:VALARM\n",
         at(2024, 3, 1, 10), at(2024, 3, 1, 11), false, 10},
        {"DTSTART:20240301T100000\nBEGIN:VALARM\nTRIGGER;VALUE=DATE-TIME:20240301T080000Z\n"
         "END:VALARM\n",
         at(2024, 3, 1, 10), at(2024, 3, 1, 10), false, 60},
        {"DTSTART:20240301T100000\nBEGIN:VALARM\nTRIGGER:-P1DT2H\nEND:VALARM\n",
         at(2024, 3, 1, 10), at(2024, 3, 1, 10), false, 1560},
        {"DTSTART:20240301T100000\nBEGIN:VALARM\nTRIGGER:PT5M\nEND:VALARM\n",
         at(2024, 3, 1, 10), at(2024, 3, 1, 10), false, 0},
        {"DTSTART:20240301T100000\nBEGIN:VALARM\nTRIGGER:soon\nEND:VALARM\n",
         at(2024, 3, 1, 10), at(2024, 3, 1, 10), false, -1},
    };
    for (const Case& c : cases) {
        const std::string ics = std::string("BEGIN:VCALENDAR\nBEGIN:VEVENT\nUID:x\n") + c.lines +
                                "END:VEVENT\nEND:VCALENDAR\n";
        auto file = files::readCalendar(ics, kFileTime);
        ASSERT_EQ(file.events.size(), 1u) << c.lines;
        const Appointment& a = file.events[0].item;
        EXPECT_NEAR(a.start.value, c.start, 1e-6) << c.lines;
        EXPECT_NEAR(a.end.value, c.end, 1e-6) << c.lines;
        EXPECT_EQ(a.allDay, c.allDay) << c.lines;
        EXPECT_EQ(a.reminderSet, c.reminder >= 0) << c.lines;
        if (c.reminder >= 0) { EXPECT_EQ(a.reminderMinutes, c.reminder) << c.lines; }
        // No case has a change time or a STATUS, so these are the values used when both lines are
        // absent.
        EXPECT_EQ(a.lastModified, kFileTime);
        EXPECT_EQ(a.busyStatus, kBusyBusy);
    }
}

// Rules onto the client's pattern: its type, its day mask and its end.
TEST_F(MailFiles, RulesOntoPatterns) {
    // A series without an end carries this far date, marked valid, and not an empty one.
    const double noEnd = at(kNoEndYear, 1, 1);
    struct Case {
        // Rules that fit no pattern (hourly, an interval of 0, plain garbage) do not fail the
        // event: it stays recurring, with the type kRecursOther.
        const char* rule;
        const char* start;  // 2024-01-03 is a Wednesday
        // The mask adds one bit a weekday, from Sunday = 1 to Saturday = 64. Monday to Friday is 2
        // + 4 + 8 + 16 + 32 = 62, the weekend 64 + 1 = 65. A weekly rule without BYDAY takes the
        // weekday of its start, and rules by date have 0.
        int type, mask;
        // The day of the last occurrence, without its time. COUNT is worked out to a date: three
        // days from the 3rd end on the 5th. Four on Mondays and Fridays after Wednesday the 3rd
        // are the 5th, 8th, 12th and 15th; on Wednesdays and Fridays the start itself counts,
        // giving the 3rd, 5th, 10th and 12th.
        double end;
    } cases[] = {
        {"FREQ=DAILY", "20240103T100000", kRecursDaily, 0, noEnd},
        {"FREQ=DAILY;BYDAY=MO,TU,WE,TH,FR", "20240103T100000", kRecursDaily, 62, noEnd},
        {"FREQ=WEEKLY;BYDAY=MO,TU,WE,TH,FR", "20240103T100000", kRecursWeekly, 62, noEnd},
        {"FREQ=WEEKLY;BYDAY=SA,SU", "20240106T100000", kRecursWeekly, 65, noEnd},
        {"FREQ=WEEKLY", "20240103T100000", kRecursWeekly, kWednesday, noEnd},
        {"FREQ=MONTHLY;BYMONTHDAY=3", "20240103T100000", kRecursMonthly, 0, noEnd},
        {"FREQ=MONTHLY;BYDAY=1WE", "20240103T100000", kRecursMonthNth, kWednesday, noEnd},
        {"FREQ=YEARLY", "20240103", kRecursYearly, 0, noEnd},
        {"FREQ=YEARLY;BYMONTH=1;BYDAY=1WE", "20240103", kRecursYearNth, kWednesday, noEnd},
        {"FREQ=HOURLY;INTERVAL=4", "20240103T100000", kRecursOther, 0, noEnd},
        {"FREQ=DAILY;INTERVAL=0", "20240103T100000", kRecursOther, 0, noEnd},
        {"garbage", "20240103T100000", kRecursOther, 0, noEnd},
        {"FREQ=DAILY;UNTIL=20240110T235959", "20240103T100000", kRecursDaily, 0, at(2024, 1, 10)},
        {"FREQ=DAILY;UNTIL=20240110", "20240103", kRecursDaily, 0, at(2024, 1, 10)},
        {"FREQ=DAILY;COUNT=3", "20240103T100000", kRecursDaily, 0, at(2024, 1, 5)},
        // The Wednesday start is off the pattern: four Mondays and Fridays come after it.
        {"FREQ=WEEKLY;COUNT=4;BYDAY=MO,FR", "20240103T100000", kRecursWeekly, 34, at(2024, 1, 15)},
        {"FREQ=WEEKLY;COUNT=4;BYDAY=WE,FR", "20240103T100000", kRecursWeekly, 40, at(2024, 1, 12)},
    };
    for (const Case& c : cases) {
        const std::string ics = std::string("BEGIN:VCALENDAR\nBEGIN:VEVENT\nUID:r\nDTSTART:") +
                                c.start + "\nRRULE:" + c.rule + "\nEND:VEVENT\nEND:VCALENDAR\n";
        auto file = files::readCalendar(ics, kFileTime);
        ASSERT_EQ(file.events.size(), 1u) << c.rule;
        const Appointment& a = file.events[0].item;
        EXPECT_TRUE(a.recurring) << c.rule;
        EXPECT_EQ(a.pattern.type, c.type) << c.rule;
        EXPECT_EQ(a.pattern.dayOfWeekMask, c.mask) << c.rule;
        EXPECT_EQ(a.pattern.patternEnd, (OleDateTime{c.end, DateStatus::Valid})) << c.rule;
    }
}

// Wraps the lines in one event and collects its starts inside the window. Each line passed in must
// end with a newline, because the END line is put straight after it.
std::vector<double> startsOf(const std::string& eventLines, double from, double to) {
    const std::string ics = "BEGIN:VCALENDAR\nBEGIN:VEVENT\nUID:o\n" + eventLines +
                            "END:VEVENT\nEND:VCALENDAR\n";
    auto file = files::readCalendar(ics, kFileTime);
    std::vector<double> out;
    for (const files::Event& e : file.events)
        for (double s : files::occurrences(e, from, to)) out.push_back(s);
    std::sort(out.begin(), out.end());
    return out;
}

TEST_F(MailFiles, OccurrencesInAWindow) {
    struct Case {
        const char* what;
        std::string lines;
        // The window includes from and leaves out to: a day starting exactly at from is listed,
        // while the start at 9:00 on 5 January is not when the window ends at that moment.
        double from, to;
        // For the zone case, 09:00 in New York is 15:00 here until the clocks change there on 10
        // March 2024, and 14:00 from then on. For BYYEARDAY=1,-1 the count of 3 is used up by 1
        // January, 31 December and the next 1 January. The rule for 30 February matches no day, so
        // its count is not reached and the search must stop by itself; its window opens a day
        // after the start, which keeps the start out of the result.
        std::vector<double> starts;
    } cases[] = {
        {"daily, window from inside the series",
         "DTSTART:20240101T090000\nRRULE:FREQ=DAILY\n", at(2024, 3, 10, 12), at(2024, 3, 13),
         {at(2024, 3, 11, 9), at(2024, 3, 12, 9)}},
        {"weekly on two days with an exception",
         "DTSTART:20240101T090000\nRRULE:FREQ=WEEKLY;BYDAY=MO,TH\nEXDATE:20240108T090000\n",
         at(2024, 1, 1), at(2024, 1, 12),
         {at(2024, 1, 1, 9), at(2024, 1, 4, 9), at(2024, 1, 11, 9)}},
        {"the 31st skips short months",
         "DTSTART:20240131T080000\nRRULE:FREQ=MONTHLY\n", at(2024, 1, 1), at(2024, 6, 1),
         {at(2024, 1, 31, 8), at(2024, 3, 31, 8), at(2024, 5, 31, 8)}},
        {"last weekday of the month",
         "DTSTART:20240131T080000\nRRULE:FREQ=MONTHLY;BYDAY=MO,TU,WE,TH,FR;BYSETPOS=-1\n",
         at(2024, 2, 1), at(2024, 4, 1), {at(2024, 2, 29, 8), at(2024, 3, 29, 8)}},
        {"second Tuesday, every other month, three times",
         "DTSTART:20240109T080000\nRRULE:FREQ=MONTHLY;INTERVAL=2;BYDAY=2TU;COUNT=3\n",
         at(2024, 1, 1), at(2025, 1, 1),
         {at(2024, 1, 9, 8), at(2024, 3, 12, 8), at(2024, 5, 14, 8)}},
        {"29 February only in leap years",
         "DTSTART;VALUE=DATE:20240229\nRRULE:FREQ=YEARLY\n", at(2024, 1, 1), at(2029, 1, 1),
         {at(2024, 2, 29), at(2028, 2, 29)}},
        {"until ends the series",
         "DTSTART:20240101T090000\nRRULE:FREQ=DAILY;UNTIL=20240103T090000\n", at(2024, 1, 1),
         at(2024, 2, 1), {at(2024, 1, 1, 9), at(2024, 1, 2, 9), at(2024, 1, 3, 9)}},
        {"a day excepted",
         "DTSTART;VALUE=DATE:20240101\nRRULE:FREQ=DAILY;COUNT=3\nEXDATE;VALUE=DATE:20240102\n",
         at(2024, 1, 1), at(2024, 2, 1), {at(2024, 1, 1), at(2024, 1, 3)}},
        {"utc on the local clock",
         "DTSTART:20240101T090000Z\nRRULE:FREQ=DAILY;COUNT=2\n", at(2024, 1, 1), at(2024, 2, 1),
         {at(2024, 1, 1, 10), at(2024, 1, 2, 10)}},
        {"a single start", "DTSTART:20240105T090000\n", at(2024, 1, 1), at(2024, 2, 1),
         {at(2024, 1, 5, 9)}},
        {"the window's end is outside", "DTSTART:20240105T090000\n", at(2024, 1, 1),
         at(2024, 1, 5, 9), {}},
        {"a rule that never matches ends",
         "DTSTART:20240101T090000\nRRULE:FREQ=DAILY;BYMONTH=2;BYMONTHDAY=30;COUNT=5\n",
         at(2024, 1, 2), at(9999, 1, 1), {}},
        {"a yearly day from before 1900",
         "DTSTART;VALUE=DATE:18500315\nRRULE:FREQ=YEARLY\n", at(2024, 1, 1), at(2025, 1, 1),
         {at(2024, 3, 15)}},
        {"a named zone keeps its own clock over summer time",
         "DTSTART;TZID=America/New_York:20240308T090000\nRRULE:FREQ=DAILY;COUNT=3\n",
         at(2024, 3, 1), at(2024, 4, 1),
         {at(2024, 3, 8, 15), at(2024, 3, 9, 15), at(2024, 3, 10, 14)}},
        {"yearly by day of the year",
         "DTSTART:20240101T090000\nRRULE:FREQ=YEARLY;BYYEARDAY=1,-1;COUNT=3\n",
         at(2024, 1, 1), at(2026, 1, 1),
         {at(2024, 1, 1, 9), at(2024, 12, 31, 9), at(2025, 1, 1, 9)}},
    };
    // The starts are compared exactly, with no margin, so they have to come out as the same
    // doubles that makeOleDate gives for those times.
    for (const Case& c : cases)
        EXPECT_EQ(startsOf(c.lines, c.from, c.to), c.starts) << c.what;
}

TEST_F(MailFiles, AMovedOccurrenceStandsForItsStart) {
    const std::string ics =
        "BEGIN:VCALENDAR\n"
        "BEGIN:VEVENT\nUID:s\nSUMMARY:Class\nDTSTART:20240101T180000\nRRULE:FREQ=WEEKLY;COUNT=3\n"
        "END:VEVENT\n"
        "BEGIN:VEVENT\nUID:s\nSUMMARY:Class (moved)\nRECURRENCE-ID:20240108T180000\n"
        "DTSTART:20240109T190000\nEND:VEVENT\n"
        "END:VCALENDAR\n";
    auto file = files::readCalendar(ics, kFileTime);
    // Both events carry the UID "s"; the RECURRENCE-ID makes the second one a replacement for a
    // single occurrence of the first.
    ASSERT_EQ(file.events.size(), 2u);
    EXPECT_FALSE(file.events[0].isOverride);
    EXPECT_TRUE(file.events[1].isOverride);
    // The replacement has no rule of its own but still counts as part of a series.
    EXPECT_TRUE(file.events[1].item.recurring);
    // occurrences() is given one event at a time, so the series must already know which start was
    // replaced. The three weekly starts are 1, 8 and 15 January; the 8th is left out but still
    // uses up one of the COUNT, so no 22 January follows.
    EXPECT_EQ(files::occurrences(file.events[0], at(2024, 1, 1), at(2024, 2, 1)),
              (std::vector<double>{at(2024, 1, 1, 18), at(2024, 1, 15, 18)}));
    EXPECT_EQ(files::occurrences(file.events[1], at(2024, 1, 1), at(2024, 2, 1)),
              (std::vector<double>{at(2024, 1, 9, 19)}));
}

// A cancelled occurrence (RFC 5545: STATUS:CANCELLED on its override, or the whole file a
// METHOD:CANCEL) leaves its series and is no appointment of its own.
TEST_F(MailFiles, ACancelledOccurrenceLeavesItsSeries) {
    const std::string series = "BEGIN:VEVENT\nUID:s\nSUMMARY:Class\nDTSTART:20240101T180000\n"
                               "RRULE:FREQ=WEEKLY;COUNT=3\nEND:VEVENT\n";
    // Keeps the original start, so if it were read as an ordinary replacement, 8 January would
    // stay in the list.
    const std::string cancelled = "BEGIN:VEVENT\nUID:s\nRECURRENCE-ID:20240108T180000\n"
                                  "DTSTART:20240108T180000\nSTATUS:CANCELLED\nEND:VEVENT\n";
    const std::string moved = "BEGIN:VEVENT\nUID:s\nRECURRENCE-ID:20240108T180000\n"
                              "DTSTART:20240109T190000\nEND:VEVENT\n";
    const std::vector<double> twoLeft{at(2024, 1, 1, 18), at(2024, 1, 15, 18)};
    struct Case {
        const char* what;
        std::string text;
        // A cancelled occurrence is not among the events, yet its start must be missing from the
        // series that remains. With METHOD:CANCEL the moved occurrence goes as well, although it
        // has no STATUS line.
        std::size_t events;
        std::vector<double> starts;  // of every event, in the window
    } cases[] = {
        {"cancelled", "BEGIN:VCALENDAR\n" + series + cancelled + "END:VCALENDAR\n", 1, twoLeft},
        // RFC 5546: a CANCEL that names the series itself (no RECURRENCE-ID) cancels all
        // of it; one of an occurrence alone comes in a file of its own.
        {"method cancel", "BEGIN:VCALENDAR\nMETHOD:CANCEL\n" + series + moved + "END:VCALENDAR\n", 0, {}},
        {"cancelled alone", "BEGIN:VCALENDAR\n" + cancelled + "END:VCALENDAR\n", 0, {}},
        // An override not cancelled moves its occurrence.
        {"moved, not cancelled", "BEGIN:VCALENDAR\nMETHOD:PUBLISH\n" + series + moved + "END:VCALENDAR\n", 2,
         {at(2024, 1, 1, 18), at(2024, 1, 9, 19), at(2024, 1, 15, 18)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto file = files::readCalendar(c.text, kFileTime);
        // A file whose events were all cancelled is still a whole file with zero events, and must
        // not be reported as one without items or as damaged.
        EXPECT_EQ(file.end, files::FileEnd::Whole);
        ASSERT_EQ(file.events.size(), c.events);
        std::vector<double> starts;
        for (const files::Event& e : file.events)
            for (double s : files::occurrences(e, at(2024, 1, 1), at(2024, 2, 1))) starts.push_back(s);
        std::sort(starts.begin(), starts.end());
        EXPECT_EQ(starts, c.starts);
    }
}

TEST_F(MailFiles, JournalsIntoNotes) {
    struct Case {
        // Colour names are matched without regard to case, and an unknown one gives kNoColor. As
        // in events, the first of several equal lines wins.
        const char* lines;
        int color;
        // The escaped newline of the calendar text becomes CR LF. A journal without a description
        // takes its summary as the body.
        const char* body;
    } cases[] = {
        {"COLOR:blue\nDESCRIPTION:Buy milk\\nand bread\n", kNoteBlue, "Buy milk\r\nand bread"},
        {"COLOR:Green\nDESCRIPTION:g\n", kNoteGreen, "g"},
        {"COLOR:pink\nDESCRIPTION:p\n", kNotePink, "p"},
        {"COLOR:yellow\nDESCRIPTION:y\n", kNoteYellow, "y"},
        {"COLOR:white\nDESCRIPTION:w\n", kNoteWhite, "w"},
        {"COLOR:turquoise\nDESCRIPTION:t\n", kNoColor, "t"},
        {"SUMMARY:Only a title\n", kNoColor, "Only a title"},
        {"DESCRIPTION:first\nDESCRIPTION:second\nCOLOR:white\nCOLOR:blue\n", kNoteWhite, "first"},
    };
    for (const Case& c : cases) {
        const std::string ics = std::string("BEGIN:VCALENDAR\nBEGIN:VJOURNAL\nUID:n1\n"
                                            "LAST-MODIFIED:20240102T080000Z\n") +
                                c.lines + "END:VJOURNAL\nEND:VCALENDAR\n";
        auto file = files::readCalendar(ics, kFileTime);
        ASSERT_EQ(file.notes.size(), 1u) << c.lines;
        const Note& n = file.notes[0];
        EXPECT_EQ(n.messageClass, "IPM.StickyNote");
        EXPECT_EQ(n.entryId, "n1");
        EXPECT_EQ(n.color, c.color) << c.lines;
        EXPECT_EQ(n.body, c.body) << c.lines;
        // The expected subject is the body's first line: "Buy milk" from the two-line text. In a
        // body without a CR, find returns npos and substr keeps everything.
        EXPECT_EQ(n.subject, std::string(c.body).substr(0, std::string(c.body).find('\r')));
        EXPECT_EQ(n.lastModified, (OleDateTime{at(2024, 1, 2, 9), DateStatus::Valid}));
    }
}

TEST_F(MailFiles, BadCalendarsGiveFewerItems) {
    const std::string overlong(files::kMaxValue + 1, 'x');
    // A hundred components are opened around an event and not closed. The reader must get through
    // that depth, find no event and report the file as unfinished.
    std::string nested = "BEGIN:VCALENDAR\n";
    for (int i = 0; i < 100; ++i) nested += "BEGIN:X\n";
    nested += "BEGIN:VEVENT\nDTSTART:20240101\nEND:VEVENT\n";
    const std::string event = "BEGIN:VEVENT\nUID:a\nDTSTART:20240101T090000\nEND:VEVENT\n";
    // Left without its END:VTIMEZONE on purpose, so that the cases can add a garbled end or none.
    const std::string zone = "BEGIN:VTIMEZONE\nTZID:Here\nBEGIN:STANDARD\nDTSTART:19700101T000000\n"
                             "TZOFFSETFROM:+0100\nTZOFFSETTO:+0100\nEND:STANDARD\n";
    using End = files::FileEnd;
    // How the file ends: a file that is empty, or not whole by RFC 5545 (components
    // nested whole, from BEGIN to their END), cuts the folder's reading.
    struct Case {
        const char* what;
        std::string text;
        // Events completed before the damage are still returned, as with "half written". An event
        // without a start that can be read is dropped without harm to the file's state.
        std::size_t events;
        // Judged by the nesting alone: wrong dates, rules and values leave a file Whole. Any
        // mismatched END gives BadEnd, even in a to-do, which yields no event anyway, and even
        // where the event around it is kept.
        End end;
    } cases[] = {
        {"no start", "BEGIN:VEVENT\nSUMMARY:a\nEND:VEVENT\n", 0, End::Whole},
        {"bad start", "BEGIN:VEVENT\nDTSTART:20241332T250000\nEND:VEVENT\n", 0, End::Whole},
        // Dates and times are runs of digits: a sign or a letter in first place is none.
        {"a date with a plus", "BEGIN:VEVENT\nDTSTART:+0240101\nEND:VEVENT\n", 0, End::Whole},
        {"a date with a minus", "BEGIN:VEVENT\nDTSTART:-0240101\nEND:VEVENT\n", 0, End::Whole},
        {"a date with a letter", "BEGIN:VEVENT\nDTSTART:O0240101\nEND:VEVENT\n", 0, End::Whole},
        {"a time with a plus", "BEGIN:VEVENT\nDTSTART:20240101T+00000\nEND:VEVENT\n", 0, End::Whole},
        {"a time with a minus", "BEGIN:VEVENT\nDTSTART:20240101T-00000\nEND:VEVENT\n", 0, End::Whole},
        {"no end", "BEGIN:VEVENT\nDTSTART:20240101\n", 0, End::Unfinished},
        {"no END:VCALENDAR", "BEGIN:VCALENDAR\n" + event, 1, End::Unfinished},
        {"half written", "BEGIN:VCALENDAR\n" + event + "BEGIN:VEVENT\nUID:b\nDTST", 1, End::Unfinished},
        // The events after the zone were read as the zone's until END:VCALENDAR.
        {"zone end garbled", "BEGIN:VCALENDAR\n" + zone + "END:VTIMEZ\n" + event + "END:VCALENDAR\n", 0,
         End::BadEnd},
        {"zone end missing", "BEGIN:VCALENDAR\n" + zone + event + "END:VCALENDAR\n", 0, End::BadEnd},
        {"no component", "BEGIN:VCAL", 0, End::Unfinished},
        {"text", "SUMMARY:a\n", 0, End::NoItems},
        // Two calendars in one file, the second written half: the first alone was whole.
        {"second calendar cut", "BEGIN:VCALENDAR\n" + event + "END:VCALENDAR\nBEGIN:VCALENDAR\n"
                                "BEGIN:VEVENT\nUID:b\nDTSTART:20240102\n", 1, End::Unfinished},
        {"calendar end misspelt", "BEGIN:VCALENDAR\n" + event + "END:VCALENDARD\n", 1, End::BadEnd},
        {"to-do end misspelt", "BEGIN:VCALENDAR\n" + event + "BEGIN:VTODO\nSUMMARY:t\nEND:VTOOD\n"
                               "END:VCALENDAR\n", 1, End::BadEnd},
        {"empty", "", 0, End::Empty},
        {"blank", "\n\r\n\t \n", 0, End::Empty},
        {"a UTF-16 mark alone", "\xFF\xFE", 0, End::Empty},
        {"end of another", "BEGIN:VEVENT\nDTSTART:20240101\nEND:VTODO\nEND:VEVENT\n", 1, End::BadEnd},
        {"todo", "BEGIN:VTODO\nDTSTART:20240101\nEND:VTODO\n", 0, End::Whole},
        {"repeated", "BEGIN:VEVENT\nDTSTART:20240101T100000\nDTSTART:20250101T100000\n"
                     "SUMMARY:one\nSUMMARY:two\nSTATUS:CONFIRMED\nSTATUS:TENTATIVE\n"
                     "LAST-MODIFIED:bad\nEND:VEVENT\n", 1, End::Whole},
        {"overlong", "BEGIN:VEVENT\nDTSTART:20240101\nSUMMARY:" + overlong + "\nEND:VEVENT\n", 1, End::Whole},
        {"binary", bytes("BEGIN:VEVENT\nDTSTART:20240101\nSUMMARY:a\0\x01\xFF\nEND:VEVENT\n"), 1, End::Whole},
        {"nested deep", nested, 0, End::Unfinished},
        {"bad rule parts", "BEGIN:VEVENT\nDTSTART:20240101\nRRULE:FREQ=DAILY;COUNT=-1;BYDAY=XX\n"
                           "EXDATE:nonsense,20240102\nEND:VEVENT\n", 1, End::Whole},
    };
    for (const Case& c : cases) {
        auto file = files::readCalendar(c.text, kFileTime);
        EXPECT_EQ(file.end, c.end) << c.what;
        ASSERT_EQ(file.events.size(), c.events) << c.what;
        if (file.events.empty()) continue;
        const Appointment& a = file.events[0].item;
        const std::string what = c.what;
        // The first DTSTART, SUMMARY and STATUS count, so the later TENTATIVE changes nothing. An
        // unreadable change time gives way to the file's time.
        if (what == "repeated") {
            EXPECT_EQ(a.start.value, at(2024, 1, 1, 10));
            EXPECT_EQ(a.subject, "one");
            EXPECT_EQ(a.busyStatus, kBusyBusy);
            EXPECT_EQ(a.lastModified, kFileTime);
        }
        // Only the overlong field is emptied; the event itself stays, with its start.
        if (what == "overlong") { EXPECT_EQ(a.subject, ""); }
        // The NUL and the byte 01 become one blank each, hence two in a row.
        if (what == "binary") { EXPECT_EQ(a.subject, "a  \xFF"); }
        // A rule with a negative count is not followed even in part: the event keeps its start as
        // the only occurrence, although FREQ=DAILY could be read. The bad entry in EXDATE does no
        // further harm.
        if (what == "bad rule parts") {
            EXPECT_EQ(a.pattern.type, kRecursOther);
            EXPECT_EQ(files::occurrences(file.events[0], at(2024, 1, 1), at(2024, 2, 1)),
                      std::vector<double>{at(2024, 1, 1)});
        }
    }
}

}}  // namespace
using PX_UNIT_ID::MailFiles;
