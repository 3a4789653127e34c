// The set, rename and name dialogs: their limits, the upper-case label and the type.
#include "scheduletest.h"

#include <schedule/setdialogs.h>

#include <QComboBox>
#include <QLineEdit>
#include <QTest>

namespace { namespace PX_UNIT_ID {

using scheduletest::ScheduleTest;

using SetDialogsTest = ScheduleTest;

// These tests open each dialog with exec and work it from a lambda handed to onModal beforehand.
// That order is needed because exec blocks: the lambda runs from the dialog's own event loop and
// must end in accept or reject for exec to return. The public members are then read to see what OK
// or Cancel left in them.
TEST_F(SetDialogsTest, LabelLimitsDifferBetweenSetAndRenameDialogs) {
    CScheduleSetDlg set;
    onModal<CScheduleSetDlg>([](CScheduleSetDlg& s) {
        s.LabelEdit()->clear();
        // Typed as key events, so the limit and the capitals apply as they would to a user: of
        // eleven letters nine stay here, and ten in the rename dialog below.
        QTest::keyClicks(s.LabelEdit(), "abcdefghijk");
        EXPECT_EQ(s.LabelEdit()->text(), "ABCDEFGHI");
        s.NameEdit()->setText(QString(120, QLatin1Char('n')));
        s.accept();
    });
    ASSERT_EQ(set.exec(), QDialog::Accepted);
    EXPECT_EQ(set.m_strMemberDescription, "ABCDEFGHI");
    EXPECT_EQ(set.m_strName.size(), 100u);

    CSetLabelDlg rename;
    onModal<CSetLabelDlg>([](CSetLabelDlg& s) {
        s.LabelEdit()->clear();
        QTest::keyClicks(s.LabelEdit(), "abcdefghijk");
        EXPECT_EQ(s.LabelEdit()->text(), "ABCDEFGHIJ");
        s.accept();
    });
    ASSERT_EQ(rename.exec(), QDialog::Accepted);
    EXPECT_EQ(rename.m_strLabel, "ABCDEFGHIJ");
}

TEST_F(SetDialogsTest, TypeIndexMapsToTheTypeList) {
    struct Case {
        int given;
        int shown;
    };
    // Index -1 (a set of type 0) shows no type and stays -1.
    for (const Case& c : {Case{-1, -1}, Case{0, 0}, Case{1, 1}, Case{2, 2}, Case{5, -1}}) {
        // m_nType is an index into the list, so 5 lies past its three items; the box then shows
        // nothing and OK stores -1.
        CScheduleSetDlg set;
        set.m_nType = c.given;
        // currentIndex cannot return -2, so this value would show that the lambda never ran.
        int shown = -2;
        QStringList items;
        onModal<CScheduleSetDlg>([&](CScheduleSetDlg& s) {
            shown = s.TypeBox()->currentIndex();
            for (int i = 0; i < s.TypeBox()->count(); ++i) items << s.TypeBox()->itemText(i);
            s.accept();
        });
        set.exec();
        EXPECT_EQ(shown, c.shown) << c.given;
        EXPECT_EQ(set.m_nType, c.shown);
        EXPECT_EQ(items, (QStringList{"Date Only", "Day and Time", "Date and Time"}));
    }
}

TEST_F(SetDialogsTest, CancelLeavesTheValues) {
    CScheduleNameDlg name;
    name.m_strName = "Keep";
    onModal<CScheduleNameDlg>([](CScheduleNameDlg& n) {
        n.NameEdit()->setText("Other");
        n.reject();
    });
    EXPECT_EQ(name.exec(), QDialog::Rejected);
    EXPECT_EQ(name.m_strName, "Keep");
}

}}  // namespace
using PX_UNIT_ID::SetDialogsTest;
