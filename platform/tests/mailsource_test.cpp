#include <platform/addressbook.h>
#include <platform/mailsource.h>
#include <platform/registry.h>

#include "testenv.h"

#include <gtest/gtest.h>

namespace {

using namespace px::mail;

Appointment at(const std::string& id, double start, bool recurring = false) {
    Appointment a;
    a.entryId = id;
    a.start = {start, px::DateStatus::Valid};
    a.recurring = recurring;
    return a;
}

std::vector<std::string> ids(const std::vector<Appointment>& items) {
    std::vector<std::string> out;
    for (const Appointment& a : items) out.push_back(a.entryId);
    return out;
}

TEST(MemoryMailSource, WindowTakesSinglesAndOccurrencesByStart) {
    MemoryMailSource src;
    src.calendarItems = {at("before", 9.5), at("single", 10.5), at("series", 1.0, true),
                         at("at-end", 12.0)};
    src.occurrences = {at("series", 11.25, true), at("series", 10.25, true),
                       at("series", 12.25, true)};
    std::vector<Appointment> found;
    EXPECT_TRUE(src.window({10.0}, {12.0}, found));
    // The series itself is found only through its occurrences; the end is not in the window.
    EXPECT_EQ(ids(found), (std::vector<std::string>{"series", "single", "series"}));
    EXPECT_DOUBLE_EQ(found[0].start.value, 10.25);
}

TEST(MemoryMailSource, CutReadingAndMissingClient) {
    MemoryMailSource src;
    src.contactItems = std::vector<Contact>(3);
    src.failAfter = 2;
    std::vector<Contact> contacts;
    EXPECT_FALSE(src.contacts(contacts));
    EXPECT_EQ(contacts.size(), 2u);

    src.noteItems.reset();
    EXPECT_FALSE(src.hasFolder(FolderKind::Notes));
    EXPECT_TRUE(src.hasFolder(FolderKind::Calendar));
    src.version = 0;
    EXPECT_FALSE(src.hasFolder(FolderKind::Calendar));
}

TEST(MailProperties, TypedAsALateBoundClientAnswers) {
    Contact c;
    c.phone(Phone::Other) = "555";
    c.emails[1].addressType = "SMTP";
    c.selectedMailingAddress = 2;
    EXPECT_EQ(std::get<std::string>(property(c, "OtherTelephoneNumber")), "555");
    EXPECT_EQ(std::get<std::string>(property(c, "Email2AddressType")), "SMTP");
    EXPECT_EQ(std::get<int>(property(c, "SelectedMailingAddress")), 2);
    // A missing date is no date; an unknown name is nothing.
    EXPECT_TRUE(std::holds_alternative<std::monostate>(property(c, "Birthday")));
    EXPECT_TRUE(std::holds_alternative<std::monostate>(property(c, "Color")));

    Appointment a;
    a.busyStatus = kBusyTentative;
    a.allDay = true;
    EXPECT_EQ(std::get<int>(property(a, "BusyStatus")), 1);
    EXPECT_TRUE(std::get<bool>(property(a, "AllDayEvent")));
}

TEST(AddressBook, JoinsBusinessAndHomeWithOneCr) {
    using px::wab::joinAddress;
    const px::wab::AddressParts none{};
    const px::wab::AddressParts work{"", "1 Main St", "Springfield", "", "12345", ""};
    const px::wab::AddressParts home{"", "2 Elm St", "", "", "", ""};
    EXPECT_EQ(joinAddress(work, none), "1 Main St Springfield  12345");
    EXPECT_EQ(joinAddress(none, home), "2 Elm St");
    EXPECT_EQ(joinAddress(work, home), "1 Main St Springfield  12345\r2 Elm St");
    EXPECT_EQ(joinAddress(none, none), "");
}

class MailRegistry : public px::test::TempFolderTest {};

TEST_F(MailRegistry, NoFolderOrAMissingOneGivesVersionZero) {
    EXPECT_EQ(openMailSource()->clientVersion(), 0);
    EXPECT_FALSE(px::wab::openAddressBook()->isOpen());

    px::registry::setString(mailKey(), kFolderValue, dir().path() + "gone");
    EXPECT_EQ(openMailSource()->clientVersion(), 0);

    dir().write("mail/calendar/a.txt", "");
    px::registry::setString(mailKey(), kFolderValue, dir().path() + "mail");
    auto src = openMailSource();
    EXPECT_EQ(src->clientVersion(), 11);
    EXPECT_TRUE(src->hasFolder(FolderKind::Notes));
    EXPECT_TRUE(px::wab::openAddressBook()->isOpen());  // the mail folder by default

    px::registry::setString(mailKey(), kClientVersionValue, "8");
    EXPECT_EQ(openMailSource()->clientVersion(), 8);
    px::registry::setString(mailKey(), kClientVersionValue, "eight");
    EXPECT_EQ(openMailSource()->clientVersion(), 11);

    px::registry::setString(mailKey(), px::wab::kAddressBookValue, dir().path() + "nobook");
    EXPECT_FALSE(px::wab::openAddressBook()->isOpen());
}

}  // namespace
