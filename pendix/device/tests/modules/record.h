// The test modules append one line per call to the file named by $DEVICE_TEST_CALLS,
// fields separated by '|', so a test sees exactly which entries ran, in which order
// and with what.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>

inline void recordCall(const std::string& line) {
    const char* path = std::getenv("DEVICE_TEST_CALLS");
    if (!path) return;
    if (FILE* f = std::fopen(path, "a")) {
        std::fprintf(f, "%s\n", line.c_str());
        std::fclose(f);
    }
}

#define TEST_EXPORT extern "C" __attribute__((visibility("default")))
