// Databases read back from the watch, turned into items again. A read session hands
// the chronograph, note, appointment and alarm images to these parsers, which add one
// item per entry through the ordinary add operations, so a parsed list keeps the same
// order as a queued one and LorxGetItem hands the items out.
//
// Everything read back comes from a device: every offset and length is checked
// against the bytes actually given. A damaged image keeps the items parsed before the
// damage and reports it; the session goes on and warns the user once.
#pragma once

#include "DeviceType1.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace lorx {

// Each parser adds the entries of the image to the lists of `slot` and answers 0. When
// the image is damaged (an offset or length outside it, a chain that loops, a record
// count out of bounds) *damaged is set to true; it is never cleared, so one flag can
// collect a whole session.
int parseChronoImage(LorxDeviceType1& device, int slot, const uint8_t* image,
                     std::size_t length, bool* damaged = nullptr);
int parseNoteImage(LorxDeviceType1& device, int slot, const uint8_t* image, std::size_t length,
                   bool* damaged = nullptr);
int parseDatebookImage(LorxDeviceType1& device, int slot, const uint8_t* image,
                       std::size_t length, bool* damaged = nullptr);
int parseAlarmImage(LorxDeviceType1& device, int slot, const uint8_t* image, std::size_t length,
                    bool* damaged = nullptr);

// The PC text of an entry's n watch codes. Texts the PC wrote carry no end mark; the
// watch ends its own with one, which is dropped.
std::string readBackText(const uint8_t* codes, std::size_t n);

// A date from the watch's BCD fields (century, year, month, day, hour, minute);
// LORX_NO_DATE when a field is not BCD or the fields make no real moment.
double readBackDate(uint8_t century, uint8_t year, uint8_t month, uint8_t day, uint8_t hour,
                    uint8_t minute);

// Tells the user that a database read from the watch was damaged and only the items
// that could be read were kept. The session shows it once, after its last parse.
void warnDamagedDatabase(void* owner);

}  // namespace lorx
