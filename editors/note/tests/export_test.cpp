/*
 * Drives the note dialog's export wizard and compares the resulting file byte for byte. The
 * fixture queues one step on the modal script and then issues the export command; the step runs
 * while the wizard is up, keeps what its pages showed, types the test's own path and finishes. The
 * tests then read the file back and look at the recorded message boxes. The step must be queued
 * before the command, because the wizard runs inside that call.
 */
#include "notetest.h"

#include <editorcommon/exportsheet.h>

#include <QAbstractButton>
#include <QLineEdit>
#include <QListWidget>

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace { namespace PX_UNIT_ID {

using notetest::ModalScript;
using notetest::NoteTest;
using px::MsgResult;

class NoteExport : public NoteTest {
protected:
    std::string read(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // Export through the main dialog: page 1, the file on page 2, Finish.
    void exportTo(CNoteDlg& d, const std::string& file) {
        script.then([this, file](QWidget* w) {
            auto* sheet = qobject_cast<CExportSheet*>(w);
            ASSERT_TRUE(sheet);
            page1 = sheet->Page1()->List()->item(0)->text().toStdString();
            sheet->next();
            proposed = sheet->Page2()->FileEdit()->text().toStdString();
            sheet->Page2()->FileEdit()->setText(QString::fromStdString(file));
            sheet->button(QWizard::FinishButton)->click();
            // A refused Finish leaves the wizard open; rejecting it lets the export command
            // return, so a failed export ends in a failed check and not in a hang.
            if (sheet->isVisible()) sheet->reject();
        });
        d.OnCommand(CNoteDlg::ID_EXPORT);
        EXPECT_TRUE(script.done());
    }
    ModalScript script;
    std::string page1, proposed;
};

TEST_F(NoteExport, GoldenBytesInTheUsersLanguage) {
    writeNotes({{"b say \"hi\"\r\nthen go", 0}, {"a plain", 1}});
    host.m_nLanguageOffset = 3000;
    auto d = open();
    const std::string file = dir().file("out.csv");
    exportTo(*d, file);
    EXPECT_EQ(page1, "Alle Notizen der Liste");
    EXPECT_EQ(proposed, px::paths::personalFolder() + "Notiz.csv");
    EXPECT_EQ(read(file),
              "\"Notiz\"\r\n"                     // the header: "Note" in German, quoted
              "\"a plain\"\r\n"                   // the notes in list order (sorted by text)
              "\"b say \"\"hi\"\"  then go\"");  // quotes doubled, CR and LF blanked, no last line end
    EXPECT_EQ(note::ExportFileSetting(d->Store()), file);
    EXPECT_TRUE(d->Store().m_noteList.empty());
    d->m_nDirty = 0;
    d->OnClose();
}

TEST_F(NoteExport, OverwriteAsksAndAFailedWriteKeepsTheOldFile) {
    writeNotes({{"one"}});
    auto d = open();
    const std::string file = dir().file("out.csv");
    // The temporary stream closes at the end of the statement, so the three old bytes are on disk
    // before the export meets the file.
    std::ofstream(file) << "old";
    messages->answer(MsgResult::No);
    exportTo(*d, file);
    EXPECT_EQ(read(file), "old");
    EXPECT_EQ(messages->texts(),
              std::vector<std::string>{"The file already exists.  Would you like to overwrite it?"});

    // Yes, but the disk is full: the old file stays whole and the user is told.
    messages->clear();
    messages->answer(MsgResult::Yes);
    // The whole export is 13 bytes: 6 for the quoted header, 2 for the line end, 5 for the quoted
    // note. A limit of 5 therefore stops it part way.
    px::test::withFileSizeLimit(5, [&] { exportTo(*d, file); });
    EXPECT_EQ(read(file), "old");
    // The overwrite question comes first, the write error second.
    ASSERT_EQ(messages->shown().size(), 2u);
    EXPECT_EQ(messages->shown()[1].text, "There was an error writing to a file.");
    EXPECT_EQ(messages->shown()[1].caption, "Note");

    messages->clear();
    messages->answer(MsgResult::Yes);
    exportTo(*d, file);
    EXPECT_EQ(read(file), "\"Note\"\r\n\"one\"");
    d->OnClose();
}

}}  // namespace
using PX_UNIT_ID::NoteExport;
