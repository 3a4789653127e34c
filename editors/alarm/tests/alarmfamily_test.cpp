// The alarm form of the import/export family: CSV lines to alarm items, the imported
// rows and Add to Mode, the export's bytes, and the roads through the dialogs.
#include "alarm/alarmfamily.h"
#include "alarm/alarmstrings.h"
#include "alarmfixture.h"

#include <editorcommon/autoimportdlg.h>
#include <editorcommon/importtypedlg.h>
#include <editorcommon/mapping.h>
#include <httpserver.h>
#include <platform/ini.h>
#include <Lorx.h>
#include <storecommon/addin.h>
#include <testenv.h>
#include <uikit/dialogunits.h>
#include <uikit/mnemonicwalk.h>
#include <uikit/textfit.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace { namespace PX_UNIT_ID {

using namespace px::alarm;
using px::addin::itemText;

// Reads in binary mode, so CR LF pairs reach the comparisons unchanged. A file that does not open
// gives an empty string, the same as an empty file.
std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Drives the modal dialogs that open one after another: each step gets the active modal
// window and answers whether it acted on it.
void drive(std::vector<std::function<bool(QWidget*)>> steps) {
    // The timer has no parent and lives on the heap because drive() returns before the dialogs
    // open. It must therefore be called before the call that blocks in them, and the timer deletes
    // itself when the steps are used up.
    auto* timer = new QTimer;
    // The steps are shared with the timer's lambda, so they outlive this call. Whatever the steps
    // capture by reference has to live until the last of them has run.
    auto remaining = std::make_shared<std::vector<std::function<bool(QWidget*)>>>(std::move(steps));
    QObject::connect(timer, &QTimer::timeout, timer, [timer, remaining] {
        QWidget* w = QApplication::activeModalWidget();
        // Checked at the start of a tick, so the timer goes one tick after the last step.
        // deleteLater is needed because this runs inside the timer's own signal.
        if (remaining->empty()) {
            timer->deleteLater();
            return;
        }
        // A step that answers false stays at the front and is asked again 10 ms later, which
        // covers a window that is not up yet or is still the previous one. A step that never
        // answers true holds back the ones behind it.
        if (w && w->isVisible() && remaining->front()(w)) remaining->erase(remaining->begin());
    });
    timer->start(10);
}

// Takes the whole CSV text with its header. The first record is matched against the names, whose
// positions are the destination numbers (1 is kMessage, 2 is kTime), and is then dropped so that
// buildAlarmItems sees data rows alone. The text needs at least one record, and the caller frees
// the items with freeAlarmItems.
std::vector<ALARM_ITEM> itemsOf(const std::string& bytes, int limit) {
    CsvRecords records = px::csv::read(bytes);
    const std::vector<std::string> names = {"<Ignore>", "Message", "Time", "Recurrence", "Status"};
    const auto mapping = px::csvmap::autoMap(records.front(), names);
    records.erase(records.begin());
    return buildAlarmItems(records, mapping, limit);
}

TEST(AlarmCsv, LinesToItems) {
    struct Case {
        // The expected tuple puts status before recurrence, while the CSV line has them the other
        // way round: "WAKE,7:05,2,3" is recurrence 2 and status 3, so it is expected as 7, 5, 3,
        // 2.
        const char* what;
        std::string bytes;  // the data lines after a header of the four columns
        std::vector<std::tuple<std::string, int, int, int, int>> items;  // message, hour, minute, status, recurrence
    };
    // The texts are read with a limit of 10, so 11 characters are kept: "1234567890XYZ" becomes
    // "1234567890X". The extra character lets a later step still see that the text was too long.
    // The NUL case passes its length of 12 explicitly, since a string built from the bare literal
    // would end at the NUL.
    const std::vector<Case> cases = {
        {"codes as numbers", "WAKE,7:05,2,3", {{"WAKE", 7, 5, 3, 2}}},
        {"blanks trimmed, a 12-hour time", "  WAKE  , 07:05 PM ,10 , 1", {{"WAKE", 19, 5, 1, 10}}},
        {"status words give 0, leading digits count", "A,0:00,weekly,Armed\r\nB,23:59,4x,1abc",
         {{"A", 0, 0, 0, 0}, {"B", 23, 59, 1, 4}}},
        {"times that are none are skipped", "A,25:00,1,1\r\nB,7:99,1,1\r\nC,noon,1,1\r\nD,,1,1", {}},
        {"empty lines are skipped", ",,,\r\n\r\n , ,", {}},
        {"missing fields stay empty", "SHORT,8:00", {{"SHORT", 8, 0, 0, 0}}},
        {"limit + 1 whole, longer cut", "1234567890X,1:00,1,1\r\n1234567890XYZ,2:00,1,1",
         {{"1234567890X", 1, 0, 1, 1}, {"1234567890X", 2, 0, 1, 1}}},
        {"NUL bytes dropped", std::string("A\0B,9:30,1,3", 12), {{"AB", 9, 30, 3, 1}}},
        {"seconds allowed", "S,10:20:30,1,3", {{"S", 10, 20, 3, 1}}},
        {"huge numbers stay in range", "H,1:00,99999999999999,-7", {{"H", 1, 0, -7, 2147483647}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto items = itemsOf("message,time,recurrence,status\r\n" + c.bytes, 10);
        // The count must match before the loop indexes both lists with the same i; a skipped line
        // leaves no gap among the items.
        ASSERT_EQ(items.size(), c.items.size());
        for (std::size_t i = 0; i < items.size(); ++i) {
            const auto& [message, hour, minute, status, recurrence] = c.items[i];
            EXPECT_EQ(itemText(items[i].message, items[i].messageLength), message);
            // The length counts the characters of the text without any terminator.
            EXPECT_EQ(items[i].messageLength, static_cast<int>(message.size()));
            EXPECT_EQ(items[i].ordinal, 0);
            EXPECT_EQ(items[i].hour, hour);
            EXPECT_EQ(items[i].minute, minute);
            // code1 carries the status and code2 the recurrence, the reverse of the column order
            // in the file.
            EXPECT_EQ(items[i].code1, status);
            EXPECT_EQ(items[i].code2, recurrence);
        }
        freeAlarmItems(items);
    }
}

// Of the four rows, 7:60 has no such minute and 13:00 PM no such hour on a 12-hour clock, so A and
// C remain. The refusal describes the first bad row, B, and counts both.
TEST(AlarmCsv, TheLinesWhoseTimeDoesNotReadAreCountedAndTheFirstNamed) {
    CsvRecords records = px::csv::read("message,time\r\nA,7:00\r\nB,7:60\r\nC,8:00 PM\r\nD,13:00 PM");
    records.erase(records.begin());
    px::csv::Refusal refused;
    auto items = buildAlarmItems(records, {kMessage, kTime}, 100, &refused);
    EXPECT_EQ(items.size(), 2u);
    // Row and field count from 0 and the header is already gone, so B is row 1 and its time is
    // field 1.
    EXPECT_EQ(refused.row, 1);
    EXPECT_EQ(refused.field, 1);
    EXPECT_EQ(refused.destination, kTime);
    EXPECT_EQ(refused.count, 2);
    EXPECT_EQ(refused.read, 2);
    freeAlarmItems(items);
}

TEST(AlarmCsv, HeaderMappingAndHeaderOnly) {
    CsvRecords records = px::csv::read("Time of alarm,MESSAGE,Other,status");
    const auto mapping =
        px::csvmap::autoMap(records.front(), {"<Ignore>", "Message", "Time", "Recurrence", "Status"});
    // Matching ignores case ("MESSAGE") and accepts a longer heading ("Time of alarm"). A heading
    // that fits no name, such as "Other", maps to kIgnore, and a name without a column, here
    // Recurrence, is simply absent.
    EXPECT_EQ(mapping, (std::vector<int>{kTime, kMessage, kIgnore, kStatus}));
    records.erase(records.begin());
    auto items = buildAlarmItems(records, mapping, 100);
    EXPECT_TRUE(items.empty());
}

TEST(AlarmCsv, StatusStoredAsTheRowShowsIt) {
    // Only 1 is kept as it is; the other codes tried, negative and large ones included, are stored
    // as 3, the status shown as armed.
    for (auto [code, stored] : std::vector<std::pair<int, int>>{{1, 1}, {3, 3}, {0, 3}, {2, 3}, {-5, 3}, {99, 3}})
        EXPECT_EQ(importedStatus(code), stored) << code;
}

// Gives each test a store loaded from the test's own folder, with its add-in lists filled and its
// alarms emptied, so that the counts in the tests start from zero.
class AlarmFamilyTest : public AlarmFolderTest {
protected:
    void SetUp() override {
        AlarmFolderTest::SetUp();
        store.SetDataPath(data);
        reload();
    }
    // Loads with the add-in lists and starts from no alarms.
    void reload() {
        // The old contents go before the new load, so reload() can be called again in the middle
        // of a test, as the add-in test does after it has put a library in place.
        store.FreeMemory();
        store.LoadData(0, 1, 0, 0);
        // The list holds owning raw pointers. Clearing it straight after the deletes keeps a later
        // FreeMemory() from meeting alarms that are already gone.
        for (CAlarm* a : store.m_alarmList) delete a;
        store.m_alarmList.clear();
    }
    void TearDown() override {
        // The reverse of SetUp: the store lets go of its data before the base class takes its part
        // down.
        store.FreeMemory();
        AlarmFolderTest::TearDown();
    }
    std::string ini() const { return programDir() + "ORBISK.INI"; }
    CAlarmstore store;
};

TEST_F(AlarmFamilyTest, ImportedRowsAndAddToMode) {
    // Zeroed, so whatever a row does not set is 0 or null. Row 2 relies on this for its missing
    // text, and its time reads "00:00".
    ALARM_ITEM items[4] = {};
    int length = 0;
    items[0].message = px::addin::newText("0123456789", &length);  // at the limit
    items[0].messageLength = length;
    items[0].code1 = 1;
    items[0].code2 = 8;
    items[0].hour = 7;
    items[1].message = px::addin::newText("0123456789X", &length);  // one past it: red
    items[1].messageLength = length;
    items[1].code1 = 0;
    items[1].code2 = 12;
    items[1].hour = 8;
    items[2].code1 = 2;  // no text
    items[2].code2 = 0;
    items[3].message = px::addin::newText("A", &length);
    items[3].messageLength = length;
    items[3].code1 = 3;
    items[3].code2 = 4;
    // The last argument is the length limit of 10, which row 0 meets exactly and row 1 exceeds by
    // one. The rows refer to the items and the dialog to the rows, so the declarations must stay
    // in this order.
    AlarmImportedItems rows(store, items, 4, 0, 10);
    auto r = rows.Rows();
    ASSERT_EQ(r.size(), 4u);
    EXPECT_EQ(r[0].text, "Disarmed");
    // Recurrence 8 is Thursday and 4, in the last row, is Sunday. Codes 0 and 12 both read as
    // daily, with a trailing blank in the text.
    EXPECT_EQ(r[0].cells, (std::vector<std::string>{"0123456789", "07:00", "Weekly THU"}));
    EXPECT_EQ(r[1].text, "Armed");
    EXPECT_EQ(r[1].cells, (std::vector<std::string>{"0123456789X", "08:00", "Daily "}));
    EXPECT_EQ(r[2].text, "Armed");
    EXPECT_EQ(r[2].cells, (std::vector<std::string>{"", "00:00", "Daily "}));
    EXPECT_EQ(r[3].cells[2], "Weekly SUN");
    // The picture follows the status shown: 1 for disarmed, 0 for armed.
    EXPECT_EQ(r[0].picture, 1);
    EXPECT_EQ(r[1].picture, 0);

    const auto v = alarmVariant(store, 0, ini());
    CImportDataDlg dlg(v, &rows);
    dlg.show();
    CColorListView* list = dlg.List();
    ASSERT_EQ(list->RowCount(), 4);
    EXPECT_EQ(list->model()->headerData(0, Qt::Horizontal).toString(), "Status");
    // Sorted by message: the empty one first.
    EXPECT_EQ(list->Text(0, 1), "");
    EXPECT_EQ(list->Text(1, 1), "0123456789");
    EXPECT_FALSE(list->IsRed(1, 1));
    // Column 1 is the message, after the status in column 0. List row 2 is the text of 11
    // characters, marked red but still open to selection.
    EXPECT_TRUE(list->IsRed(2, 1));
    EXPECT_FALSE(dlg.AddButton()->isEnabled());
    // Add the armed-by-word one and the disarmed one.
    for (int r : {1, 2})
        list->selectionModel()->select(list->model()->index(r, 0),
                                       QItemSelectionModel::Select | QItemSelectionModel::Rows);
    // The selection is list rows 1 and 2 in sorted order, which are items 0 and 1 of the array.
    dlg.OnOK();
    // Two rows went in and the value is 1, so it tells that something was added, not how many.
    EXPECT_EQ(dlg.m_nAdded, 1);
    // Added rows leave the list, so they cannot be added a second time: 4 less 2.
    EXPECT_EQ(list->RowCount(), 2);
    ASSERT_EQ(store.m_alarmList.size(), 2u);
    EXPECT_EQ(store.m_alarmList[0]->m_nStatus, 1);
    EXPECT_EQ(store.m_alarmList[1]->m_nStatus, 3);  // code 0 was shown as armed and stays so
    EXPECT_EQ(store.m_alarmList[1]->m_strMessage, "0123456789X");
    // The texts came from newText, so the test gives them back itself, each with the length it was
    // made with.
    for (auto& item : items) px::addin::freeText(item.message, item.messageLength);
}

// Header, then a line per alarm in the store's order; every field quoted, inner quotes
// doubled, CR LF between lines and none after the last.
TEST_F(AlarmFamilyTest, ExportBytes) {
    // The fourth value is the status and the sixth the recurrence, as the bytes below show: 3 and
    // 8 here. The store takes over the pointer and FreeMemory() releases it.
    store.m_alarmList.push_back(makeAlarm({"Say \"hi\"", 7, 5, 3, 1, 8, 1}));
    store.m_alarmList.push_back(makeAlarm({"Lunch, then\r\nnap", 12, 30, 1, 0, 1, 2}));
    EXPECT_EQ(px::csv::text(exportAlarmRecords(store, 0)),
              "\"Message\",\"Time\",\"Recurrence\",\"Status\"\r\n"  // header
              "\"Say \"\"hi\"\"\",\"07:05\",\"8\",\"3\"\r\n"          // quote doubled
              "\"Lunch, then\r\nnap\",\"12:30\",\"1\",\"1\"");       // comma and line break inside
    // The French header; an empty store writes the header alone.
    store.FreeMemory();
    // The offset 1000 selects the French texts, and the accented letters are single bytes. A hex
    // escape swallows any hex digits that follow it, so a changed text with a to f right after the
    // accent would have to be split into two literals.
    EXPECT_EQ(px::csv::text(exportAlarmRecords(store, 1000)),
              "\"Message\",\"Heure\",\"P\xE9riodicit\xE9\",\"Etat\"");
    // A 12-hour clock writes what the import reads back.
    px::setFixedLocale({px::DateOrder::MonthDayYear, "/", ":", 6, false});
    store.m_alarmList.push_back(makeAlarm({"PM", 19, 45, 3, 1, 2, 1}));
    CsvRecords back = px::csv::read(px::csv::text(exportAlarmRecords(store, 0)));
    back.erase(back.begin());
    // The mapping is written out in the order the export uses for its columns, so this checks the
    // times and codes without depending on the header's language.
    auto items = buildAlarmItems(back, {kMessage, kTime, kRecurrence, kStatus}, 100);
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].hour, 19);
    EXPECT_EQ(items[0].minute, 45);
    EXPECT_EQ(items[0].code1, 3);
    EXPECT_EQ(items[0].code2, 2);
    freeAlarmItems(items);
}

// Under every locale Qt offers, the export's times read back as they were written.
TEST_F(AlarmFamilyTest, EveryLocaleReadsItsOwnExport) {
    // Midnight, noon and the minutes around them are where a 12-hour clock goes wrong: hour 0 is
    // written as 12, 12 stays 12, and 13 becomes 1.
    const int times[][2] = {{0, 0}, {0, 5}, {9, 30}, {12, 0}, {12, 59}, {13, 1}, {23, 59}};
    for (const auto& t : times) store.m_alarmList.push_back(makeAlarm({"x", t[0], t[1], 3, 1, 1, 1}));
    for (const auto& [name, locale] : px::test::everyLocale()) {
        px::setFixedLocale(locale);
        CsvRecords back = px::csv::read(px::csv::text(exportAlarmRecords(store, 0)));
        back.erase(back.begin());
        auto items = buildAlarmItems(back, {kMessage, kTime, kRecurrence, kStatus}, 100);
        // A time that failed to read would drop its row and shift the rest, so the count is
        // checked before the rows are paired by index. For the same reason back[i] in the messages
        // below is the text that item i came from.
        ASSERT_EQ(items.size(), std::size(times)) << name;
        for (std::size_t i = 0; i < items.size(); ++i) {
            EXPECT_EQ(items[i].hour, times[i][0]) << name << " " << back[i].Text(1);
            EXPECT_EQ(items[i].minute, times[i][1]) << name << " " << back[i].Text(1);
        }
        freeAlarmItems(items);
    }
}

TEST_F(AlarmFamilyTest, ExportWizardWritesWholeOrKeepsTheOldFile) {
    store.m_alarmList.push_back(makeAlarm({"X", 1, 2, 3, 1, 1, 1}));
    const std::string file = dir().write("out/alarms.csv", "old contents");
    const auto v = alarmVariant(store, 0, ini());
    // Each run builds a new builder and sheet, so nothing entered in the failed attempt carries
    // over into the second.
    auto run = [&] {
        AlarmExportBuilder builder(store, 0);
        CExportSheet sheet(v, &builder);
        // Queued before DoModal() blocks, so it runs once the sheet's own event loop has started.
        QTimer::singleShot(0, &sheet, [&] {
            sheet.next();
            sheet.Page2()->FileEdit()->setText(QString::fromStdString(file));
            sheet.button(QWizard::FinishButton)->click();
            // After a failed write the sheet stays open; without this reject DoModal() would not
            // return.
            if (sheet.isVisible()) sheet.reject();
        });
        return sheet.DoModal();
    };
    // A failed write after Yes to overwrite: the message, and the old file whole.
    messages.answer(px::MsgResult::Yes);
    // The export is 59 bytes, 38 of header, 2 of line end and 19 of data, so a limit of 20 stops
    // the write partway.
    px::test::withFileSizeLimit(20, [&] { run(); });
    EXPECT_EQ(readAll(file), "old contents");
    // The first message is the overwrite question, the second the write error.
    ASSERT_EQ(messages.texts().size(), 2u);
    EXPECT_EQ(messages.texts()[1], "There was an error writing to a file.");
    // The file name is remembered after a successful export alone, as the second run shows.
    EXPECT_TRUE(store.m_strExportFile.empty());
    messages.clear();
    messages.answer(px::MsgResult::Yes);
    run();
    EXPECT_EQ(readAll(file), "\"Message\",\"Time\",\"Recurrence\",\"Status\"\r\n\"X\",\"01:02\",\"1\",\"3\"");
    EXPECT_EQ(store.m_strExportFile, file);
}

TEST_F(AlarmFamilyTest, ImportWizardFromAFileAndFromAnAddress) {
    const std::string csv = "Message,Time,Recurrence,Status\r\nTEA,16:00,1,3\r\nBAD,99:00,1,1";
    px::test::LoopbackHttpServer server;
    server.add("/alarms.csv", px::test::HttpReply(200, csv));
    server.add("/gone.csv", px::test::HttpReply(404, "no"));
    const std::string file = dir().write("in/alarms.csv", csv);
    struct Case {
        std::string name;
        int result;
        std::size_t items;
        std::vector<std::string> messages;
    };
    // The refused row is named, and the other goes in once the user says Yes.
    const std::string refused = "Some rows of the file cannot be imported (1 in all). The first is line 3: its field "
                                "\"Time\" could not be read.\n\nImport the other rows without them?";
    const std::vector<Case> cases = {
        {file, CImportSheet::ID_WIZFINISH, 1, {refused}},
        {server.url("/alarms.csv"), CImportSheet::ID_WIZFINISH, 1, {refused}},
        // A download says which failure it was.
        {server.url("/gone.csv"), CImportSheet::IDCANCEL, 0,
         {"There is no file at this web address: the server answered that it was not found."}},
        {dir().file("in/none.csv"), CImportSheet::IDCANCEL, 0, {"The file could not be found"}},
        {"", CImportSheet::IDCANCEL, 0, {"Please specify a valid file name"}},
    };
    std::filesystem::create_directories(programDir() + "temp");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        messages.clear();
        messages.answer(px::MsgResult::Yes);
        const auto v = alarmVariant(store, 0, ini());
        AlarmImportBuilder builder(v, 100);
        CImportSheet sheet(v, &builder);
        QTimer::singleShot(0, &sheet, [&] {
            sheet.FilePage()->FileEdit()->setText(QString::fromStdString(c.name));
            sheet.next();
            // A source that cannot be read leaves the sheet on the file page. Finish is then not
            // clicked, and the reject below turns the case into IDCANCEL.
            if (sheet.currentPage() == sheet.MappingPage()) sheet.button(QWizard::FinishButton)->click();
            if (sheet.isVisible()) sheet.reject();
        });
        EXPECT_EQ(sheet.DoModal(), c.result);
        EXPECT_EQ(builder.items.size(), c.items);
        if (!builder.items.empty()) {
            EXPECT_EQ(itemText(builder.items[0].message, builder.items[0].messageLength), "TEA");
        }
        EXPECT_EQ(messages.texts(), c.messages);
    }
    // The last good read was the download: the remembered name is the kept temporary file.
    EXPECT_NE(store.m_strImportFile.find("tmp.tmp"), std::string::npos);
    // The three failed cases after the download left the remembered name alone, and the file is
    // still there with its full contents after its sheet is gone.
    EXPECT_EQ(readAll(store.m_strImportFile), csv);
}

TEST_F(AlarmFamilyTest, AddInRoadWithItsAutomaticAnswer) {
    std::filesystem::create_directories(programDir() + "AddIns");
    // The library has to be in the folder before reload(), because loading is what fills the list
    // of available add-ins.
    std::filesystem::copy_file(TEST_IMPORT_ADDIN, programDir() + "AddIns/AlarmImportAddin.so");
    reload();
    ASSERT_EQ(store.m_availableAddIns.size(), 1u);
    QWidget owner;
    bool sawChooser = false, sawData = false;
    // Set up before runAlarmImport(), which blocks in the two dialogs. The flags prove afterwards
    // that both of them really appeared.
    drive({[&](QWidget* w) {
               auto* chooser = qobject_cast<CImportTypeDlg*>(w);
               if (!chooser) return false;
               sawChooser = true;
               EXPECT_EQ(chooser->SourceList()->count(), 2);
               EXPECT_EQ(chooser->SourceList()->item(1)->text(), "Alarm importer");
               chooser->SourceList()->setCurrentRow(1);
               chooser->OkButton()->click();
               return true;
           },
           [&](QWidget* w) {
               auto* data = qobject_cast<CImportDataDlg*>(w);
               if (!data) return false;
               sawData = true;
               EXPECT_EQ(data->List()->RowCount(), 3);
               data->OnSelectAll();
               // OnOK adds the selected rows but leaves the dialog open, so Close has to follow to
               // end it.
               data->OnOK();
               data->CloseButton()->click();
               return true;
           }});
    EXPECT_TRUE(runAlarmImport(&owner, store, 0, ini(), 100));
    EXPECT_TRUE(sawChooser);
    EXPECT_TRUE(sawData);
    // -9 is the fallback for a missing key, so a 1 shows that the choice was really written.
    EXPECT_EQ(px::ini::getInt(ini(), "Import", "ALARM", -9), 1);
    ASSERT_EQ(store.m_alarmList.size(), 3u);
    int armed = 0;
    for (const CAlarm* a : store.m_alarmList) {
        // No alarm keeps the raw code 0; codes 0 and 2 are both stored as 3, which makes two armed
        // alarms out of three.
        EXPECT_NE(a->m_nStatus, 0);
        if (a->m_nStatus == 3) ++armed;
    }
    EXPECT_EQ(armed, 2);  // GYM (code 0) and the one without text (code 2)
    ASSERT_EQ(store.m_autoImportList.size(), 1u);
    EXPECT_EQ(store.m_autoImportList[0]->m_strName, "Alarm importer");

    // The automatic-import dialog shows the source; clearing it removes it.
    bool importRequested = true;
    // importRequested starts as true so that the false checked below must have been written by the
    // call.
    drive({[&](QWidget* w) {
        auto* a = qobject_cast<CAutoImportDlg*>(w);
        if (!a) return false;
        EXPECT_TRUE(a->CheckBox()->isChecked());
        EXPECT_EQ(a->CheckBox()->text(), "Auto import from the current selected source:  Alarm importer");
        a->CheckBox()->setChecked(false);
        a->OkButton()->click();
        return true;
    }});
    // The result is true when the dialog ends with OK and false when it is cancelled, as in the
    // last call of this test.
    EXPECT_TRUE(runAlarmAutoImport(&owner, store, 0, ini(), importRequested));
    EXPECT_FALSE(importRequested);
    EXPECT_TRUE(store.m_autoImportList.empty());
    // Without a source and without an add-in named as the proposal: nothing to check.
    drive({[&](QWidget* w) {
        auto* a = qobject_cast<CAutoImportDlg*>(w);
        if (!a) return false;
        // Depends on the step before, which emptied the list of automatic sources; with one still
        // there the box would be enabled and name it.
        EXPECT_FALSE(a->CheckBox()->isEnabled());
        EXPECT_EQ(a->CheckBox()->text(), "Auto import from the current selected source:  <None Selected>");
        a->CancelButton()->click();
        return true;
    }});
    EXPECT_FALSE(runAlarmAutoImport(&owner, store, 0, ini(), importRequested));
}

}}  // namespace
using PX_UNIT_ID::AlarmFamilyTest;

namespace { namespace PX_UNIT_ID {

// The family's dialogs in the alarm form show their whole texts in every language.
TEST_F(AlarmFamilyTest, EveryFamilyTextShowsWholeInEveryLanguage) {
    uikit::DialogUnits::clearFixedBase();
    // The application font is shared by the whole process, so it is saved here and put back at the
    // end for the tests that follow.
    const QFont savedFont = QApplication::font();
    const std::string csv = dir().write("c.csv", "Message,Time,Recurrence,Status\r\nTEA,16:00,1,3\r\n");
    store.m_alarmList.push_back(makeAlarm({"TEA", 16, 0, 3, 1, 1, 1}));
    auto settle = [] {
        // Handling one round of events can post further ones, such as layout requests, so a few
        // rounds pass before anything is measured.
        for (int i = 0; i < 3; ++i) QApplication::processEvents();
    };
    for (int points : {9, 10, 11}) {
        QApplication::setFont(QFont(QStringLiteral("DejaVu Sans"), points));
        for (int language = 0; language < 5; ++language) {
            // Each language's texts lie 1000 apart, so language 1 gives 1000, the French offset of
            // the export test.
            const int off = language * 1000;
            const auto v = alarmVariant(store, off, ini());
            const std::string pt = ", " + std::to_string(points) + " pt";
            auto check = [&](QWidget& w, const std::string& name) {
                w.show();
                settle();
                // Measured after show and settle, since the controls have their final sizes only
                // once the layout has run. The name carries the point size, and the offset tells
                // the language.
                uikit::test::expectTextsFit(w, name + pt, off);
                // Every key a page marks reaches its controls, in turn where they share it.
                if (points == 9) uikit::test::expectMnemonicsReach(w, name, off);
            };
            {
                CImportTypeDlg dlg(v);
                check(dlg, "Import type");
            }
            {
                CAutoImportDlg dlg(v);
                check(dlg, "Auto Import");
            }
            {
                // Status 3 and recurrence 8 fill the row with "Armed" and a weekday text in the
                // language under test, so the columns have something to be measured against.
                ALARM_ITEM item{};
                item.code1 = 3;
                item.code2 = 8;
                AlarmImportedItems items(store, &item, 1, off, 100);
                CImportDataDlg dlg(v, &items);
                check(dlg, "Imported Data");
                uikit::test::expectColumnsFit(dlg, "Imported Data" + pt, off);
                dlg.done(1);
            }
            {
                AlarmImportBuilder builder(v, 100);
                CImportSheet sheet(v, &builder);
                // The sheet is shown without DoModal(), so it is put on its first page by hand and
                // the test keeps control between the pages.
                sheet.restart();
                check(sheet, "Import file page");
                sheet.FilePage()->FileEdit()->setText(QString::fromStdString(csv));
                // The file must exist and be readable, or the sheet would stay on the file page
                // and that page would be checked twice.
                sheet.next();
                check(sheet, "Import mapping page");
                sheet.hide();
            }
            {
                AlarmExportBuilder builder(store, off);
                CExportSheet sheet(v, &builder);
                sheet.restart();
                check(sheet, "Export page 1");
                sheet.next();
                check(sheet, "Export page 2");
                // Hidden without Finish, so no file is written and the store stays the same for
                // the next language.
                sheet.hide();
            }
        }
    }
    QApplication::setFont(savedFont);
}

}}  // namespace
