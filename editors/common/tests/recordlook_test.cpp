// The coloured rows' look on a shown view offscreen, read back from the painted pixels:
// the check column's picture only where the text is "1" (the focused picture on a chosen
// row of the focused list), and a chosen row of an unfocused list in the button colour.
#include <editorcommon/recordlist.h>
#include <editorcommon/recordlook.h>

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QTreeView>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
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

}}  // namespace
