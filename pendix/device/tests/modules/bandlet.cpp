// Stands in for a Bandlet's configuration plug-in.
#include "record.h"

TEST_EXPORT int Show(const char* programFolder, void*) {
    recordCall("Show|" + std::string(programFolder));
    return 1;
}

TEST_EXPORT int ProcessData(const char* programFolder, void* unused) {
    recordCall("ProcessData|" + std::string(programFolder) + "|" + (unused ? "not null" : "0"));
    return 1;
}
