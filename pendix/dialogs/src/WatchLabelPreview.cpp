/*
 * Draws two lines of label text in the watch's own pixel font over a picture of the watch face.
 * SetLine stores a line in upper case without repainting, so the caller has to call update.
 * paintEvent then asks Render for a fresh image, in which DrawLine paints each stored line,
 * looking up its characters in a 256-entry table built from kGlyphs.
 */
#include "dialogs/WatchLabelPreview.h"

#include "Pictures.h"

#include <platform/codec.h>

#include <QPainter>

#include <array>

namespace { namespace PX_UNIT_ID {

// The watch's font by Windows-1252 code; codes that are missing here show as a dash.
// Codes sharing a glyph: A0 and 20, 82 and 2C, 89 and 25, D7 and 2A, F7 and 2F,
// B9 B2 B3 and the digits 1 2 3, B0 and BA.
struct GlyphEntry {
    unsigned char code;
    // The top four bits are the width in columns. The low 25 bits are five rows of five columns,
    // top row first, with the leftmost column in the lowest bit: row 2, column 3 is bit 13. A
    // width above 5 would read into the next row's bits.
    std::uint32_t glyph;
};

constexpr GlyphEntry kGlyphs[] = {
    {0x20, 0x20000000}, {0x21, 0x30200842}, {0x22, 0x4000014A}, {0x23, 0x50AFABEA},
    {0x24, 0x50FA38BE}, {0x25, 0x51911113}, {0x26, 0x5164D8A2}, {0x27, 0x20000022},
    {0x28, 0x20208422}, {0x29, 0x20110841}, {0x2A, 0x51577DD5}, {0x2B, 0x50427C84},
    {0x2C, 0x20110000}, {0x2D, 0x30001C00}, {0x2E, 0x10100000}, {0x2F, 0x30008880},
    {0x30, 0x4064A526}, {0x31, 0x404210C4}, {0x32, 0x40F09907}, {0x33, 0x40741907},
    {0x34, 0x40423CA5}, {0x35, 0x40741C2F}, {0x36, 0x40649C2E}, {0x37, 0x4021110F},
    {0x38, 0x40649926}, {0x39, 0x40743926}, {0x3A, 0x10008020}, {0x3B, 0x20110040},
    {0x3C, 0x30410444}, {0x3D, 0x500701C0}, {0x3E, 0x30111041}, {0x3F, 0x40401126},
    {0x40, 0x51DAF62E}, {0x41, 0x4094BD26}, {0x42, 0x40749D27}, {0x43, 0x40E0842E},
    {0x44, 0x4074A527}, {0x45, 0x40F09C2F}, {0x46, 0x40109C2F}, {0x47, 0x40E4B42E},
    {0x48, 0x4094BD29}, {0x49, 0x30710847}, {0x4A, 0x4064A10C}, {0x4B, 0x40928CA9},
    {0x4C, 0x30708421}, {0x4D, 0x511AD771}, {0x4E, 0x4094B569}, {0x4F, 0x50E8C62E},
    {0x50, 0x40109D27}, {0x51, 0x40A2A526}, {0x52, 0x40929D27}, {0x53, 0x4074182E},
    {0x54, 0x30210847}, {0x55, 0x4064A529}, {0x56, 0x50454631}, {0x57, 0x50A75631},
    {0x58, 0x51151151}, {0x59, 0x50421151}, {0x5A, 0x40F0888F}, {0x5B, 0x30708427},
    {0x5C, 0x51041041}, {0x5D, 0x30721087}, {0x5E, 0x50004544}, {0x5F, 0x40F00000},
    {0x60, 0x20000041}, {0x7B, 0x40C10C4C}, {0x7C, 0x30210842}, {0x7D, 0x40323083},
    {0x7E, 0x500ED6E0}, {0x80, 0x51C13C5C}, {0x82, 0x20110000}, {0x89, 0x51911113},
    {0xA0, 0x20000000}, {0xA1, 0x30210802}, {0xA3, 0x51F11E4C}, {0xA5, 0x51F27D51},
    {0xA7, 0x50822882}, {0xAA, 0x40002CA7}, {0xAF, 0x4000000F}, {0xB0, 0x30001CA7},
    {0xB2, 0x40F09907}, {0xB3, 0x40741907}, {0xB9, 0x404210C4}, {0xBA, 0x30001CA7},
    {0xBF, 0x40648802}, {0xC4, 0x511FC5CA}, {0xC5, 0x511FC5C4}, {0xC6, 0x51D3B4BE},
    {0xC7, 0x508F043E}, {0xD1, 0x519ACC0E}, {0xD6, 0x50E8C5CA}, {0xD7, 0x51577DD5},
    {0xD8, 0x50E9D72E}, {0xDC, 0x50E8C62A}, {0xDF, 0x50D8B526}, {0xF7, 0x30008880},
};

// Built once, on the first call. It has an entry for each value of an unsigned char, so a lookup
// needs no range check.
const std::array<std::uint32_t, 256>& glyphTable() {
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t;
        // The dash goes in first, so codes without an entry in kGlyphs keep it.
        t.fill(CWatchLabelPreview::kDash);
        for (const GlyphEntry& e : kGlyphs) t[e.code] = e.glyph;
        return t;
    }();
    return table;
}

// The face when the picture cannot be had: a plain display of the same size, so the
// label still shows where the watch would show it.
QImage plainFace() {
    QImage img(120, 84, QImage::Format_ARGB32_Premultiplied);
    img.fill(QColor(200, 212, 192));
    return img;
}

}}  // namespace

CWatchLabelPreview::CWatchLabelPreview(QWidget* parent) : QWidget(parent) {
    m_face = dialogs::picture(kFaceBitmap);
    if (m_face.isNull()) m_face = PX_UNIT_ID::plainFace();
    // QPainter cannot draw on every image format, palette images among them, so the face is
    // brought to one that Render can paint on.
    m_face = m_face.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    setFixedSize(m_face.size());
}

void CWatchLabelPreview::SetLine(int line, const std::string& text) {
    if (line != 0 && line != 1) return;
    // The font has no entries for a to z; without the conversion those letters would show as
    // dashes.
    m_strLine[line] = px::cp1252::upper(text);
}

std::uint32_t CWatchLabelPreview::Glyph(unsigned char c) { return PX_UNIT_ID::glyphTable()[c]; }

void CWatchLabelPreview::DrawLine(QImage& image, const std::string& text, QPoint origin) {
    QPainter p(&image);
    int column = 0;
    // As unsigned char, codes from 0x80 up stay 128 to 255 and do not turn negative where char is
    // signed.
    for (unsigned char c : text) {
        if (column >= kColumns) break;
        const std::uint32_t glyph = Glyph(c);
        const int width = static_cast<int>(glyph >> 28);
        // The column runs on across the whole line: a glyph 4 wide at column 0 fills 0 to 3,
        // column 4 stays blank and the next starts at 5. A glyph that reaches kColumns is cut
        // there, not dropped.
        for (int col = 0; col < width && column < kColumns; ++col, ++column) {
            for (int row = 0; row < 5; ++row) {
                if (glyph & (1u << (row * 5 + col)))
                    p.fillRect(origin.x() + column * kPixelWidth, origin.y() + row * kPixelHeight,
                               kPixelWidth, kPixelHeight, Qt::black);
            }
        }
        ++column;  // the blank column between characters
    }
}

QImage CWatchLabelPreview::Render() const {
    // Starting from a copy leaves m_face without text, so old letters do not remain under new
    // ones.
    QImage image = m_face.copy();
    for (int line = 0; line < 2; ++line)
        DrawLine(image, m_strLine[line],
                 m_rcText.topLeft() + QPoint(0, line * kLineRows * kPixelHeight));
    return image;
}

QSize CWatchLabelPreview::sizeHint() const { return m_face.size(); }

void CWatchLabelPreview::paintEvent(QPaintEvent*) {
    // The face and both lines are put together first and copied in one step.
    QPainter p(this);
    p.drawImage(0, 0, Render());
}
