// The kept-measures reader: the bytes are a measures file as it lies in the settings
// folder, written for program 00000000000000ff. Whatever it holds, what was read is
// written back as text that reads to the same entries: a file the program wrote once
// reads the same at every start.
#include <transfer/MeasureCache.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    constexpr std::uint64_t kProgram = 0xff;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const auto entries = transfer::MeasureCache::entriesOf(bytes, kProgram);
    if (!entries) return 0;
    const std::string written = transfer::MeasureCache::textOf(*entries, kProgram);
    const auto again = transfer::MeasureCache::entriesOf(written, kProgram);
    if (!again || again->size() != entries->size() || transfer::MeasureCache::textOf(*again, kProgram) != written) {
        std::fprintf(stderr, "what was read is not written back as read\n");
        std::abort();
    }
    return 0;
}
