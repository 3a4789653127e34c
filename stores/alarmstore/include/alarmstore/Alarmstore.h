// The alarm store library (Alarmstore.so): the alarms of one Alarm mode instance,
// "alarm.bin" / "alarm%i.bin" in the data folder, on the shared store template.
//
// The import record is the device library's alarm item (_ALARM_ITEM in Lorx.h):
// ordinal (0 for a new alarm), message and its length, code1 = status, code2 =
// recurrence, hour and minute.
#pragma once

#include <Lorx.h>
#include <alarmstore/Alarm.h>
#include <storecommon/store.h>

#include <cstdint>
#include <string>

class CAlarmstore : public CStoreBase {
public:
    static constexpr int kVersion = 3;
    static constexpr int kSettingsWords = 5;
    // Longest imported message.
    static constexpr std::size_t kMessageMax = 100;

    CAlarmstore();
    ~CAlarmstore() override;

    // 1 when the file was read, 0 when the store was made anew.
    int LoadData(int instance, int loadAddIns, int runAutomaticImport, int languageOffset);
    // Three sample alarms when the store is empty, five unused entries; saved.
    void CreateNew();
    void FreeMemory();
    // Takes out an alarm listed twice (the same object); 1 when it took any out.
    int RemoveDuplicateEntries();

    // Reads [Alarms] Alarm0, Alarm1, ... of a legacy alarm file into new alarms
    // (the caller saves); the number read, 0 when the file cannot be read.
    int ImportDatFile(const std::string& path);

    // An item with an ordinal and a message updates the alarm of that ordinal; every
    // other item becomes a new alarm. Saved when save is non-zero. Nothing is deleted.
    void AddImportData(_ALARM_ITEM* items, int count, int save);
    void ImportAlarms();

    // Alarms marked to send plus the unused entries.
    int GetDownloadCount() const;
    // One above the highest ordinal, at least 1.
    std::uint16_t GetNextOrdinal() const;

    void Serialize(px::Archive& ar) override;

    int m_nVersion = kVersion;
    int m_nHeaderValue = 1;                    // a settings word kept for the editor
    CObjectList<CAlarm> m_alarmList;           // owned; list order is the watch's order
    int m_nSettings[kSettingsWords] = {};      // kept for the Alarm editor
    int m_nUnusedEntries = 10;                 // blank alarms sent after the real ones
    int m_nFurtherSetting = 0;                 // kept for the Alarm editor
    // The last CSV files imported and exported while the editor runs; never saved.
    std::string m_strImportFile;
    std::string m_strExportFile;

protected:
    void OnEmptyLists() override { m_alarmList.clear(); }
    void OnResetHeader() override { resetHeader(); }
    // A store made anew starts from the default header, not from what an earlier
    // load of another instance left in this object.
    void OnCreateNew() override {
        resetHeader();
        CreateNew();
    }
    void OnGoodRead() override;
    void OnAutomaticImport() override { ImportAlarms(); }

private:
    void resetHeader();
};

// Called once by every program or module before it uses the store classes. Returns
// null: there is no application object here.
extern "C" void* AlarmstoreInitDLL();
