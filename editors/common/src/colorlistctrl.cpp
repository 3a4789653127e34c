#include "editorcommon/colorlistctrl.h"

#include <QHeaderView>
#include <QPainter>
#include <QStyledItemDelegate>

namespace { namespace PX_UNIT_ID {

constexpr int kStateRole = Qt::UserRole + 0x100;

class ColorDelegate : public QStyledItemDelegate {
public:
    explicit ColorDelegate(CColorListCtrl* list) : QStyledItemDelegate(list), list_(list) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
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
            if (image < list_->Images().size())
                painter->drawPixmap(cell.left() + 5, cell.top(), list_->Images()[image]);
        }
        painter->restore();
    }

private:
    CColorListCtrl* list_;
};

}}  // namespace

CColorListCtrl::CColorListCtrl(QWidget* parent) : QTreeWidget(parent) {
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setItemDelegate(new PX_UNIT_ID::ColorDelegate(this));
    header()->setStretchLastSection(false);
}

void CColorListCtrl::SetTruncationLimit(int column, int limit) {
    truncationColumn_ = column;
    truncationLimit_ = limit;
    viewport()->update();
}

void CColorListCtrl::SetCheckColumn(int column) {
    checkColumn_ = column;
    viewport()->update();
}

void CColorListCtrl::SetItemState(QTreeWidgetItem* item, int state) {
    if (item) item->setData(0, PX_UNIT_ID::kStateRole, state);
}

int CColorListCtrl::ItemState(const QTreeWidgetItem* item) {
    return item ? item->data(0, PX_UNIT_ID::kStateRole).toInt() : 0;
}

bool CColorListCtrl::IsRed(int row, int column) const {
    if (truncationColumn_ < 0 || column != truncationColumn_) return false;
    const QTreeWidgetItem* it = topLevelItem(row);
    return it && it->text(column).size() > truncationLimit_;
}
