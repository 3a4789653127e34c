// The files a Bandlet or periodic-task mode is made of: the bytes are its .app or .tsk
// description, or its .ico picture, read the way the mode list reads them when such a
// mode is added or shown.
#include "storefuzz.h"

#include <corestore/Corestore.h>
#include <corestore/Mode.h>

#include <cstddef>
#include <cstdint>
#include <string>

namespace { namespace PX_UNIT_ID {
#if defined(FUZZ_APP)
constexpr bool kBandlet = true;
#elif defined(FUZZ_TSK)
constexpr bool kBandlet = false;
#endif
}}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
#if defined(FUZZ_APP) || defined(FUZZ_TSK)
    px::fuzz::loadFile(data, size, PX_UNIT_ID::kBandlet ? "game.app" : "task.tsk", [](const std::string& folder) {
        CMain mode;
        if (PX_UNIT_ID::kBandlet)
            mode.LoadBandlet(folder + "/game.app");
        else
            mode.LoadPeriodicTask(folder + "/task.tsk");
        std::string line1, line2;
        mode.GetLocalizedModeName(&line1, &line2);
    });
#elif defined(FUZZ_ICO)
    px::fuzz::loadFile(data, size, "mode.ico", [](const std::string& folder) {
        if (auto icon = CMain::ReadIconFromICOFile(folder + "/mode.ico"))
            for (const CMain::IconImage& image : icon->images) (void)CMain::MakeIconFromResource(image);
        CMain mode;
        mode.m_strIconFile = folder + "/mode.ico";
        mode.LoadIconFile(CMain::kMissingIconIndex + 1);
    });
#else
#error "choose a file"
#endif
    return 0;
}
