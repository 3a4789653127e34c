#include "uikit/hoverbutton.h"

#include "uikit/resources.h"

#include <platform/codec.h>

#include <QMouseEvent>
#include <QPainter>

CHoverButton::CHoverButton(QWidget* parent) : QPushButton(parent) {
    setMouseTracking(true);
    hoverTimer_.setSingleShot(true);
    hoverTimer_.setInterval(kHoverTimeMs);
    connect(&hoverTimer_, &QTimer::timeout, this, [this] { OnMouseHover(); });
}

CHoverButton::~CHoverButton() = default;

bool CHoverButton::LoadBitmaps(unsigned normal, unsigned selected, unsigned focus,
                               unsigned disabled) {
    auto load = [](unsigned id, QPixmap& into) {
        into = QPixmap();
        if ((id & 0xFFFFu) == 0) return true;  // none wanted
        const QImage img = uikit::loadResourceImage(id);
        if (img.isNull()) return false;
        into = QPixmap::fromImage(img);
        return true;
    };
    if (!load(normal, normal_) || normal_.isNull()) return false;
    bool all = load(selected, selected_);
    all = load(focus, focus_) && all;
    all = load(disabled, disabled_) && all;
    SizeToContent();
    update();
    return all;
}

void CHoverButton::SizeToContent() {
    if (!normal_.isNull()) resize(normal_.size());
}

QSize CHoverButton::sizeHint() const {
    return normal_.isNull() ? QPushButton::sizeHint() : normal_.size();
}

void CHoverButton::SetToolTip(const std::string& text) {
    setToolTip(px::cp1252::toQString(text));
}

// Mouse tracking as the original asked for it: the first move starts a short wait, and
// only when it ends does the hover picture show; leaving ends both.
void CHoverButton::mouseMoveEvent(QMouseEvent* e) {
    if (!tracking_) {
        tracking_ = true;
        hoverTimer_.start();
    }
    QPushButton::mouseMoveEvent(e);
}

void CHoverButton::OnMouseHover() {
    hover_ = true;
    update();
}

void CHoverButton::OnMouseLeave() {
    hoverTimer_.stop();
    tracking_ = false;
    hover_ = false;
    update();
}

void CHoverButton::leaveEvent(QEvent* e) {
    OnMouseLeave();
    QPushButton::leaveEvent(e);
}

// Qt delivers a double click as press, release, double click, release: the double click
// presses the button again, so it counts as one more click.
void CHoverButton::mouseDoubleClickEvent(QMouseEvent* e) { mousePressEvent(e); }

const QPixmap& CHoverButton::BitmapForState() const {
    if (isDown() && !selected_.isNull()) return selected_;
    if (hasFocus() && !focus_.isNull()) return focus_;
    if (!isEnabled() && !disabled_.isNull()) return disabled_;
    return normal_;
}

void CHoverButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QRect r = rect();
    // A pressed button shows its pressed picture even under the mouse.
    const QPixmap& pic = (!isDown() && hover_ && !focus_.isNull()) ? focus_ : BitmapForState();
    if (!pic.isNull()) p.drawPixmap(QPoint(0, 0), pic, QRect(QPoint(0, 0), r.size()));

    if (text().isEmpty()) return;
    QFont f(QStringLiteral("Tahoma"));
    // The original asked for a character cell 16 pixels high; the em of such a face is
    // about 13 pixels.
    f.setPixelSize(13);
    f.setBold(true);
    p.setFont(f);
    p.setPen(palette().color(QPalette::ButtonText));
    p.drawText(r, Qt::AlignCenter | Qt::TextSingleLine | Qt::TextShowMnemonic, text());
}
