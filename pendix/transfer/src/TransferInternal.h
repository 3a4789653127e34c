// Helpers the builder sources share.
#pragma once

#include <Lorx.h>
#include <pendix/ModeKinds.h>
#include <storecommon/text.h>

#include <cstddef>
#include <string>
#include <string_view>

class CCorestore;
class CMain;

namespace transfer {

// The first "%s" of a message replaced by the argument (names come from files; they
// never go through a format function).
std::string formatName(const std::string& format, const std::string& name);

// Carriage returns, line feeds and tabs become blanks.
void blankControls(std::string& text);

// The first n characters, into a buffer a builder keeps for its whole list.
inline void leftInto(std::string& out, const std::string& text, int n) {
    out.assign(text, 0, n <= 0 ? 0 : static_cast<std::size_t>(n));
}

// The first n characters.
inline std::string leftOf(const std::string& text, int n) {
    std::string out;
    leftInto(out, text, n);
    return out;
}

// A time field of an item record from a date's getter, which answers -1 for an
// invalid date: the watch gets 0 then.
inline BYTE timeField(int value) { return static_cast<BYTE>(value < 0 ? 0 : value); }

// Text pointers of the item records are char*; the device link copies what they point
// to before the call returns.
inline char* textOf(std::string& s) { return s.data(); }
inline char* textOf(px::Text& s) { return s.data(); }
// A text that is not the builder's to write (a record a read hands over, a kept copy),
// with a NUL after it: the link never writes to it.
inline char* textOf(std::string_view s) { return const_cast<char*>(s.data()); }


// Watch limits the send respects for Bandlets and the periodic task.
inline constexpr std::size_t kParMin = 13;  // the resource check reads bytes up to 12
inline constexpr std::size_t kParMax = LORX_BANDLET_PAR_SIZE;
inline constexpr std::size_t kImageMax = LORX_BANDLET_IMAGE_SIZE;
inline constexpr std::size_t kTaskMax = LORX_TASK_AREA;

// The live mode of that type and instance, or null.
CMain* findModeRecord(CCorestore* modes, int type, int instance);

// A store of one mode, loaded by the caller (the mode-kind table's helper).
template <class Store>
using Loaded = modekind::Loaded<Store>;

}  // namespace transfer
