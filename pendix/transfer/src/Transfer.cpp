// The transfer object, the builders' context and the send sequence.
#include <transfer/Transfer.h>

#include "TransferInternal.h"
#include "builders/Builders.h"
#include "TransferStrings.h"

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

#include <platform/strings.h>
#include <platform/messages.h>
#include <platform/oledate.h>
#include <platform/paths.h>
#include <platform/registry.h>

#include <cstring>
#include <memory>
#include <optional>
#include <type_traits>

namespace transfer {

std::string formatName(const std::string& format, const std::string& name) {
    return px::formatText(format, name);
}

// Works in place and keeps the length, so "A\r\nB" becomes A, two blanks and B.
void blankControls(std::string& text) {
    // Found by the C library's scan, which passes long texts without a control many
    // bytes at a time; it stops at a NUL too, which is kept.
    char* p = text.data();
    // The end comes from the string's size, not from its first NUL, so the loop steps over an
    // embedded NUL and goes on cleaning the text behind it. Scanning from the end itself is
    // allowed, as the string's own terminator stops strcspn there.
    char* const end = p + text.size();
    for (p += std::strcspn(p, "\r\n\t"); p < end; p += std::strcspn(p, "\r\n\t")) {
        if (*p) *p = ' ';
        ++p;
    }
}

// The pair of type and instance is the key, and the first match wins. The entries are read without
// a null test, so the mode list must not hold null pointers.
CMain* findModeRecord(CCorestore* modes, int type, int instance) {
    for (CMain* m : modes->m_modeList)
        if (m->m_nType == type && m->m_nInstance == instance) return m;
    return nullptr;
}

// A mode with its default name yields an empty string; otherwise the two lines are joined by a
// line feed, so "DAY" and "BOOK" become "DAY\nBOOK".
std::string AppName(const CMain* mode) {
    if (mode->m_nDefaultName) return std::string();
    return mode->m_strLine1 + "\n" + mode->m_strLine2;
}

// A failed read and a stored 0 look the same to the caller. Builders that use the result as a
// limit then send nothing rather than an unchecked number.
int transfer::BuildContext::option(int16_t code, int32_t slot) const {
    int32_t value = 0;
    if (lorx->GetOption(code, &value, slot) != LORX_OK) return 0;
    return value;
}

std::string transfer::BuildContext::text(int id) const { return strings().get(id, languageOffset); }

std::string transfer::BuildContext::title() const { return lingua->GetResString(10001, languageOffset); }

void* transfer::BuildContext::window() const { return host ? host->TransferWindow() : nullptr; }

// The clock may be missing in two ways, as a null pointer or as an empty function, and both fall
// back to the system time.
double transfer::BuildContext::now() const { return clock && *clock ? (*clock)() : px::oleNow(); }

}  // namespace transfer


const LorxApi& LorxApi::Library() {
    // The entries are positional, so their order has to follow the members of LorxApi. The table
    // is built once and lives until the program ends, which lets the constructor keep its address.
    static const LorxApi api{
        &LorxRemoveAllBinaryIntData, &LorxRemoveAllApps, &LorxRemoveAllItems,
        &LorxSetTimeLine,            &LorxRemovePeriodicTask, &LorxGetOption,
        &LorxSetOption,              &LorxAddItem,      &LorxAddApp,
        &LorxAddAppExt,              &LorxAddPeriodicTask, &LorxSendData,
    };
    return api;
}

void WriteCommStat(const std::string& brandSubKey, int on) {
    // The key is created before the value is written; if that fails, the status is dropped
    // silently and the caller is not told.
    const std::string key = px::registry::keyPath(px::registry::kMachine, brandSubKey);
    if (!px::registry::createKey(key)) return;
    // The value is one data byte, not a digit: 0x01 during the transfer, 0x00 after.
    px::registry::setString(key, "CommStat", std::string(1, on ? '\x01' : '\x00'));
}

CTransfer::CTransfer(int languageOffset, CTransferHost* host, std::string programFolder,
                     std::string dataFolder, std::string iniPath)
    : languageOffset_(languageOffset),
      host_(host),
      programFolder_(std::move(programFolder)),
      dataFolder_(std::move(dataFolder)),
      iniPath_(std::move(iniPath)),
      lorx_(&LorxApi::Library()) {}

CTransfer::~CTransfer() = default;

std::string CTransfer::text(int id) const { return transfer::strings().get(id, languageOffset_); }

std::string CTransfer::title() const { return lingua_.GetResString(10001, languageOffset_); }

int CTransfer::option(int16_t code, int32_t slot) const {
    int32_t value = 0;
    if (lorx_->GetOption(code, &value, slot) != LORX_OK) return 0;
    return value;
}

double CTransfer::now() const { return now_ ? now_() : px::oleNow(); }

std::string CTransfer::AppName(const CMain* mode) { return transfer::AppName(mode); }

// Empties what an earlier build left in the link's lists, so that a new send starts from nothing.
// Items are kept by type and slot, which is why all pairs of types 0 to 17 and application slots
// are visited.
void CTransfer::ResetLorxLists() {
    lorx_->RemoveAllBinaryIntData();
    lorx_->RemoveAllApps();
    for (int type = 0; type <= 17; ++type)
        for (int slot = 0; slot < LORX_APP_SLOTS; ++slot)
            lorx_->RemoveAllItems(type, static_cast<BYTE>(slot));
    lorx_->SetTimeLine(0, 0);
    lorx_->RemovePeriodicTask();
}


// Carries the protection flags from the copies in the Options store to the live modes, matched by
// type and instance. A copy whose mode is no longer in the list is passed over, and the overall
// flag is taken over regardless.
void CTransfer::copyModeProtection(CCorestore* modes, COptionstore* store) {
    for (const CMain* copy : store->m_protectedModes) {
        if (!copy) continue;
        if (CMain* live = transfer::findModeRecord(modes, copy->m_nType, copy->m_nInstance))
            live->m_nProtected = copy->m_nProtected;
    }
    modes->m_nOptionsProtection = store->m_nAnyProtected;
}

// Sets one of two time line flags and returns what the next call needs as previous. If both
// occasion modes use the line, the calls are (1, 0) and then (1, 1); if only the second does,
// previous is still 0 and the call is (0, 1).
int CTransfer::updateTimeLine(int counter, int previous) {
    if (counter == 0) {
        lorx_->SetTimeLine(1, 0);
        return 1;
    }
    lorx_->SetTimeLine(previous, 1);
    return 0;
}

// The context borrows pointers to members of this object, such as the clock and the language
// table, so it must not outlive the transfer object.
transfer::BuildContext CTransfer::Context(bool measuring) const {
    return transfer::BuildContext{lorx_,         languageOffset_, programFolder_, dataFolder_, iniPath_,
                        host_,         &now_,           &lingua_,       measuring};
}

// This and the following methods pack their arguments into a context and a target for the matching
// builder. Those without a mode list pass null in its place, so their builders cannot count on
// one.
void CTransfer::BuildAlarms(BYTE slot, CMain* mode, CCorestore* modes, CAlarmstore* store) {
    transfer::AlarmBuilder::Build(Context(), {slot, mode, modes}, store);
}
void CTransfer::BuildAppointments(BYTE slot, CMain* mode, CCorestore* modes, CDatebookstore* store) {
    transfer::AppointmentBuilder::Build(Context(), {slot, mode, modes}, store);
}
void CTransfer::BuildNotes(BYTE slot, CMain* mode, CCorestore* modes, CNotestore* store) {
    transfer::NoteBuilder::Build(Context(), {slot, mode, modes}, store);
}
void CTransfer::BuildOccasions(BYTE slot, CMain* mode, CFestostore* store) {
    transfer::OccasionBuilder::Build(Context(), {slot, mode, nullptr}, store);
}
void CTransfer::BuildContacts(BYTE slot, CMain* mode, CPhoneData* store) {
    transfer::ContactBuilder::Build(Context(), {slot, mode, nullptr}, store);
}
void CTransfer::BuildSchedules(BYTE slot, CMain* mode, CPlanstore* store) {
    transfer::ScheduleBuilder::Build(Context(), {slot, mode, nullptr}, store);
}
void CTransfer::BuildSynchro(BYTE slot, CMain* mode) { transfer::SynchroBuilder::Build(Context(), {slot, mode, nullptr}, nullptr); }
void CTransfer::BuildCountdownTimers(BYTE slot, CMain* mode, CTimerData* store) {
    transfer::TimerBuilder<CTimerData>::Build(Context(), {slot, mode, nullptr}, store);
}
void CTransfer::BuildIntervalTimers(BYTE slot, CMain* mode, CRepeaterData* store) {
    transfer::TimerBuilder<CRepeaterData>::Build(Context(), {slot, mode, nullptr}, store);
}
void CTransfer::BuildChrono(BYTE slot, CMain* mode, CChronostore* store) {
    transfer::ChronoBuilder::Build(Context(), {slot, mode, nullptr}, store);
}
void CTransfer::BuildDaytime(CDaytimestore* store) { transfer::DaytimeBuilder::Build(Context(), {0, nullptr, nullptr}, store); }
void CTransfer::BuildOptions(BYTE slot, CMain* mode, COptionstore* store) {
    transfer::OptionsBuilder::Build(Context(), {slot, mode, nullptr}, store);
}
void CTransfer::BuildOptionItem(BYTE slot, COptionstore* store) { transfer::OptionsBuilder::BuildOptionItem(Context(), slot, store); }
void CTransfer::BuildMelody(int event, const std::string& soundSetPath) {
    transfer::OptionsBuilder::BuildMelody(Context(), event, soundSetPath);
}
const char* CTransfer::GetSoundEventName(int event) { return transfer::OptionsBuilder::GetSoundEventName(event); }
int CTransfer::ToneCode(int frequency) { return transfer::OptionsBuilder::ToneCode(frequency); }
std::optional<std::vector<BYTE>> CTransfer::ReadMelody(int event, const std::string& soundSetPath) {
    return transfer::OptionsBuilder::ReadMelody(event, soundSetPath);
}
void CTransfer::BuildBandlet(CCorestore* modes, CMain* mode) {
    // The slot is taken from the mode itself, so SendModes or the caller must have set m_nAppSlot
    // before this is called.
    transfer::BandletBuilder::Build(Context(), {mode->m_nAppSlot, mode, modes}, nullptr);
}
void CTransfer::BuildPeriodicTask(CMain* mode) { transfer::PeriodicTaskBuilder::Build(Context(), {0, mode, nullptr}, nullptr); }

// Fills the link's lists from the stores, checks slots and memory, and only then talks to the
// watch. The two refusals return before SendData, and the marks on the modes change only after a
// successful send.
CTransfer::SendResult CTransfer::SendModes(CCorestore* modes) {
    ResetLorxLists();
    const transfer::BuildContext context = Context();

    // Time of Day is loaded once, whether or not it is sent.
    transfer::Loaded<CDaytimestore> daytime(dataFolder_);
    modekind::TimeOfDayKind::load(*daytime, 0, languageOffset_, 0);

    // The Options editor keeps the protection of the modes; an Options mode marked to
    // send carries it into the mode list.
    for (CMain* mode : modes->m_modeList) {
        if (mode->m_nType != kModeOptions) continue;
        transfer::Loaded<COptionstore> options(dataFolder_);
        modekind::OptionsKind::load(*options, mode->m_nInstance, languageOffset_, 0);
        // This pass must finish before the build loop, because the builders hand m_nProtected to
        // the link when they add an application. An Options mode that is not marked is loaded but
        // changes no protection.
        if (mode->m_nSendData) copyModeProtection(modes, options.get());
    }

    // The watch has 14 application slots. Numbering more would drop modes without a
    // word (or write past the slot tables), so such a list is refused before anything
    // is sent.
    modekind::SlotCounter numbering;
    // A return inside the lambda below ends the work on one mode, not the loop. The flag carries
    // the refusal out, and the next round breaks on it.
    bool tooManySlots = false;
    int occasionCounter = 0;
    int previousTimeLine = 0;
    for (CMain* mode : modes->m_modeList) {
        if (tooManySlots) break;
        // Clears the number of an earlier send, so a mode that gets no slot this time does not
        // keep an old one.
        mode->m_nAppSlot = 0;
        modekind::ModeKinds::with(mode->m_nType, [&]<class K>() {
            using Store = typename K::Store;
            // Every store of the list is loaded, sent or not.
            std::optional<transfer::Loaded<Store>> loaded;
            Store* store = nullptr;
            if constexpr (std::is_same_v<Store, CDaytimestore>) {
                store = daytime.get();
            } else if constexpr (modekind::hasStore<K>) {
                // The store lives in the optional, inside the lambda, so it is released when this
                // mode is done and the pointer must not be kept beyond the builder call.
                loaded.emplace(dataFolder_);
                store = loaded->get();
                K::load(*store, mode->m_nInstance, languageOffset_, 0);
            }
            if (!K::sent(*mode, *modes)) return;
            int slot = 0;
            if constexpr (K::slot == modekind::Slot::Counted) {
                slot = numbering.template take<K>(store);
                // Two different answers: a negative slot leaves out this mode alone, while kNoSlot
                // refuses the whole list. The negative test comes first, so kNoSlot has to stay
                // non-negative.
                if (slot < 0) return;
                if (slot == modekind::SlotCounter::kNoSlot) {
                    tooManySlots = true;
                    return;
                }
                mode->m_nAppSlot = static_cast<std::uint8_t>(slot);
            }
            K::Builder::Build(context, {static_cast<BYTE>(slot), mode, modes}, store);
            // The time line shows the first two occasion modes of the list.
            if constexpr (K::type == kModeOccasion) {
                // The counter moves for each occasion mode that is sent, with or without a time
                // line. If the first has none and the second has one, the call runs with counter 1
                // and previous 0.
                if (store->m_nTimeLine && occasionCounter < 2)
                    previousTimeLine = updateTimeLine(occasionCounter, previousTimeLine);
                ++occasionCounter;
            }
        });
    }

    // Items built so far are still in the link's lists at this point; the reset at the start of
    // the next send removes them.
    if (tooManySlots) {
        px::showMessage(text(transfer::kStrTooManySlots), title(), px::MsgButtons::Ok,
                        px::MsgIcon::Information, window());
        return SendResult::TooManySlots;
    }

    int32_t percent = 0;
    lorx_->GetOption(LORX_OPT_MEMORY_PERCENT, &percent, 0);
    // The unsigned comparison catches negative values as well: -1 becomes 4294967295 and is
    // refused like 101, while exactly 100 still passes.
    if (static_cast<std::uint32_t>(percent) > 100) {
        px::showMessage(text(transfer::kStrTooMuchData), text(transfer::kStrDownloadCaption), px::MsgButtons::Ok,
                        px::MsgIcon::Warning, nullptr);
        return SendResult::TooMuchData;
    }

    if (host_) host_->SetCommStat(1);
    const int result = lorx_->SendData(window());
    // The status is cleared before the result is looked at, so a failed transfer does not leave it
    // switched on.
    if (host_) host_->SetCommStat(0);
    if (result != LORX_OK) return SendResult::Failed;

    for (CMain* mode : modes->m_modeList) {
        if (mode->m_nType == kModeTimeOfDay) {
            // Time of Day goes out once per marking unless the list says to send it at all times,
            // and Options modes lose their mark after each success. Other kinds keep theirs for
            // the next send.
            if (mode->m_nSendData && !modes->m_nAlwaysSendTime) mode->m_nSendData = 0;
        } else if (mode->m_nType == kModeOptions) {
            mode->m_nSendData = 0;
        }
    }
    return SendResult::Sent;
}
