#include "uikit/sizeiconctrl.h"

#include "uikit/controlid.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QWindow>

namespace { namespace PX_UNIT_ID {

// Three ridges of a light and a shadow line, running down to the corner, as resize
// grips have always looked. Drawn once at the size of a scroll bar of the style.
QImage drawGrip() {
    int side = 16;
    if (QApplication::instance() && QApplication::style())
        side = std::max(12, QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent));
    QImage img(side, side, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    const QColor shadow(128, 128, 128), light(255, 255, 255);
    const int s = side - 1;
    for (int k = 0; k < 3; ++k) {
        const int o = 3 + 4 * k;  // distance of the ridge from the corner
        p.setPen(light);
        p.drawLine(s - o - 1, s, s, s - o - 1);
        p.setPen(shadow);
        p.drawLine(s - o, s, s, s - o);
        p.drawLine(s - o + 1, s, s, s - o + 1);
    }
    return img;
}

}}  // namespace

cdxCSizeIconCtrl::cdxCSizeIconCtrl(bool hideWhenMaximised) : hideWhenMaximised_(hideWhenMaximised) {
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_NoSystemBackground);
}

cdxCSizeIconCtrl::~cdxCSizeIconCtrl() {
    if (watched_) watched_->removeEventFilter(this);
}

const QImage& cdxCSizeIconCtrl::Image() {
    static const QImage image = PX_UNIT_ID::drawGrip();
    return image;
}

bool cdxCSizeIconCtrl::Create(QWidget* parent, unsigned id) {
    if (!parent) return false;
    setParent(parent);
    uikit::setControlId(this, static_cast<int>(id));
    const QSize s = ImageSize();
    setGeometry(QRect(QPoint(parent->width() - s.width(), parent->height() - s.height()), s));
    watched_ = parent->window();
    watched_->installEventFilter(this);
    UpdateCursor();
    return true;
}

bool cdxCSizeIconCtrl::IsSuppressed() const {
    const QWidget* p = parentWidget();
    return !p || (hideWhenMaximised_ && p->window()->isMaximized());
}

void cdxCSizeIconCtrl::UpdateCursor() {
    if (IsSuppressed())
        unsetCursor();
    else
        setCursor(Qt::SizeFDiagCursor);
}

bool cdxCSizeIconCtrl::eventFilter(QObject* watched, QEvent* e) {
    if (watched == watched_ && e->type() == QEvent::WindowStateChange) {
        UpdateCursor();
        update();
    }
    return QWidget::eventFilter(watched, e);
}

void cdxCSizeIconCtrl::paintEvent(QPaintEvent*) {
    if (IsSuppressed()) return;
    QPainter p(this);
    const QImage& img = Image();
    p.drawImage(QPoint(width() - img.width(), height() - img.height()), img);
}

void cdxCSizeIconCtrl::mousePressEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton || IsSuppressed()) {
        QWidget::mousePressEvent(e);
        return;
    }
    QWidget* w = window();
    // The window manager does the resize where it offers to; X11 window managers
    // answer such requests unreliably, so there the grip resizes the window itself.
    if (w->windowHandle() && !QGuiApplication::platformName().contains(QLatin1String("xcb")) &&
        w->windowHandle()->startSystemResize(Qt::BottomEdge | Qt::RightEdge))
        return;
    dragging_ = true;
    pressGlobal_ = e->globalPosition().toPoint();
    startSize_ = w->size();
}

void cdxCSizeIconCtrl::mouseMoveEvent(QMouseEvent* e) {
    if (!dragging_) {
        QWidget::mouseMoveEvent(e);
        return;
    }
    const QPoint d = e->globalPosition().toPoint() - pressGlobal_;
    window()->resize(startSize_ + QSize(d.x(), d.y()));
}

void cdxCSizeIconCtrl::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton) dragging_ = false;
    QWidget::mouseReleaseEvent(e);
}

// A double click on the grip does nothing.
void cdxCSizeIconCtrl::mouseDoubleClickEvent(QMouseEvent* e) { e->accept(); }
