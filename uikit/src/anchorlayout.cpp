/*
 * Keeps the controls of a dialog in place relative to its edges while it grows. Setup records the
 * starting size, derives the size limits and may add a grip; AddControl then links a record with
 * the control's rectangle and four edge percentages into the list at m_pHead. Size changes reach
 * RepositionAll, which hands the growth since Setup to each record. Placement can be stored in an
 * ini section and restored from it. Reset puts back the starting geometry and drops the records,
 * so controls have to be registered again after the next Setup.
 */
#include "uikit/anchorlayout.h"

#include "log.h"
#include "uikit/sizeiconctrl.h"
#include "windowplace.h"

#include <platform/ini.h>

#include <QWidget>

#include <algorithm>

namespace { namespace PX_UNIT_ID {
QSize borderOf(const QWidget* w) { return w->frameGeometry().size() - w->size(); }
}}  // namespace

// ---- nodes and anchors ----------------------------------------------------------------

CAnchorNode::~CAnchorNode() { delete m_pNext; }

CAnchorControl::CAnchorControl(CAnchorLayout* layout, QWidget* window, unsigned char left,
                               unsigned char right, unsigned char top, unsigned char bottom)
    : m_pLayout(layout), m_node(window), m_left(left), m_right(right), m_top(top), m_bottom(bottom),
      m_rect(window ? window->geometry() : QRect()) {
    // The new record goes to the head and the layout owns it through that list; the destructor
    // unlinks it, which is what lets RemoveAllControls delete the head until none is left.
    m_pNext = layout->m_pHead;
    if (m_pNext) m_pNext->m_pPrev = this;
    layout->m_pHead = this;
}

CAnchorControl::~CAnchorControl() {
    if (m_pPrev)
        m_pPrev->m_pNext = m_pNext;
    else if (m_pLayout && m_pLayout->m_pHead == this)
        m_pLayout->m_pHead = m_pNext;
    if (m_pNext) m_pNext->m_pPrev = m_pPrev;
}

bool CAnchorControl::AddWindow(QWidget* window) {
    if (!window) return false;
    // The added window goes behind the embedded first node and takes over the same rectangle at
    // the next Reposition, not here. The chain owns the nodes, not the windows.
    auto* node = new CAnchorNode(window);
    node->m_pNext = m_node.m_pNext;
    m_node.m_pNext = node;
    return true;
}

// Works from the rectangle taken at registration, not from the present one, so the truncation in
// the divisions does not add up over many resizes. With dx 45 and 50 percent on both edges, each
// moves by 45 * 50 / 100 = 22 and the width stays.
void CAnchorControl::Reposition(int dx, int dy) {
    int l = m_rect.left();
    int r = m_rect.left() + m_rect.width();
    int t = m_rect.top();
    int b = m_rect.top() + m_rect.height();
    if (dx != 0) {
        l += dx * m_left / 100;
        r += dx * m_right / 100;
    }
    if (dy != 0) {
        t += dy * m_top / 100;
        b += dy * m_bottom / 100;
    }
    const QRect target(l, t, std::max(0, r - l), std::max(0, b - t));
    for (CAnchorNode* n = &m_node; n; n = n->m_pNext)
        if (n->m_pWnd && n->m_pWnd->geometry() != target) n->m_pWnd->setGeometry(target);
}

// ---- layout -------------------------------------------------------------------------------

CAnchorLayout::CAnchorLayout(unsigned freedom, bool sizeGrip) : m_freedom(freedom), m_bSizeGrip(sizeGrip) {}

CAnchorLayout::~CAnchorLayout() { RemoveAllControls(); }

int CAnchorLayout::ControlCount() const {
    int n = 0;
    for (CAnchorControl* c = m_pHead; c; c = c->m_pNext) ++n;
    return n;
}

void CAnchorLayout::Setup(int percent) {
    if (!DialogAlive()) return;
    QWidget* d = m_pDialog;
    // These sizes are the zero point for growth and have to be known before the grip is added, as
    // AddControl measures against them.
    m_initialWidth = d->width();
    m_initialHeight = d->height();
    const QSize outer = uikit::normalRect(d).size() + PX_UNIT_ID::borderOf(d);
    m_outerWidth = outer.width();
    m_outerHeight = outer.height();
    m_savedMin = d->minimumSize();
    m_savedMax = d->maximumSize();
    ApplySizeLimits();

    if (m_bSizeGrip) {
        auto* grip = new cdxCSizeIconCtrl(false);
        // Mode 2 on both axes gives 100 percent on all four edges, so the grip follows the
        // bottom-right corner at its own size.
        if (grip->Create(d, kGripId) && AddControl(grip, 2, 2)) {
            m_pGrip = grip;
            grip->show();
        } else {
            qCDebug(lcUikit) << "anchor layout: size grip left out";
            delete grip;
            m_bSizeGrip = false;
        }
    }
    if (percent != 0) ResizeByPercent(percent);
}

CAnchorControl* CAnchorLayout::AddControl(QWidget* window, int horizontalMode, int verticalMode) {
    int l, r, t, b;
    cdxCDynamicWnd::ModeToPercent(horizontalMode, l, r);
    cdxCDynamicWnd::ModeToPercent(verticalMode, t, b);
    return AddControl(window, static_cast<unsigned>(l), static_cast<unsigned>(r),
                      static_cast<unsigned>(t), static_cast<unsigned>(b));
}

CAnchorControl* CAnchorLayout::AddControl(QWidget* window, unsigned left, unsigned right,
                                          unsigned top, unsigned bottom) {
    if (!DialogAlive() || !window || window->isWindow() || !IsSetUp()) {
        qCDebug(lcUikit) << "anchor layout: control not registered";
        return nullptr;
    }
    auto byte = [](unsigned v) { return static_cast<unsigned char>(v); };
    // Values are cut to 8 bits first, so 256 counts as 0. Null here means nothing to move, not a
    // failure.
    if ((byte(left) | byte(right) | byte(top) | byte(bottom)) == 0) return nullptr;  // a fixed control
    auto* c = new CAnchorControl(this, window, byte(left), byte(right), byte(top), byte(bottom));
    // A control registered after the dialog has grown is moved at once by the growth so far; its
    // rectangle is taken as the one belonging to the starting size.
    c->Reposition(std::max(0, m_pDialog->width() - m_initialWidth),
                  std::max(0, m_pDialog->height() - m_initialHeight));
    return c;
}

void CAnchorLayout::RemoveAllControls() {
    while (m_pHead) delete m_pHead;
}

bool CAnchorLayout::ResizeByPercent(int percent) {
    if (!DialogAlive()) return false;
    QWidget* d = m_pDialog;
    const QRect n = uikit::normalRect(d);
    long long l = n.left(), r = n.left() + n.width(), t = n.top(), b = n.top() + n.height();
    if (m_freedom & cdxCDynamicWnd::fdHoriz) {
        // Each side gets percent / 50 of the width: 400 wide at 10 percent gives 80 left and 80
        // right, 560 in all. With the left edge at 30 that edge stops at 0 and the width is 510.
        const long long dw = static_cast<long long>(n.width()) * percent / 50;
        l = std::max(0LL, l - dw);
        r += dw;
    }
    if (m_freedom & cdxCDynamicWnd::fdVert) {
        const long long dh = static_cast<long long>(n.height()) * percent / 50;
        t = std::max(0LL, t - dh);
        b += dh;
    }
    d->setGeometry(uikit::rectFromEdges(l, t, r, b));
    return true;
}

void CAnchorLayout::OnSize(cdxCDynamicWnd::SizeType type, int cx, int cy) {
    if (type == cdxCDynamicWnd::SizeMinimized || !IsSetUp()) return;
    RepositionAll(cx, cy);
}

bool CAnchorLayout::RepositionAll(int cx, int cy) {
    if (!DialogAlive() || !IsSetUp()) return false;
    bool ok = true;
    // Below the starting size the growth counts as 0: the controls go back to their registered
    // rectangles, and the result is false.
    int dx = cx - m_initialWidth, dy = cy - m_initialHeight;
    if (dx < 0) {
        dx = 0;
        ok = false;
    }
    if (dy < 0) {
        dy = 0;
        ok = false;
    }
    for (CAnchorControl* c = m_pHead; c; c = c->m_pNext) c->Reposition(dx, dy);
    m_pDialog->update();
    return ok;
}

bool CAnchorLayout::Relayout() {
    if (!DialogAlive()) return false;
    return RepositionAll(m_pDialog->width(), m_pDialog->height());
}

// The outer size at Setup is the minimum; an axis without its freedom bit gets the same value as
// maximum and is thereby locked.
void CAnchorLayout::OnGetMinMaxInfo(cdxMinMaxInfo& mmi) const {
    if (!DialogAlive() || !IsSetUp()) return;
    mmi.minTrackSize = QSize(m_outerWidth, m_outerHeight);
    if (!(m_freedom & cdxCDynamicWnd::fdHoriz)) mmi.maxTrackSize.setWidth(m_outerWidth);
    if (!(m_freedom & cdxCDynamicWnd::fdVert)) mmi.maxTrackSize.setHeight(m_outerHeight);
}

void CAnchorLayout::ApplySizeLimits() {
    if (!DialogAlive() || !IsSetUp()) return;
    QWidget* d = m_pDialog;
    const QSize border = PX_UNIT_ID::borderOf(d);
    // cdxMinMaxInfo counts with the frame, Qt's limits without it, so the border is added going in
    // and taken off coming out.
    cdxMinMaxInfo mmi{m_savedMin + border, m_savedMax + border};
    OnGetMinMaxInfo(mmi);
    d->setMinimumSize(mmi.minTrackSize - border);
    d->setMaximumSize((mmi.maxTrackSize - border).boundedTo(QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX)));
}

bool CAnchorLayout::StoreWindowPosition(const std::string& iniFile, const char* section) {
    if (!IsSetUp() || !DialogAlive() || !section || !*section) return false;
    QWidget* d = m_pDialog;
    const QRect r = uikit::normalRect(d);
    const int state = d->isMinimized() ? ShowMinimized : d->isMaximized() ? ShowMaximized : ShowNormal;
    // The check entry is written as busy before the numbers and as done after them, so a write
    // that breaks off midway leaves a section that RestoreWindowPosition refuses.
    const std::pair<const char*, int> values[] = {
        {"(check)", kCheckBusy},
        {"Left", r.left()},
        {"Right", r.left() + r.width()},
        {"Top", r.top()},
        {"Bottom", r.top() + r.height()},
        {"State", state},
        {"(check)", kCheckDone},
    };
    for (const auto& [key, value] : values) {
        if (!px::ini::writeString(iniFile, section, key, std::to_string(value))) {
            qCDebug(lcUikit) << "anchor placement not stored:" << key;
            return false;
        }
    }
    return true;
}

bool CAnchorLayout::RestoreWindowPosition(const std::string& iniFile, const char* section,
                                          bool applyState) {
    if (!DialogAlive() || !section || !*section) return false;
    QWidget* d = m_pDialog;
    if (px::ini::getInt(iniFile, section, "(check)", 0) != kCheckDone) {
        uikit::centerWindow(d);
        return false;
    }
    const QRect now = uikit::normalRect(d);
    const int current = d->isMinimized() ? ShowMinimized : d->isMaximized() ? ShowMaximized : ShowNormal;
    const int left = px::ini::getInt(iniFile, section, "Left", now.left());
    const int right = px::ini::getInt(iniFile, section, "Right", now.left() + now.width());
    const int top = px::ini::getInt(iniFile, section, "Top", now.top());
    const int bottom = px::ini::getInt(iniFile, section, "Bottom", now.top() + now.height());
    const int state = px::ini::getInt(iniFile, section, "State", current);

    // The minimised or maximised state goes first, so that the rectangle lands on the normal
    // window; the stored state is put on top afterwards.
    Qt::WindowStates ws = d->windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized);
    if (ws != d->windowState()) d->setWindowState(ws);
    d->setGeometry(uikit::fitOnScreens(uikit::rectFromEdges(left, top, right, bottom)));
    if (!applyState) return true;
    switch (state) {
    case 2: case 6: case 7:  // the show commands that minimise
        d->setWindowState(ws | Qt::WindowMinimized);
        break;
    case ShowMaximized:
        d->setWindowState(ws | Qt::WindowMaximized);
        break;
    case ShowHide:
        // A modal dialog is never hidden: the user would wait on a window not seen.
        if (d->isVisible() && !d->isModal()) d->hide();
        break;
    default:
        break;
    }
    return true;
}

void CAnchorLayout::Reset() {
    if (DialogAlive() && IsSetUp()) {
        // The dialog object lives on after this opening; its next opening must start
        // from the template geometry as a newly created window would.
        for (CAnchorControl* c = m_pHead; c; c = c->m_pNext) c->Reposition(0, 0);
        QWidget* d = m_pDialog;
        d->setMinimumSize(m_savedMin);
        d->setMaximumSize(m_savedMax);
        if (!d->isVisible()) d->setWindowState(Qt::WindowNoState);
        if (d->windowState() == Qt::WindowNoState) d->resize(m_initialWidth, m_initialHeight);
    }
    RemoveAllControls();
    if (m_pGrip) delete m_pGrip.data();
    // Comes last, since the resize above still needs the value; -1 marks the layout as not set up,
    // and the next show then runs OnInitDialog again.
    m_initialWidth = -1;
}
