// Every road of an import that prunes a store or could move an add-in's last-import time,
// driven as the program drives it: at start-up the store loads with automatic import, its
// add-in (the built module, from the AddIns folder) reads a mail folder of fixture files
// named in the per-user registry, the store merges, prunes and saves; by hand an editor
// runs the add-in's Import and adds what the user chooses. The clock is the test's and
// moves a day and an hour between runs, so every run's time is its own: after each run
// the store file is read back and the add-in's saved last-import time is looked up.
#include <addintest.h>

#include "DatebookDlg.h"

#include <backread/Adding.h>
#include <backread/Imported.h>
#include <corestore/Corestore.h>
#include <datebookstore/Datebookstore.h>
#include <editorcommon/importdatadlg.h>
#include <editorcommon/importtypedlg.h>
#include <dialbook/PhoneData.h>
#include <festostore/Festostore.h>
#include <notestore/Notestore.h>
#include <platform/mailsource.h>
#include <platform/messages.h>
#include <platform/oledate.h>
#include <platform/atomicfile.h>
#include <platform/paths.h>
#include <platform/registry.h>
#include <platform/ini.h>
#include <testenv.h>

#include <QApplication>
#include <QDialog>
#include <QListWidget>

#include <algorithm>
#include <QPushButton>
#include <QLabel>
#include <QTimer>

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace { namespace PX_UNIT_ID {

namespace fs = std::filesystem;
namespace mail = px::mail;
using Names = std::set<std::string>;

// The test's clock (local time as an OLE date), which every add-in and store reads, and
// what it does once at its next reading: the add-ins read it after their store has read
// its file and before the store saves.
double clockNow = 0.0;
std::function<void()> atNextReading;
double testClock() {
    if (atNextReading) std::exchange(atNextReading, nullptr)();
    return clockNow;
}
constexpr double kHour = 1.0 / 24.0;
constexpr double kTenMinutes = 10.0 / (24.0 * 60.0);

// A local OLE moment as iCalendar writes it: the day alone, or the moment in UTC.
std::tm localTm(double when) {
    const auto p = px::splitOleDate(when);
    std::tm tm{};
    tm.tm_year = p->year - 1900;
    tm.tm_mon = p->month - 1;
    tm.tm_mday = p->day;
    tm.tm_hour = p->hour;
    tm.tm_min = p->minute;
    tm.tm_sec = p->second;
    tm.tm_isdst = -1;
    return tm;
}
std::string dayText(double when) {
    std::tm tm = localTm(when);
    char text[16];
    std::strftime(text, sizeof text, "%Y%m%d", &tm);
    return text;
}
std::string utcText(double when) {
    std::tm tm = localTm(when);
    const std::time_t t = std::mktime(&tm);
    std::tm utc{};
    gmtime_r(&t, &utc);
    char text[24];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
    return text;
}
// The items' day: three days after the clock's, so that they lie ahead still when the
// clock has moved on for two runs, and inside a week's window of occurrences. Their
// change time: an hour before the clock.
std::string tomorrow() { return dayText(clockNow + 3.0); }
std::string changed() { return utcText(clockNow - kHour); }

// Items are named by one letter: uid "K", text "Item K".
std::string events(const std::vector<std::string>& ids) {
    std::string t = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\n";
    for (const std::string& id : ids)
        t += "BEGIN:VEVENT\r\nUID:" + id + "\r\nSUMMARY:Item " + id + "\r\nDTSTART:" + tomorrow() +
             "T090000\r\nDTEND:" + tomorrow() + "T100000\r\nLAST-MODIFIED:" + changed() + "\r\nEND:VEVENT\r\n";
    return t + "END:VCALENDAR\r\n";
}
std::string allDayEvents(const std::vector<std::string>& ids) {
    std::string t = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\n";
    for (const std::string& id : ids)
        t += "BEGIN:VEVENT\r\nUID:" + id + "\r\nSUMMARY:Item " + id + "\r\nDTSTART;VALUE=DATE:" + tomorrow() +
             "\r\nLAST-MODIFIED:" + changed() + "\r\nEND:VEVENT\r\n";
    return t + "END:VCALENDAR\r\n";
}
std::string journals(const std::vector<std::string>& ids) {
    std::string t = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\n";
    for (const std::string& id : ids)
        t += "BEGIN:VJOURNAL\r\nUID:" + id + "\r\nDESCRIPTION:Item " + id + "\r\nLAST-MODIFIED:" + changed() +
             "\r\nEND:VJOURNAL\r\n";
    return t + "END:VCALENDAR\r\n";
}
std::string cards(const std::vector<std::string>& ids) {
    std::string t;
    for (const std::string& id : ids)
        t += "BEGIN:VCARD\r\nVERSION:3.0\r\nUID:" + id + "\r\nFN:Item " + id + "\r\nTEL;TYPE=CELL:0170 " + id +
             "\r\nBDAY:19800102\r\nREV:" + changed() + "\r\nEND:VCARD\r\n";
    return t;
}

// What follows "Item " in a stored text: the item's letter.
std::string letterOf(const std::string& text) {
    const std::size_t at = text.find("Item ");
    return at == std::string::npos ? std::string() : text.substr(at + 5, 1);
}

// A store: set up with the add-in as its automatic-import source, then loaded with
// automatic import (run) or only read back. Gives the letters of the imported records.
struct StoreKind {
    int dataType;
    std::function<Names(const std::string& data, bool run, const std::string& addIn)> load;
};

template <class Store, class Load, class Each>
Names loadStore(const std::string& data, bool run, const std::string& addIn, Load load, Each each) {
    Store store;
    store.SetDataPath(data);
    if (!addIn.empty()) {
        load(store, 1, 0);
        for (const CAddInData* d : store.m_availableAutoImportAddIns)
            if (d->m_strLibrary.ends_with(addIn)) store.AddAutoImportAddIn(new CAddInData(*d));
        EXPECT_EQ(store.m_autoImportList.size(), 1u) << addIn;
        EXPECT_EQ(store.SaveData(), 1);
        store.FreeMemory();
    }
    load(store, 0, run ? 1 : 0);
    Names names;
    each(store, [&](const std::string& text) {
        if (!letterOf(text).empty()) names.insert(letterOf(text));
    });
    store.FreeMemory();
    return names;
}

const StoreKind kAppointments{6, [](const std::string& d, bool run, const std::string& a) {
    return loadStore<CDatebookstore>(
        d, run, a, [](CDatebookstore& s, int addIns, int r) { s.LoadData(1, 0, addIns, r, 0); },
        [](CDatebookstore& s, auto add) {
            for (const CDatebook* x : s.m_appointments) add(x->m_strMessage);
        });
}};
const StoreKind kNotes{7, [](const std::string& d, bool run, const std::string& a) {
    return loadStore<CNotestore>(
        d, run, a, [](CNotestore& s, int addIns, int r) { s.LoadData(10, 0, addIns, r, 0); },
        [](CNotestore& s, auto add) {
            for (const CNote* x : s.m_noteList) add(x->m_strText);
        });
}};
const StoreKind kOccasions{9, [](const std::string& d, bool run, const std::string& a) {
    return loadStore<CFestostore>(
        d, run, a, [](CFestostore& s, int addIns, int r) { s.LoadData(10, 0, addIns, r, 0); },
        [](CFestostore& s, auto add) {
            for (const CFesto* x : s.m_occasions) add(x->m_strMessage);
        });
}};
const StoreKind kContacts{10, [](const std::string& d, bool run, const std::string& a) {
    return loadStore<CPhoneData>(
        d, run, a, [](CPhoneData& s, int addIns, int r) { s.LoadData(0, addIns, r, 0); },
        [](CPhoneData& s, auto add) {
            for (const CContact* x : s.m_contactList) add(x->m_strDisplayName);
        });
}};

// The read-back module's pass over an appointment mode: the add-in's items gathered (the
// store pruned and saved), then added to the store as the user's Add does; the add-in is
// told when the pass lets its items go, once they were all added.
const StoreKind kBackreadAppointments{6, [](const std::string& d, bool run, const std::string& a) {
    if (!a.empty()) kAppointments.load(d, false, a);
    if (run) {
        const backread::StoreTarget target{px::paths::withoutSlash(d), 0, 0};
        backread::ImportConfirmation confirm;
        auto items = backread::importAppointments(target, &confirm);
        if (backread::addAppointments(target, std::vector(items.begin(), items.end()))) confirm.settle();
        else confirm.dismiss();
    }
    return kAppointments.load(d, false, "");
}};

struct Road {
    const char* name;
    const char* addIn;
    int clientVersion;
    const StoreKind* store;
    const char* file;  // in the mail folder
    std::string (*items)(const std::vector<std::string>&);
    bool prunes;       // the store removes what the add-in's full list no longer holds
    bool midnight = false;  // the add-in keeps the day's start as its time
};

const Road kRoads[] = {
    {"Outlook appointments", "Outlook.so", 11, &kAppointments, "cal/items.ics", events, true},
    {"Outlook notes", "Outlook.so", 11, &kNotes, "cal/items.ics", journals, false},
    {"Outlook occasions", "Outlook.so", 11, &kOccasions, "cal/items.ics", allDayEvents, false},
    {"Outlook contacts", "Outlook.so", 11, &kContacts, "book/items.vcf", cards, false},
    {"Outlooklegacy appointments", "Outlooklegacy.so", 8, &kAppointments, "cal/items.ics", events, true, true},
    {"Outlooklegacy notes", "Outlooklegacy.so", 8, &kNotes, "cal/items.ics", journals, false},
    {"Outlooklegacy occasions", "Outlooklegacy.so", 8, &kOccasions, "cal/items.ics", allDayEvents, false},
    {"Outlooklegacy contacts", "Outlooklegacy.so", 8, &kContacts, "book/items.vcf", cards, false},
    {"Mailbook contacts", "Mailbook.so", 11, &kContacts, "book/items.vcf", cards, false},
    {"Mailbook occasions", "Mailbook.so", 11, &kOccasions, "book/items.vcf", cards, false},
    {"Backread appointments", "Outlook.so", 11, &kBackreadAppointments, "cal/items.ics", events, true},
};

class Roads : public px::test::TempFolderTest {
protected:
    void SetUp() override {
        TempFolderTest::SetUp();
        for (const char* file : {"Outlook.so", "Outlooklegacy.so", "Mailbook.so"})
            addIns = mailrules::test::installAddIn(programDir(), file);
        clockNow = std::floor(px::oleNow()) + 9 * kHour;
        px::setOleClock(testClock);
    }
    void TearDown() override {
        px::setOleClock(nullptr);
        atNextReading = nullptr;
        TempFolderTest::TearDown();
    }
    // The next run's clock: a day and an hour on, so that no two runs keep one time.
    void nextRun() { clockNow += 1.0 + kHour; }
    // The ids the add-ins' import records hold (a header, a line per id, an end line):
    // what the stores last received.
    int recordIds() const {
        int ids = 0;
        for (const auto& e : fs::directory_iterator(addIns)) {
            if (e.path().filename().string().find("Seen") == std::string::npos || !e.is_regular_file()) continue;
            const std::string text = px::paths::readFile(e.path()).value_or("");
            ids += static_cast<int>(std::count(text.begin(), text.end(), '\n')) - 2;
        }
        return ids;
    }
    void client(const Road& road, const std::string& folder) {
        px::registry::setString(mail::mailKey(), mail::kFolderValue, folder);
        px::registry::setString(mail::mailKey(), mail::kClientVersionValue, std::to_string(road.clientVersion));
    }
    // The add-ins as never run: nothing of theirs beside them but the libraries, and no
    // word in the settings that a record was kept.
    void neverRun() const {
        for (const auto& e : fs::directory_iterator(addIns))
            if (e.path().extension() != ".so") fs::remove(e.path());
        px::ini::deleteSection(px::registry::filePath(), mail::mailKey() + "\\Import records");
    }
    // The record of a kind of an add-in ("OutlookSeen6-0"), for the data folder it keeps.
    std::string recordOf(const std::string& stem) const {
        for (const auto& e : fs::directory_iterator(addIns))
            if (e.path().filename().string().starts_with(stem)) return e.path().string();
        return addIns + stem + ".txt";
    }
    // A road in a folder of its own under the test's: its data folder made, the client
    // set to its mail folder, the add-ins as never run. The data folder.
    std::string freshRoad(const Road& road, const std::string& folder) {
        const std::string data = dir().path() + folder + "data/";
        fs::create_directories(data);
        client(road, dir().path() + folder + "mail");
        neverRun();
        return data;
    }
    void bound(const char* items) {
        if (items) px::registry::setString(mail::mailKey(), mail::kMaxItemsPerFileValue, items);
        else px::registry::deleteValue(mail::mailKey(), mail::kMaxItemsPerFileValue);
    }
    // The road's add-in run by hand as an editor runs it, its settings dialog answered with
    // OK. The items are the caller's when it asks for them; otherwise the editor adds none
    // (the imported-items dialog closed without Add, or the editor closed without saving).
    // The count given; the add-in is to answer `answer` (kImportCut: a reading cut short).
    static void freeRecords(int dataType, void* items, int count) {
        switch (dataType) {
        case px::addin::kAppointments:
            px::addin::freeImportItems(static_cast<_DATEBOOK_IMPORT_ITEM*>(items), count);
            break;
        case px::addin::kNotes: px::addin::freeImportItems(static_cast<_NOTE_IMPORT_ITEM*>(items), count); break;
        case px::addin::kOccasions: px::addin::freeImportItems(static_cast<OCCASION_ITEM*>(items), count); break;
        case px::addin::kContacts: px::addin::freeImportItems(static_cast<_PHONE_IMPORT_ITEM*>(items), count); break;
        default: px::addin::freeItems(items);
        }
    }
    // f(Item*) with a null pointer of the record of the data type, for the typed calls.
    template <class F>
    static void withRecord(int dataType, F f) {
        switch (dataType) {
        case px::addin::kAppointments: f(static_cast<_DATEBOOK_IMPORT_ITEM*>(nullptr)); break;
        case px::addin::kNotes: f(static_cast<_NOTE_IMPORT_ITEM*>(nullptr)); break;
        case px::addin::kOccasions: f(static_cast<OCCASION_ITEM*>(nullptr)); break;
        case px::addin::kContacts: f(static_cast<_PHONE_IMPORT_ITEM*>(nullptr)); break;
        default: ADD_FAILURE() << "no record for type " << dataType;
        }
    }
    int importByHand(const Road& road, void** kept = nullptr, int answer = 1) {
        CAddInData addIn;
        addIn.m_strLibrary = addIns + road.addIn;
        QTimer::singleShot(0, [] {
            if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget())) d->accept();
        });
        void* items = nullptr;
        int count = 0;
        int automatic = 1;
        const int result = px::addin::callImport(addIn, road.store->dataType, 0, &items, &count, &automatic);
        EXPECT_EQ(result, answer) << "by hand";
        if (kept) *kept = items;
        else freeRecords(road.store->dataType, items, count);
        return count;
    }

    std::string addIns;
    px::ScriptedMessages messages;
};

// 1. A whole reading: the item is stored, and the add-in's time moves to the run's.
// 2. By hand, with a new item: the add-in gives it, the editor keeps nothing, the time
//    stays; the next automatic run brings it (its change lies before the run by hand).
// 3. The file grows past the reader's bound (lowered to one item a file) with a new item
//    before the old one: a cut reading, so nothing is pruned and the time stays; the next
//    run by hand names the file.
// 4. Whole again, but the store's own save fails (the disk is full): the failure is told
//    once, the store file and the record stay as they were.
// 5. Whole, saved: both items are in the store file, the time is the run's.
// 6. The item gone from a whole reading: an appointment store removes it.
TEST_F(Roads, ATimeMovesOnlyAfterItsItemsAreSaved) {
    int n = 0;
    for (const Road& road : kRoads) {
        SCOPED_TRACE(road.name);
        const std::string root = dir().path() + "road" + std::to_string(++n) + "/";
        const std::string data = root + "data/";
        const std::string file = "road" + std::to_string(n) + "/mail/" + road.file;
        fs::create_directories(data);
        client(road, root + "mail");
        bound(nullptr);
        // Every road starts with the add-ins never run.
        neverRun();
        dir().write(file, road.items({}));
        EXPECT_EQ(road.store->load(data, false, road.addIn), Names{});

        nextRun();
        dir().write(file, road.items({"K"}));
        EXPECT_EQ(road.store->load(data, true, ""), (Names{"K"}));
        EXPECT_EQ(road.store->load(data, false, ""), (Names{"K"})) << "read back";
        EXPECT_EQ(recordIds(), 1) << "the record moved";

        nextRun();
        dir().write(file, road.items({"B", "K"}));
        EXPECT_GE(importByHand(road), 1);
        EXPECT_EQ(road.store->load(data, false, ""), (Names{"K"})) << "read back";
        EXPECT_EQ(recordIds(), 1) << "the record moved by hand";
        nextRun();
        EXPECT_EQ(road.store->load(data, true, ""), (Names{"B", "K"})) << "brought after the run by hand";
        EXPECT_EQ(recordIds(), 2);

        nextRun();
        dir().write(file, road.items({"P", "B", "K"}));
        bound("1");
        const Names cut = road.store->load(data, true, "");
        EXPECT_TRUE(cut.count("K")) << "pruned on a cut reading";
        EXPECT_TRUE(road.store->load(data, false, "").count("K")) << "read back";
        EXPECT_EQ(recordIds(), 2) << "the record moved on a cut reading";

        // The next run by hand says what cut the automatic one, naming the file, once.
        bound(nullptr);
        messages.clear();
        importByHand(road);
        ASSERT_FALSE(messages.texts().empty());
        EXPECT_EQ(messages.texts()[0].rfind("The last automatic import could not read these files whole", 0), 0u)
            << messages.texts()[0];
        EXPECT_NE(messages.texts()[0].find(road.file), std::string::npos) << messages.texts()[0];
        messages.clear();
        importByHand(road);
        EXPECT_TRUE(messages.texts().empty()) << "told once";

        nextRun();
        const std::string storeFile = [&] {
            for (const auto& e : fs::directory_iterator(data))
                if (e.path().extension() == ".bin") return e.path().string();
            return std::string();
        }();
        ASSERT_FALSE(storeFile.empty());
        const std::string stored = px::paths::readFile(storeFile).value_or("");
        messages.clear();
        px::test::withFileSizeLimit(64, [&] { road.store->load(data, true, ""); });
        // The read-back pass saves the pruned store, then the added items: each failure is
        // told; a store's import saves once.
        if (road.store == &kBackreadAppointments) EXPECT_GE(messages.shown().size(), 1u);
        else EXPECT_EQ(messages.shown().size(), 1u) << "the failed save is told, once";
        EXPECT_EQ(px::paths::readFile(storeFile).value_or(""), stored);
        EXPECT_EQ(recordIds(), 2) << "the record moved without the items saved";

        nextRun();
        EXPECT_EQ(road.store->load(data, true, ""), (Names{"B", "K", "P"}));
        EXPECT_EQ(road.store->load(data, false, ""), (Names{"B", "K", "P"})) << "read back";
        EXPECT_EQ(recordIds(), 3);

        nextRun();
        dir().write(file, road.items({"B", "P"}));
        road.store->load(data, true, "");
        EXPECT_EQ(road.store->load(data, false, "").count("K"), road.prunes ? 0u : 1u) << "read back";
    }
}

// A file synced into the folder late, or put back from a backup, carries a change time
// older than the last import: its item is still brought, since the last reading did not
// have it.
TEST_F(Roads, AnItemArrivingLateWithAnOldChangeTimeIsBrought) {
    int n = 0;
    for (const Road& road : {kRoads[0], kRoads[3], kRoads[4], kRoads[8]}) {
        SCOPED_TRACE(road.name);
        const std::string folder = "late" + std::to_string(++n) + "/";
        const std::string data = freshRoad(road, folder);
        dir().write(folder + "mail/" + road.file, road.items({"K"}));
        road.store->load(data, false, road.addIn);
        nextRun();
        EXPECT_EQ(road.store->load(data, true, ""), (Names{"K"}));
        nextRun();
        dir().write(folder + "mail/" + road.file, road.items({"K"}));
        // Changed two days before the clock: before the last import.
        clockNow -= 2.0;
        const std::string late = road.items({"Q"});
        clockNow += 2.0;
        const std::string lateFile = std::string(road.file).replace(std::string(road.file).find("items"), 5, "late");
        dir().write(folder + "mail/" + lateFile, late);
        EXPECT_EQ(road.store->load(data, true, ""), (Names{"K", "Q"}));
        EXPECT_EQ(road.store->load(data, false, ""), (Names{"K", "Q"})) << "read back";
    }
}

// The appointments editor imports by hand through the real add-in, adds every item and
// then cannot save (its folder is gone at OK); closed without saving. The add-in's time
// stays, the store file holds what it held, and the next start brings the items.
TEST_F(Roads, AnEditorWhoseSaveFailsLeavesTheTimeAndTheNextStartBringsTheItems) {
    const Road& road = kRoads[0];
    const std::string data = dir().path() + "data/";
    fs::create_directories(data);
    client(road, dir().path() + "mail");
    dir().write("mail/" + std::string(road.file), road.items({}));
    road.store->load(data, false, road.addIn);
    nextRun();
    dir().write("mail/" + std::string(road.file), road.items({"K"}));
    EXPECT_EQ(road.store->load(data, true, ""), Names{"K"});
    ASSERT_EQ(recordIds(), 1);
    nextRun();
    dir().write("mail/" + std::string(road.file), road.items({"B", "K"}));
    nextRun();

    CCorestore host;
    host.m_strCurrentModeName = "Appointments";
    auto dlg = std::make_unique<datebook::CDatebookDlg>(px::paths::withoutSlash(data), 0, &host);
    dlg->show();
    // The chooser, the add-in's settings, the imported items: each answered as it opens.
    int step = 0;
    int rows = -1;
    QTimer timer;
    timer.setInterval(5);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        QWidget* w = QApplication::activeModalWidget();
        if (!w) return;
        if (auto* chooser = qobject_cast<CImportTypeDlg*>(w); chooser && step == 0) {
            step = 1;
            chooser->SourceList()->setCurrentRow(1);
            chooser->OkButton()->click();
        } else if (auto* items = qobject_cast<CImportDataDlg*>(w); items && step == 2) {
            step = 3;
            rows = items->List()->RowCount();
            items->OnSelectAll();
            items->AddButton()->click();
            items->CloseButton()->click();
        } else if (auto* settings = qobject_cast<QDialog*>(w);
                   settings && step == 1 && !qobject_cast<CImportTypeDlg*>(w)) {
            step = 2;
            settings->accept();
        }
    });
    timer.start();
    dlg->OnImport();
    timer.stop();
    EXPECT_EQ(step, 3);
    EXPECT_EQ(rows, 2);
    const std::string away = dir().path() + "away";
    fs::rename(data, away);
    messages.clear();
    EXPECT_FALSE(dlg->OnSave());
    EXPECT_FALSE(messages.shown().empty()) << "the failed save is told";
    fs::rename(away, data);
    messages.answer(px::MsgResult::No);
    dlg->OnClose();
    dlg.reset();

    EXPECT_EQ(recordIds(), 1) << "the record moved before the items were saved";
    EXPECT_EQ(road.store->load(data, false, ""), Names{"K"}) << "read back";
    nextRun();
    EXPECT_EQ(road.store->load(data, true, ""), (Names{"B", "K"}));
    EXPECT_EQ(road.store->load(data, false, ""), (Names{"B", "K"})) << "read back";
}

// A mail folder set but gone: the add-in that reads it stays in the editor's chooser,
// and chosen it offers the folder chooser, which names the folder, before anything else
// opens; cancelled, nothing more is asked or said.
TEST_F(Roads, AnAddInWhoseFolderIsGoneIsListedAndOffersToChooseAnother) {
    const std::string data = dir().path() + "data/";
    fs::create_directories(data);
    const std::string gone = dir().path() + "gone";
    const struct {
        const Road* road;
        std::string name;
    } cases[] = {{&kRoads[0], "Microsoft Outlook 2000/XP/2003"}, {&kRoads[4], "Microsoft Outlook 97/98"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.road->name);
        client(*c.road, gone);
        messages.clear();
        CCorestore host;
        host.m_strCurrentModeName = "Appointments";
        auto dlg = std::make_unique<datebook::CDatebookDlg>(px::paths::withoutSlash(data), 0, &host);
        dlg->show();
        std::vector<std::string> listed;
        std::vector<std::string> opened;  // any other window that opened
        bool namesGone = false;
        QTimer timer;
        timer.setInterval(5);
        QObject::connect(&timer, &QTimer::timeout, [&] {
            QWidget* w = QApplication::activeModalWidget();
            if (!w) return;
            if (auto* chooser = qobject_cast<CImportTypeDlg*>(w); chooser && listed.empty()) {
                for (int row = 0; row < chooser->SourceList()->count(); ++row) {
                    listed.push_back(chooser->SourceList()->item(row)->text().toStdString());
                    if (listed.back() == c.name) chooser->SourceList()->setCurrentRow(row);
                }
                chooser->OkButton()->click();
            } else if (auto* other = qobject_cast<QDialog*>(w)) {
                opened.push_back(other->metaObject()->className());
                for (const QLabel* label : other->findChildren<QLabel*>())
                    namesGone = namesGone || label->text().toStdString().find(gone) != std::string::npos;
                other->reject();
            }
        });
        timer.start();
        dlg->OnImport();
        timer.stop();
        EXPECT_NE(std::find(listed.begin(), listed.end(), c.name), listed.end());
        EXPECT_EQ(opened, std::vector<std::string>{"mailrules::FolderChoiceDialog"});
        EXPECT_TRUE(namesGone);
        EXPECT_TRUE(messages.texts().empty());
        dlg->OnClose();
    }
}

// The read-back module's pass whose items the user does not add (the dialog closed
// without Add): the store keeps its file, the add-in its record, and the next pass brings
// the items again; once added and saved, the record moves. Appointments go their own way
// (the store prunes and saves first); notes and contacts the way of every other type.
TEST_F(Roads, ABackreadPassWhoseItemsAreNotAddedKeepsTheTime) {
    struct Pass {
        const Road* road;
        // Gathers the mode's items and adds them when asked: whether they were saved, and
        // how many were gathered.
        std::function<int(const backread::StoreTarget&, backread::ImportConfirmation&, bool add)> run;
    };
    const Pass passes[] = {
        {&kRoads[0],
         [](const backread::StoreTarget& t, backread::ImportConfirmation& confirm, bool add) {
             const auto items = backread::importAppointments(t, &confirm);
             if (add && backread::addAppointments(t, std::vector(items.begin(), items.end()))) confirm.settle();
             return items.size();
         }},
        {&kRoads[1],
         [](const backread::StoreTarget& t, backread::ImportConfirmation& confirm, bool add) {
             const auto items = backread::importNotes(t, &confirm);
             if (add && backread::addNotes(t, std::vector(items.begin(), items.end()))) confirm.settle();
             return items.size();
         }},
        {&kRoads[3],
         [](const backread::StoreTarget& t, backread::ImportConfirmation& confirm, bool add) {
             const auto items = backread::importContacts(t, &confirm);
             if (add && backread::addContacts(t, {std::vector(items.begin(), items.end())})) confirm.settle();
             return items.size();
         }},
    };
    int n = 0;
    for (const Pass& pass : passes) {
        const Road& road = *pass.road;
        SCOPED_TRACE(road.name);
        const std::string folder = "pass" + std::to_string(++n) + "/";
        const std::string data = freshRoad(road, folder);
        dir().write(folder + "mail/" + road.file, road.items({}));
        road.store->load(data, false, road.addIn);
        const backread::StoreTarget target{px::paths::withoutSlash(data), 0, 0};
        nextRun();
        dir().write(folder + "mail/" + road.file, road.items({"K"}));
        {
            backread::ImportConfirmation confirm;
            EXPECT_GE(pass.run(target, confirm, false), 1);
        }
        EXPECT_EQ(recordIds(), 0) << "the record moved before the items were added";
        EXPECT_EQ(road.store->load(data, false, ""), Names{}) << "read back";
        nextRun();
        backread::ImportConfirmation confirm;
        EXPECT_GE(pass.run(target, confirm, true), 1) << "brought again";
        confirm.give();
        EXPECT_EQ(recordIds(), 1);
        EXPECT_EQ(road.store->load(data, false, ""), Names{"K"});
    }
}

// By hand, one file that cannot be read whole no longer refuses the folder: the run hands
// over every item read whole (those of the bad file too, when they were whole), answers
// that its reading was cut (so an editor removes nothing on its account), names the file
// and why, and the store file is untouched. The good file holds K and N, the bad one B.
TEST_F(Roads, ByHandACutReadingImportsWhatWasReadWhole) {
    struct Case {
        const char* what;
        const Road* road;
        const char* badFile;  // under the mail folder
        std::function<void(const std::string& path)> make;
        const char* why;
        Names given;
    };
    const Road& appointments = kRoads[0];
    const Road& contacts = kRoads[3];
    const Road& legacyNotes = kRoads[5];
    const Road& mailbook = kRoads[8];
    // Each makes the bad file, given its path under the test's folder.
    const auto write = [this](std::string text) {
        return [this, text](const std::string& path) { dir().write(path, text); };
    };
    const auto folder = [this](const std::string& path) { fs::create_directories(dir().path() + path + "/inside"); };
    const std::string typo = events({"B"});
    std::string todo = journals({"B"});
    todo.insert(todo.rfind("END:VCALENDAR"), "BEGIN:VTODO\r\nSUMMARY:t\r\nEND:VTOOD\r\n");
    const Case cases[] = {
        {"stray folder among calendars", &appointments, "cal/x.ics", folder, "not a file", {"K", "N"}},
        {"END typo in a calendar", &appointments, "cal/x.ics",
         write(typo.substr(0, typo.size() - 2) + "D\r\n"), "BEGIN and END lines do not match", {"B", "K", "N"}},
        {"misspelt to-do END beside notes", &legacyNotes, "cal/x.ics",
         write(todo),
         "BEGIN and END lines do not match", {"B", "K", "N"}},
        {"card file with no card", &contacts, "book/x.vcf", write("FN:nobody\r\n"), "holds no item", {"K", "N"}},
        {"stray folder among cards", &mailbook, "book/x.vcf", folder, "not a file", {"K", "N"}},
        {"card file with no card, address book", &mailbook, "book/x.vcf", write("FN:nobody\r\n"),
         "holds no item", {"K", "N"}},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Road& road = *c.road;
        const std::string folder = "hand" + std::to_string(++n) + "/";
        const std::string root = dir().path() + folder;
        const std::string data = freshRoad(road, folder);
        dir().write("hand" + std::to_string(n) + "/mail/" + road.file, road.items({"K"}));
        road.store->load(data, false, road.addIn);
        nextRun();
        EXPECT_EQ(road.store->load(data, true, ""), (Names{"K"}));
        const std::string storeFile = [&] {
            for (const auto& e : fs::directory_iterator(data))
                if (e.path().extension() == ".bin") return e.path().string();
            return std::string();
        }();
        const std::string stored = px::paths::readFile(storeFile).value_or("");

        dir().write("hand" + std::to_string(n) + "/mail/" + road.file, road.items({"K", "N"}));
        const std::string bad = root + "mail/" + c.badFile;
        c.make("hand" + std::to_string(n) + "/mail/" + c.badFile);
        messages.clear();
        void* items = nullptr;
        const int count = importByHand(road, &items, px::addin::kImportCut);
        Names given;
        for (int i = 0; i < count; ++i) {
            switch (road.store->dataType) {
            case px::addin::kAppointments: {
                const auto& it = static_cast<_DATEBOOK_IMPORT_ITEM*>(items)[i];
                given.insert(letterOf(px::addin::itemText(it.message, it.messageLength)));
                break;
            }
            case px::addin::kNotes: {
                const auto& it = static_cast<_NOTE_IMPORT_ITEM*>(items)[i];
                given.insert(letterOf(px::addin::itemText(it.text, it.textLength)));
                break;
            }
            case px::addin::kContacts: {
                const auto& it = static_cast<_PHONE_IMPORT_ITEM*>(items)[i];
                given.insert(letterOf(px::addin::itemText(it.name, it.nameLength)));
                break;
            }
            }
        }
        freeRecords(road.store->dataType, items, count);
        EXPECT_EQ(given, c.given);
        ASSERT_FALSE(messages.texts().empty());
        const std::string said = messages.texts()[0];
        EXPECT_EQ(said.rfind("Some files could not be read whole. Every item read whole is imported, and nothing "
                             "is removed.", 0), 0u) << said;
        EXPECT_NE(said.find(bad + "\": "), std::string::npos) << said;
        EXPECT_NE(said.find(c.why), std::string::npos) << said;
        EXPECT_EQ(px::paths::readFile(storeFile).value_or(""), stored) << "the store was touched";
        EXPECT_EQ(road.store->load(data, false, ""), (Names{"K"})) << "read back";
    }
}

// A program killed (kill -9) at any moment of the start-up import loses nothing: the next
// clean start has every item in the store. The items changed before the time a run
// would save, so a time moved before their save would leave them behind for good.
TEST_F(Roads, AProgramKilledDuringTheImportLosesNothing) {
    const Road& road = kRoads[0];
    const std::string data = dir().path() + "data/";
    fs::create_directories(data);
    client(road, dir().path() + "mail");
    std::vector<std::string> ids;
    for (char c = 'A'; c <= 'Z'; ++c) ids.push_back(std::string(1, c));
    // Many small files make the reading take a while; the items are in the last one.
    for (int i = 0; i < 400; ++i) dir().write("mail/cal/filler" + std::to_string(i) + ".ics", journals({}));
    dir().write("mail/cal/z-items.ics", road.items(ids));
    const Names all(ids.begin(), ids.end());
    for (int delayMs : {0, 2, 5, 10, 20, 40, 80, 160}) {
        SCOPED_TRACE(delayMs);
        // From nothing: no store file, no import record.
        for (const auto& e : fs::directory_iterator(data))
            if (e.path().extension() == ".bin") fs::remove(e.path());
        neverRun();
        road.store->load(data, false, road.addIn);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            for (;;) road.store->load(data, true, "");
            _exit(0);
        }
        usleep(static_cast<useconds_t>(delayMs) * 1000);
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        EXPECT_TRUE(WIFSIGNALED(status));
        // The next clean start.
        EXPECT_EQ(road.store->load(data, true, ""), all);
        EXPECT_EQ(road.store->load(data, false, ""), all) << "read back";
    }
}

// A program killed at chosen moments of an import by hand and of the editor's save that
// follows: after the add-in gave its items, after they were added to the editor's store,
// after that store was saved. Their changes lie before the run by hand and after the last
// automatic import; the next start has every item.
TEST_F(Roads, AProgramKilledDuringAnImportByHandLosesNothing) {
    int n = 0;
    for (const Road& road : {kRoads[0], kRoads[4], kRoads[8]}) {
        for (int moment : {0, 1, 2}) {
            if (moment > 0 && road.store != &kAppointments) continue;
            SCOPED_TRACE(std::string(road.name) + " at moment " + std::to_string(moment));
            const std::string folder = "kill" + std::to_string(++n) + "/";
            const std::string data = freshRoad(road, folder);
            dir().write(folder + "mail/" + road.file, road.items({}));
            road.store->load(data, false, road.addIn);
            nextRun();
            road.store->load(data, true, "");
            nextRun();
            dir().write(folder + "mail/" + road.file, road.items({"K", "L"}));
            nextRun();
            std::fflush(nullptr);
            const pid_t child = fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                void* items = nullptr;
                const int count = importByHand(road, &items);
                if (moment >= 1) {
                    CDatebookstore store;
                    store.SetDataPath(data);
                    store.LoadData(1, 0, 0, 0, 0);
                    store.AddImportData(static_cast<_DATEBOOK_IMPORT_ITEM*>(items), count, 0, 1);
                    if (moment >= 2) store.SaveData();
                }
                raise(SIGKILL);
                _exit(0);
            }
            int status = 0;
            waitpid(child, &status, 0);
            EXPECT_TRUE(WIFSIGNALED(status));
            nextRun();
            EXPECT_EQ(road.store->load(data, true, ""), (Names{"K", "L"}));
            EXPECT_EQ(road.store->load(data, false, ""), (Names{"K", "L"})) << "read back";
        }
    }
}

// A cancellation kept as a file of its own (a cancelled invitation, METHOD:CANCEL with the
// event's UID) takes the appointment out of the store at the next automatic run.
TEST_F(Roads, ACancellationInAFileOfItsOwnTakesTheAppointmentOut) {
    int n = 0;
    for (const Road& road : kRoads) {
        if (!road.prunes) continue;
        SCOPED_TRACE(road.name);
        const std::string folder = "cancel" + std::to_string(++n) + "/";
        const std::string data = freshRoad(road, folder);
        dir().write(folder + "mail/cal/items.ics", events({"B", "K"}));
        EXPECT_EQ(road.store->load(data, false, road.addIn), Names{});
        nextRun();
        EXPECT_EQ(road.store->load(data, true, ""), (Names{"B", "K"}));

        nextRun();
        dir().write(folder + "mail/cal/k-cancelled.ics",
                    "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nMETHOD:CANCEL\r\nBEGIN:VEVENT\r\nUID:K\r\nSEQUENCE:1\r\n"
                    "SUMMARY:Item K\r\nDTSTART:" + tomorrow() + "T090000\r\nLAST-MODIFIED:" + changed() +
                    "\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n");
        road.store->load(data, true, "");
        EXPECT_EQ(road.store->load(data, false, ""), (Names{"B"})) << "read back";
    }
}

// Changes found by content whatever the clocks say. Each case starts from a store that
// holds K at 13:00, U at 09:00 and R at 10:00 from one automatic run, then changes the
// source (K moved to 17:00, R gone) with change times from before that run, does what
// the case does around the next run, and runs on; after each run the store file is read
// back ("K13" is K at 13:00) and the ids the add-in kept are counted.
TEST_F(Roads, ChangesArriveWhateverTheClocksAndTheRecordSay) {
    using Stored = std::set<std::string>;
    const Road& road = kRoads[0];
    const auto readBack = [](const std::string& data) {
        Stored stored;
        CDatebookstore store;
        store.SetDataPath(data);
        store.LoadData(1, 0, 0, 0, 0);
        for (const CDatebook* a : store.m_appointments)
            if (!letterOf(a->m_strMessage).empty())
                stored.insert(letterOf(a->m_strMessage) +
                              std::to_string(a->m_dtDateTime.parts() ? a->m_dtDateTime.parts()->hour : -1));
        store.FreeMemory();
        return stored;
    };
    struct Item {
        const char* id;
        int hour;
    };
    struct Case {
        const char* name;
        // Around the second run: before it (with the test's folders), after it.
        std::function<void(const std::string& root, const std::string& data)> before, after;
        Stored second, third;
        int keptAfterSecond;  // ids in the add-in's record
        std::size_t told;     // boxes shown by the second run
    };
    const std::string recordName = "OutlookSeen6-0";
    const auto spoilRecord = [&](std::function<void(const std::string&)> spoil) {
        return [this, spoil, recordName](const std::string&, const std::string&) { spoil(recordOf(recordName)); };
    };
    const Case cases[] = {
        {"moved at the source, nothing else", nullptr, nullptr, {"K17", "U9"}, {"K17", "U9"}, 2, 0},
        {"a staged folder renamed into place, its files' times kept",
         [&](const std::string& root, const std::string&) {
             fs::rename(root + "mail/cal", root + "staged");
             fs::rename(root + "staged", root + "mail/cal");
             fs::last_write_time(root + "mail/cal/items.ics", fs::file_time_type::clock::now() - std::chrono::hours(48));
         },
         nullptr, {"K17", "U9"}, {"K17", "U9"}, 2, 0},
        {"the clock set back", [](const std::string&, const std::string&) { clockNow -= 1.5; }, nullptr,
         {"K17", "U9"}, {"K17", "U9"}, 2, 0},
        {"the clock set forward for one run, then right",
         [](const std::string&, const std::string&) { clockNow += 30.0; },
         [](const std::string&, const std::string&) { clockNow -= 30.0; }, {"K17", "U9"}, {"K17", "U9"}, 2, 0},
        {"the zone changed from Berlin to New York",
         [](const std::string&, const std::string&) {
             setenv("TZ", "America/New_York", 1);
             tzset();
         },
         nullptr, {"K17", "U9"}, {"K17", "U9"}, 2, 0},
        // A damaged record removes nothing: R, gone meanwhile, is named by no record again
        // and stays.
        {"the record emptied", spoilRecord([](const std::string& r) { px::saveFileAtomic(r, ""); }), nullptr,
         {"K17", "U9", "R10"}, {"K17", "U9", "R10"}, 2, 1},
        {"the record garbled",
         spoilRecord([](const std::string& r) {
             std::string t = px::paths::readFile(r).value_or("");
             t[t.size() / 2] ^= 0x21;
             px::saveFileAtomic(r, t);
         }),
         nullptr, {"K17", "U9", "R10"}, {"K17", "U9", "R10"}, 2, 1},
        {"the record with CR LF line ends",
         spoilRecord([](const std::string& r) {
             std::string crlf;
             for (char c : px::paths::readFile(r).value_or("")) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
             px::saveFileAtomic(r, crlf);
         }),
         nullptr, {"K17", "U9"}, {"K17", "U9"}, 2, 0},
        {"a folder in the record's place",
         spoilRecord([](const std::string& r) {
             fs::remove(r);
             fs::create_directory(r);
         }),
         [this, recordName](const std::string&, const std::string&) { fs::remove(recordOf(recordName)); },
         {"K17", "U9", "R10"}, {"K17", "U9", "R10"}, 0, 2},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string root = dir().path() + "clock" + std::to_string(++n) + "/";
        const std::string data = root + "data/";
        fs::create_directories(data);
        client(road, root + "mail");
        bound(nullptr);
        setenv("TZ", "Europe/Berlin", 1);
        tzset();
        neverRun();
        // The items' day lies well ahead of every clock the case sets; their change time
        // before the first run.
        const double day = std::floor(clockNow) + 40.0;
        const std::string lastModified = utcText(clockNow - 1.0);
        const auto write = [&](const std::vector<Item>& items) {
            std::string t = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\n";
            for (const Item& i : items)
                t += "BEGIN:VEVENT\r\nUID:" + std::string(i.id) + "\r\nSUMMARY:Item " + i.id + "\r\nDTSTART:" +
                     dayText(day) + "T" + (i.hour < 10 ? "0" : "") + std::to_string(i.hour) + "0000\r\nLAST-MODIFIED:" +
                     lastModified + "\r\nEND:VEVENT\r\n";
            dir().write("clock" + std::to_string(n) + "/mail/cal/items.ics", t + "END:VCALENDAR\r\n");
        };
        write({{"K", 13}, {"U", 9}, {"R", 10}});
        road.store->load(data, false, road.addIn);
        nextRun();
        road.store->load(data, true, "");
        ASSERT_EQ(readBack(data), (Stored{"K13", "U9", "R10"}));
        ASSERT_EQ(recordIds(), 3);

        write({{"K", 17}, {"U", 9}});
        nextRun();
        if (c.before) c.before(root, data);
        messages.clear();
        road.store->load(data, true, "");
        EXPECT_EQ(readBack(data), c.second) << "read back after the second run";
        EXPECT_EQ(recordIds(), c.keptAfterSecond);
        EXPECT_EQ(messages.shown().size(), c.told) << (messages.texts().empty() ? "" : messages.texts()[0]);
        if (c.after) c.after(root, data);
        nextRun();
        road.store->load(data, true, "");
        EXPECT_EQ(readBack(data), c.third) << "read back after the third run";
        EXPECT_EQ(recordIds(), 2);
    }
    unsetenv("TZ");
    tzset();
}

// A user's deletion in the store stays until the source changes the item; an item that
// comes late with an old change time, whose store save fails, comes at the next run.
TEST_F(Roads, ADeletionStaysUntilTheSourceChangesAndAFailedSaveBringsTheItemAgain) {
    const Road& road = kRoads[0];
    const std::string data = dir().path() + "data/";
    fs::create_directories(data);
    client(road, dir().path() + "mail");
    dir().write("mail/cal/items.ics", events({"K", "U"}));
    road.store->load(data, false, road.addIn);
    nextRun();
    EXPECT_EQ(road.store->load(data, true, ""), (Names{"K", "U"}));
    const std::string itemsText = px::paths::readFile(dir().path() + "mail/cal/items.ics").value_or("");
    // Written now, so changed before every run that follows.
    const std::string late = events({"Q"});
    {
        CDatebookstore store;
        store.SetDataPath(data);
        store.LoadData(1, 0, 0, 0, 0);
        std::erase_if(store.m_appointments, [](CDatebook* a) {
            if (letterOf(a->m_strMessage) != "U") return false;
            delete a;
            return true;
        });
        ASSERT_EQ(store.SaveData(), 1);
        store.FreeMemory();
    }
    // The runs that follow move the clock an hour each: the items lie a few days ahead.
    clockNow += kHour;
    dir().write("mail/cal/items.ics", itemsText);
    EXPECT_EQ(road.store->load(data, true, ""), (Names{"K"})) << "deleted by the user, unchanged at the source";

    // A late file: an item changed days before the last run, first seen now; the store's
    // save fails (its folder is gone when the add-in reads the clock).
    clockNow += kHour;
    dir().write("mail/cal/late.ics", late);
    const std::string away = dir().path() + "away";
    atNextReading = [&] { fs::rename(data, away); };
    road.store->load(data, true, "");
    fs::rename(away, data);
    EXPECT_EQ(road.store->load(data, false, ""), (Names{"K"})) << "read back after the failed save";
    EXPECT_EQ(recordIds(), 2) << "K, and U deleted here";
    clockNow += kHour;
    EXPECT_EQ(road.store->load(data, true, ""), (Names{"K", "Q"})) << "the late item comes after the failed save";

    // U changed at the source: it comes again.
    clockNow += kHour;
    std::string changedU = itemsText;
    changedU.replace(changedU.find("SUMMARY:Item U"), 14, "SUMMARY:Item U, moved");
    dir().write("mail/cal/items.ics", changedU);
    EXPECT_EQ(road.store->load(data, true, ""), (Names{"K", "Q", "U"}));
    EXPECT_EQ(road.store->load(data, false, ""), (Names{"K", "Q", "U"})) << "read back";
    EXPECT_EQ(recordIds(), 3);
}



// An imported appointment as the store file holds it: its message, its day after the
// first run's and its hour ("Team sync 2@10").
std::set<std::string> storedAppointments(const std::string& data, double firstDay) {
    std::set<std::string> stored;
    CDatebookstore store;
    store.SetDataPath(data);
    store.LoadData(1, 0, 0, 0, 0);
    for (const CDatebook* a : store.m_appointments) {
        const auto p = a->m_dtDateTime.parts();
        if (!p || a->m_strSourceId.empty()) continue;  // the store's own samples
        const int day = static_cast<int>(std::floor(a->m_dtDateTime.value) - firstDay);
        stored.insert(a->m_strMessage + " " + std::to_string(day) + "@" + std::to_string(p->hour));
    }
    store.FreeMemory();
    return stored;
}

// Changes the store file as the user does in the editor: f on its appointments.
void editStore(const std::string& data, const std::function<void(CObjectList<CDatebook>&)>& f) {
    CDatebookstore store;
    store.SetDataPath(data);
    store.LoadData(1, 0, 0, 0, 0);
    f(store.m_appointments);
    EXPECT_EQ(store.SaveData(), 1);
    store.FreeMemory();
}

std::string vevent(const std::string& uid, const std::string& summary, double day, int hour,
                   const std::string& more = {}) {
    char start[32];
    std::snprintf(start, sizeof start, "T%02d0000", hour);
    return "BEGIN:VEVENT\r\nUID:" + uid + "\r\nSUMMARY:" + summary + "\r\nDTSTART:" + dayText(day) + start +
           "\r\nLAST-MODIFIED:" + utcText(clockNow - kHour) + "\r\n" + more + "END:VEVENT\r\n";
}
std::string calendar(const std::string& events, const std::string& method = {}) {
    return "BEGIN:VCALENDAR\r\nVERSION:2.0\r\n" + (method.empty() ? "" : "METHOD:" + method + "\r\n") + events +
           "END:VCALENDAR\r\n";
}

// What an import removes or brings again is decided by each item's own identity (its
// source, its id, for an occurrence its moment in the series), each row a few automatic
// runs through the built add-in and store, each run followed by a read-back of the store
// file ("Team sync 2@10": the message, the day after the first run's, the hour) and of the
// add-in's record.
TEST_F(Roads, WhatAnImportRemovesOrBringsAgainIsDecidedByIdentity) {
    struct Step {
        // Before the run: the source, the store, the record, the clock, as the row says.
        std::function<void(const std::string& root, const std::string& data)> before;
        std::set<std::string> stored;  // read back after the run
        std::size_t told = 0;          // boxes the run showed
    };
    struct Row {
        const char* name;
        std::vector<Step> steps;
        std::string data2 = {};  // a second data folder the row's steps may use
    };
    const auto source = [this](const std::string& root, const std::string& text) {
        const std::string rel = root.substr(dir().path().size());
        dir().write(rel + "mail/cal/items.ics", text);
    };
    const auto recordFiles = [this] {
        std::vector<std::string> files;
        for (const auto& e : fs::directory_iterator(addIns))
            if (e.path().filename().string().starts_with("OutlookSeen6-0")) files.push_back(e.path().filename());
        std::sort(files.begin(), files.end());
        return files;
    };
    double day0 = 0.0;  // the first run's day; the items lie ahead of it
    const auto d = [&](int n) { return day0 + n; };
    const std::string daily5 = "RRULE:FREQ=DAILY;COUNT=5\r\n";
    const std::vector<Row> rows = {
        {"a cancelled occurrence beside another event of the same text at its moment",
         {{[&](const std::string& root, const std::string&) {
               source(root, calendar(vevent("S", "Team sync", d(1), 10, daily5) +
                                     vevent("N", "Team sync notes", d(2), 10)));
           },
           {"Team sync 1@10", "Team sync 2@10", "Team sync 3@10", "Team sync 4@10", "Team sync 5@10",
            "Team sync notes 2@10"}},
          {[&](const std::string& root, const std::string&) {
               dir().write(root.substr(dir().path().size()) + "mail/cal/cancel.ics",
                           calendar(vevent("S", "Team sync", d(2), 10, "RECURRENCE-ID:" + dayText(d(2)) +
                                                                         "T100000\r\nSEQUENCE:1\r\n"),
                                    "CANCEL"));
           },
           {"Team sync 1@10", "Team sync 3@10", "Team sync 4@10", "Team sync 5@10", "Team sync notes 2@10"}}}},
        {"a series moved from 10:00 to 11:00 beside an event of its text at its old moment",
         {{[&](const std::string& root, const std::string&) {
               source(root, calendar(vevent("S", "Standup", d(1), 10, "RRULE:FREQ=DAILY;COUNT=2\r\n") +
                                     vevent("E", "Standup", d(1), 10)));
           },
           {"Standup 1@10", "Standup 2@10"}},  // the event and the first occurrence are one text and moment
          {[&](const std::string& root, const std::string&) {
               source(root, calendar(vevent("S", "Standup", d(1), 11, "RRULE:FREQ=DAILY;COUNT=2\r\n") +
                                     vevent("E", "Standup", d(1), 10)));
           },
           {"Standup 1@10", "Standup 1@11", "Standup 2@11"}}}},
        {"an appointment another source brought",
         {{[&](const std::string& root, const std::string& data) {
               source(root, calendar(vevent("K", "Item K", d(1), 9)));
               editStore(data, [&](CObjectList<CDatebook>& list) {
                   auto* a = new CDatebook;
                   a->m_strMessage = "Legacy 78";
                   a->m_dtDateTime = {d(2) + 9 * kHour, px::DateStatus::Valid};
                   a->m_strSourceId = "legacy-78";
                   list.push_back(a);
               });
           },
           {"Item K 1@9", "Legacy 78 2@9"}},
          {[&](const std::string& root, const std::string&) { source(root, calendar(vevent("K", "Item K", d(1), 10))); },
           {"Item K 1@10", "Legacy 78 2@9"}}}},
        {"an occurrence deleted and one edited here, the clock a day on",
         {{[&](const std::string& root, const std::string&) {
               source(root, calendar(vevent("S", "Walk", d(1), 10, "RRULE:FREQ=DAILY;COUNT=9\r\n")));
           },
           {"Walk 1@10", "Walk 2@10", "Walk 3@10", "Walk 4@10", "Walk 5@10", "Walk 6@10"}},
          {[&](const std::string&, const std::string& data) {
               editStore(data, [](CObjectList<CDatebook>& list) {
                   for (auto it = list.begin(); it != list.end();) {
                       CDatebook* a = *it;
                       const int day = static_cast<int>(std::floor(a->m_dtDateTime.value) - std::floor(clockNow));
                       if (day == 2) {
                           delete a;
                           it = list.erase(it);
                           continue;
                       }
                       if (day == 3) a->m_strMessage = "Walk with Ann";
                       ++it;
                   }
               });
               clockNow += 1.0;  // the window moves a day: day 7 comes into it, day 1 is past
           },
           {"Walk with Ann 3@10", "Walk 4@10", "Walk 5@10", "Walk 6@10", "Walk 7@10"}},
          {[&](const std::string&, const std::string&) { clockNow += 1.0; },
           {"Walk with Ann 3@10", "Walk 4@10", "Walk 5@10", "Walk 6@10", "Walk 7@10", "Walk 8@10"}}}},
        {"the record removed",
         {{[&](const std::string& root, const std::string&) {
               source(root, calendar(vevent("K", "Item K", d(1), 9) + vevent("U", "Item U", d(1), 10)));
           },
           {"Item K 1@9", "Item U 1@10"}},
          {[&](const std::string&, const std::string& data) {
               editStore(data, [](CObjectList<CDatebook>& list) {
                   std::erase_if(list, [](CDatebook* a) { return a->m_strMessage == "Item U" && (delete a, true); });
               });
               fs::remove(recordOf("OutlookSeen6-0"));
           },
           {"Item K 1@9"}, 1},
          {[&](const std::string& root, const std::string&) {
               source(root, calendar(vevent("K", "Item K", d(1), 11) + vevent("U", "Item U", d(1), 10)));
           },
           {"Item K 1@11"}}}},
        {"the previous version's ids file",
         {{[&](const std::string& root, const std::string&) {
               source(root, calendar(vevent("K", "Item K", d(1), 9) + vevent("U", "Item U", d(1), 10) +
                                     vevent("G", "Item G", d(1), 12)));
           },
           {"Item G 1@12", "Item K 1@9", "Item U 1@10"}},
          {[&](const std::string& root, const std::string& data) {
               editStore(data, [](CObjectList<CDatebook>& list) {
                   std::erase_if(list, [](CDatebook* a) { return a->m_strMessage == "Item U" && (delete a, true); });
               });
               // As the previous version left it: one id a line, under the name without the
               // data folder; G has gone from the source since.
               fs::remove(recordOf("OutlookSeen6-0"));
               px::saveFileAtomic(addIns + "OutlookSeen6-0.txt", "K\nU\nG\n");
               source(root, calendar(vevent("K", "Item K", d(1), 9) + vevent("U", "Item U", d(1), 10)));
           },
           {"Item K 1@9"}}}},
        {"two data folders",
         {{[&](const std::string& root, const std::string&) {
               source(root, calendar(vevent("K", "Item K", d(1), 9) + vevent("U", "Item U", d(1), 10)));
           },
           {"Item K 1@9", "Item U 1@10"}},
          {nullptr, {"Item K 1@9", "Item U 1@10"}},  // the second folder's first run
          {nullptr, {"Item K 1@9", "Item U 1@10"}}},
         "data2/"},
    };
    int n = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::string folder = "identity" + std::to_string(++n) + "/";
        const std::string root = dir().path() + folder;
        const std::string data = freshRoad(kRoads[0], folder);
        const std::string data2 = root + row.data2;
        if (!row.data2.empty()) fs::create_directories(data2);
        day0 = std::floor(clockNow);
        source(root, calendar(""));
        kRoads[0].store->load(data, false, "Outlook.so");
        if (!row.data2.empty()) kRoads[0].store->load(data2, false, "Outlook.so");
        int step = 0;
        for (const Step& s : row.steps) {
            SCOPED_TRACE(step);
            // The two-folder row runs folder A, then B, then A again.
            const std::string& runIn = !row.data2.empty() && step == 1 ? data2 : data;
            if (s.before) s.before(root, runIn);
            messages.clear();
            clockNow += kHour;  // the rows move the days themselves
            kRoads[0].store->load(runIn, true, "");
            EXPECT_EQ(storedAppointments(runIn, day0), s.stored) << "read back";
            EXPECT_EQ(messages.shown().size(), s.told) << (messages.texts().empty() ? "" : messages.texts()[0]);
            ++step;
        }
        if (!row.data2.empty()) {
            EXPECT_EQ(recordFiles().size(), 2u) << "a record for each data folder";
        } else {
            ASSERT_EQ(recordFiles().size(), 1u);
            EXPECT_FALSE(recordFiles()[0] == "OutlookSeen6-0.txt") << "the record of the data folder";
        }
    }
}

// The address-book add-in's settings with the job title kept in a contact's notes.
const std::string kJobTitleInNotes = std::string("\x01\x00"                          // version 1
                                                 "\0\0\0\0\0\0\0\0"            // the two kept flags
                                                 "\0\0\0\0"                        // include company: no
                                                 "\0\0\0\0"                        // include e-mail: no
                                                 "\x01\0\0\0"                      // include job title
                                                 "\0\0\0\0"                        // include address: no
                                                 "\0\0\0\0\0\0\0\0\0\0\0\x40"  // contacts: valid, 2.0
                                                 "\0\0\0\0\0\0\0\0\0\0\0\x40"  // occasions: valid, 2.0
                                                 "\0\0\0\0",                       // the closing int32 0
                                                 54);

// For each add-in and kind, one field the store keeps changed at a time between
// confirmed automatic runs: the item is taken again; unchanged, it is not.
TEST_F(Roads, AKeptFieldChangedBetweenConfirmedRunsBringsTheItem) {
    const auto event = [](const std::string& summary, const std::string& more) {
        return calendar(vevent("K", summary, std::floor(clockNow) + 3, 9, more));
    };
    const auto card = [](const std::string& tel, const std::string& more) {
        return "BEGIN:VCARD\r\nVERSION:3.0\r\nUID:K\r\nFN:Item K\r\nTEL;TYPE=CELL:" + tel + "\r\n" + more +
               "REV:" + utcText(clockNow - kHour) + "\r\nEND:VCARD\r\n";
    };
    const auto occasion = [](int days) {
        return calendar("BEGIN:VEVENT\r\nUID:K\r\nSUMMARY:Item K\r\nDTSTART;VALUE=DATE:" +
                        dayText(std::floor(clockNow) + days) + "\r\nLAST-MODIFIED:" + utcText(clockNow - kHour) +
                        "\r\nEND:VEVENT\r\n");
    };
    const auto alarm = [](int minutes) {
        return "BEGIN:VALARM\r\nACTION:DISPLAY\r\nTRIGGER:-PT" + std::to_string(minutes) + "M\r\nEND:VALARM\r\n";
    };
    struct Row {
        const char* name;
        const Road* road;
        std::string before, after;
        const char* settingsFile = nullptr;  // the add-in's settings, written beside it
        std::string settings = {};
    } rows[] = {
        {"Outlook appointment, its reminder 15 to 60 minutes", &kRoads[0], event("Item K", alarm(15)),
         event("Item K", alarm(60))},
        {"Outlook contact, a number's digits", &kRoads[3], card("0170 111", ""), card("0170 112", "")},
        {"Mailbook contact, a number's digits", &kRoads[8], card("0170 111", ""), card("0170 112", "")},
        {"Mailbook occasion, its anniversary", &kRoads[9], card("0170 111", "ANNIVERSARY:20010203\r\n"),
         card("0170 111", "ANNIVERSARY:20010204\r\n")},
        {"Outlooklegacy appointment, its subject", &kRoads[4], event("Item K", ""), event("Item K moved", "")},
        {"Outlook occasion, its date", &kRoads[2], occasion(3), occasion(4)},
        {"Mailbook contact, its notes (the job title)", &kRoads[8], card("0170 111", "TITLE:Gate keeper\r\n"),
         card("0170 111", "TITLE:Gate keeper 2\r\n"), "Mailbook.bin", kJobTitleInNotes},
    };
    // The rows' texts were made at this clock; each row starts from it, so that what they
    // date still lies ahead of its runs.
    const double start = clockNow;
    int n = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        clockNow = start;
        const std::string folder = "field" + std::to_string(++n) + "/";
        freshRoad(*row.road, folder);
        if (row.settingsFile) px::saveFileAtomic(addIns + row.settingsFile, row.settings);
        CAddInData addIn;
        addIn.m_strLibrary = addIns + row.road->addIn;
        const auto run = [&] {
            px::addin::ImportHold hold(addIn, row.road->store->dataType, 0);
            int count = 0;
            withRecord(row.road->store->dataType, [&]<class Item>(Item*) {
                Item* items = nullptr;
                EXPECT_EQ(hold.automaticImport(&items, &count), 1);
                px::addin::freeImportItems(items, count);
            });
            EXPECT_EQ(hold.confirm(), 1);
            nextRun();
            return count;
        };
        dir().write(folder + "mail/" + row.road->file, row.before);
        EXPECT_GE(run(), 1) << "first";
        EXPECT_EQ(run(), 0) << "unchanged";
        dir().write(folder + "mail/" + row.road->file, row.after);
        EXPECT_GE(run(), 1) << "the field changed";
    }
}

}}  // namespace
using PX_UNIT_ID::Roads;
