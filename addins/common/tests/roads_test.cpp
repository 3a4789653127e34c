// Every road of the automatic import that prunes a store or moves an add-in's last-import
// time, driven as the program drives it at start-up: the store loads with automatic
// import, its add-in (the built module, from the AddIns folder) reads a mail folder of
// fixture files named in the per-user registry, the store merges, prunes and saves. The
// store file is read back after each run, and the add-ins' settings files are compared.
#include <addintest.h>

#include <backread/Adding.h>
#include <backread/Imported.h>
#include <datebookstore/Datebookstore.h>
#include <dialbook/PhoneData.h>
#include <festostore/Festostore.h>
#include <notestore/Notestore.h>
#include <platform/mailsource.h>
#include <platform/messages.h>
#include <platform/oledate.h>
#include <platform/paths.h>
#include <platform/registry.h>
#include <testenv.h>

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <ctime>
#include <filesystem>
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

// Tomorrow as iCalendar writes a day, and the moment now in UTC.
std::string tomorrow() {
    std::time_t t = std::time(nullptr) + 24 * 3600;
    std::tm tm{};
    localtime_r(&t, &tm);
    char text[16];
    std::strftime(text, sizeof text, "%Y%m%d", &tm);
    return text;
}
std::string nowUtc() {
    std::time_t t = std::time(nullptr);
    std::tm tm{};
    gmtime_r(&t, &tm);
    char text[24];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &tm);
    return text;
}

// Items are named by one letter: uid "K", text "Item K".
std::string events(const std::vector<std::string>& ids) {
    std::string t = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\n";
    for (const std::string& id : ids)
        t += "BEGIN:VEVENT\r\nUID:" + id + "\r\nSUMMARY:Item " + id + "\r\nDTSTART:" + tomorrow() +
             "T090000\r\nDTEND:" + tomorrow() + "T100000\r\nLAST-MODIFIED:" + nowUtc() + "\r\nEND:VEVENT\r\n";
    return t + "END:VCALENDAR\r\n";
}
std::string allDayEvents(const std::vector<std::string>& ids) {
    std::string t = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\n";
    for (const std::string& id : ids)
        t += "BEGIN:VEVENT\r\nUID:" + id + "\r\nSUMMARY:Item " + id + "\r\nDTSTART;VALUE=DATE:" + tomorrow() +
             "\r\nLAST-MODIFIED:" + nowUtc() + "\r\nEND:VEVENT\r\n";
    return t + "END:VCALENDAR\r\n";
}
std::string journals(const std::vector<std::string>& ids) {
    std::string t = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\n";
    for (const std::string& id : ids)
        t += "BEGIN:VJOURNAL\r\nUID:" + id + "\r\nDESCRIPTION:Item " + id + "\r\nLAST-MODIFIED:" + nowUtc() +
             "\r\nEND:VJOURNAL\r\n";
    return t + "END:VCALENDAR\r\n";
}
std::string cards(const std::vector<std::string>& ids) {
    std::string t;
    for (const std::string& id : ids)
        t += "BEGIN:VCARD\r\nVERSION:3.0\r\nUID:" + id + "\r\nFN:Item " + id + "\r\nTEL;TYPE=CELL:0170 " + id + "\r\nBDAY:19800102\r\nREV:" + nowUtc() + "\r\nEND:VCARD\r\n";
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
// store pruned and saved), then added to the store as the user's OK does; the add-in is
// told when the pass lets its items go, unless the add failed.
const StoreKind kBackreadAppointments{6, [](const std::string& d, bool run, const std::string& a) {
    if (!a.empty()) kAppointments.load(d, false, a);
    if (run) {
        const backread::StoreTarget target{px::paths::withoutSlash(d), 0, 0};
        backread::ImportConfirmation confirm;
        auto items = backread::importAppointments(target, &confirm);
        if (!backread::addAppointments(target, std::vector(items.begin(), items.end()))) confirm.dismiss();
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
};

const Road kRoads[] = {
    {"Outlook appointments", "Outlook.so", 11, &kAppointments, "cal/items.ics", events, true},
    {"Outlook notes", "Outlook.so", 11, &kNotes, "cal/items.ics", journals, false},
    {"Outlook occasions", "Outlook.so", 11, &kOccasions, "cal/items.ics", allDayEvents, false},
    {"Outlook contacts", "Outlook.so", 11, &kContacts, "book/items.vcf", cards, false},
    {"Outlooklegacy appointments", "Outlooklegacy.so", 8, &kAppointments, "cal/items.ics", events, true},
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
    }
    // The add-ins' own files (their settings), by name.
    std::map<std::string, std::string> settings() const {
        std::map<std::string, std::string> out;
        for (const auto& e : fs::directory_iterator(addIns))
            if (e.path().extension() != ".so") out[e.path().filename()] = px::paths::readFile(e.path()).value_or("");
        return out;
    }
    void client(const Road& road, const std::string& folder) {
        px::registry::setString(mail::mailKey(), mail::kFolderValue, folder);
        px::registry::setString(mail::mailKey(), mail::kClientVersionValue, std::to_string(road.clientVersion));
    }
    void bound(const char* items) {
        if (items) px::registry::setString(mail::mailKey(), mail::kMaxItemsPerFileValue, items);
        else px::registry::deleteValue(mail::mailKey(), mail::kMaxItemsPerFileValue);
    }

    std::string addIns;
    px::ScriptedMessages messages;
};

// 1. A whole reading: the item is stored, and the add-in's time moves.
// 2. The file grows past the reader's bound (lowered to one item a file) with a new item
//    before the old one: a cut reading, so nothing is pruned and the time stays.
// 3. Whole again, but the store cannot save (a full disk): the store file and the time
//    stay as they were.
// 4. Whole, saved: both items are in the store file.
TEST_F(Roads, ACutReadingPrunesNothingAndATimeMovesOnlyAfterTheSave) {
    int n = 0;
    for (const Road& road : kRoads) {
        SCOPED_TRACE(road.name);
        const std::string root = dir().path() + "road" + std::to_string(++n) + "/";
        const std::string data = root + "data/";
        fs::create_directories(data);
        client(road, root + "mail");
        bound(nullptr);
        // Every road starts with the add-ins never run.
        for (const auto& e : fs::directory_iterator(addIns))
            if (e.path().extension() != ".so") fs::remove(e.path());
        dir().write("road" + std::to_string(n) + "/mail/" + road.file, road.items({"K"}));
        EXPECT_EQ(road.store->load(data, false, road.addIn), Names{});

        auto before = settings();
        EXPECT_EQ(road.store->load(data, true, ""), (Names{"K"}));
        EXPECT_EQ(road.store->load(data, false, ""), (Names{"K"})) << "read back";
        EXPECT_NE(settings(), before) << "the time moved";

        dir().write("road" + std::to_string(n) + "/mail/" + road.file, road.items({"P", "K"}));
        bound("1");
        before = settings();
        const Names cut = road.store->load(data, true, "");
        EXPECT_TRUE(cut.count("K")) << "pruned on a cut reading";
        EXPECT_TRUE(road.store->load(data, false, "").count("K")) << "read back";
        EXPECT_EQ(settings(), before) << "the time moved on a cut reading";

        bound(nullptr);
        before = settings();
        const std::string storeFile = [&] {
            for (const auto& e : fs::directory_iterator(data))
                if (e.path().extension() == ".bin") return e.path().string();
            return std::string();
        }();
        ASSERT_FALSE(storeFile.empty());
        const std::string stored = px::paths::readFile(storeFile).value_or("");
        messages.clear();
        px::test::withFileSizeLimit(64, [&] { road.store->load(data, true, ""); });
        EXPECT_FALSE(messages.shown().empty()) << "the failed save is told";
        EXPECT_EQ(px::paths::readFile(storeFile).value_or(""), stored);
        EXPECT_EQ(settings(), before) << "the time moved without the items saved";

        EXPECT_EQ(road.store->load(data, true, ""), (Names{"K", "P"}));
        EXPECT_EQ(road.store->load(data, false, ""), (Names{"K", "P"})) << "read back";

        // The item gone from a whole reading: an appointment store removes it.
        dir().write("road" + std::to_string(n) + "/mail/" + road.file, road.items({"P"}));
        road.store->load(data, true, "");
        EXPECT_EQ(road.store->load(data, false, "").count("K"), road.prunes ? 0u : 1u) << "read back";
    }
}

// A program killed (kill -9) at any moment of the start-up import loses nothing: the next
// clean start has every item in the store.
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
        // From nothing: no store file, no last-import time.
        for (const std::string& folder : {data, addIns})
            for (const auto& e : fs::directory_iterator(folder))
                if (e.path().extension() == ".bin") fs::remove(e.path());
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

}}  // namespace
using PX_UNIT_ID::Roads;
