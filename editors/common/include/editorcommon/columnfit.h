// Fitting a record list's columns to their rows at full stores.
//
// What the code below on Qt's item-view internals (a delegate's size hint during a fit,
// the view's delayed layout) saves, as bench/recordlist measures one column of 32,768
// rows (Release build, CPU time, on a shared 8-core machine): the plain QTreeView's own
// fit (resizeColumnToContents) takes 16 ms, a FittingView with its ColumnFitDelegate 5 ms
// for the same width; a plain fit that weighs every row (the header's resize precision -1)
// takes 490 ms and QFontMetrics over every text 330 ms, and both come out at other widths
// than the view's, which weighs up to a thousand rows around those shown. A dialog fits
// each of its columns at every open and after every import.
#pragma once

#include <QApplication>
#include <QFontMetricsF>
#include <QHash>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTreeView>

#include <algorithm>
#include <cmath>
#include <deque>
#include <optional>
#include <unordered_map>

namespace px::module {

// The delegate of a record view whose columns are fitted to their rows: while the view
// measures a column (resizeColumnToContents, a double click on a header divider) it shapes
// a row's text only when the text could be wider than the widest row measured so far in
// that column, so the column comes out as wide as without it, row for row the same rows
// weighed, at a fraction of the work. Everywhere else it is QStyledItemDelegate.
class ColumnFitDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        if (const PaintedRoom room = paintedRoom(index); room.beside >= 0 && !index.data(Qt::SizeHintRole).isValid())
            return paintedSize(option, index, room);
        if (!fitting_ || index.data(Qt::SizeHintRole).isValid()) return QStyledItemDelegate::sizeHint(option, index);
        // As QStyledItemDelegate::sizeHint measures, but a row no wider than the widest so
        // far is left out, and a text measured before in the same look is not shaped again.
        QStyleOptionViewItem opt = option;
        initStyleOption(&opt, index);
        const QWidget* widget = opt.widget;
        QStyle* style = widget ? widget->style() : QApplication::style();
        if (!fontKnown_) {
            font_ = opt.font;
            metrics_.emplace(font_);
            fontKnown_ = true;
        }
        if (opt.font != font_) return style->sizeFromContents(QStyle::CT_ItemViewItem, &opt, QSize(), widget);
        Look& look = lookOf(opt, style);
        if (const double bound = widthBound(opt, look); bound >= 0 && bound <= widest_)
            return {0, 0};  // leaves the column's width as it is
        auto known = look.widths.find(opt.text);
        if (known == look.widths.end())
            known = look.widths.insert(opt.text,
                                       style->sizeFromContents(QStyle::CT_ItemViewItem, &opt, QSize(), widget).width());
        widest_ = std::max(widest_, *known);
        return {*known, 0};
    }

    // The view measures one column between the two; nothing else asks for a size then.
    void beginFit() const {
        fitting_ = true;
        widest_ = 0;
        fontKnown_ = false;
        looks_.clear();
        advances_.clear();
        painted_.clear();
    }
    void endFit() const { fitting_ = false; }

protected:
    // The room a delegate that paints its rows itself gives a row beside its text, and
    // whether it paints the text: the row is then measured as it is painted (that room and
    // the text's own width in the view's font), not as the style would lay it out, so a
    // column fitted to its rows, or checked against them, shows every text whole. A
    // negative room: the style's measure.
    struct PaintedRoom {
        int beside = -1;
        bool text = true;
    };
    virtual PaintedRoom paintedRoom(const QModelIndex&) const { return {}; }

private:
    QSize paintedSize(const QStyleOptionViewItem& option, const QModelIndex& index, PaintedRoom room) const {
        // Rows are as high as the style makes them; a fit weighs widths only.
        const int height = fitting_ ? 0 : paintedHeight(option, index, room);
        const QString text = room.text ? index.data(Qt::DisplayRole).toString() : QString();
        if (text.isEmpty()) return {room.beside, height};
        if (!fitting_) return {room.beside + textWidth(option.font, text), height};
        if (!fontKnown_) {
            font_ = option.font;
            metrics_.emplace(font_);
            fontKnown_ = true;
        }
        if (option.font != font_) return {room.beside + textWidth(option.font, text), height};
        if (const double bound = textBound(text); bound >= 0 && room.beside + bound <= widest_) return {0, 0};
        auto known = painted_.find(text);
        if (known == painted_.end()) known = painted_.insert(text, textWidth(font_, text));
        widest_ = std::max(widest_, room.beside + *known);
        return {room.beside + *known, height};
    }

    // The style's height of a row painted on one line: the same for every row of one room
    // (the same pictures beside its text) in one font and picture size, so asked of the
    // style once for them, not once a row.
    int paintedHeight(const QStyleOptionViewItem& option, const QModelIndex& index, PaintedRoom room) const {
        if (option.font != heightFont_ || option.decorationSize != heightPicture_) {
            heights_.clear();
            heightFont_ = option.font;
            heightPicture_ = option.decorationSize;
        }
        auto known = heights_.find(room.beside);
        if (known == heights_.end())
            known = heights_.emplace(room.beside, QStyledItemDelegate::sizeHint(option, index).height()).first;
        return known->second;
    }

    // The least whole width at which the text is drawn without being cut with an ellipsis.
    static int textWidth(const QFont& font, const QString& text) {
        return static_cast<int>(std::ceil(QFontMetricsF(font).horizontalAdvance(text)));
    }

    // What besides its text sets a row's width, the width without text and the widths of
    // the texts measured.
    struct Look {
        int features;
        QSize decoration;
        int alignment, decorationPosition, decorationAlignment;
        int bare;
        QHash<QString, int> widths;
    };

    Look& lookOf(const QStyleOptionViewItem& opt, QStyle* style) const {
        const int features = static_cast<int>(opt.features);
        const int alignment = static_cast<int>(opt.displayAlignment);
        const int position = static_cast<int>(opt.decorationPosition);
        const int decorationAlignment = static_cast<int>(opt.decorationAlignment);
        for (Look& look : looks_)
            if (look.features == features && look.decoration == opt.decorationSize && look.alignment == alignment &&
                look.decorationPosition == position && look.decorationAlignment == decorationAlignment)
                return look;
        QStyleOptionViewItem bare = opt;
        bare.text.clear();
        const int width = style->sizeFromContents(QStyle::CT_ItemViewItem, &bare, QSize(), opt.widget).width();
        looks_.push_back({features, opt.decorationSize, alignment, position, decorationAlignment, width, {}});
        return looks_.back();
    }

    // More than the row's width can be (its text at half as wide again as its characters'
    // own widths, on the room the row takes without text); -1 where that is not sure (no
    // text, tabs and breaks, characters outside the first plane).
    double widthBound(const QStyleOptionViewItem& opt, const Look& look) const {
        if (!(opt.features & QStyleOptionViewItem::HasDisplay)) return -1;
        const double text = textBound(opt.text);
        return text < 0 ? -1 : look.bare + text;
    }
    double textBound(const QString& shown) const {
        if (shown.isEmpty()) return -1;
        double text = 0;
        for (const QChar c : shown) {
            if (c.unicode() < 0x20 || c.isSurrogate()) return -1;
            auto [at, added] = advances_.try_emplace(c.unicode(), 0.0);
            if (added) at->second = metrics_->horizontalAdvance(c);
            text += at->second;
        }
        return std::ceil(text * 1.5) + 4;
    }

    mutable bool fitting_ = false;
    mutable int widest_ = 0;
    mutable bool fontKnown_ = false;
    mutable QFont font_;
    mutable std::optional<QFontMetricsF> metrics_;
    mutable std::deque<Look> looks_;
    mutable std::unordered_map<char16_t, double> advances_;
    mutable QHash<QString, int> painted_;  // texts' widths in a fit, painted rows
    mutable std::unordered_map<int, int> heights_;  // painted rows' heights by their room
    mutable QFont heightFont_;
    mutable QSize heightPicture_;
};

// A record view that fits its columns through a ColumnFitDelegate (its delegate for the
// column, or the view's): the rows are laid out before the measuring, so that no row's
// height is asked for while the delegate weighs widths only.
template <typename View = QTreeView>
class FittingView : public View {
public:
    using View::View;
    int sizeHintForColumn(int column) const override {
        const auto* fit = dynamic_cast<const ColumnFitDelegate*>(this->itemDelegateForColumn(column));
        if (!fit) fit = dynamic_cast<const ColumnFitDelegate*>(this->itemDelegate());
        if (!fit) return View::sizeHintForColumn(column);
        const_cast<FittingView*>(this)->executeDelayedItemsLayout();
        fit->beginFit();
        const int width = View::sizeHintForColumn(column);
        fit->endFit();
        return width;
    }
};

}  // namespace px::module
