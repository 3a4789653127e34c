// The entry details dialog per set type: the fields shown, the day following the date,
// the time pattern from the clock settings, and the values taken on OK.
#include "scheduletest.h"

#include <schedule/scheduleentrydlg.h>

#include <platform/locale.h>

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QTimeEdit>

namespace { namespace PX_UNIT_ID {

using scheduletest::ScheduleTest;

class EntryDlgTest : public ScheduleTest {
protected:
    // The fixed locale outlives a single test, so it is reset here before the base class cleans
    // up; otherwise the next test would inherit this clock.
    void TearDown() override {
        px::resetLocale();
        ScheduleTest::TearDown();
    }
    static void clock(bool hours24, bool leadingZero) {
        px::LocaleInfo info;
        info.hours24 = hours24;
        info.leadingZero = leadingZero;
        // Fixed as well, so that the tests do not depend on the date format of the machine.
        info.shortDate = "M/d/yyyy";
        px::setFixedLocale(info);
    }
};

TEST_F(EntryDlgTest, FieldsPerSetType) {
    struct Case {
        int type;
        bool date, time, dayEnabled;
        QString day;  // the entry carries Monday; a Wednesday date
    };
    // The entry's day and date disagree on purpose. Where the date counts, the day box must show
    // Wednesday and be locked; only type 2 has no date field, so the stored Monday stays and can
    // be changed.
    const Case cases[] = {
        {1, true, false, false, "Wednesday"},
        {2, false, true, true, "Monday"},
        {3, true, true, false, "Wednesday"},
        {0, true, true, false, "Wednesday"},  // a set without a type shows as Date and Time
    };
    clock(false, false);
    for (const Case& c : cases) {
        CScheduleEntryDlg d;
        d.m_nSetType = c.type;
        d.m_strTitle = "Schedules Details";
        d.m_strMessage = "Dentist";
        d.m_nDayOfWeek = 1;
        d.m_dtDate = px::OleDateTime::fromParts(2024, 3, 6);  // a Wednesday
        // 30 December 1899 is day zero of OLE dates, so the value holds the time of day alone.
        d.m_dtTime = px::OleDateTime::fromParts(1899, 12, 30, 9, 5);
        // Registered before exec, which blocks until the dialog closes. The checks need the open
        // dialog, because isVisible is false for a field whose window is not shown.
        onModal<CScheduleEntryDlg>([&](CScheduleEntryDlg& s) {
            EXPECT_EQ(s.windowTitle(), "Schedules Details");
            EXPECT_EQ(s.DateEdit()->isVisible(), c.date) << c.type;
            EXPECT_EQ(s.TimeEdit()->isVisible(), c.time) << c.type;
            EXPECT_EQ(s.DayBox()->isEnabled(), c.dayEnabled) << c.type;
            EXPECT_EQ(s.DayBox()->currentText(), c.day) << c.type;
            EXPECT_EQ(s.MessageEdit()->text(), "Dentist");
            shot(&s, ("entry-type-" + std::to_string(c.type)).c_str());
            s.accept();
        });
        ASSERT_EQ(d.exec(), QDialog::Accepted);
        // Days count from Sunday as 0: type 2 returns the stored Monday, 1, and the others the
        // date's Wednesday, 3.
        EXPECT_EQ(d.m_nDayOfWeek, c.type == 2 ? 1 : 3);
        EXPECT_EQ(d.m_dtDate.day(), 6);  // unchanged, shown or not
        EXPECT_EQ(d.m_dtTime.hour(), 9);
        EXPECT_EQ(d.m_dtTime.minute(), 5);
    }
}

TEST_F(EntryDlgTest, ChangingTheDateMovesTheDay) {
    clock(true, true);
    CScheduleEntryDlg d;
    d.m_nSetType = 1;
    d.m_dtDate = px::OleDateTime::fromParts(2024, 3, 6);
    onModal<CScheduleEntryDlg>([](CScheduleEntryDlg& s) {
        s.DateEdit()->setDate(QDate(2024, 3, 10));  // a Sunday
        EXPECT_EQ(s.DayBox()->currentText(), "Sunday");
        // 150 letters go in and 100 must come out, which pins the length limit of the message.
        s.MessageEdit()->setText(QString(150, QLatin1Char('m')));
        s.accept();
    });
    ASSERT_EQ(d.exec(), QDialog::Accepted);
    EXPECT_EQ(d.m_nDayOfWeek, 0);
    EXPECT_EQ(d.m_dtDate.day(), 10);
    EXPECT_EQ(d.m_strMessage.size(), 100u);
}

TEST_F(EntryDlgTest, TheTimePickerFollowsTheClockSettings) {
    struct Case {
        bool hours24, leadingZero;
        QString pattern, shown;
    };
    // Five past seven tells the patterns apart: the one-digit hour shows whether a zero is added,
    // while the minutes have two digits in every case.
    const Case cases[] = {
        {true, true, "HH:mm", "07:05"},
        {true, false, "H:mm", "7:05"},
        {false, true, "hh:mm AP", "07:05 AM"},
        {false, false, "h:mm AP", "7:05 AM"},
    };
    for (const Case& c : cases) {
        clock(c.hours24, c.leadingZero);
        CScheduleEntryDlg d;
        d.m_nSetType = 2;
        d.m_dtTime = px::OleDateTime::fromParts(1899, 12, 30, 7, 5);
        // Copied out while the dialog is open and compared after exec. The callback rejects, since
        // this test needs no stored values.
        QString pattern, shown;
        onModal<CScheduleEntryDlg>([&](CScheduleEntryDlg& s) {
            pattern = s.TimeEdit()->displayFormat();
            shown = s.TimeEdit()->text();
            s.reject();
        });
        d.exec();
        EXPECT_EQ(pattern, c.pattern);
        EXPECT_EQ(shown, c.shown);
    }
}

}}  // namespace
using PX_UNIT_ID::EntryDlgTest;
