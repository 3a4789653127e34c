/*
 * Shows rows in a tree view that paints each row itself, under a header whose columns can be
 * dragged to a new place. The header turns press, move and release into a pair of visual
 * positions, the dragged column and the gap it is dropped in, and hands them to a callback that
 * the list binds to MoveColumn. Only the header's visual order changes, so painting looks up the
 * first shown column each time and treats it as the label, the one with the icon. HighlightRect
 * supplies the area for both the selection fill and the focus frame.
 */
#include "editorcommon/listgridctrl.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <QIcon>

CDragHeaderCtrl::CDragHeaderCtrl(QWidget* parent) : QHeaderView(Qt::Horizontal, parent) {
    setSectionsClickable(true);
}

CDragHeaderCtrl::CDragHeaderCtrl(DropCallback callback, QWidget* parent) : CDragHeaderCtrl(parent) {
    callback_ = std::move(callback);
}

bool CDragHeaderCtrl::EnableDrag(bool enable) {
    const bool was = dragEnabled_;
    dragEnabled_ = enable;
    return was;
}

// Finds the column under x by adding up the widths, and sets left to that column's left edge,
// where the marker goes. With widths 50, 80 and 30, x = 60 gives column 1 and left 50, while x =
// 200 gives 3 and left 160, meaning behind the last column. A hidden column has width 0 and is
// never hit.
int CDragHeaderCtrl::DropColumnAt(int x, int* left) const {
    const std::vector<int>& w = widths_;
    if (x <= 0) {
        *left = 0;
        return 0;
    }
    int edge = 0;
    for (std::size_t i = 0; i < w.size(); ++i) {
        if (x >= edge && x < edge + w[i]) {
            *left = edge;
            return static_cast<int>(i);
        }
        edge += w[i];
    }
    *left = edge;
    return static_cast<int>(w.size());
}

void CDragHeaderCtrl::mousePressEvent(QMouseEvent* event) {
    if (dragEnabled_ && event->button() == Qt::LeftButton) {
        const int x = event->position().toPoint().x();
        const int section = logicalIndexAt(x);
        // On an item, not on a divider where the header's own width tracking runs.
        const int grip = style()->pixelMetric(QStyle::PM_HeaderGripMargin, nullptr, this);
        bool onDivider = false;
        if (section >= 0) {
            const int left = sectionViewportPosition(section);
            const int right = left + sectionSize(section);
            // With a section from 100 to 200 and a grip of 4, x from 100 to 103 and from 196 on
            // counts as divider and starts no column drag.
            onDivider = x - left < grip || right - x <= grip;
        }
        if (section >= 0 && !onDivider) {
            // Positions are kept in visual order because DropColumnAt counts that way and
            // moveSection expects it.
            fromColumn_ = visualIndex(section);
            pressPending_ = true;
        }
    }
    QHeaderView::mousePressEvent(event);
}

void CDragHeaderCtrl::mouseMoveEvent(QMouseEvent* event) {
    if (!dragEnabled_) {
        QHeaderView::mouseMoveEvent(event);
        return;
    }
    if (!(event->buttons() & Qt::LeftButton)) {
        // The button went up elsewhere: the drag ends without a drop, and lets go of the
        // mouse and the widths as a drop does.
        if (dragging_) endDrag();
        pressPending_ = false;
        QHeaderView::mouseMoveEvent(event);
        return;
    }
    // A press alone starts nothing, so a plain click still works as a click. The first move with
    // the button down starts the drag, grabs the mouse so that moves outside the header still
    // arrive, and records the widths in shown order for DropColumnAt.
    if (pressPending_ && !dragging_) {
        pressPending_ = false;
        dragging_ = true;
        dropColumn_ = fromColumn_;
        grabMouse();
        widths_.clear();
        for (int v = 0; v < count(); ++v) widths_.push_back(sectionSize(logicalIndex(v)));
        return;
    }
    if (dragging_) {
        int left = 0;
        const int drop = DropColumnAt(event->position().toPoint().x(), &left);
        if (drop == dropColumn_) return;
        dropColumn_ = drop;
        // The old marker area is repainted before marker_ is overwritten, otherwise the previous
        // triangle would stay on screen.
        viewport()->update(marker_);
        const int h = height();
        // One pixel of margin surrounds the triangle, and paintEvent recovers its tip from this
        // rectangle, so the two formulas must change together. For left = 100 and h = 20 the
        // rectangle starts at 94, and 94 + 1 + 5 gives 100 again.
        marker_ = QRect(QPoint(left - h / 4 - 1, h - h / 2 - 1), QPoint(left + h / 4 + 1, h + 1));
        viewport()->update(marker_);
        return;
    }
    QHeaderView::mouseMoveEvent(event);
}

void CDragHeaderCtrl::mouseReleaseEvent(QMouseEvent* event) {
    if (dragEnabled_ && dragging_ && event->button() == Qt::LeftButton) {
        const int from = fromColumn_, drop = dropColumn_;
        // The drag state and mouse grab are gone before the callback runs, so the callback can
        // reorder the sections freely.
        endDrag();
        // A drop names the gap before a column, so the gaps on both sides of the dragged column
        // leave it in place: for column 2 these are drops 2 and 3.
        if (drop != from && drop != from + 1 && callback_) callback_(from, drop);
    }
    QHeaderView::mouseReleaseEvent(event);
}

void CDragHeaderCtrl::endDrag() {
    dragging_ = false;
    widths_.clear();
    if (mouseGrabber() == this) releaseMouse();
    marker_ = QRect();
    viewport()->update();
}

void CDragHeaderCtrl::paintEvent(QPaintEvent* event) {
    QHeaderView::paintEvent(event);
    if (!dragging_ || marker_.isNull()) return;
    // The drop marker: a triangle pointing down at the bottom edge.
    QPainter p(viewport());
    const int h = height();
    const int x0 = marker_.left() + 1 + h / 4;
    QPainterPath path;
    path.moveTo(x0, h);
    path.lineTo(x0 - h / 4, h / 2);
    path.lineTo(x0 + h / 4, h / 2);
    path.closeSubpath();
    p.fillPath(path, palette().windowText());
}

CListGridCtrl::CListGridCtrl(QWidget* parent) : QTreeView(parent), header_(new CDragHeaderCtrl(this)) {
    setHeader(header_);
    header_->SetDropCallback([this](int from, int drop) { MoveColumn(from, drop); });
    setRootIsDecorated(false);
    setItemsExpandable(false);
    // The view measures one row and uses that height for all, which spares it measuring each row
    // but rules out rows of differing height.
    setUniformRowHeights(true);
    setTextElideMode(Qt::ElideRight);
}

// Returns the former type whether or not the new one is taken; a value above 2 changes nothing.
int CListGridCtrl::SetHighlightType(int type) {
    const int was = highlightType_;
    if (type > 2) return was;
    highlightType_ = type;
    viewport()->update();
    return was;
}

void CListGridCtrl::MoveColumn(int from, int to) {
    const int n = header_->count();
    if (from < 0 || from >= n || to < 0 || to > n) return;
    // The model's columns stay; the header shows them in the new order.
    const int place = to > from ? to - 1 : to;
    if (place != from) header_->moveSection(from, place);
    viewport()->update();
}

namespace { namespace PX_UNIT_ID {

QIcon iconOf(const QModelIndex& cell) { return cell.data(Qt::DecorationRole).value<QIcon>(); }

int columnCountOf(const QAbstractItemModel* model) { return model ? model->columnCount() : 0; }

}}  // namespace

// Gives the area to highlight, starting after the label's icon if it has one. Type 0 covers just
// the label text, type 1 runs to the right edge of the last shown column, and type 2 goes on to
// the edge of the viewport.
QRect CListGridCtrl::HighlightRect(const QModelIndex& index) const {
    // The label is the column shown first.
    const QModelIndex label = index.siblingAtColumn(header_->logicalIndex(0));
    QRect row = visualRect(label);
    int right = 0;
    for (int c = 0; c < PX_UNIT_ID::columnCountOf(model()); ++c) right = std::max(right, visualRect(index.siblingAtColumn(c)).right());
    const int labelLeft = row.left() + (PX_UNIT_ID::iconOf(label).isNull() ? 0 : iconSize().width() + 2);
    switch (highlightType_) {
    case 0: {
        const int space = fontMetrics().horizontalAdvance(QLatin1Char(' '));
        // The two extra spaces leave room on either side of the text. With labelLeft 18, a text 40
        // wide and a space of 4, the end is 18 + 40 + 8 = 66, cut off at the label cell's edge if
        // that comes first.
        const int textRight = labelLeft + fontMetrics().horizontalAdvance(label.data().toString()) + 2 * space;
        return QRect(QPoint(labelLeft, row.top()), QPoint(std::min(row.right(), textRight), row.bottom()));
    }
    case 1:
        return QRect(QPoint(labelLeft, row.top()), QPoint(right, row.bottom()));
    case 2:
        return QRect(QPoint(labelLeft, row.top()), QPoint(std::max(right, viewport()->width() - 1), row.bottom()));
    default:
        return QRect(QPoint(labelLeft, row.top()), row.bottomRight());
    }
}

int CListGridCtrl::sizeHintForColumn(int column) const {
    const int offset = 2 * fontMetrics().horizontalAdvance(QLatin1Char(' '));
    int widest = 0;
    const QAbstractItemModel* rows = model();
    for (int r = 0; rows && r < rows->rowCount(); ++r) {
        const QModelIndex cell = rows->index(r, column);
        // Matches the margins drawRow takes off: offset on both sides, so text 40 wide with a
        // space of 4 needs 40 + 16 = 56. Smaller values here would make drawRow elide text in a
        // column sized to its contents. Every row is read, so the cost grows with the model.
        int w = fontMetrics().horizontalAdvance(cell.data().toString()) + 2 * offset;
        if (column == header_->logicalIndex(0) && !PX_UNIT_ID::iconOf(cell).isNull()) w += iconSize().width() + 2;
        widest = std::max(widest, w);
    }
    return widest;
}

void CListGridCtrl::drawRow(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    if (!index.isValid()) return;
    painter->save();
    const bool highlighted =
        selectionModel()->isSelected(index.siblingAtColumn(0)) && (hasFocus() || showSelectionAlways_);
    const QRect hl = HighlightRect(index);
    const QPalette& pal = palette();
    painter->fillRect(option.rect, pal.base());
    if (highlighted) painter->fillRect(hl, pal.highlight());
    const int offset = 2 * fontMetrics().horizontalAdvance(QLatin1Char(' '));
    const int labelColumn = header_->logicalIndex(0);
    for (int c = 0; c < PX_UNIT_ID::columnCountOf(model()); ++c) {
        const QModelIndex at = index.siblingAtColumn(c);
        QRect cell = visualRect(at);
        // Hidden columns have an empty rectangle and are skipped.
        if (cell.isEmpty()) continue;
        painter->setClipRect(cell);
        // Type 0 fills only behind the label, so the other columns must keep the normal text
        // colour to stay readable on the base background.
        const bool inHighlight = highlighted && (highlightType_ != 0 || c == labelColumn);
        painter->setPen(inHighlight ? pal.color(QPalette::HighlightedText) : pal.color(QPalette::Text));
        const QIcon icon = c == labelColumn ? PX_UNIT_ID::iconOf(at) : QIcon();
        if (!icon.isNull()) {
            const QRect iconRect(cell.left(), cell.top() + (cell.height() - iconSize().height()) / 2,
                                 iconSize().width(), iconSize().height());
            icon.paint(painter, iconRect);
            cell.setLeft(iconRect.right() + 2);
        }
        const QString text = at.data().toString();
        if (text.isEmpty()) continue;
        const QRect textRect =
            c == labelColumn ? cell.adjusted(offset / 2, 0, -offset, 0) : cell.adjusted(offset, 0, -offset, 0);
        Qt::Alignment align = Qt::AlignLeft;
        const QVariant a = at.data(Qt::TextAlignmentRole);
        // Only the horizontal part of the model's alignment is used; text is centred vertically
        // whatever the model asks for.
        if (a.isValid()) align = Qt::Alignment(a.toInt()) & Qt::AlignHorizontal_Mask;
        painter->drawText(textRect, int(align | Qt::AlignVCenter | Qt::TextSingleLine),
                          fontMetrics().elidedText(text, Qt::ElideRight, textRect.width()));
    }
    // The clip still covers the last painted cell and would cut off a focus frame that spans
    // several columns.
    painter->setClipping(false);
    if (hasFocus() && currentIndex().isValid() && currentIndex().row() == index.row()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = hl;
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, painter, this);
    }
    painter->restore();
}

void CListGridCtrl::focusInEvent(QFocusEvent* event) {
    QTreeView::focusInEvent(event);
    // The highlight and the focus frame in drawRow both depend on hasFocus(), so a focus change
    // affects all selected rows, not just the current one.
    viewport()->update();
}

void CListGridCtrl::focusOutEvent(QFocusEvent* event) {
    QTreeView::focusOutEvent(event);
    viewport()->update();
}
