// The coloured rows' look on a shown view offscreen, read back from the painted pixels:
// the check column's picture only where the text is "1" (the focused picture on a chosen
// row of the focused list), and a chosen row of an unfocused list in the button colour;
// and a column fitted to its rows shows them whole, whatever stands before their texts.
#include <editorcommon/recordlist.h>
#include <editorcommon/columnfit.h>
#include <editorcommon/recordlook.h>
#include <uikit/textfit.h>

#include <QApplication>
#include <QIcon>
#include <QImage>
#include <QLineEdit>
#include <QTreeView>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace { namespace PX_UNIT_ID {

QPixmap filled(const QColor& colour) {
    QPixmap p(8, 8);
    p.fill(colour);
    return p;
}

int distance(const QColor& a, const QColor& b) {
    return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue());
}

// The painted colour is nearer the one expected than any other the list paints with
// (offscreen painting shifts colours a little).
::testing::AssertionResult near(const QColor& shown, const QColor& expected) {
    const QPalette pal;
    for (const QColor& other : {QColor(Qt::red), QColor(Qt::blue), pal.color(QPalette::Base),
                                pal.color(QPalette::Highlight), pal.color(QPalette::Button)})
        if (other != expected && distance(shown, other) <= distance(shown, expected))
            return ::testing::AssertionFailure() << shown.name().toStdString() << " is nearer "
                                                 << other.name().toStdString() << " than "
                                                 << expected.name().toStdString();
    return ::testing::AssertionSuccess();
}

TEST(RecordLook, TheCheckColumnAndTheSelectionShowAsTheColouredListsDid) {
    QWidget window;
    auto* view = new QTreeView(&window);
    auto* other = new QLineEdit(&window);
    other->move(0, 260);
    int records[3] = {1, 0, 1};  // what column 1 says
    px::module::RecordListModel<int> model(2, [](const int& n, int column, int role) -> QVariant {
        if (role != Qt::DisplayRole) return {};
        return column == 0 ? QStringLiteral("row") : QString::number(n);
    });
    model.setRows({&records[0], &records[1], &records[2]});
    view->setModel(&model);
    px::module::setUpRecordView(view);
    auto* look = new px::module::ColorRowDelegate(view);
    view->setItemDelegate(look);
    look->SetCheckColumn(1, filled(Qt::red), filled(Qt::blue));
    EXPECT_EQ(look->CheckColumn(), 1);
    view->resize(300, 250);
    view->setColumnWidth(0, 100);
    view->setColumnWidth(1, 100);
    window.resize(300, 300);
    window.show();
    QApplication::processEvents();
    view->selectionModel()->select(model.index(2, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);

    auto pixel = [&](int row, int x) {
        const QImage shot = view->viewport()->grab().toImage();
        const QRect r = view->visualRect(model.index(row, 0));
        return QColor(shot.pixel(x, r.top() + 2));
    };
    const QPalette& pal = view->palette();
    view->setFocus();
    QApplication::processEvents();
    ASSERT_TRUE(view->hasFocus());
    EXPECT_TRUE(near(pixel(0, 100 + 7), QColor(Qt::red)));    // "1", not chosen
    EXPECT_TRUE(near(pixel(1, 100 + 7), pal.color(QPalette::Base)));  // "0": nothing
    EXPECT_TRUE(near(pixel(2, 100 + 7), QColor(Qt::blue)));   // "1", chosen, list focused
    EXPECT_TRUE(near(pixel(2, 1), pal.color(QPalette::Highlight)));
    other->setFocus();
    QApplication::processEvents();
    ASSERT_FALSE(view->hasFocus());
    EXPECT_TRUE(near(pixel(2, 100 + 7), QColor(Qt::red)));
    EXPECT_TRUE(near(pixel(2, 1), pal.color(QPalette::Button)));
    EXPECT_TRUE(near(pixel(0, 1), pal.color(QPalette::Base)));
}

// A column fitted to its rows shows each of them whole, and a pixel less cuts the widest:
// the room a row is measured by is the room its painting gives the text, whatever stands
// before it (a state picture, the cell's own picture, a picture column's place), in a view
// that fits fast and in a plain one. The text-fit check reads both the measure and the
// painted texts.
TEST(RecordLook, AColumnFittedToItsRowsShowsThemWholeAndAPixelLessCutsThem) {
    enum Look { Plain, State, Own, PictureColumn };
    struct Row {
        QString text;
        int state;
    };
    std::vector<Row> records{{QStringLiteral("Disattivato"), 1}, {QStringLiteral("Attivato"), 2}};
    const QIcon own(filled(Qt::darkGreen));
    for (const bool fitting : {false, true}) {
        for (const Look look : {Plain, State, Own, PictureColumn}) {
            SCOPED_TRACE(std::to_string(look) + (fitting ? " fitting" : " plain view"));
            QWidget window;
            QTreeView* view = fitting ? new px::module::FittingView<>(&window) : new QTreeView(&window);
            px::module::RecordListModel<Row> model(1, [&](const Row& r, int, int role) -> QVariant {
                if (role == Qt::DisplayRole) return r.text;
                if (role == px::module::ColorRowDelegate::StateRole) return r.state;
                if (role == Qt::DecorationRole && (look == Own || look == PictureColumn)) return own;
                return {};
            });
            model.setRows({&records[0], &records[1]});
            view->setModel(&model);
            px::module::setUpRecordView(view);
            auto* delegate = new px::module::ColorRowDelegate(view);
            view->setItemDelegate(delegate);
            if (look == State) delegate->SetStatePictures({filled(Qt::red), filled(Qt::blue)});
            if (look == PictureColumn) {
                view->setIconSize(QSize(16, 16));
                delegate->SetPictureColumn(0, 2, 23);
            }
            view->resize(300, 200);
            window.resize(300, 200);
            window.show();
            view->resizeColumnToContents(0);
            QApplication::processEvents();
            const int fitted = view->columnWidth(0);
            EXPECT_TRUE(uikit::test::columnMisfits(window).empty());
            view->setColumnWidth(0, fitted - 1);
            QApplication::processEvents();
            const auto misfits = uikit::test::columnMisfits(window);
            ASSERT_EQ(misfits.size(), 1u);
            EXPECT_EQ(misfits[0].text, "Disattivato");
            EXPECT_EQ(misfits[0].why, "width of its column");
        }
    }
}

}}  // namespace
