// The second, simpler resizable-dialog kit: a list of anchors, each of which moves one or
// more windows by percentages of the growth of the dialog's client area, a picture size
// grip, and the dialog's placement in an INI file.
//
// Placement keys of a section, decimal numbers: "(check)" -32640 while a store is under
// way and 32639 when it completed, "Left", "Right", "Top", "Bottom" (the window's
// rectangle when shown normal, in screen coordinates of its client area) and "State"
// (the show command: 1 normal, 2 minimised, 3 maximised). Only a completed store is
// restored; anything else centres the dialog.
#pragma once

#include "uikit/dynamicwnd.h"
#include "uikit/sizeiconctrl.h"

#include <QPointer>
#include <QRect>

#include <string>

class QWidget;
class CAnchorLayout;

// One window of an anchor; deleting a node deletes the chain behind it.
class CAnchorNode {
public:
    explicit CAnchorNode(QWidget* window = nullptr) : m_pWnd(window) {}
    virtual ~CAnchorNode();
    CAnchorNode(const CAnchorNode&) = delete;
    CAnchorNode& operator=(const CAnchorNode&) = delete;

    CAnchorNode* m_pNext = nullptr;
    QPointer<QWidget> m_pWnd;
};

class CAnchorControl {
public:
    // Percentages in the order left, right, top, bottom.
    CAnchorControl(CAnchorLayout* layout, QWidget* window, unsigned char left,
                   unsigned char right, unsigned char top, unsigned char bottom);
    // Unlinks itself from its layout.
    ~CAnchorControl();
    CAnchorControl(const CAnchorControl&) = delete;
    CAnchorControl& operator=(const CAnchorControl&) = delete;

    // A further window moved to the same rectangle. False for a dead window.
    bool AddWindow(QWidget* window);
    // Every live window of the anchor to the registration rectangle moved by the growth.
    void Reposition(int dx, int dy);

    QRect StoredRect() const { return m_rect; }
    unsigned char Left() const { return m_left; }
    unsigned char Right() const { return m_right; }
    unsigned char Top() const { return m_top; }
    unsigned char Bottom() const { return m_bottom; }

private:
    friend class CAnchorLayout;
    CAnchorControl* m_pNext = nullptr;
    CAnchorControl* m_pPrev = nullptr;
    CAnchorLayout* m_pLayout;
    CAnchorNode m_node;
    unsigned char m_left, m_right, m_top, m_bottom;
    QRect m_rect;
};

class CAnchorLayout {
public:
    // Show commands of the "State" key.
    enum ShowCmd { ShowHide = 0, ShowNormal = 1, ShowMinimized = 2, ShowMaximized = 3 };
    static constexpr int kCheckBusy = -32640;
    static constexpr int kCheckDone = 32639;  // 0x7F7F
    static constexpr unsigned kGripId = 65535;

    CAnchorLayout(unsigned freedom = cdxCDynamicWnd::fdAll, bool sizeGrip = false);
    virtual ~CAnchorLayout();
    CAnchorLayout(const CAnchorLayout&) = delete;
    CAnchorLayout& operator=(const CAnchorLayout&) = delete;

    // The dialog's constructor names it.
    void SetDialog(QWidget* dialog) { m_pDialog = dialog; }
    QWidget* Dialog() const { return m_pDialog.data(); }

    // Records the initial sizes, adds the size grip when wanted and, for a non-zero
    // percent, enlarges the window (ResizeByPercent).
    void Setup(int percent);
    bool IsSetUp() const { return m_initialWidth != -1; }

    // Mode 0 fixed, 1 stretch, 2 move, 3 keep centred, per direction.
    CAnchorControl* AddControl(QWidget* window, int horizontalMode, int verticalMode);
    // Null (nothing registered) when the dialog or window is dead, the layout is not set
    // up, or all four percentages are 0.
    CAnchorControl* AddControl(QWidget* window, unsigned left, unsigned right, unsigned top,
                               unsigned bottom);
    void RemoveAllControls();
    CAnchorControl* Head() const { return m_pHead; }
    int ControlCount() const;

    // Widens each side by width * percent / 50 (not past 0) where the width may change,
    // likewise the height.
    bool ResizeByPercent(int percent);
    void OnSize(cdxCDynamicWnd::SizeType type, int cx, int cy);
    // Every anchor for the growth; a negative growth counts as 0 and gives false.
    bool RepositionAll(int cx, int cy);
    bool Relayout();
    void OnGetMinMaxInfo(cdxMinMaxInfo& mmi) const;
    // Applies OnGetMinMaxInfo to the dialog's size limits.
    void ApplySizeLimits();

    bool StoreWindowPosition(const std::string& iniFile, const char* section);
    bool RestoreWindowPosition(const std::string& iniFile, const char* section, bool applyState);

    // Ends the layout on this opening: the windows go back to their registration
    // rectangles and the dialog to its initial size, then every anchor is removed.
    void Reset();

    QSize InitialClientSize() const { return QSize(m_initialWidth, m_initialHeight); }
    QSize InitialOuterSize() const { return QSize(m_outerWidth, m_outerHeight); }
    unsigned Freedom() const { return m_freedom; }
    bool WantsSizeGrip() const { return m_bSizeGrip; }
    void SetSizeGrip(bool wanted) { m_bSizeGrip = wanted; }
    cdxCSizeIconCtrl* SizeGrip() const { return m_pGrip.data(); }

private:
    friend class CAnchorControl;
    bool DialogAlive() const { return !m_pDialog.isNull(); }

    CAnchorControl* m_pHead = nullptr;
    QPointer<QWidget> m_pDialog;
    int m_initialWidth = -1;
    int m_initialHeight = 0;
    int m_outerWidth = 0;
    int m_outerHeight = 0;
    unsigned m_freedom;
    QPointer<cdxCSizeIconCtrl> m_pGrip;
    bool m_bSizeGrip;
    QSize m_savedMin, m_savedMax;
};
