/*
 * Draws a pie chart: a disc in its own colour, the slices over it clockwise from startAngle_, and
 * an outline last. AddSlice appends to slices_, and painting walks that vector in order, so each
 * slice begins where the one before ended. Resizing works out disc_, which PointForAngle and
 * PaintPie both measure from.
 */
#include "uikit/piectrl.h"

#include "log.h"

#include <QPainter>
#include <QResizeEvent>

#include <cmath>

CPieCtrl::CPieCtrl(QWidget* parent) : QWidget(parent) {
    // Promises Qt that every pixel gets painted; PaintPie keeps this by filling the whole
    // rectangle first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    fontLarge_.setFamily(QStringLiteral("Arial"));
    fontLarge_.setPixelSize(15);
    fontSmall_.setFamily(QStringLiteral("Arial"));
    fontSmall_.setPixelSize(13);
}

CPieCtrl::~CPieCtrl() { RemoveAllSlices(); }

bool CPieCtrl::AddSlice(const QColor& colour, int degrees) {
    slices_.push_back(std::make_unique<CPieSlice>(colour, degrees));
    update();
    return true;
}

void CPieCtrl::RemoveAllSlices() { slices_.clear(); }

// A negative index or an empty chart gives nullptr and leaves colour untouched; an index past the
// end gives the last slice, so 7 of 3 slices gives slice 2. The control still owns the slice, and
// RemoveAllSlices ends its life.
CPieSlice* CPieCtrl::GetSlice(int index, QColor& colour) const {
    if (index < 0 || slices_.empty()) {
        qCDebug(lcUikit) << "pie chart has no slice" << index;
        return nullptr;
    }
    const std::size_t i = std::min(static_cast<std::size_t>(index), slices_.size() - 1);
    colour = slices_[i]->Colour();
    return slices_[i].get();
}

// The disc takes the shorter side, centred across and resting on the bottom edge: in 100 by 200 it
// is 100 wide with its top at 100.
void CPieCtrl::UpdateDiscRect() {
    const QRect client = rect();
    const int d = std::min(client.width(), client.height());
    disc_ = QRect(client.left() + (client.width() - d) / 2, client.top() + client.height() - d, d, d);
}

void CPieCtrl::resizeEvent(QResizeEvent* e) {
    UpdateDiscRect();
    QWidget::resizeEvent(e);
}

// Angle 0 is the top and angles grow clockwise; -90 becomes 270. A label point lies at three
// fifths of the radius.
QPoint CPieCtrl::PointForAngle(int angle, bool label) const {
    angle %= 360;
    if (angle < 0) angle += 360;
    const double radians = angle * 3.1415926535 / 180.0;
    double r = disc_.height() / 2.0;
    if (label) r = r * 3 / 5;
    const double cx = (disc_.left() + disc_.left() + disc_.width()) / 2.0;
    const double cy = (disc_.top() + disc_.top() + disc_.height()) / 2.0;
    return QPoint(static_cast<int>(cx + std::sin(radians) * r), static_cast<int>(cy - std::cos(radians) * r));
}

void CPieCtrl::PaintPie(QPainter& p) {
    if (disc_.isEmpty()) UpdateDiscRect();
    p.fillRect(rect(), palette().color(QPalette::Button));
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(Qt::NoPen);
    p.setBrush(discColour_);
    p.drawEllipse(disc_);

    int start = startAngle_;
    for (const auto& slice : slices_) {
        const int end = start + slice->Size();
        p.setBrush(slice->Brush());
        // Equal end points mean a slice too thin to show or a full turn, which a pie with span 0
        // could not draw. With start 0 and end 90 the arc begins at 0 and spans 1440 sixteenths.
        if (PointForAngle(start) != PointForAngle(end)) {
            // Qt counts angles counter-clockwise from three o'clock in sixteenths of a
            // degree; the slice runs clockwise on screen from start to end, so it is the
            // counter-clockwise arc from the end to the start.
            int span = (end - start) % 360;
            if (span < 0) span += 360;
            p.drawPie(disc_, (90 - end) * 16, span * 16);
        } else if (slice->Size() == 360) {
            p.drawEllipse(disc_);
        }
        start = end;
    }

    p.setPen(QPen(outlineColour_, 1));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QRect(disc_.left(), disc_.top(), disc_.width() - 1, disc_.height() - 1));
}

void CPieCtrl::paintEvent(QPaintEvent*) {
    QImage buffer(size() * devicePixelRatio(), QImage::Format_RGB32);
    buffer.setDevicePixelRatio(devicePixelRatio());
    {
        // The inner scope ends this painter before the buffer is drawn from.
        QPainter bp(&buffer);
        PaintPie(bp);
    }
    QPainter p(this);
    p.drawImage(QPoint(0, 0), buffer);
}
