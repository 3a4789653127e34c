// How the coloured lists paint a cell, shared by the list over its own items and the one
// over a record-list model: the cell runs the column's whole width, a selected row is
// highlighted only while the list has the focus (grey without it), a text longer than
// the watch keeps is red, a state picture goes before the first column's text, and the
// check column shows a picture in place of the text "1".
#pragma once

#include <QPainter>
#include <QStyledItemDelegate>

namespace px::colorcells {

// The role of a row's state picture (1, 2, ...; 0 none) in its first column.
constexpr int kStateRole = Qt::UserRole + 0x100;

// List answers palette(), hasFocus(), columnWidth(column), IsRed(row, column),
// CheckColumn(), Images() and StateImages().
template <typename List>
class Delegate : public QStyledItemDelegate {
public:
    explicit Delegate(List* list) : QStyledItemDelegate(list), list_(list) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        painter->save();
        const QPalette& pal = list_->palette();
        const bool selected = option.state & QStyle::State_Selected;
        const bool focused = list_->hasFocus();
        QColor background = pal.color(QPalette::Base);
        QColor textColor = pal.color(QPalette::Text);
        if (selected && focused) {
            background = pal.color(QPalette::Highlight);
            textColor = pal.color(QPalette::HighlightedText);
        } else if (selected) {
            background = pal.color(QPalette::Button);
        }
        // The cell runs the column's whole width, whatever the item's own rectangle.
        QRect cell = option.rect;
        cell.setWidth(list_->columnWidth(index.column()));
        painter->fillRect(cell, background);
        if (list_->IsRed(index.row(), index.column())) textColor = QColor(255, 0, 0);
        const QString text = index.data(Qt::DisplayRole).toString();
        if (index.column() != list_->CheckColumn()) {
            QRect inner = cell.adjusted(2, 0, -2, 0);
            const int state = index.column() == 0 ? index.data(kStateRole).toInt() : 0;
            if (state > 0 && state <= list_->StateImages().size()) {
                const QPixmap& picture = list_->StateImages()[state - 1];
                painter->drawPixmap(inner.left(), inner.top() + (inner.height() - picture.height()) / 2, picture);
                inner.setLeft(inner.left() + picture.width() + 2);
            }
            painter->setPen(textColor);
            painter->setFont(option.font);
            const QString shown = option.fontMetrics.elidedText(text, Qt::ElideRight, inner.width());
            painter->drawText(inner, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine, shown);
        } else if (text == QLatin1String("1")) {
            const int image = (selected && focused) ? 1 : 0;
            if (image < list_->Images().size()) painter->drawPixmap(cell.left() + 5, cell.top(), list_->Images()[image]);
        }
        painter->restore();
    }

private:
    List* list_;
};

}  // namespace px::colorcells
