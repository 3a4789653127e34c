/*
 * Paints a bitmap behind a dialog's controls and holds the dialog at the bitmap's intended height.
 * Both SetBackgroundBitmap overloads load first, then adjust the controls, the height and the
 * painting, since each of these depends on whether background_ is valid. Controls added later are
 * adjusted as they are polished.
 */
#include "uikit/skindialog.h"

#include <QAbstractButton>
#include <QChildEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QSlider>

CSkinDialog::CSkinDialog(QWidget* parent) : QDialog(parent) {}

CSkinDialog::~CSkinDialog() = default;

bool CSkinDialog::SetBackgroundBitmap(unsigned bitmapResourceId, unsigned mode) {
    mode_ = mode;
    const bool ok = background_.LoadFromResource(bitmapResourceId);
    ApplyToControls();
    KeepClientHeight();
    update();
    return ok;
}

// Leaves mode_ as it was, so the file is drawn in the mode last set.
bool CSkinDialog::SetBackgroundBitmap(const std::string& path) {
    const bool ok = background_.LoadFromFile(path);
    ApplyToControls();
    KeepClientHeight();
    update();
    return ok;
}

// The skin is drawn for a client area exactly 418 pixels high; the width is the
// template's.
void CSkinDialog::KeepClientHeight() {
    // The resize leads back here through resizeEvent; the height test is what ends that round.
    if (background_.IsValid() && height() != kSkinHeight) resize(width(), kSkinHeight);
}

void CSkinDialog::ApplyToControl(QObject* child) {
    auto* w = qobject_cast<QWidget*>(child);
    if (!w || w->isWindow()) return;
    const bool skinned = background_.IsValid();
    if (qobject_cast<QSlider*>(w)) {
        // A track bar keeps its own background over the skin.
        w->setAutoFillBackground(skinned);
    } else if (qobject_cast<QLabel*>(w) ||
               (qobject_cast<QAbstractButton*>(w) && !qobject_cast<QPushButton*>(w))) {
        // Without its own fill the control lets the skin show through. Push buttons match neither
        // branch and keep their look.
        if (skinned) w->setAutoFillBackground(false);
    }
}

void CSkinDialog::ApplyToControls() {
    for (QObject* child : children()) ApplyToControl(child);
}

bool CSkinDialog::event(QEvent* e) {
    // ChildPolished comes once the child is fully constructed, so the casts in ApplyToControl see
    // its real class; at ChildAdded they might not.
    if (e->type() == QEvent::ChildPolished)
        ApplyToControl(static_cast<QChildEvent*>(e)->child());
    return QDialog::event(e);
}

void CSkinDialog::showEvent(QShowEvent* e) {
    KeepClientHeight();
    QDialog::showEvent(e);
}

void CSkinDialog::resizeEvent(QResizeEvent* e) {
    QDialog::resizeEvent(e);
    KeepClientHeight();
}

void CSkinDialog::paintEvent(QPaintEvent* e) {
    const QImage img = background_.ToImage();
    if (img.isNull()) {
        QDialog::paintEvent(e);
        return;
    }
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform, false);
    const QRect area(0, 0, kSkinWidth, kSkinHeight);
    if (mode_ == Stretch) {
        background_.Draw(p, 0, 0, kSkinWidth, kSkinHeight);
    } else if (mode_ == Center) {
        p.fillRect(rect(), palette().window());
        // A picture larger than the skin area gets a negative offset and loses equal parts on both
        // sides.
        background_.Draw(p, (kSkinWidth - img.width()) / 2, (kSkinHeight - img.height()) / 2);
    } else {
        // Whole and cut tiles from the top-left corner.
        p.setClipRect(area);
        // The null test above ensures that both steps are greater than zero, so the loops end.
        for (int y = 0; y < kSkinHeight; y += img.height())
            for (int x = 0; x < kSkinWidth; x += img.width()) background_.Draw(p, x, y);
    }
}
