// The coloured list over a record-list model: the look of the imported-data dialogs and
// of the read-back pages. Every text of one column that is longer than the watch keeps
// shows in red, a row can show a state picture before its first text (the model answers
// StateRole in column 0), and a column can show a check picture in place of its text.
// The rows are the model's; the list only paints them (px::module::ColorRowDelegate).
#pragma once

#include <QPixmap>
#include <QString>
#include <QTreeView>
#include <QVector>

namespace px::module {
class ColorRowDelegate;
}

class CColorListView : public QTreeView {
    Q_OBJECT
public:
    // The role of a row's state picture in column 0: n (1, 2, ...) shows the nth state
    // picture, 0 none. The pictures only show a state (an alarm armed or not); a click
    // does not change it.
    static const int StateRole;

    explicit CColorListView(QWidget* parent = nullptr);

    // Texts of column longer than limit characters are red. Column -1: none.
    void SetTruncationLimit(int column, int limit);
    // The column shows `focused` (row selected and list focused) or `plain` where its text
    // is "1", and nothing else. Column -1: none.
    void SetCheckColumn(int column, const QPixmap& plain = {}, const QPixmap& focused = {});
    void SetStatePictures(QVector<QPixmap> pictures);
    int TruncationColumn() const { return truncationColumn_; }
    int TruncationLimit() const { return truncationLimit_; }
    int CheckColumn() const;

    // How many rows the model gives, and the text of a cell as it shows.
    int RowCount() const;
    QString Text(int row, int column) const;
    // True when the cell is drawn in red.
    bool IsRed(int row, int column) const;

private:
    px::module::ColorRowDelegate* look_;
    int truncationColumn_ = -1;
    int truncationLimit_ = 0;
};
