// The contacts dialog through its widgets, offscreen: fields, send marks, commands,
// saving, closing and the faults it mends.
#include "phonedlgtest.h"

#include <phone/contactrules.h>
#include <platform/ini.h>
#include <uikit/help.h>

#include <QUrl>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <QTreeView>

namespace { namespace PX_UNIT_ID {

using phonetest::Person;
using phonetest::PhoneDlgTest;

QPoint rowPoint(QTreeView* list, int row, int column, int dx = 0) {
    const QRect r = list->visualRect(list->model()->index(row, column));
    return QPoint(r.left() + dx, r.center().y());
}

TEST_F(PhoneDlgTest, EmptyBookThenNewContact) {
    writeBook({});
    CPhoneDlg& d = open();
    EXPECT_EQ(d.windowTitle(), "Contacts");
    EXPECT_EQ(d.Model().rowCount(), 0);
    EXPECT_EQ(d.Current(), nullptr);
    EXPECT_FALSE(d.NameEdit()->isEnabled());
    EXPECT_FALSE(d.NumberEdit(0)->isEnabled());
    EXPECT_FALSE(d.Action(50163)->isEnabled());  // Delete
    EXPECT_FALSE(d.Action(50169)->isEnabled());  // Export
    EXPECT_FALSE(d.Modified());

    d.OnNew();
    ASSERT_EQ(d.Model().rowCount(), 1);
    CContact* c = d.Current();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->m_strDisplayName, "Last Name, First Name");
    EXPECT_EQ(c->m_nSend, 1);
    EXPECT_TRUE(d.NameEdit()->isEnabled());
    EXPECT_EQ(d.NameEdit()->textCursor().selectedText(), "Last Name, First Name");
    EXPECT_EQ(d.TypeBox(0)->currentText(), "Work");
    EXPECT_EQ(d.TypeBox(3)->currentText(), "Pager");
    EXPECT_FALSE(d.SendBox(0)->isEnabled());
    EXPECT_TRUE(d.Modified());
}

TEST_F(PhoneDlgTest, FieldsFollowTheUsersEdits) {
    writeBook({{"Ann", 0, "", 16}});
    CPhoneDlg& d = open();
    CContact* c = d.Current();
    ASSERT_NE(c, nullptr);
    EXPECT_FALSE(d.AppendEmail()->isEnabled());

    // A name typed shows in the list at once.
    d.NameEdit()->setFocus();
    d.NameEdit()->selectAll();
    QTest::keyClicks(d.NameEdit(), "Zoe");
    EXPECT_EQ(c->m_strDisplayName, "Zoe");
    EXPECT_EQ(d.Model().data(d.Model().index(0, 1), Qt::DisplayRole).toString(), "Zoe");
    EXPECT_TRUE(d.Modified());

    // An e-mail checks its append box; clearing it disables and clears the box.
    QTest::keyClicks(d.EmailEdit(), "z@x");
    EXPECT_EQ(c->m_strEmail, "z@x");
    EXPECT_TRUE(d.AppendEmail()->isEnabled());
    EXPECT_TRUE(d.AppendEmail()->isChecked());
    EXPECT_EQ(c->m_nSendEmail, 1);
    d.AppendEmail()->click();
    EXPECT_EQ(c->m_nSendEmail, 0);
    d.EmailEdit()->clear();
    EXPECT_FALSE(d.AppendEmail()->isEnabled());
    EXPECT_FALSE(d.AppendEmail()->isChecked());

    // Two line breaks split the address into its three lines; the rest stays in line 3.
    d.AddressEdit()->setPlainText("1 Road\nTown\nState\nCountry");
    EXPECT_EQ(c->m_strNote1, "1 Road");
    EXPECT_EQ(c->m_strNote2, "Town");
    EXPECT_EQ(c->m_strNote3, "State\r\nCountry");
    EXPECT_TRUE(d.AppendAddress()->isChecked());
    EXPECT_EQ(c->m_nSendNote, 1);

    // A number checks its send box and marks the contact to send; clearing it unchecks
    // and disables the box but leaves the contact's mark.
    EXPECT_EQ(c->m_nSend, 0);
    QTest::keyClicks(d.NumberEdit(1), "555");
    EXPECT_TRUE(d.SendBox(1)->isChecked());
    EXPECT_TRUE(d.SendBox(1)->isEnabled());
    EXPECT_EQ(c->m_phones[1].m_strNumber, "555");
    EXPECT_EQ(c->m_nSend, 1);
    d.NumberEdit(1)->clear();
    EXPECT_FALSE(d.SendBox(1)->isChecked());
    EXPECT_FALSE(d.SendBox(1)->isEnabled());
    EXPECT_EQ(c->m_nSend, 1);

    // A number's send box, once checked, marks the contact to send.
    QTest::keyClicks(d.NumberEdit(2), "7");
    c->m_nSend = 0;
    d.SendBox(2)->click();  // unchecked: the contact's mark stays
    EXPECT_EQ(c->m_phones[2].m_nSend, 0);
    EXPECT_EQ(c->m_nSend, 0);
    d.SendBox(2)->click();
    EXPECT_EQ(c->m_phones[2].m_nSend, 1);
    EXPECT_EQ(c->m_nSend, 1);

    d.TypeBox(3)->setCurrentIndex(2);
    emit d.TypeBox(3)->activated(2);
    EXPECT_EQ(c->m_phones[3].m_nType, 2);
}

TEST_F(PhoneDlgTest, TypingStopsAtTheLimitsButStoredTextsStayWhole) {
    auto* c = new CContact;
    c->m_strDisplayName = std::string(300, 'n');
    c->m_phones[0].m_strNumber = std::string(40, '1');
    writeContacts({c});
    CPhoneDlg& d = open();
    EXPECT_EQ(d.NumberEdit(0)->text().size(), 40);
    EXPECT_EQ(d.NameEdit()->toPlainText().size(), 300);
    QTest::keyClicks(d.NumberEdit(0), "9");
    EXPECT_EQ(d.NumberEdit(0)->text().size(), 40);
    QTest::keyClick(d.NumberEdit(0), Qt::Key_Backspace);
    EXPECT_EQ(d.NumberEdit(0)->text().size(), 39);  // it can still be shortened
    d.NumberEdit(1)->setFocus();
    QTest::keyClicks(d.NumberEdit(1), std::string(35, '2').c_str());
    EXPECT_EQ(d.NumberEdit(1)->text().size(), 30);
    d.NameEdit()->moveCursor(QTextCursor::End);
    QTest::keyClicks(d.NameEdit(), "x");
    EXPECT_EQ(d.NameEdit()->toPlainText().size(), 300);

    // Enter neither closes the dialog nor breaks the name's line.
    QTest::keyClick(d.NameEdit(), Qt::Key_Return);
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(d.NameEdit()->toPlainText().size(), 300);
}

// Stored data the fields cannot show byte for byte goes back as it was, unless edited.
TEST_F(PhoneDlgTest, OddStoredValuesAreSavedBackUnchanged) {
    auto* c = new CContact;
    c->m_strDisplayName = "Odd\xA0name\x01";
    c->m_strNote1 = "a\rb";
    c->m_strNote2 = "  ";
    c->m_strNote3 = "tab\tend ";
    c->m_strEmail = "e@x";
    c->m_nSendEmail = 0;
    c->m_phones[0].m_nType = 42;  // a type code outside the list
    c->m_phones[1].m_nType = -3;
    c->m_phones[2].m_nSend = 1;   // an empty number marked to send
    c->m_phones[3].m_strNumber = std::string(45, '5');
    c->m_phones[3].m_nSend = 0;
    writeContacts({c});
    CPhoneDlg& d = open();
    EXPECT_EQ(d.TypeBox(0)->currentIndex(), -1);
    // Another field edited: the record is taken from the fields on saving.
    QTest::keyClicks(d.NumberEdit(1), "12");
    ASSERT_TRUE(d.OnSave());
    const auto book = readBook();
    ASSERT_EQ(book.size(), 1u);
    const CContact& b = book[0];
    EXPECT_EQ(b.m_strDisplayName, "Odd\xA0name\x01");
    EXPECT_EQ(b.m_strNote1, "a\rb");
    EXPECT_EQ(b.m_strNote2, "  ");
    EXPECT_EQ(b.m_strNote3, "tab\tend ");
    EXPECT_EQ(b.m_nSendEmail, 0);
    EXPECT_EQ(b.m_phones[0].m_nType, 42);
    EXPECT_EQ(b.m_phones[1].m_nType, -3);
    EXPECT_EQ(b.m_phones[1].m_strNumber, "12");
    EXPECT_EQ(b.m_phones[2].m_nSend, 1);
    EXPECT_EQ(b.m_phones[3].m_strNumber, std::string(45, '5'));
    EXPECT_EQ(b.m_phones[3].m_nSend, 0);
}

TEST_F(PhoneDlgTest, SendMarksByClickSpaceAndPopup) {
    writeBook({{"Ann", 1}, {"Bob", 0}, {"Cid", 0}});
    CPhoneDlg& d = open();
    QTreeView* list = d.List();
    const auto& rows = d.Model().rows();
    // A click on the send icon toggles the mark; a click on the name only selects.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rowPoint(list, 1, 0, 5));
    EXPECT_EQ(rows[1]->m_nSend, 1);
    EXPECT_TRUE(d.Modified());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rowPoint(list, 2, 1, 20));
    EXPECT_EQ(rows[2]->m_nSend, 0);
    EXPECT_EQ(d.Current(), rows[2]);
    // Space toggles the first selected row.
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Space);
    EXPECT_EQ(rows[2]->m_nSend, 1);
    QTest::keyClick(list, Qt::Key_Space);
    EXPECT_EQ(rows[2]->m_nSend, 0);

    // The popup of one row: Send checked by the mark; of several: Send and Do Not Send.
    std::unique_ptr<QMenu> one(d.MakePopupMenu());
    ASSERT_EQ(one->actions().size(), 6);
    EXPECT_EQ(one->actions()[0]->text(), "Send");
    EXPECT_FALSE(one->actions()[0]->isChecked());
    EXPECT_FALSE(one->actions()[3]->isEnabled());  // Paste without a copy
    one->actions()[0]->trigger();
    EXPECT_EQ(rows[2]->m_nSend, 1);
    d.SelectAllRows();
    EXPECT_EQ(d.SelectedRows().size(), 3u);
    EXPECT_EQ(d.Current(), nullptr);
    EXPECT_FALSE(d.NameEdit()->isEnabled());
    std::unique_ptr<QMenu> many(d.MakePopupMenu());
    ASSERT_EQ(many->actions().size(), 4);
    many->actions()[1]->trigger();  // Do Not Send
    for (CContact* c : rows) EXPECT_EQ(c->m_nSend, 0);
    d.OnSendAll();
    for (CContact* c : rows) EXPECT_EQ(c->m_nSend, 1);
    d.OnSendNone();
    for (CContact* c : rows) EXPECT_EQ(c->m_nSend, 0);
}

TEST_F(PhoneDlgTest, CtrlAInAFieldSelectsEveryContact) {
    writeBook({{"Ann"}, {"Bob"}});
    CPhoneDlg& d = open();
    d.NameEdit()->setFocus();
    QTest::keyClick(d.NameEdit(), Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(d.SelectedRows().size(), 2u);
    EXPECT_FALSE(d.NameEdit()->isEnabled());
}

TEST_F(PhoneDlgTest, CopyPasteOverwritesOneContact) {
    writeBook({{"Ann", 1, "111", 7}, {"Bob", 0, "222", 4}});
    CPhoneDlg& d = open();
    EXPECT_FALSE(d.Action(50173)->isEnabled());  // Paste
    d.SelectRow(0);
    d.OnCopy();
    EXPECT_TRUE(d.HasCopy());
    d.SelectRow(1);
    EXPECT_TRUE(d.Action(50173)->isEnabled());
    d.List()->setFocus();
    QTest::keyClick(d.List(), Qt::Key_V, Qt::ControlModifier);
    ASSERT_EQ(d.Model().rowCount(), 2);
    const CContact* b = d.Model().at(1);
    EXPECT_EQ(b->m_strDisplayName, "Ann");
    EXPECT_EQ(b->m_phones[0].m_strNumber, "111");
    EXPECT_EQ(b->m_phones[0].m_nType, 7);
    EXPECT_EQ(b->m_nSend, 1);
    EXPECT_EQ(d.NameEdit()->toPlainText(), "Ann");
    EXPECT_NE(b, d.Model().at(0));  // a copy, not the same record
    EXPECT_TRUE(d.Modified());
}

TEST_F(PhoneDlgTest, DeleteOneAndSeveral) {
    writeBook({{"Ann"}, {"Bob"}, {"Cid"}, {"Dee"}});
    CPhoneDlg& d = open();
    // The last row: the row before it is selected.
    d.SelectRow(3);
    d.List()->setFocus();
    QTest::keyClick(d.List(), Qt::Key_Delete);
    EXPECT_EQ(listNames(), (std::vector<std::string>{"Ann", "Bob", "Cid"}));
    EXPECT_EQ(d.SelectedRows(), std::vector<int>{2});
    EXPECT_TRUE(messages.texts().empty());
    // A middle row: the row now in its place.
    d.SelectRow(1);
    d.OnDelete();
    EXPECT_EQ(listNames(), (std::vector<std::string>{"Ann", "Cid"}));
    EXPECT_EQ(d.Current()->m_strDisplayName, "Cid");

    // Several rows ask once: No keeps them, Yes deletes them and clears the fields.
    d.SelectAllRows();
    messages.answer(px::MsgResult::No);
    d.OnDelete();
    EXPECT_EQ(d.Model().rowCount(), 2);
    messages.answer(px::MsgResult::Yes);
    d.OnDelete();
    EXPECT_EQ(d.Model().rowCount(), 0);
    EXPECT_FALSE(d.NameEdit()->isEnabled());
    ASSERT_EQ(messages.shown().size(), 2u);
    EXPECT_EQ(messages.shown()[0].text, "Are you sure that you want to delete the selected items?");
    EXPECT_EQ(messages.shown()[0].caption, "Contacts");
    EXPECT_EQ(messages.shown()[0].buttons, px::MsgButtons::YesNo);

    // The only row deleted: the fields are cleared and disabled.
    d.OnNew();
    d.OnDelete();
    EXPECT_EQ(d.Model().rowCount(), 0);
    EXPECT_EQ(d.NameEdit()->toPlainText(), "");
    EXPECT_FALSE(d.NameEdit()->isEnabled());
}

TEST_F(PhoneDlgTest, SaveWritesTheListOrderAndSetsTheSavedFlag) {
    writeBook({{"bob"}, {"Ann"}, {"cid"}});
    px::ini::writeString(programDir() + "ORBISK.INI", "SortDir", "Contact", "0");
    CPhoneDlg& d = open();
    EXPECT_EQ(listNames(), (std::vector<std::string>{"cid", "bob", "Ann"}));
    d.OnNew();  // at the top until the next sort
    EXPECT_EQ(listNames()[0], "Last Name, First Name");
    ASSERT_TRUE(d.OnSave());
    EXPECT_EQ(host.m_nSaved, 1);
    EXPECT_FALSE(d.Modified());
    EXPECT_EQ(names(readBook()), (std::vector<std::string>{"Last Name, First Name", "cid", "bob", "Ann"}));
    EXPECT_TRUE(d.Store().m_contactList.empty());
    EXPECT_GE(readBook().size(), 1u);
    // Closing after a save asks nothing; the sort is remembered.
    d.reject();
    EXPECT_FALSE(d.isVisible());
    EXPECT_TRUE(messages.texts().empty());
    EXPECT_EQ(px::ini::getInt(programDir() + "ORBISK.INI", "SortDir", "Contact", -1), 0);
    EXPECT_EQ(px::ini::getInt(programDir() + "ORBISK.INI", "SortBy", "Contact", -1), 1);
}

TEST_F(PhoneDlgTest, AFailedSaveKeepsTheEditsAndTheQuestion) {
    writeBook({{"Ann"}});
    CPhoneDlg& d = open();
    QTest::keyClicks(d.NumberEdit(0), "123");
    bool saved = true;
    px::test::withFileSizeLimit(10, [&] { saved = d.OnSave(); });
    EXPECT_FALSE(saved);
    EXPECT_EQ(messages.shown().size(), 1u);  // the store's write error
    EXPECT_EQ(host.m_nSaved, 0);
    EXPECT_TRUE(d.Modified());
    EXPECT_TRUE(readBook()[0].m_phones[0].m_strNumber.empty());  // the old file is whole

    // Yes to the question with a save that fails again: the dialog stays, as edited.
    messages.clear();
    messages.answer(px::MsgResult::Yes);
    px::test::withFileSizeLimit(10, [&] { d.reject(); });
    EXPECT_TRUE(d.isVisible());
    ASSERT_EQ(messages.shown().size(), 2u);
    EXPECT_EQ(messages.shown()[0].text, "Contact data has changed.\nDo you want to save it?");
    EXPECT_EQ(messages.shown()[0].buttons, px::MsgButtons::YesNoCancel);
    EXPECT_EQ(d.NumberEdit(0)->text(), "123");
    // And once the disk has room, Yes saves and closes.
    messages.answer(px::MsgResult::Yes);
    d.reject();
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(host.m_nSaved, 1);
    EXPECT_EQ(readBook()[0].m_phones[0].m_strNumber, "123");
}

TEST_F(PhoneDlgTest, CloseQuestionAnswers) {
    struct Case {
        px::MsgResult answer;
        bool stays;
        bool saved;
    };
    for (const Case& k : {Case{px::MsgResult::Cancel, true, false}, Case{px::MsgResult::No, false, false},
                          Case{px::MsgResult::Yes, false, true}}) {
        SCOPED_TRACE(static_cast<int>(k.answer));
        writeBook({{"Ann"}});
        host.m_nSaved = 0;
        messages.clear();
        CPhoneDlg& d = open();
        d.OnNew();
        messages.answer(k.answer);
        d.reject();
        EXPECT_EQ(messages.shown().size(), 1u);
        EXPECT_EQ(d.isVisible(), k.stays);
        if (k.stays) {
            EXPECT_EQ(d.Model().rowCount(), 2);  // every change kept
        }
        EXPECT_EQ(host.m_nSaved, k.saved ? 1 : 0);
        EXPECT_EQ(readBook().size(), k.saved ? 2u : 1u);
        dlg.reset();
    }
}

TEST_F(PhoneDlgTest, HelpAndCommandsState) {
    writeBook({{"Ann"}, {"Bob"}});
    CPhoneDlg& d = open();
    // Context 19 opens the contacts page of the program's Help folder.
    std::vector<std::string> opened;
    uikit::setUrlOpener([&](const QUrl& url) {
        opened.push_back(url.toLocalFile().toStdString());
        return true;
    });
    d.OnHelp();  // no page yet: the user is told
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_NE(messages.shown()[0].text.find("Help/contacts.html"), std::string::npos);
    EXPECT_EQ(messages.shown()[0].caption, "Contacts");
    dir().write("prog/Help/contacts.html", "<html></html>");
    d.OnHelp();
    uikit::setUrlOpener(nullptr);
    EXPECT_EQ(opened, std::vector<std::string>{programDir() + "Help/contacts.html"});
    EXPECT_TRUE(d.Action(50172)->isEnabled());   // Copy: one row
    d.SelectAllRows();
    EXPECT_FALSE(d.Action(50172)->isEnabled());
    EXPECT_TRUE(d.Action(50163)->isEnabled());   // Delete: several
    EXPECT_EQ(d.Action(50162)->text(), "&New\tCtrl+N");
    EXPECT_EQ(d.Action(50175)->shortcut(), QKeySequence(Qt::Key_F1));
    // Enter on the dialog itself closes nothing.
    QTest::keyClick(&d, Qt::Key_Return);
    EXPECT_TRUE(d.isVisible());
    ASSERT_EQ(d.MenuBar()->actions().size(), 3);
    EXPECT_EQ(d.MenuBar()->actions()[1]->text(), "&Edit");
}

}}  // namespace
