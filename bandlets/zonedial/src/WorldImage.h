// The world-time Bandlet's database image: 24 zone records in the watch's own character
// codes, built in a fixed buffer so that building never allocates.
#pragma once

#include "ZoneSettings.h"

#include <array>
#include <cstdint>
#include <string>

namespace zonedial {

inline constexpr std::size_t kImageBuffer = 30000;
// The length byte holds the name length + 1, so longer names would wrap it to 0.
inline constexpr std::size_t kMaxNameLength = 254;

// The watch code of a byte: digits, blank, letters (either case) and some punctuation;
// everything else shows as a blank (10).
std::uint8_t watchCode(unsigned char c);

// Bit 7 west of UTC, bits 2-5 the whole hours, bit 6 daylight saving, bits 0-1 the
// quarter hours of 15, 30 or 45 minutes.
std::uint8_t zoneByte(int hours, bool dst, int minutes);

class WorldImage {
public:
    // Builds the image into the buffer; returns the file length (a multiple of 64).
    std::size_t build(const Settings& settings);
    const std::uint8_t* data() const { return buffer_.data(); }
    std::size_t fileLength() const { return fileLength_; }
    std::string bytes() const { return std::string(reinterpret_cast<const char*>(buffer_.data()), fileLength_); }

private:
    std::array<std::uint8_t, kImageBuffer> buffer_{};
    std::size_t fileLength_ = 0;
};

// The image file of the plug-in folder (with its trailing separator): the file World.app
// names under [Bandlet] DB. Empty when that value is missing or is not a plain file
// name inside the folder: the image must never land on any other file.
std::string imagePath(const std::string& pluginFolder);
// The DB value of a World.app text when it is such a plain file name, else empty.
std::string imageFileName(const std::string& appBytes);

// Builds the image in the given buffer and saves it atomically; a file that already
// holds those bytes is not touched. False (error set) when there is no valid file name
// or the file cannot be written; an existing image is then left as it was.
bool writeImage(const std::string& pluginFolder, const Settings& settings, WorldImage& image,
                std::string* error);

}  // namespace zonedial
