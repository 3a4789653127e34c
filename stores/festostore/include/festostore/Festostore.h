// The occasion store library (Festostore.so): occasions in "Festo.bin" / "Festo%i.bin"
// on the shared store template, their next occurrence, and the choice of those sent to
// the watch by the look-ahead window and the watch's maximum.
#pragma once

#include <festostore/Festo.h>

#include <Lorx.h>

#include <storecommon/store.h>

#include <cstdint>
#include <string>

class CFestostore : public CStoreBase {
public:
    static constexpr std::uint16_t kVersion = 3;

    CFestostore();
    ~CFestostore() override;

    // 1 when the file was read, else 0. minimum goes to CreateNew. Ends with
    // UpdateOccasions, except after a file that could not be read (kept aside; then
    // neither the automatic import nor the update runs).
    int LoadData(unsigned long minimum, int instance, int loadAddIns, int runAutomaticImport,
                 int languageOffset);
    // The legacy occasions of the data folder; three samples while the store holds
    // fewer than minimum (compared signed); saved. The automatic-import list stays.
    void CreateNew(unsigned long minimum);
    // Destroys every occasion and add-in descriptor and empties the lists.
    void FreeMemory();

    // A legacy occasion file: the number of occasions read (0 for a missing file).
    int ImportDatFile(const std::string& path);

    // Merges import items: an item updates the occasion of the same message, day and
    // month in the same year (or both ignoring the year), else it is appended. Nothing
    // is deleted. Saved when save is non-zero.
    void AddImportData(OCCASION_ITEM* items, int count, int save);
    void ImportOccasions();

    // Next occurrences, next-occurrence order and the send flags, with the watch's
    // maximum from the device link library.
    void UpdateOccasions();
    // The send flag of one occasion after an edit (auto-select on only).
    void UpdateOccasion(CFesto* occasion);
    // The same for a given moment and maximum.
    void UpdateOccasionsAt(const px::OleDateTime& now, int maximum);
    void UpdateOccasionAt(CFesto* occasion, const px::OleDateTime& now, int maximum);
    void SortByDate();

    // UpdateOccasions, then the occasions marked to send.
    int GetDownloadCount();
    // With remove past set: deletes one-time occasions dated before today, then saves.
    void RemovePastContent();
    void RemovePastContentAt(const px::OleDateTime& now);
    // Takes out an occasion listed twice (the same object); 1 when it took any out.
    int RemoveDuplicateEntries();

    void Serialize(px::Archive& ar) override;

    int m_nVersion = kVersion;   // the version last read; written as kVersion
    int m_nHeaderValue = 1;
    int m_nLookAhead = -1;       // the send window in days from today; -1: the maximum alone limits
    int m_nSettingA = 0;
    CSortableObList<CFesto> m_occasions;  // owned; in next-occurrence order after an update
    // Settings kept for the Festo editor (list column widths, remembered import and
    // export files); the store writes and reads them unchanged.
    int m_nSettingB[5] = {0, 0, 0, 0, 0};
    std::string m_strSettingC;
    int m_nSettingD = 0;
    std::string m_strSettingE;
    std::string m_strSettingF;
    int m_nSettingG = 0;
    int m_nTimeLine = 0;         // the send puts this occasion mode on the watch's time line
    int m_nRemovePast = 0;
    int m_nAutoSelect = 1;       // only UpdateOccasion honours it
    int m_nSettingH = 0;         // from file version 2

protected:
    void OnEmptyLists() override { m_occasions.clear(); }
    void OnResetHeader() override;
    void OnCreateNew() override { CreateNew(m_newStoreMinimum); }
    void OnGoodRead() override;
    void OnAutomaticImport() override { ImportOccasions(); }
    void OnLoaded() override { UpdateOccasions(); }

private:
    void addSamples();

    unsigned long m_newStoreMinimum = 1;  // LoadData's minimum, for CreateNew
};

// Called once by every program or module before it uses the store classes. Returns
// null: there is no application object here.
extern "C" void* FestostoreInitDLL();
