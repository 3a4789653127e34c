/*
 * Paints the phone dialogs' icons in code, each chosen by number and returned as a pixmap. A
 * transparent square canvas is made first, then one case draws on it in a 16 by 16 grid scaled to
 * the requested size. An unknown number gives a null pixmap.
 */
#include "phone/phonepictures.h"

#include <QPainter>
#include <QPainterPath>

namespace phone {

namespace { namespace PX_UNIT_ID {

QPixmap canvas(int size) {
    QPixmap p(size, size);
    // A new QPixmap starts with undefined pixels, so this fill must come before any painting.
    p.fill(Qt::transparent);
    return p;
}

}}  // namespace

QPixmap PhoneIcon(int id, int size) {
    QPixmap p = PX_UNIT_ID::canvas(size);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    // Dividing by 16.0 keeps the fraction: size 24 scales by 1.5, so a pen of width 1 becomes 1.5
    // pixels wide.
    g.scale(size / 16.0, size / 16.0);
    switch (id) {
    case 145: {  // a handset over an address card
        g.setPen(QPen(QColor(40, 60, 110), 1));
        g.setBrush(QColor(235, 240, 250));
        g.drawRoundedRect(QRectF(1.5, 3.5, 13, 10), 1.5, 1.5);
        g.setPen(QPen(QColor(120, 130, 150), 1));
        for (double y : {7.5, 9.5, 11.5}) g.drawLine(QPointF(7, y), QPointF(13, y));
        g.setPen(Qt::NoPen);
        g.setBrush(QColor(30, 90, 170));
        QPainterPath handset;
        handset.moveTo(2.5, 6);
        handset.cubicTo(2.5, 11, 4, 12.5, 6, 12.5);
        handset.lineTo(6, 10.5);
        handset.lineTo(4.8, 10.2);
        handset.cubicTo(4.3, 9, 4.3, 8, 4.8, 6.8);
        handset.lineTo(6, 6.5);
        handset.lineTo(6, 4.5);
        handset.closeSubpath();
        g.drawPath(handset);
        break;
    }
    case 239: {  // send: a green tick
        g.setPen(QPen(QColor(20, 140, 40), 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        g.drawPolyline(QPolygonF({QPointF(3, 8.5), QPointF(6.5, 12), QPointF(13, 4)}));
        break;
    }
    case 240: {  // do not send: a hollow grey circle
        g.setPen(QPen(QColor(150, 150, 150), 1.4));
        g.setBrush(Qt::NoBrush);
        g.drawEllipse(QRectF(4, 4, 8, 8));
        break;
    }
    default:
        g.end();
        return {};
    }
    return p;
}


}  // namespace phone
