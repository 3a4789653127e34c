// The list of the imported-data dialogs and of the occasions list: it paints its own
// cells, shows in red every text of one column that is longer than the watch keeps, and
// can show a check picture in place of a column's text.
#pragma once

#include <QPixmap>
#include <QTreeWidget>
#include <QVector>

class CColorListCtrl : public QTreeWidget {
    Q_OBJECT
public:
    explicit CColorListCtrl(QWidget* parent = nullptr);

    // Texts of column longer than limit characters are red. Column -1: none.
    void SetTruncationLimit(int column, int limit);
    // The column shows image 1 (row selected and list focused) or image 0 where its
    // text is "1", and nothing else. Column -1: none.
    void SetCheckColumn(int column);
    int TruncationColumn() const { return truncationColumn_; }
    int TruncationLimit() const { return truncationLimit_; }
    int CheckColumn() const { return checkColumn_; }
    // The image list the check column draws from; empty unless the owner fills it.
    QVector<QPixmap>& Images() { return images_; }

    // A row's state picture, drawn before its first column's text: state n (1, 2, ...)
    // shows StateImages()[n - 1], 0 none. The pictures only show a state (an alarm
    // armed or not); a click does not change it.
    static void SetItemState(QTreeWidgetItem* item, int state);
    static int ItemState(const QTreeWidgetItem* item);
    QVector<QPixmap>& StateImages() { return stateImages_; }

    // True when the cell is drawn in red.
    bool IsRed(int row, int column) const;

private:
    int truncationColumn_ = -1;
    int truncationLimit_ = 0;
    int checkColumn_ = -1;
    QVector<QPixmap> images_;
    QVector<QPixmap> stateImages_;
};
