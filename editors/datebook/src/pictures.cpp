/*
 * Paints both icons in code, so no image files are loaded. Each function takes a clear square from
 * blank and draws from back to front, so later shapes cover earlier ones. Nothing is kept between
 * calls: each one paints a new pixmap.
 */
#include "pictures.h"

#include <QPainter>
#include <QPainterPath>

namespace datebook {

namespace { namespace PX_UNIT_ID {

QPixmap blank(int size) {
    QPixmap p(size, size);
    // A new QPixmap of a given size has undefined pixels, so this must come before any painting.
    p.fill(Qt::transparent);
    return p;
}

void page(QPainter& g, const QRectF& r) {
    g.setPen(QPen(QColor(70, 70, 70), 1));
    g.setBrush(Qt::white);
    g.drawRect(r);
}

}}  // namespace

QPixmap AppointmentIcon() {
    QPixmap p = PX_UNIT_ID::blank(32);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    PX_UNIT_ID::page(g, QRectF(3.5, 5.5, 25, 23));
    g.fillRect(QRectF(4, 6, 24, 6), QColor(190, 30, 30));
    g.setPen(QColor(70, 70, 70));
    // The last box starts at 7 + 3 * 5.5 = 23.5 across and 14 + 2 * 4.5 = 23 down and ends at 26.5
    // and 25.5, inside the page edges at 28.5.
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 4; ++col) g.drawRect(QRectF(7 + col * 5.5, 14 + row * 4.5, 3, 2.5));
    g.fillRect(QRectF(9, 3, 2, 5), QColor(70, 70, 70));
    g.fillRect(QRectF(21, 3, 2, 5), QColor(70, 70, 70));
    return p;
}

QPixmap AppointmentStateIcon(bool armed) {
    QPixmap p = PX_UNIT_ID::blank(16);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    QPainterPath bell;
    bell.moveTo(8, 2);
    bell.cubicTo(4, 2, 4, 7, 4, 9);
    bell.lineTo(2.5, 12);
    bell.lineTo(13.5, 12);
    bell.lineTo(12, 9);
    bell.cubicTo(12, 7, 12, 2, 8, 2);
    g.setPen(QPen(QColor(60, 60, 60), 1));
    g.setBrush(armed ? QColor(240, 190, 20) : QColor(200, 200, 200));
    g.drawPath(bell);
    g.drawEllipse(QPointF(8, 13.5), 1.5, 1.5);
    if (!armed) {
        g.setPen(QPen(QColor(190, 30, 30), 1.6));
        // Drawn last so that the stroke lies over the bell.
        g.drawLine(QPointF(2, 14), QPointF(14, 2));
    }
    return p;
}

}  // namespace datebook
