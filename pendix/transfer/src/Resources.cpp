// The resource check before a download.
#include <transfer/BandletFiles.h>
#include <transfer/CapacityDialogs.h>
#include <transfer/Resources.h>

#include "TransferInternal.h"
#include "TransferStrings.h"

#include <Lingua.h>
#include <corestore/Mode.h>

#include <platform/messages.h>

#include <QApplication>


namespace resources {

namespace { namespace PX_UNIT_ID {

// The columns are those of kFixed below. A total equal to its budget still fits: two Backup uses
// pass, a third does not.
constexpr int kBudgets[kKindCount] = {0, 2, 5, 3, 2, 1, 1, 224};

// Fixed needs by mode type 0 to 13: Time of Day, Backup, Time Zone Check, Timer,
// Stopwatch, Synchro Timer, Periodic Task, heap bytes.
constexpr int kFixed[14][kKindCount] = {
    {0, 0, 0, 0, 0, 0, 0, 0},   // 0 Time of Day
    {0, 0, 0, 0, 2, 0, 0, 17},  // 1 Chronograph
    {0, 0, 0, 1, 0, 0, 0, 5},   // 2 Countdown Timer
    {0, 0, 0, 2, 0, 0, 0, 11},  // 3 Interval Timer
    {0, 0, 0, 0, 0, 1, 0, 2},   // 4 Synchro Timer
    {0, 0, 0, 0, 0, 0, 0, 7},   // 5 Schedule
    {0, 1, 1, 0, 0, 0, 0, 30},  // 6 Alarm
    {0, 1, 1, 0, 0, 0, 0, 30},  // 7 Appointment
    {0, 0, 0, 0, 0, 0, 0, 25},  // 8 Occasion
    {0, 0, 0, 0, 0, 0, 0, 3},   // 9 Contact
    {0, 0, 0, 0, 0, 0, 0, 19},  // 10 Note
    {0, 0, 0, 0, 0, 0, 0, 1},   // 11 Options
    {0, 0, 0, 0, 0, 0, 0, 0},   // 12 Bandlet: from its parameter file
    {0, 0, 0, 0, 0, 0, 1, 0},   // 13 periodic task
};

}}  // namespace

// A kind outside the table gives 0 instead of a read past its end.
int Budget(int kind) { return kind >= 0 && kind < kKindCount ? PX_UNIT_ID::kBudgets[kind] : 0; }

// The heap's name is fixed text and the same in each language; the others are looked up. The kinds
// up to kSynchroTimer use consecutive string numbers, and an unknown kind gives an empty name.
std::string KindName(int kind, int languageOffset) {
    if (kind == kHeap) return "heap";
    if (kind == kPeriodicTask) return transfer::strings().get(transfer::kStrPeriodicTask, languageOffset);
    if (kind >= 0 && kind <= kSynchroTimer)
        return transfer::strings().get(transfer::kStrResourceFirst + kind, languageOffset);
    return std::string();
}

// Gives 0 for a mode type or kind outside the table. A bandlet also gets 0 here, as its row is
// blank, so callers need ModeUse for its real needs.
int FixedNeed(int modeType, int kind) {
    if (modeType < 0 || modeType >= 14 || kind < 0 || kind >= kKindCount) return 0;
    return PX_UNIT_ID::kFixed[modeType][kind];
}

ParNeeds ReadParNeeds(const std::string& parFile) {
    ParNeeds needs;
    const bandlet::ImageFile par = bandlet::ReadImageFile(parFile, transfer::kParMax);
    // A missing file returns with the status a new ParNeeds starts with; no amount has been read.
    if (par.status == bandlet::FileStatus::Missing) return needs;
    // A block shorter than the resource needs, or longer than the watch's, is damaged.
    if (par.status != bandlet::FileStatus::Read || !bandlet::ParFits(par.bytes)) {
        needs.status = ParNeeds::CannotRead;
        return needs;
    }
    // Goes through unsigned char, so a byte of 0xC8 counts as 200 and not as -56. The ParFits test
    // above has to come before these reads.
    auto byte = [&](std::size_t i) { return static_cast<int>(static_cast<unsigned char>(par.bytes[i])); };
    // Kind k is stored at byte k + 1. The periodic task amount is not read from the file.
    for (int k = kTimeOfDay; k <= kSynchroTimer; ++k) needs.amount[k] = byte(static_cast<std::size_t>(k) + 1);
    // The heap need is two bytes, low one first: 0x2C and 0x01 give 300.
    needs.amount[kHeap] = byte(11) | (byte(12) << 8);
    needs.status = ParNeeds::Read;
    return needs;
}

// For a bandlet the answer comes from the needs read earlier, and is 0 when par is null; other
// modes ignore par.
int ModeUse(const CMain& mode, int kind, const ParNeeds* par) {
    if (mode.m_nType == kModeBandlet) {
        if (kind == kPeriodicTask || !par) return 0;
        return par->amount[kind];
    }
    return FixedNeed(mode.m_nType, kind);
}

// Returns true only when the needs were read. On false the user has already been told, so the
// caller can stop without a message of its own.
bool ReadParNeedsOrTell(const CMain& mode, int languageOffset, void* owner, ParNeeds* out) {
    *out = ReadParNeeds(mode.m_strParFile);
    if (out->status == ParNeeds::Read) return true;
    const bool cannotOpen = out->status == ParNeeds::CannotOpen;
    const std::string text = transfer::strings().get(cannotOpen ? transfer::kStrNoParFile : transfer::kStrParReadError, languageOffset);
    px::showMessage(transfer::formatName(text, mode.m_strName), CLingua().GetResString(10001, languageOffset),
                    px::MsgButtons::Ok, cannotOpen ? px::MsgIcon::Information : px::MsgIcon::Warning,
                    owner);
    return false;
}

}  // namespace resources

// Returns 1 when the modes in the watch fit and 0 when they do not or a parameter file could not
// be read. The needs are summed over the whole list before a shortage is judged.
int CheckResources(const std::vector<CMain*>& rows, int languageOffset, void* owner) {
    using namespace resources;
    int remaining[kKindCount];
    int users[kKindCount] = {};
    for (int k = 0; k < kKindCount; ++k) remaining[k] = Budget(k);

    for (const CMain* mode : rows) {
        if (!mode || !mode->m_nInWatch) continue;
        ParNeeds par;
        if (mode->m_nType == kModeBandlet && !ReadParNeedsOrTell(*mode, languageOffset, owner, &par)) return 0;
        for (int k = 0; k < kKindCount; ++k) {
            const int use = ModeUse(*mode, k, &par);
            remaining[k] -= use;
            if (use > 0) ++users[k];
        }
    }

    int failing = -1;
    // Stops at the lowest kind that is short, so one kind is reported at a time: with both Backup
    // and heap short, the dialog speaks of Backup.
    for (int k = 0; k < kKindCount && failing < 0; ++k)
        if (remaining[k] < 0) failing = k;
    if (failing < 0) return 1;

    // The dialog gets a pointer into this vector, so it must outlive DoModal and not grow once the
    // pointer is taken.
    std::vector<CMain> copies;
    copies.reserve(failing == kHeap ? rows.size() : static_cast<std::size_t>(users[failing]));
    for (const CMain* mode : rows) {
        if (!mode || !mode->m_nInWatch) continue;
        bool uses = false;
        if (failing == kHeap) {
            // For the heap, the modes in the watch other than periodic tasks are listed, even one
            // whose own need is 0, such as Time of Day.
            uses = mode->m_nType != kModePeriodicTask;
        } else if (mode->m_nType == kModeBandlet) {
            ParNeeds par;
            // The first pass kept no needs, so the file is read again, and a failure now ends the
            // check as it did there.
            if (!ReadParNeedsOrTell(*mode, languageOffset, owner, &par)) return 0;
            uses = ModeUse(*mode, failing, &par) > 0;
        } else {
            uses = FixedNeed(mode->m_nType, failing) > 0;
        }
        if (uses) copies.emplace_back(*mode);
    }

    COverCapacityDlg dlg(nullptr);
    dlg.m_nLanguageOffset = languageOffset;
    QApplication::beep();
    dlg.m_nKind = failing;
    dlg.m_nModeCount = static_cast<int>(copies.size());
    dlg.m_nBudget = Budget(failing);
    dlg.m_strName = KindName(failing, languageOffset);
    dlg.m_pModes = copies.data();
    dlg.DoModal();
    return 0;
}
