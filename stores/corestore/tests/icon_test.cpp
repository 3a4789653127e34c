// Icon files of Bandlets and periodic tasks, read with every length checked.
#include "bytes.h"

#include <Corestore.h>

#include <testenv.h>

#include <gtest/gtest.h>

using px::test::bytes;

namespace { namespace PX_UNIT_ID {

// A 2x2 icon, 4 bits per pixel.
std::string icon2x2() {
    std::string palette = bytes({0, 0, 0, 0}) +       // 0 black
                          bytes({0, 0, 0xFF, 0}) +    // 1 red (blue, green, red, reserved)
                          bytes({0, 0xFF, 0, 0});     // 2 green
    palette.resize(16 * 4, '\0');                     // 13 more unused entries
    const std::string image =
        i32(40) + i32(2) + i32(4) +                   // header size, width 2, height 2 x 2
        w16(1) + w16(4) + i32(0) + i32(0) +           // planes, 4 bits, no compression, size
        i32(0) + i32(0) + i32(0) + i32(0) +           // resolution, colours used, important
        palette +
        bytes({0x12, 0, 0, 0}) +                      // XOR, bottom row: red, green (padded to 4)
        bytes({0x21, 0, 0, 0}) +                      // XOR, top row: green, red
        bytes({0x00, 0, 0, 0}) +                      // AND, bottom row: both shown
        bytes({0x40, 0, 0, 0});                       // AND, top row: second pixel transparent
    return w16(0) + w16(1) + w16(1) +                 // reserved, type icon, one image
           bytes({2, 2, 16, 0}) + w16(1) + w16(4) +   // width, height, colours, reserved, planes, bits
           i32(static_cast<int>(image.size())) + i32(22) +  // size, offset after this entry
           image;
}

class IconTest : public px::test::TempFolderTest {
protected:
    CMain mode;
};

TEST_F(IconTest, ReadsAndMasks) {
    mode.m_strIconFile = dir().write("prog/App/a.ico", icon2x2());
    ASSERT_EQ(mode.LoadIconFile(20), 1);
    EXPECT_EQ(mode.m_nIconIndex, 20);
    const QImage& img = mode.m_hIcon;
    ASSERT_EQ(img.size(), QSize(2, 2));
    EXPECT_EQ(img.pixel(0, 0), qRgb(0, 0xFF, 0));
    EXPECT_EQ(qAlpha(img.pixel(1, 0)), 0);
    EXPECT_EQ(img.pixel(0, 1), qRgb(0xFF, 0, 0));
    EXPECT_EQ(img.pixel(1, 1), qRgb(0, 0xFF, 0));
}

TEST_F(IconTest, MissingIconFileGivesTheMissingImage) {
    mode.m_strIconFile = dir().file("prog/App/none.ico");
    EXPECT_EQ(mode.LoadIconFile(20), 0);
    EXPECT_EQ(mode.m_nIconIndex, CMain::kMissingIconIndex);
}

TEST_F(IconTest, BadIconsChangeNothing) {
    const std::string good = icon2x2();
    auto patch = [&](std::size_t at, const std::string& with) {
        std::string s = good;
        s.replace(at, with.size(), with);
        return s;
    };
    struct Case {
        const char* what;
        std::string file;
    };
    const Case cases[] = {
        {"empty", ""},
        {"reserved word set", patch(0, w16(1))},
        {"no images", patch(4, w16(0))},
        {"directory past the end", patch(4, w16(500))},
        {"image offset past the end", patch(18, i32(100000))},
        {"image size past the end", patch(14, i32(100000))},
        {"header size past the image", patch(22, i32(4000))},
        {"width 0", patch(26, i32(0))},
        {"width huge", patch(26, i32(0x7FFFFFFF))},
        {"negative height", patch(30, i32(-4))},
        {"3 bits per pixel", patch(36, w16(3))},
        {"compressed", patch(38, i32(1))},
        {"too many colours", patch(54, i32(100000))},
        {"mask cut off", [&] {
             std::string s = patch(14, i32(static_cast<int>(good.size() - 22 - 4)));
             s.resize(s.size() - 4);
             return s;
         }()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        mode.m_nIconIndex = 5;
        mode.m_hIcon = QImage();
        mode.m_strIconFile = dir().write("prog/App/bad.ico", c.file);
        EXPECT_EQ(mode.LoadIconFile(20), 0);
        EXPECT_EQ(mode.m_nIconIndex, 5);
        EXPECT_TRUE(mode.m_hIcon.isNull());
    }
}

}}  // namespace
using PX_UNIT_ID::IconTest;
