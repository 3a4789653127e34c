// The watch's face with a mode's two label lines drawn in the watch's own 5-row pixel
// font, so the user sees the label as the watch will show it. Each font pixel is a
// 2 x 3 block of screen pixels; a line holds 42 font columns.
#pragma once

#include <QImage>
#include <QRect>
#include <QWidget>

#include <cstdint>
#include <string>

class CWatchLabelPreview : public QWidget {
    Q_OBJECT
public:
    static constexpr unsigned kFaceBitmap = 315;
    static constexpr int kColumns = 42;   // font columns of one line
    static constexpr int kPixelWidth = 2;  // screen pixels of one font pixel
    static constexpr int kPixelHeight = 3;
    static constexpr int kLineRows = 6;   // font rows from one line to the next

    explicit CWatchLabelPreview(QWidget* parent = nullptr);

    // Stores line 0 or 1 upper-cased (Windows-1252).
    void SetLine(int line, const std::string& text);
    const std::string& Line(int line) const { return m_strLine[line ? 1 : 0]; }

    // The glyph word of a character: the top four bits are its width (1 to 5 columns),
    // bit (row * 5 + column) a dark pixel. Characters without a glyph give the dash.
    static std::uint32_t Glyph(unsigned char c);
    static constexpr std::uint32_t kDash = 0x30001C00;

    // The face with both lines, as the control paints it.
    QImage Render() const;
    // Draws one line of text in the watch font onto image with its first pixel at origin.
    static void DrawLine(QImage& image, const std::string& text, QPoint origin);

    QRect TextArea() const { return m_rcText; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::string m_strLine[2];
    QRect m_rcText{QPoint(17, 25), QPoint(102, 57)};  // 17, 25 to 103, 58 exclusive
    QImage m_face;
};
