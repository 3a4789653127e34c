// PhoneShow end to end: Phone.so loaded as the program loads it, with a host and a
// temporary data folder, driven through the widgets of the dialog it opens.
#include "phonedlgtest.h"

#include <pendix/modules.h>
#include <platform/module.h>
#include <uikit/controlid.h>

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QMenuBar>
#include <QTest>
#include <QTextEdit>
#include <QTreeView>

namespace { namespace PX_UNIT_ID {

using phonetest::Person;
using phonetest::PhoneDlgTest;

// The dialog belongs to the loaded module here, so the inherited dlg stays null: widgets are
// reached by control id and commands by their text, and listNames(), which reads dlg, must not be
// called.
class PhoneShowTest : public PhoneDlgTest {
protected:
    // A skip or a failed ASSERT here keeps the test body from running, so run() can count on show
    // being set.
    void SetUp() override {
        PhoneDlgTest::SetUp();
        if (px::test::binDir().empty()) GTEST_SKIP() << "PENDIX_TEST_BIN names the built modules (set by CTest)";
        ASSERT_TRUE(module.load(px::test::binDir(), "Phone.dll")) << module.error();
        show = module.entry<PendixEditorEntry>("PhoneShow");
        ASSERT_NE(show, nullptr);
    }
    // Runs PhoneShow; script runs inside the dialog once it is shown.
    int run(std::function<void(QDialog&)> script) {
        // Waits for the module's dialog to show, then runs the script in its modal loop.
        auto* poll = new QTimer;
        // The timer is set up before PhoneShow is called, because that call comes back only after
        // the dialog has closed.
        poll->setInterval(5);
        // The dialog is recognised by its title, so a test that renames the mode must do so before
        // run().
        const QString title = QString::fromStdString(host.m_strCurrentModeName);
        QObject::connect(poll, &QTimer::timeout, [poll, script, title] {
            QDialog* d = nullptr;
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* dialog = qobject_cast<QDialog*>(w); dialog && dialog->isVisible() &&
                                                              dialog->windowTitle() == title)
                    d = dialog;
            if (!d) return;
            // Stopped before the script, so that events processed inside it cannot start the
            // script a second time.
            poll->stop();
            // The timer is emitting this very signal; deleting it at once would destroy the
            // running lambda and what it captured.
            poll->deleteLater();
            script(*d);
            // A dialog left open would keep PhoneShow from returning. The question about unsaved
            // edits is answered No, so this way out writes nothing.
            if (d->isVisible()) {  // the test ends it, whatever happened
                px::ScriptedMessages no(px::MsgResult::No);
                d->reject();
            }
        });
        poll->start();
        return show(data.c_str(), &host);
    }
    // The text must match whole, with the mnemonic mark, the tab and the shortcut. An unknown
    // command records a failure and yields an empty action, so that the caller's trigger() does
    // nothing instead of crashing.
    static QAction* action(QDialog& d, const QString& text) {
        for (QAction* a : d.findChild<QMenuBar*>()->findChildren<QAction*>())
            if (a->text() == text) return a;
        ADD_FAILURE() << "no command " << text.toStdString();
        static QAction none;
        return &none;
    }
    // The cast gives null when the control is not a W, and callers use the result at once, so W
    // must be the control's class or one of its bases.
    template <class W>
    static W* item(QDialog& d, int id) {
        return qobject_cast<W*>(uikit::dialogItem(&d, id));
    }

    // show points into the module's code and is valid only while module stays loaded.
    px::Module module;
    PendixEditorEntry show = nullptr;
};

TEST_F(PhoneShowTest, NewContactEditedAndSaved) {
    writeBook({});
    host.m_strCurrentModeName = "My Phones";
    bool disabledFirst = false, appendEmail = false, appendAddress = false, numberSend = false;
    const int result = run([&](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), "My Phones");
        disabledFirst = !item<QWidget>(d, CPhoneDlg::IDC_NAME)->isEnabled();
        action(d, "&New\tCtrl+N")->trigger();
        auto* name = item<QTextEdit>(d, CPhoneDlg::IDC_NAME);
        // The typed text replaces the placeholder name instead of being added to it.
        name->selectAll();
        QTest::keyClicks(name, "Lee, Ann");
        QTest::keyClicks(item<QTextEdit>(d, CPhoneDlg::IDC_EMAIL), "ann@example.org");
        appendEmail = item<QCheckBox>(d, CPhoneDlg::IDC_APPEND_EMAIL)->isChecked();
        item<QTextEdit>(d, CPhoneDlg::IDC_ADDRESS)->setPlainText("1 Road\nTown");
        appendAddress = item<QCheckBox>(d, CPhoneDlg::IDC_APPEND_ADDRESS)->isChecked();
        // Offset 1 from the first id is the second phone, m_phones[1] in the record.
        QTest::keyClicks(item<QLineEdit>(d, CPhoneDlg::IDC_NUMBER1 + 1), "555-0100");
        numberSend = item<QCheckBox>(d, CPhoneDlg::IDC_SEND1 + 1)->isChecked();
        // A copy pasted over a second new contact.
        action(d, "&Copy\tCtrl+C")->trigger();
        // The new contact becomes the current one, so Paste overwrites it and leaves the first
        // alone: two equal records are saved.
        action(d, "&New\tCtrl+N")->trigger();
        action(d, "&Paste\tCtrl+V")->trigger();
        action(d, "&Save\tCtrl+S")->trigger();
        // Emptied so that the check after reject() sees only what closing itself asks.
        messages.clear();
        d.reject();  // saved: no question
        EXPECT_TRUE(messages.texts().empty());
    });
    EXPECT_EQ(result, 1);
    EXPECT_TRUE(disabledFirst);
    EXPECT_TRUE(appendEmail);
    EXPECT_TRUE(appendAddress);
    EXPECT_TRUE(numberSend);
    EXPECT_EQ(host.m_nSaved, 1);
    const auto book = readBook();
    ASSERT_EQ(book.size(), 2u);
    // Both records must pass every check, as the second is a paste of the first. The script sets
    // no type, so the 7 is what New gives the second phone.
    for (const CContact& c : book) {
        EXPECT_EQ(c.m_strDisplayName, "Lee, Ann");
        EXPECT_EQ(c.m_strEmail, "ann@example.org");
        EXPECT_EQ(c.m_nSendEmail, 1);
        EXPECT_EQ(c.m_strNote1, "1 Road");
        EXPECT_EQ(c.m_strNote2, "Town");
        EXPECT_EQ(c.m_nSendNote, 1);
        EXPECT_EQ(c.m_phones[1].m_strNumber, "555-0100");
        EXPECT_EQ(c.m_phones[1].m_nType, 7);
        EXPECT_EQ(c.m_phones[1].m_nSend, 1);
        EXPECT_EQ(c.m_nSend, 1);
    }
}

TEST_F(PhoneShowTest, SendMarksDeleteAndAFailedSave) {
    writeBook({{"Ann", 0}, {"Bob", 0}, {"Cid", 0}, {"Dee", 0}}, 2);
    // Must match the instance the book was written for, and the one read back at the end.
    host.m_nCurrentInstance = 2;
    int failedMessages = 0;
    bool asked = false;
    run([&](QDialog& d) {
        auto* list = item<QTreeView>(d, CPhoneDlg::IDC_LIST);
        // Ann: the send icon clicked; Bob: Space.
        const QRect ann = list->visualRect(list->model()->index(0, 0));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, QPoint(ann.left() + 4, ann.center().y()));
        list->setCurrentIndex(list->model()->index(1, 1));
        list->setFocus();
        QTest::keyClick(list, Qt::Key_Space);
        // Delete one row (Dee), then two (Bob and Cid) with the question answered Yes.
        list->setCurrentIndex(list->model()->index(3, 1));
        action(d, "&Delete\tDel")->trigger();
        EXPECT_EQ(list->model()->rowCount(), 3);
        list->selectionModel()->select(list->model()->index(1, 0),
                                       QItemSelectionModel::Select | QItemSelectionModel::Rows);
        // ClearAndSelect drops the rows selected so far, so the selection ends as exactly rows 2
        // and 1, Cid and Bob.
        list->selectionModel()->select(list->model()->index(2, 0),
                                       QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        list->selectionModel()->select(list->model()->index(1, 0),
                                       QItemSelectionModel::Select | QItemSelectionModel::Rows);
        // The answer is queued first, because the question comes up inside trigger().
        messages.answer(px::MsgResult::Yes);
        action(d, "&Delete\tDel")->trigger();
        EXPECT_EQ(list->model()->rowCount(), 1);
        // The disk is full: the store says so, nothing is marked saved, Close still asks.
        messages.clear();
        px::test::withFileSizeLimit(10, [&] { action(d, "&Save\tCtrl+S")->trigger(); });
        failedMessages = static_cast<int>(messages.shown().size());
        messages.clear();
        messages.answer(px::MsgResult::Cancel);
        d.reject();
        asked = messages.shown().size() == 1;
        EXPECT_TRUE(d.isVisible());
        // The size limit ended with its lambda, so this save succeeds, and m_nSaved counts it
        // alone.
        messages.answer(px::MsgResult::Yes);
        d.reject();
        EXPECT_FALSE(d.isVisible());
    });
    EXPECT_EQ(failedMessages, 1);
    EXPECT_TRUE(asked);
    EXPECT_EQ(host.m_nSaved, 1);
    const auto book = readBook(2);
    ASSERT_EQ(book.size(), 1u);
    EXPECT_EQ(book[0].m_strDisplayName, "Ann");
    EXPECT_EQ(book[0].m_nSend, 1);
}

// Ann is stored with the default mark 1 and Send None clears it in the dialog, so a 1 read back
// shows that the file was not written.
TEST_F(PhoneShowTest, NoDiscardsTheEdits) {
    writeBook({{"Ann"}});
    run([&](QDialog& d) {
        action(d, "S&end None")->trigger();
        messages.answer(px::MsgResult::No);
        d.reject();
        EXPECT_FALSE(d.isVisible());
    });
    EXPECT_EQ(host.m_nSaved, 0);
    EXPECT_EQ(readBook()[0].m_nSend, 1);
}

}}  // namespace
using PX_UNIT_ID::PhoneShowTest;
