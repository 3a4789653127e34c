/*
 * Keeps a picture as a device-independent bitmap: header and colour table in info_, padded
 * bottom-up rows in bits_. CreateFromBitmap fills them from a QImage and Read from a bitmap file;
 * both clear the object first and run BuildPalette once the table is in place. FileBytes joins the
 * two buffers into a complete file image, used for saving and also by ToImage, which lets Qt
 * decode it. The decoded picture stays in image_ until Clear and serves Paint and Draw.
 */
#include "uikit/dib.h"

#include "log.h"
#include "uikit/resources.h"

#include <platform/atomicfile.h>

#include <QBuffer>
#include <QFile>
#include <QPainter>

#include <cstring>

namespace { namespace PX_UNIT_ID {

constexpr std::size_t kFileHeader = 14;
constexpr std::size_t kInfoHeader = 40;

// Put together byte by byte, low byte first, so neither the host's byte order nor the alignment of
// p matters.
std::uint16_t u16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | p[1] << 8); }
std::uint32_t u32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}
std::int32_t i32(const std::uint8_t* p) { return static_cast<std::int32_t>(u32(p)); }

void put16(std::uint8_t* p, std::uint32_t v) {
    p[0] = static_cast<std::uint8_t>(v);
    p[1] = static_cast<std::uint8_t>(v >> 8);
}
void put32(std::uint8_t* p, std::uint32_t v) {
    put16(p, v);
    put16(p + 2, v >> 16);
}

// Colours in the table of a file: 2, 16 or 256 for 1, 4 or 8 bits per pixel, none above.
int tableEntries(int bits) { return bits <= 8 ? 1 << bits : 0; }

// Rows are padded to a multiple of 4 bytes: 5 pixels at 24 bits are 120 bits, and (120 + 31) / 32
// * 4 = 16 bytes. The wide type keeps width * bits from overflowing.
long long rowLength(long long width, int bits) { return (width * bits + 31) / 32 * 4; }

}}  // namespace

CDibPalette::CDibPalette(const CDib& dib) {
    const std::uint8_t* info = dib.GetInfo();
    const std::uint8_t* table = dib.GetColorTable();
    if (!info || !table) return;
    const int bits = dib.BitCount();
    // A used count of 0 stands for the full table, 256 entries at 8 bits. stored is what info_ has
    // room for and bounds the loop whatever the header says.
    const std::uint32_t used = PX_UNIT_ID::u32(info + 32);
    const std::size_t count = used != 0 ? used : (std::size_t{1} << bits);
    const std::size_t stored = (dib.GetInfoSize() - PX_UNIT_ID::kInfoHeader) / 4;
    colors_.reserve(count);
    for (std::size_t i = 0; i < count && i < stored; ++i) {
        const std::uint8_t* q = table + 4 * i;  // blue, green, red, reserved
        colors_.push_back(qRgb(q[2], q[1], q[0]));
    }
}

CDib::CDib() = default;
CDib::~CDib() = default;

int CDib::Width() const { return info_.size() >= PX_UNIT_ID::kInfoHeader ? PX_UNIT_ID::i32(info_.data() + 4) : 0; }
int CDib::Height() const { return info_.size() >= PX_UNIT_ID::kInfoHeader ? PX_UNIT_ID::i32(info_.data() + 8) : 0; }
int CDib::BitCount() const { return info_.size() >= PX_UNIT_ID::kInfoHeader ? PX_UNIT_ID::u16(info_.data() + 14) : 0; }

const std::uint8_t* CDib::GetColorTable() const {
    // Above 8 bits the result is not null but points just behind the header, where no entry
    // exists.
    return info_.empty() ? nullptr : info_.data() + PX_UNIT_ID::kInfoHeader;
}

void CDib::Clear() {
    info_.clear();
    bits_.clear();
    palette_.reset();
    image_ = QImage();
}

// Empties the object as well, so a load that returns through here leaves no half-filled buffers
// behind.
bool CDib::Fail(const char* why) {
    qCDebug(lcUikit) << why;
    Clear();
    return false;
}

void CDib::BuildPalette() {
    palette_.reset();
    if (BitCount() <= 8) palette_ = std::make_unique<CDibPalette>(*this);
}

bool CDib::LoadFromResource(const std::string& name) {
    return CreateFromBitmap(uikit::loadResourceImage(name));
}

bool CDib::LoadFromResource(unsigned id) { return CreateFromBitmap(uikit::loadResourceImage(id)); }

bool CDib::CreateFromBitmap(const QImage& bitmap) {
    Clear();
    if (bitmap.isNull()) return Fail("no picture to convert");
    QImage src;
    int bits;
    switch (bitmap.format()) {
    case QImage::Format_Mono:
    case QImage::Format_MonoLSB:
        // Both mono layouts become the one with the leftmost pixel in the highest bit, as bitmap
        // rows have it.
        src = bitmap.convertToFormat(QImage::Format_Mono);
        bits = 1;
        break;
    case QImage::Format_Indexed8:
        src = bitmap;
        bits = 8;
        break;
    default:
        // BGR888 has the byte order of 24-bit rows, so scan lines can be copied unchanged;
        // transparency is lost.
        src = bitmap.convertToFormat(QImage::Format_BGR888);
        bits = 24;
        break;
    }
    const int w = src.width(), h = src.height();
    const long long row = PX_UNIT_ID::rowLength(w, bits);
    const std::size_t used = (static_cast<std::size_t>(w) * bits + 7) / 8;
    bits_.assign(static_cast<std::size_t>(row * h), 0);
    for (int y = 0; y < h; ++y)
        std::memcpy(bits_.data() + static_cast<std::size_t>(row) * (h - 1 - y), src.constScanLine(y), used);

    const int colours = PX_UNIT_ID::tableEntries(bits);
    info_.assign(PX_UNIT_ID::kInfoHeader + 4 * static_cast<std::size_t>(colours), 0);
    std::uint8_t* hd = info_.data();
    // Fields not set here stay 0, among them compression at 16 and the used-colour count at 32, so
    // the palette later takes all entries the depth allows.
    PX_UNIT_ID::put32(hd, PX_UNIT_ID::kInfoHeader);
    PX_UNIT_ID::put32(hd + 4, static_cast<std::uint32_t>(w));
    PX_UNIT_ID::put32(hd + 8, static_cast<std::uint32_t>(h));
    PX_UNIT_ID::put16(hd + 12, 1);
    PX_UNIT_ID::put16(hd + 14, static_cast<std::uint32_t>(bits));
    PX_UNIT_ID::put32(hd + 20, static_cast<std::uint32_t>(row * h));
    if (colours) {
        QList<QRgb> table = src.colorTable();
        // Without this a mono picture that lacks a table would end up with two black entries.
        if (bits == 1 && table.size() < 2) table = {qRgb(0, 0, 0), qRgb(255, 255, 255)};
        for (int i = 0; i < colours && i < table.size(); ++i) {
            std::uint8_t* q = hd + PX_UNIT_ID::kInfoHeader + 4 * i;
            q[0] = static_cast<std::uint8_t>(qBlue(table[i]));
            q[1] = static_cast<std::uint8_t>(qGreen(table[i]));
            q[2] = static_cast<std::uint8_t>(qRed(table[i]));
        }
    }
    BuildPalette();
    fromFile_ = false;
    return true;
}

bool CDib::ReadFile(const std::string& path) {
    QFile file(QFile::decodeName(QByteArray::fromStdString(path)));
    if (!file.open(QIODevice::ReadOnly)) return Fail("bitmap file cannot be opened");
    return Read(file);
}

bool CDib::Read(QIODevice& file) {
    Clear();
    const qint64 start = file.pos();
    // A sequential device has no size, so what has arrived by now must hold the whole bitmap. On
    // other devices the bitmap may start at any position, and its offsets count from start.
    const qint64 available = file.isSequential() ? file.bytesAvailable() : file.size() - start;
    if (available < static_cast<qint64>(PX_UNIT_ID::kFileHeader + PX_UNIT_ID::kInfoHeader))
        return Fail("bitmap file too short for its headers");
    const QByteArray head = file.read(PX_UNIT_ID::kFileHeader + PX_UNIT_ID::kInfoHeader);
    if (head.size() != static_cast<qsizetype>(PX_UNIT_ID::kFileHeader + PX_UNIT_ID::kInfoHeader))
        return Fail("bitmap headers cannot be read");
    const auto* p = reinterpret_cast<const std::uint8_t*>(head.constData());
    if (PX_UNIT_ID::u16(p) != 0x4D42) return Fail("Error:Unexpected file type, not a DIB");
    const std::uint32_t offBits = PX_UNIT_ID::u32(p + 10);
    const std::uint8_t* bi = p + PX_UNIT_ID::kFileHeader;
    // Any info header length but 40 is turned away here, longer ones too.
    if (PX_UNIT_ID::u32(bi) != PX_UNIT_ID::kInfoHeader) return Fail("Error:OS2 PM BMP Format not supported");
    const std::int32_t width = PX_UNIT_ID::i32(bi + 4);
    const std::int32_t height = PX_UNIT_ID::i32(bi + 8);
    const int planes = PX_UNIT_ID::u16(bi + 12);
    const int bits = PX_UNIT_ID::u16(bi + 14);
    const std::uint32_t compression = PX_UNIT_ID::u32(bi + 16);
    const std::uint32_t used = PX_UNIT_ID::u32(bi + 32);

    // Only bottom-up, uncompressed rows of the usual depths: every other kind would
    // need reading rules the drawing code does not have.
    if (width < 1 || height < 1) return Fail("bitmap size is not positive");
    if (width > kMaxSide || height > kMaxSide ||
        static_cast<long long>(width) * height > kMaxPixels)
        return Fail("bitmap too large");
    if (planes != 1) return Fail("bitmap plane count is not 1");
    if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32)
        return Fail("bitmap bit count not supported");
    if (compression != 0) return Fail("compressed bitmaps are not supported");

    const int fullTable = PX_UNIT_ID::tableEntries(bits);
    // The table read below is copied into room for fullTable entries; a larger count would write
    // past it.
    if (bits <= 8 && used > static_cast<std::uint32_t>(fullTable))
        return Fail("bitmap names more colours than its bit count holds");
    const std::size_t fileTable = bits <= 8 ? (used != 0 ? used : static_cast<std::size_t>(fullTable)) : 0;
    // Also keeps the skip for sequential devices further down from going below 0.
    if (offBits < PX_UNIT_ID::kFileHeader + PX_UNIT_ID::kInfoHeader + 4 * fileTable)
        return Fail("bitmap rows start inside its headers");
    const long long row = PX_UNIT_ID::rowLength(width, bits);
    const long long rows = row * height;
    // offBits is compared first so that the subtraction cannot go below 0. A header that promises
    // more rows than there is data fails here, before memory is taken for them.
    if (static_cast<qint64>(offBits) > available || rows > available - static_cast<qint64>(offBits))
        return Fail("bitmap file is shorter than its rows");

    // Room for the full table whatever the file holds: at 8 bits with 16 used colours 64 bytes are
    // read and the other 240 entries stay black.
    info_.assign(PX_UNIT_ID::kInfoHeader + 4 * static_cast<std::size_t>(fullTable), 0);
    std::memcpy(info_.data(), bi, PX_UNIT_ID::kInfoHeader);
    if (fileTable) {
        const QByteArray table = file.read(static_cast<qint64>(4 * fileTable));
        if (table.size() != static_cast<qsizetype>(4 * fileTable))
            return Fail("bitmap colour table cannot be read");
        std::memcpy(info_.data() + PX_UNIT_ID::kInfoHeader, table.constData(), 4 * fileTable);
    }
    if (!file.isSequential()) {
        if (!file.seek(start + offBits)) return Fail("bitmap rows cannot be reached");
    } else {
        const qint64 skip = offBits - (PX_UNIT_ID::kFileHeader + PX_UNIT_ID::kInfoHeader + 4 * fileTable);
        if (file.read(skip).size() != skip) return Fail("bitmap rows cannot be reached");
    }
    const QByteArray data = file.read(rows);
    if (data.size() != rows) return Fail("bitmap rows cannot be read");
    bits_.assign(data.begin(), data.end());
    BuildPalette();
    fromFile_ = true;
    return true;
}

// Needs a valid bitmap, which the callers check. 5 x 2 pixels at 24 bits make 14 + 40 + 2 * 16 =
// 86 bytes, with the rows at offset 54.
std::string CDib::FileBytes() const {
    const int bits = BitCount();
    const int colours = PX_UNIT_ID::tableEntries(bits);
    const std::size_t infoBytes = PX_UNIT_ID::kInfoHeader + 4 * static_cast<std::size_t>(colours);
    const std::size_t rows = static_cast<std::size_t>(PX_UNIT_ID::rowLength(Width(), bits) * Height());
    std::string out(PX_UNIT_ID::kFileHeader + infoBytes + rows, '\0');
    auto* p = reinterpret_cast<std::uint8_t*>(out.data());
    p[0] = 'B';
    p[1] = 'M';
    PX_UNIT_ID::put32(p + 2, static_cast<std::uint32_t>(out.size()));
    PX_UNIT_ID::put32(p + 10, static_cast<std::uint32_t>(PX_UNIT_ID::kFileHeader + infoBytes));
    std::memcpy(p + PX_UNIT_ID::kFileHeader, info_.data(), std::min(infoBytes, info_.size()));
    // The format allows 0 as image size for uncompressed rows, the kind both loading paths
    // produce.
    PX_UNIT_ID::put32(p + PX_UNIT_ID::kFileHeader + 20, 0);
    std::memcpy(p + PX_UNIT_ID::kFileHeader + infoBytes, bits_.data(), std::min(rows, bits_.size()));
    return out;
}

bool CDib::SaveFile(const std::string& path) {
    // Saving without a picture goes through Fail and clears the object; a failed write below
    // leaves the picture in place.
    if (!IsValid()) return Fail("no bitmap to save");
    PX_UNIT_ID::put32(info_.data() + 20, 0);
    std::string error;
    if (!px::saveFileAtomic(path, FileBytes(), &error)) {
        qCDebug(lcUikit) << "bitmap cannot be saved:" << QString::fromStdString(error);
        return false;
    }
    return true;
}

bool CDib::Write(QIODevice& file) {
    if (!IsValid()) {
        qCDebug(lcUikit) << "no bitmap to write";
        return false;
    }
    PX_UNIT_ID::put32(info_.data() + 20, 0);
    const std::string bytes = FileBytes();
    return file.write(bytes.data(), static_cast<qint64>(bytes.size())) ==
           static_cast<qint64>(bytes.size());
}

QImage CDib::ToImage() const {
    if (!IsValid()) return QImage();
    // Decoded on first use. A failed decode leaves image_ null, so the next call tries again.
    if (image_.isNull()) {
        std::string bytes = FileBytes();
        // Qt's reader gets the full colour table: an index past the used colours then
        // names a black entry, not memory behind the table.
        if (BitCount() <= 8) PX_UNIT_ID::put32(reinterpret_cast<std::uint8_t*>(bytes.data()) + PX_UNIT_ID::kFileHeader + 32, 0);
        image_ = QImage::fromData(reinterpret_cast<const uchar*>(bytes.data()),
                                  static_cast<int>(bytes.size()), "BMP");
        if (image_.isNull()) qCDebug(lcUikit) << "bitmap rows cannot be decoded";
    }
    return image_;
}

int CDib::Paint(QPainter& painter, const QRect& dest, const QRect& src) const {
    const QImage img = ToImage();
    if (img.isNull()) return 0;
    const int h = Height();
    // The rows are bottom-up: the source's first scan line counted from the bottom.
    const int ySrc = h - src.top() - src.height();
    const QRect source(src.left(), h - ySrc - dest.height(), dest.width(), dest.height());
    // What lies outside the picture is cut off and the target shifted by the same amount, so the
    // rest keeps its place.
    const QRect part = source & img.rect();
    if (!part.isEmpty())
        painter.drawImage(dest.topLeft() + (part.topLeft() - source.topLeft()), img, part);
    return h;
}

void CDib::Draw(QPainter& painter, int x, int y, int cx, int cy) const {
    const QImage img = ToImage();
    if (img.isNull()) return;
    if (cx <= 0 || cy <= 0) {
        qCDebug(lcUikit) << "bitmap drawn into an empty rectangle";
        return;
    }
    painter.save();
    // Without smoothing a stretched picture repeats or drops whole pixels; save and restore keep
    // the caller's render hints.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(QRect(x, y, cx, cy), img);
    painter.restore();
}

void CDib::Draw(QPainter& painter, int x, int y) const { Draw(painter, x, y, Width(), Height()); }
