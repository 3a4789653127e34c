// The Pendix program. It reads no command line.
#include "pendix/PendixApp.h"
#include "pendix/parts.h"

#include <heap/smallblocks.h>

#include <platform/language.h>
#include <platform/paths.h>
#include <platform/qttranslation.h>

#include <QApplication>

#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>

namespace { namespace PX_UNIT_ID {

// A start that reads full stores frees most of what each store's read made before the
// next store reads, and a page the system hands out fresh costs far more than the
// bytes written into it. So the heap keeps what is freed (up to a bound) for the next
// read, takes large blocks too instead of mapping each afresh, and grows in large
// steps whose room lies in huge pages: one fault brings in 2 MB. What the program
// holds at its peak does not change. The main thread's blocks up to 1 KB come from the
// program's own heap (heap/smallblocks.h), so malloc keeps the larger blocks (the
// stores' lists, the read buffers) and other threads' blocks; with that heap in place
// these settings still halve a fresh-install start's page faults at full stores.
void keepFreedMemoryForReuse() {
    constexpr int kMiB = 1 << 20;
    if (mallopt(M_MMAP_THRESHOLD, 32 * kMiB) != 1) return;
    mallopt(M_TRIM_THRESHOLD, 128 * kMiB);
    mallopt(M_TOP_PAD, 32 * kMiB);
    // No fast bins: the small blocks a read frees are merged as they are freed (the
    // per-thread cache still takes the most recent), not all at once each time a
    // large block is asked for, which a start at full stores did thousands of times
    // before the program's own heap took the small blocks; now it costs nothing
    // either way.
    mallopt(M_MXFAST, 0);
    // Grow the heap by its step now, so that its room can be marked: the system puts
    // only memory already mapped in huge pages.
    auto* const before = static_cast<char*>(::sbrk(0));
    // Kept in a volatile so that the compiler does not drop the block unused.
    void* volatile step = std::malloc(kMiB);
    auto* const after = static_cast<char*>(::sbrk(0));
    std::free(step);
    if (before == reinterpret_cast<char*>(-1) || after == reinterpret_cast<char*>(-1) || after <= before) return;
    constexpr std::uintptr_t kHuge = 2 * kMiB;
    const std::uintptr_t from = (reinterpret_cast<std::uintptr_t>(before) + kHuge - 1) & ~(kHuge - 1);
    const std::uintptr_t to = reinterpret_cast<std::uintptr_t>(after) & ~(kHuge - 1);
    // Only a hint: where the system has no huge page, pages come one at a time.
    if (to > from) ::madvise(reinterpret_cast<void*>(from), to - from, MADV_HUGEPAGE);
}

}}  // namespace

int main(int argc, char** argv) {
    // Before QApplication: this thread's small blocks come from the program's own heap
    // from here on; no other thread has started yet.
    pendix::heap::serveSmallBlocksOnThisThread();
    PX_UNIT_ID::keepFreedMemoryForReuse();
    QApplication qapp(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Pendix"));
    // Qt's own buttons (Yes, No, Cancel) speak the program's language; English when
    // the translation is not installed.
    px::loadQtTranslation(px::languageNumber(px::skinOf(px::paths::programFolder())));
#ifdef PENDIX_WITH_TRANSFER
    pendix::installSendRoad();
#endif
#ifdef PENDIX_WITH_DIALOGS
    pendix::installDialogs();
#endif
#ifdef PENDIX_WITH_DEVICE
    pendix::installDevice();
#endif
    CPendixApp app;
    app.InitInstance();
    return 0;
}
