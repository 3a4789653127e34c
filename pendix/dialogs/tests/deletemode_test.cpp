// The Delete Mode question: Yes ends with 0, No, Esc and the close box with 1, and the
// check box clears the ask-again flag whatever the answer.
#include "fixtures.h"

#include <dialogs/DeleteModeDlg.h>
#include <platform/codec.h>
#include <uikit/textfit.h>

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

using dlgtest::DialogTest;

namespace { namespace PX_UNIT_ID {

class DeleteModeTest : public DialogTest {};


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

// The picture shows the whole question, the check box and both answers: every text
// fits its control in each language with the font in use, and the question's lines
// are drawn.
TEST_F(DeleteModeTest, ScreenshotShowsTheWholeQuestion) {
    uikit::DialogUnits::clearFixedBase();
    for (int language = 0; language < 5; ++language) {
        CDeleteModeDlg dlg;
        dlg.m_nLanguageOffset = language * 1000;
        dlg.show();
        dlgtest::settle();
        uikit::test::expectTextsFit(dlg, "Delete Mode", language);
        const QImage img =
            dlgtest::shot(&dlg, ("delete-mode-" + uikit::test::languageName(language)).c_str());
        // Dark pixels of the text in the question's first and last line.
        auto* question = dialogs::itemAs<QLabel>(&dlg, 1046);
        const int lines = question->fontMetrics()
                              .boundingRect(question->rect(), Qt::TextWordWrap, question->text())
                              .height() / question->fontMetrics().lineSpacing();
        ASSERT_GE(lines, 1);
        auto inkIn = [&](int top, int height) {
            const QRect band(question->x(), question->y() + top, question->width(), height);
            int ink = 0;
            for (int y = band.top(); y <= band.bottom() && y < img.height(); ++y)
                for (int x = band.left(); x <= band.right() && x < img.width(); ++x)
                    if (qGray(img.pixel(x, y)) < 96) ++ink;
            return ink;
        };
        const int line = question->fontMetrics().lineSpacing();
        EXPECT_GT(inkIn(0, line), 0) << language;
        EXPECT_GT(inkIn((lines - 1) * line, line), 0) << language;
        dlg.reject();
    }
}

}}  // namespace
