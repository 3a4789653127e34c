// The appointment store library (Datebookstore.so): appointments in "datebook.bin" /
// "datebook%i.bin" on the shared store template, the send window that chooses what
// goes to the watch, legacy migration and the automatic import that also removes
// imported appointments their source no longer holds.
#pragma once

#include <datebookstore/Datebook.h>
#include <datebookstore/DatebookImportItem.h>

#include <storecommon/store.h>

#include <cstdint>
#include <optional>
#include <string>

class CDatebookstore : public CStoreBase {
public:
    static constexpr std::uint16_t kVersion = 3;

    CDatebookstore();
    ~CDatebookstore() override;

    // 1 when the file was read, else 0. The first argument goes to CreateNew. A file
    // that cannot be read is kept aside and returns 0 at once (no automatic import,
    // no send window); otherwise the send flags follow the window of today.
    int LoadData(unsigned long reserved, int instance, int loadAddIns, int runAutomaticImport,
                 int languageOffset);
    // First use: the outside converter when the program folder holds one, the legacy
    // appointments and alarms of the data folder, else two samples; five unused
    // entries; saved. The argument is not used.
    void CreateNew(unsigned long reserved = 0);
    // Destroys every appointment and add-in descriptor and empties the lists.
    void FreeMemory();

    // Legacy files: the number of appointments read (0 for a missing file).
    int ImportDatFile(const std::string& path);
    int ImportAlarmDatFile(const std::string& path);

    // The send flags from the days-ahead window, unless auto-select is off.
    void UpdateAppointment(CDatebook* appointment);
    void UpdateAppointments();
    // The same at a given moment.
    void UpdateAppointmentAt(CDatebook* appointment, const px::OleDateTime& now);
    void UpdateAppointmentsAt(const px::OleDateTime& now);
    // The send flag UpdateAppointmentsAt gives each appointment, from the store's
    // settings and a moment: what needs the flags of appointments that are not in the
    // store (a send measured as the file is read) gets the same.
    class Selection {
    public:
        Selection(const CDatebookstore& store, const px::OleDateTime& now);
        // The flag of an appointment of that date, recurrence and flag as stored.
        int SendOf(const px::OleDateTime& date, int recurrence, int send) const;

    private:
        bool autoSelect_;
        bool all_;
        std::optional<long long> now_, end_;
    };

    // Merges import items: with match set an item updates the appointment of its
    // ordinal, source id or message and date; otherwise it becomes a new appointment.
    // Then repeated entries are dropped, and the store saved when save is set.
    void AddImportData(_DATEBOOK_IMPORT_ITEM* items, int count, int save, int match);
    void UpdateDatebook(CDatebook* appointment, _DATEBOOK_IMPORT_ITEM item);
    // The automatic import, with the removal of imported appointments that the
    // add-in's full list no longer holds.
    // 1 when the add-in took what it brought as saved (its AutomaticImportSaved moved its
    // record); 0 without an import, after a failed save, or when the add-in kept its
    // record (it says why): its next run brings the same items again.
    int ImportAppointments();
    // What an automatic import removes, by identity (the source id) only: each appointment
    // that an item of the add-in's full list marks gone from its source
    // (datebookstore::kGoneFromSource) and no other item lists, and each that the run
    // brings again (brought: the items the run hands to the store) at another moment.
    // Never by text or moment, so an appointment of another source or one entered by hand
    // stays. Nothing when the list is empty or an item of it has no source id.
    std::vector<CDatebook*> UnlistedImports(const _DATEBOOK_IMPORT_ITEM* allItems, int allCount,
                                            const _DATEBOOK_IMPORT_ITEM* brought, int broughtCount) const;
    // Deletes what UnlistedImports names. Not saved.
    void RemoveUnlistedImports(const _DATEBOOK_IMPORT_ITEM* allItems, int allCount,
                               const _DATEBOOK_IMPORT_ITEM* brought, int broughtCount);
    // The hold's automatic import with the full list (see CStoreBase).
    int RunAutoImportFunction(px::addin::ImportHold& hold, _DATEBOOK_IMPORT_ITEM** newItems,
                              _DATEBOOK_IMPORT_ITEM** allItems, int* newCount, int* allCount);

    // Appointments marked to send plus the unused entries.
    int GetDownloadCount() const;
    // With remove past set: deletes one-time appointments before now, then saves.
    void RemovePastContent();
    void RemovePastContentAt(const px::OleDateTime& now);
    // 1 more than the highest ordinal, at least 1.
    std::uint16_t GetNextOrdinal() const;
    // Takes out an appointment listed twice (the same object); 1 when it took any out.
    int RemoveDuplicateEntries();

    // Starts the command line (a program and its arguments, quoted where they hold
    // blanks) and waits for it to end, at most timeoutMs. Always 1: a program that is
    // missing or fails is no error.
    static int RunProcessAndWait(const std::string& commandLine, unsigned long timeoutMs);

    void Serialize(px::Archive& ar) override;

    int m_nVersion = kVersion;       // the version last read; written as kVersion
    int m_nHeaderValue = 1;
    CObjectList<CDatebook> m_appointments;  // owned; list order is the order of the send
    int m_nDaysAhead = -1;           // the send window in days after today; -1 sends all
    int m_nUnusedEntries = 10;       // blank slots sent after the appointments
    // Settings kept for the Datebook editor (list column widths, remembered import and
    // export files); the store writes and reads them unchanged.
    int m_nSettingA[6] = {0, 0, 0, 0, 0, 0};
    std::string m_strSettingB;
    int m_nSettingC = 0;
    std::string m_strSettingD;
    std::string m_strSettingE;
    int m_nSettingF = 0;
    int m_nAutoSelect = 1;           // 0: the send flags are left as the user set them
    int m_nSettingG = 0;             // from file version 2
    int m_nRemovePast = 0;

protected:
    void OnEmptyLists() override { m_appointments.clear(); }
    void OnResetHeader() override;
    void OnCreateNew() override { CreateNew(); }
    void OnGoodRead() override;
    void OnAutomaticImport() override { ImportAppointments(); }
    void OnLoaded() override { UpdateAppointments(); }

private:
    void runConverter();
    void addSamples();
};

// Called once by every program or module before it uses the store classes. Returns
// null: there is no application object here.
extern "C" void* DatebookstoreInitDLL();
