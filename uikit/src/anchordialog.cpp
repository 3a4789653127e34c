/*
 * Ties an anchor layout to the life of a QDialog. The first show runs OnInitDialog before the
 * window appears, which centres a dialog that was not moved and lets the layout record its
 * geometry; resize events then hand the new size to the layout. Closing through done resets the
 * layout, so the next show starts over.
 */
#include "uikit/anchordialog.h"

#include "windowplace.h"

#include <QCoreApplication>
#include <QResizeEvent>

CAnchorDialog::CAnchorDialog(unsigned templateId, QWidget* parent, unsigned freedom, bool sizeGrip)
    : QDialog(parent), templateId_(templateId), layout_(freedom, sizeGrip) {
    layout_.SetDialog(this);
}

CAnchorDialog::~CAnchorDialog() {
    if (layout_.IsSetUp()) CAnchorDialog::DestroyWindow();
    layout_.RemoveAllControls();
}

// Percent as ResizeByPercent takes it; 0 would leave the size as it is.
bool CAnchorDialog::OnInitDialog() { return OnInitDialog(10); }

bool CAnchorDialog::OnInitDialog(int percent) {
    // A Qt dialog has no place before it is first shown; it opens where a dialog opens,
    // centred over its parent, and grows from there.
    if (!testAttribute(Qt::WA_Moved)) uikit::centerWindow(this);
    layout_.Setup(percent);
    return true;
}

bool CAnchorDialog::DestroyWindow() {
    layout_.Reset();
    return true;
}

CAnchorControl* CAnchorDialog::AddControl(QWidget* window, int horizontalMode, int verticalMode) {
    return layout_.AddControl(window, horizontalMode, verticalMode);
}

bool CAnchorDialog::RestoreWindowPosition(const std::string& iniFile, const char* section,
                                          bool applyState) {
    return layout_.RestoreWindowPosition(iniFile, section, applyState);
}

bool CAnchorDialog::StoreWindowPosition(const std::string& iniFile, const char* section) {
    return layout_.StoreWindowPosition(iniFile, section);
}

int CAnchorDialog::PumpMessages() {
    QCoreApplication::processEvents();
    return 0;
}

void CAnchorDialog::setVisible(bool visible) {
    // opening_ keeps a show requested from inside OnInitDialog from starting a second set-up.
    if (visible && !layout_.IsSetUp() && !opening_) {
        opening_ = true;
        OnInitDialog();
        opening_ = false;
    }
    QDialog::setVisible(visible);
}

void CAnchorDialog::done(int result) {
    // The base call hides the dialog first; Reset clears the window state of a hidden dialog
    // alone.
    QDialog::done(result);
    if (layout_.IsSetUp()) DestroyWindow();
}

void CAnchorDialog::resizeEvent(QResizeEvent* e) {
    QDialog::resizeEvent(e);
    layout_.OnSize(isMinimized() ? cdxCDynamicWnd::SizeMinimized : cdxCDynamicWnd::SizeRestored,
                   e->size().width(), e->size().height());
}
