// A disc divided into coloured slices, each given in degrees, from a start angle at
// twelve o'clock going clockwise. The part of the disc no slice covers keeps the disc
// colour. Dialogs create it in place of their template's custom control.
#pragma once

#include <QBrush>
#include <QColor>
#include <QFont>
#include <QRect>
#include <QWidget>

#include <memory>
#include <vector>

class CPieSlice {
public:
    CPieSlice(const QColor& colour, int degrees) : colour_(colour), brush_(colour), size_(degrees) {}
    const QColor& Colour() const { return colour_; }
    const QBrush& Brush() const { return brush_; }
    int Size() const { return size_; }

private:
    QColor colour_;
    QBrush brush_;
    int size_;
};

class CPieCtrl : public QWidget {
    Q_OBJECT
public:
    explicit CPieCtrl(QWidget* parent = nullptr);
    ~CPieCtrl() override;

    // Appends a slice and schedules a repaint; always true.
    bool AddSlice(const QColor& colour, int degrees);
    void RemoveAllSlices();
    int GetSliceCount() const { return static_cast<int>(slices_.size()); }
    // The slice at index and its colour. An index past the last gives the last slice;
    // an index below 0, or no slices at all, gives null and leaves colour alone.
    CPieSlice* GetSlice(int index, QColor& colour) const;

    int StartAngle() const { return startAngle_; }
    const QColor& DiscColour() const { return discColour_; }
    const QColor& OutlineColour() const { return outlineColour_; }
    const QFont& LargeFont() const { return fontLarge_; }
    const QFont& SmallFont() const { return fontSmall_; }

    // The square the disc is drawn in: as wide as the smaller side of the control,
    // centred horizontally and set against the bottom.
    QRect DiscRect() const { return disc_; }
    // The point on the rim for an angle (0 at twelve o'clock, clockwise); a label's
    // point lies at three fifths of the radius.
    QPoint PointForAngle(int angle, bool label = false) const;

    // The whole face for the current size, as the control paints it.
    void PaintPie(QPainter& painter);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void UpdateDiscRect();

    int startAngle_ = 0;
    QColor discColour_{0, 0, 255};
    QColor outlineColour_{0, 0, 0};
    std::vector<std::unique_ptr<CPieSlice>> slices_;
    QFont fontLarge_;
    QFont fontSmall_;
    QRect disc_;
};
