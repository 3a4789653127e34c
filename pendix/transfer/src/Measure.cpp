// The measuring pass, the mode counts and the automatic-import pass: loops over the
// mode-kind table.
#include <transfer/Transfer.h>

#include "TransferInternal.h"
#include "builders/Builders.h"

#include <corestore/Corestore.h>

#include <transfer/MeasureCache.h>

#include <storecommon/store.h>

#include <iterator>
#include <memory>
#include <optional>
#include <type_traits>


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

// A kind whose count changes its store as the builder does: counted after the builder.
template <class K>
constexpr bool countAfterBuild = K::counted && requires(const typename K::Store& s) { K::countBuilt(s); };

// The device link's limits and memory a figure is built with, in the key's order.
constexpr int16_t kLimitCodes[] = {LORX_OPT_DEVICE_TYPE,          LORX_OPT_MEMORY_SIZE,          LORX_OPT_APP_SLOTS,
                                   LORX_OPT_DATEBOOK_TEXT,        LORX_OPT_NOTE_TEXT,            LORX_OPT_CONTACT_NAME,
                                   LORX_OPT_OCCASION_TEXT,        LORX_OPT_ALARM_TEXT,           LORX_OPT_MAX_SCHEDULE_ENTRIES,
                                   LORX_OPT_MAX_SCHEDULE_GROUPS,  LORX_OPT_MAX_ALARMS,           LORX_OPT_MAX_DATEBOOK,
                                   LORX_OPT_MAX_NOTES,            LORX_OPT_MAX_CONTACTS,         LORX_OPT_MAX_OCCASIONS};
static_assert(std::size(kLimitCodes) == transfer::MeasureCache::Key::kLimitCount, "one key field per limit");

}}  // namespace

std::optional<transfer::MeasureCache::Digest> transfer::MeasureCache::digestOf(const std::string& path) {
    px::paths::ThreadFileBuffer buffer;
    const std::optional<std::string_view> bytes = buffer->read(path);
    if (!bytes) return std::nullopt;
    return buffer->digest();
}

transfer::MeasureCache::Look transfer::MeasureCache::look(const std::string& path, double moment) {
    Look l;
    l.path = path;
    l.moment = moment;
    l.stamp = stampOf(path);
    auto it = entries_.find(path);
    Entry* e = it == entries_.end() ? nullptr : &it->second;
    // Bytes that no entry stands for are built whatever they are, and their load
    // hashes them as it reads them: read here as well, a changed store would be read
    // twice.
    if (l.stamp && (!e || static_cast<std::uint64_t>(l.stamp->size) != e->digest.size)) {
        l.unread = true;
        return l;
    }
    bool read = false;
    l.seen = px::paths::seeAgain(path, l.stamp, e ? std::optional<px::paths::Seen>({e->settled, e->digest}) : std::nullopt,
                                 &read);
    filesRead_ += read;
    if (e && l.seen && e->digest == l.seen->digest && e->moment == moment) {
        l.entry = e;
        // Read again and found the same: the next look need not read it.
        if (l.seen->settled && e->settled != l.seen->settled) {
            e->settled = l.seen->settled;
            changed_ = true;
        }
    }
    return l;
}

void transfer::MeasureCache::readByLoad(Look& look, const std::optional<Stamp>& stamp, const px::paths::Seen& seen) {
    if (!look.unread || look.seen || !stamp || stamp != look.stamp) return;
    look.seen = seen;
    ++filesRead_;
}

void transfer::MeasureCache::keep(const Look& look, bool keepable, Built built) {
    if (look.seen && look.stamp && keepable && stampOf(look.path) == look.stamp) {
        Entry entry{look.seen->digest, look.moment, std::move(built), look.seen->settled};
        Entry& at = entries_[look.path];
        if (!(at == entry)) {
            at = std::move(entry);
            changed_ = true;
        }
    } else {
        forget(look.path);
    }
}

transfer::MeasureCache::Key CTransfer::keyOf(const CMain* mode, const CCorestore* modes, int slot,
                                              std::string settings) const {
    transfer::MeasureCache::Key key;
    key.dataFolder = dataFolder_;
    key.type = mode->m_nType;
    key.instance = mode->m_nInstance;
    key.slot = slot;
    key.isProtected = mode->m_nProtected;
    key.languageOffset = languageOffset_;
    key.unusedChars = modes->m_nUnusedChars;
    key.appName = AppName(mode);
    for (std::size_t i = 0; i < key.limits.size(); ++i) key.limits[i] = option(PX_UNIT_ID::kLimitCodes[i]);
    key.settings = std::move(settings);
    return key;
}

template <class K>
struct CTransfer::ModeMeasure {
    CCorestore* modes;
    CMain* mode;
    int slot;
    modekind::SlotCounter* numbering;
    std::optional<transfer::Loaded<typename K::Store>> loaded{};
    typename K::Store* store = nullptr;
    std::optional<transfer::MeasureCache::Look> look{};
    bool slotTaken = false;  // numbered by the look, as the kept figure's bytes number it
    bool numbered = false;
    std::optional<int> count{};
    int used = 0;
};

template <class K>
bool CTransfer::lookKept(ModeMeasure<K>& m) {
    if constexpr (modekind::hasStore<K> && K::keptByMeasure) {
        if (!kept_ || !m.numbering) return false;
        m.look = kept_->look(m.store->FilePathIn(m.store->m_strDataPath, m.mode->m_nInstance),
                             K::moment(px::OleDateTime::now()));
        const transfer::MeasureCache::Entry* e = m.look->entry;
        if (!e) return false;
        // The same bytes number the slot as they did.
        m.slot = m.numbering->template take<K>(e->built.hasContent);
        m.slotTaken = true;
        if (!(e->built.key == keyOf(m.mode, m.modes, m.slot, K::settings()))) return false;
        if constexpr (std::is_base_of_v<CStoreBase, typename K::Store>) {
            if (e->built.autoImportAddIn) CStoreBase::NoteAutoImportAddIn(m.look->path, *m.look->seen, *e->built.autoImportAddIn);
        }
        m.numbered = m.slot >= 0;
        m.count = e->built.count;
        m.used = e->built.used;
        return true;
    } else {
        return false;
    }
}

namespace { namespace PX_UNIT_ID {

// A kind whose builder takes the records of a read as they are handed over
// (Builder::AsRead): a store at full size takes several times the memory of what is
// built from it, all alive at once beside the lists. Its slot cannot depend on the
// records, and its count adds the taken records the builder sends to what the store
// counts of the rest (its unused entries).
template <class K>
constexpr bool builtAsRead = requires { typename K::Builder::AsRead; };

// Loads the store with its file's records handed to taker. True when taker has them
// all; otherwise the store is as a load leaves it (and taker's are to be dropped).
template <class K, class Taker>
bool loadTaking(transfer::Loaded<typename K::Store>& loaded, int instance, int languageOffset,
                const std::string& dataFolder, Taker& taker) {
    std::size_t repeats = 0;
    const int read = loaded->LoadTaking(taker, &repeats, [&] { return K::load(*loaded, instance, languageOffset, 0); });
    if (read && !repeats && Taker::holdsNone(*loaded)) return true;
    // A failed read dropped what it had made: the store is as a load leaves it. So is
    // a store whose read handed over nothing.
    if (!read || !taker.taken()) return false;
    // A file that repeats a record, or whose load adds records beside the list read
    // (an old phone book's groups): loaded again as a whole, which drops the repeats
    // (and saves the file) as every load does. The store the first read made goes
    // without being saved.
    loaded.store = std::make_unique<typename K::Store>();
    loaded->SetDataPath(dataFolder);
    K::load(*loaded, instance, languageOffset, 0);
    return false;
}

// The slot a mode is built in: one past the watch's slots is refused by the send;
// measured in the last slot, its figure still shows how much it would need.
BYTE builtSlot(int slot) { return static_cast<BYTE>(slot >= 0 && slot < LORX_APP_SLOTS ? slot : LORX_APP_SLOTS - 1); }

}}  // namespace

template <class K>
void CTransfer::build(ModeMeasure<K>& m) {
    ResetLorxLists();
    const transfer::BuildContext context = Context(true);
    auto number = [&] {
        if constexpr (K::slot == modekind::Slot::Counted) {
            if (m.numbering) {
                if (!m.slotTaken) m.slot = m.numbering->template take<K>(m.store);
            } else if constexpr (K::slotNeedsContent) {
                if (!K::hasContent(*m.store)) m.slot = -1;
            }
            m.numbered = m.slot >= 0;
        } else if constexpr (K::slot == modekind::Slot::Zero) {
            m.slot = 0;
        }
    };
    // A slot that does not depend on the store is known before it is loaded, as a
    // builder that queues while the store is read needs it.
    if constexpr (!K::slotNeedsContent) number();
    // A counted mode without a slot is not built.
    auto builds = [&] { return K::slot != modekind::Slot::Counted || m.slot >= 0; };
    bool built = false;
    if constexpr (modekind::hasStore<K>) {
        if constexpr (PX_UNIT_ID::builtAsRead<K>) {
            static_assert(K::slot == modekind::Slot::Counted && !K::slotNeedsContent,
                          "a kind built as it is read is numbered before its records are");
            if (builds()) {
                typename K::Builder::AsRead taker(context, {PX_UNIT_ID::builtSlot(m.slot), m.mode, m.modes});
                built = PX_UNIT_ID::loadTaking<K>(*m.loaded, m.mode->m_nInstance, languageOffset_, dataFolder_, taker);
                m.store = m.loaded->get();
                if (built) {
                    taker.Finish(*m.store);
                    // What the builder sent of the records, and what the store counts of the rest.
                    if constexpr (PX_UNIT_ID::countOnlyReads<K>) m.count = taker.count() + K::count(*m.store);
                    if constexpr (PX_UNIT_ID::countAfterBuild<K>) m.count = taker.count() + K::countBuilt(*m.store);
                } else {
                    // What the read queued goes; the store as loaded is built from below.
                    ResetLorxLists();
                }
            } else {
                K::load(*m.store, m.mode->m_nInstance, languageOffset_, 0);
            }
        } else {
            K::load(*m.store, m.mode->m_nInstance, languageOffset_, 0);
        }
        if constexpr (PX_UNIT_ID::countOnlyReads<K>) {
            if (!built) m.count = K::count(*m.store);
        }
    }
    if constexpr (K::slotNeedsContent) number();
    if (!built && builds()) {
        K::Builder::Build(context, {PX_UNIT_ID::builtSlot(m.slot), m.mode, m.modes}, m.store);
        if constexpr (PX_UNIT_ID::countAfterBuild<K>) m.count = K::countBuilt(*m.store);
    }
    m.used = option(LORX_OPT_MEMORY_USED);
}

template <class K>
void CTransfer::keepBuilt(ModeMeasure<K>& m) {
    if constexpr (modekind::hasStore<K> && K::keptByMeasure) {
        if (!m.look) return;
        if constexpr (std::is_base_of_v<CStoreBase, typename K::Store>) {
            if (const auto& read = m.store->LastFileRead()) kept_->readByLoad(*m.look, read->stamp, read->seen);
        }
        transfer::MeasureCache::Built built;
        built.key = keyOf(m.mode, m.modes, m.slot, K::settings());
        if constexpr (K::slotNeedsContent) built.hasContent = K::hasContent(*m.store);
        built.used = m.used;
        built.count = m.count;
        if constexpr (std::is_base_of_v<CStoreBase, typename K::Store>) {
            if (m.look->seen) built.autoImportAddIn = CStoreBase::SeenAutoImportAddIn(m.look->path, m.look->seen->digest);
        }
        kept_->keep(*m.look, K::keepable(*m.store), std::move(built));
    }
}

bool CTransfer::measureInto(CCorestore* modes, CMain* mode, int slot, modekind::SlotCounter* numbering,
                            std::optional<int>* count, int* used) {
    bool sent = false;
    bool numbered = false;
    bool fromKept = false;
    std::optional<int> counted;
    int usedBytes = 0;
    modekind::ModeKinds::with(mode->m_nType, [&]<class K>() {
        // Only what the send would build is loaded.
        if (!K::sent(*mode, *modes)) return;
        sent = true;
        ModeMeasure<K> m{modes, mode, slot, numbering};
        if constexpr (modekind::hasStore<K>) {
            m.loaded.emplace(dataFolder_);
            m.store = m.loaded->get();
        }
        fromKept = lookKept<K>(m);
        if (!fromKept) {
            build<K>(m);
            keepBuilt<K>(m);
        }
        numbered = m.numbered;
        counted = m.count;
        usedBytes = m.used;
    });
    if (!sent) {
        // A mode the send does not build measures the emptied lists.
        ResetLorxLists();
        usedBytes = option(LORX_OPT_MEMORY_USED);
    }
    if (count && (fromKept || counted)) *count = counted;
    if (used) *used = usedBytes;
    return numbered;
}

int CTransfer::MeasureMode(CCorestore* modes, CMain* mode, int* percent) {
    measureInto(modes, mode, SendSlotOf(modes, mode), nullptr);
    if (percent) *percent = option(LORX_OPT_MEMORY_PERCENT);
    return option(LORX_OPT_MEMORY_USED);
}

int CTransfer::MeasureAll(CCorestore* modes, int* percent, const CMain* counted, std::optional<int>* count) {
    if (count) count->reset();
    return measureEach(modes, percent, [&](std::size_t i) { return modes->m_modeList[i] == counted ? count : nullptr; });
}

int CTransfer::MeasureAllCountingEach(CCorestore* modes, int* percent, std::vector<std::optional<int>>* counts) {
    counts->assign(modes->m_modeList.size(), std::nullopt);
    return measureEach(modes, percent, [&](std::size_t i) { return &(*counts)[i]; });
}

int CTransfer::measureEach(CCorestore* modes, int* percent,
                           const std::function<std::optional<int>*(std::size_t)>& countOf) {
    // The slots are numbered as the send numbers them, in one walk.
    long long total = 0;
    modekind::SlotCounter numbering;
    for (std::size_t i = 0; i < modes->m_modeList.size(); ++i) {
        int used = 0;
        measureInto(modes, modes->m_modeList[i], -1, &numbering, countOf(i), &used);
        total += used;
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
                // Asking is free when the measuring pass has just read the file and
                // it has not changed since: the store is not loaded for an answer.
                if (!runImport) {
                    if (const std::optional<bool> known = store->KnownAutoImportAddIn(mode->m_nInstance)) {
                        chosen = *known;
                        return;
                    }
                }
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
