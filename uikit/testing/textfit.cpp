#include "uikit/textfit.h"

#include <uikit/controlid.h>
#include <uikit/mnemonic.h>

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCheckBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHeaderView>
#include <QIcon>
#include <QItemDelegate>
#include <QStyledItemDelegate>
#include <QListView>
#include <QTreeView>
#include <QLabel>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPushButton>
#include <QSet>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOption>
#include <QTextDocument>

#include <QtMath>

#include <algorithm>
#include <climits>
#include <typeinfo>
#include <sstream>

namespace uikit::test {

namespace { namespace PX_UNIT_ID {

// The room a text takes laid out in lines of its own: a single line is as high as the
// font (what a dialog unit's height is made of), more lines as the font spaces them.
QSize lineSize(const QFontMetrics& fm, int flags, const QString& text) {
    const QSize size = fm.size(flags, text);
    if (text.contains(QLatin1Char('\n'))) return size;
    return QSize(size.width(), fm.height());
}

std::string describe(const QWidget* w) {
    std::ostringstream os;
    os << w->metaObject()->className();
    if (const int id = uikit::controlId(w)) os << " " << id;
    if (!w->objectName().isEmpty()) os << " '" << w->objectName().toStdString() << "'";
    return os.str();
}

void add(std::vector<TextMisfit>& out, const QWidget* w, const QString& text, QSize needed,
         QSize has, const char* why) {
    out.push_back({describe(w), text.toStdString(), needed, has, why});
}

// Width and height checked separately, so a failure says which one is short.
void compare(std::vector<TextMisfit>& out, const QWidget* w, const QString& text, QSize needed,
             QSize has) {
    if (needed.width() > has.width()) add(out, w, text, needed, has, "width");
    else if (needed.height() > has.height()) add(out, w, text, needed, has, "height");
}

void checkLabel(std::vector<TextMisfit>& out, const QLabel* l) {
    const QString raw = l->text();
    if (raw.isEmpty()) return;
    const QFontMetrics fm = l->fontMetrics();
    QRect room = l->contentsRect().adjusted(l->margin(), l->margin(), -l->margin(), -l->margin());
    int indent = l->indent();
    if (indent < 0 && l->frameWidth() > 0) indent = fm.horizontalAdvance(QLatin1Char('x')) / 2;
    if (indent > 0) {
        const Qt::Alignment a = l->alignment();
        if (a & (Qt::AlignLeft | Qt::AlignRight)) room.setWidth(room.width() - indent);
        if (a & (Qt::AlignTop | Qt::AlignBottom)) room.setHeight(room.height() - indent);
    }
    const bool rich = l->textFormat() == Qt::RichText ||
                      (l->textFormat() == Qt::AutoText && Qt::mightBeRichText(raw));
    if (rich) {
        QTextDocument doc;
        doc.setDefaultFont(l->font());
        doc.setDocumentMargin(0);
        doc.setHtml(raw);
        QSize needed;
        if (l->wordWrap()) {
            doc.setTextWidth(room.width());
            needed = QSize(qCeil(doc.idealWidth()), qCeil(doc.size().height()));
        } else {
            needed = doc.size().toSize();
        }
        compare(out, l, doc.toPlainText(), needed, room.size());
        return;
    }
    // A label shows '&' as a mnemonic only when it has a buddy to hand the focus to;
    // without one the '&' is drawn as it stands.
    if (!l->buddy() && hasMnemonic(raw)) {
        const QSize size = lineSize(l->fontMetrics(), Qt::TextExpandTabs, raw);
        add(out, l, raw, size, size, kStrayMnemonic);
    }
    // Alt and the marked key hands the focus to the buddy: one that is not shown or takes
    // no focus leaves the key reaching nothing.
    if (const QWidget* buddy = l->buddy(); buddy && hasMnemonic(raw) &&
                                           (!buddy->isVisibleTo(l->window()) || buddy->focusPolicy() == Qt::NoFocus)) {
        const QSize size = lineSize(l->fontMetrics(), Qt::TextShowMnemonic, withoutMnemonic(raw));
        add(out, l, raw, size, size, kUnreachedMnemonic);
    }
    const QString text = l->buddy() ? withoutMnemonic(raw) : raw;
    QSize needed;
    if (l->wordWrap()) {
        const QRect r = fm.boundingRect(QRect(0, 0, room.width(), INT_MAX / 2),
                                        Qt::TextWordWrap | Qt::TextExpandTabs | Qt::AlignLeft, text);
        needed = r.size();
    } else {
        needed = lineSize(fm, Qt::TextExpandTabs, text);
    }
    compare(out, l, text, needed, room.size());
}

void checkButton(std::vector<TextMisfit>& out, const QAbstractButton* b) {
    const QString text = withoutMnemonic(b->text());
    if (text.isEmpty()) return;
    const QFontMetrics fm = b->fontMetrics();
    const QSize textSize = lineSize(fm, Qt::TextShowMnemonic, text);
    QStyle* style = b->style();
    if (qobject_cast<const QCheckBox*>(b) || qobject_cast<const QRadioButton*>(b)) {
        // The indicator, the spacing after it and the text; the height of one line.
        const bool radio = qobject_cast<const QRadioButton*>(b) != nullptr;
        const int indicator =
            style->pixelMetric(radio ? QStyle::PM_ExclusiveIndicatorWidth : QStyle::PM_IndicatorWidth, nullptr, b);
        const int spacing =
            style->pixelMetric(radio ? QStyle::PM_RadioButtonLabelSpacing : QStyle::PM_CheckBoxLabelSpacing, nullptr, b);
        int icon = 0;
        if (!b->icon().isNull()) icon = b->iconSize().width() + 4;
        compare(out, b, text, QSize(indicator + spacing + icon + textSize.width(), textSize.height()),
                b->size());
        return;
    }
    // A push button: the text and the bevel's margin on either side; the text's height
    // inside the frame.
    const int margin = style->pixelMetric(QStyle::PM_ButtonMargin, nullptr, b);
    const int frame = style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, b);
    int icon = 0;
    if (!b->icon().isNull()) icon = b->iconSize().width() + 4;
    compare(out, b, text, QSize(textSize.width() + icon + 2 * margin, textSize.height() + 2 * frame),
            b->size());
}

void checkGroup(std::vector<TextMisfit>& out, const QGroupBox* g) {
    const QString text = withoutMnemonic(g->title());
    if (text.isEmpty()) return;
    QStyleOptionGroupBox opt;
    opt.initFrom(g);
    opt.text = g->title();
    opt.textAlignment = g->alignment();
    opt.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    if (g->isCheckable()) opt.subControls |= QStyle::SC_GroupBoxCheckBox;
    opt.lineWidth = 1;
    const QRect label = g->style()->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxLabel, g);
    // The title needs its own width beside the frame's indent on both sides.
    const int needed = label.right() + 1 + (label.left() > 0 ? label.left() : 0);
    compare(out, g, text, QSize(needed, label.height()), g->size());
}

// A paint engine that keeps the texts drawn through it and draws nothing.
class TextCatcher : public QPaintEngine {
public:
    TextCatcher() : QPaintEngine(QPaintEngine::AllFeatures) {}
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState&) override {}
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawTextItem(const QPointF&, const QTextItem& item) override { texts.push_back(item.text()); }
    void drawRects(const QRectF*, int) override {}
    void drawRects(const QRect*, int) override {}
    void drawLines(const QLineF*, int) override {}
    void drawLines(const QLine*, int) override {}
    void drawEllipse(const QRectF&) override {}
    void drawPath(const QPainterPath&) override {}
    void drawPoints(const QPointF*, int) override {}
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
    void drawImage(const QRectF&, const QImage&, const QRectF&, Qt::ImageConversionFlags) override {}
    void drawTiledPixmap(const QRectF&, const QPixmap&, const QPointF&) override {}
    Type type() const override { return QPaintEngine::User; }
    QStringList texts;
};

class TextCatchingDevice : public QPaintDevice {
public:
    explicit TextCatchingDevice(QSize size) : size_(size) {}
    QPaintEngine* paintEngine() const override { return &engine; }
    int metric(PaintDeviceMetric m) const override {
        constexpr int dpi = 96;
        switch (m) {
        case PdmWidth: return size_.width();
        case PdmHeight: return size_.height();
        case PdmWidthMM: return size_.width() * 254 / (dpi * 10);
        case PdmHeightMM: return size_.height() * 254 / (dpi * 10);
        case PdmNumColors: return 1 << 24;
        case PdmDepth: return 32;
        case PdmDpiX: case PdmDpiY: case PdmPhysicalDpiX: case PdmPhysicalDpiY: return dpi;
        case PdmDevicePixelRatio: return 1;
        case PdmDevicePixelRatioScaled: return static_cast<int>(devicePixelRatioFScale());
        default: return 0;
        }
    }
    mutable TextCatcher engine;

private:
    QSize size_;
};

// The rows as the view paints them: a text its delegate drew cut with an ellipsis, where
// no cell of the model says so itself, is cut, whatever the delegate's size hint said (a
// cell the measure found cut already is not named twice). Only the rows a shown view
// shows are painted.
void checkPaintedRows(std::vector<TextMisfit>& out, const QAbstractItemView* v) {
    // A view not shown has laid out no rows to paint.
    QWidget* viewport = v->viewport();
    if (!v->isVisible() || !viewport || viewport->size().isEmpty()) return;
    TextCatchingDevice device(viewport->size());
    viewport->render(&device);
    const QAbstractItemModel* model = v->model();
    QSet<QString> own;
    for (int row = 0; row < std::min(model->rowCount(v->rootIndex()), 2000); ++row)
        for (int c = 0; c < model->columnCount(v->rootIndex()); ++c)
            own.insert(model->index(row, c, v->rootIndex()).data(Qt::DisplayRole).toString());
    const QFontMetrics fm(v->font());
    for (const QString& painted : device.engine.texts) {
        const bool ellipsis = painted.endsWith(QChar(0x2026));
        if (!(ellipsis || painted.endsWith(QLatin1String("..."))) || own.contains(painted)) continue;
        // Named by the whole text of a cell it begins, where one does.
        const QString start = painted.left(painted.size() - (ellipsis ? 1 : 3));
        QString whole = painted;
        for (const QString& text : own)
            if (text.startsWith(start)) {
                whole = text;
                break;
            }
        const std::string name = describe(v), text = whole.toStdString();
        if (std::any_of(out.begin(), out.end(), [&](const TextMisfit& m) { return m.widget == name && m.text == text; }))
            continue;
        add(out, v, whole, lineSize(fm, 0, whole), lineSize(fm, 0, painted), "painted cut in its column");
    }
}

// A delegate class of its own need not declare a meta-object: its type tells.
bool isPlainDelegate(const QAbstractItemDelegate* delegate) {
    return !delegate || typeid(*delegate) == typeid(QStyledItemDelegate) || typeid(*delegate) == typeid(QItemDelegate);
}

// A report list (a QTreeWidget, or a QTreeView over a model of its own): each column's
// head and each row's text within the column's width. A row painted by a delegate of its
// own (the view's, or its column's or row's) is measured by that delegate's size hint,
// which says what room its painting needs.
void checkTree(std::vector<TextMisfit>& out, const QTreeView* t) {
    const QAbstractItemModel* model = t->model();
    if (!model) return;
    QStyle* style = t->style();
    const int focus = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, t) + 1;
    const QHeaderView* header = t->header();
    for (int c = 0; c < model->columnCount(); ++c) {
        if (t->isColumnHidden(c)) continue;
        const int width = t->columnWidth(c);
        // A header class of its own paints its heads itself; its test measures them.
        const bool plainHeader = header->metaObject() == &QHeaderView::staticMetaObject;
        if (plainHeader && !header->isHidden()) {
            const QString text = model->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
            const int margin = style->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
            const QSize needed = lineSize(header->fontMetrics(), 0, text) + QSize(2 * margin, 0);
            if (!text.isEmpty() && needed.width() > width)
                add(out, t, text, needed, QSize(width, header->height()), "width of its column");
        }
        for (int row = 0; row < model->rowCount(); ++row) {
            const QModelIndex index = model->index(row, c);
            const QString text = model->data(index, Qt::DisplayRole).toString();
            if (text.isEmpty()) continue;
            const QAbstractItemDelegate* delegate = t->itemDelegateForIndex(index);
            if (!isPlainDelegate(delegate)) {
                QStyleOptionViewItem option;
                option.initFrom(t);
                option.font = t->font();
                const QSize needed = delegate->sizeHint(option, index);
                if (needed.width() > width)
                    add(out, t, text, needed, QSize(width, needed.height()), "width of its column");
                continue;
            }
            QFont font = t->font();
            const QVariant own = model->data(index, Qt::FontRole);
            if (own.canConvert<QFont>()) font = qvariant_cast<QFont>(own).resolve(t->font());
            const QFontMetrics fm(font);
            int needed = lineSize(fm, 0, text).width() + 2 * focus;
            const QVariant icon = model->data(index, Qt::DecorationRole);
            if (icon.isValid() && !(icon.canConvert<QIcon>() && qvariant_cast<QIcon>(icon).isNull()))
                needed += t->iconSize().width() + 2 * focus;
            if (c == 0 && t->rootIsDecorated()) needed += t->indentation();
            if (needed > width) add(out, t, text, QSize(needed, fm.height()), QSize(width, fm.height()),
                                    "width of its column");
        }
    }
    checkPaintedRows(out, t);
}

// A plain list (a QListWidget, or a QListView over a model): each row's text within the
// width its viewport shows; rows a delegate of the list's own paints by its size hint.
void checkList(std::vector<TextMisfit>& out, const QListView* l) {
    const QAbstractItemModel* model = l->model();
    if (!model || l->viewMode() != QListView::ListMode || l->isWrapping()) return;
    const int width = l->viewport()->width();
    const int focus = l->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, l) + 1;
    const int rows = std::min(model->rowCount(l->rootIndex()), 2000);
    for (int row = 0; row < rows; ++row) {
        const QModelIndex index = model->index(row, l->modelColumn(), l->rootIndex());
        const QString text = model->data(index, Qt::DisplayRole).toString();
        if (text.isEmpty() || l->isRowHidden(row)) continue;
        QSize needed;
        const QAbstractItemDelegate* delegate = l->itemDelegateForIndex(index);
        if (!isPlainDelegate(delegate)) {
            QStyleOptionViewItem option;
            option.initFrom(l);
            option.font = l->font();
            needed = delegate->sizeHint(option, index);
        } else {
            const QFontMetrics fm(l->font());
            needed = QSize(lineSize(fm, 0, text).width() + 2 * focus, fm.height());
            const QVariant icon = model->data(index, Qt::DecorationRole);
            if (icon.isValid() && !(icon.canConvert<QIcon>() && qvariant_cast<QIcon>(icon).isNull()))
                needed.rwidth() += l->iconSize().width() + 2 * focus;
        }
        if (needed.width() > width) add(out, l, text, needed, QSize(width, needed.height()), "width of its list");
    }
    checkPaintedRows(out, l);
}

QString shownText(const QWidget* w) {
    if (auto* l = qobject_cast<const QLabel*>(w)) return l->text();
    if (auto* b = qobject_cast<const QAbstractButton*>(w)) return b->text();
    if (auto* g = qobject_cast<const QGroupBox*>(w)) return g->title();
    return {};
}

enum class Walk { Texts, Columns };

void walk(std::vector<TextMisfit>& out, const QWidget* dialog, const QWidget* parent, Walk what) {
    for (QObject* child : parent->children()) {
        auto* w = qobject_cast<QWidget*>(child);
        if (!w || w->isWindow() || !w->isVisibleTo(dialog)) continue;
        if (what == Walk::Columns) {
            if (auto* t = qobject_cast<const QTreeView*>(w)) checkTree(out, t);
            else if (auto* l = qobject_cast<const QListView*>(w)) checkList(out, l);
            walk(out, dialog, w, what);
            continue;
        }
        const QString text = shownText(w);
        if (!text.isEmpty()) {
            if (!parent->rect().contains(w->geometry()))
                add(out, w, text, QSize(w->geometry().right() + 1, w->geometry().bottom() + 1),
                    parent->size(), "outside its parent");
            if (auto* l = qobject_cast<const QLabel*>(w)) checkLabel(out, l);
            else if (auto* b = qobject_cast<const QAbstractButton*>(w)) checkButton(out, b);
            else if (auto* g = qobject_cast<const QGroupBox*>(w)) checkGroup(out, g);
        }
        walk(out, dialog, w, what);
    }
}

bool report(const std::vector<TextMisfit>& misfits, const std::string& dialogName, int language) {
    for (const TextMisfit& m : misfits) {
        if (m.why == kUnreachedMnemonic) {
            ADD_FAILURE() << dialogName << " (" << languageName(language) << "): the mnemonic of \"" << m.text
                          << "\" of " << m.widget << " reaches nothing: " << kUnreachedMnemonic;
            continue;
        }
        if (m.why == kStrayMnemonic) {
            ADD_FAILURE() << dialogName << " (" << languageName(language) << "): \"" << m.text << "\" of "
                          << m.widget << " shows its '&': " << kStrayMnemonic;
            continue;
        }
        ADD_FAILURE() << dialogName << " (" << languageName(language) << "): \"" << m.text
                      << "\" of " << m.widget << " is cut (" << m.why << "): needs "
                      << m.needed.width() << "x" << m.needed.height() << " px, has "
                      << m.has.width() << "x" << m.has.height();
    }
    return misfits.empty();
}

}}  // namespace

std::vector<TextMisfit> textMisfits(const QWidget& dialog) {
    std::vector<TextMisfit> out;
    PX_UNIT_ID::walk(out, &dialog, &dialog, PX_UNIT_ID::Walk::Texts);
    return out;
}

std::vector<TextMisfit> columnMisfits(const QWidget& dialog) {
    std::vector<TextMisfit> out;
    PX_UNIT_ID::walk(out, &dialog, &dialog, PX_UNIT_ID::Walk::Columns);
    return out;
}

std::string languageName(int language) {
    static const char* const names[] = {"English", "French", "Spanish", "German", "Italian"};
    const int n = language >= 1000 ? language / 1000 : language;
    if (n >= 0 && n < 5) return names[n];
    return "language " + std::to_string(language);
}

bool expectTextsFit(const QWidget& dialog, const std::string& dialogName, int language) {
    return PX_UNIT_ID::report(textMisfits(dialog), dialogName, language);
}

bool expectColumnsFit(const QWidget& dialog, const std::string& dialogName, int language) {
    return PX_UNIT_ID::report(columnMisfits(dialog), dialogName, language);
}

}  // namespace uikit::test
