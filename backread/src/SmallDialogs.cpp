/*
 * Draws a framed progress bar and runs three small dialogs: a choice of where workouts go, a list
 * of schedule entries and a list of workout laps. Both lists work alike: the dialog keeps its own
 * copy of the records, a model holds one pointer a row into that copy, and a function given to the
 * model turns a record and a column into a cell. The columns are set before the rows go in, and
 * the rows are taken out again in the destructor, before the records die. Window texts come
 * through qtext by id and language offset.
 */
#include <backread/SmallDialogs.h>

#include <backread/Strings.h>

#include <Lingua.h>
#include <editorcommon/moduledialog.h>
#include <editorcommon/recordlist.h>
#include <platform/codec.h>
#include <platform/locale.h>
#include <platform/oledate.h>
#include <uikit/dialogunits.h>
#include <uikit/reportlist.h>

#include <QDate>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeView>
#include <qdrawutil.h>

namespace backread {

namespace { namespace PX_UNIT_ID {

// The list shows the rows of model, which it owns from now on.
void setUpList(QTreeView* list, QAbstractItemModel* model) {
    // setModel leaves ownership alone, so it is this parent link that deletes the model together
    // with the list.
    model->setParent(list);
    list->setModel(model);
    px::module::setUpRecordView(list);
    list->setContextMenuPolicy(Qt::NoContextMenu);
    // Heads that ignore clicks leave the rows in the order of the records.
    list->header()->setSectionsClickable(false);
}

}}  // namespace

// Gives an empty string for a date that cannot be split and for LORX_NO_DATE or anything above it,
// so callers can show the result as it is. The locale's short pattern sets the order: 1 March 2024
// under d/M/yyyy reads 1/3/2024.
QString dateText(double date) {
    const auto parts = px::splitOleDate(date);
    if (!parts || date >= LORX_NO_DATE) return {};
    return QDate(parts->year, parts->month, parts->day)
        .toString(QString::fromStdString(px::currentLocale().shortDate));
}

// Blank under the same conditions as dateText. CLingua answers in cp1252 bytes, which need
// decoding before Qt shows them.
QString timeText(double date) {
    if (date >= LORX_NO_DATE || !px::splitOleDate(date)) return {};
    return px::cp1252::toQString(CLingua().FormatTime(px::OleDateTime{date}));
}

// ---- the bar

CProgressBar::CProgressBar(int languageOffset, QWidget* parent) : CPercentBar(parent) {
    setToolTip(qtext(50074, languageOffset));
}

void CProgressBar::SetPos(int percent, const QString& text) {
    // One repaint for both.
    setUpdatesEnabled(false);
    SetText(text);
    SetPercent(percent);
    // Updates have to be on again before repaint(), which does nothing while they are off.
    // repaint() paints at once, without waiting for the event loop, so the bar moves even while
    // the caller is busy.
    setUpdatesEnabled(true);
    repaint();
}

void CProgressBar::paintEvent(QPaintEvent*) {
    // The buffer is sized in device pixels and then told its ratio, so the drawing below stays in
    // widget coordinates: a 200 by 20 bar at ratio 2 gets a 400 by 40 image.
    QImage buffer(size() * devicePixelRatio(), QImage::Format_RGB32);
    buffer.setDevicePixelRatio(devicePixelRatio());
    {
        // The inner block ends this painter before the image is drawn to the widget.
        QPainter bp(&buffer);
        // A new QImage holds undefined pixels, so the whole area is filled first.
        bp.fillRect(rect(), palette().color(QPalette::Button));
        // The sunken frame: shadow and dark shadow above and left, highlight below.
        qDrawShadePanel(&bp, rect(), palette(), true, 2);
        // The frame takes 2 on each side: the bar starts at (2, 2) and is 4 smaller both ways, 196
        // by 16 in a 200 by 20 widget.
        bp.translate(2, 2);
        PaintBar(bp, size() - QSize(4, 4));
    }
    QPainter p(this);
    p.drawImage(QPoint(0, 0), buffer);
}

// ---- where the workouts go

CChronoDestDlg::CChronoDestDlg(int offset, QWidget* parent) : QDialog(parent) {
    prompt_ = new QLabel(this);
    prompt_->setWordWrap(true);
    trainingLog_ = new QRadioButton(this);
    csv_ = new QRadioButton(this);
    ok_ = new QPushButton(this);
    cancel_ = new QPushButton(this);
    const uikit::DialogUnits du = uikit::DialogUnits::forWidget(this);
    // Sizes are in dialog units and leave a margin of 7: Cancel ends at 169 + 54 = 223 of 230
    // across and at 71 + 14 = 85 of 92 down.
    du.setClientSize(this, 230, 92);
    uikit::place(this, prompt_, 1028, 7, 7, 216, 18);
    uikit::place(this, trainingLog_, 1102, 14, 30, 209, 12);
    uikit::place(this, csv_, 1104, 14, 46, 209, 12);
    uikit::place(this, ok_, 1, 112, 71, 54, 14);
    uikit::place(this, cancel_, 2, 169, 71, 54, 14);
    setWindowTitle(qtext(50101, offset));
    prompt_->setText(qtext(50102, offset));
    trainingLog_->setText(qtext(50103, offset));
    csv_->setText(qtext(50104, offset));
    ok_->setText(qtext(50105, offset));
    cancel_->setText(qtext(50106, offset));
    // Radio buttons under one parent exclude each other, so one of the two stays checked from here
    // on and Choice() has an answer.
    trainingLog_->setChecked(true);
    ok_->setDefault(true);
    connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
}

// 1 stands for the training log, 0 for CSV. Cancelling does not change the answer, so the caller
// must look at the dialog's result first.
int CChronoDestDlg::Choice() const { return trainingLog_->isChecked() ? 1 : 0; }

// ---- schedules

QString weekdayText(int dayOfWeek, int offset) {
    // 1 gives 50083, Monday, and 6 gives 50088, Saturday. Any other number, 0 and 7 included,
    // gives 50089, Sunday.
    return qtext(dayOfWeek >= 1 && dayOfWeek <= 6 ? 50082 + dayOfWeek : 50089, offset);
}

// Pairs of heading id and width. The columns after the first two must match what
// scheduleDateColumns returns for the same setType, in number and order: one for types 1 and 2,
// date and then time for the rest.
std::vector<std::pair<int, int>> scheduleColumns(int setType) {
    std::vector<std::pair<int, int>> c{{50081, 95}, {50082, 55}};
    if (setType == 1) c.push_back({50049, 75});
    else if (setType == 2) c.push_back({50057, 70});
    else {
        c.push_back({50049, 75});
        c.push_back({50057, 70});
    }
    return c;
}

std::vector<QString> scheduleDateColumns(const _SCHEDULE_IMPORT_ITEM& e) {
    if (e.setType == 1) return {dateText(e.dateTime)};
    if (e.setType == 2) return {timeText(e.dateTime)};
    return {dateText(e.dateTime), timeText(e.dateTime)};
}

namespace { namespace PX_UNIT_ID {

template <typename T>
void setColumns(QTreeView* list, px::module::RecordListModel<T>& model,
                const std::vector<std::pair<int, int>>& columns, int offset) {
    for (int c = 0; c < static_cast<int>(columns.size()); ++c) {
        model.setHeader(c, qtext(columns[static_cast<std::size_t>(c)].first, offset));
        list->setColumnWidth(c, columns[static_cast<std::size_t>(c)].second);
    }
}

// Pointers to the records, one a row, in their order.
template <typename T>
std::vector<T*> rowsOver(std::vector<T>& records) {
    // The pointers hold only as long as the vector neither grows nor moves its elements.
    std::vector<T*> rows;
    rows.reserve(records.size());
    for (T& record : records) rows.push_back(&record);
    return rows;
}

std::vector<int> widthsOf(const std::vector<std::pair<int, int>>& columns) {
    std::vector<int> w;
    for (const auto& c : columns) w.push_back(c.second);
    return w;
}

QString itemText(const char* text, int length) {
    // The length is tested before the cast, where a negative one would turn into a huge size.
    // strnlen then stops at the first zero byte or at length, so the text needs no terminator.
    if (!text || length <= 0) return {};
    return px::cp1252::toQString(std::string(text, strnlen(text, static_cast<std::size_t>(length))));
}

}}  // namespace

CScheduleEntriesDlg::CScheduleEntriesDlg(int offset, const std::vector<_SCHEDULE_IMPORT_ITEM>& entries,
                                         QWidget* parent)
    : QDialog(parent), entries_(entries) {
    // The first entry decides the columns for the whole list; an empty list gets those of type 1.
    const int setType = entries_.empty() ? 1 : entries_.front().setType;
    const auto columns = scheduleColumns(setType);
    auto* model = model_ = new px::module::RecordListModel<_SCHEDULE_IMPORT_ITEM>(
        static_cast<int>(columns.size()), [offset](const _SCHEDULE_IMPORT_ITEM& e, int column, int role) {
            if (role != Qt::DisplayRole && role != Qt::EditRole) return QVariant();
            if (column == 0) return QVariant(PX_UNIT_ID::itemText(e.message, e.messageLength));
            if (column == 1) return QVariant(weekdayText(e.dayOfWeek, offset));
            const auto dates = scheduleDateColumns(e);
            // The date columns begin at 2, so column 2 reads dates[0]. An entry with fewer values
            // than the list has columns shows an empty cell.
            const auto at = static_cast<std::size_t>(column - 2);
            return at < dates.size() ? QVariant(dates[at]) : QVariant(QString());
        });
    list_ = new CColorListView(this);
    ok_ = new QPushButton(this);
    PX_UNIT_ID::setUpList(list_, model);
    const uikit::DialogUnits du = uikit::DialogUnits::forWidget(this);
    du.setClientSize(this, 260, 170);
    uikit::place(this, list_, 2032, 7, 7, 246, 136);
    uikit::place(this, ok_, 1, 199, 149, 54, 14);
    setWindowTitle(qtext(50115, offset));
    ok_->setText(qtext(50105, offset));
    ok_->setDefault(true);
    connect(ok_, &QPushButton::clicked, this, &QDialog::accept);

    PX_UNIT_ID::setColumns(list_, *model, columns, offset);
    // The rows point into entries_, the dialog's own copy, which must not change size while they
    // are set.
    model->setRows(PX_UNIT_ID::rowsOver(entries_));
    uikit::fitColumns(list_, PX_UNIT_ID::widthsOf(columns));
}

// The list lays its rows out once more as the dialog hides: none point at the records
// that go before it.
CScheduleEntriesDlg::~CScheduleEntriesDlg() { model_->setRows({}); }

// ---- workouts

std::vector<std::vector<std::string>> lapRows(const Workout& workout) {
    std::vector<std::vector<std::string>> rows;
    // The first lap is measured against a default LapClock, each later one against the split
    // before it: with splits of 1:00 and 2:10, the second call gets 2:10 and 1:00.
    LapClock previous;
    for (const auto& lap : workout.laps) {
        const LapClock split = splitOf(lap);
        rows.push_back({std::to_string(lap.lapNumber), listTime(lapTime(split, previous)), listTime(split)});
        previous = split;
    }
    return rows;
}

CWorkoutSplitsDlg::CWorkoutSplitsDlg(int offset, const Workout& workout, QWidget* parent)
    : QDialog(parent), laps_(lapRows(workout)) {
    // Every cell and head right-aligned, as numbers are.
    auto* model = model_ = new px::module::RecordListModel<std::vector<std::string>>(
        3, [](const std::vector<std::string>& cells, int column, int role) {
            if (role == Qt::TextAlignmentRole) return QVariant(int(Qt::AlignRight | Qt::AlignVCenter));
            if (role != Qt::DisplayRole && role != Qt::EditRole) return QVariant();
            // The index needs no check: lapRows puts three cells in each row, and the model has
            // three columns.
            return QVariant(QString::fromStdString(cells[static_cast<std::size_t>(column)]));
        });
    list_ = new QTreeView(this);
    ok_ = new QPushButton(this);
    PX_UNIT_ID::setUpList(list_, model);
    const uikit::DialogUnits du = uikit::DialogUnits::forWidget(this);
    du.setClientSize(this, 200, 170);
    uikit::place(this, list_, 1021, 7, 7, 186, 136);
    uikit::place(this, ok_, 1, 139, 149, 54, 14);
    setWindowTitle(qtext(50116, offset));
    ok_->setText(qtext(50105, offset));
    ok_->setDefault(true);
    connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
    const std::vector<std::pair<int, int>> columns{{50053, 45}, {50054, 100}, {50055, 100}};
    PX_UNIT_ID::setColumns(list_, *model, columns, offset);
    list_->header()->setDefaultAlignment(Qt::AlignRight | Qt::AlignVCenter);
    model->setRows(PX_UNIT_ID::rowsOver(laps_));
    uikit::fitColumns(list_, PX_UNIT_ID::widthsOf(columns));
}

// laps_ is destroyed before the QDialog base deletes the child list, so the model must drop its
// pointers first.
CWorkoutSplitsDlg::~CWorkoutSplitsDlg() { model_->setRows({}); }

}  // namespace backread
