// Windows .ico files, read with every size and offset checked against the file: a
// Bandlet's icon comes from a file of unknown origin, and a bad one only means "no
// icon".
#include <corestore/Mode.h>

#include <platform/paths.h>

namespace { namespace PX_UNIT_ID {

// 4 MiB, that is 4194304 bytes.
constexpr std::uint64_t kMaxIconFile = 4u << 20;  // far above any real icon
// In pixels per side, which limits the decoded picture to 1024 x 1024 x 4 bytes.
constexpr int kMaxSide = 1024;

// Reads n bytes, at most 4, low byte first: 02 01 gives 258. It does no bounds check, so callers
// test the length beforehand. The cast stops bytes from 0x80 up being sign-extended.
std::uint32_t le(const std::string& s, std::size_t at, int n) {
    std::uint32_t v = 0;
    for (int i = n - 1; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(s[at + i]);
    return v;
}

// The mask has one bit per pixel and rows padded to 32 bits: widths 1 to 32 take 4 bytes, width 33
// takes 8.
std::uint64_t andLineBytes(int width) { return (static_cast<std::uint64_t>(width) + 31) / 32 * 4; }

}}  // namespace

std::uint32_t CMain::DIBNumColors(const BitmapInfoHeader& h) {
    // A count of 0 in the header means the full palette for the depth; above 8 bits that is no
    // palette at all.
    if (h.clrUsed) return h.clrUsed;
    switch (h.bitCount) {
    case 1: return 2;
    case 4: return 16;
    case 8: return 256;
    default: return 0;
    }
}

// An entry takes four bytes, blue, green, red and one unused, so 256 colours need 1024.
std::uint32_t CMain::PaletteSize(const BitmapInfoHeader& h) { return DIBNumColors(h) * 4; }

std::uint32_t CMain::BytesPerLine(const BitmapInfoHeader& h) {
    // Multiplied in 64 bits so that a large width cannot wrap. Rows are padded to 32 bits: 17
    // pixels of 24 bits are 408 bits, which gives 52 bytes rather than 51.
    std::uint64_t bits = static_cast<std::uint64_t>(h.planes) * static_cast<std::uint32_t>(h.width) *
                         h.bitCount;
    return static_cast<std::uint32_t>((bits + 31) / 32 * 4);
}

std::optional<CMain::IconResource> CMain::ReadIconFromICOFile(const std::string& path) {
    auto file = px::paths::readFile(path);
    if (!file || file->size() < 6 || file->size() > PX_UNIT_ID::kMaxIconFile) return std::nullopt;
    const std::string& f = *file;
    // An icon file begins with a zero word and type 1; a cursor file has type 2 and is refused.
    if (PX_UNIT_ID::le(f, 0, 2) != 0 || PX_UNIT_ID::le(f, 2, 2) != 1) return std::nullopt;
    const std::uint32_t count = PX_UNIT_ID::le(f, 4, 2);
    // Directory entries of 16 bytes follow the 6-byte head, so three images need at least 54
    // bytes.
    if (count == 0 || 6 + static_cast<std::uint64_t>(count) * 16 > f.size()) return std::nullopt;

    IconResource icon;
    icon.fileName = path;
    // One bad image rejects the whole file; the images already gathered are dropped with it.
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::size_t entry = 6 + i * 16;
        const std::uint64_t size = PX_UNIT_ID::le(f, entry + 8, 4);
        const std::uint64_t offset = PX_UNIT_ID::le(f, entry + 12, 4);
        // The offset is compared first so that the subtraction cannot wrap below zero. The minimum
        // of 40 bytes covers all the header reads that follow.
        if (size < 40 || offset > f.size() || size > f.size() - offset) return std::nullopt;

        IconImage image;
        image.bits = f.substr(offset, size);
        const std::string& b = image.bits;
        BitmapInfoHeader& h = image.header;
        h.size = PX_UNIT_ID::le(b, 0, 4);
        h.width = static_cast<std::int32_t>(PX_UNIT_ID::le(b, 4, 4));
        h.height = static_cast<std::int32_t>(PX_UNIT_ID::le(b, 8, 4));
        h.planes = static_cast<std::uint16_t>(PX_UNIT_ID::le(b, 12, 2));
        h.bitCount = static_cast<std::uint16_t>(PX_UNIT_ID::le(b, 14, 2));
        h.compression = PX_UNIT_ID::le(b, 16, 4);
        h.sizeImage = PX_UNIT_ID::le(b, 20, 4);
        h.clrUsed = PX_UNIT_ID::le(b, 32, 4);
        // A longer header is accepted, as the palette is looked for after h.size bytes. An image
        // stored as PNG fails here, because its signature read as a length is far larger than the
        // image.
        if (h.size < 40 || h.size > size) return std::nullopt;
        // The height counts both masks, hence the doubled limit. Negative heights, which mark
        // top-down bitmaps, are refused, so the rows can be taken as bottom-up later.
        if (h.width <= 0 || h.width > PX_UNIT_ID::kMaxSide || h.height < 2 || h.height > 2 * PX_UNIT_ID::kMaxSide)
            return std::nullopt;
        if (h.planes != 1 || h.compression != 0) return std::nullopt;
        switch (h.bitCount) {
        case 1: case 4: case 8: case 16: case 24: case 32: break;
        default: return std::nullopt;
        }
        // A palette may not exceed its depth, 16 entries for 4 bits. The shift is reached only for
        // depths up to 8.
        if (h.clrUsed > 256 || (h.bitCount <= 8 && h.clrUsed > (1u << h.bitCount)))
            return std::nullopt;

        image.width = h.width;
        image.height = h.height / 2;
        image.colors = h.planes * h.bitCount;
        // Header, palette, colour rows and mask lie one after another. For 32 x 32 at 4 bits the
        // colours start at 40 + 64 = 104, the mask at 104 + 512 = 616, and the end is 616 + 128 =
        // 744.
        const std::uint64_t xorAt = static_cast<std::uint64_t>(h.size) + PaletteSize(h);
        const std::uint64_t andAt =
            xorAt + static_cast<std::uint64_t>(image.height) * BytesPerLine(h);
        const std::uint64_t end = andAt + static_cast<std::uint64_t>(image.height) * PX_UNIT_ID::andLineBytes(h.width);
        if (end > size) return std::nullopt;
        image.xorOffset = static_cast<std::size_t>(xorAt);
        image.andOffset = static_cast<std::size_t>(andAt);
        icon.images.push_back(std::move(image));
    }
    return icon;
}

QImage CMain::MakeIconFromResource(const IconImage& image) {
    const BitmapInfoHeader& h = image.header;
    const std::string& b = image.bits;
    const int w = image.width;
    const int ht = image.height;
    if (w <= 0 || ht <= 0) return {};
    const std::uint64_t lineBytes = BytesPerLine(h);
    const std::uint64_t maskLine = PX_UNIT_ID::andLineBytes(w);
    const std::uint64_t need = image.andOffset + maskLine * static_cast<std::uint64_t>(ht);
    const std::uint32_t colours = DIBNumColors(h);
    // Checked again here because IconImage is a public struct that a caller can fill without going
    // through ReadIconFromICOFile.
    if (need > b.size() || h.size + static_cast<std::uint64_t>(colours) * 4 > b.size() ||
        image.xorOffset + lineBytes * static_cast<std::uint64_t>(ht) > b.size())
        return {};

    auto byte = [&](std::uint64_t at) { return static_cast<unsigned char>(b[static_cast<std::size_t>(at)]); };
    auto palette = [&](std::uint32_t index) -> QRgb {
        // A short palette can be overrun by pixel values: with 10 colours in a 4-bit image, index
        // 12 becomes black.
        if (index >= colours) return qRgb(0, 0, 0);
        std::uint64_t at = h.size + static_cast<std::uint64_t>(index) * 4;
        return qRgb(byte(at + 2), byte(at + 1), byte(at));
    };

    // Stays false when all the alpha bytes of a 32-bit image are zero. Such a picture would
    // otherwise vanish entirely; it is drawn opaque and cut out by the mask instead.
    bool alpha = false;
    if (h.bitCount == 32)
        for (int y = 0; y < ht && !alpha; ++y)
            for (int x = 0; x < w; ++x)
                if (byte(image.xorOffset + y * lineBytes + x * 4 + 3)) {
                    alpha = true;
                    break;
                }

    // Qt leaves the new pixels uninitialised, so the loop has to set each one.
    QImage out(w, ht, QImage::Format_ARGB32);
    for (int y = 0; y < ht; ++y) {
        // Rows are stored bottom-up.
        const std::uint64_t row = image.xorOffset + static_cast<std::uint64_t>(ht - 1 - y) * lineBytes;
        const std::uint64_t maskRow = image.andOffset + static_cast<std::uint64_t>(ht - 1 - y) * maskLine;
        for (int x = 0; x < w; ++x) {
            QRgb c = qRgb(0, 0, 0);
            switch (h.bitCount) {
            // The leftmost pixel sits in the highest bit: x = 10 is byte 1 shifted right by 5.
            case 1: c = palette((byte(row + x / 8) >> (7 - x % 8)) & 1); break;
            // Even columns use the high half of the byte: x = 5 is the low half of byte 2.
            case 4: c = palette((byte(row + x / 2) >> (x % 2 ? 0 : 4)) & 0x0F); break;
            case 8: c = palette(byte(row + x)); break;
            case 16: {
                unsigned v = byte(row + x * 2) | (byte(row + x * 2 + 1) << 8);
                // Five bits per colour with red highest, scaled so that 31 becomes 255 and 16
                // becomes 131.
                c = qRgb(((v >> 10) & 31) * 255 / 31, ((v >> 5) & 31) * 255 / 31, (v & 31) * 255 / 31);
                break;
            }
            case 24: c = qRgb(byte(row + x * 3 + 2), byte(row + x * 3 + 1), byte(row + x * 3)); break;
            case 32:
                c = qRgba(byte(row + x * 4 + 2), byte(row + x * 4 + 1), byte(row + x * 4),
                          alpha ? byte(row + x * 4 + 3) : 255);
                break;
            }
            const bool masked = (byte(maskRow + x / 8) >> (7 - x % 8)) & 1;
            // A set mask bit means transparent, but a picture with its own alpha ignores the mask.
            if (masked && !alpha) c = qRgba(0, 0, 0, 0);
            out.setPixel(x, y, c);
        }
    }
    return out;
}
