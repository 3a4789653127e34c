#include "notetest.h"

#include <QApplication>
#include <QClipboard>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTextCursor>

#include <gtest/gtest.h>

#include <string>

namespace { namespace PX_UNIT_ID {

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

// A full note refuses what is typed into it wherever the caret is, and the caret stays
// where the key left it, so the next keys work on as before; pasted text is cut to the
// room left, the rest of the note staying whole. A line break takes two characters.
TEST_F(NoteDetails, AFullNoteRefusesTypingAndCutsWhatIsPasted) {
    struct Case {
        const char* what;
        const char* text;   // the note, '\n' a line break
        int limit;
        int caret;          // where the user puts the caret
        const char* typed;  // typed keys ("\n" Enter), or null
        const char* pasted; // pasted text, or null
        const char* after;
        int caretAfter;
    };
    const Case cases[] = {
        {"typed at the start", "0123456789", 10, 0, "X", nullptr, "0123456789", 0},
        {"typed in the middle", "0123456789", 10, 5, "XY", nullptr, "0123456789", 5},
        {"typed at the end", "0123456789", 10, 10, "X", nullptr, "0123456789", 10},
        {"Enter needs two", "012345678", 10, 4, "\n", nullptr, "012345678", 4},
        {"room for one of two", "01234567", 10, 2, "XYZ", nullptr, "01XY234567", 4},
        {"pasted at the start", "01234567", 10, 0, nullptr, "abcdef", "ab01234567", 2},
        {"a pasted line break takes two", "0123456", 10, 7, nullptr, "a\nbc", "0123456a\n", 9},
        {"pasted into a full note", "0123456789", 10, 3, nullptr, "abc", "0123456789", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto d = make(c.text, c.limit);
        QTextCursor caret = d->Edit()->textCursor();
        caret.setPosition(c.caret);
        d->Edit()->setTextCursor(caret);
        if (c.typed) {
            for (const char* k = c.typed; *k; ++k) {
                if (*k == '\n') QTest::keyClick(d->Edit(), Qt::Key_Return);
                else QTest::keyClicks(d->Edit(), QString(QLatin1Char(*k)));
            }
        }
        if (c.pasted) {
            QApplication::clipboard()->setText(QString::fromLatin1(c.pasted));
            d->Edit()->paste();
        }
        EXPECT_EQ(d->Edit()->toPlainText().toStdString(), c.after);
        EXPECT_EQ(d->Edit()->textCursor().position(), c.caretAfter);
        // Undo leaves the note as it was before a refused or cut change, not half of it.
        if (c.pasted || std::string(c.after) == c.text) {
            d->Edit()->undo();
            EXPECT_EQ(d->Edit()->toPlainText().toStdString(), c.text);
        }
    }
}

}}  // namespace
using PX_UNIT_ID::NoteDetails;
