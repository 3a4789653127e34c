// The builders of the send road: one small unit per mode kind, each turning one mode
// and its loaded store into device link content. The mode-kind table names each
// kind's builder; every builder has the one shape
//     static void Build(const BuildContext&, const BuildTarget&, Store*)
// (Store is null for a kind without a store), so the passes over the list call them
// alike. A builder only queues: the caller has loaded the store. The organiser kinds'
// builders also have an AsRead taker, which the measuring pass hands the records to as
// the store's read makes them (CStoreBase::LoadTaking) and which queues through the
// same steps as Build.
#pragma once

#include <transfer/LorxApi.h>

#include <pendix/ModeKinds.h>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <string>
#include <vector>

class CChronoWorkout;
class CLingua;
class CTransferHost;

namespace transfer {

// Records walked in another order than the one they were read (and allocated) in miss
// the cache at every record and every text: a sorted phone book of tens of thousands
// lies scattered over many megabytes. These fetch a record's bytes, and a text's heap
// block, a few records before the walk reaches them; they only hint, so a record that
// is never reached costs nothing but the hint.
inline void fetchBytes(const void* from, std::size_t size) {
    const char* p = static_cast<const char*>(from);
    for (std::size_t at = 0; at < size; at += 64) __builtin_prefetch(p + at);
    if (size) __builtin_prefetch(p + size - 1);
}
inline void fetchText(std::string_view s) { __builtin_prefetch(s.data()); }

// Calls visit(record) for each record of list in turn, fetching record i + 2d while
// it visits i and the texts fetchTexts names of record i + d (whose own bytes are in
// the cache by then: fetchTexts reads where they lie). visit answers whether to go on.
template <class T, class FetchTexts, class Visit>
void walkFetching(const std::vector<T*>& list, FetchTexts fetchTexts, Visit visit) {
    constexpr std::size_t d = 8;
    const std::size_t n = list.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (i + 2 * d < n && list[i + 2 * d]) fetchBytes(list[i + 2 * d], sizeof(T));
        if (i + d < n && list[i + d]) fetchTexts(*list[i + d]);
        if (!visit(list[i])) return;
    }
}

// What the builders need of the transfer object.
struct BuildContext {
    const LorxApi* lorx;
    int languageOffset;
    std::string programFolder;  // with its trailing separator
    std::string dataFolder;     // without one
    std::string iniPath;
    CTransferHost* host;        // window and CommStat, or null
    const std::function<double()>* clock;  // local time as an OLE date; null or empty: now
    const CLingua* lingua;
    // The measuring pass: a builder makes no file of its own (the workout file).
    bool measuring = false;

    // A device link option (0 when it cannot be read).
    int option(int16_t code, int32_t slot = 0) const;
    // A text of the send road's table in the context's language.
    std::string text(int id) const;
    // The program's title, the caption of the builders' messages.
    std::string title() const;
    // The parent of the builders' messages (a QWidget*), or null.
    void* window() const;
    double now() const;
};

// The mode being built and where it goes.
struct BuildTarget {
    BYTE slot;
    CMain* mode;
    CCorestore* modes;
};

// Bytes kept while a read hands its records over, in blocks that never move: the
// texts of tens of thousands of records in a few allocations.
class KeptBytes {
public:
    // Room for n bytes at the end of the last block; take(n) keeps them there.
    char* room(std::size_t n);
    void take(std::size_t n) { left_ -= n; }
    // A copy of text with a NUL after it (the device link reads texts to their NUL).
    std::string_view keep(std::string_view text);

private:
    std::vector<std::unique_ptr<char[]>> blocks_;
    std::size_t blockSize_ = 0;  // the last block's
    std::size_t left_ = 0;       // room in it
};

// A builder's records taken as a read hands them over (CStoreBase::LoadTaking), so
// that measuring a store of tens of thousands never holds its records all at once.
// Finish then queues what the builder sends from the store as that load leaves it
// (without those records). The builder itself queues the same through the same steps.
template <class Record>
class TakenAsRead : public px::store::RecordTaker<Record> {
public:
    TakenAsRead(const BuildContext& c, const BuildTarget& t) : c_(c), t_(t) {}
    // Records the read handed over, and those of them the builder sends (marked to send).
    std::size_t taken() const { return taken_; }
    int count() const { return count_; }

protected:
    ~TakenAsRead() = default;
    const BuildContext& c_;
    BuildTarget t_;
    std::size_t taken_ = 0;
    int count_ = 0;
};

// The watch's label of a built-in mode: empty for a mode named by default, else
// display line 1, a line feed and display line 2.
std::string AppName(const CMain* mode);

class DaytimeBuilder {
public:
    static void Build(const BuildContext& c, const BuildTarget& t, CDaytimestore* store);
};

// The chronograph's records are the workouts of chronoworkout.bin, a file of the send
// road's own: Build loads them (LoadWorkouts), then queues (Queue).
class ChronoBuilder {
public:
    static void Build(const BuildContext& c, const BuildTarget& t, CChronostore* store);
    static void LoadWorkouts(const BuildContext& c, CChronoWorkout& keeper);
    static void Queue(const BuildContext& c, const BuildTarget& t, CChronostore* store,
                      CChronoWorkout& keeper);
};

// The countdown and the interval timers: one builder over both timer-set stores.
template <class Store>
class TimerBuilder {
public:
    static void Build(const BuildContext& c, const BuildTarget& t, Store* store);
};
extern template class TimerBuilder<CTimerData>;
extern template class TimerBuilder<CRepeaterData>;

class SynchroBuilder {
public:
    static void Build(const BuildContext& c, const BuildTarget& t, modekind::NoStore*);
};

class ScheduleBuilder {
public:
    static void Build(const BuildContext& c, const BuildTarget& t, CPlanstore* store);
};

class AlarmBuilder {
public:
    static void Build(const BuildContext& c, const BuildTarget& t, CAlarmstore* store);
    // Each alarm queued as the read hands it over.
    class AsRead final : public TakenAsRead<CAlarm> {
    public:
        using TakenAsRead::TakenAsRead;
        void Take(const CAlarm& alarm) override;
        void Finish(const CAlarmstore& store) const { finish(c_, t_, store); }
        static bool holdsNone(const CAlarmstore& store) { return store.m_alarmList.empty(); }
    };

private:
    // One alarm, when it is marked to send; whether it was queued.
    static bool queue(const BuildContext& c, BYTE slot, const CAlarm& alarm);
    // The unused entries and the application.
    static void finish(const BuildContext& c, const BuildTarget& t, const CAlarmstore& store);
};

class AppointmentBuilder {
public:
    static void Build(const BuildContext& c, const BuildTarget& t, CDatebookstore* store);
    // What the watch takes of an appointment, and its send flag as stored.
    struct Line {
        int ordinal = 0;
        std::string_view message;  // a NUL after it
        px::OleDateTime date;
        int armed = 0;
        int recurrence = 0;
        int alert = 0;
        int send = 0;
    };
    // The appointments kept as their lines while the read hands them over, and queued
    // by Finish: which are sent depends on settings the file holds after them.
    class AsRead final : public TakenAsRead<CDatebook> {
    public:
        using TakenAsRead::TakenAsRead;
        void Take(const CDatebook& appointment) override;
        void Finish(const CDatebookstore& store);
        static bool holdsNone(const CDatebookstore& store) { return store.m_appointments.empty(); }

    private:
        std::vector<Line> lines_;
        KeptBytes texts_;
    };

private:
    static Line lineOf(const CDatebook& appointment);
    static void queue(const BuildContext& c, BYTE slot, const Line& line);
    // The unused entries and the application.
    static void finish(const BuildContext& c, const BuildTarget& t, const CDatebookstore& store);
};

class OccasionBuilder {
public:
    static void Build(const BuildContext& c, const BuildTarget& t, CFestostore* store);
    // What the watch takes of an occasion, placed from today as the store's update
    // places it.
    struct Line {
        std::string_view text;  // cut to the watch's length; a NUL after it
        px::OleDateTime date;
        px::OleDateTime next;
        int recurring = 0;
        int type = 0;
        int ignoreYear = 0;
    };
    // The occasions kept as their lines while the read hands them over, placed from
    // today; Finish orders them by date and queues those the store's settings send.
    class AsRead final : public TakenAsRead<CFesto> {
    public:
        AsRead(const BuildContext& c, const BuildTarget& t);
        void Take(const CFesto& occasion) override;
        void Finish(const CFestostore& store);
        static bool holdsNone(const CFestostore& store) { return store.m_occasions.empty(); }

    private:
        px::OleDateTime now_;
        CFestostore::Placing placing_;
        int limit_;
        std::string cut_;
        std::vector<Line> lines_;
        KeptBytes texts_;
    };

private:
    // The message as the watch takes it: itself within limit, else cut into scratch.
    static std::string_view watchText(const std::string& message, int limit, std::string& scratch);
    static void queue(const BuildContext& c, BYTE slot, uint16_t ordinal, const Line& line);
};

// One contact as a send queues it: its name line (the display name, then the e-mail
// and the notes it sends, control characters blank, white space off both ends) and the
// numbers it sends, last first, each with its phone type. Every text is followed by a
// NUL: the device link reads them to it.
struct ContactLine {
    std::string line;
    int numbers = 0;  // 0: one entry without a number
    std::array<int, CContact::kPhoneCount> types{};
    std::array<std::string_view, CContact::kPhoneCount> texts{};
    // Made from the record; the numbers' texts are the record's own.
    void describe(const CContact& contact);
};

// A phone book's contacts as a send takes them, kept as their lines while the book is
// read (CPhoneData::LoadEach): measuring a book of tens of thousands then never holds
// its records, which take several times the memory, at once.
class ContactsToSend final : public CPhoneData::ContactTaker {
public:
    void Take(const CContact& contact) override;
    // Contacts the read handed over, and those of them marked to send (the mode's count).
    std::size_t taken() const { return taken_; }
    int count() const { return static_cast<int>(at_.size()); }
    // The display names of the contacts marked to send, in the book's order.
    std::vector<std::string_view> displayNames() const;
    // The i-th contact marked to send, its texts in this book.
    void line(std::size_t i, ContactLine& out) const;
    // Hints that the i-th contact will be read soon (see walkFetching).
    void fetch(std::size_t i) const { fetchBytes(at_[i], 128); }

private:
    // Each contact marked to send: its display name, a byte with the count of its
    // numbers (and a high bit when its line is not its display name: the line follows
    // then), and each number after its label's index (a byte, 0xFF for none); each
    // text as a 32-bit length, its bytes and a NUL.
    KeptBytes bytes_;
    std::vector<const char*> at_;
    std::size_t taken_ = 0;
    ContactLine scratch_;
};

class ContactBuilder {
public:
    static void Build(const BuildContext& c, const BuildTarget& t, CPhoneData* store);
    // The same contacts from what a read handed over.
    static void Build(const BuildContext& c, const BuildTarget& t, const ContactsToSend& book);
    // The contacts kept as their lines while the read hands them over; queued by Finish,
    // in the book's order.
    class AsRead final : public px::store::RecordTaker<CContact> {
    public:
        AsRead(const BuildContext& c, const BuildTarget& t) : c_(c), t_(t) {}
        void Take(const CContact& contact) override { book_.Take(contact); }
        std::size_t taken() const { return book_.taken(); }
        int count() const { return book_.count(); }
        void Finish(const CPhoneData&) const { Build(c_, t_, book_); }
        static bool holdsNone(const CPhoneData& store) { return store.m_contactList.empty(); }

    private:
        const BuildContext& c_;
        BuildTarget t_;
        ContactsToSend book_;
    };
};

class NoteBuilder {
public:
    static void Build(const BuildContext& c, const BuildTarget& t, CNotestore* store);
    // Each note queued as the read hands it over.
    class AsRead final : public TakenAsRead<CNote> {
    public:
        AsRead(const BuildContext& c, const BuildTarget& t);
        void Take(const CNote& note) override;
        void Finish(const CNotestore& store) const { finish(c_, t_, store); }
        static bool holdsNone(const CNotestore& store) { return store.m_noteList.empty(); }

    private:
        int limit_;
        std::string text_;
    };

private:
    // One note, when it is marked to send, cut to limit in text; whether it was queued.
    static bool queue(const BuildContext& c, BYTE slot, int limit, const CNote& note, std::string& text);
    // The unused entries and the application.
    static void finish(const BuildContext& c, const BuildTarget& t, const CNotestore& store);
};

class OptionsBuilder {
public:
    static void Build(const BuildContext& c, const BuildTarget& t, COptionstore* store);
    static void BuildOptionItem(const BuildContext& c, BYTE slot, COptionstore* store);
    static void BuildMelody(const BuildContext& c, int event, const std::string& soundSetPath);
    static int ToneCode(int frequency);
    static const char* GetSoundEventName(int event);
    static std::optional<std::vector<BYTE>> ReadMelody(int event, const std::string& soundSetPath);
};

class BandletBuilder {
public:
    static void Build(const BuildContext& c, const BuildTarget& t, modekind::NoStore*);
};

class PeriodicTaskBuilder {
public:
    static void Build(const BuildContext& c, const BuildTarget& t, modekind::NoStore*);
};

}  // namespace transfer
