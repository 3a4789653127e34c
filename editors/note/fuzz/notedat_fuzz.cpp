// Any bytes as a legacy note data file: ImportDatFile appends what it reads to a store
// that already holds a note. The old note stays, every new one gets its own number.
#include <notestore/Notestore.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <set>
#include <string>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::string path = [] {
        char name[] = "/tmp/notedat_fuzz_XXXXXX";
        const int fd = mkstemp(name);
        if (fd >= 0) close(fd);
        return std::string(name);
    }();
    if (FILE* f = std::fopen(path.c_str(), "wb")) {
        if (size) std::fwrite(data, 1, size, f);
        std::fclose(f);
    }
    CNotestore store;
    auto* kept = new CNote;
    kept->m_nOrdinal = 3;
    kept->m_strText = "kept";
    store.m_noteList.push_back(kept);
    const int made = store.ImportDatFile(path);
    if (made < 0 || static_cast<std::size_t>(made) + 1 != store.m_noteList.size()) __builtin_trap();
    if (store.m_noteList.front() != kept || kept->m_strText != "kept") __builtin_trap();
    std::set<int> ordinals;
    for (const CNote* n : store.m_noteList)
        if (!ordinals.insert(n->m_nOrdinal).second || n->m_strText.empty()) __builtin_trap();
    store.FreeMemory();
    return 0;
}
