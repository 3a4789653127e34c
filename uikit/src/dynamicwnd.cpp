/*
 * Moves and sizes a window's child controls as the window changes size. map_ holds for each
 * registered control its starting rectangle, the share of growth its four edges take and a minimum
 * size; Layout takes a snapshot of the present growth, and Position::Apply turns both into a
 * rectangle. DoInitWindow attaches the window, registers controls and sets the size limits;
 * DetachWindow undoes this and restores the starting geometry. While lockCount_ is above 0, size
 * changes cause no layout. A timer ends the static-contents state used during sizing.
 */
#include "uikit/dynamicwnd.h"

#include "log.h"
#include "uikit/controlid.h"
#include "uikit/sizeiconctrl.h"

#include <QTimer>
#include <QWidget>

#include <algorithm>

// ---- layout snapshot -------------------------------------------------------------

bool cdxCDynamicLayoutInfo::Fill(const cdxCDynamicWnd& wnd) {
    // A missing or minimised window gives no snapshot, and Layout then leaves the controls where
    // they are.
    if (!wnd.IsUp()) return false;
    m_szCurrent = wnd.GetCurrentClientSize();
    m_szInitial = wnd.szInitial_;
    m_szDelta = m_szCurrent - m_szInitial;
    m_nCtrlCnt = wnd.GetControlCount();
    m_bUseScrollPos = wnd.useScrollPos_;
    if (m_bUseScrollPos) m_pntScrollPos = wnd.ScrollPosition();
    return true;
}

bool cdxCDynamicLayoutInfo::IsDefault() const {
    return m_szDelta.width() == 0 && m_szDelta.height() == 0 &&
           (!m_bUseScrollPos || (m_pntScrollPos.x() == 0 && m_pntScrollPos.y() == 0));
}

// Counts from the starting rectangle, not the present one, so rounding does not build up. x 10,
// width 80, dx 50 and bytes of 0 left and 100 right give edges 10 and 140, so 130 wide.
void cdxCDynamicWnd::Position::Apply(QRect& out, const cdxCDynamicLayoutInfo& li) const {
    int l = initial.x();
    int t = initial.y();
    int r = initial.x() + initial.width();
    int b = initial.y() + initial.height();
    const int dx = li.m_szDelta.width();
    const int dy = li.m_szDelta.height();
    bool horiz = true, vert = true;
    if (li.m_bUseScrollPos) {
        l -= li.m_pntScrollPos.x();
        r -= li.m_pntScrollPos.x();
        t -= li.m_pntScrollPos.y();
        b -= li.m_pntScrollPos.y();
        // With scrolling in use, a window smaller than at the start shows a part of its content:
        // controls shift by the scroll position but do not shrink.
        horiz = dx >= 0;
        vert = dy >= 0;
    }
    // Integer division truncating toward zero, so shrinking mirrors growing.
    if (horiz) {
        l += dx * bytes.left / 100;
        r += dx * bytes.right / 100;
    }
    if (vert) {
        t += dy * bytes.top / 100;
        b += dy * bytes.bottom / 100;
    }
    // A control that would be no wider than its minimum is parked left of the window: with a
    // minimum of 20 its edges become -30 and -10. Equality counts too, so the width has to stay
    // above the minimum for the control to show.
    if (l + minimum.width() >= r) {
        r = -10;
        l = -10 - minimum.width();
    }
    if (t + minimum.height() >= b) {
        b = -10;
        t = -10 - minimum.height();
    }
    out = QRect(l, t, r - l, b - t);
}

// ---- engine ------------------------------------------------------------------------

cdxCDynamicWnd::cdxCDynamicWnd(unsigned freedom, unsigned flags) : freedom_(freedom), flags_(flags) {}

cdxCDynamicWnd::~cdxCDynamicWnd() { DetachWindow(); }

int cdxCDynamicWnd::GetControlCount() const { return static_cast<int>(map_.size()); }

QSize cdxCDynamicWnd::GetCurrentClientSize() const {
    return IsWindow() ? window_->size() : QSize(0, 0);
}

bool cdxCDynamicWnd::IsUp() const { return IsWindow() && !window_->isMinimized(); }

QSize cdxCDynamicWnd::GetBorderSize() const {
    if (!IsWindow()) return QSize(0, 0);
    return window_->frameGeometry().size() - window_->size();
}

unsigned cdxCDynamicWnd::ModifyFlags(unsigned add, unsigned remove) {
    const unsigned old = flags_;
    // A bit named in both add and remove ends up set.
    flags_ = (flags_ & ~remove) | add;
    return old;
}

void cdxCDynamicWnd::ModeToPercent(int mode, int& first, int& second) {
    // Mode 1 lets the far edge follow, so the control stretches; 2 moves it by the whole growth, 3
    // by half of it; other numbers leave it fixed.
    switch (mode) {
    case 1: first = 0; second = 100; break;
    case 2: first = 100; second = 100; break;
    case 3: first = 50; second = 50; break;
    default: first = 0; second = 0; break;
    }
}

bool cdxCDynamicWnd::AddSzControl(QWidget* control, const Position& pos, bool reposNow) {
    if (!IsWindow()) {
        qCDebug(lcUikit) << "AddSzControl: no window attached";
        return false;
    }
    // Rectangles are in the window's own coordinates and Layout walks its direct children, so a
    // grandchild is refused.
    if (!control || control->parentWidget() != window_ || control->isWindow()) {
        qCDebug(lcUikit) << "AddSzControl: not a control of this window";
        return false;
    }
    // insert replaces, so a second registration overrides the first.
    map_.insert(control, Entry{control, pos});
    if (reposNow) UpdateControlPosition(control);
    return true;
}

bool cdxCDynamicWnd::AddSzControl(QWidget* control, const SBYTES& bytes, const QSize& minimum,
                                  bool reposNow) {
    if (!control) {
        qCDebug(lcUikit) << "AddSzControl: no control";
        return false;
    }
    Position pos;
    // The present geometry becomes the starting rectangle, and later passes add the whole growth
    // to it. So register a control while it stands where it belongs at the window's starting size.
    pos.initial = control->geometry();
    pos.bytes = bytes;
    pos.minimum = minimum;
    return AddSzControl(control, pos, reposNow);
}

bool cdxCDynamicWnd::AddSzControl(QWidget* control, int modeX, int modeY, const QSize& minimum,
                                  bool reposNow) {
    int l, r, t, b;
    ModeToPercent(modeX, l, r);
    ModeToPercent(modeY, t, b);
    SBYTES bytes;
    bytes.left = static_cast<signed char>(l);
    bytes.top = static_cast<signed char>(t);
    bytes.right = static_cast<signed char>(r);
    bytes.bottom = static_cast<signed char>(b);
    return AddSzControl(control, bytes, minimum, reposNow);
}

void cdxCDynamicWnd::AllControls(const SBYTES& bytes, bool overwrite, bool reposNow) {
    if (!IsWindow()) return;
    bool added = false;
    const QObjectList children = window_->children();
    for (QObject* o : children) {
        auto* child = qobject_cast<QWidget*>(o);
        if (!child || child->isWindow()) continue;
        // The call has to stand left of ||; with added first it would be skipped after the first
        // success.
        if (overwrite || !map_.contains(child)) added = AddSzControl(child, bytes, QSize(0, 0), true) || added;
    }
    if (added && reposNow) Layout();
}

bool cdxCDynamicWnd::RemSzControl(QWidget* control, bool restore) {
    if (!control || !IsWindow()) return false;
    auto it = map_.find(control);
    if (it == map_.end()) {
        if (restore) qCDebug(lcUikit) << "RemSzControl: control not registered";
        return false;
    }
    if (restore) control->setGeometry(it->pos.initial);
    map_.erase(it);
    return true;
}

// The pointer serves as a key and is not followed here, so this also works while the child is
// being destroyed.
bool cdxCDynamicWnd::RemoveControl(const QObject* control) { return map_.remove(control) > 0; }

bool cdxCDynamicWnd::GetControlPosition(const QWidget* control, Position& pos) const {
    auto it = map_.find(control);
    if (it == map_.end()) return false;
    pos = it->pos;
    return true;
}

bool cdxCDynamicWnd::GetControlRect(QWidget* control, int, QRect& rect,
                                    const cdxCDynamicLayoutInfo& li) const {
    auto it = map_.find(control);
    if (it == map_.end()) return false;
    it->pos.Apply(rect, li);
    return true;
}

std::unique_ptr<cdxCDynamicLayoutInfo> cdxCDynamicWnd::CreateLayoutInfo() const {
    auto li = std::make_unique<cdxCDynamicLayoutInfo>();
    if (!li->Fill(*this)) return nullptr;
    return li;
}

bool cdxCDynamicWnd::UpdateControlPosition(QWidget* control) {
    if (!IsWindow() || !control) {
        qCDebug(lcUikit) << "UpdateControlPosition: no window or no control";
        return false;
    }
    auto li = CreateLayoutInfo();
    // At the starting size and scroll position nothing is moved; the result is true all the same.
    if (li && !li->IsDefault()) {
        QRect r;
        if (GetControlRect(control, uikit::controlId(control), r, *li) && r != control->geometry())
            control->setGeometry(r);
    }
    return true;
}

void cdxCDynamicWnd::Layout() {
    // One snapshot serves the whole pass, so all controls are placed for the same size. Children
    // without an entry in map_ are left alone.
    auto li = CreateLayoutInfo();
    if (!li) return;
    const QObjectList children = window_->children();
    if (children.isEmpty()) qCDebug(lcUikit) << "Layout: window without child windows";
    // Qt gathers the moves of one pass into one repaint; a control whose rectangle is
    // unchanged is not touched at all.
    for (QObject* o : children) {
        auto* child = qobject_cast<QWidget*>(o);
        if (!child || child->isWindow()) continue;
        QRect r;
        if (GetControlRect(child, uikit::controlId(child), r, *li) && r != child->geometry())
            child->setGeometry(r);
    }
}

void cdxCDynamicWnd::ApplySizeLimits() {
    if (!IsWindow()) return;
    const QSize border = GetBorderSize();
    // The window's own limits go in as outer sizes and come out as client sizes; while a lock is
    // held they pass through unchanged.
    cdxMinMaxInfo mmi{savedMin_ + border, savedMax_ + border};
    HandleGetMinMaxInfo(mmi);
    const QSize max = (mmi.maxTrackSize - border).boundedTo(QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
    window_->setMinimumSize(mmi.minTrackSize - border);
    window_->setMaximumSize(max);
}

void cdxCDynamicWnd::DoInitWindow(QWidget& window) {
    window_ = &window;
    attached_ = true;
    // A Qt dialog outlives one opening; each opening starts unlocked as a new window does.
    lockCount_ = 0;
    // Taken before the limits or a loaded position can change it: this size is the zero point of
    // growth and also the minimum.
    szInitial_ = szMin_ = GetCurrentClientSize();
    savedMin_ = window.minimumSize();
    savedMax_ = window.maximumSize();
    ApplySizeLimits();

    const int before = GetControlCount();
    if (const MapEntry* entry = GetDynamicMap()) {
        // Kind 0 ends the table, kind 1 gives four percentages in the order left, top, right,
        // bottom, and kind 2 gives two modes: 1 and 2 become 0, 100 across and 100, 100 down. An
        // entry with id 0 covers the children not registered so far; a later entry for one control
        // replaces what it got there.
        for (; entry->kind != 0; ++entry) {
            int l = 0, t = 0, r = 0, b = 0;
            if (entry->kind == 1) {
                l = entry->bytes[0];
                t = entry->bytes[1];
                r = entry->bytes[2];
                b = entry->bytes[3];
            } else if (entry->kind == 2) {
                ModeToPercent(entry->bytes[0], l, r);
                ModeToPercent(entry->bytes[1], t, b);
            }
            SBYTES bytes;
            bytes.left = static_cast<signed char>(l);
            bytes.top = static_cast<signed char>(t);
            bytes.right = static_cast<signed char>(r);
            bytes.bottom = static_cast<signed char>(b);
            if (entry->id == 0) {
                AllControls(bytes, false, false);
                continue;
            }
            QWidget* control = uikit::dialogItem(&window, static_cast<int>(entry->id));
            if (!control) {
                qCDebug(lcUikit, "Dynamic map initialization: There's no control with the id 0x%x !",
                        entry->id);
                continue;
            }
            AddSzControl(control, bytes, QSize(0, 0), false);
        }
    }

    if (flags_ & flSizeIcon) {
        sizeIcon_ = new cdxCSizeIconCtrl(true);
        if (sizeIcon_->Create(&window, idSizeIcon_)) {
            SBYTES corner;
            // 100 on all edges keeps the icon's size and holds it to the bottom-right corner.
            corner.left = corner.top = corner.right = corner.bottom = 100;
            AddSzControl(sizeIcon_, corner, QSize(0, 0), false);
            sizeIcon_->show();
        } else {
            delete sizeIcon_;
            sizeIcon_ = nullptr;
        }
    }

    classStyleChanged_ = false;
    idAntiFlickerTimer_ = kAntiFlickerTimerId;
    savedStaticContents_ = window.testAttribute(Qt::WA_StaticContents);

    // Comes after registration, which has to see the controls at their starting rectangles; the
    // Layout that follows fits them to the size the window then has.
    LoadWindowPosition();
    if (GetControlCount() > before) Layout();
}

void cdxCDynamicWnd::HandleSize(SizeType type, int, int) {
    if (lockCount_ > 0 || !IsWindow() || type == SizeMinimized) return;
    Layout();
}

void cdxCDynamicWnd::HandleSizing(SizingEdge edge) {
    if (idAntiFlickerTimer_ == 0 || lockCount_ > 0 || !IsWindow() || !(flags_ & flAntiFlicker))
        return;
    // Dragging the left or top edge moves the content's origin too, so static contents are
    // switched off for it.
    SetClassRedraw(edge == EdgeRight || edge == EdgeBottom || edge == EdgeBottomRight);
}

// While the right or bottom edge is dragged the window's content stays anchored at its
// top-left corner, so only the newly exposed strip needs painting; Qt's static-contents
// attribute says exactly that. It returns to what the window had 120 ms after the last
// sizing step.
void cdxCDynamicWnd::SetClassRedraw(bool off) {
    if (!IsWindow() || idAntiFlickerTimer_ == 0) return;
    if (!flickerTimer_) {
        flickerTimer_ = std::make_unique<QTimer>();
        flickerTimer_->setSingleShot(true);
        QObject::connect(flickerTimer_.get(), &QTimer::timeout,
                         [this] { HandleTimer(idAntiFlickerTimer_); });
    }
    // Each step restarts the delay, but the attribute is set at the first step of a run; a change
    // of edge within the run has no effect on it.
    flickerTimer_->start(kAntiFlickerDelayMs);
    if (!classStyleChanged_) {
        window_->setAttribute(Qt::WA_StaticContents, off);
        classStyleChanged_ = true;
    }
}

void cdxCDynamicWnd::HandleTimer(unsigned id) {
    if (id == 0 || id != idAntiFlickerTimer_) return;
    if (flickerTimer_) flickerTimer_->stop();
    if (classStyleChanged_) {
        if (IsWindow()) window_->setAttribute(Qt::WA_StaticContents, savedStaticContents_);
        classStyleChanged_ = false;
    }
}

void cdxCDynamicWnd::HandleGetMinMaxInfo(cdxMinMaxInfo& mmi) const {
    if (!IsWindow() || lockCount_ > 0) return;
    const QSize border = GetBorderSize();
    mmi.minTrackSize = szMin_ + border;
    // A value of 0 or less in szMax_ sets no maximum, and the incoming one stays. Without the
    // freedom bit the maximum equals the minimum: at 400 x 300 with fdHoriz alone the height stays
    // 300.
    if (freedom_ & fdHoriz) {
        if (szMax_.width() > 0) mmi.maxTrackSize.setWidth(szMax_.width() + border.width());
    } else {
        mmi.maxTrackSize.setWidth(mmi.minTrackSize.width());
    }
    if (freedom_ & fdVert) {
        if (szMax_.height() > 0) mmi.maxTrackSize.setHeight(szMax_.height() + border.height());
    } else {
        mmi.maxTrackSize.setHeight(mmi.minTrackSize.height());
    }
}

void cdxCDynamicWnd::HandleParentNotify(int event, const QObject* child) {
    if (event == kChildDestroyed && child) RemoveControl(child);
}

void cdxCDynamicWnd::DetachWindow() {
    // Saved while the window still has its placement. The lock follows before anything is resized,
    // so that resize events from the restoring below start no new layout.
    if (IsWindow()) SaveWindowPosition();
    lockCount_ = 1;
    if (IsWindow()) {
        // The dialog object lives on after this opening; its next opening must start
        // from the template geometry as a newly created window would.
        for (const Entry& e : std::as_const(map_))
            if (e.control && e.control != sizeIcon_) e.control->setGeometry(e.pos.initial);
        HandleTimer(idAntiFlickerTimer_);
        window_->setMinimumSize(savedMin_);
        window_->setMaximumSize(savedMax_);
        if (!window_->isVisible()) window_->setWindowState(Qt::WindowNoState);
        if (window_->windowState() == Qt::WindowNoState) window_->resize(szInitial_);
    }
    window_ = nullptr;
    attached_ = false;
    map_.clear();
    if (sizeIcon_) {
        // Deleting the icon sends the window a ChildRemoved event; with map_ already empty there
        // is nothing left to remove for it.
        delete sizeIcon_;
        sizeIcon_ = nullptr;
    }
    flickerTimer_.reset();
}
