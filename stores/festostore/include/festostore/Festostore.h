// The occasion store library (Festostore.so): occasions in "Festo.bin" / "Festo%i.bin"
// on the shared store template, their next occurrence, and the choice of those sent to
// the watch by the look-ahead window and the watch's maximum.
#pragma once

#include <festostore/Festo.h>

#include <Lorx.h>

#include <storecommon/store.h>

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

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
    // Orders (key, place) pairs by key (Placing::SortKey), equal keys in the order they
    // come: the order SortByDate gives. False when they were in that order already.
    static bool OrderByDate(std::vector<std::pair<long long, std::uint32_t>>& keyed);
    // The watch's maximum of occasions, from the device link library.
    static int WatchMaximum();

    // UpdateOccasionsAt in its steps, for occasions that are not in the store (a send
    // measured as the file is read): each occasion placed from today, then all in
    // the stable order of SortKey, then taken in that order by a Selection.
    class Placing {
    public:
        explicit Placing(const px::OleDateTime& now);
        // Whether today is a day; if not, nothing is placed, sorted or sent.
        bool Dated() const { return dated_; }
        // The occasion's date (a new one only for an occasion that ignores the year)
        // and its next occurrence, from what the occasion holds.
        void Place(const CFesto& occasion, px::OleDateTime& date, px::OleDateTime& next) const;
        // The order of next occurrences: seconds, the most for a date that is no moment.
        static long long SortKey(const px::OleDateTime& next);

    private:
        explicit Placing(const std::optional<px::DateParts>& today);
        // The days of one year: a month and day becomes that day at 00:00 by a lookup.
        class YearDays {
        public:
            explicit YearDays(int year);
            px::OleDateTime at(int month, int day) const;

        private:
            double first_[12] = {};
            int last_[12] = {};
            bool valid_ = false;
        };
        bool dated_ = false;
        int month_ = 0, day_ = 0;
        YearDays thisYear_, nextYear_;
    };
    class Selection {
    public:
        Selection(int lookAhead, const px::OleDateTime& now, int maximum);
        // The next occasion in date order: whether it is sent. Its next occurrence
        // becomes the start of its day where the window reads it.
        bool Take(px::OleDateTime& next);

    private:
        int lookAhead_;
        int maximum_;
        int count_ = 0;
        std::optional<long long> today_;
    };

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
