// The text-fit check: a text one pixel wider or taller than its control is found and
// named, one that just fits is not, hidden controls are skipped.
#include <uikit/controlid.h>
#include <uikit/reportlist.h>
#include <uikit/textfit.h>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QTreeView>
#include <QTreeWidget>

#include <functional>
#include <memory>

namespace { namespace PX_UNIT_ID {

const QString kText = QStringLiteral("Dossier d'exportation des donn\u00e9es :");

struct Case {
    const char* name;
    // Makes the control in the dialog, sized `spare` pixels wider than its text needs.
    std::function<QWidget*(QDialog&, int spare)> make;
};

// The width Qt's controls lay a line of text out in (whole pixels, rounded up).
int textWidth(const QWidget& w, const QString& text) { return w.fontMetrics().size(0, text).width(); }
int textHeight(const QWidget& w) { return w.fontMetrics().height(); }

QLabel* label(QDialog& d, int spare) {
    auto* l = new QLabel(kText, &d);
    l->setGeometry(0, 0, textWidth(*l, kText) + spare, textHeight(*l));
    return l;
}

QPushButton* button(QDialog& d, int spare) {
    auto* b = new QPushButton(QStringLiteral("&Parcourir..."), &d);
    const int margin = b->style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, b);
    const int frame = b->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, b);
    // The mnemonic's '&' is not drawn, so it takes no room.
    b->setGeometry(0, 0, textWidth(*b, QStringLiteral("Parcourir...")) + 2 * margin + spare,
                   textHeight(*b) + 2 * frame);
    return b;
}

template <typename B>
B* indicatorButton(QDialog& d, int spare, QStyle::PixelMetric indicator, QStyle::PixelMetric spacing) {
    auto* b = new B(kText, &d);
    const int room = b->style()->pixelMetric(indicator, nullptr, b) + b->style()->pixelMetric(spacing, nullptr, b);
    b->setGeometry(0, 0, room + textWidth(*b, kText) + spare, textHeight(*b));
    return b;
}

const Case kCases[] = {
    {"label", label},
    {"word-wrapped label by its height",
     [](QDialog& d, int spare) -> QWidget* {
         auto* l = new QLabel(kText, &d);
         l->setWordWrap(true);
         // Wide enough for half the text: two lines, one pixel short of them.
         const int w = textWidth(*l, kText) * 2 / 3;
         const int h = l->fontMetrics()
                           .boundingRect(QRect(0, 0, w, 1000), Qt::TextWordWrap, kText)
                           .height();
         l->setGeometry(0, 0, w, h + spare);
         return l;
     }},
    {"push button", button},
    {"check box",
     [](QDialog& d, int spare) -> QWidget* {
         return indicatorButton<QCheckBox>(d, spare, QStyle::PM_IndicatorWidth, QStyle::PM_CheckBoxLabelSpacing);
     }},
    {"radio button",
     [](QDialog& d, int spare) -> QWidget* {
         return indicatorButton<QRadioButton>(d, spare, QStyle::PM_ExclusiveIndicatorWidth,
                                              QStyle::PM_RadioButtonLabelSpacing);
     }},
    {"group box",
     [](QDialog& d, int spare) -> QWidget* {
         auto* g = new QGroupBox(kText, &d);
         g->resize(400, 80);
         const std::vector<uikit::test::TextMisfit> wide = uikit::test::textMisfits(d);
         EXPECT_TRUE(wide.empty());
         // Narrow it until the title no longer fits, then widen by the spare pixels.
         int w = 400;
         while (w > 0 && uikit::test::textMisfits(d).empty()) g->resize(--w, 80);
         g->resize(w + 1 + spare, 80);
         return g;
     }},
};

TEST(TextFit, OnePixelShortIsFoundAndJustFittingIsNot) {
    for (const Case& c : kCases) {
        for (int spare : {0, -1}) {
            QDialog d;
            d.resize(600, 200);
            QWidget* w = c.make(d, spare);
            uikit::setControlId(w, 1042);
            const auto misfits = uikit::test::textMisfits(d);
            if (spare == 0) {
                EXPECT_TRUE(misfits.empty()) << c.name << ": " << (misfits.empty() ? std::string() : misfits[0].why + " " + std::to_string(misfits[0].needed.width()) + " > " + std::to_string(misfits[0].has.width()));
            } else {
                ASSERT_EQ(misfits.size(), 1u) << c.name;
                EXPECT_NE(misfits[0].widget.find("1042"), std::string::npos) << c.name;
                // The text as shown: the button's mnemonic '&' is not part of it.
                const std::string shown = misfits[0].text;
                EXPECT_TRUE(shown == kText.toStdString() || shown == "Parcourir...") << c.name << ": " << shown;
            }
        }
    }
}

TEST(TextFit, HiddenControlsAreSkippedAndControlsOutsideTheirWindowAreCut) {
    QDialog d;
    d.resize(300, 100);
    auto* hidden = new QLabel(kText, &d);
    hidden->setGeometry(0, 0, 10, 10);
    hidden->hide();
    EXPECT_TRUE(uikit::test::textMisfits(d).empty());

    auto* ok = new QPushButton(QStringLiteral("OK"), &d);
    ok->setGeometry(260, 70, 60, 25);  // 20 pixels beyond the right edge
    const auto misfits = uikit::test::textMisfits(d);
    ASSERT_EQ(misfits.size(), 1u);
    EXPECT_EQ(misfits[0].why, "outside its parent");
    EXPECT_EQ(misfits[0].text, "OK");
}

// A label draws its mnemonic's '&' unless it has a buddy to give the focus to: that is a
// text the user should not see. "&&" is a '&' meant to be read. A buddy that is hidden or
// takes no focus leaves the mnemonic reaching nothing.
TEST(TextFit, ALabelShowingItsMnemonicAmpersandOrReachingNothingIsFound) {
    enum class Buddy { None, Shown, Hidden, NoFocus };
    struct Case {
        const char* text;
        Buddy buddy;
        const char* why;  // null: nothing found
    };
    const Case cases[] = {{"S&chedule Set:", Buddy::None, uikit::test::kStrayMnemonic},
                          {"S&chedule Set:", Buddy::Shown, nullptr},
                          {"Schedule Set:", Buddy::None, nullptr},
                          {"Save && close", Buddy::None, nullptr},
                          {"&&&Export:", Buddy::None, uikit::test::kStrayMnemonic},
                          {"&Field name:", Buddy::Hidden, uikit::test::kUnreachedMnemonic},
                          {"&Field name:", Buddy::NoFocus, uikit::test::kUnreachedMnemonic},
                          {"Field name:", Buddy::Hidden, nullptr}};
    for (const Case& c : cases) {
        QDialog d;
        d.resize(400, 100);
        auto* l = new QLabel(QString::fromUtf8(c.text), &d);
        l->setGeometry(0, 0, 300, 30);
        if (c.buddy != Buddy::None) {
            auto* field = new QPushButton(QStringLiteral("OK"), &d);
            field->setGeometry(0, 40, 100, 30);
            if (c.buddy == Buddy::Hidden) field->hide();
            if (c.buddy == Buddy::NoFocus) field->setFocusPolicy(Qt::NoFocus);
            l->setBuddy(field);
        }
        const auto misfits = uikit::test::textMisfits(d);
        ASSERT_EQ(misfits.size(), c.why ? 1u : 0u) << c.text;
        if (c.why) {
            EXPECT_EQ(misfits[0].why, c.why) << c.text;
        }
    }
}

TEST(TextFit, FailureNamesDialogLanguageAndText) {
    EXPECT_NONFATAL_FAILURE(
        {
            QDialog d;
            d.resize(300, 100);
            auto* l = new QLabel(QStringLiteral("Exportordner:"), &d);
            l->setGeometry(0, 0, 20, 30);
            uikit::test::expectTextsFit(d, "Options", 3000);
        },
        "Options (German): \"Exportordner:\"");
    QDialog fits;
    fits.resize(300, 100);
    auto* l = new QLabel(QStringLiteral("OK"), &fits);
    l->setGeometry(0, 0, 100, 30);
    EXPECT_TRUE(uikit::test::expectTextsFit(fits, "Options", 0));
}

}}  // namespace

namespace { namespace PX_UNIT_ID {

TEST(TextFit, ReportListColumnsAreMeasuredAndFitColumnsWidensOnlyWhereNeeded) {
    QDialog d;
    d.resize(600, 300);
    auto* list = new QTreeWidget(&d);
    list->setGeometry(0, 0, 590, 290);
    list->setColumnCount(2);
    list->setHeaderLabels({QStringLiteral("Type de ressource"), QStringLiteral("Nombre utilis\u00e9")});
    new QTreeWidgetItem(list, QStringList{QStringLiteral("Contr\u00f4le de fuseau horaire"), QStringLiteral("1")});
    list->header()->setStretchLastSection(false);
    list->header()->resizeSection(0, 60);
    list->header()->resizeSection(1, 200);
    EXPECT_TRUE(uikit::test::textMisfits(d).empty());  // lists are a check of their own
    const auto misfits = uikit::test::columnMisfits(d);
    ASSERT_EQ(misfits.size(), 2u);  // the first column's head and its row
    for (const auto& m : misfits) EXPECT_EQ(m.why, "width of its column");

    uikit::fitColumns(list, {60, 200});
    EXPECT_TRUE(uikit::test::columnMisfits(d).empty());
    EXPECT_GT(list->columnWidth(0), 60);
    EXPECT_EQ(list->columnWidth(1), 200);  // already wide enough: the given width stays
}

// A delegate that paints a picture before the text needs room for both: its size hint
// says how much.
class PictureRoom : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        return QSize(40 + option.fontMetrics.horizontalAdvance(index.data().toString()), 20);
    }
};

// A delegate whose size hint says less than its painting needs: the style paints the
// text cut with an ellipsis all the same.
class Understated : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override { return QSize(10, 20); }
};

// A list over a model of its own (its heads from the model) and one whose rows a delegate
// of its own paints are measured too; a row painted cut counts whatever its measure said.
TEST(TextFit, ListsOverAModelAndListsPaintedByTheirDelegateAreMeasured) {
    enum Delegate { Plain, Picture, Hint, ColumnPicture };
    struct Case {
        const char* what;
        Delegate delegate;
        int width;  // of the first column
        std::size_t misfits;
        const char* why;  // of the last misfit
    };
    const Case cases[] = {{"a head and a row too wide", Plain, 30, 2, "width of its column"},
                          {"room enough", Plain, 300, 0, nullptr},
                          {"the delegate's picture takes room", Picture, 100, 1, "width of its column"},
                          {"room for both", Picture, 300, 0, nullptr},
                          {"the hint says it fits, the painting cuts", Hint, 60, 1, "painted cut in its column"},
                          // The view's own delegate is plain: the column's is the one that paints.
                          {"the column's delegate's picture takes room", ColumnPicture, 100, 1, "width of its column"},
                          {"room for the column's picture", ColumnPicture, 300, 0, nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QDialog d;
        d.resize(600, 300);
        QStandardItemModel model(0, 2);
        model.setHorizontalHeaderLabels({QStringLiteral("Senden"), QStringLiteral("Name")});
        model.appendRow({new QStandardItem(QStringLiteral("Fuseau horaire")), new QStandardItem(QStringLiteral("x"))});
        auto* view = new QTreeView(&d);
        view->setModel(&model);
        view->setGeometry(0, 0, 590, 290);
        view->header()->setStretchLastSection(false);
        if (c.delegate != Plain) {
            if (c.delegate == Picture) view->setItemDelegate(new PictureRoom(view));
            else if (c.delegate == ColumnPicture) {
                view->setItemDelegateForColumn(0, new PictureRoom(view));
                // No branch room before the text: only the column's delegate needs more.
                view->setRootIsDecorated(false);
            }
            else view->setItemDelegate(new Understated(view));
            model.setHorizontalHeaderLabels({QString(), QString()});
        }
        // The text's own width fits in 100 pixels, not with the picture beside it.
        view->header()->resizeSection(0, c.width);
        view->header()->resizeSection(1, 100);
        d.show();  // a view paints the rows it has laid out
        QApplication::processEvents();
        const auto misfits = uikit::test::columnMisfits(d);
        ASSERT_EQ(misfits.size(), c.misfits);
        if (c.why) {
            EXPECT_EQ(misfits.back().text, "Fuseau horaire");
            EXPECT_EQ(misfits.back().why, c.why);
        }
    }
}

}}  // namespace
