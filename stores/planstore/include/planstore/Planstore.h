// The schedule store library (Planstore.so): schedule sets with their schedules and
// entries, kept in "schedule.bin" / "schedule%i.bin" on the shared store template.
#pragma once

#include <planstore/ScheduleImportItem.h>
#include <planstore/SchGroup.h>
#include <planstore/SchItem.h>
#include <planstore/SchList.h>

#include <storecommon/store.h>

#include <cstdint>
#include <string>

class CPlanstore : public CStoreBase {
public:
    static constexpr std::uint16_t kVersion = 2;

    CPlanstore();
    ~CPlanstore() override;

    // 1 when the file was read; 0 when the store was made anew (a missing file, or an
    // unreadable one, which is kept aside and skips the automatic import).
    int LoadData(int instance, int loadAddIns, int runAutomaticImport, int languageOffset);
    // Appends the three sample sets and saves; the automatic-import list stays.
    void CreateNew();
    // Destroys every set, schedule and entry and empties the list; the add-in lists
    // are left as they are.
    void FreeMemory();

    // Files every item as a new entry under the set and schedule of its names, making
    // them when missing. Nothing is updated or deleted. Saved when save is non-zero.
    void AddImportData(_SCHEDULE_IMPORT_ITEM* items, int count, int save);
    // The automatic import through the store's automatic-import add-in.
    void ImportSchedules();

    // Schedules marked to send inside sets marked to send.
    int GetDownloadCount() const;

    void Serialize(px::Archive& ar) override;

    int m_nVersion = kVersion;   // the version last read; written as kVersion
    int m_nHeaderValue = 1;
    CObjectList<CSchList> m_scheduleSets;
    // Settings kept for the Schedule editor (list column widths, remembered import
    // and export files); the store writes and reads them unchanged.
    int m_nSettingA[3] = {0, 0, 0};     // file version 1 holds two of them
    int m_nSettingB[4] = {0, 0, 0, 0};
    std::string m_strSettingC;
    int m_nSettingD = 0;
    std::string m_strSettingE;
    std::string m_strSettingF;
    int m_nSettingG = 0;
    int m_nSettingH = 0;                // from file version 2

protected:
    void OnEmptyLists() override { m_scheduleSets.clear(); }
    void OnResetHeader() override;
    void OnCreateNew() override { CreateNew(); }
    void OnAutomaticImport() override { ImportSchedules(); }

private:
    void addSamples();
};

// Called once by every program or module before it uses the store classes. Returns
// null: there is no application object here.
extern "C" void* PlanstoreInitDLL();
