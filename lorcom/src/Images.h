// The database images a download writes into the watch, one per application, built
// from the queued lists of the application's slot. The same builders run without
// files when a session compares what it would send with what the watch holds.
//
// Every image starts with two little-endian words, its allocated size (the used length
// rounded up to 64 bytes) and its used length, and is handed out exactly
// allocated-size bytes long, zero after the used length.
#pragma once

#include "DeviceType1.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace lorx {

inline constexpr std::size_t kImageCapacity = LORX_MEMORY_SIZE;  // 31424 bytes
inline constexpr std::size_t kSoundsCapacity = 384;
inline constexpr int kImageTooLarge = -2;

// Base names of the image files of the DB folder ("<base>.bin").
inline constexpr const char* kSoundsImageName = "sounds";
inline constexpr const char* kTaskImageName = "pertask0";
// "chrono3", "alarm3", ... for the application types with a database image;
// "options3", "synchro3", "counter3" for those the session builds; "bandletdb3" for a
// Bandlet's database. Empty for any other type.
std::string imageBaseName(int appType, int slot);
// "bandletcode3".
std::string codeImageBaseName(int slot);

// The two words every image starts with (0 when the image is shorter).
uint16_t imageAllocated(const std::vector<uint8_t>& image);
uint16_t imageUsed(const std::vector<uint8_t>& image);

// Builders of one image each. `image` is replaced; 0, or -2 when the image would grow
// past 31424 bytes (the image is then left empty).
int buildChronoImage(const SlotLists& slot, std::vector<uint8_t>& image);
int buildTimerImage(const ItemList<TimerNode>& timers, bool interval, std::vector<uint8_t>& image);
int buildAlarmImage(const ItemList<AlarmNode>& alarms, std::vector<uint8_t>& image);
int buildDatebookImage(const ItemList<DatebookNode>& items, std::vector<uint8_t>& image);
int buildNoteImage(const ItemList<NoteNode>& notes, std::vector<uint8_t>& image);
int buildOccasionImage(const ItemList<OccasionNode>& occasions, std::vector<uint8_t>& image);
int buildContactImage(const ContactList& contacts, std::vector<uint8_t>& image);
int buildScheduleImage(const ItemList<ScheduleNode>& entries, std::vector<uint8_t>& image);
// The nine sounds in a 384-byte buffer.
int buildSoundsImage(const SoundTable& sounds, std::vector<uint8_t>& image);

// True for an application type whose image is built from the lists of its slot
// (2 chronograph, 3, 4, 5, 6, 7, 9, 10, 11) when that slot's counter is not 0; the
// chronograph counts by its record count (option 62), the others by their items.
bool hasListImage(const LorxDeviceType1& device, int appType, int slot);

// The list image of an application type for a slot: 0 with the image built, 0 with
// the image empty when the slot has none (hasListImage false), -2 too large.
int buildListImage(const LorxDeviceType1& device, int appType, int slot,
                   std::vector<uint8_t>& image);

// Writes the image to "<folder>/<baseName>.bin", whole. 0, or 7 when it cannot be
// written; an older file of that name is then removed, so a stale copy never stands
// for this download (the next download is a full one).
int writeImageFile(const std::string& folder, const std::string& baseName,
                   const std::vector<uint8_t>& image);

// The database image of one directory entry, as a download builds it: the list image
// of its type and slot, or for a Bandlet its database image as given. When `folder` is
// not empty the image is written under its base name, and a Bandlet's code image under
// "bandletcode<slot>" as well. 0 (image empty when the entry has none), -2 too large
// (nothing written), 7 a file could not be written (the image is still handed out).
int buildEntryImage(const LorxDeviceType1& device, const AppEntry& entry,
                    const std::string& folder, std::vector<uint8_t>& image);

}  // namespace lorx
