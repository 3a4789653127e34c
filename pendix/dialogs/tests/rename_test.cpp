// The Rename dialog and its watch-label preview: label lines of at most 12 characters,
// previewed upper-cased in the watch's pixel font as they are typed, cut at 42 font
// columns, unknown characters as a dash, and the default label in the default state.
#include "fixtures.h"

#include <dialogs/RenameDlg.h>
#include <platform/codec.h>

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <vector>

using dlgtest::DialogTest;

namespace { namespace PX_UNIT_ID {

// The font pixels of a label line as the preview shows them: '#' where the 2 x 3 block
// of a font pixel is black, '.' where it is not, for font rows 0 to 4 of line `line`.
std::vector<std::string> fontPixels(const QImage& img, int line, int columns) {
    std::vector<std::string> rows;
    for (int r = 0; r < 5; ++r) {
        std::string row;
        for (int c = 0; c < columns; ++c) {
            const int x = 17 + c * 2, y = 25 + (r + line * 6) * 3;
            int black = 0;
            for (int dy = 0; dy < 3; ++dy)
                for (int dx = 0; dx < 2; ++dx) black += (img.pixel(x + dx, y + dy) & 0xFFFFFF) == 0;
            EXPECT_TRUE(black == 0 || black == 6) << "a font pixel is a whole block, at " << c << "," << r;
            row += black == 6 ? '#' : '.';
        }
        rows.push_back(row);
    }
    return rows;
}

class RenameTest : public DialogTest {
protected:
    void open(int choice) {
        dlg.m_strName = "Contacts";
        dlg.m_nChoice = choice;
        dlg.m_strLine1 = "MY";
        dlg.m_strLine2 = "FRIENDS";
        dlg.m_strDefaultLine1 = " CONTACT";
        dlg.m_strDefaultLine2 = " ";
        dlg.show();
        dlgtest::settle();
    }
    QLineEdit* edit(int id) { return dialogs::itemAs<QLineEdit>(&dlg, id); }
    QImage preview() { return dlg.Preview()->grab().toImage(); }
    // Radio buttons take clicks on their mark and label, at the left.
    void choose(int id) {
        auto* radio = dialogs::itemAs<QRadioButton>(&dlg, id);
        QTest::mouseClick(radio, Qt::LeftButton, Qt::NoModifier, QPoint(6, radio->height() / 2));
    }
    CRenameDlg dlg;
};


// "A1" on line 1: A is 4 columns wide, then a blank column, then 1 (4 columns), as the
// glyph words 0x4094BD26 and 0x404210C4 give them, bit (row * 5 + column).
TEST_F(RenameTest, PreviewDrawsTheGlyphTable) {
    open(1);
    edit(1010)->clear();
    QTest::keyClicks(edit(1010), "A1");
    const std::vector<std::string> expected = {
        ".##....#..",
        "#..#..##..",
        "####...#..",
        "#..#...#..",
        "#..#...#..",
    };
    const QImage img = preview();
    EXPECT_EQ(PX_UNIT_ID::fontPixels(img, 0, 10), expected);
    // Line 2 ("FRIENDS") starts six font rows lower: F is 0x40109C2F.
    const std::vector<std::string> f = {"####.", "#....", "###..", "#....", "#...."};
    std::vector<std::string> line2 = PX_UNIT_ID::fontPixels(img, 1, 5);
    EXPECT_EQ(line2, f);
    dlgtest::shot(&dlg, "rename");
}

TEST_F(RenameTest, GlyphLookup) {
    struct Case {
        unsigned char c;
        std::uint32_t glyph;
    } cases[] = {
        {'A', 0x4094BD26}, {'-', 0x30001C00}, {' ', 0x20000000}, {0xA0, 0x20000000},
        {0x82, 0x20110000}, {0xB9, 0x404210C4}, {0xBA, 0x30001CA7}, {0xDF, 0x50D8B526},
        // Not in the table: a dash.
        {0x7F, 0x30001C00}, {'a', 0x30001C00}, {0xC9, 0x30001C00}, {0x01, 0x30001C00},
        {0xFF, 0x30001C00},
    };
    for (const Case& c : cases) EXPECT_EQ(CWatchLabelPreview::Glyph(c.c), c.glyph) << int(c.c);
}

TEST_F(RenameTest, LinesTakeAtMostTwelveCharacters) {
    open(1);
    edit(1010)->clear();
    QTest::keyClicks(edit(1010), "ABCDEFGHIJKLM");
    EXPECT_EQ(edit(1010)->text(), QStringLiteral("ABCDEFGHIJKL"));
    QTest::mouseClick(dialogs::itemAs<QPushButton>(&dlg, dialogs::IDOK), Qt::LeftButton);
    EXPECT_EQ(dlg.result(), dialogs::IDOK);
    EXPECT_EQ(dlg.m_strLine1, "ABCDEFGHIJKL");
}

TEST_F(RenameTest, PreviewFollowsTypingInCapitals) {
    open(1);
    edit(1011)->clear();
    QTest::keyClicks(edit(1011), "abc");
    EXPECT_EQ(dlg.Preview()->Line(1), "ABC");
    EXPECT_EQ(dlg.m_strLine2, "abc");  // the text itself keeps its case
    CWatchLabelPreview capitals;
    capitals.SetLine(0, "MY");
    capitals.SetLine(1, "ABC");
    EXPECT_EQ(PX_UNIT_ID::fontPixels(preview(), 1, 42), PX_UNIT_ID::fontPixels(capitals.Render(), 1, 42));
}

TEST_F(RenameTest, LongLinesAreCutAt42Columns) {
    // W is 5 columns wide plus the blank one: seven fill the 42 columns exactly.
    QImage seven(120, 84, QImage::Format_RGB32), eight(120, 84, QImage::Format_RGB32);
    seven.fill(Qt::white);
    eight.fill(Qt::white);
    CWatchLabelPreview::DrawLine(seven, "WWWWWWW", QPoint(17, 25));
    CWatchLabelPreview::DrawLine(eight, "WWWWWWWW", QPoint(17, 25));
    EXPECT_EQ(seven, eight);
    // Nothing is drawn right of the 42nd column (x = 17 + 42 * 2).
    for (int y = 25; y < 40; ++y)
        for (int x = 17 + 84; x < 120; ++x) ASSERT_EQ(eight.pixel(x, y) & 0xFFFFFF, 0xFFFFFFu) << x;
    // The seventh W still shows its last column (column 40).
    bool dark = false;
    for (int y = 25; y < 40; ++y) dark |= (seven.pixel(17 + 40 * 2, y) & 0xFFFFFF) == 0;
    EXPECT_TRUE(dark);
}

TEST_F(RenameTest, CharactersOutsideTheFontShowAsADash) {
    open(1);
    edit(1010)->clear();
    // e acute upper-cases to E acute (0xC9), which the watch font lacks.
    QTest::sendKeyEvent(QTest::Click, edit(1010), Qt::Key_Eacute, QString::fromUtf8("\u00E9"), Qt::NoModifier);
    EXPECT_EQ(dlg.Preview()->Line(0), "\xC9");
    const std::vector<std::string> dash = {"...", "...", "###", "...", "..."};
    EXPECT_EQ(PX_UNIT_ID::fontPixels(preview(), 0, 3), dash);
    // A umlaut upper-cases into the table.
    edit(1010)->clear();
    QTest::sendKeyEvent(QTest::Click, edit(1010), Qt::Key_Adiaeresis, QString::fromUtf8("\u00E4"), Qt::NoModifier);
    EXPECT_EQ(dlg.Preview()->Line(0), "\xC4");
    EXPECT_EQ(PX_UNIT_ID::fontPixels(preview(), 0, 5)[0], ".#.#.");  // 0x511FC5CA, row 0: the dots
}

// Names and labels are kept in Windows-1252: a character it cannot hold is refused as
// it is typed instead of turning into '?' on the watch.
TEST_F(RenameTest, CharactersOutsideWindows1252AreRefused) {
    open(1);
    for (int id : {1009, 1010}) {
        QLineEdit* e = edit(id);
        const QString before = e->text();
        e->end(false);
        QTest::sendKeyEvent(QTest::Click, e, Qt::Key_unknown, QString::fromUtf8("\u03A9"), Qt::NoModifier);
        EXPECT_EQ(e->text(), before) << id;
        QTest::sendKeyEvent(QTest::Click, e, Qt::Key_unknown, QString::fromUtf8("\u20AC"), Qt::NoModifier);
        EXPECT_EQ(e->text(), before + QString::fromUtf8("\u20AC")) << id;  // the euro sign is 0x80
    }
    QTest::mouseClick(dialogs::itemAs<QPushButton>(&dlg, dialogs::IDOK), Qt::LeftButton);
    EXPECT_EQ(dlg.m_strLine1, "MY\x80");
    EXPECT_EQ(dlg.Preview()->Line(0), "MY\x80");
}

TEST_F(RenameTest, DefaultStateGreysTheLabelAndPreviewsTheDefault) {
    open(1);
    for (int id : {1010, 1011, 1052, 1053}) EXPECT_TRUE(dialogs::item(&dlg, id)->isEnabled()) << id;
    EXPECT_EQ(dlg.Preview()->Line(0), "MY");
    choose(1050);
    for (int id : {1010, 1011, 1052, 1053}) EXPECT_FALSE(dialogs::item(&dlg, id)->isEnabled()) << id;
    EXPECT_EQ(dlg.Preview()->Line(0), " CONTACT");
    EXPECT_EQ(dlg.Preview()->Line(1), " ");
    EXPECT_FALSE(dialogs::itemAs<QRadioButton>(&dlg, 1051)->isChecked());
    // Back to Custom: the lines in the edits return.
    choose(1051);
    EXPECT_EQ(dlg.Preview()->Line(1), "FRIENDS");
    choose(1050);
    edit(1009)->setText(QStringLiteral("Friends"));
    QTest::mouseClick(dialogs::itemAs<QPushButton>(&dlg, dialogs::IDOK), Qt::LeftButton);
    EXPECT_EQ(dlg.m_nChoice, 0);
    EXPECT_EQ(dlg.m_strName, "Friends");
    EXPECT_EQ(dlg.m_strLine1, "MY");
}

TEST_F(RenameTest, OpensInTheDefaultStateAndCancelKeepsTheValues) {
    open(0);
    EXPECT_TRUE(dialogs::itemAs<QRadioButton>(&dlg, 1050)->isChecked());
    EXPECT_FALSE(dialogs::item(&dlg, 1010)->isEnabled());
    EXPECT_EQ(dlg.Preview()->Line(0), " CONTACT");
    EXPECT_EQ(edit(1009)->text(), QStringLiteral("Contacts"));
    EXPECT_EQ(dialogs::itemText(&dlg, 1052), "Watch Label - Line &1");
    edit(1009)->setText(QStringLiteral("Other"));
    QTest::keyClick(&dlg, Qt::Key_Escape);
    EXPECT_EQ(dlg.result(), dialogs::IDCANCEL);
    EXPECT_EQ(dlg.m_strName, "Contacts");
}

}}  // namespace
