// A record list's column fitted to its rows over 32,768 rows as a user's are (texts of 1
// to 250 characters, a picture in every third row): the plain view's own measure beside
// the fitting view's, each from a view shown and scrolled to its middle; beside them the
// two plain ways that weigh every row instead of the view's choice (the plain view told
// to weigh all, and the texts' widths in the view's font), whose widths differ.
#include <listdialog.h>

#include <editorcommon/columnfit.h>
#include <editorcommon/recordlist.h>

#include <platform/codec.h>

#include <QApplication>
#include <QFontMetrics>
#include <QHeaderView>
#include <QIcon>
#include <QPixmap>
#include <QTreeView>

#include <algorithm>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace { namespace PX_UNIT_ID {

constexpr int kRows = 32768;

struct Rows {
    Rows() {
        listbench::UserRows user;
        for (int r = 0; r < kRows; ++r) texts.push_back(px::cp1252::toQString(user.text()));
        for (int r = 0; r < kRows; ++r) records.push_back(r);
        for (int& r : records) pointers.push_back(&r);
        QPixmap p(16, 16);
        p.fill(Qt::darkGreen);
        icon = QIcon(p);
    }
    std::vector<QString> texts;
    std::vector<int> records;
    std::vector<int*> pointers;
    QIcon icon;
};

Rows& rows() {
    static Rows r;
    return r;
}

template <typename View>
void fit(benchmark::State& state, bool everyRow = false) {
    Rows& data = rows();
    px::module::RecordListModel<int> model(2, [&data](const int& n, int column, int role) -> QVariant {
        if (role == Qt::DecorationRole && column == 0 && n % 3 == 0) return data.icon;
        if (role == Qt::DisplayRole) return column == 0 ? data.texts[static_cast<std::size_t>(n)] : QString::number(n);
        return {};
    });
    model.setRows(data.pointers);
    View view;
    view.setModel(&model);
    px::module::setUpRecordView(&view);
    if constexpr (!std::is_same_v<View, QTreeView>) view.setItemDelegate(new px::module::ColumnFitDelegate(&view));
    if (everyRow) view.header()->setResizeContentsPrecision(-1);
    view.resize(400, 300);
    view.show();
    QApplication::processEvents();
    view.scrollTo(model.index(kRows / 2, 0), QAbstractItemView::PositionAtTop);
    QApplication::processEvents();
    int width = 0;
    for (auto _ : state) {
        view.setColumnWidth(0, 10);
        view.resizeColumnToContents(0);
        width = view.columnWidth(0);
    }
    state.counters["width"] = width;
}

void plainView(benchmark::State& state) { fit<QTreeView>(state); }
void fittingView(benchmark::State& state) { fit<px::module::FittingView<>>(state); }
void plainViewEveryRow(benchmark::State& state) { fit<QTreeView>(state, true); }

// The widest text of the column in the view's font, the text alone.
void textMetrics(benchmark::State& state) {
    Rows& data = rows();
    QTreeView view;
    view.show();
    const QFontMetrics metrics = view.fontMetrics();
    int width = 0;
    for (auto _ : state) {
        int widest = 0;
        for (const QString& text : data.texts) widest = std::max(widest, metrics.horizontalAdvance(text));
        width = widest;
    }
    state.counters["width"] = width;
}

const bool registered = [] {
    benchmark::RegisterBenchmark("ColumnFit/32768/PlainView", plainView)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("ColumnFit/32768/FittingView", fittingView)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("ColumnFit/32768/PlainViewEveryRow", plainViewEveryRow)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("ColumnFit/32768/TextMetrics", textMetrics)->Unit(benchmark::kMillisecond);
    return true;
}();

}}  // namespace

int main(int argc, char** argv) {
    return listbench::run(argc, argv, [] {});
}
