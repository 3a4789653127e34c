// The occasion details dialog through its widgets, and the occasions dialog's Open and
// New that run it.
#include "festotest.h"

#include <festo/festodetailsdlg.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeView>

#include <platform/codec.h>

namespace { namespace PX_UNIT_ID {

using festotest::FestoTest;

class DetailsTest : public FestoTest {
protected:
    // Gives a dialog already on screen, holding a holiday (type 3) with a message limit of 100.
    // The members are set before show(), as the widgets are filled from them. An empty year leaves
    // m_strYear empty while m_nYear becomes 2000, which also keeps std::stoi from throwing on an
    // empty string.
    std::unique_ptr<CFestoDetailsDlg> details(int month, int day, const std::string& year, int ignoreYear = 0) {
        auto d = std::make_unique<CFestoDetailsDlg>();
        d->m_strTitle = "Occasions Details";
        d->m_strMessage = "Party";
        d->m_nMonth = month;
        d->m_nDay = day;
        d->m_nYear = year.empty() ? 2000 : std::stoi(year);
        d->m_strYear = year;
        d->m_nIgnoreYear = ignoreYear;
        d->m_nType = 3;
        d->m_nLimit = 100;
        d->show();
        return d;
    }
};

// CheckYear answers true when it had to complain, not when the year is good. It then puts the
// nearest bound in the field: 99 and 0 become 100, 2100 becomes 2099. An empty year passes, since
// an occasion may have none.
TEST_F(DetailsTest, TheYearCheck) {
    struct Case {
        const char* typed;
        bool message;
        const char* after;
    };
    const Case cases[] = {{"99", true, "100"},  {"100", false, "100"}, {"2099", false, "2099"},
                          {"2100", true, "2099"}, {"", false, ""},      {"0", true, "100"}};
    for (const auto& c : cases) {
        // The counts below are for one case, so messages of the case before must go.
        messages->clear();
        auto d = details(7, 4, "1976");
        d->YearEdit()->setText(c.typed);
        EXPECT_EQ(d->CheckYear(), c.message) << c.typed;
        EXPECT_EQ(d->YearEdit()->text().toStdString(), c.after) << c.typed;
        if (c.message) {
            ASSERT_EQ(texts().size(), 1u);
            EXPECT_EQ(texts()[0], "The year value must be between 100 and 2099.");
            EXPECT_EQ(messages->shown()[0].caption, "Occasion");
        }
        // OK refuses a year out of range once and stays open with the corrected year.
        d->YearEdit()->setText(c.typed);
        d->OnOK();
        EXPECT_EQ(d->isVisible(), c.message) << c.typed;
    }
}

// The picker shows day and month only and keeps the year 2000, a leap year, so that it can hold 29
// February at all. Whether the day exists is settled by the typed year on OK: 2001 is refused,
// 2004 is accepted, and an empty year falls back on 2000 and is accepted too.
TEST_F(DetailsTest, TwentyNinthOfFebruary) {
    struct Case {
        const char* year;
        bool accepted;
    };
    for (const Case& c : {Case{"2001", false}, Case{"2004", true}, Case{"", true}}) {
        messages->clear();
        auto d = details(2, 29, "2004");
        EXPECT_EQ(d->Picker()->date(), QDate(2000, 2, 29));
        d->YearEdit()->setText(c.year);
        // Unchecked on purpose: with no year typed, m_nRecurring must still come out as 1, and
        // that may not be owed to the box.
        d->RecurringBox()->setChecked(false);
        d->OnOK();
        EXPECT_EQ(d->result() == 1, c.accepted) << c.year;
        if (!c.accepted) {
            ASSERT_EQ(texts().size(), 1u);
            // rfind with position 0 tests the beginning alone, so the rest of the message is free
            // to vary.
            EXPECT_EQ(texts()[0].rfind("The date entered is not valid.", 0), 0u);
            continue;
        }
        EXPECT_EQ(d->m_nMonth, 2);
        EXPECT_EQ(d->m_nDay, 29);
        if (*c.year == '\0') {
            // No year: the year is not sent, the occasion recurs, the date keeps 2000.
            EXPECT_EQ(d->m_nIgnoreYear, 1);
            EXPECT_EQ(d->m_nRecurring, 1);
            EXPECT_EQ(d->m_nYear, 2000);
        } else {
            EXPECT_EQ(d->m_nIgnoreYear, 0);
            EXPECT_EQ(d->m_nYear, 2004);
        }
    }
}

// Types 1 and 2 check the recurring box and lock it. Going back to a holiday unlocks it but leaves
// the check where it was, so the box that started unchecked ends checked.
TEST_F(DetailsTest, BirthdaysAndAnniversariesAlwaysRecur) {
    auto d = details(7, 4, "1976");
    EXPECT_TRUE(d->RecurringBox()->isEnabled());  // a holiday
    EXPECT_FALSE(d->RecurringBox()->isChecked());
    for (int type : {1, 2}) {
        d->TypeBox()->setCurrentIndex(type);
        d->OnTypeChanged();
        EXPECT_TRUE(d->RecurringBox()->isChecked());
        EXPECT_FALSE(d->RecurringBox()->isEnabled());
    }
    d->TypeBox()->setCurrentIndex(3);
    d->OnTypeChanged();
    EXPECT_TRUE(d->RecurringBox()->isEnabled());
    EXPECT_TRUE(d->RecurringBox()->isChecked());
    EXPECT_EQ(d->TypeBox()->itemText(4), "Vacation (VACATION)");
}

// The picker's pattern is the short date pattern less its year and the separator beside it:
// "M/d/yy" leaves "M/d", which shows 4 July as 7/4. The label repeats that pattern in small
// letters.
TEST_F(DetailsTest, ThePickerFollowsTheShortDateFormat) {
    struct Case {
        px::DateOrder order;
        const char* pattern;
        const char* separator;
        const char* picker;
        const char* label;
        const char* shown;  // 4 July
    };
    const Case cases[] = {
        {px::DateOrder::DayMonthYear, "dd/MM/yyyy", "/", "dd/MM", "&Date (dd/mm)", "04/07"},
        {px::DateOrder::MonthDayYear, "M/d/yy", "/", "M/d", "&Date (m/d)", "7/4"},
        {px::DateOrder::DayMonthYear, "dd.MM.yyyy", ".", "dd.MM", "&Date (dd.mm)", "04.07"},
    };
    for (const auto& c : cases) {
        setLocale(c.order, c.pattern, c.separator);
        // Built by hand because details() does not set m_shortDate. The format has to be fetched
        // after setLocale and stored before show().
        auto d = std::make_unique<CFestoDetailsDlg>();
        d->m_shortDate = festo::GetShortDateFormat();
        d->m_nMonth = 7;
        d->m_nDay = 4;
        d->show();
        EXPECT_EQ(d->Picker()->displayFormat().toStdString(), c.picker);
        EXPECT_EQ(d->DateLabel()->text().toStdString(), c.label);
        EXPECT_EQ(d->Picker()->text().toStdString(), c.shown);
    }
}

// With no limit set the field takes 31 characters, so 9 of the 40 typed are lost. The year field
// drops letters and stops at four digits: "19a7x65" passes as 1, 9, 7, 6, and the 5 finds no room.
TEST_F(DetailsTest, TheMessageTakesNoMoreThanTheLimit) {
    CFestoDetailsDlg d;
    d.show();
    EXPECT_EQ(d.MessageEdit()->maxLength(), 31);  // no limit given
    QTest::keyClicks(d.MessageEdit(), QString(40, 'x'));
    EXPECT_EQ(d.MessageEdit()->text().size(), 31);
    QTest::keyClicks(d.YearEdit(), "19a7x65");
    EXPECT_EQ(d.YearEdit()->text(), "1976");
}

// Context 18 is the one ShowHelp registers for the details page; the list dialog has 17.
TEST_F(DetailsTest, F1OpensContextEighteen) {
    CFestoDetailsDlg d;
    d.show();
    QTest::keyClick(&d, Qt::Key_F1);
    EXPECT_EQ(helps, std::vector<int>{18});
}

// The message opens selected: what the user types replaces the text shown.
TEST_F(DetailsTest, TypingReplacesTheMessageShown) {
    auto d = details(7, 4, "1976");
    // Pending events run first, so that the focus and the selection have settled before they are
    // looked at.
    QApplication::processEvents();
    EXPECT_TRUE(d->MessageEdit()->hasFocus());
    EXPECT_EQ(d->MessageEdit()->selectedText(), "Party");
    QTest::keyClicks(d->MessageEdit(), "Fest");
    EXPECT_EQ(d->MessageEdit()->text(), "Fest");
}

// ----- Open and New in the occasions dialog -----

TEST_F(DetailsTest, NewMakesAnOccasionOfTodayAndOpenEditsIt) {
    writeStore({{"A", 2001, 1, 1}});
    CFestoDlg& d = open();
    std::string title;
    int month = 0, day = 0;
    std::string message;
    // Set up before the trigger, because New does not return until the modal dialog closes. The
    // lambda works on the dialog while it is open, and its OnOK is what lets trigger() come back.
    // An ASSERT inside it leaves the lambda alone, not the test.
    whenShown([&] {
        auto* det = qobject_cast<CFestoDetailsDlg*>(modal());
        ASSERT_NE(det, nullptr);
        title = det->windowTitle().toStdString();
        message = det->MessageEdit()->text().toStdString();
        month = det->Picker()->date().month();
        day = det->Picker()->date().day();
        det->MessageEdit()->setText("Wedding");
        det->YearEdit()->setText("1990");
        det->TypeBox()->setCurrentIndex(2);
        det->OnTypeChanged();
        det->OnOK();
    });
    d.Action(CFestoDlg::kNew)->trigger();
    EXPECT_EQ(title, "Occasions Details");
    EXPECT_EQ(message, "New Occasion");
    EXPECT_EQ(month, QDate::currentDate().month());
    EXPECT_EQ(day, QDate::currentDate().day());
    ASSERT_EQ(d.RowCount(), 2);
    ASSERT_EQ(d.SelectedRows().size(), 1u);
    // This pointer is used again after OnOpen: the same record must come back from the list,
    // edited in place and not replaced.
    CFesto* f = d.RecordAt(d.SelectedRows()[0]);
    EXPECT_EQ(f->m_strMessage, "Wedding");
    EXPECT_EQ(f->m_dtDate.year(), 1990);
    EXPECT_EQ(f->m_nType, 2);
    EXPECT_EQ(f->m_nRecurring, 1);
    EXPECT_EQ(f->m_nSend, 1);
    EXPECT_TRUE(d.Modified());

    // Cancel in New leaves nothing behind.
    whenShown([] { qobject_cast<QDialog*>(modal())->reject(); });
    d.OnNew();
    EXPECT_EQ(d.RowCount(), 2);

    // Open: no year now.
    whenShown([] {
        auto* det = qobject_cast<CFestoDetailsDlg*>(modal());
        det->YearEdit()->clear();
        det->OnOK();
    });
    d.OnOpen();
    EXPECT_EQ(f->m_nIgnoreYear, 1);
    // The row is looked up again through the selection, since an edited occasion need not stay
    // where it was. Without a year the date cell has day and month alone.
    const int row = d.SelectedRows()[0];
    EXPECT_EQ(d.RecordAt(row), f);
    EXPECT_EQ(d.CellText(row, 1).toStdString(), festo::FormatMonthDay(festo::GetShortDateFormat(),
                                                                     f->m_dtDate.month(), f->m_dtDate.day()));
}

// At offset 1000 the word for details comes first, at the others last. The word is read from the
// string table, so the test depends on the order and not on its spelling.
TEST_F(DetailsTest, TheFrenchTitlePutsDetailsFirst) {
    writeStore({{"A", 2001, 1, 1}});
    for (int offset : {0, 1000, 3000}) {
        host.m_nLanguageOffset = offset;
        CFestoDlg& d = open();
        d.SelectRow(0);
        std::string title;
        whenShown([&] {
            // The window title is turned back to code page 1252, the form FestoText returns, or
            // accented letters would not compare equal.
            title = px::cp1252::fromQString(modal()->windowTitle());
            qobject_cast<QDialog*>(modal())->reject();
        });
        d.OnOpen();
        const std::string details = festo::FestoText(50112, offset);
        EXPECT_EQ(title, offset == 1000 ? details + " Occasions" : "Occasions " + details) << offset;
        d.OnCancel();
        dlg.reset();
    }
}

// Enter is the occasions dialog's OK and opens the selected occasion, the keypad's Enter
// as the main one.
TEST_F(DetailsTest, EnterOpensTheSelectedOccasion) {
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
        writeStore({{"A", 2001, 1, 1}, {"B", 2001, 2, 1}});
        CFestoDlg& d = open();
        // The second row is taken, so a dialog that just opened the first would be caught.
        d.SelectRow(1);
        const std::string expected = px::cp1252::fromQString(d.CellText(1, 0));
        std::string shown;
        whenShown([&] {
            auto* det = qobject_cast<CFestoDetailsDlg*>(modal());
            ASSERT_NE(det, nullptr);
            shown = px::cp1252::fromQString(det->MessageEdit()->text());
            det->reject();
        });
        d.List()->setFocus();
        QTest::keyClick(d.List(), key);
        EXPECT_EQ(shown, expected) << key;
        d.OnCancel();
        dlg.reset();
    }
}

}}  // namespace
using PX_UNIT_ID::DetailsTest;
