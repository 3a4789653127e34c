// Any bytes as an import record must be read as a record or as damaged, never read
// outside the input; a record that reads holds no more identities than it has lines.
#include <mailrules/importrun.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::optional<std::size_t> identities = mailrules::ImportRun::identitiesIn(text);
    if (identities && *identities > static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) + 1)
        std::abort();
    return 0;
}
