// A data folder with an alarm store, a mode list as the host and every message recorded.
#pragma once

#include "alarm/alarmdlg.h"

#include <Lingua.h>
#include <alarmstore/Alarmstore.h>
#include <corestore/Corestore.h>
#include <platform/locale.h>
#include <storetesting.h>
#include <uikit/dialogunits.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

struct AlarmSpec {
    const char* message;
    int hour, minute;
    int status, send, recurrence;
    int ordinal;
};

// The caller owns the returned alarm: the sort tests put it in a unique_ptr, writeStore hands it
// to the store's list.
inline CAlarm* makeAlarm(const AlarmSpec& s) {
    auto* a = new CAlarm;
    a->m_strMessage = s.message;
    // 30 December 1899 is day zero of OLE dates, so the value is the time of day alone: 7:30 gives
    // 0.3125.
    a->m_time = px::OleDateTime::fromParts(1899, 12, 30, s.hour, s.minute, 0);
    a->m_nStatus = s.status;
    a->m_nSend = s.send;
    a->m_nRecurrence = s.recurrence;
    // Narrowed to 16 bits, so 65536 would become 0.
    a->m_wOrdinal = static_cast<std::uint16_t>(s.ordinal);
    return a;
}

class AlarmFolderTest : public px::test::StoreFolderTest {
protected:
    void SetUp() override {
        StoreFolderTest::SetUp();
        LinguaInitDLL();
        CorestoreInitDLL();
        AlarmstoreInitDLL();
        uikit::DialogUnits::setFixedBase(6, 13);
        px::setFixedLocale({px::DateOrder::DayMonthYear, ".", ":", 0, true});
        host.SetDataPath(data);
        host.m_strCurrentModeName = "Alarms";
        host.m_nCurrentInstance = 0;
        host.m_nLanguageOffset = 0;
    }
    void TearDown() override {
        // The dialog goes first because it holds a pointer to host; the locale and dialog units
        // set in SetUp are then undone so they do not carry over into later tests.
        dlg.reset();
        host.FreeMemory();
        px::resetLocale();
        uikit::DialogUnits::clearFixedBase();
        StoreFolderTest::TearDown();
    }
    // Writes alarm.bin of instance 0 with these alarms and unused entries.
    void writeStore(const std::vector<AlarmSpec>& alarms, int unused = 5) {
        CAlarmstore s;
        s.SetDataPath(data);
        s.LoadData(0, 0, 0, 0);
        // Drops what the load brought in, so that the file gets just the alarms passed in.
        s.FreeMemory();
        for (const auto& a : alarms) s.m_alarmList.push_back(makeAlarm(a));
        s.m_nUnusedEntries = unused;
        // A failed ASSERT leaves only this helper; the calling test runs on.
        ASSERT_EQ(s.SaveData(), 1);
        s.FreeMemory();
    }
    // The store as saved.
    std::unique_ptr<CAlarmstore> saved() {
        auto s = std::make_unique<CAlarmstore>();
        s->SetDataPath(data);
        s->LoadData(0, 0, 0, 0);
        return s;
    }
    px::alarm::CAlarmDlg& open() {
        // A second call destroys the earlier dialog, so references from the first open() end
        // there.
        dlg = std::make_unique<px::alarm::CAlarmDlg>(data, 0);
        dlg->m_pHost = &host;
        dlg->show();
        return *dlg;
    }
    std::vector<std::string> messagesInRows() const {
        std::vector<std::string> out;
        // Needs open() first, as dlg is null until then.
        for (const CAlarm* a : dlg->Rows()) out.push_back(a->m_strMessage);
        return out;
    }

    CCorestore host;
    std::unique_ptr<px::alarm::CAlarmDlg> dlg;
};
