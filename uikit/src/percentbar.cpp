#include "uikit/percentbar.h"

#include <QPainter>

CPercentBar::CPercentBar(QWidget* parent) : QWidget(parent) {
    // Every pixel is painted here: nothing behind needs drawing first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void CPercentBar::SetPercent(int percent) {
    percent_ = percent;
    repaint();
}

void CPercentBar::SetText(const QString& text) {
    text_ = text;
    repaint();
}

void CPercentBar::PaintBar(QPainter& p, const QSize& size) const {
    const QPalette& pal = palette();
    p.fillRect(QRect(QPoint(0, 0), size), pal.color(QPalette::Button));
    p.setFont(font());
    const QString text = text_.isEmpty() ? QString::asprintf("%d%%", percent_) : text_;
    const QRect r = QRect(QPoint(0, 0), size).adjusted(1, 1, -1, -1);
    const int flags = Qt::AlignCenter | Qt::TextSingleLine;
    if (percent_ > 100) {
        p.fillRect(r, QColor(255, 0, 0));
        p.setPen(QColor(255, 255, 255));
        p.drawText(r, flags, text);
        return;
    }
    p.setPen(pal.color(QPalette::ButtonText));
    p.drawText(r, flags, text);
    // Integer arithmetic as the face was always drawn; a negative value draws no bar.
    const int barWidth = r.width() * percent_ / 100;
    if (barWidth <= 0) return;
    const QRect bar(r.left(), r.top(), barWidth, r.height());
    p.fillRect(bar, pal.color(QPalette::Highlight));
    // The same text again over the bar only, so it changes colour where the bar ends.
    p.save();
    p.setClipRect(bar);
    p.setPen(pal.color(QPalette::HighlightedText));
    p.drawText(r, flags, text);
    p.restore();
}

void CPercentBar::paintEvent(QPaintEvent*) {
    // Drawn whole into one picture and copied in one step, so the bar never flickers
    // while it climbs.
    QImage buffer(size() * devicePixelRatio(), QImage::Format_RGB32);
    buffer.setDevicePixelRatio(devicePixelRatio());
    {
        QPainter bp(&buffer);
        PaintBar(bp, size());
    }
    QPainter p(this);
    p.drawImage(QPoint(0, 0), buffer);
}
