// A report list over a model that paints whole rows in the selection colours and ends
// every cell that is too long with an ellipsis, with a header on which the user can drag a
// column to a new place (when the owner allows it). The Repeater module lists its interval timers
// in one, with the row highlight from the label's left edge and column dragging off.
#pragma once

#include <QHeaderView>
#include <QRect>
#include <QTreeView>

#include <functional>
#include <vector>

class CDragHeaderCtrl : public QHeaderView {
    Q_OBJECT
public:
    // Called with (from column, drop column) when a drag ends on a new place.
    using DropCallback = std::function<void(int from, int drop)>;

    explicit CDragHeaderCtrl(QWidget* parent = nullptr);
    CDragHeaderCtrl(DropCallback callback, QWidget* parent);

    // Sets the drag flag and returns its previous value.
    bool EnableDrag(bool enable);
    void SetDropCallback(DropCallback callback) { callback_ = std::move(callback); }

    bool IsDragging() const { return dragging_; }
    bool IsPressPending() const { return pressPending_; }
    int DropColumn() const { return dropColumn_; }
    const QRect& MarkerRect() const { return marker_; }
    bool HoldsWidths() const { return !widths_.empty(); }
    // The drop column for a cursor at x: the first item whose span holds x, 0 at or left
    // of 0, the item count right of the last item; *left gets that place's left edge.
    int DropColumnAt(int x, int* left) const;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void endDrag();

    bool dragEnabled_ = false;
    bool pressPending_ = false;
    bool dragging_ = false;
    std::vector<int> widths_;  // taken when a drag starts, in visual order
    int fromColumn_ = -1;
    int dropColumn_ = -1;
    QRect marker_;
    DropCallback callback_;
};

class CListGridCtrl : public QTreeView {
    Q_OBJECT
public:
    explicit CListGridCtrl(QWidget* parent = nullptr);

    // 0: column 0's label, cut to its text; 1: the row from the label's left edge;
    // 2: as 1, to the right edge of the list; above 2 ignored. Returns the previous type.
    int SetHighlightType(int type);
    int HighlightType() const { return highlightType_; }
    bool EnableColumnDrag(bool enable) { return header_->EnableDrag(enable); }
    CDragHeaderCtrl* DragHeader() const { return header_; }
    // Moves the column at place from to place to (the header's drop; places count from
    // the left as the list shows them): its head, width and every row's cell go along.
    void MoveColumn(int from, int to);
    // Whether the selection shows while the list has no focus (the style bit).
    void SetShowSelectionAlways(bool always) { showSelectionAlways_ = always; viewport()->update(); }

    // The rectangle the highlight of the row of index fills, in viewport coordinates.
    QRect HighlightRect(const QModelIndex& index) const;

protected:
    // The widest cell as drawItem paints it: the text between its margins.
    int sizeHintForColumn(int column) const override;
    void drawRow(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    CDragHeaderCtrl* header_;
    int highlightType_ = 2;
    bool showSelectionAlways_ = true;
};
