// The schedule export: the bytes of one set, the wizard on a set the dialog names, its
// texts in every language.
#include "scheduletest.h"

#include <schedule/schedulefamily.h>

#include <editorcommon/autoimportdlg.h>
#include <editorcommon/csv.h>
#include <editorcommon/importtypedlg.h>
#include <platform/ini.h>
#include <planstore/Planstore.h>
#include <platform/locale.h>
#include <platform/messages.h>
#include <platform/oledate.h>
#include <testenv.h>
#include <uikit/dialogunits.h>
#include <uikit/mnemonicwalk.h>
#include <uikit/textfit.h>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QFont>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>

#include <fstream>
#include <sstream>

namespace { namespace PX_UNIT_ID {

using namespace schedule;

// Gives the tests an empty store, a temporary folder and a queue of scripted message-box answers.
// The helpers build sets straight in store.m_scheduleSets without going through an import, so a
// test decides exactly what the export sees.
class ScheduleFamilyTest : public px::test::TempFolderTest {
protected:
    void SetUp() override {
        TempFolderTest::SetUp();
        PlanstoreInitDLL();
        scheduletest::fixTestLocale();
    }
    // The helpers create sets, schedules and entries with new and do not delete them; that is left
    // to FreeMemory. The locale fixed in SetUp is set through free functions, so it has to be
    // reset here or later tests would inherit it.
    void TearDown() override {
        store.FreeMemory();
        px::resetLocale();
        TempFolderTest::TearDown();
    }
    // Appends in call order and returns a pointer that the store keeps, so a caller must not
    // delete it. The type is stored unchecked as a plain number.
    CSchList* addSet(const std::string& name, int type, const std::string& label) {
        auto* set = new CSchList;
        set->m_strName = name;
        set->m_nType = type;
        set->m_strMemberDescription = label;
        store.m_scheduleSets.push_back(set);
        return set;
    }
    static CSchGroup* addSchedule(CSchList* set, const std::string& name) {
        auto* group = new CSchGroup;
        group->m_strName = name;
        set->m_schedules.push_back(group);
        return group;
    }
    // The day of the week is stored as given and is not worked out from the date. A test can
    // therefore give the two different values and see which of them the export writes.
    static void addEntry(CSchGroup* group, const std::string& message, px::OleDateTime at, int day = 0) {
        auto* item = new CSchItem;
        item->m_strMessage = message;
        item->m_dtDateTime = at;
        item->m_nDayOfWeek = day;
        group->m_entries.push_back(item);
    }
    // Opens in binary so that the \r\n line ends and single-byte accents are compared as they are
    // on disk. A file that cannot be opened gives an empty string.
    static std::string readAll(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    CPlanstore store;
    // Answers are queued with answer() before a dialog runs, because the question comes up while
    // DoModal is still blocking. texts() then gives the texts shown, in order.
    px::ScriptedMessages messages;
};

// The eight English column titles, without a line end. The expected texts put \r\n in front of
// each further record, so an exported file ends right after its last field.
constexpr const char* kHeader =
    "\"Schedule Set Name\",\"Member Description\",\"Schedule Name\",\"Message\",\"Type\",\"Date\",\"Day\",\"Time\"";

// Pins the exact bytes for the three set types, which are written as 1 for Date Only, 2 for Day
// and Time and 3 for Date and Time. Text columns are quoted, while type, date, day and time are
// bare; a text column left out because it repeats the line above has no quotes at all.
TEST_F(ScheduleFamilyTest, ExportBytesOfEachSetType) {
    // All moments lie in March 2024, so at(6, 7, 5) is expected as 3/6/2024 and 07:05: no leading
    // zeros in the date, two digits and 24 hours in the time.
    const auto at = [](int d, int h, int m) { return px::OleDateTime::fromParts(2024, 3, d, h, m, 0); };
    CSchList* both = addSet("Term", CSchList::DateAndTime, "CLASS");
    CSchGroup* a = addSchedule(both, "Lessons");
    addEntry(a, "Say \"hi\"", at(6, 7, 5));
    // An empty message must come out as a pair of quotes. That keeps it distinct from the omitted
    // columns around it, which are left completely empty.
    addEntry(a, "", at(7, 14, 30));
    CSchGroup* b = addSchedule(both, "Sports");
    // A message of one quote becomes four: the quote itself is doubled and the pair is enclosed in
    // quotes. The comma in the next message is covered by its enclosing quotes alone.
    addEntry(b, "\"", at(8, 9, 0));
    addEntry(b, "Swim, then run", at(9, 18, 45));
    addSchedule(both, "Nothing yet");  // no entries: no line
    EXPECT_EQ(px::csv::text(exportScheduleRecords(both, 0)),
              std::string(kHeader) + "\r\n"
              // the set's columns on the file's first line, the schedule's on its first
              "\"Term\",\"CLASS\",\"Lessons\",\"Say \"\"hi\"\"\",3,3/6/2024,,07:05\r\n"
              // the same schedule: set, member description, name and type left out
              ",,,\"\",,3/7/2024,,14:30\r\n"
              // the second schedule names itself and repeats the type
              ",,\"Sports\",\"\"\"\",3,3/8/2024,,09:00\r\n"
              ",,,\"Swim, then run\",,3/9/2024,,18:45");

    CSchList* days = addSet("Week", CSchList::DayAndTime, "DAYS");
    CSchGroup* w = addSchedule(days, "Gym");
    // 6 March 2024 is a Wednesday, which would be day 3. The expected 1 and 6 show that the Day
    // column comes from the stored day and not from the date.
    addEntry(w, "Mon", at(6, 6, 15), 1);
    addEntry(w, "Sat", at(6, 10, 0), 6);
    EXPECT_EQ(px::csv::text(exportScheduleRecords(days, 0)),
              std::string(kHeader) + "\r\n"
              // a day-and-time set: no date, the day 0 to 6
              "\"Week\",\"DAYS\",\"Gym\",\"Mon\",2,,1,06:15\r\n"
              ",,,\"Sat\",,,6,10:00");

    CSchList* dates = addSet("Dates", CSchList::DateOnly, "D");
    // The time 20:00 is there to be dropped: a Date Only line ends with two empty fields.
    addEntry(addSchedule(dates, "Bins"), "Out", at(12, 20, 0));
    EXPECT_EQ(px::csv::text(exportScheduleRecords(dates, 0)),
              std::string(kHeader) + "\r\n"
              // a date-only set: no day, no time
              "\"Dates\",\"D\",\"Bins\",\"Out\",1,3/12/2024,,");

    // A set without entries writes the header alone, with no line end.
    EXPECT_EQ(px::csv::text(exportScheduleRecords(addSet("Empty", 3, "E"), 0)), kHeader);
}

// Exports twice over the same file, first in English and then in French. Only the second result is
// left to read, so the bytes checked at the end are the French ones.
TEST_F(ScheduleFamilyTest, ExportWizardWritesTheCurrentSetInTheFileItNames) {
    addEntry(addSchedule(addSet("Alpha", CSchList::DateOnly, "A"), "One"), "first",
             px::OleDateTime::fromParts(2024, 1, 2, 0, 0, 0));
    CSchList* current = addSet("beta", CSchList::DateOnly, "B");
    addEntry(addSchedule(current, "Two"), "second", px::OleDateTime::fromParts(2024, 5, 6, 0, 0, 0));
    // The file exists beforehand, so Finish has to ask before replacing it. The second pass finds
    // the file of the first and asks again.
    const std::string file = dir().write("out/schedule.csv", "old");
    for (int offset : {0, 1000}) {
        const auto v = scheduleVariant(store, offset, dir().path() + "ORBISK.INI");
        ScheduleExportBuilder builder(store, current, offset);
        CExportSheet sheet(v, &builder);
        QStringList listed;
        QString caption;
        // The timer fires once DoModal runs its event loop, so this block acts as the user while
        // the call below is blocked. Capturing locals by reference is fine because they outlive
        // DoModal.
        QTimer::singleShot(0, &sheet, [&] {
            caption = sheet.windowTitle();
            QListWidget* list = sheet.Page1()->List();
            for (int i = 0; i < list->count(); ++i) listed << list->item(i)->text();
            EXPECT_EQ(list->selectionMode(), QAbstractItemView::SingleSelection);
            sheet.next();
            // The blanks around the path are deliberate: the file must be found and remembered
            // without them.
            sheet.Page2()->FileEdit()->setText(QString::fromStdString("  " + file + " "));
            sheet.button(QWizard::FinishButton)->click();
            // Had Finish been refused, the sheet would stay open and DoModal would not return.
            // Rejecting it turns such a failure into failed expectations instead of a hanging
            // test.
            if (sheet.isVisible()) sheet.reject();
        });
        messages.answer(px::MsgResult::Yes);
        sheet.DoModal();
        EXPECT_EQ(listed, QStringList({"Alpha", "beta"}));
        // The caption follows the interface's language.
        EXPECT_EQ(caption, offset == 0 ? "Export" : "Exporter");
    }
    // The French header, the set that was current, the trimmed name remembered.
    EXPECT_EQ(readAll(file),
              "\"Nom de l'ensemble\",\"Description du membre\",\"Nom du programme\",\"Message\",\"Type\","
              "\"Date\",\"Jour\",\"Heure\"\r\n"
              "\"beta\",\"B\",\"Two\",\"second\",1,5/6/2024,,");
    EXPECT_EQ(ExportFileSetting(store), file);
    // One replace question from each pass; index 1 is the French one.
    ASSERT_EQ(messages.texts().size(), 2u);
    // Message texts are in a single-byte encoding here, so the accented letters are the bytes E9
    // and E0 and not UTF-8 pairs.
    EXPECT_EQ(messages.texts()[1], "Le fichier existe d\xE9j\xE0.  Voulez-vous le remplacer ?");
}

// A failed write must leave three things as they were: the old file, the open wizard and the
// remembered file name.
TEST_F(ScheduleFamilyTest, ExportWizardKeepsTheOldFileWhenTheWriteFails) {
    CSchList* set = addSet("Term", CSchList::DateOnly, "T");
    addEntry(addSchedule(set, "One"), "a rather long message to pass the limit",
             px::OleDateTime::fromParts(2024, 1, 2, 0, 0, 0));
    const std::string file = dir().write("out/schedule.csv", "old contents");
    const auto v = scheduleVariant(store, 0, dir().path() + "ORBISK.INI");
    ScheduleExportBuilder builder(store, set, 0);
    CExportSheet sheet(v, &builder);
    QTimer::singleShot(0, &sheet, [&] {
        sheet.next();
        sheet.Page2()->FileEdit()->setText(QString::fromStdString(file));
        sheet.button(QWizard::FinishButton)->click();
        // After the error the wizard is still open, so the user could choose another file. The
        // test has to reject it itself to let DoModal return.
        EXPECT_TRUE(sheet.isVisible());
        sheet.reject();
    });
    messages.answer(px::MsgResult::Yes);
    // The limit has to surround the whole modal run, since the write happens inside it when Finish
    // is clicked. The header line alone is already longer than 20.
    px::test::withFileSizeLimit(20, [&] { sheet.DoModal(); });
    // The old text can survive only if the export does not empty the target before the new content
    // has been written successfully.
    EXPECT_EQ(readAll(file), "old contents");
    // The first text is the question whether to replace the file, the second the report of the
    // failed write.
    ASSERT_EQ(messages.texts().size(), 2u);
    EXPECT_EQ(messages.texts()[1], "There was an error writing to a file.");
    EXPECT_TRUE(ExportFileSetting(store).empty());
}

// An absent text is a null pointer with length 0. Testing the length first means the pointer is
// not used in that case.
std::string itemText(const char* text, int length) { return length > 0 ? std::string(text, length) : std::string(); }

TEST_F(ScheduleFamilyTest, ItemsFromDataLines) {
    // Fields: set, member description, schedule, message, type, date, day, time.
    const std::vector<int> all = {kSetName, kMemberDescription, kScheduleName, kMessage, kType, kDate, kDay, kTime};
    // The lines lean on each other: the second has no type of its own and takes 2 from the first,
    // while the fourth brings a new schedule name and with it a new type. The blank third line
    // yields nothing, so items[2] comes from the fourth line.
    const CsvRecords data = {
        CCsvRecord({"Term", "CLASS", "Gym", "Run", "2", "", "", "6:15 PM"}),
        CCsvRecord({"", "", "", "Swim", "", "", "3", "07:30"}),  // keeps type 2
        CCsvRecord({" ", "", "", "  ", "", "", "", ""}),          // blank: no item
        CCsvRecord({"", "", "Days", "Sun", "1", "1/4/2004", "", "9:00"}),       // Sunday: day 0
    };
    const px::OleDateTime now = px::OleDateTime::fromParts(2026, 12, 12, 10, 20, 30);
    auto items = buildScheduleItems(data, all, now);
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(itemText(items[0].setName, items[0].setNameLength), "Term");
    EXPECT_EQ(itemText(items[0].memberDescription, items[0].memberDescriptionLength), "CLASS");
    EXPECT_EQ(items[0].setType, 2);
    // A Day and Time entry takes today's date and the time read.
    EXPECT_EQ(items[0].dateTime, px::OleDateTime::fromParts(2026, 12, 12, 18, 15, 0).value);
    EXPECT_EQ(items[0].dayOfWeek, 6);  // the weekday of today, a Saturday
    EXPECT_EQ(items[1].setType, 2);
    // Only the type is carried down here. The schedule name stays empty, and it is
    // groupScheduleItems that later fills it in from the item's row.
    EXPECT_EQ(items[1].scheduleNameLength, 0);
    EXPECT_EQ(items[1].scheduleName, nullptr);
    // The Day column wins over the weekday of the import: 3 is kept although the date taken is a
    // Saturday.
    EXPECT_EQ(items[1].dayOfWeek, 3);
    EXPECT_EQ(itemText(items[1].message, items[1].messageLength), "Swim");
    // A Date Only entry takes the time of day of the import.
    EXPECT_EQ(items[2].setType, 1);
    EXPECT_EQ(items[2].dateTime, px::OleDateTime::fromParts(2004, 1, 4, 10, 20, 30).value);
    EXPECT_EQ(items[2].dayOfWeek, 0);
    // The items' texts are separate allocations, so they have to be freed before items is assigned
    // again.
    freeScheduleItems(items);

    // "Date Only" is no number: Date and Time, whose missing time refuses the line; a date
    // that does not read refuses it too. Either refuses the file, never a date-time 0.
    CsvRecords refusing = data;
    // The type falls back to 3, which needs a time. The date is readable, so the empty time is
    // what refuses this line.
    refusing.push_back(CCsvRecord({"", "", "Dates", "Bins", "Date Only", "1/4/2004", "", ""}));
    refusing.push_back(CCsvRecord({"", "", "Bad", "x", "1", "31/31/2004", "", ""}));
    px::csv::Refusal refused;
    items = buildScheduleItems(refusing, all, now, &refused);
    EXPECT_TRUE(items.empty());
    // Row and field count from 0: four data lines come first, and Time is the eighth column. The
    // refusal describes the first bad line, while count covers both.
    EXPECT_EQ(refused.row, 4);
    EXPECT_EQ(refused.field, 7);
    EXPECT_EQ(refused.destination, kTime);
    EXPECT_EQ(refused.count, 2);
    // The number of items handed back, not of readable lines: it is 0 even though three earlier
    // lines gave items in the first call.
    EXPECT_EQ(refused.read, 0);

    // Before any schedule name the type is 0, the date-time 0, a Saturday.
    const CsvRecords lone = {CCsvRecord({"", "", "", "Alone", "3", "1/4/2004", "", "9:00"})};
    items = buildScheduleItems(lone, all, now);
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].setType, 0);
    // The line has a readable date, time and type, yet none of them is used without a schedule
    // name. Value 0 is 30 December 1899, a Saturday, which explains the day 6 below.
    EXPECT_EQ(items[0].dateTime, 0.0);
    EXPECT_EQ(items[0].dayOfWeek, 6);
    freeScheduleItems(items);
}

TEST_F(ScheduleFamilyTest, ImportWizardMapsExactNamesAndItsItemsReachTheStore) {
    // A file as the export writes it, a lower-case "message" that is not mapped, and a
    // row the header does not name twice.
    const std::string csv =
        "\"Schedule Set Name\",\"Member Description\",\"Schedule Name\",\"message\",\"Type\",\"Date\",\"Day\","
        "\"Time\",\"Message\"\r\n"
        "\"Term\",\"CLASS\",\"Lessons\",\"ignored\",3,3/6/2024,,07:05,\"Maths\"\r\n"
        "\"Term\",\"CLASS\",\"Lessons\",,,3/7/2024,,14:30,\"Art\"\r\n"
        "\"Term\",\"CLASS\",\"Sports\",,3,3/8/2024,,09:00,\"Swim\"";
    const std::string file = dir().write("in/schedule.csv", csv);
    const auto v = scheduleImportVariant(store, 0, dir().path() + "ORBISK.INI");
    ScheduleImportBuilder builder(v);
    CImportSheet sheet(v, &builder);
    QString caption;
    std::vector<int> mapping;
    QTimer::singleShot(0, &sheet, [&] {
        caption = sheet.windowTitle();
        sheet.FilePage()->FileEdit()->setText(QString::fromStdString(file));
        sheet.next();
        // Must be read after next(), because the columns are matched when the wizard goes on from
        // the file page to the mapping page.
        mapping = sheet.MappingPage()->Mapping();
        sheet.button(QWizard::FinishButton)->click();
        if (sheet.isVisible()) sheet.reject();
    });
    EXPECT_EQ(sheet.DoModal(), CImportSheet::ID_WIZFINISH);
    EXPECT_EQ(caption, "Wizard");
    // One number for each file column: its destination counted from 1, or 0 for none. The
    // lower-case title in the fourth column does not match and gets 0; the exact title in the
    // ninth gets 4.
    EXPECT_EQ(mapping, (std::vector<int>{1, 2, 3, 0, 5, 6, 7, 8, 4}));
    EXPECT_EQ(ImportFileSetting(store), file);
    ASSERT_EQ(builder.items.size(), 3u);
    // The builder holds finished items but does not touch the store. This call sorts the three
    // into one set with two schedules by their set and schedule names.
    store.AddImportData(builder.items.data(), static_cast<int>(builder.items.size()), 0);
    ASSERT_EQ(store.m_scheduleSets.size(), 1u);
    const CSchList* set = store.m_scheduleSets.front();
    EXPECT_EQ(set->m_strName, "Term");
    EXPECT_EQ(set->m_strMemberDescription, "CLASS");
    EXPECT_EQ(set->m_nType, 3);
    ASSERT_EQ(set->m_schedules.size(), 2u);
    const CSchGroup* lessons = set->m_schedules.front();
    EXPECT_EQ(lessons->m_strName, "Lessons");
    ASSERT_EQ(lessons->m_entries.size(), 2u);
    EXPECT_EQ(lessons->m_entries.front()->m_strMessage, "Maths");
    EXPECT_EQ(lessons->m_entries.front()->m_dtDateTime.value, px::OleDateTime::fromParts(2024, 3, 6, 7, 5, 0).value);
    EXPECT_EQ(set->m_schedules.back()->m_entries.front()->m_strMessage, "Swim");
    EXPECT_TRUE(messages.texts().empty());
}

// Neither Subject nor When is a destination name, so no column is mapped. Finish must then show
// its message, stay on the mapping page and build no items.
TEST_F(ScheduleFamilyTest, ImportWizardWithoutAMappedField) {
    const std::string file = dir().write("in/other.csv", "Subject,When\r\nA,B");
    const auto v = scheduleImportVariant(store, 0, dir().path() + "ORBISK.INI");
    ScheduleImportBuilder builder(v);
    CImportSheet sheet(v, &builder);
    QTimer::singleShot(0, &sheet, [&] {
        sheet.FilePage()->FileEdit()->setText(QString::fromStdString(file));
        sheet.next();
        sheet.button(QWizard::FinishButton)->click();
        EXPECT_EQ(sheet.currentPage(), sheet.MappingPage());
        sheet.reject();
    });
    EXPECT_NE(sheet.DoModal(), CImportSheet::ID_WIZFINISH);
    EXPECT_TRUE(builder.items.empty());
    EXPECT_EQ(messages.texts(), std::vector<std::string>{"There are no destination fields selected to map."});
}

TEST_F(ScheduleFamilyTest, ImportTypeChooserAndAutomaticImportWithoutAnySource) {
    const std::string ini = dir().path() + "ORBISK.INI";
    const auto v = scheduleVariant(store, 0, ini);
    {
        // No remembered choice: the CSV entry, its description; OK remembers the choice.
        CImportTypeDlg chooser(v);
        QTimer::singleShot(0, &chooser, [&] {
            EXPECT_EQ(chooser.windowTitle(), "Import");
            EXPECT_EQ(chooser.SourceList()->currentRow(), 0);
            EXPECT_EQ(chooser.SourceList()->item(0)->text(), "CSV File (Windows)");
            EXPECT_TRUE(chooser.Description()->text().startsWith("Import schedules from a CSV"));
            chooser.OkButton()->click();
        });
        EXPECT_EQ(chooser.DoModal(), 0);
        // The fallback -9 is no possible choice, so reading 0 shows that the key was really
        // written.
        EXPECT_EQ(px::ini::getInt(ini, "Import", "SCHEDULE", -9), 0);
    }
    {
        // No source and no add-in of the proposed name: nothing to check, OK changes nothing.
        CAutoImportDlg dlg(scheduleVariant(store, 1000, ini));
        QTimer::singleShot(0, &dlg, [&] {
            EXPECT_EQ(dlg.windowTitle(), "Importation automatique");
            EXPECT_FALSE(dlg.CheckBox()->isEnabled());
            EXPECT_EQ(dlg.CheckBox()->text(),
                      QString::fromUtf8("Importer automatiquement depuis la source choisie :  <Aucune sélection>"));
            dlg.OkButton()->click();
        });
        dlg.DoModal();
        EXPECT_EQ(dlg.m_nChanged, 0);
        EXPECT_EQ(dlg.m_nImportRequested, 0);
        EXPECT_TRUE(store.m_autoImportList.empty());
    }
}

// Goes through two font sizes and five language offsets, ten rounds in all, because a text that
// fits in one language or size may be cut off in another.
TEST_F(ScheduleFamilyTest, FamilyDialogsShowTheirWholeTextsInEveryLanguage) {
    uikit::DialogUnits::clearFixedBase();
    // The font belongs to the whole application, so it is kept here and put back at the end for
    // the tests that follow.
    const QFont saved = QApplication::font();
    addEntry(addSchedule(addSet("Term", 3, "T"), "One"), "x", px::OleDateTime::fromParts(2024, 1, 2, 3, 4, 0));
    const std::string csv = dir().write("c.csv", "Schedule Set Name,Message,Time\r\nA,B,9:00\r\n");
    for (int size : {9, 11}) {
        QApplication::setFont(QFont(QStringLiteral("DejaVu Sans"), size));
        for (int offset = 0; offset < 5000; offset += 1000) {
            const auto v = scheduleVariant(store, offset, dir().path() + "ORBISK.INI");
            {
                CImportTypeDlg chooser(v);
                chooser.show();
                // The dialogs are shown without running modally, so pending events have to be
                // handled by hand before sizes and positions can be measured.
                QApplication::processEvents();
                uikit::test::expectTextsFit(chooser, "Import type" + std::string(size == 9 ? "" : " large"), offset);
            }
            {
                CAutoImportDlg automatic(v);
                automatic.show();
                QApplication::processEvents();
                uikit::test::expectTextsFit(automatic, "Auto Import" + std::string(size == 9 ? "" : " large"), offset);
            }
            {
                const auto iv = scheduleImportVariant(store, offset, dir().path() + "ORBISK.INI");
                ScheduleImportBuilder importer(iv);
                CImportSheet sheet(iv, &importer);
                // restart() brings the wizard to its first page, which DoModal is not there to do.
                sheet.restart();
                sheet.show();
                QApplication::processEvents();
                uikit::test::expectTextsFit(sheet, "Import file page" + std::to_string(size), offset);
                uikit::test::expectMnemonicsReach(sheet, "Import file page", offset);
                // The mapping page needs a file to show, so a readable one is set before next().
                sheet.FilePage()->FileEdit()->setText(QString::fromStdString(csv));
                sheet.next();
                QApplication::processEvents();
                uikit::test::expectTextsFit(sheet, "Import mapping page" + std::to_string(size), offset);
                uikit::test::expectMnemonicsReach(sheet, "Import mapping page", offset);
                sheet.hide();
            }
            // No current set is given here; the store's one set is enough to fill the first page.
            ScheduleExportBuilder builder(store, nullptr, offset);
            CExportSheet sheet(v, &builder);
            sheet.restart();
            sheet.show();
            QApplication::processEvents();
            const std::string pt = ", " + std::to_string(size) + " pt";
            uikit::test::expectTextsFit(sheet, "Export page 1" + pt, offset);
            uikit::test::expectMnemonicsReach(sheet, "Export page 1", offset);
            sheet.next();
            QApplication::processEvents();
            uikit::test::expectTextsFit(sheet, "Export page 2" + pt, offset);
            uikit::test::expectMnemonicsReach(sheet, "Export page 2", offset);
            sheet.hide();
        }
    }
    QApplication::setFont(saved);
}

}}  // namespace
using PX_UNIT_ID::ScheduleFamilyTest;
