/*
 * Presents imported schedules before they go into the store. ScheduleImportedItems groups the
 * items on construction, offers the shared dialog one row per schedule, and on Add sends a row's
 * items to the store and notes which set was taken, for the main window to read afterwards.
 * CScheduleEntriesDlg lists the entries of one row. Both only borrow the item array, so it must
 * outlive them, and the entries dialog needs its fields set before exec, which reads them.
 */
#include "schedule/scheduleimportdlg.h"

#include "schedule/schedulefamily.h"
#include "schedule/schedulestrings.h"

#include <Lingua.h>
#include <editorcommon/colorlistview.h>
#include <editorcommon/recordlist.h>
#include <planstore/Planstore.h>
#include <platform/codec.h>
#include <planstore/ScheduleImportItem.h>
#include <storecommon/addin.h>
#include <uikit/dialogunits.h>
#include <uikit/reportlist.h>

#include <QHeaderView>
#include <QPushButton>
#include <QTreeView>

namespace schedule {

px::family::Variant scheduleDataVariant(CPlanstore& store, int languageOffset, const std::string& iniPath) {
    px::family::Variant v = scheduleVariant(store, languageOffset, iniPath);
    auto& id = v.ids;
    id.dataTitle = 50134;
    id.dataTab = 50135;
    id.addToMode = 50102;
    id.close = 50103;
    id.instruction = 50056;
    id.redNote = 50210;  // the line under the list is the warning about long schedules
    id.none = 0;         // a schedule without a name shows as such
    return v;
}

// Numbers outside 1 to 3 give an empty text.
std::string typeText(int type, int o) {
    switch (type) {
        case 1: return ScheduleText(50024, o);
        case 2: return ScheduleText(50054, o);
        case 3: return ScheduleText(50025, o);
        default: return {};
    }
}

// Days 1 to 6 have their own text and every other number shows as day 0, so 7 reads the same as 0.
// The last id does not follow on from the others, hence the table.
std::string dayText(int day, int o) {
    static constexpr int kDays[] = {50033, 50034, 50035, 50036, 50037, 50038, 50052};
    return ScheduleText(day >= 1 && day <= 6 ? kDays[day] : kDays[0], o);
}

// Grouping rewrites the names inside the caller's items, so they are already completed when the
// dialog first asks for rows.
ScheduleImportedItems::ScheduleImportedItems(CPlanstore& store, _SCHEDULE_IMPORT_ITEM* items, int count,
                                             int languageOffset)
    : store_(store), items_(items), offset_(languageOffset), grouping_(groupScheduleItems(items, count)) {}

std::vector<px::family::ImportedItems::Column> ScheduleImportedItems::Columns() const {
    // The same heads as the name and count columns of the main window.
    return {{50111, 200}, {50142, 100}};
}

std::vector<px::family::ImportedItems::Row> ScheduleImportedItems::Rows() const {
    std::vector<Row> rows;
    for (std::size_t r = 0; r < grouping_.rows.size(); ++r) {
        const ImportedSchedule& s = grouping_.rows[r];
        // One sort key for all: the rows stay in the order the file gave them.
        rows.push_back({s.name, std::string(), static_cast<int>(r), {std::to_string(s.items.size())}});
    }
    return rows;
}

void ScheduleImportedItems::Add(int row) {
    // A row outside the grouping is ignored.
    if (row < 0 || row >= static_cast<int>(grouping_.rows.size())) return;
    for (int i : grouping_.rows[static_cast<std::size_t>(row)].items) {
        // Items go in one by one, which works because groupScheduleItems gave each its full set
        // and schedule names.
        store_.AddImportData(&items_[i], 1, 0);
        // Flags and not counts: both stay 1 however many entries are added, and the set's name is
        // kept from the first.
        if (!m_nTaken) {
            m_nTaken = 1;
            m_strTakenSet = px::addin::itemText(items_[i].setName, items_[i].setNameLength);
        }
        m_nAdded = 1;
    }
}

std::vector<px::family::ImportedItems::Fact> ScheduleImportedItems::Facts() const {
    return {{50078, grouping_.setName}, {50002, typeText(grouping_.type, offset_)}};
}

void ScheduleImportedItems::ShowDetails(int row, QWidget* owner) {
    if (row < 0 || row >= static_cast<int>(grouping_.rows.size())) return;
    CScheduleEntriesDlg dlg(owner);
    dlg.m_nLanguageOffset = offset_;
    dlg.m_pItems = items_;
    // The dialog sorts this very index row, so an Add after the details were shown sends the
    // entries in sorted order.
    dlg.m_pRow = &grouping_.rows[static_cast<std::size_t>(row)].items;
    dlg.exec();
}

}  // namespace schedule

namespace { namespace PX_UNIT_ID {
// In dialog units, matching the places below with a margin of 7: 7 + 246 + 7 = 260 across and 149
// + 14 + 7 = 170 down.
constexpr int kClientWidth = 260, kClientHeight = 170;
}}

CScheduleEntriesDlg::CScheduleEntriesDlg(QWidget* parent) : QDialog(parent) {
    // The imported-data lists' view, drawn in their colours.
    list_ = new CColorListView(this);
    // The columns follow the schedule's type, known when the dialog opens.
    model_ = new px::module::RecordListModel<const _SCHEDULE_IMPORT_ITEM>(
        4, [this](const _SCHEDULE_IMPORT_ITEM& item, int column, int role) { return rowCell(item, column, role); },
        this);
    list_->setModel(model_);
    ok_ = new QPushButton(this);
    ok_->setDefault(true);
    const uikit::DialogUnits du = uikit::DialogUnits::forWidget(this);
    du.setClientSize(this, PX_UNIT_ID::kClientWidth, PX_UNIT_ID::kClientHeight);
    du.place(list_, 7, 7, 246, 136);
    du.place(ok_, 198, 149, 55, 14);
    connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
    // Resized or maximised, the list takes the room and OK keeps to the bottom-right corner.
    // It never gets smaller than its template.
    setMinimumSize(size());
    // These three are the fixed base from which resizeEvent works out each new layout.
    templateSize_ = size();
    listSize_ = list_->size();
    okPlace_ = ok_->pos();
}

void CScheduleEntriesDlg::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    // Growth is measured from the template and not from the last size: 40 wider and 30 higher adds
    // that to the list and shifts OK by the same amount.
    const QSize grown = size() - templateSize_;
    list_->resize(listSize_ + grown);
    ok_->move(okPlace_ + QPoint(grown.width(), grown.height()));
}

int CScheduleEntriesDlg::exec() {
    // Texts, columns and rows depend on fields set after construction, so they are made here,
    // before the window appears.
    OnInitDialog();
    return QDialog::exec();
}

void CScheduleEntriesDlg::OnInitDialog() {
    using schedule::ScheduleQText;
    const int o = m_nLanguageOffset;
    setWindowTitle(ScheduleQText(50079, o));
    ok_->setText(ScheduleQText(50089, o));
    // Old rows leave first, because rowCell reads their cells through hasDate_ and hasTime_, which
    // change below.
    model_->setRows({});
    const int type = m_pItems && m_pRow && !m_pRow->empty() ? m_pItems[m_pRow->front()].setType : 0;
    hasDate_ = type != CSchList::DayAndTime;
    hasTime_ = type != CSchList::DateOnly;
    QStringList heads = {ScheduleQText(50022, o), ScheduleQText(50032, o)};
    std::vector<int> widths = {165, 65};
    // Head and width are added together so that both lists keep the same length.
    if (hasDate_) heads << ScheduleQText(50023, o), widths.push_back(85);
    if (hasTime_) heads << ScheduleQText(32825, o), widths.push_back(80);
    model_->setColumnCount(static_cast<int>(heads.size()));
    for (int c = 0; c < heads.size(); ++c) model_->setHeader(c, heads[c]);
    if (m_pItems && m_pRow) {
        schedule::orderScheduleEntries(m_pItems, *m_pRow);
        std::vector<const _SCHEDULE_IMPORT_ITEM*> rows;
        rows.reserve(m_pRow->size());
        // The model gets addresses inside the item array, which must not move while the dialog is
        // open.
        for (int i : *m_pRow) rows.push_back(&m_pItems[i]);
        model_->setRows(std::move(rows));
    }
    uikit::fitColumns(list_, widths);
}

QVariant CScheduleEntriesDlg::rowCell(const _SCHEDULE_IMPORT_ITEM& item, int column, int role) const {
    if (role != Qt::DisplayRole) return {};
    if (column == 0) return px::cp1252::toQString(px::addin::itemText(item.message, item.messageLength));
    if (column == 1) return px::cp1252::toQString(schedule::dayText(item.dayOfWeek, m_nLanguageOffset));
    // The item stores a bare number, so its status is set by whether it can be split into a date.
    const px::OleDateTime at{item.dateTime,
                             px::splitOleDate(item.dateTime) ? px::DateStatus::Valid : px::DateStatus::Invalid};
    // Date and/or time after the day, as the type shows them.
    if (column == 2 && hasDate_) return px::cp1252::toQString(schedule::dateText(at));
    // The time moves up to column 2 when the type has no date column.
    if (hasTime_ && column == (hasDate_ ? 3 : 2))
        return px::cp1252::toQString(at.valid() ? CLingua().FormatTime(at) : std::string());
    return {};
}
