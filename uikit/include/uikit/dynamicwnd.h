// The dynamic layout engine: a second base of a dialog class that lets the dialog be
// resized while its controls follow. Each registered control keeps the rectangle it had
// when registered and moves or stretches each edge by a fixed share of the growth of the
// dialog's client area. The engine is not a widget; the dialog class feeds it its events
// (see dynamicdialog.h).
#pragma once

#include <QHash>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QSize>

#include <memory>

class QObject;
class QTimer;
class QWidget;
class cdxCSizeIconCtrl;
class cdxCDynamicWnd;

// Four anchor percentages in the order left, top, right, bottom: the share (0..100) of
// the client area's growth added to each edge of a control.
struct SBYTES {
    signed char left = 0;
    signed char top = 0;
    signed char right = 0;
    signed char bottom = 0;
};

// A snapshot of the window for one layout pass.
class cdxCDynamicLayoutInfo {
public:
    cdxCDynamicLayoutInfo() = default;
    virtual ~cdxCDynamicLayoutInfo() = default;
    // Fills from the engine; false when no window is attached or it is minimised.
    bool Fill(const cdxCDynamicWnd& wnd);
    // Nothing moves: no growth, and no scrolling or both scroll positions 0.
    bool IsDefault() const;

    QSize m_szCurrent;
    QSize m_szInitial;
    QSize m_szDelta;
    int m_nCtrlCnt = 0;
    bool m_bUseScrollPos = false;
    QPoint m_pntScrollPos;
};

// The window's size limits as outer (frame) sizes.
struct cdxMinMaxInfo {
    QSize minTrackSize;
    QSize maxTrackSize;
};

class cdxCDynamicWnd {
    friend class cdxCDynamicLayoutInfo;

public:
    enum Freedom : unsigned { fdNone = 0, fdHoriz = 1, fdVert = 2, fdAll = 3 };
    enum Flags : unsigned {
        flSizeIcon = 1,      // a size grip in the bottom-right corner
        flAntiFlicker = 2,   // no full repaint while the right or bottom edge is dragged
        flSWPCopyBits = 4,   // moved controls keep their old contents
        flDefault = flSizeIcon | flAntiFlicker
    };
    enum SizeType { SizeRestored = 0, SizeMinimized = 1, SizeMaximized = 2 };
    // Which edge the user drags, numbered as the window system numbers them.
    enum SizingEdge {
        EdgeLeft = 1, EdgeRight, EdgeTop, EdgeTopLeft, EdgeTopRight, EdgeBottom,
        EdgeBottomLeft, EdgeBottomRight
    };
    // The child-notification event the dialog passes when a child goes away.
    static constexpr int kChildDestroyed = 2;
    static constexpr unsigned kSizeIconId = 59936;        // 0xEA20
    static constexpr unsigned kAntiFlickerTimerId = 29028;  // 0x7164
    static constexpr int kAntiFlickerDelayMs = 120;

    // One registered control.
    struct Position {
        QRect initial;   // in the parent's client coordinates, as registered
        SBYTES bytes;
        QSize minimum;   // zero when not given
        // The control's rectangle for the snapshot. A control that would get no room
        // (left + minimum width >= right) is moved out of sight to the left (or above).
        void Apply(QRect& out, const cdxCDynamicLayoutInfo& li) const;
    };

    // An entry of a dialog's dynamic map; a table of them ends with kind 0. Kind 1: the
    // four bytes are the percentages; kind 2: the first byte is the horizontal and the
    // second the vertical resize mode. Id 0 applies to every child not yet registered.
    struct MapEntry {
        unsigned kind;
        unsigned id;
        signed char bytes[4];
    };

    explicit cdxCDynamicWnd(unsigned freedom = fdAll, unsigned flags = flDefault);
    virtual ~cdxCDynamicWnd();
    cdxCDynamicWnd(const cdxCDynamicWnd&) = delete;
    cdxCDynamicWnd& operator=(const cdxCDynamicWnd&) = delete;

    virtual int GetControlCount() const;
    virtual QSize GetCurrentClientSize() const;
    virtual bool AddSzControl(QWidget* control, const Position& pos, bool reposNow);
    // Repositions every registered child (the pass that moves them all at once).
    virtual void Layout();
    virtual bool GetControlRect(QWidget* control, int id, QRect& rect,
                                const cdxCDynamicLayoutInfo& li) const;
    virtual bool RemoveControl(const QObject* control);
    // Placement hooks: empty here, filled by the profile (dynamicwndprofile.h).
    virtual void LoadWindowPosition() {}
    virtual void SaveWindowPosition() {}
    virtual std::unique_ptr<cdxCDynamicLayoutInfo> CreateLayoutInfo() const;
    virtual void SetClassRedraw(bool off);
    virtual const MapEntry* GetDynamicMap() const { return nullptr; }

    // Attaches the engine to window and sets it up: the current client size becomes the
    // initial and the minimum size, the dynamic map and the size grip are registered,
    // and the stored placement is restored.
    void DoInitWindow(QWidget& window);

    bool AddSzControl(QWidget* control, const SBYTES& bytes, const QSize& minimum = QSize(0, 0),
                      bool reposNow = true);
    // By resize modes, one per direction (see ModeToPercent).
    bool AddSzControl(QWidget* control, int modeX, int modeY, const QSize& minimum = QSize(0, 0),
                      bool reposNow = true);
    void AllControls(const SBYTES& bytes, bool overwrite, bool reposNow);
    // Mode 1 stretch (0, 100), 2 move (100, 100), 3 keep centred (50, 50), else (0, 0).
    static void ModeToPercent(int mode, int& first, int& second);
    bool RemSzControl(QWidget* control, bool restore);
    bool UpdateControlPosition(QWidget* control);
    bool GetControlPosition(const QWidget* control, Position& pos) const;
    QSize GetBorderSize() const;

    bool HasWindow() const { return attached_; }
    bool IsWindow() const { return attached_ && !window_.isNull(); }
    // A valid window that is not minimised.
    bool IsUp() const;
    QWidget* Window() const { return window_.data(); }

    // Event handlers the dialog calls.
    void HandleSize(SizeType type, int cx, int cy);
    void HandleSizing(SizingEdge edge);
    void HandleTimer(unsigned id);
    void HandleGetMinMaxInfo(cdxMinMaxInfo& mmi) const;
    void HandleParentNotify(int event, const QObject* child);
    // Stores the placement while the window is valid, then forgets the window and every
    // control and removes the size grip. Size events are ignored from then on.
    void DetachWindow();

    // Before the window exists: adds and removes flag bits; returns the old flags.
    unsigned ModifyFlags(unsigned add, unsigned remove);
    unsigned GetFlags() const { return flags_; }
    unsigned GetFreedom() const { return freedom_; }
    QSize GetInitialClientSize() const { return szInitial_; }
    QSize GetMinClientSize() const { return szMin_; }
    cdxCSizeIconCtrl* GetSizeIcon() const { return sizeIcon_; }
    unsigned GetAntiFlickerTimerId() const { return idAntiFlickerTimer_; }
    bool IsClassStyleChanged() const { return classStyleChanged_; }

protected:
    // Set by the dialog while it runs its initialisation before being shown.
    bool opening_ = false;
    // A derived window that scrolls its content sets this and answers ScrollPosition.
    bool useScrollPos_ = false;
    virtual QPoint ScrollPosition() const { return QPoint(0, 0); }
    // The maximum client size; 0 in a direction means no limit.
    QSize szMax_;
    // Sets the window's size limits from HandleGetMinMaxInfo.
    void ApplySizeLimits();

private:
    struct Entry {
        QPointer<QWidget> control;
        Position pos;
    };

    QPointer<QWidget> window_;
    bool attached_ = false;
    cdxCSizeIconCtrl* sizeIcon_ = nullptr;
    bool classStyleChanged_ = false;
    int lockCount_ = 0;
    bool savedStaticContents_ = false;
    QHash<const QObject*, Entry> map_;
    unsigned freedom_;
    unsigned flags_;
    QSize szInitial_;
    QSize szMin_;
    unsigned idSizeIcon_ = kSizeIconId;
    unsigned idAntiFlickerTimer_ = 0;
    std::unique_ptr<QTimer> flickerTimer_;
    QSize savedMin_, savedMax_;
};
