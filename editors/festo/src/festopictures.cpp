/*
 * Paints icons with vector drawing instead of loading images. FestoIcon clears a square pixmap to
 * transparent, picks a shape by id and hands its painter to a helper. The helpers place points as
 * fractions of the size, so the shapes scale with it.
 */
#include "festo/festopictures.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace festo {

namespace { namespace PX_UNIT_ID {

void drawCheck(QPainter& p, int size, const QColor& color) {
    // Dividing by 8.0 keeps the fraction: size 20 gives a pen 2.5 wide, not 2.
    QPen pen(color, size / 8.0);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    p.setPen(pen);
    QPainterPath path;
    path.moveTo(size * 0.2, size * 0.55);
    path.lineTo(size * 0.42, size * 0.78);
    path.lineTo(size * 0.82, size * 0.25);
    p.drawPath(path);
}

// A calendar leaf with a ribbon: the occasions mode.
void drawLeaf(QPainter& p, int size) {
    const qreal s = size;
    p.setPen(QPen(QColor(60, 60, 60), s / 16.0));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(s * 0.12, s * 0.18, s * 0.76, s * 0.72));
    p.setBrush(QColor(200, 40, 40));
    p.drawRect(QRectF(s * 0.12, s * 0.18, s * 0.76, s * 0.2));
    p.setBrush(QColor(230, 180, 30));
    QPainterPath star;
    const QPointF c(s * 0.5, s * 0.65);
    // Ten points, 36 degrees apart, alternate between the outer radius 0.2 and the inner 0.09,
    // starting straight up because y grows downward.
    for (int i = 0; i < 10; ++i) {
        const qreal r = (i % 2 ? 0.09 : 0.2) * s;
        const qreal a = -M_PI / 2 + i * M_PI / 5;
        const QPointF pt(c.x() + r * std::cos(a), c.y() + r * std::sin(a));
        i ? star.lineTo(pt) : star.moveTo(pt);
    }
    star.closeSubpath();
    p.drawPath(star);
}

}}  // namespace

QPixmap FestoIcon(int id, int size) {
    QPixmap pm(size, size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    switch (id) {
        case 239: PX_UNIT_ID::drawCheck(p, size, QColor(20, 20, 20)); break;
        case 118: PX_UNIT_ID::drawCheck(p, size, Qt::white); break;
        // Every other id gets the leaf, so an unknown one still yields a picture.
        default: PX_UNIT_ID::drawLeaf(p, size); break;
    }
    return pm;
}

}  // namespace festo
