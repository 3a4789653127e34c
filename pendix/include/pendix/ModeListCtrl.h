// The mode list of the main window: one row per watch mode in watch order, with the
// columns In Watch (a check mark), Mode (icon and name) and Send Data (a check mark for
// Time of Day and Options, the count of entries to send for the organiser modes). It
// paints every cell itself, shows a tip per cell, and lets the user reorder the modes
// by dragging. Row 0 is always Time of Day: it is never dragged and nothing lands above
// it. The main window does the toggling and the commands.
#pragma once

#include <QHeaderView>
#include <QImage>
#include <QPointer>
#include <QTimer>
#include <QTreeWidget>

#include <vector>

class CMain;
class QLabel;

// The two-line header ("In\nWatch", "Mode", "Send\nData"), drawn as push buttons.
class CModeListHeader : public QHeaderView {
    Q_OBJECT
public:
    explicit CModeListHeader(QWidget* parent = nullptr);

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;
    QSize sectionSizeFromContents(int logicalIndex) const override;
    void mousePressEvent(QMouseEvent* event) override;
};

class CModeListCtrl : public QTreeWidget {
    Q_OBJECT
public:
    enum Column { ColInWatch = 0, ColMode = 1, ColSendData = 2 };
    // Check pictures by index: not set, set, always set (row 0).
    enum Check { CheckOff = 0, CheckOn = 1, CheckLocked = 2 };
    // Width below which a column cannot be made.
    static constexpr int kMinColumnWidth = 25;
    static constexpr int kScrollIntervalMs = 160;
    static constexpr int kIconSize = 32;

    explicit CModeListCtrl(QWidget* parent = nullptr);
    ~CModeListCtrl() override;

    void SetLanguageOffset(int offset) { languageOffset_ = offset; }
    int LanguageOffset() const { return languageOffset_; }
    // Once, after the columns are in: the list font and the owner-drawn header.
    void SetupFonts();
    // The main window's 32 x 32 mode images (built-in modes first).
    void SetImageList(const std::vector<QImage>* images) { images_ = images; }
    // The check pictures (icons 240, 239 and 304).
    void SetCheckImages(const std::vector<QImage>& checks) { checks_ = checks; }

    // Rows.
    int GetItemCount() const { return topLevelItemCount(); }
    // Inserts an empty row at row (at the end when row is out of range); returns it.
    int InsertRow(int row);
    void DeleteRow(int row);
    void DeleteAllRows();
    // Writes a row from its record: the name, the icon index, the record as the row's
    // data and, for every type but 0, 4, 11 and 12, the count text.
    int SetModeItem(int row, CMain* mode);
    CMain* GetMode(int row) const;
    // The selected row, or -1.
    int GetSelectedRow() const;
    // The row that is both focused and selected, or -1.
    int GetFocusedSelectedRow() const;
    // Selects and focuses the row and scrolls it into view.
    void SelectRow(int row);
    int ColumnWidth(int column) const { return columnWidth(column); }
    // The row under a point of the list's viewport, or -1.
    int RowAt(const QPoint& viewportPos) const;
    // The tip of the cell under a viewport point ("" for none), as the list shows it.
    std::string TipAt(const QPoint& viewportPos) const;
    // What the list paints for one cell (tests compare it with their expectations).
    QImage RenderCell(int row, int column) const;

    // Drag and drop, also driven by tests: a drag starts only on rows above 0.
    bool BeginDrag(int row, const QPoint& viewportPos);
    void DragMove(const QPoint& viewportPos);
    // Ends the drag; moves the row when the point is a valid target. True when moved.
    bool Drop(const QPoint& viewportPos);
    void CancelDrag();
    bool IsDragging() const { return dragging_; }
    int DraggedRow() const { return draggedRow_; }
    bool IsScrollTimerRunning() const { return scrollTimer_.isActive(); }
    // The row index that a drop at the point would give the dragged mode; -1 when the
    // point is no valid target.
    int DropIndexAt(const QPoint& viewportPos) const;
    // One step of the auto-scroll timer at the point.
    void ScrollStep(const QPoint& viewportPos);

signals:
    // A row became selected and focused.
    void rowSelected(int row);
    // Mouse notifications with viewport positions, and key presses on the list.
    void clicked(const QPoint& viewportPos);
    void doubleClicked(const QPoint& viewportPos);
    void rightClicked(const QPoint& viewportPos);
    void keyDown(int key);
    // A drag moved a row: the order of the rows changed.
    void orderChanged();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    bool viewportEvent(QEvent* event) override;

private:
    friend class CModeListDelegate;
    void PaintCell(QPainter& p, const QRect& cell, int row, int column, bool selected) const;
    void OnCurrentChanged();
    void StartScrollTimerIfNeeded(const QPoint& viewportPos);
    void OnScrollTimer();
    int HalfRow() const;
    QImage DragImage(int row) const;

    int languageOffset_ = 0;
    const std::vector<QImage>* images_ = nullptr;
    std::vector<QImage> checks_;
    QTimer scrollTimer_;
    int draggedRow_ = -1;
    bool dragging_ = false;
    QPoint dragHotSpot_;
    QPoint lastDragPos_;
    QLabel* dragImage_ = nullptr;
    // Mouse state between press and release.
    QPoint pressPos_;
    int pressRow_ = -1;
    bool pressed_ = false;
    bool skipNextRelease_ = false;
};
