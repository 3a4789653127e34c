/*
 * Paints the schedule editor's icons in code and fills its tool bar. ScheduleIcon takes a picture
 * number and a size, starts from a transparent square and hands a painter to the drawing that
 * fits. BuildToolBar works apart from that: it takes its pictures from the shared tool picture set
 * and its actions from a callback, so the menu's actions have to exist before it runs.
 */
#include "schedule/schedulepictures.h"

#include <QPainter>

namespace schedule {

namespace { namespace PX_UNIT_ID {

QPixmap blank(int size) {
    QPixmap pm(size, size);
    // A new pixmap's contents are undefined until it is filled, and the drawings leave the corners
    // untouched.
    pm.fill(Qt::transparent);
    return pm;
}

// A clock over a list: the schedule mode.
void drawClock(QPainter& p, qreal s) {
    // Lengths are fractions of the side, so the drawing scales with the size: the pen is 1 wide at
    // 16 and 2 at 32.
    p.setPen(QPen(QColor(40, 40, 90), s / 16.0));
    p.setBrush(QColor(235, 240, 255));
    p.drawEllipse(QRectF(s * 0.1, s * 0.1, s * 0.8, s * 0.8));
    p.drawLine(QPointF(s * 0.5, s * 0.5), QPointF(s * 0.5, s * 0.22));
    p.drawLine(QPointF(s * 0.5, s * 0.5), QPointF(s * 0.7, s * 0.6));
}

void drawPage(QPainter& p, qreal s) {
    p.setPen(QPen(QColor(60, 60, 60), 1));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(s * 0.2, s * 0.1, s * 0.6, s * 0.8));
    // The lines sit at 0.3, 0.48 and 0.66 of the height, inside the page, which runs from 0.1 to
    // 0.9.
    for (int i = 0; i < 3; ++i) p.drawLine(QPointF(s * 0.3, s * (0.3 + 0.18 * i)), QPointF(s * 0.7, s * (0.3 + 0.18 * i)));
}

}}  // namespace

QPixmap ScheduleIcon(int id, int size) {
    QPixmap pm = PX_UNIT_ID::blank(size);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal s = size;
    switch (id) {
        case 2014: PX_UNIT_ID::drawClock(p, s); break;
        case 2001: PX_UNIT_ID::drawPage(p, s); break;
        case 239:  // sent: a filled green mark
            p.setPen(QPen(QColor(20, 110, 20), s / 16.0));
            p.setBrush(QColor(60, 180, 60));
            p.drawEllipse(QRectF(s * 0.2, s * 0.2, s * 0.6, s * 0.6));
            break;
        case 240:  // not sent: an empty ring
            p.setPen(QPen(QColor(130, 130, 130), s / 16.0));
            p.setBrush(Qt::NoBrush);
            p.drawEllipse(QRectF(s * 0.2, s * 0.2, s * 0.6, s * 0.6));
            break;
        // An unknown number leaves the square transparent rather than failing.
        default: break;
    }
    return pm;
}

}  // namespace schedule

#include <editorcommon/dialogtoolbar.h>
#include <editorcommon/toolpictures.h>

#include <QAction>
#include <QIcon>
#include <QToolBar>

namespace schedule {

std::vector<std::pair<int, QAction*>> BuildToolBar(QToolBar* bar, const std::function<QAction*(int)>& menuAction,
                                                   int newId, int saveId, int deleteId, int copyId, int pasteId,
                                                   int helpId) {
    // Pairs each command with its button's action, in bar order; separators get no pair.
    std::vector<std::pair<int, QAction*>> tools;
    auto tool = [&](int command, px::family::ToolPicture picture) {
        tools.emplace_back(command, px::family::AddToolBarButton(bar, menuAction(command),
                                                                 QIcon(px::family::ToolBarPicture(picture))));
    };
    tool(newId, px::family::ToolPicture::New);
    tool(saveId, px::family::ToolPicture::Save);
    bar->addSeparator();
    tool(deleteId, px::family::ToolPicture::Delete);
    bar->addSeparator();
    tool(copyId, px::family::ToolPicture::Copy);
    tool(pasteId, px::family::ToolPicture::Paste);
    bar->addSeparator();
    tool(helpId, px::family::ToolPicture::Help);
    return tools;
}

}  // namespace schedule
