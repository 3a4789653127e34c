/*
 * Shows the appointments of one data folder as a sortable list and lets the user edit, copy,
 * import, export and save them. The store loads the records, FillList turns them into rows, and
 * from then on the rows are the leading list. BringIntoStoreOrder writes the rows back into the
 * store's list before a save, an import, an export or a change of range. Rows and store point at
 * the same records, so a record leaves both before it is deleted. Changes set modified_, which
 * OnClose looks at before it lets the dialog go.
 */
#include "DatebookDlg.h"

#include "datebook/appointmentfamily.h"
#include "datebook/datebookstrings.h"
#include "pictures.h"

#include <Lingua.h>
#include <corestore/Corestore.h>
#include <editorcommon/addinimport.h>
#include <editorcommon/maindialog.h>
#include <editorcommon/dialogtoolbar.h>
#include <editorcommon/importtypedlg.h>
#include <editorcommon/moduledialog.h>
#include <editorcommon/recordselection.h>
#include <editorcommon/toolpictures.h>
#include <editorcommon/upperkey.h>
#include <editorcommon/columnfit.h>
#include <platform/codec.h>
#include <platform/ini.h>
#include <platform/messages.h>
#include <datebookstore/DatebookImportItem.h>
#include <storecommon/addin.h>
#include <uikit/dialogunits.h>
#include <uikit/reportlist.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QToolBar>
#include <QTreeView>

#include <algorithm>
#include <cstdio>
#include <numeric>
#include <unordered_set>

namespace datebook {

namespace { namespace PX_UNIT_ID {

constexpr int kColumns = 6;
// The tables of six run in column order: state, message, date, time, recurrence, alert. A new
// column needs an entry in each of them and a case in rowCell and keyBefore.
constexpr int kDefaultWidths[kColumns] = {75, 155, 75, 65, 85, 115};
constexpr int kHeadIds[kColumns] = {50106, 50002, 50003, 50005, 50014, 50015};
constexpr int kSortTipIds[kColumns] = {50114, 50116, 50118, 50129, 50120, 50121};
// The days ahead that the range box offers. kRangeIds has one text more: its fifth entry stands
// for none of these four and is stored as -1.
constexpr int kRanges[4] = {7, 14, 30, 60};
constexpr int kRangeIds[5] = {50087, 50089, 50093, 50096, 50112};

// A function's static, so the runner exists from the first call on, whichever source file asks
// first. While it is empty, runDetails shows the real dialog.
CDatebookDlg::DetailsRunner& detailsRunner() {
    static CDatebookDlg::DetailsRunner runner;
    return runner;
}

// A code that RecurrenceIndex does not know shows the first text, 50059, so the cell is not left
// blank. The record keeps its own code.
int recurrenceTextId(int code) {
    const int index = RecurrenceIndex(code);
    return 50059 + (index < 0 ? 0 : index);
}

// Codes 1 to 15 map to 50066 to 50080; 0 and whatever lies outside the range show 50081.
int alertTextId(int code) { return code >= 1 && code <= 15 ? 50065 + code : 50081; }

// The date part and the time part of a record's moment, for the details dialog.
px::OleDateTime datePart(const px::OleDateTime& at) {
    auto p = at.parts();
    // A moment that cannot be split into parts gives the picker today's date; timePart gives it
    // noon, as 0.5 is half a day.
    return p ? px::OleDateTime::fromParts(p->year, p->month, p->day) : px::OleDateTime::now();
}

px::OleDateTime timePart(const px::OleDateTime& at) {
    auto p = at.parts();
    return p ? px::OleDateTime::fromParts(1899, 12, 30, p->hour, p->minute) : px::OleDateTime{0.5, px::DateStatus::Valid};
}

}}  // namespace

void CDatebookDlg::SetDetailsRunner(DetailsRunner runner) { PX_UNIT_ID::detailsRunner() = std::move(runner); }

// Builds the controls, menus and tool bar and connects them. Records and most label texts come
// later, in OnInitDialog. The ini path has to be set here because reading and writing the sort
// order and the window position depend on it.
CDatebookDlg::CDatebookDlg(const std::string& dataFolder, int instance, CCorestore* host)
    : cdxCDynamicDialog(110, nullptr, fdAll, flAntiFlicker | flSWPCopyBits),
      dataFolder_(dataFolder), instance_(instance), host_(host) {
    LinguaInitDLL();
    iniPath_ = CLingua().GetDefaultEXEPath() + "ORBISK.INI";
    SetIniFile(iniPath_);
    SetSection("Appointment");
    while (!dataFolder_.empty() && (dataFolder_.back() == '/' || dataFolder_.back() == '\\')) dataFolder_.pop_back();

    const uikit::DialogUnits du = uikit::DialogUnits::forWidget(this);
    du.setClientSize(this, 330, 200);
    menuBar_ = new QMenuBar(this);
    toolBar_ = new QToolBar(this);
    list_ = uikit::place(this, new px::module::FittingView<>(this), IDC_LIST, 7, 7, 316, 140);
    list_->setItemDelegate(new px::module::ColumnFitDelegate(list_));
    model_ = new px::module::RecordListModel<CDatebook>(
        PX_UNIT_ID::kColumns, [this](const CDatebook& a, int column, int role) { return rowCell(a, column, role); }, this);
    list_->setModel(model_);
    unusedLabel_ = uikit::place(this, new QLabel(this), 0, 7, 154, 110, 9);
    unused_ = uikit::place(this, new QLineEdit(this), IDC_UNUSED, 118, 152, 24, 13);
    spin_ = uikit::place(this, new QScrollBar(Qt::Vertical, this), IDC_SPIN, 142, 152, 9, 13);
    rangeLabel_ = uikit::place(this, new QLabel(this), 0, 160, 154, 90, 9);
    range_ = uikit::place(this, new QComboBox(this), IDC_RANGE, 250, 152, 73, 14);
    removePast_ = uikit::place(this, new QCheckBox(this), IDC_REMOVE_PAST, 7, 170, 316, 10);
    import_ = uikit::place(this, new QPushButton(this), IDC_IMPORT, 268, 180, 55, 14);
    unusedLabel_->setBuddy(unused_);
    rangeLabel_->setBuddy(range_);
    unused_->setMaxLength(3);
    // The scroll bar serves as a pair of arrows. Its value rests at 0, far from both ends, so a
    // step either way has room to happen; the handler below puts it back after each one.
    spin_->setRange(-1000, 1000);
    spin_->setValue(0);
    list_->setRootIsDecorated(false);
    // Every row is one line: the view places a row without measuring those above it.
    list_->setUniformRowHeights(true);
    list_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    list_->setAllColumnsShowFocus(true);
    list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list_->setMouseTracking(true);
    list_->header()->setSectionsClickable(true);
    list_->header()->setSortIndicatorShown(false);
    // Two filters, because mouse presses arrive at the viewport while keys and focus arrive at the
    // list itself. eventFilter tells them apart by the watched object.
    list_->viewport()->installEventFilter(this);
    list_->installEventFilter(this);

    // The menu and the tool bar above everything.
    offset_ = host_ ? host_->m_nLanguageOffset : 0;
    // The language offset must be known before this, as the menus take their texts at once. The
    // tool bar comes after the menus because its buttons look up the menu actions by name.
    buildMenus();
    buildToolBar();
    toolBar_->setIconSize(QSize(16, 16));
    px::family::LayoutDialogToolBar(this, menuBar_, toolBar_);
    setMinimumSize(0, 0);

    connect(list_->header(), &QHeaderView::sectionClicked, this, &CDatebookDlg::OnHeaderClick);
    connect(list_, &QAbstractItemView::doubleClicked, this, [this] { OnOpen(); });
    connect(list_->selectionModel(), &QItemSelectionModel::selectionChanged, this, &CDatebookDlg::UpdateControls);
    connect(unused_, &QLineEdit::textEdited, this, &CDatebookDlg::OnUnusedEdited);
    // An upward step is SliderSingleStepSub and raises the number through OnSpin(-1). Signals are
    // blocked while the slider goes back to 0, so the reset does not announce itself as a new
    // movement.
    connect(spin_, &QScrollBar::actionTriggered, this, [this](int action) {
        if (action == QAbstractSlider::SliderSingleStepSub) OnSpin(-1);
        else if (action == QAbstractSlider::SliderSingleStepAdd) OnSpin(1);
        spin_->blockSignals(true);
        spin_->setSliderPosition(0);
        spin_->blockSignals(false);
    });
    connect(range_, &QComboBox::activated, this, &CDatebookDlg::OnRangeChange);
    connect(removePast_, &QCheckBox::clicked, this, &CDatebookDlg::OnRemovePast);
    connect(import_, &QPushButton::clicked, this, &CDatebookDlg::OnImport);
}

// The records go first: deleteRecords empties the store's list, so FreeMemory finds no appointment
// pointers there that were already deleted.
CDatebookDlg::~CDatebookDlg() {
    deleteRecords();
    store_.FreeMemory();
}

QString CDatebookDlg::text(int id) const { return px::cp1252::toQString(Strings().get(id, offset_)); }

std::string CDatebookDlg::modeName() const { return host_ ? host_->m_strCurrentModeName : std::string(); }

QAction* CDatebookDlg::Action(const char* name) const { return findChild<QAction*>(QString::fromLatin1(name)); }

void CDatebookDlg::buildMenus() {
    menuBar_->clear();
    // The object name given here is the key by which Action, the tool bar and UpdateControls find
    // the command again. Renaming one means changing it in all three places.
    auto add = [this](QMenu* menu, const char* name, int id, const QKeySequence& key, auto slot) {
        QString t = text(id);
        // What follows a tab in a menu text is cut off, so a text such as Open, tab, Ctrl+O yields
        // just Open; the shortcut is set from the key argument.
        t = t.section('\t', 0, 0);
        QAction* a = menu->addAction(t);
        a->setObjectName(QString::fromLatin1(name));
        if (!key.isEmpty()) a->setShortcut(key);
        a->setShortcutContext(Qt::WindowShortcut);
        connect(a, &QAction::triggered, this, slot);
        return a;
    };
    QMenu* file = menuBar_->addMenu(text(50167));
    add(file, "open", 50168, QKeySequence("Ctrl+O"), &CDatebookDlg::OnOpen);
    QAction* n = add(file, "new", 50169, QKeySequence("Ctrl+N"), &CDatebookDlg::OnNew);
    // setShortcuts replaces the single key that add has set, so Ctrl+N is named again beside
    // Insert. Copy below does the same with its two keys.
    n->setShortcuts({QKeySequence("Ctrl+N"), QKeySequence(Qt::Key_Insert)});
    add(file, "delete", 50170, QKeySequence(), &CDatebookDlg::OnDelete);
    add(file, "save", 50171, QKeySequence("Ctrl+S"), [this] { OnSave(); });
    add(file, "autoimport", 50172, QKeySequence(), &CDatebookDlg::OnAutoImport);
    add(file, "import", 50173, QKeySequence(), &CDatebookDlg::OnImport);
    add(file, "export", 50174, QKeySequence(), &CDatebookDlg::OnExport);
    add(file, "close", 50175, QKeySequence("Alt+F4"), &CDatebookDlg::OnClose);
    QMenu* edit = menuBar_->addMenu(text(50176));
    QAction* c = add(edit, "copy", 50177, QKeySequence("Ctrl+C"), &CDatebookDlg::OnCopy);
    c->setShortcuts({QKeySequence("Ctrl+C"), QKeySequence("Ctrl+D")});
    add(edit, "paste", 50178, QKeySequence("Ctrl+V"), &CDatebookDlg::OnPaste);
    QMenu* help = menuBar_->addMenu(text(50179));
    add(help, "help", 50180, QKeySequence(Qt::Key_F1),
        [this] { px::module::showHelp(this, kHelpContext, "appointments.html", offset_); });
}

void CDatebookDlg::buildToolBar() {
    toolBar_->clear();
    // Each button stands for the menu command of its name.
    auto add = [this](const char* name, int tipId, px::family::ToolPicture face) {
        QAction* a = px::family::AddToolBarButton(toolBar_, Action(name), QIcon(px::family::ToolBarPicture(face)));
        a->setToolTip(text(tipId).left(80));
        // The prefix keeps the button's name apart from its menu action's. With equal names,
        // findChild could return either of them.
        a->setObjectName(QStringLiteral("tb_") + QString::fromLatin1(name));
    };
    add("new", 50047, px::family::ToolPicture::New);
    add("save", 50042, px::family::ToolPicture::Save);
    toolBar_->addSeparator();
    add("delete", 50046, px::family::ToolPicture::Delete);
    toolBar_->addSeparator();
    add("copy", 50044, px::family::ToolPicture::Copy);
    add("paste", 50049, px::family::ToolPicture::Paste);
    toolBar_->addSeparator();
    add("help", 50045, px::family::ToolPicture::Help);
}

void CDatebookDlg::resizeEvent(QResizeEvent* event) {
    cdxCDynamicDialog::resizeEvent(event);
    px::family::PlaceDialogToolBar(this, menuBar_, toolBar_);
}

// Loads the store and then fills the controls from it. The order matters: past appointments go
// before rows are made, the rows exist before the columns are fitted to them, and the controls are
// registered for resizing before the saved window position is restored.
bool CDatebookDlg::OnInitDialog() {
    cdxCDynamicDialog::OnInitDialog();
    offset_ = host_ ? host_->m_nLanguageOffset : 0;
    setWindowIcon(QIcon(AppointmentIcon()));
    limit_ = datebook::MessageLimit();

    store_.SetDataPath(dataFolder_);
    store_.LoadData(1, instance_, 1, 0, offset_);
    removePast_->setChecked(store_.m_nRemovePast != 0);
    if (store_.m_nRemovePast) store_.RemovePastContent();

    setWindowTitle(px::cp1252::toQString(modeName()));
    unusedLabel_->setText(text(50054));
    rangeLabel_->setText(text(50055));
    removePast_->setText(text(50056));
    import_->setText(text(50153));

    range_->clear();
    for (int id : PX_UNIT_ID::kRangeIds) range_->addItem(text(id));
    // Index 4 is the last range text and holds unless the stored days match one of the four
    // ranges. A stored 30 selects index 2; -1 or 45 selects index 4.
    int rangeIndex = 4;
    for (int i = 0; i < 4; ++i)
        if (store_.m_nDaysAhead == PX_UNIT_ID::kRanges[i]) rangeIndex = i;
    range_->setCurrentIndex(rangeIndex);
    range_->setEnabled(store_.m_nAutoSelect != 0);

    images_ = {AppointmentStateIcon(false), AppointmentStateIcon(true)};
    disarmedIcon_ = QIcon(images_.value(0));
    armedIcon_ = QIcon(images_.value(1));
    int* stored = ColumnWidthSettings(store_);
    int widths[PX_UNIT_ID::kColumns];
    for (int c = 0; c < PX_UNIT_ID::kColumns; ++c) {
        // A stored width below the least counts as unset. Column 4 stored as 12 gets its default
        // of 85, while column 1 stored as 12 stays 12.
        const int least = c == 4 ? 15 : 10;
        widths[c] = stored[c] < least ? PX_UNIT_ID::kDefaultWidths[c] : stored[c];
        model_->setHeader(c, text(PX_UNIT_ID::kHeadIds[c]), text(PX_UNIT_ID::kSortTipIds[c]).left(80));
    }
    FillList();
    // A language whose words need more room than the stored widths gets it.
    uikit::fitColumns(list_, {widths[0], widths[1], widths[2], widths[3], widths[4], widths[5]});
    fitColumnsIntoList();
    unused_->setText(QString::number(store_.m_nUnusedEntries));
    list_->setFocus();
    UpdateControls();

    if (!isMaximized()) px::module::centre(this);
    AddSzControl(list_, 1, 1);
    for (QWidget* w : {static_cast<QWidget*>(unusedLabel_), static_cast<QWidget*>(unused_),
                       static_cast<QWidget*>(spin_), static_cast<QWidget*>(rangeLabel_),
                       static_cast<QWidget*>(range_), static_cast<QWidget*>(removePast_),
                       static_cast<QWidget*>(import_)})
        AddSzControl(w, 0, 2);
    RestoreWindowPosition(GetSection().c_str(), rflMinimized | rflVisibility);
    return true;
}

// Keeps the sort order for the next run. Clearing the store's list here deletes nothing: the rows
// still hold the records, and the destructor's deleteRecords finds them there.
bool CDatebookDlg::DestroyWindow() {
    // The rows own the records; the store's list only borrows them.
    store_.m_appointments.clear();
    px::ini::writeString(iniPath_, "SortBy", "Appointment", std::to_string(sortColumn_));
    px::ini::writeString(iniPath_, "SortDir", "Appointment", std::to_string(sortDirection_));
    return cdxCDynamicDialog::DestroyWindow();
}

CDatebook* CDatebookDlg::RecordOf(int row) const { return model_->at(row); }

// Looks up once what many cells share, so painting a cell needs no new search for the locale or
// these words. FillList calls it before the rows reach the view.
void CDatebookDlg::updateRowTexts() {
    rowTexts_.armed = text(50108);
    rowTexts_.disarmed = text(50110);
    rowTexts_.tip = text(50004).left(80);
    rowTexts_.locale = px::currentLocale();
}

// Answers the model's question for one cell and role. The state column returns both an icon and a
// word; a role or column not handled here returns an empty value, which the view takes as nothing
// to show.
QVariant CDatebookDlg::rowCell(const CDatebook& record, int column, int role) const {
    const RowTexts& t = rowTexts_;
    const CDatebook* a = &record;
    switch (role) {
    case Qt::ToolTipRole: return t.tip;
    case Qt::DecorationRole: return column == 0 ? QVariant(a->m_nArmed ? armedIcon_ : disarmedIcon_) : QVariant();
    case Qt::DisplayRole:
        switch (column) {
        case 0: return a->m_nArmed ? t.armed : t.disarmed;
        case 1: return px::cp1252::toQString(a->m_strMessage);
        case 2: return px::cp1252::toQString(FormatDate(a->m_dtDateTime, t.locale));
        case 3: return px::cp1252::toQString(CLingua().FormatTime(a->m_dtDateTime));
        case 4: return text(PX_UNIT_ID::recurrenceTextId(a->m_nRecurrence));
        case 5: return text(PX_UNIT_ID::alertTextId(a->m_nAlert));
        default: return {};
        }
    default: return {};
    }
}

void CDatebookDlg::FillList() {
    // The records are the rows'; emptying the list must not lose any, so rows that go
    // are the ones whose records are in the store's list.
    // Each record went in above the rows before it: the rows start in reverse store order,
    // which the stable sort keeps among equal keys.
    std::vector<CDatebook*> rows;
    rows.reserve(store_.m_appointments.size());
    updateRowTexts();
    for (auto it = store_.m_appointments.rbegin(); it != store_.m_appointments.rend(); ++it)
        if (*it) rows.push_back(*it);
    sortColumn_ = px::ini::getInt(iniPath_, "SortBy", "Appointment", 2);
    sortDirection_ = px::ini::getInt(iniPath_, "SortDir", "Appointment", 0);
    // Column 6 is let through although the list has columns 0 to 5: keyBefore sorts it by ordinal,
    // highest first. Other values fall back to the date, ascending.
    if (sortColumn_ < 0 || sortColumn_ > 6) sortColumn_ = 2;
    if (sortDirection_ != 0 && sortDirection_ != 1) sortDirection_ = 0;
    orderRows(rows);
    model_->setRows(std::move(rows));
    UpdateControls();
}

namespace { namespace PX_UNIT_ID {

// What the columns sort by, worked out once a record and not once a comparison; the
// time of day (a calendar reckoning) only for the column that sorts by it.
struct SortKey {
    SortKey(const CDatebook* r, int column, int languageOffset = 0)
        : message(r->m_strMessage, languageOffset), when(r->m_dtDateTime.value), armed(r->m_nArmed),
          recurrence(r->m_nRecurrence), alert(r->m_nAlert), ordinal(r->m_nOrdinal) {
        // Half past two in the afternoon becomes 14 * 60 + 30 = 870. A moment without parts keeps
        // -1 and so sorts ahead of midnight, which is 0.
        if (column != 3) return;
        auto p = r->m_dtDateTime.parts();
        clock = p ? p->hour * 60 + p->minute : -1;
    }
    px::module::UpperKey message;
    double when;
    int clock = -1;
    int armed, recurrence, alert, ordinal;
};

// True when a comes before b in the column, ascending.
bool keyBefore(const SortKey& a, const SortKey& b, int column) {
    switch (column) {
    case 0: return a.armed < b.armed;
    case 1: {
        const int c = a.message.compare(b.message);
        return c != 0 ? c < 0 : a.when < b.when;
    }
    case 2: return a.when != b.when ? a.when < b.when : a.message < b.message;
    // Sorting by time compares the minute of the day first, so 08:00 tomorrow comes before 09:00
    // today; the full moment decides only between equal minutes.
    case 3:
        if (a.clock != b.clock) return a.clock < b.clock;
        if (a.when != b.when) return a.when < b.when;
        return a.message < b.message;
    case 4: return a.recurrence < b.recurrence;
    case 5: return a.alert < b.alert;
    default: return a.ordinal > b.ordinal;
    }
}

}}  // namespace

// The parameter packs the column into the low 16 bits and the direction above them: 0x10002 is
// column 2, descending. The result is 0 when a goes first and 1 otherwise, equal records included.
int CDatebookDlg::Compare(const CDatebook* a, const CDatebook* b, int parameter) {
    const int column = parameter & 0xFFFF;
    if ((parameter >> 16) == 1) std::swap(a, b);
    return PX_UNIT_ID::keyBefore(PX_UNIT_ID::SortKey(a, column), PX_UNIT_ID::SortKey(b, column), column) ? 0 : 1;
}

void CDatebookDlg::orderRows(std::vector<CDatebook*>& rows) const {
    // A row goes before another only when the comparison puts it first and the other
    // after it; the stable sort keeps the rest in the order they had.
    // The rows' numbers move, not their keys.
    const int column = sortColumn_;
    std::vector<PX_UNIT_ID::SortKey> keys;
    keys.reserve(rows.size());
    for (CDatebook* r : rows) keys.emplace_back(r, column, offset_);
    // Sorting moves these indexes, and the rows are then picked in their order. Keys 5, 3, 9
    // ascending give the order 1, 0, 2, so the second row comes first.
    std::vector<std::size_t> order(rows.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    const bool descending = sortDirection_ == 1;
    std::stable_sort(order.begin(), order.end(), [&keys, column, descending](std::size_t x, std::size_t y) {
        // Descending swaps the two sides and does not reverse the finished list. Equal rows
        // therefore keep their order in both directions.
        const PX_UNIT_ID::SortKey& a = keys[descending ? y : x];
        const PX_UNIT_ID::SortKey& b = keys[descending ? x : y];
        return PX_UNIT_ID::keyBefore(a, b, column) && !PX_UNIT_ID::keyBefore(b, a, column);
    });
    std::vector<CDatebook*> sorted;
    sorted.reserve(rows.size());
    for (std::size_t i : order) sorted.push_back(rows[i]);
    rows.swap(sorted);
}

void CDatebookDlg::sortList() {
    px::module::reorderRows(list_, *model_, [this](std::vector<CDatebook*>& rows) { orderRows(rows); });
}

int CDatebookDlg::selectedCount() const { return px::module::selectedRowCount(list_); }

// The current row can be one that is not selected, after a Ctrl+click for instance. Open and paste
// act on a single record, so they take the row only when it is both current and selected;
// otherwise this returns -1.
int CDatebookDlg::focusedSelectedRow() const {
    const QModelIndex current = list_->selectionModel()->currentIndex();
    return current.isValid() && list_->selectionModel()->isSelected(model_->index(current.row(), 0)) ? current.row()
                                                                                                    : -1;
}

void CDatebookDlg::OnHeaderClick(int column) {
    // A second click on the same head turns the direction round; a click on another head starts
    // that column ascending.
    if (column == sortColumn_) sortDirection_ = sortDirection_ ? 0 : 1;
    else sortColumn_ = column, sortDirection_ = 0;
    sortList();
    modified_ = true;
}

// Makes the store's list hold exactly the records of the rows, by date and time. It replaces the
// list, so a record that is in the store but not yet in a row would drop out: after records are
// added to the store, FillList has to run before this is called again.
void CDatebookDlg::BringIntoStoreOrder() {
    // Each record once; its moment read once, not at every comparison.
    std::vector<std::pair<double, CDatebook*>> rows;
    std::unordered_set<const CDatebook*> seen;
    rows.reserve(model_->rows().size());
    seen.reserve(model_->rows().size());
    for (CDatebook* a : model_->rows())
        if (a && seen.insert(a).second) rows.emplace_back(a->m_dtDateTime.value, a);
    // Each record goes after every one not later than it: a stable sort by date-time.
    std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    store_.m_appointments.clear();
    for (const auto& [when, a] : rows) store_.m_appointments.push_back(a);
}

// Narrows the columns until the list needs no sideways scrolling, taking the room from the message
// last of all. With room for 500 and the other five columns at 360 after narrowing, the message
// gets 140, or its head's width if that is more.
void CDatebookDlg::fitColumnsIntoList() {
    QHeaderView* header = list_->header();
    // The room the columns have: the list inside its frame, less a vertical scroll bar's.
    const int room = list_->width() - 2 * list_->frameWidth() -
                     list_->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, list_);
    int total = 0;
    for (int c = 0; c < PX_UNIT_ID::kColumns; ++c) total += list_->columnWidth(c);
    // Columns that fit already keep their widths, so those the user has set are not disturbed.
    if (total <= room) return;
    // Every column but the message's as narrow as its head and its texts let it be: the
    // rows', and for repeats and alerts every text the column can show, so a later change
    // is not cut.
    const QFontMetrics fm(list_->font());
    // An estimate of the space the style leaves at both sides of a cell's text, since
    // horizontalAdvance measures the bare text.
    const int margin = 2 * (list_->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list_) + 1) + 2;
    const auto widest = [&](int first, int last) {
        int w = 0;
        for (int id = first; id <= last; ++id) w = std::max(w, fm.horizontalAdvance(text(id)) + margin);
        return w;
    };
    int others = 0;
    for (int c = 0; c < PX_UNIT_ID::kColumns; ++c) {
        if (c == 1) continue;
        // Read first, because resizeColumnToContents changes the width. The column can shrink but
        // not grow: from 85, with contents at 70 and the widest text at 90, needed is 90 and the
        // column stays at 85.
        const int before = list_->columnWidth(c);
        list_->resizeColumnToContents(c);  // its head and its rows
        int needed = list_->columnWidth(c) + 2;
        if (c == 4) needed = std::max(needed, widest(50059, 50065));
        if (c == 5) needed = std::max(needed, widest(50066, 50081));
        header->resizeSection(c, std::min(before, needed));
        others += list_->columnWidth(c);
    }
    // The message takes what is left, never less than its head; a longer one is cut with
    // an ellipsis, as a list cuts what does not fit.
    header->resizeSection(1, std::max(header->sectionSizeHint(1), room - others));
}

// Copies into the store what otherwise lives only in the controls: the number of unused entries
// and the column widths. An empty or unreadable number is taken as 0.
void CDatebookDlg::takeValues() {
    store_.m_nUnusedEntries = unused_->text().toInt();
    int* widths = ColumnWidthSettings(store_);
    for (int c = 0; c < PX_UNIT_ID::kColumns; ++c) widths[c] = list_->columnWidth(c);
}

// Runs the details dialog on a record and writes the values back only when the result is 1;
// otherwise the record is untouched and the return is false. Telling the store and refreshing the
// row are left to the caller.
bool CDatebookDlg::runDetails(CAppointmentDetailsDlg& dlg, CDatebook* a, const QString& caption) {
    dlg.m_strCaption = caption;
    dlg.m_nLanguageOffset = offset_;
    dlg.m_nLimit = limit_;
    dlg.m_strMessage = a->m_strMessage;
    dlg.m_date = PX_UNIT_ID::datePart(a->m_dtDateTime);
    dlg.m_time = PX_UNIT_ID::timePart(a->m_dtDateTime);
    // The dialog works with list indexes and the record with codes, so the recurrence is converted
    // here and back again below. An alert outside the list goes in as -1, which shows no entry.
    dlg.m_nRecurrence = RecurrenceIndex(a->m_nRecurrence);
    dlg.m_nAlert = a->m_nAlert >= 0 && a->m_nAlert < kAlertCount ? a->m_nAlert : -1;
    dlg.m_nArmed = a->m_nArmed;
    const int result = PX_UNIT_ID::detailsRunner() ? PX_UNIT_ID::detailsRunner()(dlg) : dlg.DoModal();
    if (result != 1) return false;
    a->m_strMessage = dlg.m_strMessage;
    const auto d = dlg.m_date.parts();
    const auto t = dlg.m_time.parts();
    // Joins the dialog's two values into one moment, with the seconds set to 0. If either of them
    // has no parts, the record keeps the moment it had.
    if (d && t) a->m_dtDateTime = px::OleDateTime::fromParts(d->year, d->month, d->day, t->hour, t->minute, 0);
    // A code the lists do not show (a damaged file, an add-in) stays as it was.
    if (dlg.m_nRecurrence >= 0) a->m_nRecurrence = RecurrenceCode(dlg.m_nRecurrence);
    if (dlg.m_nAlert >= 0 && dlg.m_nAlert < kAlertCount) a->m_nAlert = dlg.m_nAlert;
    a->m_nArmed = dlg.m_nArmed;
    return true;
}

void CDatebookDlg::OnOpen() {
    const int row = focusedSelectedRow();
    if (row < 0) return;
    CDatebook* a = model_->at(row);
    const QString mode = px::cp1252::toQString(modeName());
    // At offset 1000 the word comes before the mode's name; at the other offsets it follows.
    const QString caption = offset_ == 1000 ? text(50141) + " " + mode : mode + " " + text(50141);
    CAppointmentDetailsDlg dlg;
    if (runDetails(dlg, a, caption)) {
        // The store is told before the row is drawn again, so the row shows the record as the
        // store leaves it.
        store_.UpdateAppointment(a);
        model_->refreshRow(row);
        list_->scrollTo(model_->index(row, 0));
        modified_ = true;
    }
    // Sorting may move the record, so the row number is not to be used after this.
    sortList();
    UpdateControls();
}

// Creates an appointment for today at noon and opens it for editing. It joins the rows and the
// store only after OK; until then this method owns it and deletes it on cancel.
void CDatebookDlg::OnNew() {
    auto* a = new CDatebook;
    a->m_nLanguageOffset = offset_;
    a->m_nOrdinal = store_.GetNextOrdinal();
    a->m_strMessage = Strings().get(50001, offset_);
    auto today = px::OleDateTime::now().parts();
    a->m_dtDateTime = px::OleDateTime::fromParts(today->year, today->month, today->day, 12, 0, 0);
    a->m_nArmed = 0;
    a->m_nRecurrence = 0;
    a->m_nAlert = 0;
    a->m_nSend = 1;
    // Focus and selection are noted before the dialog runs, so that cancelling can put both back.
    // NoUpdate below moves the focus without touching the selection just restored.
    const QModelIndex before = list_->selectionModel()->currentIndex();
    const std::vector<char> selectedBefore = px::module::selectedFlags(list_);
    CAppointmentDetailsDlg dlg;
    if (!runDetails(dlg, a, px::cp1252::toQString(modeName()) + " " + text(50141))) {
        delete a;
        list_->clearSelection();
        px::module::selectFlaggedRows(list_, selectedBefore);
        if (before.isValid()) list_->selectionModel()->setCurrentIndex(before, QItemSelectionModel::NoUpdate);
        UpdateControls();
        return;
    }
    // The record enters at row 0 and is selected there; sortList then moves it to its place. Its
    // row has to be looked up again with rowOf before scrolling to it.
    model_->insertRow(0, a);
    store_.m_appointments.push_back(a);
    store_.UpdateAppointment(a);
    px::module::selectOnly(list_, 0);
    modified_ = true;
    sortList();
    list_->scrollTo(model_->index(model_->rowOf(a), 0));
    UpdateControls();
}

void CDatebookDlg::OnDelete() {
    const int selected = selectedCount();
    if (selected == 0) return;
    // A single appointment is deleted without a question; from two on, the user must answer Yes.
    if (selected > 1 &&
        px::showMessage(Strings().get(50125, offset_), modeName(), px::MsgButtons::YesNo, px::MsgIcon::Question,
                        this) != px::MsgResult::Yes)
        return;
    // The selected rows go, whichever row has the focus; a record goes once.
    std::unordered_set<CDatebook*> gone;
    for (int r : px::module::selectedRows(list_)) gone.insert(model_->at(r));
    // The pointers leave the rows and then the store's list, and the records are deleted last.
    // Deleting them earlier would leave the view or the store reading freed memory.
    px::module::takeRows(list_, *model_, [&gone](CDatebook* a) { return gone.count(a) != 0; });
    auto& list = store_.m_appointments;
    list.erase(std::remove_if(list.begin(), list.end(), [&gone](CDatebook* a) { return gone.count(a) != 0; }),
               list.end());
    for (CDatebook* a : gone) delete a;
    const QModelIndex current = list_->selectionModel()->currentIndex();
    // The row that is current after the removal gets selected, so repeated presses of Delete work
    // down the list.
    if (current.isValid()) {
        list_->selectionModel()->select(current, QItemSelectionModel::Select | QItemSelectionModel::Rows);
        list_->scrollTo(current);
    }
    modified_ = true;
    UpdateControls();
}

bool CDatebookDlg::OnSave() {
    // SaveData writes what the store holds, so the controls' values and the rows must be in the
    // store before it runs.
    takeValues();
    BringIntoStoreOrder();
    return px::family::FinishSave(store_.SaveData(), host_, modified_);
}

void CDatebookDlg::OnCopy() {
    const std::vector<int> selected = px::module::selectedRows(list_);
    if (selected.size() != 1) return;
    const CDatebook* a = model_->at(selected.front());
    // The clipboard is a record of its own, so the appointment it came from may be edited or
    // deleted before the paste.
    copied_ = std::make_unique<CDatebook>(*a);
    UpdateControls();
}

// Overwrites the chosen row with the copied appointment; it does not add a row. Without a copy, or
// without a row that is both current and selected, nothing happens.
void CDatebookDlg::OnPaste() {
    const int row = focusedSelectedRow();
    if (!copied_ || row < 0) return;
    CDatebook* a = model_->at(row);
    // The ordinal names the appointment in its store and on the watch: two must never
    // share one, so the target keeps its own.
    const int ordinal = a->m_nOrdinal;
    *a = *copied_;
    a->m_nOrdinal = ordinal;
    model_->refreshRow(row);
    list_->scrollTo(model_->index(row, 0));
    modified_ = true;
    UpdateControls();
}

void CDatebookDlg::ToggleArmed(int r) {
    CDatebook* a = RecordOf(r);
    if (!a) return;
    a->m_nArmed = a->m_nArmed ? 0 : 1;
    model_->refreshRow(r);
    modified_ = true;
}

void CDatebookDlg::SetSelectedArmed(bool armed) {
    for (int r : px::module::selectedRows(list_)) model_->at(r)->m_nArmed = armed ? 1 : 0;
    model_->refreshAll();
    modified_ = true;
}

void CDatebookDlg::OnRangeChange(int index) {
    // Index 0 stores 7 days and index 3 stores 60; the last entry, index 4, stores -1.
    store_.m_nDaysAhead = index >= 0 && index < 4 ? PX_UNIT_ID::kRanges[index] : -1;
    // The store works on its own list, so the rows go into it first. FillList afterwards builds
    // the rows anew from what UpdateAppointments has left.
    BringIntoStoreOrder();
    store_.UpdateAppointments();
    FillList();
    modified_ = true;
}

void CDatebookDlg::OnRemovePast() {
    // Only the setting changes here, and the rows stay. OnInitDialog applies it when the dialog is
    // next opened, provided it was saved.
    store_.m_nRemovePast = removePast_->isChecked() ? 1 : 0;
    modified_ = true;
}

void CDatebookDlg::OnUnusedEdited() {
    const QString t = unused_->text();
    // An empty field is let pass, so the user can clear it and type a new number.
    if (t.isEmpty()) return;
    const int v = t.toInt();
    if (v > 99 || v < 1) {
        // Typing 150 gives 99, while 0 or letters give 1; the message then names the limits 1 and
        // 99. Setting the text from code does not emit textEdited, so this does not call itself.
        unused_->setText(QString::number(v > 0 ? 99 : 1));
        char buf[96];
        std::snprintf(buf, sizeof buf, Strings().get(50104, offset_).c_str(), 1, 99);
        px::showMessage(buf, Strings().get(50102, offset_), px::MsgButtons::Ok, px::MsgIcon::Information, this);
    }
    modified_ = true;
}

// A negative step raises the number, as the upper arrow reports -1. From 99 it stays at 99, from 1
// downwards it stays at 1, and an empty field becomes 1 in either direction.
void CDatebookDlg::OnSpin(int step) {
    int v = unused_->text().toInt();
    if (v <= 0) v = 1;
    else if (step < 0) v = std::min(99, v + 1);
    else v = std::max(1, v - 1);
    unused_->setText(QString::number(v));
    unused_->selectAll();
    modified_ = true;
}

// Asks for the kind of import and runs it: a negative choice is a cancel, a positive one names an
// add-in, and 0 opens the file wizard. Either way the items pass through a dialog where the user
// picks what to add, and the rows are then rebuilt from the store.
void CDatebookDlg::OnImport() {
    takeValues();
    BringIntoStoreOrder();
    const px::family::Variant v = AppointmentVariant(&store_, offset_, iniPath_);
    const int choice = CImportTypeDlg(v, this).DoModal();
    if (choice < 0) {
        FillList();
        return;
    }
    bool added = false;
    if (choice > 0) {
        px::family::WaitCursor wait;
        _DATEBOOK_IMPORT_ITEM* items = nullptr;
        // Both stay empty when the add-in delivers nothing, and FreeImportItems is called on that
        // path as well.
        int count = 0;
        const px::family::AddInImport result =
            px::family::importFromAddIn(&store_, choice, px::addin::kAppointments, this, &items, &count);
        if (result.sourceChanged) modified_ = true;
        if (result.result) {
            // The row object works on the items without copying the array, so they may be freed
            // only after the dialog and the stale check have finished with them.
            AppointmentImportedItems rows(v, &store_, items, count, limit_, true);
            CImportDataDlg dlg(v, &rows, this);
            dlg.exec();
            added = dlg.m_nAdded != 0;
            // Only an add-in hands over all it holds: what it no longer has goes, once the
            // user agrees (an emptied or half-synced source looks the same as one whose
            // owner deleted everything). One that read its source only part-way says
            // nothing of what the source lacks.
            if (result.result != px::addin::kImportCut &&
                AskRemoveStale(static_cast<int>(StaleImported(store_, items, count).size()), choice) &&
                RemoveStaleImported(store_, items, count) > 0)
                added = true;
        }
        FreeImportItems(items, count);
    } else {
        AppointmentImportBuilder builder(v, limit_);
        CImportSheet sheet(v, &builder, this);
        // Leaving the wizard in another way skips this block; items already built stay with the
        // builder, whose destructor frees them. Take passes them to this block, which then frees
        // them itself.
        if (sheet.DoModal() == CImportSheet::ID_WIZFINISH) {
            int count = 0;
            _DATEBOOK_IMPORT_ITEM* items = builder.Take(&count);
            AppointmentImportedItems rows(v, &store_, items, count, limit_, false);
            CImportDataDlg dlg(v, &rows, this);
            dlg.exec();
            // What counts is that the dialog added something, not that it was opened, so looking
            // through an import and adding nothing leaves modified_ alone.
            added = dlg.m_nAdded != 0;
            FreeImportItems(items, count);
        }
    }
    // Records the import deleted are gone from the store's list; rows may still name
    // them, so the rows are rebuilt from the store without looking at the old ones.
    model_->setRows({});
    FillList();
    // Rows from elsewhere may need more room than the columns were fitted to: each column
    // keeps its width and grows where the new rows need more.
    std::vector<int> widths;
    for (int c = 0; c < model_->columnCount(); ++c) widths.push_back(list_->columnWidth(c));
    // The widths in use serve as the starting point for the fit. fitColumnsIntoList then narrows
    // the columns again if their sum has outgrown the list.
    uikit::fitColumns(list_, widths);
    fitColumnsIntoList();
    if (added) modified_ = true;
    UpdateControls();
}

// Asks whether that many imported appointments may be deleted. With none to delete it answers
// false without showing a message.
bool CDatebookDlg::AskRemoveStale(int stale, int choice) {
    if (stale <= 0) return false;
    const CAddInData* addIn = px::family::chosenAddIn(&store_, choice);
    std::string text = Strings().get(50197, offset_);
    // The text carries two marks: %1 takes the number and %2 the add-in's name, which is left
    // empty when no add-in is found for the choice.
    text.replace(text.find("%1"), 2, std::to_string(stale));
    text.replace(text.find("%2"), 2, addIn ? addIn->m_strName : std::string());
    return px::showMessage(text, Strings().get(50166, offset_), px::MsgButtons::YesNo, px::MsgIcon::Question,
                           this) == px::MsgResult::Yes;
}

void CDatebookDlg::OnExport() {
    takeValues();
    // The export builder is given the store and not the rows, so the store has to match the rows
    // first.
    BringIntoStoreOrder();
    const px::family::Variant v = AppointmentVariant(&store_, offset_, iniPath_);
    AppointmentExportBuilder builder(v, &store_);
    CExportSheet sheet(v, &builder, this);
    sheet.DoModal();
}

void CDatebookDlg::OnAutoImport() {
    BringIntoStoreOrder();
    const px::family::Variant v = AppointmentVariant(&store_, offset_, iniPath_);
    // The first callback marks the dialog as changed; the second opens the ordinary import from
    // within the automatic one.
    px::family::RunAutoImport(v, this, [this] { modified_ = true; }, [this] { OnImport(); });
}

// Deletes the records of the rows and of the store's list together. A shown record is normally in
// both, and after DestroyWindow only in the rows; the set makes sure that each is deleted once.
void CDatebookDlg::deleteRecords() {
    std::unordered_set<CDatebook*> records;
    records.reserve(model_->rows().size() + store_.m_appointments.size());
    for (CDatebook* a : model_->rows())
        if (a) records.insert(a);
    for (CDatebook* a : store_.m_appointments) records.insert(a);
    // The view and the store let go of the pointers before the records are deleted, so a repaint
    // cannot reach a freed one.
    model_->setRows({});
    store_.m_appointments.clear();
    for (CDatebook* a : records) delete a;
    copied_.reset();
}

void CDatebookDlg::OnClose() {
    // A save that failed was reported by the store; the dialog stays so nothing is lost.
    if (modified_ &&
        !px::family::MayCloseUnsaved(this, Strings().get(50006, offset_), modeName(), [this] { return OnSave(); }))
        return;
    BringIntoStoreOrder();
    closing_ = true;
    done(2);
}

// Qt's own way out of a dialog goes through reject, so it is led to the same question about
// unsaved changes as the menu's Close.
void CDatebookDlg::reject() { OnClose(); }

// Switches the commands to suit the selection: open, copy and paste need exactly one row, delete
// at least one, export a list that is not empty. It must run after each change of rows, selection
// or clipboard.
void CDatebookDlg::UpdateControls() {
    const int n = selectedCount();
    auto enable = [this](const char* name, bool on) {
        if (QAction* a = Action(name)) a->setEnabled(on);
        // The tool bar button is a separate action, so it has to be switched along with its menu
        // command. Names without a button, such as open, find nothing here and are skipped.
        if (QAction* a = findChild<QAction*>(QStringLiteral("tb_") + QString::fromLatin1(name))) a->setEnabled(on);
    };
    enable("copy", n == 1);
    enable("open", n == 1);
    enable("paste", n == 1 && copied_ != nullptr);
    enable("delete", n >= 1);
    enable("export", model_->rowCount() > 0);
}

// Shows the commands for the current selection: the full set for one row, arming and deleting for
// several, and no menu for none.
void CDatebookDlg::popupMenu(const QPoint& at) {
    QMenu menu(this);
    const int n = selectedCount();
    if (n == 1) {
        menu.addAction(text(50181), this, &CDatebookDlg::OnOpen);
        menu.addSeparator();
        QAction* armed = menu.addAction(text(50182));
        armed->setCheckable(true);
        const int r = px::module::selectedRows(list_).front();
        armed->setChecked(RecordOf(r)->m_nArmed != 0);
        // The row number is captured by value. It still holds when the command runs, since the
        // menu is modal and the rows do not move while it is open.
        connect(armed, &QAction::triggered, this, [this, r] { ToggleArmed(r); });
        menu.addSeparator();
        menu.addAction(text(50183), this, &CDatebookDlg::OnCopy);
        menu.addAction(text(50184), this, &CDatebookDlg::OnPaste)->setEnabled(copied_ != nullptr);
        menu.addSeparator();
        menu.addAction(text(50185), this, &CDatebookDlg::OnDelete);
    } else if (n > 1) {
        menu.addAction(text(50122), this, [this] { SetSelectedArmed(true); });
        menu.addAction(text(50123), this, [this] { SetSelectedArmed(false); });
        menu.addSeparator();
        menu.addAction(text(50124), this, &CDatebookDlg::OnDelete);
    } else {
        return;
    }
    menu.exec(at);
}

// Handles mouse presses, focus and keys before the list does. Returning true ends the event here;
// the rest goes on to the base class and then to the list's own handling.
bool CDatebookDlg::eventFilter(QObject* watched, QEvent* event) {
    if (watched == list_->viewport() && event->type() == QEvent::MouseButtonPress) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        const QModelIndex at = list_->indexAt(mouse->position().toPoint());
        // The first 16 pixels of a row act as a switch for the armed state. The press is not
        // swallowed, so the list also selects the row as usual.
        if (at.isValid() && mouse->button() == Qt::LeftButton && mouse->position().x() < 16) {
            ToggleArmed(at.row());
        } else if (at.isValid() && mouse->button() == Qt::RightButton) {
            // A right click on an unselected row selects just that row, while one inside a
            // selection keeps it, so the menu can act on several rows.
            if (!list_->selectionModel()->isSelected(model_->index(at.row(), 0))) {
                list_->clearSelection();
                list_->selectionModel()->select(at, QItemSelectionModel::Select | QItemSelectionModel::Rows);
                list_->selectionModel()->setCurrentIndex(at, QItemSelectionModel::NoUpdate);
            }
            popupMenu(mouse->globalPosition().toPoint());
            return true;
        }
    }
    // When the list gets the focus without a current row, the first row becomes current, so the
    // keyboard has a place to start from.
    if (watched == list_ && event->type() == QEvent::FocusIn && !list_->currentIndex().isValid() &&
        model_->rowCount())
        list_->setCurrentIndex(model_->index(0, 0));
    if (watched == list_ && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Delete) {
            OnDelete();
            return true;
        }
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            OnOpen();
            return true;
        }
        if (key->key() == Qt::Key_Menu) {
            // The menu key has no mouse position, so the menu opens at the middle of the current
            // cell.
            popupMenu(list_->viewport()->mapToGlobal(list_->visualRect(list_->currentIndex()).center()));
            return true;
        }
    }
    return cdxCDynamicDialog::eventFilter(watched, event);
}

void CDatebookDlg::keyPressEvent(QKeyEvent* event) {
    // Escape asks about unsaved changes through OnClose before the dialog may end.
    if (event->key() == Qt::Key_Escape) {
        OnClose();
        return;
    }
    if (event->key() == Qt::Key_A && (event->modifiers() & Qt::ControlModifier)) {
        list_->selectAll();
        UpdateControls();
        return;
    }
    // Enter opens the appointment when the list has the focus and otherwise does nothing. It is
    // not passed on, because a dialog's usual answer to Enter is to press its default button.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        if (list_->hasFocus()) OnOpen();
        return;
    }
    cdxCDynamicDialog::keyPressEvent(event);
}

}  // namespace datebook
