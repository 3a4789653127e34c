#include "notetest.h"

#include <QApplication>
#include <QClipboard>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using notetest::NoteTest;

class NoteDetails : public NoteTest {
protected:
    std::unique_ptr<CNoteDetailsDlg> make(const std::string& text, int limit = 100) {
        auto d = std::make_unique<CNoteDetailsDlg>();
        d->m_nTextLimit = limit;
        d->m_strTitle = "Notes Details";
        d->m_strText = text;
        d->show();
        return d;
    }
};

TEST_F(NoteDetails, TheLimitCutsTypedAndPastedText) {
    auto d = make(std::string(98, 'a'));
    EXPECT_EQ(d->windowTitle(), "Notes Details");
    EXPECT_EQ(d->OkButton()->text(), "OK");
    QTest::keyClicks(d->Edit(), "bcdef");
    EXPECT_EQ(d->Edit()->toPlainText().size(), 100);
    d->Edit()->clear();
    QApplication::clipboard()->setText(QString(150, QLatin1Char('z')));
    d->Edit()->paste();
    EXPECT_EQ(d->Edit()->toPlainText(), QString(100, QLatin1Char('z')));
}

TEST_F(NoteDetails, LineBreaksAreKeptAndCancelLeavesTheText) {
    auto d = make("one\r\ntwo");
    EXPECT_EQ(d->Edit()->toPlainText(), "one\ntwo");
    d->Edit()->moveCursor(QTextCursor::End);
    QTest::keyClick(d->Edit(), Qt::Key_Return);
    QTest::keyClicks(d->Edit(), "three");
    d->OkButton()->click();
    EXPECT_EQ(d->result(), QDialog::Accepted);
    EXPECT_EQ(d->m_strText, "one\r\ntwo\r\nthree");

    auto e = make("same");
    QTest::keyClicks(e->Edit(), " changed");
    e->CancelButton()->click();
    EXPECT_EQ(e->result(), QDialog::Rejected);
    EXPECT_EQ(e->m_strText, "same");
}

}  // namespace
