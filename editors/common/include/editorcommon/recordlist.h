// The editors' record lists: one model over the dialog's records, one a row, shown in a
// QTreeView. The model holds pointers only (the records stay the dialog's or the store's)
// and asks the dialog's cell function for a cell when the view paints it, so a fill of
// tens of thousands of rows makes no text for rows nobody looks at and a row always shows
// its record as it is now. Whole-list changes (a fill, a sort, a deletion) are one reset;
// the helpers below keep the selection, the focused row and the scroll position across
// them, which a reset alone would drop.
#pragma once

#include <platform/codec.h>

#include <QAbstractItemView>
#include <QAbstractTableModel>
#include <QApplication>
#include <QFontMetricsF>
#include <QHash>
#include <QHeaderView>
#include <QItemSelection>
#include <QItemSelectionModel>
#include <QScrollBar>
#include <QString>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTreeView>
#include <QVariant>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace px::module {

template <typename T>
class RecordListModel : public QAbstractTableModel {
public:
    // What the row of record shows in column for role; an invalid value for none.
    using Cell = std::function<QVariant(const T& record, int column, int role)>;

    RecordListModel(int columns, Cell cell, QObject* parent = nullptr)
        : QAbstractTableModel(parent), cell_(std::move(cell)), headers_(static_cast<std::size_t>(columns)),
          tips_(static_cast<std::size_t>(columns)) {}

    int rowCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : static_cast<int>(rows_.size());
    }
    int columnCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : static_cast<int>(headers_.size());
    }
    QVariant data(const QModelIndex& index, int role) const override {
        const T* record = at(index.row());
        return record && index.column() >= 0 && index.column() < columnCount() ? cell_(*record, index.column(), role)
                                                                                 : QVariant();
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (orientation != Qt::Horizontal || section < 0 || section >= columnCount()) return {};
        if (role == Qt::DisplayRole) return headers_[static_cast<std::size_t>(section)];
        if (role == Qt::ToolTipRole && !tips_[static_cast<std::size_t>(section)].isEmpty())
            return tips_[static_cast<std::size_t>(section)];
        return {};
    }
    void setHeader(int column, const QString& text, const QString& tip = {}) {
        if (column < 0 || column >= columnCount()) return;
        headers_[static_cast<std::size_t>(column)] = text;
        tips_[static_cast<std::size_t>(column)] = tip;
        emit headerDataChanged(Qt::Horizontal, column, column);
    }

    // Columns anew (a list whose columns follow a choice made after it was built), without
    // headers; the rows stay.
    void setColumnCount(int columns) {
        beginResetModel();
        headers_.assign(static_cast<std::size_t>(columns), QString());
        tips_.assign(static_cast<std::size_t>(columns), QString());
        endResetModel();
    }

    const std::vector<T*>& rows() const { return rows_; }
    T* at(int row) const {
        return row >= 0 && row < static_cast<int>(rows_.size()) ? rows_[static_cast<std::size_t>(row)] : nullptr;
    }
    int rowOf(const T* record) const {
        const auto it = std::find(rows_.begin(), rows_.end(), record);
        return it == rows_.end() ? -1 : static_cast<int>(it - rows_.begin());
    }

    // The rows anew, in one step.
    void setRows(std::vector<T*> rows) {
        beginResetModel();
        rows_ = std::move(rows);
        endResetModel();
    }
    void insertRow(int row, T* record) {
        row = std::clamp(row, 0, rowCount());
        beginInsertRows({}, row, row);
        rows_.insert(rows_.begin() + row, record);
        endInsertRows();
    }
    // The row shows record in place of the one it showed (the caller's again); the row
    // keeps its place, selection and focus.
    void replaceRecord(int row, T* record) {
        if (!at(row)) return;
        rows_[static_cast<std::size_t>(row)] = record;
        refreshRow(row);
    }
    // Takes the row out; its record is the caller's again.
    T* takeRow(int row) {
        T* record = at(row);
        if (!record) return nullptr;
        beginRemoveRows({}, row, row);
        rows_.erase(rows_.begin() + row);
        endRemoveRows();
        return record;
    }
    // The record of that row changed: the view draws the row again.
    void refreshRow(int row) {
        if (row >= 0 && row < rowCount()) emit dataChanged(index(row, 0), index(row, columnCount() - 1));
    }
    void refreshAll() {
        if (!rows_.empty()) emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
    }

private:
    Cell cell_;
    std::vector<T*> rows_;
    std::vector<QString> headers_, tips_;
};

// A list of records, one a row: whole rows selected, several at once, never edited in
// place, sorted by the dialog itself from its header clicks. Rows are one line high, so
// placing a row (a selection's region, the focus) measures none above it.
inline void setUpRecordView(QTreeView* view) {
    view->setRootIsDecorated(false);
    view->setItemsExpandable(false);
    view->setUniformRowHeights(true);
    view->setAllColumnsShowFocus(true);
    view->setSelectionMode(QAbstractItemView::ExtendedSelection);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setContextMenuPolicy(Qt::CustomContextMenu);
    view->setSortingEnabled(false);
    view->header()->setSectionsClickable(true);
    view->header()->setSectionsMovable(false);
    view->header()->setStretchLastSection(false);
    view->header()->setMinimumSectionSize(1);  // a stored width of 10 stays 10
}

// Each row's selected flag, from the selection's ranges (a few, even with every row
// chosen); ranges may overlap, as a selection made in one step can hold them.
inline std::vector<char> selectedFlags(const QAbstractItemView* view) {
    std::vector<char> flags(static_cast<std::size_t>(std::max(0, view->model()->rowCount())));
    for (const QItemSelectionRange& range : view->selectionModel()->selection()) {
        if (!range.isValid() || range.parent().isValid()) continue;
        const int bottom = std::min(range.bottom(), static_cast<int>(flags.size()) - 1);
        for (int r = std::max(range.top(), 0); r <= bottom; ++r) flags[static_cast<std::size_t>(r)] = 1;
    }
    return flags;
}

// How many rows are selected, each counted once however many ranges hold it, without a
// walk over the rows: the dialogs count on every selection change.
inline int selectedRowCount(const QAbstractItemView* view) {
    std::vector<std::pair<int, int>> spans;
    for (const QItemSelectionRange& range : view->selectionModel()->selection())
        if (range.isValid() && !range.parent().isValid()) spans.emplace_back(range.top(), range.bottom());
    std::sort(spans.begin(), spans.end());
    int count = 0;
    int end = -1;  // the last row counted
    for (const auto& [top, bottom] : spans) {
        if (bottom <= end) continue;
        count += bottom - std::max(top, end + 1) + 1;
        end = bottom;
    }
    return count;
}

// The selected rows, top to bottom.
inline std::vector<int> selectedRows(const QAbstractItemView* view) {
    const std::vector<char> flags = selectedFlags(view);
    std::vector<int> rows;
    for (std::size_t r = 0; r < flags.size(); ++r)
        if (flags[r]) rows.push_back(static_cast<int>(r));
    return rows;
}

// Selects only that row, focuses it and makes it visible; none for a row not there.
inline void selectOnly(QAbstractItemView* view, int row) {
    view->selectionModel()->clearSelection();
    if (row < 0 || row >= view->model()->rowCount()) return;
    const QModelIndex index = view->model()->index(row, 0);
    view->selectionModel()->setCurrentIndex(index, QItemSelectionModel::Select | QItemSelectionModel::Rows);
    view->scrollTo(index);
}

// Selects the rows whose flag is set, in one selection change (one a row would have every
// change tell the dialog, which counts the whole selection each time).
inline void selectFlaggedRows(QAbstractItemView* view, const std::vector<char>& flags) {
    QAbstractItemModel* model = view->model();
    const int last = model->columnCount() - 1;
    const int count = std::min(static_cast<int>(flags.size()), model->rowCount());
    QItemSelection selection;
    for (int r = 0; r < count; ++r) {
        if (!flags[static_cast<std::size_t>(r)]) continue;
        int end = r;
        while (end + 1 < count && flags[static_cast<std::size_t>(end + 1)]) ++end;
        selection.select(model->index(r, 0), model->index(end, last));
        r = end;
    }
    if (!selection.isEmpty()) view->selectionModel()->select(selection, QItemSelectionModel::Select);
}

namespace detail {

// Puts rows in place of the ones the model holds, in one reset: the rows whose flag is set
// selected, focus on the row of that record (none for nullptr), the scroll position kept.
template <typename T>
void replaceRows(QAbstractItemView* view, RecordListModel<T>& model, std::vector<T*> rows,
                 const std::vector<char>& selected, const T* focus) {
    const int scroll = view->verticalScrollBar()->value();
    int focusRow = -1;
    for (std::size_t r = 0; focus && r < rows.size(); ++r)
        if (rows[r] == focus) {
            focusRow = static_cast<int>(r);
            break;
        }
    model.setRows(std::move(rows));
    selectFlaggedRows(view, selected);
    if (focusRow >= 0)
        view->selectionModel()->setCurrentIndex(model.index(focusRow, 0), QItemSelectionModel::NoUpdate);
    view->verticalScrollBar()->setValue(scroll);
}

}  // namespace detail

// Puts the rows in the order order(rows) leaves them in (a stable sort by the column's
// keys), keeping every row's selection, the focused row and the scroll position.
template <typename T, typename Order>
void reorderRows(QAbstractItemView* view, RecordListModel<T>& model, Order order) {
    std::vector<T*> rows = model.rows();
    const std::vector<char> flags = selectedFlags(view);
    std::unordered_map<const T*, char> chosen;
    for (std::size_t r = 0; r < rows.size(); ++r)
        if (flags[r]) chosen.emplace(rows[r], 1);
    const T* focus = model.at(view->selectionModel()->currentIndex().row());
    order(rows);
    std::vector<char> selected(rows.size());
    for (std::size_t r = 0; r < rows.size(); ++r) selected[r] = chosen.count(rows[r]) ? 1 : 0;
    detail::replaceRows(view, model, std::move(rows), selected, focus);
}

namespace detail {

// Takes out the rows whose flag in goes is set (see takeRows).
template <typename T>
std::vector<T*> takeFlaggedRows(QAbstractItemView* view, RecordListModel<T>& model, const std::vector<char>& goes) {
    const std::vector<T*>& rows = model.rows();
    const int count = static_cast<int>(rows.size());
    std::vector<T*> taken;
    for (std::size_t r = 0; r < rows.size(); ++r)
        if (goes[r]) taken.push_back(rows[r]);
    if (taken.empty()) return taken;
    const int at = view->selectionModel()->currentIndex().row();
    const T* focus = model.at(at);
    if (focus && goes[static_cast<std::size_t>(at)]) {
        int first = at, last = at;
        while (first > 0 && goes[static_cast<std::size_t>(first - 1)]) --first;
        while (last + 1 < count && goes[static_cast<std::size_t>(last + 1)]) ++last;
        focus = first > 0 ? rows[static_cast<std::size_t>(first - 1)]
                : last + 1 < count ? rows[static_cast<std::size_t>(last + 1)] : nullptr;
    }
    const std::vector<char> flags = selectedFlags(view);
    std::vector<T*> kept;
    std::vector<char> selected;
    kept.reserve(rows.size() - taken.size());
    selected.reserve(rows.size() - taken.size());
    for (std::size_t r = 0; r < rows.size(); ++r) {
        if (goes[r]) continue;
        kept.push_back(rows[r]);
        selected.push_back(flags[r]);
    }
    replaceRows(view, model, std::move(kept), selected, focus);
    return taken;
}

}  // namespace detail

// Takes out the rows whose record gone(record) holds for, all in one step, and answers
// their records (the caller's to delete), top to bottom. The focus moves as it does when
// those rows go one at a time: from a row that goes to the nearest row above the run of
// going rows around it, or without one to the row below that run. The rows that stay
// keep their selection.
template <typename T, typename Gone>
std::vector<T*> takeRows(QAbstractItemView* view, RecordListModel<T>& model, Gone gone) {
    const std::vector<T*>& rows = model.rows();
    std::vector<char> goes(rows.size());
    for (std::size_t r = 0; r < rows.size(); ++r) goes[r] = gone(rows[r]) ? 1 : 0;
    return detail::takeFlaggedRows(view, model, goes);
}

// Takes out the selected rows as takeRows does, row by row: a record that a row left out
// of the selection also shows keeps that row.
template <typename T>
std::vector<T*> takeSelectedRows(QAbstractItemView* view, RecordListModel<T>& model) {
    return detail::takeFlaggedRows(view, model, selectedFlags(view));
}

// A text's place in an order that ignores case, the order of the texts' upper case
// (Windows-1252) byte by byte, without making the upper case: its first sixteen bytes upper
// cased, as two numbers, settle most comparisons; only texts alike in them are read on.
// Holds the text by address: the text outlives the key.
class UpperKey {
public:
    explicit UpperKey(const std::string& text) : text_(&text) {
        for (std::size_t i = 0; i < kPrefix; ++i)
            (i < 8 ? high_ : low_) = (i < 8 ? high_ : low_) << 8 | (i < text.size() ? up(text[i]) : 0u);
    }
    // Negative, 0 or positive as this text goes before, with or after the other.
    int compare(const UpperKey& other) const {
        if (high_ != other.high_) return high_ < other.high_ ? -1 : 1;
        if (low_ != other.low_) return low_ < other.low_ ? -1 : 1;
        // Alike in the prefix: the bytes before kPrefix are the same in both. Bytes that
        // differ only in case are few, so the texts are skipped along to each byte that
        // differs as it stands.
        const std::string& a = *text_;
        const std::string& b = *other.text_;
        const std::size_t n = std::min(a.size(), b.size());
        for (std::size_t i = kPrefix; i < n; ++i) {
            i = static_cast<std::size_t>(std::mismatch(a.data() + i, a.data() + n, b.data() + i).first - a.data());
            if (i == n) break;
            if (const unsigned x = up(a[i]), y = up(b[i]); x != y) return x < y ? -1 : 1;
        }
        return a.size() < b.size() ? -1 : a.size() > b.size() ? 1 : 0;
    }
    bool operator<(const UpperKey& other) const { return compare(other) < 0; }

private:
    static constexpr std::size_t kPrefix = 16;
    static unsigned up(char c) {
        static const std::array<unsigned char, 256> table = [] {
            std::array<unsigned char, 256> t{};
            for (unsigned i = 0; i < 256; ++i) t[i] = px::cp1252::toUpper(static_cast<unsigned char>(i));
            return t;
        }();
        return table[static_cast<unsigned char>(c)];
    }

    const std::string* text_;
    std::uint64_t high_ = 0, low_ = 0;
};

// The delegate of a record view whose columns are fitted to their rows: while the view
// measures a column (resizeColumnToContents, a double click on a header divider) it shapes
// a row's text only when the text could be wider than the widest row measured so far in
// that column, so the column comes out as wide as without it, row for row the same rows
// weighed, at a fraction of the work. Everywhere else it is QStyledItemDelegate.
class ColumnFitDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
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
    }
    void endFit() const { fitting_ = false; }

private:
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
        if (!(opt.features & QStyleOptionViewItem::HasDisplay) || opt.text.isEmpty()) return -1;
        double text = 0;
        for (const QChar c : opt.text) {
            if (c.unicode() < 0x20 || c.isSurrogate()) return -1;
            auto [at, added] = advances_.try_emplace(c.unicode(), 0.0);
            if (added) at->second = metrics_->horizontalAdvance(c);
            text += at->second;
        }
        return look.bare + std::ceil(text * 1.5) + 4;
    }

    mutable bool fitting_ = false;
    mutable int widest_ = 0;
    mutable bool fontKnown_ = false;
    mutable QFont font_;
    mutable std::optional<QFontMetricsF> metrics_;
    mutable std::deque<Look> looks_;
    mutable std::unordered_map<char16_t, double> advances_;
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
