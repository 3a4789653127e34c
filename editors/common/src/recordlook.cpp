/*
 * Paints the cells of a tree view: row colours that follow selection and focus, state pictures,
 * icons, text and a column of check pictures. layoutOf works out the positions inside a cell;
 * paint draws by them and paintedRoom reports the width they use up, so the two must keep to the
 * same numbers. The setters store their values and ask the viewport to repaint.
 */
#include "editorcommon/recordlook.h"

#include <QIcon>
#include <QPainter>
#include <QStyle>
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
    // A selected row has the highlight colours only while the view has the focus; otherwise it
    // turns to the button colour with normal text.
    if (selected && view_->hasFocus()) return {pal.color(QPalette::Highlight), pal.color(QPalette::HighlightedText)};
    return {pal.color(selected ? QPalette::Button : QPalette::Base), pal.color(QPalette::Text)};
}

QSize ColorRowDelegate::pictureBox() const {
    const QSize box = view_->iconSize();
    // An icon size set on the view wins; without one, the style's small icon size gives a square.
    if (box.isValid()) return box;
    const int side = view_->style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, view_);
    return {side, side};
}

ColorRowDelegate::Layout ColorRowDelegate::layoutOf(const QModelIndex& index) const {
    Layout l;
    const int column = index.column();
    // Tested first, so this column wins if it is also the check column. The text starts at textX_
    // whether or not the row has a picture, which keeps the column aligned.
    if (column == pictureColumn_) {
        l.picture = index.data(Qt::DecorationRole).value<QIcon>();
        l.pictureLeft = pictureX_;
        l.lead = textX_;
        return l;
    }
    if (column == checkColumn_) {
        l.kind = Layout::Check;
        return l;
    }
    l.lead = l.trail = 2;
    // States show in column 0 only and count from 1, so state 2 takes states_[1]; zero, a negative
    // number or one past the end shows no picture.
    const int state = column == 0 && !states_.isEmpty() ? index.data(StateRole).toInt() : 0;
    if (state > 0 && state <= states_.size()) {
        l.state = states_[state - 1];
        l.lead += l.state.width() + 2;
    }
    l.picture = index.data(Qt::DecorationRole).value<QIcon>();
    // Each picture moves the text right by its width plus 2. With a state picture and an icon box
    // both 16 wide, lead goes 2, 20, 38 and the icon starts at 20.
    if (!l.picture.isNull()) {
        l.pictureLeft = l.lead;
        l.lead += pictureBox().width() + 2;
    }
    return l;
}

ColumnFitDelegate::PaintedRoom ColorRowDelegate::paintedRoom(const QModelIndex& index) const {
    const Layout l = layoutOf(index);
    if (l.kind == Layout::Check) {
        // A "1" shows as its picture, anything else as nothing.
        const bool one = index.data(Qt::DisplayRole).toString() == QLatin1String("1");
        // The wider picture counts, so the measure stays the same when the focus changes; the 5 is
        // the left offset paint uses.
        const int picture = std::max(plain_.width(), focused_.width());
        return {one && picture > 0 ? 5 + picture : 0, false};
    }
    return {l.lead + l.trail, true};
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
    // Overrides the row's text colour, on a selected row too; red_ may be unset.
    if (red_ && red_(index)) textColor = QColor(255, 0, 0);
    const QString text = index.data(Qt::DisplayRole).toString();
    const Layout l = layoutOf(index);
    if (l.kind == Layout::Text) {
        // A picture taller than the row stays in its own row.
        painter->setClipRect(cell);
        auto middle = [&cell](int height) { return cell.top() + (cell.height() - height) / 2; };
        if (!l.state.isNull()) painter->drawPixmap(cell.left() + 2, middle(l.state.height()), l.state);
        if (index.column() == pictureColumn_ && !l.picture.isNull()) {
            // Here the icon is stretched to the whole box from the cell's top; in other columns it
            // keeps the size it comes in and is centred vertically.
            const QSize box = pictureBox();
            painter->drawPixmap(QRect(cell.left() + l.pictureLeft, cell.top(), box.width(), box.height()), l.picture.pixmap(box));
        } else if (!l.picture.isNull()) {
            const QPixmap picture = l.picture.pixmap(pictureBox());
            painter->drawPixmap(cell.left() + l.pictureLeft, middle(picture.height()), picture);
        }
        // Cut exactly where the measure (paintedRoom) says the text no longer fits.
        const QRect inner(cell.left() + l.lead, cell.top(), std::max(0, cell.width() - l.lead - l.trail), cell.height());
        painter->setPen(textColor);
        painter->setFont(option.font);
        painter->drawText(inner, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                          option.fontMetrics.elidedText(text, Qt::ElideRight, inner.width()));
    } else if (text == QLatin1String("1")) {
        const QPixmap& picture = selected && focused ? focused_ : plain_;
        if (!picture.isNull()) painter->drawPixmap(cell.left() + 5, cell.top(), picture);
    }
    painter->restore();
}

}  // namespace px::module
