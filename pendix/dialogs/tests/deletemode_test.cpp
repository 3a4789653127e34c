// The Delete Mode question: Yes ends with 0, No, Esc and the close box with 1, and the
// check box clears the ask-again flag whatever the answer.
#include "fixtures.h"

#include <dialogs/DeleteModeDlg.h>
#include <platform/codec.h>

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

using dlgtest::DialogTest;

namespace {

class DeleteModeTest : public DialogTest {};

}  // namespace

TEST_F(DeleteModeTest, AnswerAndAskAgainFlag) {
    enum How { Yes, No, Escape, CloseBox };
    struct Case {
        How how;
        bool tick;
        int code;
        int askAgain;
    } cases[] = {
        {Yes, false, CDeleteModeDlg::kYes, 1},
        {Yes, true, CDeleteModeDlg::kYes, 0},
        // Ticking the box and answering No still stops the question.
        {No, true, CDeleteModeDlg::kNo, 0},
        {No, false, CDeleteModeDlg::kNo, 1},
        {Escape, false, CDeleteModeDlg::kNo, 1},
        {CloseBox, true, CDeleteModeDlg::kNo, 0},
    };
    for (const Case& c : cases) {
        CDeleteModeDlg dlg;
        dlg.m_bAskAgain = 7;
        dlgtest::whenModal([&](QWidget* w) {
            EXPECT_EQ(w, &dlg);
            auto* box = dialogs::itemAs<QCheckBox>(&dlg, 1047);
            EXPECT_FALSE(box->isChecked());
            if (c.tick) QTest::mouseClick(box, Qt::LeftButton);
            switch (c.how) {
            case Yes: QTest::mouseClick(dialogs::itemAs<QPushButton>(&dlg, dialogs::IDYES), Qt::LeftButton); break;
            case No: QTest::mouseClick(dialogs::itemAs<QPushButton>(&dlg, dialogs::IDCANCEL), Qt::LeftButton); break;
            case Escape: QTest::keyClick(&dlg, Qt::Key_Escape); break;
            case CloseBox: dlg.close(); break;
            }
        });
        EXPECT_EQ(dlg.DoModal(), c.code) << c.how << c.tick;
        EXPECT_EQ(dlg.m_bAskAgain, c.askAgain) << c.how << c.tick;
    }
}

TEST_F(DeleteModeTest, TextsFollowTheLanguageOffset) {
    CDeleteModeDlg dlg;
    dlg.m_nLanguageOffset = 3000;
    dlg.show();
    dlgtest::settle();
    EXPECT_EQ(px::cp1252::fromQString(dlg.windowTitle()), "Modus l\xF6schen");
    EXPECT_EQ(dialogs::itemText(&dlg, dialogs::IDYES), "&Ja");
    EXPECT_EQ(dialogs::itemText(&dlg, dialogs::IDCANCEL), "&Nein");
    EXPECT_EQ(dlg.m_strMessage.back(), '\n');
    EXPECT_NE(dialogs::itemText(&dlg, 1046).find("Hinzuf\xFCgen"), std::string::npos);
    // Enter answers Yes, the default button.
    QTest::keyClick(&dlg, Qt::Key_Return);
    EXPECT_EQ(dlg.result(), CDeleteModeDlg::kYes);
    EXPECT_FALSE(dlg.isVisible());
}

TEST_F(DeleteModeTest, Screenshot) {
    CDeleteModeDlg dlg;
    dlg.show();
    dlgtest::settle();
    dlgtest::shot(&dlg, "delete-mode");
    dlg.reject();
}
