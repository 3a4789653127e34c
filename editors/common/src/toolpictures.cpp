/*
 * Draws 16 by 16 toolbar pictures in code, so no image files have to be loaded. ToolBarPicture
 * takes a transparent canvas, paints the shapes of the requested picture on it and returns it;
 * later shapes cover earlier ones, so the drawing order matters.
 */
#include "editorcommon/toolpictures.h"

#include <QPainter>
#include <QPainterPath>

namespace px::family {

namespace { namespace PX_UNIT_ID {

QPixmap canvas() {
    QPixmap p(16, 16);
    p.fill(Qt::transparent);
    return p;
}

// A sheet of paper with a folded corner, used by New, Copy and Paste.
void paper(QPainter& g, QRectF r) {
    QPainterPath path;
    // The outline cuts 4 units off the top right corner; the two lines drawn after it add the
    // fold.
    path.moveTo(r.left(), r.top());
    path.lineTo(r.right() - 4, r.top());
    path.lineTo(r.right(), r.top() + 4);
    path.lineTo(r.right(), r.bottom());
    path.lineTo(r.left(), r.bottom());
    path.closeSubpath();
    g.setPen(QPen(QColor(60, 60, 60), 1));
    g.setBrush(Qt::white);
    g.drawPath(path);
    g.drawLine(QPointF(r.right() - 4, r.top()), QPointF(r.right() - 4, r.top() + 4));
    g.drawLine(QPointF(r.right() - 4, r.top() + 4), QPointF(r.right(), r.top() + 4));
}

}}  // namespace

QPixmap ToolBarPicture(ToolPicture picture) {
    QPixmap p = PX_UNIT_ID::canvas();
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    // A value without a case here gives a fully transparent picture.
    switch (picture) {
    case ToolPicture::New:
        // The half coordinates centre a 1-pixel line on a pixel: at 3.5 it covers 3 to 4, where
        // antialiasing would blur a line at 3 over two columns.
        PX_UNIT_ID::paper(g, QRectF(3.5, 1.5, 9, 13));
        g.setPen(QPen(QColor(230, 170, 0), 1.5));
        g.drawLine(QPointF(12, 9), QPointF(15, 12));
        g.drawLine(QPointF(15, 9), QPointF(12, 12));
        break;
    case ToolPicture::Save:
        g.setPen(QPen(QColor(30, 40, 90), 1));
        g.setBrush(QColor(60, 90, 170));
        g.drawRect(QRectF(1.5, 1.5, 13, 13));
        g.setBrush(Qt::white);
        g.drawRect(QRectF(4.5, 1.5, 7, 5));
        g.setBrush(QColor(200, 200, 200));
        g.drawRect(QRectF(4.5, 9.5, 7, 5));
        break;
    case ToolPicture::Delete:
        g.setPen(QPen(QColor(200, 30, 30), 2.4, Qt::SolidLine, Qt::RoundCap));
        g.drawLine(QPointF(4, 4), QPointF(12, 12));
        g.drawLine(QPointF(12, 4), QPointF(4, 12));
        break;
    case ToolPicture::Copy:
        PX_UNIT_ID::paper(g, QRectF(1.5, 1.5, 8, 10));
        // Drawn second, its white fill hides part of the first sheet and so it lies in front.
        PX_UNIT_ID::paper(g, QRectF(6.5, 4.5, 8, 10));
        break;
    case ToolPicture::Paste:
        g.setPen(QPen(QColor(90, 60, 20), 1));
        g.setBrush(QColor(190, 140, 70));
        g.drawRoundedRect(QRectF(1.5, 2.5, 10, 12), 1, 1);
        g.setBrush(QColor(160, 160, 160));
        g.drawRect(QRectF(4.5, 1.5, 4, 2));
        PX_UNIT_ID::paper(g, QRectF(6.5, 6.5, 8, 8));
        break;
    case ToolPicture::Help: {
        g.setPen(Qt::NoPen);
        g.setBrush(QColor(30, 90, 170));
        g.drawEllipse(QRectF(1, 1, 14, 14));
        QFont f = g.font();
        f.setBold(true);
        // A size in pixels keeps the question mark fitted to the 14-pixel disc whatever the
        // screen's resolution.
        f.setPixelSize(11);
        g.setFont(f);
        // The disc was drawn without a pen; text needs one, or it would not appear.
        g.setPen(Qt::white);
        g.drawText(QRectF(1, 1, 14, 14), Qt::AlignCenter, QStringLiteral("?"));
        break;
    }
    }
    return p;
}

}  // namespace px::family
