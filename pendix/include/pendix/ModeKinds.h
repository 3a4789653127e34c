// The kinds of mode, one entry per mode type: how its store is loaded (with its
// arguments), whether the send builds it, whether it takes an application slot, its
// download count, how its data is removed when the mode is deleted, and the builder
// that turns it into watch content (a unit of the send road, named here and defined
// there). Every pass over the mode list (the send, the measuring pass, the counts,
// the automatic import, deleting a mode) is a loop over this list; a new mode kind is
// one more entry here and one builder.
//
// Loading a store may warn or write (a store makes its file on first use); it is kept
// apart from queueing the records, which only the builders do.
#pragma once

#include <Lorx.h>
#include <alarmstore/Alarmstore.h>
#include <chronostore/Chronostore.h>
#include <corestore/Corestore.h>
#include <datebookstore/Datebookstore.h>
#include <daytimestore/Daytimestore.h>
#include <dialbook/PhoneData.h>
#include <festostore/Festostore.h>
#include <notestore/Notestore.h>
#include <optionstore/Optionstore.h>
#include <planstore/Planstore.h>
#include <repeaterstore/RepeaterData.h>
#include <timerstore/TimerData.h>

#include <platform/oledate.h>
#include <platform/olespan.h>

#include <memory>
#include <string>
#include <type_traits>

// The builders, defined by the send road.
namespace transfer {
class DaytimeBuilder;
class ChronoBuilder;
template <class Store>
class TimerBuilder;
class SynchroBuilder;
class ScheduleBuilder;
class AlarmBuilder;
class AppointmentBuilder;
class OccasionBuilder;
class ContactBuilder;
class NoteBuilder;
class OptionsBuilder;
class BandletBuilder;
class PeriodicTaskBuilder;
}  // namespace transfer

namespace modekind {

// A kind without a store of its own.
struct NoStore {};

// A store of one mode: created and given the data folder here, loaded by the caller,
// freed and destroyed when it goes out of scope.
template <class Store>
struct Loaded {
    explicit Loaded(const std::string& folder) : store(std::make_unique<Store>()) {
        store->SetDataPath(folder);
    }
    ~Loaded() {
        // The chronograph store holds nothing to free.
        if constexpr (requires(Store& s) { s.FreeMemory(); }) store->FreeMemory();
    }
    Loaded(const Loaded&) = delete;
    Loaded& operator=(const Loaded&) = delete;
    Store& operator*() const { return *store; }
    Store* operator->() const { return store.get(); }
    Store* get() const { return store.get(); }
    std::unique_ptr<Store> store;
};

// How a kind uses the watch's application slots. The send numbers the slots in list
// order from 0; the chronograph always sits in slot 0 and does not move the count on;
// a counted kind takes the next number when the send builds it (and, for a kind with
// a content test, only when its store has something to send).
enum class Slot { None, Zero, Counted };

// What every entry answers when it does not say otherwise.
struct KindDefaults {
    using Store = NoStore;
    static constexpr Slot slot = Slot::Counted;
    // A kind whose records the list counts ("%i" in its Send Data cell); -1 otherwise.
    static constexpr bool counted = true;
    // A kind whose store runs an automatic-import add-in.
    static constexpr bool importing = false;
    // Whether the send builds this mode.
    static bool sent(const CMain& mode, const CCorestore&) { return mode.m_nInWatch != 0; }
    // Whether a built mode needs its store to tell if it has something to take a slot
    // for (hasContent).
    static constexpr bool slotNeedsContent = false;
    static void removeData(const std::string&, int) {}
    // Whether the measuring pass may keep this kind's figure while its store file and
    // everything else it is built from stay the same.
    static constexpr bool keptByMeasure = false;
};

// An organiser store on the store template: it runs its automatic-import add-in when
// asked, counts its records and removes its files through the template.
// Its load answers what the store's LoadData does: 1 when the file was read.
template <class S>
struct OrganiserKind : KindDefaults {
    using Store = S;
    static constexpr bool importing = true;
    static int count(Store& s) { return s.GetDownloadCount(); }
    static void removeData(const std::string& folder, int instance) { Store().KillData(folder, instance); }
    // What is built depends on the store file alone, unless the entry says otherwise:
    // keepable (the loaded store's own settings make it depend on the moment, down to
    // the second), moment (the part of now it depends on) and settings (what outside
    // the file it is built from).
    static constexpr bool keptByMeasure = true;
    static bool keepable(const Store&) { return true; }
    static double moment(const px::OleDateTime&) { return 0.0; }
    static std::string settings() { return std::string(); }
};

struct TimeOfDayKind : KindDefaults {
    static constexpr int type = kModeTimeOfDay;
    using Store = CDaytimestore;
    using Builder = transfer::DaytimeBuilder;
    static constexpr Slot slot = Slot::None;
    static constexpr bool counted = false;
    static bool sent(const CMain& mode, const CCorestore& modes) {
        return mode.m_nSendData || modes.m_nAlwaysSendTime;
    }
    static void load(Store& s, int, int languageOffset, int) { s.LoadData(languageOffset); }
};

struct ChronoKind : KindDefaults {
    static constexpr int type = kModeChrono;
    using Store = CChronostore;
    using Builder = transfer::ChronoBuilder;
    static constexpr Slot slot = Slot::Zero;
    static void load(Store& s, int instance, int languageOffset, int) {
        s.m_nLanguageOffset = languageOffset;
        s.LoadData(instance);
    }
    static int count(Store& s) { return s.m_nRecordCount; }
    // The chronograph database read back lies in the data folder too.
    static void removeData(const std::string& folder, int instance);
};

template <int Type, class S>
struct TimerKind : KindDefaults {
    static constexpr int type = Type;
    using Store = S;
    using Builder = transfer::TimerBuilder<S>;
    static void load(Store& s, int instance, int languageOffset, int) { s.LoadData(10, instance, languageOffset); }
    static int count(Store& s) { return s.GetDownloadCount(); }
    static void removeData(const std::string& folder, int instance) { Store().KillData(folder, instance); }
};
using CountdownTimerKind = TimerKind<kModeCountdownTimer, CTimerData>;
using IntervalTimerKind = TimerKind<kModeIntervalTimer, CRepeaterData>;

struct SynchroTimerKind : KindDefaults {
    static constexpr int type = kModeSynchroTimer;
    using Builder = transfer::SynchroBuilder;
    static constexpr bool counted = false;
};

struct ScheduleKind : OrganiserKind<CPlanstore> {
    static constexpr int type = kModeSchedule;
    using Builder = transfer::ScheduleBuilder;
    static int load(Store& s, int instance, int languageOffset, int runImport) {
        return s.LoadData(instance, 0, runImport, languageOffset);
    }
    // A Schedule mode without sets takes no slot.
    static constexpr bool slotNeedsContent = true;
    static bool hasContent(const Store& s) { return !s.m_scheduleSets.empty(); }
};

struct AlarmKind : OrganiserKind<CAlarmstore> {
    static constexpr int type = kModeAlarm;
    using Builder = transfer::AlarmBuilder;
    static int load(Store& s, int instance, int languageOffset, int runImport) {
        return s.LoadData(instance, 0, runImport, languageOffset);
    }
};

struct AppointmentKind : OrganiserKind<CDatebookstore> {
    static constexpr int type = kModeAppointment;
    using Builder = transfer::AppointmentBuilder;
    static int load(Store& s, int instance, int languageOffset, int runImport) {
        return s.LoadData(1, instance, 0, runImport, languageOffset);
    }
    // A days-ahead window picks what is sent by the second.
    static bool keepable(const Store& s) { return !(s.m_nAutoSelect && s.m_nDaysAhead != -1); }
};

struct OccasionKind : OrganiserKind<CFestostore> {
    static constexpr int type = kModeOccasion;
    using Builder = transfer::OccasionBuilder;
    static int load(Store& s, int instance, int languageOffset, int runImport) {
        return s.LoadData(1, instance, 0, runImport, languageOffset);
    }
    // The occasions are picked, dated and ordered by today's date.
    static double moment(const px::OleDateTime& now) { return px::dateOnly(now).value; }
    // Counting picks what is sent (GetDownloadCount updates the occasions), so a
    // store the builder has updated is counted by its marks.
    static int countBuilt(const Store& s) {
        int n = 0;
        for (const CFesto* f : s.m_occasions)
            if (f && f->m_nSend) ++n;
        return n;
    }
};

struct ContactKind : OrganiserKind<CPhoneData> {
    static constexpr int type = kModeContact;
    using Builder = transfer::ContactBuilder;
    // The send orders the contacts by the phone book's sort direction.
    static std::string settings() { return std::to_string(CContact::SortDirectionSetting()); }
    static int load(Store& s, int instance, int languageOffset, int runImport) {
        return s.LoadData(instance, 0, runImport, languageOffset);
    }
};

struct NoteKind : OrganiserKind<CNotestore> {
    static constexpr int type = kModeNote;
    using Builder = transfer::NoteBuilder;
    static int load(Store& s, int instance, int languageOffset, int runImport) {
        return s.LoadData(10, instance, 0, runImport, languageOffset);
    }
};

struct OptionsKind : KindDefaults {
    static constexpr int type = kModeOptions;
    using Store = COptionstore;
    using Builder = transfer::OptionsBuilder;
    static constexpr bool counted = false;
    // Numbered even when it is not in the watch: its options and melodies go whenever
    // they are marked to send.
    static bool sent(const CMain&, const CCorestore&) { return true; }
    static void load(Store& s, int instance, int languageOffset, int) { s.LoadData(instance, languageOffset); }
    static void removeData(const std::string& folder, int instance) { Store().KillData(folder, instance); }
};

struct BandletKind : KindDefaults {
    static constexpr int type = kModeBandlet;
    using Builder = transfer::BandletBuilder;
    static constexpr bool counted = false;
    // The database the read-back keeps of the Bandlet.
    static void removeData(const std::string& folder, int instance);
};

struct PeriodicTaskKind : KindDefaults {
    static constexpr int type = kModePeriodicTask;
    using Builder = transfer::PeriodicTaskBuilder;
    static constexpr Slot slot = Slot::None;
    static constexpr bool counted = false;
};

template <class... Kinds>
struct KindList {
    // Calls f.template operator()<K>() for the entry of the type; false for a type that
    // has none (an unknown mode).
    template <class F>
    static bool with(int type, F&& f) {
        return ((Kinds::type == type ? (f.template operator()<Kinds>(), true) : false) || ...);
    }
    template <class F>
    static void each(F&& f) {
        (f.template operator()<Kinds>(), ...);
    }
};

// The table.
using ModeKinds = KindList<TimeOfDayKind, ChronoKind, CountdownTimerKind, IntervalTimerKind,
                           SynchroTimerKind, ScheduleKind, AlarmKind, AppointmentKind, OccasionKind,
                           ContactKind, NoteKind, OptionsKind, BandletKind, PeriodicTaskKind>;

template <class K>
inline constexpr bool hasStore = !std::is_same_v<typename K::Store, NoStore>;

// The numbering of the application slots, as the send gives them: one counter over
// the list in order.
class SlotCounter {
public:
    static constexpr int kSlots = LORX_APP_SLOTS;
    static constexpr int kNoSlot = 255;

    // The slot of a mode of kind K that the send builds; store is its loaded store
    // (needed only by a kind whose slot depends on its content). -1 when it takes none; kNoSlot past the watch's
    // slots (the counter moves on all the same).
    template <class K>
    int take(const typename K::Store* store) {
        if constexpr (K::slotNeedsContent)
            return take<K>(K::hasContent(*store));
        else
            return take<K>(true);
    }
    // The same with the content test's answer known.
    template <class K>
    int take(bool hasContent) {
        if constexpr (K::slot == Slot::None) {
            return -1;
        } else if constexpr (K::slot == Slot::Zero) {
            return 0;
        } else {
            if constexpr (K::slotNeedsContent)
                if (!hasContent) return -1;
            const int slot = next_ < kSlots ? next_ : kNoSlot;
            ++next_;
            return slot;
        }
    }

private:
    int next_ = 0;
};

// Removes the stored data of a mode that is being deleted; files that are not there
// are no error.
void RemoveModeData(const CMain& mode, const std::string& dataFolder);

}  // namespace modekind
