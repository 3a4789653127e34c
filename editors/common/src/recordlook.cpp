#include "editorcommon/recordlook.h"

#include <QIcon>
#include <QPainter>
#include <QTreeView>

#include <algorithm>

namespace px::module {

ColorRowDelegate::ColorRowDelegate(QTreeView* view) : ColumnFitDelegate(view), view_(view) {}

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

void ColorRowDelegate::SetPictureColumn(int column, int pictureX, int textX) {
    pictureColumn_ = column;
    pictureX_ = pictureX;
    textX_ = textX;
    view_->viewport()->update();
}

ColorRowDelegate::Colours ColorRowDelegate::RowColours(bool selected) const {
    const QPalette& pal = view_->palette();
    if (selected && view_->hasFocus()) return {pal.color(QPalette::Highlight), pal.color(QPalette::HighlightedText)};
    return {pal.color(selected ? QPalette::Button : QPalette::Base), pal.color(QPalette::Text)};
}

void ColorRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    painter->save();
    const bool selected = option.state & QStyle::State_Selected;
    const bool focused = view_->hasFocus();
    const Colours colours = RowColours(selected);
    QColor textColor = colours.text;
    // The cell runs the column's whole width, whatever the cell's own rectangle.
    QRect cell = option.rect;
    cell.setWidth(view_->columnWidth(index.column()));
    painter->fillRect(cell, colours.background);
    if (red_ && red_(index)) textColor = QColor(255, 0, 0);
    const QString text = index.data(Qt::DisplayRole).toString();
    if (index.column() == pictureColumn_) {
        const QSize box = view_->iconSize();
        const QIcon picture = index.data(Qt::DecorationRole).value<QIcon>();
        if (!picture.isNull())
            painter->drawPixmap(QRect(cell.left() + pictureX_, cell.top(), box.width(), box.height()),
                                picture.pixmap(box));
        const QRect inner(cell.left() + textX_, cell.top(), std::max(0, cell.width() - textX_), cell.height());
        painter->setPen(textColor);
        painter->setFont(option.font);
        painter->drawText(inner, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                          option.fontMetrics.elidedText(text, Qt::ElideRight, inner.width()));
    } else if (index.column() != checkColumn_) {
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
