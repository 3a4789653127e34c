/*
 * Shows modes as rows of a three-column tree widget, with hand-painted cells, tool tips, a header
 * with two-line captions and rows that can be dragged into a new order. A row holds a plain
 * pointer to its CMain, and painting and tips read the mode through it. A press is remembered,
 * enough movement turns it into a drag, DragMove follows the pointer or the scroll timer, and the
 * release ends in Drop. DropIndexAt decides both the cursor and the landing row, so the two agree.
 * Row 0 keeps its place throughout.
 */
#include "pendix/ModeListCtrl.h"

#include "pendix/strings.h"

#include <corestore/Mode.h>

#include <platform/codec.h>

#include <QApplication>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyleOptionButton>
#include <QStyledItemDelegate>
#include <QToolTip>

#include <algorithm>

namespace { namespace PX_UNIT_ID {

// The delegate gives every row this height; HalfRow falls back on it when there is no row to
// measure.
constexpr int kRowHeight = 34;
// Room the name leaves for the icon on its left, and on its right.
constexpr int kIconRoom = 35;
constexpr int kNameRightMargin = 2;

// Window is for unselected rows, Highlight for a selected row while the list has the focus,
// ButtonFace for a selected row while it has not.
enum class Background { Window, ButtonFace, Highlight };

QFont listFont() {
    QFont f(QStringLiteral("Tahoma"));
    f.setPointSize(10);
    return f;
}

// A mode's name as the list shows it: on one line when it fits the room, else broken at
// the blank (or after the hyphen) that makes its longer line the shortest, on two lines,
// which the row's height holds; what still does not fit is elided.
QStringList nameLines(const QFontMetrics& fm, const QString& name, int room) {
    if (fm.horizontalAdvance(name) <= room) return {name};
    // With characters 10 wide and a room of 100, "Shopping list A" (150) can break at 8, where the
    // longer line is 80, or at 13, where it is 130, so it becomes "Shopping" and "list A". The
    // strict comparison keeps the earlier break when two are equal. best stays -1 for a name with
    // no place to break.
    int best = -1, bestWidth = 0;
    for (int i = 1; i < name.size(); ++i) {
        const bool blank = name[i] == QLatin1Char(' ');
        if (!blank && name[i - 1] != QLatin1Char('-')) continue;
        const int width = std::max(fm.horizontalAdvance(name.left(i).trimmed()),
                                   fm.horizontalAdvance(name.mid(i).trimmed()));
        if (best < 0 || width < bestWidth) best = i, bestWidth = width;
    }
    if (best < 0) return {fm.elidedText(name, Qt::ElideRight, room)};
    return {fm.elidedText(name.left(best).trimmed(), Qt::ElideRight, room),
            fm.elidedText(name.mid(best).trimmed(), Qt::ElideRight, room)};
}

// The narrowest room the name shows whole in (on one line or two).
int nameWidth(const QFontMetrics& fm, const QString& name) {
    // Tries the same breaks as nameLines, so a column of this width plus the margins shows the
    // name without eliding. The break rule has to change in both together. A name with no break
    // needs its full width.
    int width = fm.horizontalAdvance(name);
    for (int i = 1; i < name.size(); ++i)
        if (name[i] == QLatin1Char(' ') || name[i - 1] == QLatin1Char('-'))
            width = std::min(width, std::max(fm.horizontalAdvance(name.left(i).trimmed()),
                                             fm.horizontalAdvance(name.mid(i).trimmed())));
    return width;
}

// Lines are measured with the painter's current font, so the caller sets the font first.
// Qt::TextSingleLine is left out because it would ignore the line break between the two lines.
void drawName(QPainter& p, const QRect& text, const QString& name) {
    const QStringList lines = nameLines(p.fontMetrics(), name, text.width());
    p.drawText(text, Qt::AlignLeft | Qt::AlignVCenter, lines.join(QLatin1Char('\n')));
}

}}  // namespace

// Paints every cell through the list, as the list's custom drawing did.
class CModeListDelegate : public QStyledItemDelegate {
public:
    // The list is also the QObject parent, so it destroys the delegate and list_ stays valid for
    // the delegate's life.
    explicit CModeListDelegate(CModeListCtrl* list) : QStyledItemDelegate(list), list_(list) {}

    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const bool selected = option.state & QStyle::State_Selected;
        list_->PaintCell(*p, option.rect, index.row(), index.column(), selected);
    }
    // The room the painting needs: the icon's and the name's (on up to two lines) in the
    // mode column, the count's in the last.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QSize s = QStyledItemDelegate::sizeHint(option, index);
        s.setHeight(PX_UNIT_ID::kRowHeight);
        // Measured with the list's font, the one PaintCell draws with. The text comes from the
        // item, not from the mode, so it is as fresh as the last SetModeItem. The remaining column
        // keeps the width of the base hint.
        const QFontMetrics fm(list_->font());
        const QString text = index.data(Qt::DisplayRole).toString();
        if (index.column() == CModeListCtrl::ColMode)
            s.setWidth(PX_UNIT_ID::kIconRoom + PX_UNIT_ID::nameWidth(fm, text) + PX_UNIT_ID::kNameRightMargin);
        else if (index.column() == CModeListCtrl::ColSendData)
            s.setWidth(fm.horizontalAdvance(text) + PX_UNIT_ID::kNameRightMargin);
        return s;
    }

private:
    CModeListCtrl* list_;
};

// ---- header ---------------------------------------------------------------------------------

CModeListHeader::CModeListHeader(QWidget* parent) : QHeaderView(Qt::Horizontal, parent) {
    setSectionsClickable(true);
    setSortIndicatorShown(false);
    setStretchLastSection(false);
    setMinimumSectionSize(CModeListCtrl::kMinColumnWidth);
}

// Replaces the style's own section drawing. The state is fixed to enabled and raised after
// initFrom, so a pressed or hovered section looks the same as an idle one.
void CModeListHeader::paintSection(QPainter* p, const QRect& rect, int logicalIndex) const {
    if (!rect.isValid()) return;
    p->save();
    QStyleOptionButton frame;
    frame.initFrom(this);
    frame.rect = rect;
    frame.state = QStyle::State_Enabled | QStyle::State_Raised;
    style()->drawPrimitive(QStyle::PE_PanelButtonCommand, &frame, p, this);
    p->setFont(PX_UNIT_ID::listFont());
    p->setPen(palette().color(QPalette::ButtonText));
    QString text = model() ? model()->headerData(logicalIndex, orientation()).toString() : QString();
    text.truncate(64);
    const QRect r = rect.adjusted(1, 1, -1, -1);
    if (logicalIndex == CModeListCtrl::ColMode) {
        // simplified() turns a line break in the caption into a blank, which the single-line
        // drawing needs.
        const QString shown = p->fontMetrics().elidedText(text.simplified(), Qt::ElideRight, r.width());
        p->drawText(r, Qt::AlignCenter | Qt::TextSingleLine, shown);
    } else {
        // The two-line captions keep their lines; each line is cut on its own.
        QStringList lines = text.split(QLatin1Char('\n'));
        for (QString& l : lines) l = p->fontMetrics().elidedText(l, Qt::ElideRight, r.width());
        p->drawText(r, Qt::AlignCenter, lines.join(QLatin1Char('\n')));
    }
    p->restore();
}

QSize CModeListHeader::sectionSizeFromContents(int logicalIndex) const {
    QSize s = QHeaderView::sectionSizeFromContents(logicalIndex);
    // Tall enough for the two-line captions in every column.
    const QFontMetrics fm(PX_UNIT_ID::listFont());
    // A font 16 high gives at least 2 * 16 + 6 = 38; a taller base hint wins.
    s.setHeight(std::max(s.height(), 2 * fm.height() + 6));
    return s;
}

void CModeListHeader::mousePressEvent(QMouseEvent* e) {
    QHeaderView::mousePressEvent(e);
    // The focus moves to the list only after the press has been handled, through the event queue.
    // With the list as context object, the call is dropped if the list is destroyed first.
    if (QWidget* list = parentWidget())
        QMetaObject::invokeMethod(list, [list] { list->setFocus(Qt::MouseFocusReason); },
                                  Qt::QueuedConnection);
}

// ---- list -------------------------------------------------------------------------------------

CModeListCtrl::CModeListCtrl(QWidget* parent) : QTreeWidget(parent) {
    setHeader(new CModeListHeader(this));
    setColumnCount(3);
    setRootIsDecorated(false);
    setIndentation(0);
    setItemsExpandable(false);
    // One height for all rows also lets HalfRow measure just the first row.
    setUniformRowHeights(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // A scroll bar step is one row in this mode, which ScrollStep relies on when it adds 1 or -1.
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The order of the rows belongs to the user, so sorting is off. Qt's own dragging is off too,
    // because the mouse handlers below carry out the drag themselves.
    setSortingEnabled(false);
    setDragEnabled(false);
    setAllColumnsShowFocus(true);
    setIconSize(QSize(kIconSize, kIconSize));
    setItemDelegate(new CModeListDelegate(this));
    setMouseTracking(true);

    scrollTimer_.setInterval(kScrollIntervalMs);
    connect(&scrollTimer_, &QTimer::timeout, this, &CModeListCtrl::OnScrollTimer);
    // The current row and the selection can change separately, so both signals lead to the same
    // slot, which reports a row only when it is current and selected.
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this,
            &CModeListCtrl::OnCurrentChanged);
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &CModeListCtrl::OnCurrentChanged);
}

CModeListCtrl::~CModeListCtrl() = default;

void CModeListCtrl::SetupFonts() {
    // Both fonts matter for measuring as well as drawing: sizeHint and PaintCell use the list's
    // font, so set it before columns are sized to their contents.
    setFont(PX_UNIT_ID::listFont());
    header()->setFont(PX_UNIT_ID::listFont());
    header()->setMinimumSectionSize(kMinColumnWidth);
    header()->setSectionResizeMode(QHeaderView::Interactive);
}

// A row outside 0 to the row count means append, so the return value is the row really used: -1 on
// a list of 5 gives 5. The new item has no mode, and GetMode returns null for it until SetModeItem
// fills it.
int CModeListCtrl::InsertRow(int row) {
    if (row < 0 || row > topLevelItemCount()) row = topLevelItemCount();
    insertTopLevelItem(row, new QTreeWidgetItem());
    return row;
}

// takeTopLevelItem hands the item over to the caller, hence the delete; for a row that does not
// exist it returns null and nothing happens. The CMain behind the row is not deleted.
void CModeListCtrl::DeleteRow(int row) { delete takeTopLevelItem(row); }

void CModeListCtrl::DeleteAllRows() {
    // A running drag refers to a row by index and holds the mouse and a floating label, so it has
    // to end before the rows go.
    CancelDrag();
    clear();
}

// Returns -1 and changes nothing when the row or the mode is missing. Call it again after the
// mode's name or count changes: the item's texts serve for measuring, while PaintCell reads the
// mode directly, and this call also asks for the repaint.
int CModeListCtrl::SetModeItem(int row, CMain* mode) {
    QTreeWidgetItem* item = topLevelItem(row);
    if (!item || !mode) return -1;
    item->setText(ColMode, px::cp1252::toQString(mode->m_strName));
    item->setData(ColMode, Qt::UserRole + 1, mode->m_nIconIndex);
    // The address is stored as a number, without ownership, so the mode must stay alive as long as
    // the row can be painted or asked for. GetMode reads the same column and role.
    item->setData(ColInWatch, Qt::UserRole, QVariant::fromValue<quintptr>(reinterpret_cast<quintptr>(mode)));
    const int t = mode->m_nType;
    const bool noCount = t == kModeTimeOfDay || t == kModeSynchroTimer || t == kModeOptions || t == kModeBandlet;
    item->setText(ColSendData, noCount ? QString() : px::cp1252::toQString(mode->m_strCount));
    if (QWidget* vp = viewport()) vp->update(visualItemRect(item));
    return row;
}

CMain* CModeListCtrl::GetMode(int row) const {
    const QTreeWidgetItem* item = topLevelItem(row);
    if (!item) return nullptr;
    return reinterpret_cast<CMain*>(item->data(ColInWatch, Qt::UserRole).value<quintptr>());
}

int CModeListCtrl::GetSelectedRow() const {
    const QModelIndexList rows = selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : rows.first().row();
}

// Focused here means the view's current row, not keyboard focus. Gives -1 if the current row is
// not selected, where GetSelectedRow would still report another selected row.
int CModeListCtrl::GetFocusedSelectedRow() const {
    const QModelIndex current = currentIndex();
    if (!current.isValid()) return -1;
    return selectionModel()->isRowSelected(current.row(), QModelIndex()) ? current.row() : -1;
}

void CModeListCtrl::SelectRow(int row) {
    QTreeWidgetItem* item = topLevelItem(row);
    if (!item) return;
    // Moves the current row and the selection together, so OnCurrentChanged emits rowSelected; a
    // row that already has both causes no signal.
    setCurrentItem(item, 0, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    scrollToItem(item);
}

int CModeListCtrl::RowAt(const QPoint& pos) const {
    // Probes near the left edge whatever pos.x() is, so a point to the right of the last column
    // still finds its row. Below the last row the result is -1.
    const QModelIndex index = indexAt(QPoint(1, pos.y()));
    return index.isValid() ? index.row() : -1;
}

void CModeListCtrl::OnCurrentChanged() {
    const int row = GetFocusedSelectedRow();
    if (row >= 0) emit rowSelected(row);
}

// ---- painting ----------------------------------------------------------------------------------

void CModeListCtrl::PaintCell(QPainter& p, const QRect& cell, int row, int column, bool selected) const {
    const CMain* mode = GetMode(row);
    PX_UNIT_ID::Background bg = PX_UNIT_ID::Background::Window;
    // The colour depends on the focus, which is why the focus handlers repaint the viewport.
    if (selected) bg = hasFocus() ? PX_UNIT_ID::Background::Highlight : PX_UNIT_ID::Background::ButtonFace;
    const QPalette& pal = palette();
    QColor back = pal.color(QPalette::Base);
    QColor ink = pal.color(QPalette::Text);
    if (bg == PX_UNIT_ID::Background::Highlight) {
        back = pal.color(QPalette::Highlight);
        ink = pal.color(QPalette::HighlightedText);
    } else if (bg == PX_UNIT_ID::Background::ButtonFace) {
        back = pal.color(QPalette::Button);
    }
    // The painter is shared with other cells, so clip, pen and font are put back at the end. The
    // clip keeps an icon or text wider than the cell out of its neighbours.
    p.save();
    p.setClipRect(cell);
    p.fillRect(cell, back);
    p.setPen(ink);
    p.setFont(font());
    // Centres the picture: one 16 wide in a cell 40 wide starts 12 from the left. An index without
    // a loaded picture draws nothing.
    auto drawCheck = [&](int index) {
        if (index < 0 || index >= static_cast<int>(checks_.size())) return;
        const QImage& img = checks_[index];
        p.drawImage(QPoint(cell.left() + (cell.width() - img.width()) / 2,
                           cell.top() + (cell.height() - img.height()) / 2),
                    img);
    };
    if (mode) {
        const int type = mode->m_nType;
        switch (column) {
        case ColInWatch:
            // Row 0 shows the locked mark whatever m_nInWatch says.
            drawCheck(row == 0 ? CheckLocked : (mode->m_nInWatch ? CheckOn : CheckOff));
            break;
        case ColMode: {
            const QRect iconRect(cell.left(), cell.top(), kIconSize, kIconSize);
            // The mode's own icon comes first, then the shared image at its index, then the one at
            // kMissingIconIndex. If even that lies outside the list, the icon's place stays empty
            // and the name keeps its position.
            if (!mode->m_hIcon.isNull()) {
                p.drawImage(iconRect, mode->m_hIcon);
            } else if (images_ && !images_->empty()) {
                int index = mode->m_nIconIndex;
                if (index < 0 || index >= static_cast<int>(images_->size())) index = CMain::kMissingIconIndex;
                if (index < static_cast<int>(images_->size())) p.drawImage(iconRect, (*images_)[index]);
            }
            PX_UNIT_ID::drawName(p, cell.adjusted(PX_UNIT_ID::kIconRoom, 0, -PX_UNIT_ID::kNameRightMargin, 0), px::cp1252::toQString(mode->m_strName));
            break;
        }
        case ColSendData:
            // Two types show a check mark for m_nSendData here, three show nothing, and the others
            // show their count at the right edge.
            if (type == kModeTimeOfDay || type == kModeOptions) {
                drawCheck(mode->m_nSendData ? CheckOn : CheckOff);
            } else if (type != kModeSynchroTimer && type != kModeBandlet && type != kModePeriodicTask) {
                p.drawText(cell.adjusted(0, 0, -PX_UNIT_ID::kNameRightMargin, 0),
                           Qt::AlignRight | Qt::AlignVCenter | Qt::TextSingleLine,
                           px::cp1252::toQString(mode->m_strCount));
            }
            break;
        default:
            break;
        }
    }
    p.restore();
}

QImage CModeListCtrl::RenderCell(int row, int column) const {
    QTreeWidgetItem* item = topLevelItem(row);
    if (!item) return QImage();
    const QRect r = visualRect(indexFromItem(item, column));
    QImage img(r.size(), QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    // Drawn at the image's origin instead of the cell's place in the viewport, through the same
    // PaintCell as on screen.
    PaintCell(p, QRect(QPoint(0, 0), r.size()), row, column, item->isSelected());
    return img;
}

// ---- tips ------------------------------------------------------------------------------------

std::string CModeListCtrl::TipAt(const QPoint& pos) const {
    // Empty means no tip: no row under the point, a row without a mode, or a type that has nothing
    // to say in that column. Both callers of the text need that case, since viewportEvent hides
    // the current tip on it.
    const int row = RowAt(pos);
    const CMain* mode = GetMode(row);
    if (!mode) return std::string();
    int column = header()->logicalIndexAt(pos.x());
    if (column < 0) column = ColMode;  // right of the last column
    const int type = mode->m_nType;
    const bool hasEntry = !mode->m_strEntryName.empty();
    switch (column) {
    case ColInWatch:
        return pendix::LoadString(pendix::IDS_TIP_IN_WATCH, languageOffset_);
    case ColSendData:
        // The tip needs an entry name as well as a suitable type; in the default branch an entry
        // name instead suppresses the tip for kModeSynchroTimer.
        if (type != kModeSynchroTimer && type != kModeBandlet && type != kModePeriodicTask && hasEntry)
            return pendix::LoadString(pendix::IDS_TIP_SEND_DATA, languageOffset_);
        return std::string();
    default:
        if (type == kModeSynchroTimer && hasEntry) return std::string();
        return pendix::LoadString(pendix::IDS_TIP_OPEN, languageOffset_);
    }
}

bool CModeListCtrl::viewportEvent(QEvent* e) {
    if (e->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(e);
        const std::string tip = TipAt(help->pos());
        if (tip.empty()) {
            QToolTip::hideText();
            e->ignore();
        } else {
            // A tip that is not empty proves there is a row here, so only the column can be -1.
            const int row = RowAt(help->pos());
            int column = header()->logicalIndexAt(help->pos().x());
            QRect cell = column >= 0 ? visualRect(model()->index(row, column))
                                     : QRect(header()->sectionViewportPosition(ColSendData) +
                                                 header()->sectionSize(ColSendData),
                                             visualRect(model()->index(row, 0)).top(),
                                             viewport()->width(), PX_UNIT_ID::kRowHeight);
            // Qt hides the tip once the pointer leaves this rectangle, so each cell brings up its
            // own. Right of the last column the rectangle starts at that column's edge: with
            // columns ending at 200 in a viewport 300 wide it would reach 499 and is cut to 299.
            cell.setRight(std::min(cell.right(), viewport()->rect().right()));
            QToolTip::showText(help->globalPos(), px::cp1252::toQString(tip), viewport(), cell);
        }
        return true;
    }
    return QTreeWidget::viewportEvent(e);
}

// ---- mouse and keys --------------------------------------------------------------------------

void CModeListCtrl::mousePressEvent(QMouseEvent* e) {
    // Other buttons pressed during a drag must not reach the base class, which could change the
    // selection.
    if (dragging_) return;
    if (e->button() == Qt::LeftButton) {
        pressPos_ = e->pos();
        pressRow_ = RowAt(e->pos());
        pressed_ = true;
    }
    QTreeWidget::mousePressEvent(e);
}

void CModeListCtrl::mouseMoveEvent(QMouseEvent* e) {
    if (dragging_) {
        DragMove(e->pos());
        return;
    }
    if (pressed_ && (e->buttons() & Qt::LeftButton)) {
        // Rows 0 and -1 never start a drag, and small movements of the hand stay a click until
        // Qt's drag distance is reached.
        if (pressRow_ > 0 && (e->pos() - pressPos_).manhattanLength() >= QApplication::startDragDistance()) {
            // The drag starts from the press position, so the image keeps the point that was
            // grabbed, and then catches up with the pointer at once.
            if (BeginDrag(pressRow_, pressPos_)) DragMove(e->pos());
        }
        // A held button never sweeps the selection over other rows.
        return;
    }
    QTreeWidget::mouseMoveEvent(e);
}

void CModeListCtrl::mouseReleaseEvent(QMouseEvent* e) {
    // During a drag only the left button's release counts, and it ends in Drop without emitting
    // clicked.
    if (dragging_) {
        if (e->button() == Qt::LeftButton) {
            pressed_ = false;
            Drop(e->pos());
        }
        return;
    }
    QTreeWidget::mouseReleaseEvent(e);
    if (e->button() == Qt::LeftButton) {
        pressed_ = false;
        // Set by a double click and used up by one release, so the sequence gives one clicked and
        // one doubleClicked.
        if (skipNextRelease_) {
            skipNextRelease_ = false;
            return;
        }
        emit clicked(e->pos());
    } else if (e->button() == Qt::RightButton) {
        emit rightClicked(e->pos());
    }
}

void CModeListCtrl::mouseDoubleClickEvent(QMouseEvent* e) {
    QTreeWidget::mouseDoubleClickEvent(e);
    if (e->button() != Qt::LeftButton) return;
    // The release that follows belongs to the double click, not to a new click.
    skipNextRelease_ = true;
    emit doubleClicked(e->pos());
}

void CModeListCtrl::keyPressEvent(QKeyEvent* e) {
    // While dragging, all keys are swallowed so that the arrows cannot move the selection; Escape
    // abandons the drag.
    if (dragging_) {
        if (e->key() == Qt::Key_Escape) CancelDrag();
        e->accept();
        return;
    }
    // These two go to the owner as keyDown instead of to the view's own key handling.
    if (e->key() == Qt::Key_Space || e->key() == Qt::Key_Delete) {
        emit keyDown(e->key());
        e->accept();
        return;
    }
    QTreeWidget::keyPressEvent(e);
}

void CModeListCtrl::focusInEvent(QFocusEvent* e) {
    QTreeWidget::focusInEvent(e);
    viewport()->update();
}

void CModeListCtrl::focusOutEvent(QFocusEvent* e) {
    QTreeWidget::focusOutEvent(e);
    viewport()->update();
}

// ---- drag and drop -------------------------------------------------------------------------------

int CModeListCtrl::HalfRow() const {
    QTreeWidgetItem* first = topLevelItem(0);
    const int h = first ? visualItemRect(first).height() : 0;
    // A row 34 high gives 17, the distance used for the drop rules and for the scroll bands.
    return (h > 0 ? h : PX_UNIT_ID::kRowHeight) / 2;
}

QImage CModeListCtrl::DragImage(int row) const {
    QTreeWidgetItem* item = topLevelItem(row);
    // The row must exist; BeginDrag checks that before calling. Only the mode column is pictured,
    // and the highlight colours are fixed here rather than taken from the focus as PaintCell does.
    const QRect r = visualRect(indexFromItem(item, ColMode));
    QImage img(r.size(), QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::white);
    QPainter p(&img);
    // Painted as a selected row of a focused list.
    const QPalette& pal = palette();
    p.fillRect(img.rect(), pal.color(QPalette::Highlight));
    const CMain* mode = GetMode(row);
    if (mode) {
        const QRect iconRect(0, 0, kIconSize, kIconSize);
        if (!mode->m_hIcon.isNull())
            p.drawImage(iconRect, mode->m_hIcon);
        else if (images_ && mode->m_nIconIndex >= 0 && mode->m_nIconIndex < static_cast<int>(images_->size()))
            p.drawImage(iconRect, (*images_)[mode->m_nIconIndex]);
        p.setPen(pal.color(QPalette::HighlightedText));
        p.setFont(font());
        PX_UNIT_ID::drawName(p, img.rect().adjusted(PX_UNIT_ID::kIconRoom, 0, -PX_UNIT_ID::kNameRightMargin, 0), px::cp1252::toQString(mode->m_strName));
    }
    return img;
}

bool CModeListCtrl::BeginDrag(int row, const QPoint& pos) {
    if (dragging_ || row <= 0 || row >= topLevelItemCount()) return false;
    // Escape reaches keyPressEvent only if the list has the keyboard focus.
    setFocus(Qt::MouseFocusReason);
    draggedRow_ = row;
    const QRect cell = visualRect(indexFromItem(topLevelItem(row), ColMode));
    // Offset of the pointer inside the cell. Pressing at (60, 80) in a cell at (40, 68) gives (20,
    // 12), so with the pointer at (70, 120) the image sits at (50, 108).
    dragHotSpot_ = pos - cell.topLeft();
    dragImage_ = new QLabel(viewport());
    dragImage_->setPixmap(QPixmap::fromImage(DragImage(row)));
    dragImage_->setAttribute(Qt::WA_TransparentForMouseEvents);
    dragImage_->setWindowOpacity(0.8);
    dragImage_->adjustSize();
    dragImage_->move(pos - dragHotSpot_);
    dragImage_->show();
    // With the mouse grabbed, moves and the release arrive even outside the viewport, where
    // DropIndexAt answers -1. CancelDrag has to release it.
    viewport()->grabMouse();
    dragging_ = true;
    return true;
}

// Returns the row the dragged item will have after the move, or -1 where a drop is refused.
// Positions and row rectangles are both in viewport coordinates, so scrolling needs no correction.
int CModeListCtrl::DropIndexAt(const QPoint& pos) const {
    if (!dragging_) return -1;
    const QRect client = viewport()->rect();
    if (pos.x() <= client.left() || pos.x() >= client.right() || pos.y() < client.top() ||
        pos.y() >= client.bottom())
        return -1;
    const int count = topLevelItemCount();
    if (count == 0) return -1;
    int target = RowAt(pos);
    // Below the last row counts as that row's lower half, so the item goes to the end.
    if (target < 0) target = count - 1;
    const int half = HalfRow();
    const QRect dragged = visualItemRect(topLevelItem(draggedRow_));
    // Near the dragged row's own place nothing moves.
    if (!(pos.y() <= dragged.top() - half || pos.y() >= dragged.bottom() + half)) return -1;
    // Reached when the last row is dragged into the empty space below it.
    if (target == draggedRow_) return -1;
    const QRect t = visualItemRect(topLevelItem(target));
    const bool after = pos.y() > t.top() + half;
    // Row 0 is Time of Day by its index: a mode may land below it, never above it.
    if (target == 0 && !after) return -1;
    const int insertAt = target + (after ? 1 : 0);
    // Taking the item out shifts the rows after it up by one. With rows 34 high and row 2 dragged,
    // y = 140 is in the upper half of row 4 (136 to 169), so insertAt is 4 and the result 3,
    // between the old rows 3 and 4.
    const int final = insertAt > draggedRow_ ? insertAt - 1 : insertAt;
    return std::max(final, 1);
}

void CModeListCtrl::DragMove(const QPoint& pos) {
    if (!dragging_) return;
    if (dragImage_) dragImage_->move(pos - dragHotSpot_);
    viewport()->setCursor(DropIndexAt(pos) >= 0 ? Qt::ArrowCursor : Qt::ForbiddenCursor);
    // The scroll timer replays this position, since a pointer held still sends no moves.
    lastDragPos_ = pos;
    StartScrollTimerIfNeeded(pos);
}

void CModeListCtrl::StartScrollTimerIfNeeded(const QPoint& pos) {
    if (scrollTimer_.isActive()) return;
    const QScrollBar* bar = verticalScrollBar();
    const int half = HalfRow();
    // The bands are half a row deep: in a viewport 340 high, y below 17 or above 323. The timer
    // starts only if there is something left to scroll to in that direction.
    if ((pos.y() < half && bar->value() > bar->minimum()) ||
        (pos.y() > viewport()->height() - half && bar->value() < bar->maximum()))
        scrollTimer_.start();
}

void CModeListCtrl::OnScrollTimer() { ScrollStep(lastDragPos_); }

void CModeListCtrl::ScrollStep(const QPoint& pos) {
    QScrollBar* bar = verticalScrollBar();
    const int half = HalfRow();
    int step = 0;
    if (pos.y() < half) {
        if (bar->value() <= bar->minimum()) {
            // Stops at the end of the range; the next move into a band that can still scroll
            // starts the timer again.
            scrollTimer_.stop();
            return;
        }
        step = -1;
    } else if (pos.y() > viewport()->height() - half) {
        if (bar->value() >= bar->maximum()) {
            scrollTimer_.stop();
            return;
        }
        step = 1;
    } else {
        return;  // between the bands the timer waits
    }
    // Scrolling the viewport moves its child widgets along, so the label is hidden meanwhile.
    // DragMove then puts it back under the pointer and works out the cursor anew, because other
    // rows now lie there.
    if (dragImage_) dragImage_->hide();
    bar->setValue(bar->value() + step);
    if (dragImage_) dragImage_->show();
    DragMove(pos);
}

void CModeListCtrl::CancelDrag() {
    // Does nothing without a drag, so it can be called at any time. Drop also uses it to clean up
    // before a successful move.
    if (!dragging_) return;
    scrollTimer_.stop();
    delete dragImage_;
    dragImage_ = nullptr;
    viewport()->releaseMouse();
    viewport()->unsetCursor();
    dragging_ = false;
    // A button still held down cannot start the drag again without a new press.
    pressed_ = false;
}

bool CModeListCtrl::Drop(const QPoint& pos) {
    if (!dragging_) return false;
    // Both values are read before CancelDrag, as DropIndexAt answers -1 once dragging_ is false.
    const int to = DropIndexAt(pos);
    const int from = draggedRow_;
    CancelDrag();
    if (to < 0) return false;
    setUpdatesEnabled(false);
    QTreeWidgetItem* item = takeTopLevelItem(from);
    // The target already allows for the removal, so it is used unchanged after the take. The same
    // item goes back in, and its mode pointer travels with it.
    insertTopLevelItem(to, item);
    // Taking the item out drops its selection, so it is selected again. This emits rowSelected
    // before orderChanged goes out.
    SelectRow(to);
    setUpdatesEnabled(true);
    emit orderChanged();
    return true;
}
