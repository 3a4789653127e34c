// The measuring pass, the mode counts and the automatic-import pass: loops over the
// mode-kind table.
#include <transfer/Transfer.h>

#include "TransferInternal.h"
#include "builders/Builders.h"

#include <corestore/Corestore.h>

#include <cstdio>
#include <optional>


static_assert(CTransfer::kNoSlot == modekind::SlotCounter::kNoSlot, "one mark for a mode past the slots");

int CTransfer::GetWatchCapacity() { return option(LORX_OPT_MEMORY_SIZE); }

int CTransfer::SendSlotOf(CCorestore* modes, const CMain* mode) {
    modekind::SlotCounter numbering;
    for (const CMain* m : modes->m_modeList) {
        int slot = -1;
        modekind::ModeKinds::with(m->m_nType, [&]<class K>() {
            // The chronograph's place is slot 0, sent or not.
            if constexpr (K::slot == modekind::Slot::Zero) {
                slot = 0;
            } else {
                if (!K::sent(*m, *modes)) return;
                if constexpr (K::slotNeedsContent) {
                    transfer::Loaded<typename K::Store> store(dataFolder_);
                    K::load(*store, m->m_nInstance, languageOffset_, 0);
                    slot = numbering.template take<K>(store.get());
                } else {
                    slot = numbering.template take<K>(nullptr);
                }
            }
        });
        if (m == mode) return slot;
    }
    return -1;
}

namespace { namespace PX_UNIT_ID {

// A kind whose count only reads its store: counted on the store the measuring pass
// loads, before the builder, it gives what a store loaded for the count alone gives,
// and the builder finds the store as it would have.
template <class K>
constexpr bool countOnlyReads = K::counted && requires(const typename K::Store& s) { s.GetDownloadCount(); };

}}  // namespace

bool CTransfer::measureInto(CCorestore* modes, CMain* mode, int slot, modekind::SlotCounter* numbering,
                            std::optional<int>* count) {
    ResetLorxLists();
    const transfer::BuildContext context = Context(true);
    bool numbered = false;
    modekind::ModeKinds::with(mode->m_nType, [&]<class K>() {
        // Only what the send would build is loaded.
        if (!K::sent(*mode, *modes)) return;
        using Store = typename K::Store;
        std::optional<transfer::Loaded<Store>> loaded;
        Store* store = nullptr;
        if constexpr (modekind::hasStore<K>) {
            loaded.emplace(dataFolder_);
            store = loaded->get();
            K::load(*store, mode->m_nInstance, languageOffset_, 0);
            if constexpr (PX_UNIT_ID::countOnlyReads<K>)
                if (count) *count = K::count(*store);
        }
        if constexpr (K::slot == modekind::Slot::Counted) {
            if (numbering) {
                slot = numbering->template take<K>(store);
            } else if constexpr (K::slotNeedsContent) {
                if (!K::hasContent(*store)) slot = -1;
            }
            if (slot < 0) return;
            numbered = true;
        } else if constexpr (K::slot == modekind::Slot::Zero) {
            slot = 0;
        }
        // A mode past the watch's slots is refused by the send; measured in the last
        // slot, its figure still shows how much it would need.
        const BYTE s = static_cast<BYTE>(slot >= 0 && slot < LORX_APP_SLOTS ? slot : LORX_APP_SLOTS - 1);
        K::Builder::Build(context, {s, mode, modes}, store);
    });
    return numbered;
}

int CTransfer::MeasureMode(CCorestore* modes, CMain* mode, int* percent) {
    measureInto(modes, mode, SendSlotOf(modes, mode), nullptr);
    if (percent) *percent = option(LORX_OPT_MEMORY_PERCENT);
    return option(LORX_OPT_MEMORY_USED);
}

int CTransfer::MeasureAll(CCorestore* modes, int* percent, const CMain* counted, std::optional<int>* count) {
    // The slots are numbered as the send numbers them, in one walk.
    long long total = 0;
    modekind::SlotCounter numbering;
    if (count) count->reset();
    for (CMain* mode : modes->m_modeList) {
        measureInto(modes, mode, -1, &numbering, mode == counted ? count : nullptr);
        total += option(LORX_OPT_MEMORY_USED);
    }
    if (percent) {
        const int capacity = GetWatchCapacity();
        double p = capacity > 0 ? static_cast<double>(total) * 100.0 / capacity : 0.0;
        p = p > 100.0 ? p + 1.0 : p + 0.5;
        *percent = static_cast<int>(p);
    }
    return static_cast<int>(total);
}

int ModeDownloadCount(const CMain& mode, const std::string& dataFolder, int languageOffset) {
    int count = 0;
    modekind::ModeKinds::with(mode.m_nType, [&]<class K>() {
        if constexpr (!K::counted) {
            count = -1;
        } else {
            if (!mode.m_nInWatch) return;
            transfer::Loaded<typename K::Store> store(dataFolder);
            K::load(*store, mode.m_nInstance, languageOffset, 0);
            count = K::count(*store);
        }
    });
    return count;
}

std::string ModeCountText(int count) {
    char text[16];
    std::snprintf(text, sizeof text, "%i", count);
    return text;
}

void UpdateModeCount(CMain* mode, const std::string& dataFolder, int languageOffset) {
    mode->m_strCount = ModeCountText(ModeDownloadCount(*mode, dataFolder, languageOffset));
}

void CTransfer::RunAutomaticImport(CCorestore* modes) {
    // Loads the mode's store, with its add-in run and the items merged when runImport
    // is set; answers whether the store has an automatic-import add-in chosen.
    auto load = [&](const CMain* mode, int runImport) {
        bool chosen = false;
        modekind::ModeKinds::with(mode->m_nType, [&]<class K>() {
            if constexpr (K::importing) {
                transfer::Loaded<typename K::Store> store(dataFolder_);
                K::load(*store, mode->m_nInstance, languageOffset_, runImport);
                chosen = !store->m_autoImportList.empty();
            }
        });
        return chosen;
    };

    bool any = false;
    for (const CMain* mode : modes->m_modeList)
        if ((any = load(mode, 0))) break;
    if (!any) return;

    if (progress_) {
        progress_->Open();
        progress_->SetPercent(0);
    }
    const std::size_t n = modes->m_modeList.size();
    std::size_t i = 1;
    for (const CMain* mode : modes->m_modeList) {
        if (progress_) progress_->SetPercent(static_cast<int>(i * 100.0 / n));
        ++i;
        load(mode, 1);
    }
    if (progress_) progress_->Finish();
}
