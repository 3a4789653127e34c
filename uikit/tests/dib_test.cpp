#include "kittest.h"

#include <platform/paths.h>
#include <testenv.h>
#include <uikit/dib.h>
#include <uikit/resources.h>
#include <uikit/skinbitmap.h>

#include <QBuffer>
#include <QPainter>

#include <initializer_list>
#include <string>

namespace { namespace PX_UNIT_ID {

std::string bytes(std::initializer_list<int> b) {
    std::string s;
    for (int v : b) s.push_back(static_cast<char>(v));
    return s;
}

void put32(std::string& s, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) s[at + i] = static_cast<char>(v >> (8 * i));
}

// 3 x 2 pixels, 1 bit per pixel, colours red and blue.
const std::string kBmp1 = bytes({
    'B', 'M',
    70, 0, 0, 0,            // file size: 14 + 40 + 2 * 4 + 2 * 4
    0, 0, 0, 0,             // reserved
    62, 0, 0, 0,            // rows at 14 + 40 + 8
    40, 0, 0, 0,            // info header size
    3, 0, 0, 0,             // width
    2, 0, 0, 0,             // height, rows bottom-up
    1, 0,                   // planes
    1, 0,                   // bits per pixel
    0, 0, 0, 0,             // uncompressed
    8, 0, 0, 0,             // image size: 2 rows of 4 bytes
    0, 0, 0, 0, 0, 0, 0, 0, // resolution
    0, 0, 0, 0,             // colours used: all the bit count names
    0, 0, 0, 0,             // colours important
    0, 0, 255, 0,           // colour 0: blue 0, green 0, red 255
    255, 0, 0, 0,           // colour 1: blue
    0xA0, 0, 0, 0,          // bottom row 1 0 1, padded to 4 bytes
    0x40, 0, 0, 0,          // top row 0 1 0
});

// 2 x 2 pixels, 4 bits per pixel, a table of 3 used colours.
const std::string kBmp4 = bytes({
    'B', 'M',
    74, 0, 0, 0,            // file size: 14 + 40 + 3 * 4 + 2 * 4
    0, 0, 0, 0,
    66, 0, 0, 0,            // rows at 14 + 40 + 12
    40, 0, 0, 0, 2, 0, 0, 0, 2, 0, 0, 0, 1, 0,
    4, 0,                   // bits per pixel
    0, 0, 0, 0, 8, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    3, 0, 0, 0,             // colours used: 3
    0, 0, 0, 0,
    0, 255, 0, 0,           // colour 0: green
    255, 255, 255, 0,       // colour 1: white
    0x10, 0x20, 0x30, 0,    // colour 2: red 0x30, green 0x20, blue 0x10
    0x21, 0, 0, 0,          // bottom row: colours 2, 1
    0x02, 0, 0, 0,          // top row: colours 0, 2
});

// 2 x 2 pixels, 24 bits per pixel, no colour table.
const std::string kBmp24 = bytes({
    'B', 'M',
    70, 0, 0, 0,            // file size: 14 + 40 + 2 * 8
    0, 0, 0, 0,
    54, 0, 0, 0,            // rows right after the headers
    40, 0, 0, 0, 2, 0, 0, 0, 2, 0, 0, 0, 1, 0,
    24, 0,
    0, 0, 0, 0, 16, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 255, 0, 255, 0, 0, 0,        // bottom row: red, green, 2 bytes padding
    255, 0, 0, 255, 255, 255, 0, 0,    // top row: blue, white, padding
});

// 2 x 1 pixels, 8 bits per pixel, a full table of 256 colours (colour i is red i,
// green 255 - i, blue i / 2), pixels 7 and 200.
std::string bmp8() {
    std::string s = bytes({'B', 'M', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                           40, 0, 0, 0, 2, 0, 0, 0, 1, 0, 0, 0, 1, 0, 8, 0,
                           0, 0, 0, 0, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                           0, 0, 0, 0, 0, 0, 0, 0});
    for (int i = 0; i < 256; ++i) s += bytes({i / 2, 255 - i, i, 0});
    s += bytes({7, 200, 0, 0});
    put32(s, 2, static_cast<std::uint32_t>(s.size()));
    put32(s, 10, 14 + 40 + 1024);
    return s;
}

bool readBytes(CDib& dib, const std::string& b) {
    QByteArray data(b.data(), static_cast<qsizetype>(b.size()));
    QBuffer buf(&data);
    buf.open(QIODevice::ReadOnly);
    return dib.Read(buf);
}

std::string written(CDib& dib) {
    QByteArray out;
    QBuffer buf(&out);
    buf.open(QIODevice::WriteOnly);
    EXPECT_TRUE(dib.Write(buf));
    return out.toStdString();
}

const QRgb kRed = qRgb(255, 0, 0), kBlue = qRgb(0, 0, 255), kGreen = qRgb(0, 255, 0),
           kWhite = qRgb(255, 255, 255);

}}  // namespace

TEST(Dib, ReadsEachBitDepthWithItsColours) {
    struct Case {
        const char* name;
        std::string file;
        int bits;
        int paletteSize;
        std::vector<QRgb> pixels;  // top-down, left to right
    } cases[] = {
        {"1 bit", PX_UNIT_ID::kBmp1, 1, 2, {PX_UNIT_ID::kRed, PX_UNIT_ID::kBlue, PX_UNIT_ID::kRed, PX_UNIT_ID::kBlue, PX_UNIT_ID::kRed, PX_UNIT_ID::kBlue}},
        {"4 bit", PX_UNIT_ID::kBmp4, 4, 3, {PX_UNIT_ID::kGreen, qRgb(0x30, 0x20, 0x10), qRgb(0x30, 0x20, 0x10), PX_UNIT_ID::kWhite}},
        {"8 bit", PX_UNIT_ID::bmp8(), 8, 256, {qRgb(7, 248, 3), qRgb(200, 55, 100)}},
        {"24 bit", PX_UNIT_ID::kBmp24, 24, 0, {PX_UNIT_ID::kBlue, PX_UNIT_ID::kWhite, PX_UNIT_ID::kRed, PX_UNIT_ID::kGreen}},
    };
    for (const auto& c : cases) {
        CDib dib;
        ASSERT_TRUE(PX_UNIT_ID::readBytes(dib, c.file)) << c.name;
        EXPECT_TRUE(dib.IsValid());
        EXPECT_TRUE(dib.IsFromFile());
        EXPECT_EQ(dib.BitCount(), c.bits) << c.name;
        if (c.paletteSize) {
            ASSERT_NE(dib.GetPalette(), nullptr) << c.name;
            EXPECT_EQ(dib.GetPalette()->GetEntryCount(), c.paletteSize) << c.name;
        } else {
            EXPECT_EQ(dib.GetPalette(), nullptr) << c.name;
        }
        const QImage img = dib.ToImage();
        ASSERT_FALSE(img.isNull()) << c.name;
        ASSERT_EQ(static_cast<std::size_t>(img.width() * img.height()), c.pixels.size()) << c.name;
        for (int i = 0; i < static_cast<int>(c.pixels.size()); ++i)
            EXPECT_EQ(kittest::rgb(img, i % img.width(), i / img.width()), c.pixels[i] & 0xFFFFFF)
                << c.name << " pixel " << i;
    }
    CDib one;
    ASSERT_TRUE(PX_UNIT_ID::readBytes(one, PX_UNIT_ID::kBmp1));
    EXPECT_EQ(one.GetPalette()->Colors(), (std::vector<QRgb>{PX_UNIT_ID::kRed, PX_UNIT_ID::kBlue}));
}

// Files cut short or with headers that lie about sizes and offsets are refused and leave
// the object empty, whatever it held before.
TEST(Dib, RefusesShortAndLyingFiles) {
    auto with32 = [](std::string s, std::size_t at, std::uint32_t v) { PX_UNIT_ID::put32(s, at, v); return s; };
    auto with16 = [](std::string s, std::size_t at, int v) {
        s[at] = static_cast<char>(v);
        s[at + 1] = static_cast<char>(v >> 8);
        return s;
    };
    struct Case { const char* why; std::string file; } cases[] = {
        {"empty", ""},
        {"headers cut", PX_UNIT_ID::kBmp1.substr(0, 40)},
        {"not BM", with16(PX_UNIT_ID::kBmp1, 0, 0x4142)},
        {"OS/2 header of 12 bytes", with32(PX_UNIT_ID::kBmp1, 14, 12)},
        {"a larger header kind", with32(PX_UNIT_ID::kBmp1, 14, 108)},
        {"last row cut", PX_UNIT_ID::kBmp1.substr(0, PX_UNIT_ID::kBmp1.size() - 1)},
        {"colour table cut", PX_UNIT_ID::kBmp4.substr(0, 60)},
        {"rows offset past the end", with32(PX_UNIT_ID::kBmp1, 10, 200)},
        {"rows offset inside the headers", with32(PX_UNIT_ID::kBmp1, 10, 20)},
        {"rows offset inside the colour table", with32(PX_UNIT_ID::kBmp1, 10, 58)},
        {"more colours than 8 bits hold", with32(PX_UNIT_ID::bmp8(), 46, 300)},
        {"more colours than 4 bits hold", with32(PX_UNIT_ID::kBmp4, 46, 17)},
        {"width 0", with32(PX_UNIT_ID::kBmp1, 18, 0)},
        {"negative width", with32(PX_UNIT_ID::kBmp1, 18, 0xFFFFFFFD)},
        {"top-down rows", with32(PX_UNIT_ID::kBmp1, 22, 0xFFFFFFFE)},
        {"huge height", with32(PX_UNIT_ID::kBmp1, 22, 0x7FFFFFFF)},
        {"rows larger than memory allows", with32(with32(PX_UNIT_ID::kBmp24, 18, 16000), 22, 16000)},
        {"7 bits per pixel", with16(PX_UNIT_ID::kBmp1, 28, 7)},
        {"run-length compressed", with32(PX_UNIT_ID::bmp8(), 30, 1)},
        {"no planes", with16(PX_UNIT_ID::kBmp1, 26, 0)},
    };
    for (const auto& c : cases) {
        CDib dib;
        ASSERT_TRUE(PX_UNIT_ID::readBytes(dib, PX_UNIT_ID::kBmp24));
        EXPECT_FALSE(PX_UNIT_ID::readBytes(dib, c.file)) << c.why;
        EXPECT_FALSE(dib.IsValid()) << c.why;
        EXPECT_EQ(dib.GetInfo(), nullptr) << c.why;
        EXPECT_EQ(dib.GetPalette(), nullptr) << c.why;
        EXPECT_TRUE(dib.ToImage().isNull()) << c.why;
        QImage target(4, 4, QImage::Format_RGB32);
        QPainter p(&target);
        EXPECT_EQ(dib.Paint(p, QRect(0, 0, 2, 2), QRect(0, 0, 2, 2)), 0);
        dib.Draw(p, 0, 0);
    }
}

// The file size field is not needed to read the rows: one that lies still loads, and the
// written file carries the right one.
TEST(Dib, WriteGivesTheFileLayout) {
    std::string lying = PX_UNIT_ID::kBmp1;
    PX_UNIT_ID::put32(lying, 2, 0xFFFFFFFF);
    CDib dib;
    ASSERT_TRUE(PX_UNIT_ID::readBytes(dib, lying));
    std::string expected = PX_UNIT_ID::kBmp1;
    PX_UNIT_ID::put32(expected, 14 + 20, 0);  // image size written as 0
    EXPECT_EQ(PX_UNIT_ID::written(dib), expected);

    // Fewer colours used than the bit count names: the whole table of 16 is written.
    CDib four;
    ASSERT_TRUE(PX_UNIT_ID::readBytes(four, PX_UNIT_ID::kBmp4));
    const std::string out = PX_UNIT_ID::written(four);
    ASSERT_EQ(out.size(), 14u + 40 + 64 + 8);
    EXPECT_EQ(out.substr(0, 14), PX_UNIT_ID::bytes({'B', 'M', 126, 0, 0, 0, 0, 0, 0, 0, 118, 0, 0, 0}));
    EXPECT_EQ(out.substr(14 + 32, 4), PX_UNIT_ID::bytes({3, 0, 0, 0}));  // colours used kept
    EXPECT_EQ(out.substr(14 + 40, 12), PX_UNIT_ID::kBmp4.substr(54, 12));
    EXPECT_EQ(out.substr(14 + 40 + 12, 52), std::string(52, '\0'));
    EXPECT_EQ(out.substr(118), PX_UNIT_ID::kBmp4.substr(66));
}

TEST(Dib, PicturesBecomeTwentyFourOrKeepTheirColours) {
    QImage rgb(2, 1, QImage::Format_RGB32);
    rgb.setPixel(0, 0, PX_UNIT_ID::kRed);
    rgb.setPixel(1, 0, PX_UNIT_ID::kBlue);
    CDib dib;
    ASSERT_TRUE(dib.CreateFromBitmap(rgb));
    EXPECT_FALSE(dib.IsFromFile());
    EXPECT_EQ(dib.BitCount(), 24);
    EXPECT_EQ(dib.GetPalette(), nullptr);
    EXPECT_EQ(PX_UNIT_ID::written(dib), PX_UNIT_ID::bytes({
        'B', 'M', 62, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0,   // 14 + 40 + one row of 8
        40, 0, 0, 0, 2, 0, 0, 0, 1, 0, 0, 0, 1, 0, 24, 0,
        0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
        0, 0, 255, 255, 0, 0, 0, 0,                       // red, blue (BGR), padding
    }));

    QImage mono(9, 1, QImage::Format_Mono);
    mono.setColorTable({PX_UNIT_ID::kGreen, PX_UNIT_ID::kWhite});
    mono.fill(0);
    mono.setPixel(8, 0, 1);
    ASSERT_TRUE(dib.CreateFromBitmap(mono));
    EXPECT_EQ(dib.BitCount(), 1);
    EXPECT_EQ(dib.GetBitsSize(), 4u);
    EXPECT_EQ(dib.GetPalette()->Colors(), (std::vector<QRgb>{PX_UNIT_ID::kGreen, PX_UNIT_ID::kWhite}));
    EXPECT_EQ(kittest::rgb(dib.ToImage(), 8, 0), PX_UNIT_ID::kWhite & 0xFFFFFF);

    EXPECT_FALSE(dib.CreateFromBitmap(QImage()));
    EXPECT_FALSE(dib.IsValid());
}

// The rows are kept bottom-up: unscaled painting of a part counts its first scan line
// from the bottom of the bitmap.
TEST(Dib, PaintTakesTheRightRowsAndDrawStretches) {
    QImage column(1, 3, QImage::Format_RGB32);
    column.setPixel(0, 0, PX_UNIT_ID::kRed);
    column.setPixel(0, 1, PX_UNIT_ID::kGreen);
    column.setPixel(0, 2, PX_UNIT_ID::kBlue);
    CDib dib;
    ASSERT_TRUE(dib.CreateFromBitmap(column));
    struct Case { QRect src; QRgb colour; } cases[] = {
        {{0, 0, 1, 1}, PX_UNIT_ID::kRed}, {{0, 1, 1, 1}, PX_UNIT_ID::kGreen}, {{0, 2, 1, 1}, PX_UNIT_ID::kBlue},
    };
    for (const auto& c : cases) {
        QImage target(1, 1, QImage::Format_RGB32);
        target.fill(Qt::black);
        QPainter p(&target);
        EXPECT_EQ(dib.Paint(p, QRect(0, 0, 1, 1), c.src), 3);
        p.end();
        EXPECT_EQ(kittest::rgb(target, 0, 0), c.colour & 0xFFFFFF) << c.src.top();
    }
    QImage target(4, 6, QImage::Format_RGB32);
    target.fill(Qt::black);
    QPainter p(&target);
    dib.Draw(p, 0, 0, 4, 6);
    p.end();
    EXPECT_EQ(kittest::rgb(target, 3, 0), PX_UNIT_ID::kRed & 0xFFFFFF);
    EXPECT_EQ(kittest::rgb(target, 2, 3), PX_UNIT_ID::kGreen & 0xFFFFFF);
    EXPECT_EQ(kittest::rgb(target, 0, 5), PX_UNIT_ID::kBlue & 0xFFFFFF);
}

class DibFiles : public px::test::TempFolderTest {};

TEST_F(DibFiles, SaveAndReadFileAndModulePictures) {
    CDib four;
    ASSERT_TRUE(PX_UNIT_ID::readBytes(four, PX_UNIT_ID::kBmp4));
    const std::string path = dir().file("out.bmp");
    ASSERT_TRUE(four.SaveFile(path));
    CDib back;
    ASSERT_TRUE(back.ReadFile(path));
    EXPECT_EQ(back.ToImage(), four.ToImage());
    EXPECT_FALSE(back.ReadFile(dir().file("missing.bmp")));
    EXPECT_FALSE(back.SaveFile(dir().file("no/such/folder/x.bmp")));

    // The skin loads a file like a picture: it keeps at most 8 bits, else becomes 24.
    CSkinBitmap skin;
    ASSERT_TRUE(skin.LoadFromFile(dir().write("skin.bmp", PX_UNIT_ID::kBmp1)));
    EXPECT_FALSE(skin.IsFromFile());
    EXPECT_EQ(kittest::rgb(skin.ToImage(), 1, 0), PX_UNIT_ID::kBlue & 0xFFFFFF);
    EXPECT_FALSE(skin.LoadFromFile(dir().write("bad.bmp", PX_UNIT_ID::kBmp1.substr(0, 60))));
    EXPECT_FALSE(skin.IsValid());

    // Pictures by number from the module's folder: PNG first, then BMP.
    QImage png(3, 3, QImage::Format_RGB32);
    png.fill(PX_UNIT_ID::kGreen);
    ASSERT_TRUE(px::paths::makeDirs(dir().file("pics")));
    ASSERT_TRUE(png.save(QString::fromStdString(dir().file("pics/140.png"))));
    dir().write("pics/141.bmp", PX_UNIT_ID::kBmp24);
    dir().write("pics/142.bmp", PX_UNIT_ID::kBmp24.substr(0, 30));
    uikit::ResourceFolder folder(dir().file("pics"));
    CDib res;
    EXPECT_TRUE(res.LoadFromResource(140u));
    EXPECT_EQ(res.Width(), 3);
    EXPECT_TRUE(res.LoadFromResource(141u + 0x10000u));  // only 16 bits name a picture
    EXPECT_EQ(kittest::rgb(res.ToImage(), 0, 1), PX_UNIT_ID::kRed & 0xFFFFFF);
    EXPECT_FALSE(res.LoadFromResource(142u));
    EXPECT_FALSE(res.LoadFromResource(0u));
    EXPECT_FALSE(res.LoadFromResource(std::string("nothing")));
}
