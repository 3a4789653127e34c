// What the read-back dialog's tests share: a host with modes, a device link of the
// test's own, and the stores read back after an add.
#pragma once

#include <backread/ReadBackDlg.h>
#include <editorcommon/recordselection.h>

#include <Lorx.h>
#include <alarmstore/Alarmstore.h>
#include <corestore/Corestore.h>
#include <notestore/Notestore.h>
#include <platform/codec.h>
#include <platform/language.h>
#include <platform/messages.h>
#include <platform/paths.h>
#include <platform/registry.h>
#include <storecommon/addin.h>
#include <testenv.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QItemSelectionModel>

#include <gtest/gtest.h>

#include <cstring>
#include <deque>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace dialogtest {

// The records a device link hands out, per type and slot, in order: the modified
// cursors and the plain ones walk the same list.
class FakeLink {
public:
    // Copies the record's bytes, so the caller's struct may go out of scope afterwards. A pointer
    // inside the record is copied as a pointer only: the text it points to must live until the
    // last read.
    void add(int type, BYTE slot, const void* record, std::size_t size) {
        lists_[{type, slot}].emplace_back(static_cast<const char*>(record), size);
    }
    // The returned function keeps a pointer to this link, so the link must outlive it. With two
    // records, a first-cursor call gives record 0, the next call record 1 and a third returns 18.
    backread::ItemReader reader() {
        return [this](int type, BYTE slot, void* record, int cursor) {
            // An unknown type and slot pair gets an empty list here, so asking for it ends at once
            // with 18.
            auto& list = lists_[{type, slot}];
            auto& at = cursors_[{type, slot}];
            // These two cursors rewind; any other value continues from where this type and slot
            // stopped.
            if (cursor == LORX_CURSOR_FIRST_MODIFIED || cursor == 0) at = 0;
            // Neither the buffer nor the position changes here, so further calls keep returning 18
            // until a rewind or another add.
            if (at >= list.size()) return 18;
            // The buffer's size is not passed in, so it must hold the whole record that was added
            // for this type.
            std::memcpy(record, list[at].data(), list[at].size());
            ++at;
            return int(LORX_OK);
        };
    }

private:
    // One string per record, built with an explicit size so that zero bytes inside the record are
    // kept.
    std::map<std::pair<int, int>, std::vector<std::string>> lists_;
    // Index of the next record to hand out; a new entry starts at 0.
    std::map<std::pair<int, int>, std::size_t> cursors_;
};

// Dialogs made here point at host and link, so they must be destroyed before the fixture. Locals
// of a test body are, since the body ends before TearDown.
class DialogTest : public px::test::TempFolderTest {
protected:
    // The order matters: the base class comes first because the data folder lies inside its
    // temporary folder, and that folder must exist before emptyStores saves into it.
    void SetUp() override {
        TempFolderTest::SetUp();
        folder = px::paths::withoutSlash(dir().path() + "data");
        std::filesystem::create_directories(folder);
        host.SetDataPath(folder);
        setLanguage(0);
        emptyStores();
        messages = std::make_unique<px::ScriptedMessages>(px::MsgResult::Ok);
    }
    void TearDown() override {
        messages.reset();
        host.FreeMemory();
        TempFolderTest::TearDown();
    }
    static void setLanguage(int language) {
        px::registry::setString(px::registry::keyPath(px::registry::kMachine, px::brandSubKey("")), "Language",
                                std::to_string(language));
    }
    // The host's list holds the pointer, so a test may change the returned mode but must not
    // delete it. Instance and slot are cut to 8 bits: 256 would become 0.
    CMain* addMode(int type, int instance, const std::string& name, int slot = 0) {
        auto* mode = new CMain;
        mode->m_nType = type;
        mode->m_nInstance = static_cast<std::uint8_t>(instance);
        mode->m_nAppSlot = static_cast<std::uint8_t>(slot);
        mode->m_strName = name;
        host.m_modeList.push_back(mode);
        return mode;
    }
    // Only wires the dialog to the fixture's folder, host and link; the test calls Start itself,
    // after adding its modes and records.
    std::unique_ptr<CReadBackDlg> dialog(int source, int quiet = 1) {
        auto dlg = std::make_unique<CReadBackDlg>(quiet);
        dlg->m_nSource = source;
        dlg->m_strDataFolder = folder;
        dlg->m_pHost = &host;
        dlg->reader = link.reader();
        return dlg;
    }

    // Records changed on the watch.
    void watchNote(BYTE slot, std::uint16_t ordinal, char* text) {
        // Zeroed first, so the fields not set below have a known value in the copied bytes.
        LORX_NOTE_ITEM n{};
        n.ordinal = ordinal;
        n.text = text;
        n.textLength = static_cast<std::int32_t>(std::strlen(text));
        n.modified = 1;
        link.add(LORX_ITEM_NOTE, slot, &n, sizeof n);
    }
    // The status lands in code1, while code2 is fixed at 1. As with notes, the text buffer is not
    // copied.
    void watchAlarm(BYTE slot, std::uint16_t ordinal, char* text, int hour, int minute, int status = 3) {
        ALARM_ITEM a{};
        a.ordinal = ordinal;
        a.message = text;
        a.messageLength = static_cast<std::int32_t>(std::strlen(text));
        a.code1 = status;
        a.code2 = 1;
        a.hour = static_cast<BYTE>(hour);
        a.minute = static_cast<BYTE>(minute);
        a.modified = 1;
        link.add(LORX_ITEM_ALARM, slot, &a, sizeof a);
    }
    // A workout: its head, then laps with the given split times (h, m, s, hundredths).
    void watchWorkout(std::uint16_t number, double date, const std::vector<std::array<int, 4>>& splits) {
        // Head and laps go into the same list, so the reader returns the head first and then its
        // laps. Further workouts follow behind; the number ties laps to their head.
        LORX_CHRONO_ITEM head{};
        head.workoutNumber = number;
        head.kind = 1;
        // A BYTE, so at most 255 splits can be counted.
        head.laps = static_cast<BYTE>(splits.size());
        head.start = date;
        link.add(LORX_ITEM_CHRONO, 0, &head, sizeof head);
        int lap = 1;
        for (const auto& s : splits) {
            LORX_CHRONO_ITEM r{};
            r.workoutNumber = number;
            r.kind = 2;
            // Laps count from 1: the first split, say {0, 1, 5, 20}, becomes lap 1 with 1 minute,
            // 5 seconds and 20 hundredths.
            r.lapNumber = static_cast<BYTE>(lap++);
            r.hours = static_cast<BYTE>(s[0]);
            r.minutes = static_cast<BYTE>(s[1]);
            r.seconds = static_cast<BYTE>(s[2]);
            r.hundredths = static_cast<BYTE>(s[3]);
            link.add(LORX_ITEM_CHRONO, 0, &r, sizeof r);
        }
    }

    // Empty note and alarm stores of instances 0 and 1, in place of a new store's samples.
    void emptyStores() {
        for (int instance : {0, 1}) {
            // Loading selects the instance, freeing drops the loaded notes, and saving then writes
            // an empty store. Saving before freeing would write the samples instead.
            CNotestore notes;
            notes.SetDataPath(folder);
            notes.LoadData(10, instance, 0, 0, 0);
            notes.FreeMemory();
            ASSERT_EQ(notes.SaveData(), 1);
            CAlarmstore alarms;
            alarms.SetDataPath(folder);
            alarms.LoadData(instance, 0, 0, 0);
            alarms.FreeMemory();
            ASSERT_EQ(alarms.SaveData(), 1);
        }
    }
    // Reads through a fresh store, so the result is what was saved to the folder and not what a
    // dialog holds in memory.
    std::vector<std::string> noteTexts(int instance) const {
        CNotestore store;
        store.SetDataPath(folder);
        store.LoadData(10, instance, 0, 0, 0);
        std::vector<std::string> texts;
        // Copies the string, because the notes are released before the function returns.
        for (const CNote* n : store.m_noteList) texts.push_back(n->m_strText);
        store.FreeMemory();
        return texts;
    }
    std::vector<std::string> alarmTexts(int instance) const {
        CAlarmstore store;
        store.SetDataPath(folder);
        store.LoadData(instance, 0, 0, 0);
        std::vector<std::string> texts;
        for (const CAlarm* a : store.m_alarmList) texts.push_back(a->m_strMessage);
        store.FreeMemory();
        return texts;
    }
    // Texts come in the model's row order, so comparing them also checks the sorting; a list
    // without rows gives an empty vector.
    static std::vector<std::string> rows(const QAbstractItemView* list, int column = 0) {
        std::vector<std::string> texts;
        for (int r = 0; r < rowCount(list); ++r) texts.push_back(cell(list, r, column).toStdString());
        return texts;
    }
    static int rowCount(const QAbstractItemView* list) { return list->model()->rowCount(); }
    // A role without a value gives an empty string, not a failure.
    static QString cell(const QAbstractItemView* list, int row, int column, int role = Qt::DisplayRole) {
        return list->model()->index(row, column).data(role).toString();
    }
    static int selectedCount(const QAbstractItemView* list) { return px::module::selectedRowCount(list); }
    static std::vector<std::string> tabs(const CReadBackDlg& dlg) {
        std::vector<std::string> texts;
        for (int t = 0; t < dlg.TabBar()->count(); ++t) texts.push_back(dlg.TabBar()->tabText(t).toStdString());
        return texts;
    }
    // Clears first, so that exactly the given rows end up selected; each Select in the loop adds
    // to the selection. The Rows flag widens the index in column 0 to its whole row.
    static void select(QAbstractItemView* list, std::initializer_list<int> rowsToSelect) {
        list->clearSelection();
        for (int r : rowsToSelect)
            list->selectionModel()->select(list->model()->index(r, 0),
                                           QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }

    // Has no trailing slash, so tests add their own, as in folder + "/calls.txt".
    std::string folder;
    CCorestore host;
    FakeLink link;
    // Held by pointer so that it can start at the end of SetUp and end first in TearDown.
    std::unique_ptr<px::ScriptedMessages> messages;
};

}  // namespace dialogtest
