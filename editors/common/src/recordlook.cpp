#include "editorcommon/recordlook.h"

#include <QPainter>
#include <QTreeView>

namespace px::module {

ColorRowDelegate::ColorRowDelegate(QTreeView* view) : QStyledItemDelegate(view), view_(view) {}

void ColorRowDelegate::SetCheckColumn(int column, const QPixmap& plain, const QPixmap& focused) {
    checkColumn_ = column;
    plain_ = plain;
    focused_ = focused;
    view_->viewport()->update();
}

void ColorRowDelegate::SetStatePictures(QVector<QPixmap> pictures) {
    states_ = std::move(pictures);
    view_->viewport()->update();
}

void ColorRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    painter->save();
    const QPalette& pal = view_->palette();
    const bool selected = option.state & QStyle::State_Selected;
    const bool focused = view_->hasFocus();
    QColor background = pal.color(QPalette::Base);
    QColor textColor = pal.color(QPalette::Text);
    if (selected && focused) {
        background = pal.color(QPalette::Highlight);
        textColor = pal.color(QPalette::HighlightedText);
    } else if (selected) {
        background = pal.color(QPalette::Button);
    }
    // The cell runs the column's whole width, whatever the cell's own rectangle.
    QRect cell = option.rect;
    cell.setWidth(view_->columnWidth(index.column()));
    painter->fillRect(cell, background);
    if (red_ && red_(index)) textColor = QColor(255, 0, 0);
    const QString text = index.data(Qt::DisplayRole).toString();
    if (index.column() != checkColumn_) {
        QRect inner = cell.adjusted(2, 0, -2, 0);
        const int state = index.column() == 0 && !states_.isEmpty() ? index.data(StateRole).toInt() : 0;
        if (state > 0 && state <= states_.size()) {
            const QPixmap& picture = states_[state - 1];
            painter->drawPixmap(inner.left(), inner.top() + (inner.height() - picture.height()) / 2, picture);
            inner.setLeft(inner.left() + picture.width() + 2);
        }
        painter->setPen(textColor);
        painter->setFont(option.font);
        const QString shown = option.fontMetrics.elidedText(text, Qt::ElideRight, inner.width());
        painter->drawText(inner, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine, shown);
    } else if (text == QLatin1String("1")) {
        const QPixmap& picture = selected && focused ? focused_ : plain_;
        if (!picture.isNull()) painter->drawPixmap(cell.left() + 5, cell.top(), picture);
    }
    painter->restore();
}

}  // namespace px::module
