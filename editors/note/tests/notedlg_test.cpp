/*
 * Exercises the note dialog as a user would, with clicks, keys and commands on a store written to
 * a scratch folder beforehand. Tests write the notes, open the dialog, act on it and then check
 * the rows, the dirty mark, the recorded message boxes and, where saving matters, the store read
 * back from disk. While the dialog is open its rows hold the notes, so the store's own list stays
 * empty until a save. A changed dialog asks on closing, so a test either queues an answer or
 * clears the dirty mark first.
 */
#include "notetest.h"

#include <note/notefamily.h>

#include <platform/ini.h>

#include <uikit/doubleclick.h>
#include <uikit/help.h>

#include <QAction>
#include <QScrollBar>
#include <QUrl>
#include <QFocusEvent>
#include <QHeaderView>
#include <QLineEdit>
#include <QContextMenuEvent>
#include <QCursor>
#include <QMenu>
#include <QScrollBar>
#include <QHelpEvent>
#include <QTest>
#include <QToolBar>
#include <QToolTip>
#include <QTreeView>
#include <editorcommon/recordselection.h>
#include <editorcommon/toolpictures.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>

namespace { namespace PX_UNIT_ID {

using notetest::NoteTest;
using px::MsgResult;

class NoteDialog : public NoteTest {
protected:
    // Sixty notes, more than the list shows: "note 00" to "note 59", every third one kept
    // off the watch, written in reverse order.
    static std::vector<NoteSpec> sixtyNotes() {
        // Of the sixty flags the 20 multiples of three are 0 and the other 40 are 1. The sort
        // tests count on these numbers for the row where one group ends and the next begins.
        std::vector<NoteSpec> notes;
        for (int i = 59; i >= 0; --i) {
            char text[16];
            std::snprintf(text, sizeof text, "note %02d", i);
            notes.push_back({text, i % 3 ? 1 : 0});
        }
        return notes;
    }
};

// Each break character becomes one blank in the cell: the tab gives one, CR and LF give two. Just
// the shown text is changed, and opening and sorting do not count as an edit.
TEST_F(NoteDialog, ListsNotesSortedByTextWithBreaksAsBlanks) {
    writeNotes({{"beta\r\nline", 1}, {"Alpha\ttab", 0}, {"gamma", 1}}, 7);
    auto d = open();
    EXPECT_EQ(d->windowTitle(), "Notes");
    ASSERT_EQ(d->RowCount(), 3);
    EXPECT_EQ(cell(*d, 0, 1), "Alpha tab");
    EXPECT_EQ(cell(*d, 1, 1), "beta  line");
    EXPECT_EQ(d->NoteAt(1)->m_strText, "beta\r\nline");  // the record keeps its breaks
    EXPECT_EQ(d->UnusedEdit()->text(), "7");
    EXPECT_TRUE(d->Store().m_noteList.empty());  // the rows own the notes while open
    EXPECT_EQ(d->m_nDirty, 0);
}

// The tool bar shows the pictures every editor's tool bar shows, in the order of its
// commands, never a letter of one language.
TEST_F(NoteDialog, TheToolBarShowsTheEditorsPictures) {
    writeNotes({{"a", 1}});
    auto d = open();
    using px::family::ToolPicture;
    const std::pair<int, ToolPicture> buttons[] = {
        {CNoteDlg::ID_TB_NEW, ToolPicture::New},     {CNoteDlg::ID_TB_SAVE, ToolPicture::Save},
        {CNoteDlg::ID_TB_DELETE, ToolPicture::Delete}, {CNoteDlg::ID_TB_COPY, ToolPicture::Copy},
        {CNoteDlg::ID_TB_PASTE, ToolPicture::Paste}, {CNoteDlg::ID_TB_HELP, ToolPicture::Help},
    };
    std::vector<QAction*> shown;
    for (QAction* a : d->ToolBar()->actions())
        if (!a->isSeparator()) shown.push_back(a);
    // A fatal check, since the loop below indexes the expected buttons with the shown ones'
    // positions.
    ASSERT_EQ(shown.size(), std::size(buttons));
    for (std::size_t i = 0; i < shown.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(shown[i]->data().toInt(), buttons[i].first);
        const QImage face = px::family::ToolBarPicture(buttons[i].second).toImage();
        // Both pictures are compared in one pixel format, because images with the same look in
        // different formats need not compare equal.
        EXPECT_EQ(shown[i]->icon().pixmap(16, 16).toImage().convertToFormat(face.format()), face);
    }
}

// The x position decides what a click means: 5 lies in the Send column, 120 in the text.
TEST_F(NoteDialog, ClickInTheSendPictureAndSpaceToggleTheFlag) {
    writeNotes({{"a", 1}, {"b", 1}});
    auto d = open();
    QTreeView* l = d->List();
    const QRect r = rowRect(*d, 1);
    QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, QPoint(5, r.center().y()));
    EXPECT_EQ(d->NoteAt(1)->m_nSend, 0);
    EXPECT_EQ(d->m_nDirty, 1);
    // A click on the text selects and leaves the flag.
    QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, QPoint(120, r.center().y()));
    EXPECT_EQ(d->NoteAt(1)->m_nSend, 0);
    select(*d, {0});
    QTest::keyClick(l, Qt::Key_Space);
    EXPECT_EQ(d->NoteAt(0)->m_nSend, 0);
    QTest::keyClick(l, Qt::Key_Space);
    EXPECT_EQ(d->NoteAt(0)->m_nSend, 1);
}

TEST_F(NoteDialog, DeleteOfOneRowTakesTheSelectedRowNotTheFocusedOne) {
    writeNotes({{"a"}, {"b"}, {"c"}});
    auto d = open();
    // The last argument places the focus apart from the selection, so a delete that went by the
    // focused row would remove "a" and fail the test.
    select(*d, {2}, 0);  // the focus is on "a", the selection on "c"
    QTest::keyClick(d->List(), Qt::Key_Delete);
    EXPECT_EQ(texts(*d), (std::vector<std::string>{"a", "b"}));
    EXPECT_TRUE(messages->shown().empty());  // one row: no question
    EXPECT_EQ(d->m_nDirty, 1);
}

// One question covers the whole selection. After No the rows and their selection are still there,
// so the tool bar's delete can act on the same two rows.
TEST_F(NoteDialog, DeleteOfSeveralRowsAsksOnce) {
    writeNotes({{"a"}, {"b"}, {"c"}});
    auto d = open();
    select(*d, {0, 2});
    messages->answer(MsgResult::No);
    d->OnCommand(CNoteDlg::ID_DELETE);
    ASSERT_EQ(messages->shown().size(), 1u);
    EXPECT_EQ(messages->shown()[0].text, "Are you sure that you want to delete the selected items?");
    EXPECT_EQ(messages->shown()[0].caption, "Notes");
    EXPECT_EQ(d->RowCount(), 3);
    messages->answer(MsgResult::Yes);
    d->OnCommand(CNoteDlg::ID_TB_DELETE);
    EXPECT_EQ(texts(*d), std::vector<std::string>{"b"});
}

// The number and the import key identify a note, so a paste must leave them with the target. The
// test notes give text, flag, number and key in this order.
TEST_F(NoteDialog, PasteCopiesTextAndFlagButKeepsTheTargetsNumberAndKey) {
    writeNotes({{"source", 0, 5, "src-key"}, {"target", 1, 9, "dst-key"}});
    auto d = open();
    EXPECT_FALSE(d->Action(CNoteDlg::ID_PASTE)->isEnabled());  // nothing copied yet
    select(*d, {0});
    d->OnCommand(CNoteDlg::ID_COPY);
    select(*d, {1});
    ASSERT_TRUE(d->Action(CNoteDlg::ID_TB_PASTE)->isEnabled());
    d->OnCommand(CNoteDlg::ID_PASTE);
    const CNote* n = d->NoteAt(1);
    EXPECT_EQ(n->m_strText, "source");
    EXPECT_EQ(n->m_nSend, 0);
    EXPECT_EQ(n->m_nOrdinal, 9);
    EXPECT_EQ(n->m_strImportKey, "dst-key");
    ASSERT_TRUE(d->OnSave());
    const auto stored = readNotes();
    ASSERT_EQ(stored.notes.size(), 2u);
    // Had the paste taken the number along, both notes would be stored with 5.
    EXPECT_NE(stored.notes[0].m_nOrdinal, stored.notes[1].m_nOrdinal);
}

// Typing or the arrows can push the count past its limits. A typed number out of range is
// corrected with a message; an emptied field becomes 1 and an arrow at its limit stays put, both
// silently.
TEST_F(NoteDialog, UnusedEntryCountStaysBetweenOneAndNinetyNine) {
    writeNotes({{"a"}});
    struct Case {
        const char* name;
        const char* start;
        std::function<void(CNoteDlg&)> act;
        const char* result;
        bool message;
    } cases[] = {
        {"typed 150", "", [](CNoteDlg& d) { QTest::keyClicks(d.UnusedEdit(), "150"); }, "99", true},
        {"typed 0", "", [](CNoteDlg& d) { QTest::keyClicks(d.UnusedEdit(), "0"); }, "1", true},
        {"emptied, focus lost", "5", [](CNoteDlg& d) {
             d.UnusedEdit()->selectAll();
             QTest::keyClick(d.UnusedEdit(), Qt::Key_Backspace);
             // The event is sent by hand, so the case does not depend on the window system moving
             // the focus.
             QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
             QApplication::sendEvent(d.UnusedEdit(), &out);
         }, "1", false},
        {"up at 99", "99", [](CNoteDlg& d) { d.UpDownControl()->Up()->click(); }, "99", false},
        {"down at 1", "1", [](CNoteDlg& d) { d.UpDownControl()->Down()->click(); }, "1", false},
        {"up at 5", "5", [](CNoteDlg& d) { d.UpDownControl()->Up()->click(); }, "6", false},
    };
    for (const Case& c : cases) {
        auto d = open();
        d->activateWindow();
        d->UnusedEdit()->setText(c.start);
        // Setting the start text may itself leave traces, so messages and the dirty mark are
        // cleared after it; what is checked comes from the action alone.
        messages->clear();
        d->m_nDirty = 0;
        c.act(*d);
        EXPECT_EQ(d->UnusedEdit()->text().toStdString(), c.result) << c.name;
        // The mark is expected in every case, also where an arrow at the limit leaves the number
        // as it was.
        EXPECT_EQ(d->m_nDirty, 1) << c.name;
        if (c.message) {
            ASSERT_EQ(messages->shown().size(), 1u) << c.name;
            EXPECT_EQ(messages->shown()[0].text, "The number must be between 1 and 99.") << c.name;
            EXPECT_EQ(messages->shown()[0].caption, "Unused Entries") << c.name;
        } else {
            EXPECT_TRUE(messages->shown().empty()) << c.name;
        }
        d->m_nDirty = 0;
        d->OnClose();
    }
}

// A sort moves the rows, but selection and focus belong to notes and must move along, while the
// scroll position belongs to the view and must not.
TEST_F(NoteDialog, ASortKeepsTheSelectedNotesTheFocusAndTheScrollPosition) {
    writeNotes(sixtyNotes());
    auto d = open();
    QTreeView* l = d->List();
    ASSERT_EQ(texts(*d).front(), "note 00");
    select(*d, {4, 5, 40}, 40);
    l->verticalScrollBar()->setValue(20);
    // Read back because the scroll bar limits the value to its range; the later check needs the
    // position really reached.
    const int scrolled = l->verticalScrollBar()->value();
    d->OnColumnClick(0);  // unsent first; equal flags keep their order
    const auto rows = texts(*d);
    EXPECT_EQ((std::vector<std::string>(rows.begin(), rows.begin() + 3)),
              (std::vector<std::string>{"note 00", "note 03", "note 06"}));
    // Rows 0 to 19 hold the 20 notes with flag 0, so the first sent note stands in row 20.
    EXPECT_EQ(rows[20], "note 01");
    std::vector<std::string> chosen;
    for (int r : px::module::selectedRows(l)) chosen.push_back(cell(*d, r, 1).toStdString());
    // The selected rows come in their new order on the screen; sorting the texts makes the check
    // independent of it.
    std::sort(chosen.begin(), chosen.end());
    EXPECT_EQ(chosen, (std::vector<std::string>{"note 04", "note 05", "note 40"}));
    EXPECT_EQ(cell(*d, focused(*d), 1), "note 40");
    EXPECT_EQ(l->verticalScrollBar()->value(), scrolled);
    d->OnColumnClick(0);  // descending: the sent ones first, still in their order
    EXPECT_EQ(texts(*d).front(), "note 01");
    // The 40 sent notes fill rows 0 to 39, and "note 00" follows in row 40. Reversing the
    // direction does not reverse notes with equal flags.
    EXPECT_EQ(texts(*d)[40], "note 00");
    EXPECT_EQ(cell(*d, focused(*d), 1), "note 40");
}

// The chosen rows are three neighbours and one further down, so removing a row shifts the ones
// still to be removed. A wrong order of removal would take other notes than the selected ones.
TEST_F(NoteDialog, DeletingSeveralNotesSelectsTheRowAboveThemAndFreesEachOnce) {
    writeNotes(sixtyNotes());
    auto d = open();
    select(*d, {30, 31, 32, 50}, 31);
    messages->answer(MsgResult::Yes);
    d->OnDelete();
    const auto rows = texts(*d);
    ASSERT_EQ(rows.size(), 56u);
    // With 30, 31 and 32 gone, "note 33" moves up into row 30, and the selection goes to the note
    // just above the first deleted one.
    EXPECT_EQ(rows[30], "note 33");
    EXPECT_EQ(std::count(rows.begin(), rows.end(), "note 50"), 0);
    ASSERT_EQ(px::module::selectedRowCount(d->List()), 1);
    EXPECT_EQ(cell(*d, focused(*d), 1), "note 29");
    EXPECT_TRUE(chosen(*d, focused(*d)));
    d->OnSave();
    EXPECT_EQ(readNotes().notes.size(), 56u);
}

// The sort order lives in the settings file and not in the note data, so it is kept although the
// user answers No to saving. The direction is 0 for ascending and 1 for reversed.
TEST_F(NoteDialog, SortClicksAreKeptInTheSettingsFile) {
    writeNotes({{"b", 1, 1}, {"a", 0, 2}, {"c", 1, 3}});
    {
        auto d = open();
        d->OnColumnClick(1);  // the current column: reversed
        EXPECT_EQ(texts(*d), (std::vector<std::string>{"c", "b", "a"}));
        // A sort alone marks the data as changed, so the close below asks and needs its answer.
        EXPECT_EQ(d->m_nDirty, 1);
        messages->answer(MsgResult::No);
        d->OnClose();
    }
    EXPECT_EQ(px::ini::getInt(ini(), "SortBy", "Note", -1), 1);
    EXPECT_EQ(px::ini::getInt(ini(), "SortDir", "Note", -1), 1);
    {
        auto d = open();
        EXPECT_EQ(texts(*d), (std::vector<std::string>{"c", "b", "a"}));
        // Emits the header's own signal, so this also covers the connection from the header to the
        // sort.
        d->List()->header()->sectionClicked(0);
        // Unsent first, the others in the order they had.
        EXPECT_EQ(texts(*d), (std::vector<std::string>{"a", "c", "b"}));
        messages->answer(MsgResult::No);
        d->OnClose();
    }
    EXPECT_EQ(px::ini::getInt(ini(), "SortBy", "Note", -1), 0);
    // Choosing another column starts again in the ascending direction.
    EXPECT_EQ(px::ini::getInt(ini(), "SortDir", "Note", -1), 0);
    // A column the list lacks sorts by the text; the ordinal column puts the newest first.
    for (const auto& [column, expected] : std::vector<std::pair<int, std::vector<std::string>>>{
             {7, {"a", "b", "c"}}, {2, {"c", "a", "b"}}}) {
        // The setting is written before the dialog opens, since the order is taken from it on
        // opening. The notes carry the numbers 1, 2 and 3 for b, a and c, hence c, a, b for the
        // newest first.
        px::ini::writeString(ini(), "SortBy", "Note", std::to_string(column));
        px::ini::writeString(ini(), "SortDir", "Note", "0");
        auto d = open();
        EXPECT_EQ(texts(*d), expected) << column;
        d->OnClose();
    }
}

// Goes through the three answers: Cancel keeps the dialog open with its rows, No closes it and
// leaves the file as it was, Yes saves first. The host's counter shows that it hears of real saves
// alone.
TEST_F(NoteDialog, CloseAsksWhenChanged) {
    writeNotes({{"a"}});
    auto d = open();
    d->OnSendAll(false);
    messages->answer(MsgResult::Cancel);
    d->OnClose();
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(d->RowCount(), 1);
    ASSERT_EQ(messages->shown().size(), 1u);
    EXPECT_EQ(messages->shown()[0].text, "Note data has changed.\nDo you want to save it?");
    messages->answer(MsgResult::No);
    d->OnClose();
    EXPECT_FALSE(d->isVisible());
    EXPECT_EQ(readNotes().notes.at(0).m_nSend, 1);
    EXPECT_EQ(host.m_nSaved, 0);

    auto e = open();
    e->OnSendAll(false);
    // The count is saved together with the notes, so one Yes has to bring both to disk.
    e->UnusedEdit()->setText("42");
    messages->answer(MsgResult::Yes);
    e->OnClose();
    EXPECT_FALSE(e->isVisible());
    const auto stored = readNotes();
    EXPECT_EQ(stored.notes.at(0).m_nSend, 0);
    EXPECT_EQ(stored.unused, 42);
    EXPECT_EQ(host.m_nSaved, 1);
}

// A save that fails must lose neither side: the old file stays readable, and the dialog stays open
// with the edit still marked as unsaved.
TEST_F(NoteDialog, AFailedSaveKeepsTheEditsAndTheDialog) {
    writeNotes({{"old text that fills the file a little"}});
    auto d = open();
    // Writing to the record directly does not pass through the dialog, so the next line makes a
    // change that sets the dirty mark. The 4000 characters make the new file far larger than the
    // limit of 200 bytes used below.
    d->NoteAt(0)->m_strText = std::string(4000, 'x');
    d->OnSendAll(false);
    messages->answer(MsgResult::Yes);
    px::test::withFileSizeLimit(200, [&] { d->OnClose(); });
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(d->m_nDirty, 1);
    // The host must not be told of a save that did not happen.
    EXPECT_EQ(host.m_nSaved, 0);
    EXPECT_EQ(d->RowCount(), 1);
    EXPECT_EQ(readNotes().notes.at(0).m_strText, "old text that fills the file a little");
    // The store told the user; then the dialog asked again on nothing else.
    EXPECT_GE(messages->shown().size(), 2u);
    // Saved once the disk has room.
    EXPECT_TRUE(d->OnSave());
    EXPECT_EQ(host.m_nSaved, 1);
    EXPECT_EQ(d->m_nDirty, 0);
}

// The details dialog is replaced by a function that notes the title, types a text and answers, so
// no modal loop runs here.
TEST_F(NoteDialog, NewAndOpenRunTheDetailsWithTheirTitles) {
    writeNotes({{"a", 1, 4}});
    host.m_nLanguageOffset = 1000;
    auto d = open();
    std::vector<std::string> titles;
    d->runDetails = [&](CNoteDetailsDlg& dlg) {
        titles.push_back(dlg.m_strTitle);
        dlg.m_strText = "typed\r\nhere";
        return int(QDialog::Accepted);
    };
    select(*d, {0});
    d->OnCommand(CNoteDlg::ID_OPEN);
    d->OnCommand(CNoteDlg::ID_NEW);
    ASSERT_EQ(titles.size(), 2u);
    // Titles are single-byte strings in which \xe9 is the accented e. French puts the words in a
    // different order for Open and for New, so each title has to be a text of its own.
    EXPECT_EQ(titles[0], "D\xe9tails Notes");
    EXPECT_EQ(titles[1], "Notes D\xe9tails");
    ASSERT_EQ(d->RowCount(), 2);
    // The new number is the highest one plus one, 4 + 1, and the new note is the one left
    // selected.
    EXPECT_EQ(d->NoteAt(1)->m_nOrdinal, 5);
    EXPECT_EQ(d->NoteAt(1)->m_strText, "typed\r\nhere");
    EXPECT_TRUE(chosen(*d, 1));
    EXPECT_FALSE(chosen(*d, 0));
    // Cancel on New adds nothing.
    d->runDetails = [](CNoteDetailsDlg&) { return int(QDialog::Rejected); };
    d->OnCommand(CNoteDlg::ID_TB_NEW);
    EXPECT_EQ(d->RowCount(), 2);
    d->m_nDirty = 0;
    d->OnClose();
}

// One selected note gets a single Send entry that switches its flag; several get two entries that
// set it, so notes with mixed flags end up alike.
TEST_F(NoteDialog, ContextMenuFollowsTheSelection) {
    writeNotes({{"a", 1}, {"b", 1}});
    auto d = open();
    select(*d, {0});
    auto one = d->ContextMenu();
    ASSERT_TRUE(one);
    QStringList names;
    for (QAction* a : one->actions())
        if (!a->isSeparator()) names << a->text();
    EXPECT_EQ(names, (QStringList{"Open", "Send", "Copy", "Paste", "Delete"}));
    // The index counts separators as well: Open is 0, a separator is 1 and Send is 2.
    one->actions()[2]->trigger();  // Send, checked: clears it
    EXPECT_EQ(d->NoteAt(0)->m_nSend, 0);
    select(*d, {0, 1});
    auto several = d->ContextMenu();
    names.clear();
    for (QAction* a : several->actions())
        if (!a->isSeparator()) names << a->text();
    EXPECT_EQ(names, (QStringList{"Send", "Do Not Send", "Delete"}));
    several->actions()[1]->trigger();
    // Before the command the flags were 0 and 1. A sum of 0 shows that the entry sets both and
    // does not flip them.
    EXPECT_EQ(d->NoteAt(0)->m_nSend + d->NoteAt(1)->m_nSend, 0);
    d->m_nDirty = 0;
    d->OnClose();
}

// Each window asks for its own page, the list through the tool bar and the details through F1. The
// pages are created first, so that the help finds real files and shows no message.
TEST_F(NoteDialog, HelpOpensTheNotePages) {
    writeNotes({{"a"}});
    std::filesystem::create_directories(programDir() + "Help");
    for (const char* page : {"note.html", "notedetails.html"}) std::ofstream(programDir() + "Help/" + page) << "x";
    std::vector<std::string> opened;
    // The function stands in for the browser and keeps a reference to a local list, so it is taken
    // out again before the test ends.
    uikit::setUrlOpener([&](const QUrl& url) {
        opened.push_back(url.fileName().toStdString());
        return true;
    });
    auto d = open();
    d->OnCommand(CNoteDlg::ID_TB_HELP);
    // Declared after its parent and thus destroyed before it; the other way round the parent would
    // delete an object that lives on the stack.
    CNoteDetailsDlg details(d.get());
    details.show();
    QTest::keyClick(&details, Qt::Key_F1);
    uikit::setUrlOpener(nullptr);
    EXPECT_EQ(opened, (std::vector<std::string>{"note.html", "notedetails.html"}));
    EXPECT_TRUE(messages->shown().empty());
    d->OnClose();
}

// A double click on the send picture is one click and one double click as the list
// reports them: the flag flips once, and the double click opens the note.
TEST_F(NoteDialog, ADoubleClickOnTheSendPictureFlipsItOnce) {
    writeNotes({{"a", 1}, {"b", 1}});
    auto d = open();
    QTreeView* l = d->List();
    QWidget* viewport = l->viewport();
    const QPoint p(5, rowRect(*d, 1).center().y());
    notetest::ModalScript script;
    bool opened = false;
    // The details open modally inside the double click, so the step that closes them has to be
    // queued before it.
    script.then([&](QWidget* w) {
        opened = true;
        static_cast<QDialog*>(w)->reject();
    });
    uikit::test::doubleClick(viewport, p);
    EXPECT_TRUE(opened);
    // The flag started at 1. Had both presses counted it would be 1 again, so 0 proves a single
    // flip.
    EXPECT_EQ(d->NoteAt(1)->m_nSend, 0);
    EXPECT_EQ(d->m_nDirty, 1);
    // The next single click counts again.
    QTest::mouseClick(viewport, Qt::LeftButton, {}, p);
    EXPECT_EQ(d->NoteAt(1)->m_nSend, 1);
    d->m_nDirty = 0;
    d->OnClose();
}

// The context-menu key opens the menu of the selected notes while the mouse pointer is
// over the list, and nothing elsewhere.
TEST_F(NoteDialog, TheContextMenuKeyOpensTheMenuOverTheList) {
    writeNotes({{"a", 1}, {"b", 1}});
    auto d = open();
    QTreeView* l = d->List();
    select(*d, {0});
    l->setFocus();
    struct Case {
        const char* where;
        QPoint pointer;
        bool menu;
    };
    // The key event below is the same in both cases and carries the middle of the list as its
    // position. Just the real pointer differs, so the test shows which of the two decides.
    const Case cases[] = {{"over the list", l->mapToGlobal(l->rect().center()), true},
                          {"beside it", d->UnusedEdit()->mapToGlobal(QPoint(2, 2)), false}};
    for (const Case& c : cases) {
        QCursor::setPos(c.pointer);
        // Some platforms ignore requests to move the pointer; the outcome would then say nothing
        // about the dialog, so the test is skipped.
        if (QCursor::pos() != c.pointer) GTEST_SKIP() << "the platform does not move the pointer";
        QStringList shown;
        // The menu runs its own event loop inside the sending of the key event, so a timer set
        // beforehand is what reads and closes it; without it the call would not return.
        QTimer::singleShot(50, [&] {
            if (auto* m = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
                for (QAction* a : m->actions())
                    if (!a->isSeparator()) shown << a->text();
                m->close();
            }
        });
        QContextMenuEvent key(QContextMenuEvent::Keyboard, l->rect().center(), l->mapToGlobal(l->rect().center()));
        QApplication::sendEvent(l, &key);
        QApplication::processEvents();
        EXPECT_EQ(!shown.isEmpty(), c.menu) << c.where;
        if (c.menu) {
            EXPECT_EQ(shown, (QStringList{"Open", "Send", "Copy", "Paste", "Delete"}));
        }
    }
    d->OnClose();
}

// The note column fills the list, whatever width was kept: a click on a note's text
// leaves the list where it was, the Send column in sight, also after the dialog grows.
TEST_F(NoteDialog, TheNoteColumnFitsTheList) {
    // The kept widths stand for none, a middling one and one far wider than the dialog; the column
    // must fit in all three cases.
    for (int kept : {0, 572, 2000}) {
        writeNotes({{std::string(100, 'n'), 1}, {"b", 1}});
        {
            // A separate store object writes the width before the dialog opens. It has to load
            // first, as saving without the notes just written would lose them.
            CNotestore s;
            s.SetDataPath(dataDir());
            s.LoadData(0, 0, 0, 0, 0);
            note::NoteColumnWidthSetting(s) = kept;
            ASSERT_EQ(s.SaveData(), 1);
            s.FreeMemory();
        }
        auto d = open();
        QTreeView* l = d->List();
        QApplication::processEvents();
        const QRect r = rowRect(*d, 0);
        // The click lands ten pixels from the right edge. If the column reached beyond the view,
        // the list could scroll sideways here to show more of it.
        QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, QPoint(l->viewport()->width() - 10, r.center().y()));
        EXPECT_EQ(l->horizontalScrollBar()->value(), 0) << kept;
        EXPECT_LE(l->columnWidth(0) + l->columnWidth(1), l->viewport()->width()) << kept;
        d->resize(d->width() + 200, d->height());
        QApplication::processEvents();
        // After growing by 200 pixels the two columns must fill the view exactly, not merely fit
        // into it.
        EXPECT_EQ(l->columnWidth(0) + l->columnWidth(1), l->viewport()->width()) << kept;
        d->m_nDirty = 0;
        d->OnClose();
    }
}

// The rows' tooltip is answered when the view asks, not stored in each row: every row,
// those read from the store, one made by New and those moved by a sort, shows it in the
// dialog's language over both columns, and hovering a row shows it.
TEST_F(NoteDialog, EveryRowShowsItsTooltipInTheDialogsLanguage) {
    for (int offset : {0, 1000, 2000}) {
        SCOPED_TRACE(offset);
        writeNotes({{"b", 1}, {"a", 0}});
        host.m_nLanguageOffset = offset;
        auto d = open();
        d->runDetails = [](CNoteDetailsDlg& dlg) {
            dlg.m_strText = "c";
            return int(QDialog::Accepted);
        };
        // Adds a third row at run time and then sorts, so the check meets rows of both origins in
        // changed places.
        d->OnCommand(CNoteDlg::ID_NEW);
        d->OnColumnClick(0);
        ASSERT_EQ(d->RowCount(), 3);
        const QString tip = note::qtext(50004, offset);
        // Without this check an unknown text number would give an empty tip that equals an empty
        // tooltip, and the test would pass for nothing.
        ASSERT_FALSE(tip.isEmpty());
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 2; ++c) EXPECT_EQ(cell(*d, r, c, Qt::ToolTipRole), tip) << r << c;
        QTreeView* list = d->List();
        // From here on the name hides the fixture's function of the same name, so cells can no
        // longer be read in this block.
        const QRect cell = rowRect(*d, 1);
        // A real hover depends on the pointer and a delay; sending the help event to the viewport
        // asks for the tip at once.
        QHelpEvent hover(QEvent::ToolTip, cell.center(), list->viewport()->mapToGlobal(cell.center()));
        QApplication::sendEvent(list->viewport(), &hover);
        EXPECT_EQ(QToolTip::text(), tip);
        // The tooltip is shared by the whole application, so it is hidden before the next language
        // is tried.
        QToolTip::hideText();
        d->m_nDirty = 0;
        d->OnClose();
    }
}

}}  // namespace
