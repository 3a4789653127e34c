// A QDialog that owns an anchor layout (anchorlayout.h): the main program's Add Mode
// dialog and the Schedule, Timer and Repeater modules use it. As with the dynamic
// dialog, one opening runs from the first show (OnInitDialog) to done() or destruction
// (DestroyWindow).
#pragma once

#include "uikit/anchorlayout.h"

#include <QDialog>
#include <string>

class CAnchorDialog : public QDialog {
    Q_OBJECT
public:
    explicit CAnchorDialog(unsigned templateId = 0, QWidget* parent = nullptr,
                           unsigned freedom = cdxCDynamicWnd::fdAll, bool sizeGrip = false);
    ~CAnchorDialog() override;

    unsigned TemplateId() const { return templateId_; }

    // OnInitDialog(10): the window opens enlarged by a fifth of its width on each side.
    virtual bool OnInitDialog();
    // Sets the layout up and enlarges the window by percent (0 keeps its size).
    virtual bool OnInitDialog(int percent);
    // Removes every anchor; a derived class that overrides it calls this one last.
    virtual bool DestroyWindow();

    CAnchorControl* AddControl(QWidget* window, int horizontalMode, int verticalMode);
    bool RestoreWindowPosition(const std::string& iniFile, const char* section, bool applyState);
    bool StoreWindowPosition(const std::string& iniFile, const char* section);
    // Handles every event waiting, then returns 0.
    int PumpMessages();

    CAnchorLayout& Layout() { return layout_; }
    const CAnchorLayout& Layout() const { return layout_; }

    void setVisible(bool visible) override;
    void done(int result) override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    unsigned templateId_;
    CAnchorLayout layout_;
    bool opening_ = false;
};
