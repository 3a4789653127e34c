// Any bytes as a feed (or as a start line) must give events whose start is either
// missing or a real moment, in the order the list promises, and never a read outside
// the input. Zone questions are answered from the input, so both roads are taken.
#include "ICalParser.h"

#include <platform/oledate.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace { namespace PX_UNIT_ID {

// Answers a zone question by the name's first byte: odd gives an offset, even cancels.
feedplan::ZoneResolver::Ask answers() {
    return [](const std::string& zone) -> std::optional<int> {
        if (zone.empty() || !(static_cast<unsigned char>(zone[0]) & 1)) return std::nullopt;
        return static_cast<int>(static_cast<unsigned char>(zone[0])) * 15 - 720;
    };
}

// SchConv.ini of a folder that does not exist: reads give the default, nothing is written.
const char* kNoIni = "/nonexistent-feedplan-fuzz/SchConv.ini";

void checkStart(double start) {
    if (start != 0 && !px::splitOleDate(start)) std::abort();
}

}}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
#if defined(FEEDPLAN_FUZZ_CALENDAR)
    feedplan::FeedEvents list(60);
    feedplan::ZoneResolver zones(PX_UNIT_ID::kNoIni, PX_UNIT_ID::answers());
    const auto result = feedplan::parseCalendar(bytes, "http://example.org/a.ics", list, zones);
    if (result.events != list.count()) std::abort();
    double last = -1e300;
    list.forEach([&](const feedplan::FeedEvent& e) {
        PX_UNIT_ID::checkStart(e.start);
        if (e.start < last) std::abort();
        last = e.start;
    });
#elif defined(FEEDPLAN_FUZZ_START)
    feedplan::ZoneResolver zones(PX_UNIT_ID::kNoIni, PX_UNIT_ID::answers());
    for (int local : {-720, 0, 60, 840}) {
        const auto start = feedplan::readStart(bytes, local, zones);
        if (start.start) PX_UNIT_ID::checkStart(*start.start);
        if (start.timed && !start.start) std::abort();
    }
#endif
    return 0;
}
