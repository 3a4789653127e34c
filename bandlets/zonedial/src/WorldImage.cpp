/*
 * Turns the zone settings into the byte image for the watch and puts it in the file that World.app
 * names. A header and a table of offsets come first, then one record per zone holding its packed
 * offset and its name in watch codes. The name is checked before the image is built, and the
 * result is compared with the file before anything is saved. The buffer belongs to the caller's
 * WorldImage and is reused from build to build.
 */
#include "WorldImage.h"

#include <platform/atomicfile.h>
#include <platform/ini.h>
#include <platform/paths.h>

#include <cstring>

namespace zonedial {

namespace { namespace PX_UNIT_ID {

constexpr std::uint8_t kBlank = 10;
constexpr std::size_t kRecordStart = 55;
// The table's 24 two-byte entries fill bytes 7 to 54, which is why the records start at 55; a
// change of kZoneCount moves that start.
constexpr std::size_t kOffsetTable = 7;

struct CodeTable {
    std::array<std::uint8_t, 256> codes;
    CodeTable() {
        // Bytes without a code of their own, such as '@' or an accented letter, keep this blank.
        // The fill must come before the assignments below.
        codes.fill(kBlank);
        for (int c = '0'; c <= '9'; ++c) codes[c] = static_cast<std::uint8_t>(c - '0');
        for (int c = 'A'; c <= 'Z'; ++c) codes[c] = static_cast<std::uint8_t>(11 + c - 'A');
        codes['!'] = 37;
        const char* run1 = "#$%&'()*+,-./";
        for (int i = 0; run1[i]; ++i) codes[static_cast<unsigned char>(run1[i])] = static_cast<std::uint8_t>(39 + i);
        const char* run2 = ":;<=>?";
        for (int i = 0; run2[i]; ++i) codes[static_cast<unsigned char>(run2[i])] = static_cast<std::uint8_t>(52 + i);
        codes['['] = 59;
        codes['\\'] = 60;
        codes['_'] = 63;
        codes['`'] = 64;
        codes['{'] = 65;
        codes['|'] = 66;
        codes['}'] = 67;
        codes['^'] = 68;
    }
};

const CodeTable& table() {
    static const CodeTable t;
    return t;
}

// Low byte first, so 256 is stored as 0, 1.
void put16(std::uint8_t* at, std::size_t value) {
    at[0] = static_cast<std::uint8_t>(value & 0xFF);
    at[1] = static_cast<std::uint8_t>((value >> 8) & 0xFF);
}

}}  // namespace

std::uint8_t watchCode(unsigned char c) {
    if (c >= 'a' && c <= 'z') c = static_cast<unsigned char>(c - 'a' + 'A');
    return PX_UNIT_ID::table().codes[c];
}

// For example -3 hours with daylight saving and 30 minutes gives 0x80 + 0x0C + 0x40 + 2 = 0xCE.
// Minutes other than 15, 30 or 45 count as none.
std::uint8_t zoneByte(int hours, bool dst, int minutes) {
    std::uint8_t b = 0;
    if (hours < 0) b |= 0x80;
    const int magnitude = hours < 0 ? -hours : hours;
    b |= static_cast<std::uint8_t>((magnitude & 0x0F) << 2);
    if (dst) b |= 0x40;
    switch (minutes) {
    case 15: b |= 1; break;
    case 30: b |= 2; break;
    case 45: b |= 3; break;
    default: break;
    }
    return b;
}

std::size_t WorldImage::build(const Settings& settings) {
    // Clears what an earlier, longer image left behind; the padding after the last record would
    // otherwise differ and make equal settings look changed to writeImage.
    buffer_.fill(0);
    std::uint8_t* out = buffer_.data();
    out[4] = 2;
    out[5] = kZoneCount;
    out[6] = 0;
    std::size_t pos = PX_UNIT_ID::kRecordStart;
    for (int i = 0; i < kZoneCount; ++i) {
        const Zone& zone = settings.zones[i];
        // Offsets count from the table itself, not from the start of the image: the first is 55 -
        // 7 = 48, and a reader adds the 7 back.
        PX_UNIT_ID::put16(out + PX_UNIT_ID::kOffsetTable + 2 * i, pos - PX_UNIT_ID::kOffsetTable);
        const std::string& full = zone.selectedName();
        std::size_t length = full.size();
        // "Paris, France" shows as "Paris" unless countries are wanted; a name that
        // starts with a comma is kept whole.
        if (!settings.includeCountries) {
            const auto comma = full.find(',');
            if (comma != std::string::npos && comma != 0) length = comma;
        }
        if (length > kMaxNameLength) length = kMaxNameLength;
        out[pos++] = zoneByte(zone.hours(), zone.dst != 0, zone.selectedMinutes());
        out[pos++] = PX_UNIT_ID::kBlank;
        out[pos++] = PX_UNIT_ID::kBlank;
        out[pos++] = PX_UNIT_ID::kBlank;
        // "Paris" is stored as length 6, so an empty name gives 1 and never 0. At the most, 24
        // records of 260 bytes end at 6295, well inside the buffer and the 16-bit fields.
        out[pos++] = static_cast<std::uint8_t>(length + 1);
        for (std::size_t k = 0; k < length; ++k) out[pos++] = watchCode(static_cast<unsigned char>(full[k]));
        out[pos++] = 0x68;  // 'h': end of record
    }
    const std::size_t used = pos;
    // Rounds up to whole blocks of 64: 199 used bytes, the least that 24 empty names give, make a
    // file of 256.
    std::size_t file = (used + 63) / 64 * 64;
    if (file < 64) file = 64;
    PX_UNIT_ID::put16(out, file);
    PX_UNIT_ID::put16(out + 2, used);
    fileLength_ = file;
    return file;
}

namespace { namespace PX_UNIT_ID {

std::string plainFileName(const px::ini::Document& app) {
    const std::string name = app.get("Bandlet", "DB", "");
    if (name.empty() || name == "." || name == ".." || name.find_first_of("/\\:") != std::string::npos)
        return {};
    return name;
}

}}  // namespace

std::string imageFileName(const std::string& appBytes) { return PX_UNIT_ID::plainFileName(px::ini::Document::parse(appBytes)); }

std::string imagePath(const std::string& pluginFolder) {
    const std::string name = PX_UNIT_ID::plainFileName(
        px::ini::Document::load(px::paths::onDisk(px::paths::join(pluginFolder, "World.app"))));
    return name.empty() ? name : px::paths::onDisk(px::paths::join(pluginFolder, name));
}

bool writeImage(const std::string& pluginFolder, const Settings& settings, WorldImage& image,
                std::string* error) {
    const std::string path = imagePath(pluginFolder);
    if (path.empty()) {
        if (error) *error = "World.app names no database file in " + pluginFolder;
        return false;
    }
    image.build(settings);
    // ProcessData builds the image at every start and refresh: the same bytes leave the
    // file and its time alone, since the send takes this file over the database read
    // back from the watch only when it was written after that one.
    const std::string bytes = image.bytes();
    if (const auto old = px::paths::readFile(path); old && *old == bytes) return true;
    return px::saveFileAtomic(path, bytes, error);
}

}  // namespace zonedial
