#include "schedule/schedulepictures.h"

#include <QPainter>

namespace schedule {

namespace { namespace PX_UNIT_ID {

QPixmap blank(int size) {
    QPixmap pm(size, size);
    pm.fill(Qt::transparent);
    return pm;
}

// A clock over a list: the schedule mode.
void drawClock(QPainter& p, qreal s) {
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
        default: break;
    }
    return pm;
}

QPixmap ToolBarPicture(ToolPicture picture) {
    const int size = 16;
    QPixmap pm = PX_UNIT_ID::blank(size);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal s = size;
    switch (picture) {
        case ToolPicture::New:
            PX_UNIT_ID::drawPage(p, s);
            p.setPen(QPen(QColor(200, 150, 0), 2));
            p.drawLine(QPointF(s * 0.75, s * 0.05), QPointF(s * 0.75, s * 0.35));
            p.drawLine(QPointF(s * 0.6, s * 0.2), QPointF(s * 0.9, s * 0.2));
            break;
        case ToolPicture::Save:
            p.setPen(QPen(QColor(30, 30, 80), 1));
            p.setBrush(QColor(70, 90, 170));
            p.drawRect(QRectF(2, 2, 12, 12));
            p.setBrush(Qt::white);
            p.drawRect(QRectF(4.5, 2, 7, 5));
            break;
        case ToolPicture::Delete:
            p.setPen(QPen(QColor(190, 30, 30), 2.5));
            p.drawLine(QPointF(3, 3), QPointF(13, 13));
            p.drawLine(QPointF(13, 3), QPointF(3, 13));
            break;
        case ToolPicture::Copy:
            p.setPen(QPen(QColor(60, 60, 60), 1));
            p.setBrush(Qt::white);
            p.drawRect(QRectF(1.5, 1.5, 8, 10));
            p.drawRect(QRectF(6.5, 4.5, 8, 10));
            break;
        case ToolPicture::Paste:
            p.setPen(QPen(QColor(90, 60, 20), 1));
            p.setBrush(QColor(190, 150, 90));
            p.drawRect(QRectF(2.5, 2.5, 9, 12));
            p.setBrush(Qt::white);
            p.drawRect(QRectF(7.5, 6.5, 7, 8));
            break;
        case ToolPicture::Help:
            p.setPen(QPen(QColor(30, 60, 160), 1));
            p.setBrush(QColor(220, 230, 255));
            p.drawEllipse(QRectF(1.5, 1.5, 13, 13));
            p.setFont(QFont(QStringLiteral("Sans"), 8, QFont::Bold));
            p.drawText(QRectF(0, 0, 16, 16), Qt::AlignCenter, QStringLiteral("?"));
            break;
    }
    return pm;
}

}  // namespace schedule

#include <editorcommon/dialogtoolbar.h>

#include <QAction>
#include <QIcon>
#include <QToolBar>

namespace schedule {

std::vector<std::pair<int, QAction*>> BuildToolBar(QToolBar* bar, const std::function<QAction*(int)>& menuAction,
                                                   int newId, int saveId, int deleteId, int copyId, int pasteId,
                                                   int helpId) {
    std::vector<std::pair<int, QAction*>> tools;
    auto tool = [&](int command, ToolPicture picture) {
        tools.emplace_back(command,
                           px::family::AddToolBarButton(bar, menuAction(command), QIcon(ToolBarPicture(picture))));
    };
    tool(newId, ToolPicture::New);
    tool(saveId, ToolPicture::Save);
    bar->addSeparator();
    tool(deleteId, ToolPicture::Delete);
    bar->addSeparator();
    tool(copyId, ToolPicture::Copy);
    tool(pasteId, ToolPicture::Paste);
    bar->addSeparator();
    tool(helpId, ToolPicture::Help);
    return tools;
}

}  // namespace schedule
