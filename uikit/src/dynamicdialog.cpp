#include "uikit/dynamicdialog.h"

#include <QChildEvent>
#include <QResizeEvent>

cdxCDynamicDialog::cdxCDynamicDialog(unsigned templateId, QWidget* parent, unsigned freedom,
                                     unsigned flags)
    : QDialog(parent), cdxCDynamicWndProfile(freedom, flags), templateId_(templateId) {
    if (templateId != 0) SetProfileName(QString::asprintf("ID=0x%08x", templateId).toStdString());
}

cdxCDynamicDialog::~cdxCDynamicDialog() {
    // Here, while this class is whole, the placement can still be stored.
    if (IsWindow()) cdxCDynamicDialog::DestroyWindow();
}

bool cdxCDynamicDialog::OnInitDialog() {
    DoInitWindow(*this);
    return true;
}

bool cdxCDynamicDialog::DestroyWindow() {
    DetachWindow();
    return true;
}

void cdxCDynamicDialog::setVisible(bool visible) {
    if (visible && !IsWindow() && !opening_) {
        opening_ = true;
        OnInitDialog();
        opening_ = false;
    }
    QDialog::setVisible(visible);
}

void cdxCDynamicDialog::done(int result) {
    QDialog::done(result);
    if (IsWindow()) DestroyWindow();
}

bool cdxCDynamicDialog::event(QEvent* e) {
    if (e->type() == QEvent::ChildRemoved)
        HandleParentNotify(kChildDestroyed, static_cast<QChildEvent*>(e)->child());
    return QDialog::event(e);
}

void cdxCDynamicDialog::resizeEvent(QResizeEvent* e) {
    QDialog::resizeEvent(e);
    // Qt does not say which edge the user drags: a resize that kept the window's top-left
    // corner where the previous one left it came from the right or bottom edge.
    const QPoint at = pos();
    HandleSizing(at == lastSizedAt_ ? EdgeBottomRight : EdgeTopLeft);
    lastSizedAt_ = at;
    const SizeType type = isMinimized() ? SizeMinimized : isMaximized() ? SizeMaximized : SizeRestored;
    HandleSize(type, e->size().width(), e->size().height());
}
