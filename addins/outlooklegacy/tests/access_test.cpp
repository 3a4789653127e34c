// The late-bound access: which items a folder gives by their message class, the typed
// getters that refuse a property of another type, and a session without a folder.
#include "ClientAccess.h"

#include <platform/mailsource.h>

#include <gtest/gtest.h>

namespace { namespace PX_UNIT_ID {

using namespace outlooklegacy;
namespace mail = px::mail;

// Pins how a class name is matched: the exact name or one extended after a dot counts, while a
// shortened name such as "IPM.Appoint" does not. The calendar ignores case; contacts and notes do
// not.
TEST(Access, MessageClassesChooseTheItemKind) {
    struct Case {
        FolderKind folder;
        const char* messageClass;
        bool item;
    };
    const Case cases[] = {
        {FolderKind::Calendar, "IPM.Appointment", true},
        {FolderKind::Calendar, "IPM.Appointment.Meeting", true},
        {FolderKind::Calendar, "ipm.appointment", true},
        {FolderKind::Calendar, "IPM.OLE.CLASS.{00061055-0000-0000-C000-000000000046}", true},
        {FolderKind::Calendar, "IPM.Task", false},
        {FolderKind::Calendar, "IPM.Appoint", false},
        {FolderKind::Contacts, "IPM.Contact", true},
        {FolderKind::Contacts, "IPM.Contact.Custom", true},
        {FolderKind::Contacts, "ipm.contact", false},
        {FolderKind::Contacts, "IPM.DistList", false},
        {FolderKind::Notes, "IPM.StickyNote", true},
        {FolderKind::Notes, "IPM.STICKYNOTE", false},
        {FolderKind::Notes, "", false},
    };
    // Only the answer is checked, not the kind; the class name is printed to tell which row
    // failed.
    for (const Case& c : cases) {
        ItemKind kind;
        EXPECT_EQ(kindForClass(c.folder, c.messageClass, &kind), c.item) << c.messageClass;
    }
}

// A getter that refuses must also leave its output alone, so each output starts with a value that
// would show a change.
TEST(Access, TypedGettersTakeOnlyTheirType) {
    mail::MemoryMailSource source;
    mail::Appointment a;
    a.subject = "Review";
    a.busyStatus = mail::kBusyTentative;
    a.allDay = true;
    a.reminderMinutes = 30;
    // The fraction .25 is a quarter of a day, so the start is at 06:00.
    a.start = {45000.25, px::DateStatus::Valid};
    a.recurring = true;
    source.calendarItems = std::vector{a};
    COutlookSession session;
    ASSERT_TRUE(session.Open(&source));
    // Positions count from 1: with one item in the folder, 1 finds it, and 0 and 2 below give
    // nothing.
    auto item = session.CalendarFolder()->ItemAt(1);
    ASSERT_TRUE(item);
    EXPECT_EQ(item->Kind(), ItemKind::Appointment);

    std::string text = "unchanged";
    EXPECT_EQ(item->GetText("BusyStatus", text), 0);  // a number is no text
    EXPECT_EQ(text, "unchanged");
    EXPECT_EQ(item->GetText("FileAs", text), 0);  // a contact's property
    EXPECT_EQ(item->GetText("Subject", text), 1);
    EXPECT_EQ(text, "Review");
    double date = -1;
    EXPECT_EQ(item->GetDate("End", date), 0);  // no end: a null date is no date
    EXPECT_EQ(date, -1);
    EXPECT_EQ(item->GetDate("Start", date), 1);
    EXPECT_EQ(date, 45000.25);
    bool flag = false;
    // The refusal works both ways: a number is not taken as a flag here, nor a flag as a number
    // below.
    EXPECT_EQ(item->GetFlag("BusyStatus", flag), 0);
    int number = -1;
    EXPECT_EQ(item->GetNumber("AllDayEvent", number), 0);
    EXPECT_EQ(number, -1);
    EXPECT_TRUE(item->IsTentative());
    EXPECT_TRUE(item->IsAllDay());
    EXPECT_TRUE(item->IsRecurring());
    // The minutes were given without switching the reminder on, so they are readable while the
    // reminder counts as not set.
    EXPECT_FALSE(item->ReminderSet());
    EXPECT_EQ(item->ReminderMinutes(), 30);

    EXPECT_FALSE(session.CalendarFolder()->ItemAt(0));
    EXPECT_FALSE(session.CalendarFolder()->ItemAt(2));
}

TEST(Access, ASessionOpensTheFoldersTheClientHas) {
    mail::MemoryMailSource source;
    // Takes away the notes folder itself, which differs from an empty one: the session still
    // opens, and only this folder is null.
    source.noteItems.reset();
    COutlookSession session;
    ASSERT_TRUE(session.Open(&source));
    EXPECT_TRUE(session.CalendarFolder());
    EXPECT_TRUE(session.ContactsFolder());
    EXPECT_FALSE(session.NotesFolder());
    // Version 0 means no client. The same session is opened again to show that a failed Open also
    // drops the folders of the earlier one.
    source.version = 0;
    EXPECT_FALSE(session.Open(&source));
    EXPECT_FALSE(session.CalendarFolder());
    EXPECT_FALSE(session.Open(nullptr));
}

// When reading stops after 3 of 5 contacts, the folder keeps those 3 and Whole turns false, so a
// caller can tell a partial list from a complete one.
TEST(Access, AFolderReadPartWayIsNotWhole) {
    mail::MemoryMailSource source;
    source.contactItems = std::vector<mail::Contact>(5);
    source.failAfter = 3;
    COutlookSession session;
    ASSERT_TRUE(session.Open(&source));
    EXPECT_EQ(session.ContactsFolder()->Count(), 3);
    EXPECT_FALSE(session.ContactsFolder()->Whole());
}

}}  // namespace
