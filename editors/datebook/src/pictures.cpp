#include "pictures.h"

#include <QPainter>
#include <QPainterPath>

namespace datebook {

namespace { namespace PX_UNIT_ID {

QPixmap blank(int size) {
    QPixmap p(size, size);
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
        g.drawLine(QPointF(2, 14), QPointF(14, 2));
    }
    return p;
}

QPixmap ToolBarPicture(const QString& name) {
    QPixmap p = PX_UNIT_ID::blank(16);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    if (name == "new") {
        PX_UNIT_ID::page(g, QRectF(3.5, 1.5, 9, 13));
        g.setPen(QPen(QColor(30, 130, 30), 2));
        g.drawLine(QPointF(11, 9), QPointF(11, 15));
        g.drawLine(QPointF(8, 12), QPointF(14, 12));
    } else if (name == "save") {
        g.fillRect(QRectF(2, 2, 12, 12), QColor(40, 70, 150));
        g.fillRect(QRectF(4, 2, 8, 5), Qt::white);
        g.fillRect(QRectF(5, 10, 6, 4), QColor(200, 200, 200));
    } else if (name == "delete") {
        g.setPen(QPen(QColor(190, 30, 30), 2.2));
        g.drawLine(QPointF(3, 3), QPointF(13, 13));
        g.drawLine(QPointF(13, 3), QPointF(3, 13));
    } else if (name == "copy") {
        PX_UNIT_ID::page(g, QRectF(1.5, 1.5, 8, 10));
        PX_UNIT_ID::page(g, QRectF(6.5, 4.5, 8, 10));
    } else if (name == "paste") {
        g.fillRect(QRectF(2, 3, 10, 12), QColor(160, 110, 50));
        g.fillRect(QRectF(5, 2, 4, 3), QColor(90, 90, 90));
        PX_UNIT_ID::page(g, QRectF(7.5, 6.5, 7, 8));
    } else if (name == "help") {
        g.setPen(Qt::NoPen);
        g.setBrush(QColor(40, 90, 190));
        g.drawEllipse(QRectF(1, 1, 14, 14));
        g.setPen(Qt::white);
        QFont f = g.font();
        f.setBold(true);
        f.setPixelSize(11);
        g.setFont(f);
        g.drawText(QRectF(1, 1, 14, 14), Qt::AlignCenter, "?");
    }
    return p;
}

}  // namespace datebook
