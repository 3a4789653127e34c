// Small modules for the binding tests. Every entry appends one line describing its call
// to the file named by $PENDIX_TEST_CALLS, so the tests see exactly what arrived:
//   <entry>|<folder>|<mode name>|<instance>|<language id>|<offset>|<saved flag at entry>
// One source, built several times: TEST_SAVES makes the editor entry save.
#include <corestore/Corestore.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace { namespace PX_UNIT_ID {

[[maybe_unused]] void record(const char* entry, const char* folder, const CCorestore* host, const std::string& extra = {}) {
    const char* path = std::getenv("PENDIX_TEST_CALLS");
    if (!path) return;
    if (FILE* f = std::fopen(path, "a")) {
        if (host)
            std::fprintf(f, "%s|%s|%s|%d|%d|%d|%d%s\n", entry, folder, host->m_strCurrentModeName.c_str(),
                         host->m_nCurrentInstance, host->m_nLanguageId, host->m_nLanguageOffset, host->m_nSaved,
                         extra.c_str());
        else
            std::fprintf(f, "%s|%s|-%s\n", entry, folder, extra.c_str());
        std::fclose(f);
    }
}

}}  // namespace

extern "C" {

#if defined(TEST_EDITOR_ENTRY)
__attribute__((visibility("default"))) int TEST_EDITOR_ENTRY(const char* dataFolder, CCorestore* host) {
    PX_UNIT_ID::record(TEST_ENTRY_NAME, dataFolder, host);
#if TEST_SAVES
    host->m_nSaved = 1;
#endif
    return 1;
}
#endif

#if defined(TEST_BANDLET)
__attribute__((visibility("default"))) int Show(const char* programFolder, void* host) {
    PX_UNIT_ID::record("Show", programFolder, static_cast<CCorestore*>(host));
    static_cast<CCorestore*>(host)->m_nSaved = 1;
    return 1;
}
__attribute__((visibility("default"))) int ProcessData(const char* programFolder, void* unused) {
    PX_UNIT_ID::record("ProcessData", programFolder, nullptr, unused ? "|host" : "|0");
    return 1;
}
#endif

#if defined(TEST_BACKREAD)
__attribute__((visibility("default"))) int BackreadShow(const char* dataFolder, CCorestore* host, int* fromWatch,
                                                        int* quiet) {
    PX_UNIT_ID::record("BackreadShow", dataFolder, host, "|" + std::to_string(*fromWatch) + "|" + std::to_string(*quiet));
    return 1;
}
#endif

#if defined(TEST_NO_ENTRY)
__attribute__((visibility("default"))) int SomethingElse() { return 0; }
#endif
}
