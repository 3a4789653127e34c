// The resizable dialog of the editor modules, Backread and the Sounds module: a QDialog
// with the dynamic layout engine and its placement profile. A dialog derives from it,
// places its controls from the template's dialog units (dialogunits.h) without Qt
// layouts, and in its own OnInitDialog, after this class's, registers the controls that
// follow the size with AddSzControl.
//
// One opening of the dialog runs from its first show (OnInitDialog, placement restored)
// to done() or its destruction (DestroyWindow, placement stored); a dialog object shown
// again starts a new opening from its template geometry.
#pragma once

#include "uikit/dynamicwndprofile.h"

#include <QDialog>
#include <QPoint>

class cdxCDynamicDialog : public QDialog, public cdxCDynamicWndProfile {
    Q_OBJECT
public:
    // The profile name is formatted from a non-zero template id as "ID=0x%08lx".
    explicit cdxCDynamicDialog(unsigned templateId = 0, QWidget* parent = nullptr,
                               unsigned freedom = fdAll, unsigned flags = flDefault);
    ~cdxCDynamicDialog() override;

    unsigned TemplateId() const { return templateId_; }

    // Runs once per opening, just before the dialog first shows: the base attaches the
    // engine (DoInitWindow). Returns the dialog's own result, true by default.
    virtual bool OnInitDialog();
    // Ends the opening: detaches the engine, which stores the placement. done() and the
    // destructor call it; a derived class that overrides it calls this one last.
    virtual bool DestroyWindow();

    void setVisible(bool visible) override;
    void done(int result) override;

protected:
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    unsigned templateId_;
    QPoint lastSizedAt_;
};

// A resizable child dialog; it adds nothing of its own.
class cdxCDynamicChildDlg : public cdxCDynamicDialog {
    Q_OBJECT
public:
    using cdxCDynamicDialog::cdxCDynamicDialog;
};
