/*
 * Runs the dialog that lists alarms, edits them and writes them back through a store. The store's
 * list and the table model hold pointers to the same records, so adding or deleting one must touch
 * both, and a record is freed only after both have let go of it. Opening loads the store and fills
 * the view; edits change the records in place, refresh their rows and set m_nDirty. Before saving,
 * importing or exporting, SyncStoreOrder copies the view's row order into the store. The filling_
 * flag mutes the selection and text signals while code changes the widgets, and OnClose uses
 * m_nDirty to decide whether to ask about changes.
 */
#include "alarm/alarmdlg.h"

#include "alarm/alarmdetailsdlg.h"
#include "alarm/alarmfamily.h"
#include "alarm/alarmsort.h"
#include "alarm/alarmstrings.h"

#include <Lingua.h>
#include <Lorx.h>
#include <corestore/Corestore.h>
#include <editorcommon/dialogtoolbar.h>
#include <editorcommon/family.h>
#include <editorcommon/maindialog.h>
#include <editorcommon/moduledialog.h>
#include <editorcommon/recordlook.h>
#include <editorcommon/recordselection.h>
#include <editorcommon/columnfit.h>
#include <platform/codec.h>
#include <platform/ini.h>
#include <platform/messages.h>
#include <platform/paths.h>
#include <uikit/reportlist.h>

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QToolBar>

#include <algorithm>
#include <map>
#include <unordered_set>
#include <cstdio>

namespace px::alarm {

namespace { namespace PX_UNIT_ID {

// Shared by all dialogs of the program. When it is set, runDetails calls it instead of opening the
// modal details dialog and passes on its result, where 0 means that the values are not to be used.
CAlarmDlg::DetailsRunner g_detailsRunner = nullptr;


// A bell: gold when armed, grey when not.
QPixmap bell(const QColor& body) {
    QPixmap p(16, 16);
    // A new pixmap has undefined contents, so it must be cleared before painting or the area
    // around the bell would show garbage.
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(QPen(Qt::black, 1));
    g.setBrush(body);
    QPainterPath path;
    // The outline rises from the lower left at (3, 12) to the top at (8, 3) and comes down
    // mirrored to (13, 12); closing the path draws the straight rim, and the small ellipse below
    // it is the clapper.
    path.moveTo(3, 12);
    path.cubicTo(5, 11, 4, 3, 8, 3);
    path.cubicTo(12, 3, 11, 11, 13, 12);
    path.closeSubpath();
    g.drawPath(path);
    g.drawEllipse(QPointF(8, 13.5), 1.5, 1.5);
    return p;
}

}}  // namespace

// Maps a picture number to a freshly painted pixmap: 151 and 152 are the armed and disarmed bells,
// 239 and 240 the send marks, 162 the window icon. An unknown number gives a transparent 16 by 16
// picture, so the caller still gets a valid pixmap.
QPixmap alarmPicture(int id) {
    switch (id) {
    case 151: return PX_UNIT_ID::bell(QColor(230, 180, 30));
    case 152: return PX_UNIT_ID::bell(QColor(170, 170, 170));
    case 239: {  // send: a tick
        QPixmap p(16, 16);
        p.fill(Qt::transparent);
        QPainter g(&p);
        g.setRenderHint(QPainter::Antialiasing);
        g.setPen(QPen(QColor(0, 128, 0), 2.5));
        g.drawPolyline(QPolygonF({QPointF(3, 8), QPointF(7, 12), QPointF(13, 4)}));
        return p;
    }
    case 240: {  // do not send: an empty box
        QPixmap p(16, 16);
        p.fill(Qt::transparent);
        QPainter g(&p);
        g.setPen(QColor(128, 128, 128));
        g.drawRect(3, 3, 9, 9);
        return p;
    }
    case 162: {
        // The bell is painted at 16 by 16 and then enlarged, because its coordinates are fixed for
        // that size.
        QPixmap p = PX_UNIT_ID::bell(QColor(230, 180, 30)).scaled(32, 32);
        return p;
    }
    default: {
        QPixmap p(16, 16);
        p.fill(Qt::transparent);
        return p;
    }
    }
}

namespace { namespace PX_UNIT_ID {

// The rows' pictures, painted once each and shared by every row; kept to the end of the
// program, never destroyed after the application object.
const QIcon& rowIcon(int id) {
    static auto& icons = *new std::map<int, QIcon>;
    auto it = icons.find(id);
    // The picture is painted at the first request for its number. Adding entries to a std::map
    // does not move the others, so references handed out earlier stay valid.
    if (it == icons.end()) it = icons.emplace(id, QIcon(alarmPicture(id))).first;
    return it->second;
}

}}  // namespace

// Codes 4 to 10 are weekly on Sunday to Saturday: code 6 reads kDays[2], Tuesday. Codes 2 and 3
// are weekdays and weekends, and any other value, 1 and 0 included, reads as daily.
std::string recurrenceText(int code, int o) {
    static constexpr int kDays[7] = {IDS_SUN, IDS_MON, IDS_TUE, IDS_WED, IDS_THU, IDS_FRI, IDS_SAT};
    std::string word;
    std::string day;
    switch (code) {
    case 2: word = text(IDS_WEEKDAYS, o); break;
    case 3: word = text(IDS_WEEKENDS, o); break;
    case 4: case 5: case 6: case 7: case 8: case 9: case 10:
        word = text(IDS_WEEKLY, o);
        day = text(kDays[code - 4], o);
        break;
    default: word = text(IDS_DAILY, o); break;
    }
    // The blank is added even when there is no day, so the daily, weekday and weekend texts end in
    // a space.
    return word + " " + day;
}

// ---- list ----

namespace { namespace PX_UNIT_ID {

constexpr int kStatusColumn = 1;
// Both positions count from the left of the status column. A picture 16 pixels wide placed at 2
// ends at 18, which leaves 5 pixels before the word at 23.
constexpr int kStatusPictureX = 2;
constexpr int kStatusTextX = 23;

}}  // namespace

CAlarmListCtrl::CAlarmListCtrl(QWidget* parent) : FittingView(parent), status_(new px::module::ColorRowDelegate(this)) {
    px::module::setUpRecordView(this);
    // The dialog builds the menu from the context-menu events itself.
    setContextMenuPolicy(Qt::DefaultContextMenu);
    // Without indentation the first column's contents start at the left edge, which the fixed
    // pixel ranges in OnClickList and OnDblClickList count on.
    setIndentation(0);
    setIconSize(QSize(16, 16));
    setItemDelegate(new px::module::ColumnFitDelegate(this));
    status_->SetPictureColumn(PX_UNIT_ID::kStatusColumn, PX_UNIT_ID::kStatusPictureX, PX_UNIT_ID::kStatusTextX);
    // A delegate set for one column takes precedence over the one set for the whole view, so the
    // status column is drawn by status_ and the rest by the general delegate.
    setItemDelegateForColumn(PX_UNIT_ID::kStatusColumn, status_);
}

// Keeps the typed model beside the one given to the view, so that AlarmAt can return records.
// Until this has been called AlarmAt gives null.
void CAlarmListCtrl::SetRows(px::module::RecordListModel<CAlarm>* rows) {
    rows_ = rows;
    setModel(rows);
}

CAlarm* CAlarmListCtrl::AlarmAt(int row) const { return rows_ ? rows_->at(row) : nullptr; }

// ---- dialog ----

void CAlarmDlg::SetDetailsRunner(DetailsRunner runner) { PX_UNIT_ID::g_detailsRunner = runner; }

CAlarmDlg::CAlarmDlg(std::string dataFolder, int instance, QWidget* parent)
    : cdxCDynamicDialog(160, parent, fdAll, flDefault), dataFolder_(std::move(dataFolder)), instance_(instance) {
    LinguaInitDLL();
    iniPath_ = CLingua().GetDefaultEXEPath() + "ORBISK.INI";
    SetIniFile(iniPath_);
    SetSection("Alarm");
    sortColumn_ = sortColumnFromSetting(px::ini::getInt(iniPath_, "SortBy", "Alarm", kDefaultSortColumn));
    // Any stored direction other than 1 counts as 0, so a damaged setting still gives a usable
    // order.
    sortDirection_ = px::ini::getInt(iniPath_, "SortDir", "Alarm", 0) == 1 ? 1 : 0;

    using uikit::place;
    // Sizes and places here are in dialog units, not pixels. The list spans 7 to 338 of the 345
    // units, which leaves the same margin of 7 on both sides.
    uikit::DialogUnits::forWidget(this).setClientSize(this, 345, 190);
    list_ = place(this, new CAlarmListCtrl(this), IDC_LIST, 7, 7, 331, 153);
    model_ = new px::module::RecordListModel<CAlarm>(
        kColumns, [this](const CAlarm& a, int column, int role) { return rowCell(a, column, role); }, this);
    list_->SetRows(model_);
    import_ = place(this, new QPushButton(this), IDC_IMPORT, 7, 168, 60, 14);
    unusedLabel_ = place(this, new QLabel(this), IDC_UNUSED_LABEL, 155, 171, 130, 8);
    unused_ = place(this, new QLineEdit(this), IDC_UNUSED, 287, 168, 40, 13);
    spin_ = place(this, new QScrollBar(Qt::Vertical, this), IDC_SPIN, 327, 168, 10, 13);
    unusedLabel_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    unusedLabel_->setBuddy(unused_);
    unused_->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]*"), unused_));
    // Nine digits give at most 999999999, which fits a 32-bit int, so the toInt in OnSave cannot
    // overflow.
    unused_->setMaxLength(9);
    // The spin is a scroll bar of three positions held in the middle: each arrow is one step.
    spin_->setRange(-1, 1);
    spin_->setValue(0);
    connect(spin_, &QScrollBar::actionTriggered, this, [this](int action) {
        if (action == QAbstractSlider::SliderSingleStepSub) OnSpinDelta(-1);
        else if (action == QAbstractSlider::SliderSingleStepAdd) OnSpinDelta(1);
    });
    // Undoes a step or a drag at once, so both arrows can be used again. The nested signal ends
    // the chain: setting 0 when the value is already 0 emits nothing.
    connect(spin_, &QScrollBar::valueChanged, this, [this] { spin_->setValue(0); });
    connect(unused_, &QLineEdit::textChanged, this, [this] { OnChangeUnused(); });
    connect(import_, &QPushButton::clicked, this, [this] { OnImport(); });
    connect(list_->header(), &QHeaderView::sectionClicked, this, [this](int c) { SortByColumn(c); });
    // Setting a model gives the view a new selection model, so this connection must come after
    // SetRows. While filling_ is set the signal is ignored, and the code that set the flag calls
    // UpdateControls itself.
    connect(list_->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        if (!filling_) UpdateControls();
    });
    // Two filters are needed because mouse events arrive at the viewport, while key and focus
    // events arrive at the list itself.
    list_->viewport()->installEventFilter(this);
    list_->installEventFilter(this);
    buildMenus();
}

CAlarmDlg::~CAlarmDlg() {
    // The model is a child object and is destroyed only after the dialog's members. Emptying it
    // here keeps it from holding pointers to records once store_ is gone.
    model_->setRows({});
}

// Gives null for an unregistered number. Most callers use the result unchecked, so a command must
// be registered in buildMenus before it appears in setTexts or UpdateControls.
QAction* CAlarmDlg::Action(int command) const {
    auto it = actions_.find(command);
    return it == actions_.end() ? nullptr : it->second;
}

void CAlarmDlg::buildMenus() {
    menuBar_ = new QMenuBar(this);
    // Keeps the menu bar inside the dialog on platforms that would otherwise move it to the
    // system's own bar.
    menuBar_->setNativeMenuBar(false);
    toolBar_ = new QToolBar(this);
    toolBar_->setIconSize(QSize(16, 16));
    // Creates a command's action, registers it in actions_ under its number and ties it to a
    // member function that takes no arguments and returns nothing.
    auto make = [this](int id, void (CAlarmDlg::*slot)(), const QKeySequence& key = {}) {
        auto* a = new QAction(this);
        a->setData(id);
        if (!key.isEmpty()) a->setShortcut(key);
        connect(a, &QAction::triggered, this, [this, slot] { (this->*slot)(); });
        actions_[id] = a;
        return a;
    };
    fileMenu_ = menuBar_->addMenu(QString());
    fileMenu_->addAction(make(ID_OPEN, &CAlarmDlg::OnOpen, QKeySequence("Ctrl+O")));
    fileMenu_->addAction(make(ID_NEW, &CAlarmDlg::OnNew, QKeySequence("Ctrl+N")));
    fileMenu_->addAction(make(ID_DELETE, &CAlarmDlg::OnDelete));
    fileMenu_->addAction(make(ID_SAVE, &CAlarmDlg::OnSave, QKeySequence("Ctrl+S")));
    fileMenu_->addSeparator();
    fileMenu_->addAction(make(ID_SEND_ALL, &CAlarmDlg::OnSendAll));
    fileMenu_->addAction(make(ID_SEND_NONE, &CAlarmDlg::OnSendNone));
    fileMenu_->addSeparator();
    fileMenu_->addAction(make(ID_AUTO_IMPORT, &CAlarmDlg::OnAutoImport));
    fileMenu_->addAction(make(ID_IMPORT, &CAlarmDlg::OnImport));
    fileMenu_->addAction(make(ID_EXPORT, &CAlarmDlg::OnExport));
    fileMenu_->addSeparator();
    // OnClose returns a bool and so does not fit the slot type. Close is made with a null slot,
    // and that connection must be removed before the real one is added, or triggering it would
    // call through a null pointer.
    QAction* close = make(ID_CLOSE, nullptr);
    disconnect(close, &QAction::triggered, nullptr, nullptr);
    connect(close, &QAction::triggered, this, [this] { OnClose(); });
    fileMenu_->addAction(close);
    editMenu_ = menuBar_->addMenu(QString());
    editMenu_->addAction(make(ID_COPY, &CAlarmDlg::OnCopy, QKeySequence("Ctrl+C")));
    editMenu_->addAction(make(ID_PASTE, &CAlarmDlg::OnPaste, QKeySequence("Ctrl+V")));
    helpMenu_ = menuBar_->addMenu(QString());
    helpMenu_->addAction(make(ID_HELP_ITEM, &CAlarmDlg::OnHelp, QKeySequence(Qt::Key_F1)));

    // Every menu command is the dialog's, so the keys work wherever the focus is.
    for (auto& [id, a] : actions_) addAction(a);
    // Each tool-bar button runs its menu command and follows its state.
    QStyle* s = style();
    // The button's action is separate from the menu's and is stored under its own number, so that
    // setTexts can give it a tip. The menu command must already be registered, since
    // Action(command) is looked up here.
    auto tool = [&](int id, int command, QStyle::StandardPixmap pic) {
        QAction* a = px::family::AddToolBarButton(toolBar_, Action(command), s->standardIcon(pic));
        a->setData(id);
        actions_[id] = a;
    };
    tool(ID_TB_NEW, ID_NEW, QStyle::SP_FileIcon);
    tool(ID_TB_SAVE, ID_SAVE, QStyle::SP_DialogSaveButton);
    toolBar_->addSeparator();
    tool(ID_TB_DELETE, ID_DELETE, QStyle::SP_TrashIcon);
    toolBar_->addSeparator();
    tool(ID_TB_COPY, ID_COPY, QStyle::SP_FileDialogDetailedView);
    tool(ID_TB_PASTE, ID_PASTE, QStyle::SP_FileDialogListView);
    toolBar_->addSeparator();
    tool(ID_TB_HELP, ID_HELP_ITEM, QStyle::SP_DialogHelpButton);
    px::family::LayoutDialogToolBar(this, menuBar_, toolBar_);
}

std::string CAlarmDlg::modeName() const { return m_pHost ? m_pHost->m_strCurrentModeName : std::string(); }

void CAlarmDlg::setTexts() {
    const int o = languageOffset_;
    fileMenu_->setTitle(qtext(IDS_MENU_FILE, o));
    editMenu_->setTitle(qtext(IDS_MENU_EDIT, o));
    helpMenu_->setTitle(qtext(IDS_MENU_HELP, o));
    const std::pair<int, int> menuTexts[] = {
        {ID_OPEN, IDS_MENU_OPEN},         {ID_NEW, IDS_MENU_NEW},       {ID_DELETE, IDS_MENU_DELETE},
        {ID_SAVE, IDS_MENU_SAVE},         {ID_SEND_ALL, IDS_MENU_SEND_ALL}, {ID_SEND_NONE, IDS_MENU_SEND_NONE},
        {ID_AUTO_IMPORT, IDS_MENU_AUTO_IMPORT}, {ID_IMPORT, IDS_MENU_IMPORT}, {ID_EXPORT, IDS_MENU_EXPORT},
        {ID_CLOSE, IDS_MENU_CLOSE},       {ID_COPY, IDS_MENU_COPY},     {ID_PASTE, IDS_MENU_PASTE},
        {ID_HELP_ITEM, IDS_MENU_HELP_ITEM}};
    for (auto [command, id] : menuTexts) {
        // The text after the tab is the key the menu shows beside the item.
        Action(command)->setText(qtext(id, o));
    }
    const std::pair<int, int> tips[] = {{ID_TB_NEW, IDS_TIP_NEW},       {ID_TB_SAVE, IDS_TIP_SAVE},
                                        {ID_TB_DELETE, IDS_TIP_DELETE}, {ID_TB_COPY, IDS_TIP_COPY},
                                        {ID_TB_PASTE, IDS_TIP_PASTE},   {ID_TB_HELP, IDS_TIP_HELP}};
    for (auto [command, id] : tips) {
        // The tool bar shows pictures only; the text is the tip.
        Action(command)->setToolTip(qtext(id, o).left(80));
    }
    setWindowTitle(px::cp1252::toQString(modeName()));
    unusedLabel_->setText(qtext(IDS_UNUSED_LABEL, o));
    import_->setText(qtext(IDS_IMPORT_BUTTON, o));
}

bool CAlarmDlg::OnInitDialog() {
    // The language offset comes first because loading the store, the headers and the menu texts
    // all depend on it. Without a host it is 0.
    languageOffset_ = m_pHost ? m_pHost->m_nLanguageOffset : 0;
    std::int32_t limit = 0;
    // If the option cannot be read or is not positive, maxMessage_ keeps the value it had.
    if (LorxGetOption(6, &limit, 0) == LORX_OK && limit > 0) maxMessage_ = limit;

    store_.SetDataPath(dataFolder_);
    store_.LoadData(instance_, 1, 0, languageOffset_);

    // Stays set until the list and the number field are filled, so that their signals neither
    // refresh the controls half way nor mark the data as changed.
    filling_ = true;
    cdxCDynamicDialog::OnInitDialog();
    setWindowIcon(QIcon(alarmPicture(162)));

    // Column widths: a stored width below its threshold takes the default.
    for (int c = 0; c < kColumns; ++c)
        if (store_.m_nSettings[c] < kWidthThresholds[c]) store_.m_nSettings[c] = kDefaultWidths[c];
    const int o = languageOffset_;
    const int heads[kColumns] = {IDS_HEAD_SEND, IDS_HEAD_STATUS, IDS_HEAD_MESSAGE, IDS_HEAD_TIME, IDS_HEAD_RECURRENCE};
    const int sortTips[kColumns] = {IDS_SORT_SEND, IDS_SORT_STATUS, IDS_SORT_MESSAGE, IDS_SORT_TIME,
                                    IDS_SORT_RECURRENCE};
    for (int c = 0; c < kColumns; ++c) model_->setHeader(c, qtext(heads[c], o), qtext(sortTips[c], o));

    setTexts();
    FillList();
    const int* w = store_.m_nSettings;
    uikit::fitColumns(list_, {w[0], w[1], w[2], w[3], w[4]});

    AddSzControl(list_, 1, 1);
    AddSzControl(import_, 0, 2);
    AddSzControl(unusedLabel_, 0, 2);
    AddSzControl(unused_, 0, 2);
    AddSzControl(spin_, 0, 2);
    RestoreWindowPosition(GetSection().c_str(), rflMinimized | rflVisibility);
    if (!isMaximized()) px::module::centre(this);

    // Must happen while filling_ is still set, because the change of text calls OnChangeUnused,
    // which would otherwise check the stored number and could show the range message during
    // opening.
    setUnusedText(store_.m_nUnusedEntries);
    filling_ = false;
    m_nDirty = 0;  // filling the field is no change
    list_->setFocus();
    UpdateControls();
    return true;
}

void CAlarmDlg::resizeEvent(QResizeEvent* event) {
    cdxCDynamicDialog::resizeEvent(event);
    px::family::PlaceDialogToolBar(this, menuBar_, toolBar_);
}

// Caches the words that rowCell returns, since it runs for each cell drawn. It must run again
// whenever the language offset changes, and before rows are shown; FillList sees to that.
void CAlarmDlg::updateRowTexts() {
    armedWord_ = qtext(IDS_ARMED, languageOffset_);
    disarmedWord_ = qtext(IDS_DISARMED, languageOffset_);
    rowTip_ = qtext(IDS_DOUBLE_CLICK, languageOffset_);
}

// Answers the model's question for one cell. Column 0 has a picture and no text, column 1 has
// both, and the rest have text only; an empty variant leaves the view to its own default.
QVariant CAlarmDlg::rowCell(const CAlarm& record, int column, int role) const {
    const CAlarm* alarm = &record;
    auto armed = [alarm] { return alarm->m_nStatus == CAlarm::kArmed; };
    switch (role) {
    case Qt::ToolTipRole: return column < kColumns ? rowTip_ : QVariant();
    case Qt::DecorationRole:
        if (column == 0) return PX_UNIT_ID::rowIcon(alarm->m_nSend ? 239 : 240);
        // Any status but disarmed shows the bell of an armed alarm, as the word shows only
        // status 3 as armed.
        if (column == 1) return PX_UNIT_ID::rowIcon(alarm->m_nStatus == CAlarm::kDisarmed ? 152 : 151);
        return {};
    case Qt::DisplayRole:
        switch (column) {
        case 1: return armed() ? armedWord_ : disarmedWord_;
        case 2: return px::cp1252::toQString(alarm->m_strMessage);
        case 3: return px::cp1252::toQString(CLingua().FormatTime(alarm->m_time));
        case 4: return px::cp1252::toQString(recurrenceText(alarm->m_nRecurrence, languageOffset_));
        default: return {};
        }
    default: return {};
    }
}

std::vector<CAlarm*> CAlarmDlg::Rows() const { return model_->rows(); }

void CAlarmDlg::orderRows(std::vector<CAlarm*>& rows) const {
    const std::vector<const CAlarm*> alarms(rows.begin(), rows.end());
    // alarmOrder returns positions, not records: for rows A, B, C an order of 2, 0, 1 gives C, A,
    // B.
    const std::vector<std::size_t> order = alarmOrder(alarms, sortColumn_, sortDirection_, languageOffset_);
    std::vector<CAlarm*> sorted;
    sorted.reserve(rows.size());
    for (std::size_t i : order) sorted.push_back(rows[i]);
    rows.swap(sorted);
}

void CAlarmDlg::sortRows() {
    // The old flag is restored rather than cleared, because OnNew sorts inside its own filling
    // section and must stay muted after this returns.
    const bool wasFilling = filling_;
    filling_ = true;
    px::module::reorderRows(list_, *model_, [this](std::vector<CAlarm*>& rows) { orderRows(rows); });
    filling_ = wasFilling;
}

// Rebuilds the view from the store's list, so row positions and the selection from before are lost
// and row 0 is selected. The closing UpdateControls makes up for the signals muted meanwhile.
void CAlarmDlg::FillList() {
    const bool wasFilling = filling_;
    filling_ = true;
    updateRowTexts();
    std::vector<CAlarm*> rows(store_.m_alarmList.begin(), store_.m_alarmList.end());
    orderRows(rows);
    model_->setRows(std::move(rows));
    list_->setFocus();
    selectOnly(0);
    filling_ = wasFilling;
    UpdateControls();
}

void CAlarmDlg::selectOnly(int row) { px::module::selectOnly(list_, row); }

std::vector<int> CAlarmDlg::selectedRows() const { return px::module::selectedRows(list_); }

void CAlarmDlg::SyncStoreOrder() {
    px::family::WaitCursor wait;
    // A record shown twice keeps its first row.
    std::vector<CAlarm*> seen;
    std::unordered_set<const CAlarm*> shown;
    // Returning true removes the row, returning false keeps it and records its place. With rows C,
    // A, C and a store of A, B, C, the view ends as C, A and the store as C, A, B.
    px::module::takeRows(list_, *model_, [&](CAlarm* a) {
        if (!shown.insert(a).second) return true;
        seen.push_back(a);
        return false;
    });
    // Records not shown (none in practice) stay the store's, after the shown ones.
    for (CAlarm* a : store_.m_alarmList)
        if (shown.insert(a).second) seen.push_back(a);
    // Only pointers are rearranged here; no record is copied or freed.
    store_.m_alarmList = seen;
}

// Copy and Open need exactly one selected row, and Paste needs a filled copy buffer as well.
// Disabling an action also disables its shortcut, so Ctrl+C does nothing while two rows are
// selected.
void CAlarmDlg::UpdateControls() {
    const int selected = px::module::selectedRowCount(list_);
    const bool one = selected == 1;
    const bool any = selected > 0;
    const bool rows = model_->rowCount() > 0;
    for (int id : {ID_COPY, ID_OPEN}) Action(id)->setEnabled(one);
    Action(ID_PASTE)->setEnabled(one && copyBuffer_);
    Action(ID_DELETE)->setEnabled(any);
    for (int id : {ID_SEND_ALL, ID_SEND_NONE, ID_EXPORT}) Action(id)->setEnabled(rows);
}

void CAlarmDlg::flipSend(int row) {
    CAlarm* a = model_->at(row);
    if (!a) return;
    a->m_nSend = a->m_nSend ? 0 : 1;
    // The row is redrawn but not sorted again, so it stays under the mouse even when the list is
    // sorted by this column.
    model_->refreshRow(row);
    m_nDirty = 1;
}

void CAlarmDlg::flipStatus(int row) {
    CAlarm* a = model_->at(row);
    if (!a) return;
    // Any status other than armed becomes armed, which agrees with rowCell, where such a status
    // has the disarmed word.
    a->m_nStatus = a->m_nStatus == CAlarm::kArmed ? CAlarm::kDisarmed : CAlarm::kArmed;
    model_->refreshRow(row);
    m_nDirty = 1;
}

void CAlarmDlg::OnClickList(const QPoint& pos) {
    const int row = list_->indexAt(pos).row();
    if (row >= 0) {
        // Adding the scroll position turns the viewport position into one within the full row.
        // With a send column 40 wide and the list scrolled by 30, a click at 15 gives 45, which
        // lies in 40 to 56 and flips the status.
        const int x = pos.x() + list_->horizontalScrollBar()->value();
        const int sendWidth = list_->columnWidth(0);
        // This test comes first, so in a send column narrower than the picture a click on the
        // overlap changes the send mark and not the status.
        if (x < 17) flipSend(row);
        else if (x >= sendWidth && x <= sendWidth + 16) flipStatus(row);
    }
    UpdateControls();
}

// Opens the current row, not the one found from the position, and only if it is also selected. The
// left edge is left out because clicks there belong to the send mark.
void CAlarmDlg::OnDblClickList(const QPoint& pos) {
    const int x = pos.x() + list_->horizontalScrollBar()->value();
    const QModelIndex current = list_->currentIndex();
    if (current.isValid() && list_->selectionModel()->isSelected(model_->index(current.row(), 0)) && x >= 16)
        OnOpen();
}

void CAlarmDlg::OnKeySpace() {
    const auto rows = selectedRows();
    // With several rows selected only the first one is flipped.
    if (!rows.empty()) flipSend(rows.front());
}

// A column out of range leaves the sort settings alone and just sorts again. Sorting counts as a
// change because the row order is what SyncStoreOrder hands to the store for saving.
void CAlarmDlg::SortByColumn(int column) {
    if (column >= 0 && column < kColumns) clickColumn(column, sortColumn_, sortDirection_);
    sortRows();
    m_nDirty = 1;
    UpdateControls();
}

std::string CAlarmDlg::detailsCaption(bool forNew) const {
    const std::string details = text(IDS_DETAILS, languageOffset_);
    // With offset 1000 the details word precedes the mode name when an existing alarm is opened; a
    // new alarm has the mode name first in every language.
    if (!forNew && languageOffset_ == 1000) return details + " " + modeName();
    return modeName() + " " + details;
}

// Passes values in and out through v. After a cancelled dialog v is left as it was and the result
// is 0, so callers must test the result before copying anything back.
int CAlarmDlg::runDetails(DetailsValues& v) {
    if (PX_UNIT_ID::g_detailsRunner) return PX_UNIT_ID::g_detailsRunner(this, v);
    CAlarmDetailsDlg dlg(this);
    dlg.m_nLanguageOffset = languageOffset_;
    dlg.m_nMaxMessage = maxMessage_;
    dlg.m_strCaption = v.caption;
    dlg.m_nArmed = v.armed;
    dlg.m_strMessage = v.message;
    dlg.m_time = v.time;
    dlg.m_nRecurrence = v.recurrenceIndex;
    if (dlg.DoModal() != 1) return 0;
    v.armed = dlg.m_nArmed;
    v.message = dlg.m_strMessage;
    v.time = dlg.m_time;
    v.recurrenceIndex = dlg.m_nRecurrence;
    return 1;
}

void CAlarmDlg::OnOpen() {
    list_->setFocus();
    const int row = list_->currentIndex().row();
    CAlarm* a = model_->at(row);
    // A row can be current without being selected, for example after Ctrl+click has deselected it;
    // such a row is not opened.
    if (!a || !list_->selectionModel()->isSelected(model_->index(row, 0))) return;
    // The dialog counts recurrence from 0 while the record counts from 1: code 4, weekly on
    // Sunday, goes in as 3 and is stored again as 3 + 1.
    DetailsValues v{detailsCaption(false), a->m_strMessage, a->m_time, a->m_nStatus == CAlarm::kArmed ? 1 : 0,
                    a->m_nRecurrence - 1};
    if (!runDetails(v)) return;
    a->m_strMessage = v.message;
    a->m_nStatus = v.armed ? CAlarm::kArmed : CAlarm::kDisarmed;
    a->m_time = v.time;
    a->m_nRecurrence = v.recurrenceIndex + 1;
    model_->refreshRow(row);
    selectOnly(row);
    m_nDirty = 1;
    UpdateControls();
}

void CAlarmDlg::OnNew() {
    // Remembers the record and not its row number, because syncing and sorting can move it before
    // it is selected again.
    const CAlarm* remembered = model_->at(list_->currentIndex().row());
    auto alarm = std::make_unique<CAlarm>();
    alarm->m_nLanguageOffset = languageOffset_;
    alarm->m_nRecurrence = 1;
    alarm->m_nStatus = CAlarm::kDisarmed;
    // 30 December 1899 is day zero of OLE dates, so the value carries a time of day only: noon is
    // 0.5.
    alarm->m_time = px::OleDateTime::fromParts(1899, 12, 30, 12, 0, 0);
    alarm->m_strMessage = text(IDS_NEW_ALARM, languageOffset_);
    SyncStoreOrder();
    alarm->m_wOrdinal = store_.GetNextOrdinal();
    DetailsValues v{detailsCaption(true), alarm->m_strMessage, alarm->m_time, 0, alarm->m_nRecurrence - 1};
    if (runDetails(v)) {
        alarm->m_strMessage = v.message;
        alarm->m_nStatus = v.armed ? CAlarm::kArmed : CAlarm::kDisarmed;
        alarm->m_time = v.time;
        alarm->m_nRecurrence = v.recurrenceIndex + 1;
        // From here the record belongs to the store's list. If the dialog is cancelled, the
        // unique_ptr still holds the record and frees it.
        CAlarm* a = alarm.release();
        store_.m_alarmList.push_back(a);
        filling_ = true;
        // The row is added at the end and sorted into place afterwards, so its final row has to be
        // looked up with rowOf.
        model_->insertRow(model_->rowCount(), a);
        sortRows();
        filling_ = false;
        selectOnly(model_->rowOf(a));
        m_nDirty = 1;
    } else {
        sortRows();
        if (remembered) selectOnly(model_->rowOf(remembered));
    }
    UpdateControls();
}

void CAlarmDlg::deleteRow(int row) {
    // The record leaves the view and then the store before it is freed, so neither is left with a
    // pointer to freed memory.
    CAlarm* a = model_->takeRow(row);
    auto& list = store_.m_alarmList;
    list.erase(std::remove(list.begin(), list.end(), a), list.end());
    if (copyBuffer_.get() == a) copyBuffer_.reset();
    delete a;
}

void CAlarmDlg::OnDelete() {
    const auto selected = selectedRows();
    if (selected.empty()) return;
    filling_ = true;
    if (selected.size() == 1) {
        if (!list_->currentIndex().isValid()) {
            filling_ = false;
            px::showMessage(text(IDS_KEEP_ONE, languageOffset_), text(IDS_CAPTION, languageOffset_),
                            px::MsgButtons::Ok, px::MsgIcon::Warning, this);
            return;
        }
        // The selected row goes, whichever row has the focus.
        deleteRow(selected.front());
    } else {
        // Only a deletion of several rows asks first; a single row goes without a question. Each
        // early return must clear filling_, or later selection changes would no longer update the
        // controls.
        if (px::showMessage(text(IDS_DELETE_SELECTED, languageOffset_), modeName(), px::MsgButtons::YesNo,
                            px::MsgIcon::Question, this) != px::MsgResult::Yes) {
            filling_ = false;
            return;
        }
        // The records are collected before any row is removed, since removal shifts the row
        // numbers. As a set it also holds a record shown in two rows once, so it is deleted only
        // once.
        std::unordered_set<CAlarm*> gone;
        for (int r : selected) gone.insert(model_->at(r));
        px::module::takeRows(list_, *model_, [&gone](CAlarm* a) { return gone.count(a) != 0; });
        auto& list = store_.m_alarmList;
        list.erase(std::remove_if(list.begin(), list.end(), [&gone](CAlarm* a) { return gone.count(a) != 0; }),
                   list.end());
        if (gone.count(copyBuffer_.get())) copyBuffer_.reset();
        for (CAlarm* a : gone) delete a;
    }
    filling_ = false;
    // Removing rows can leave a current row that is not selected; it is selected here so that the
    // commands have a target.
    if (list_->currentIndex().isValid()) selectOnly(list_->currentIndex().row());
    m_nDirty = 1;
    UpdateControls();
}

// The buffer is a separate record, so later edits to the row, or its deletion, do not change what
// will be pasted.
void CAlarmDlg::OnCopy() {
    const auto selected = selectedRows();
    if (selected.empty()) return;
    const CAlarm* a = model_->at(selected.front());
    if (!copyBuffer_) copyBuffer_ = std::make_unique<CAlarm>(*a);
    else *copyBuffer_ = *a;
    UpdateControls();
}

// Overwrites the first selected alarm with the copied one; no row is added.
void CAlarmDlg::OnPaste() {
    const auto selected = selectedRows();
    if (!copyBuffer_ || selected.empty()) return;
    const int row = selected.front();
    CAlarm* a = model_->at(row);
    // The target keeps its ordinal: two alarms with one ordinal would merge on read-back.
    const std::uint16_t ordinal = a->m_wOrdinal;
    *a = *copyBuffer_;
    a->m_wOrdinal = ordinal;
    model_->refreshRow(row);
    selectOnly(row);
    m_nDirty = 1;
    UpdateControls();
}

void CAlarmDlg::setAllSend(bool send) {
    for (CAlarm* a : model_->rows())
        if (a) a->m_nSend = send ? 1 : 0;
    model_->refreshAll();
    m_nDirty = 1;
    UpdateControls();
}

void CAlarmDlg::setUnusedText(int value) {
    // An int takes at most 11 characters with its sign, plus the terminator, so 16 bytes are
    // enough.
    char buf[16];
    std::snprintf(buf, sizeof buf, "%i", value);
    unused_->setText(QString::fromLatin1(buf));
}

void CAlarmDlg::OnSpinDelta(int delta) {
    bool ok = false;
    long long n = unused_->text().toLongLong(&ok);
    // An empty or unreadable field counts as the smallest allowed value before the step is
    // applied.
    if (!ok || n < kUnusedMin) n = kUnusedMin;
    if (n > kUnusedMax) n = kUnusedMax;
    // A scroll bar's upper arrow steps down in value, so the sign is reversed here: from 5 the
    // upper arrow sends -1 and gives 6, the lower one sends 1 and gives 4. Both stop at the
    // limits.
    if (delta >= 0) n = std::max<long long>(kUnusedMin, n - 1);
    else n = std::min<long long>(kUnusedMax, n + 1);
    setUnusedText(static_cast<int>(n));
    unused_->selectAll();
    OnChangeUnused();
    m_nDirty = 1;
}

void CAlarmDlg::OnChangeUnused() {
    if (filling_) return;
    const QString t = unused_->text();
    // An empty field is accepted without a message so that the user can clear it before typing;
    // OnSave stores it as 0.
    if (t.isEmpty()) return;
    bool ok = false;
    const long long n = t.toLongLong(&ok);
    if (ok && n >= kUnusedMin && n <= kUnusedMax) {
        m_nDirty = 1;
        return;
    }
    char buf[128];
    // The translated text is itself the format and must contain two integer placeholders, smallest
    // value first. A result longer than 127 characters is cut.
    std::snprintf(buf, sizeof buf, text(IDS_UNUSED_RANGE, languageOffset_).c_str(), kUnusedMin, kUnusedMax);
    px::showMessage(buf, text(IDS_UNUSED_CAPTION, languageOffset_), px::MsgButtons::Ok, px::MsgIcon::Information,
                    this);
    // A number too long to read is too large.
    setUnusedText(!ok || n >= kUnusedMin ? kUnusedMax : kUnusedMin);
    // Setting the corrected text has already called this method again through textChanged; that
    // call found a value in range, so no second message appears. Selecting the text lets the next
    // key replace it.
    unused_->selectAll();
    m_nDirty = 1;
}

void CAlarmDlg::storeColumnWidths() {
    // Dragging a column does not set m_nDirty, so new widths are stored only when a save takes
    // place. At the next opening a width below its threshold is replaced by the default.
    for (int c = 0; c < kColumns; ++c) store_.m_nSettings[c] = list_->columnWidth(c);
}

void CAlarmDlg::OnSave() {
    UpdateControls();
    // The records must be in view order before SaveData runs, so that the order on screen is the
    // one saved.
    SyncStoreOrder();
    store_.m_nUnusedEntries = unused_->text().isEmpty() ? 0 : unused_->text().toInt();
    storeColumnWidths();
    // Only a save that worked clears the changes and tells the program; after a failure
    // the store's message stands and the edits stay to be saved again.
    if (store_.SaveData()) {
        if (m_pHost) m_pHost->m_nSaved = 1;
        m_nDirty = 0;
    }
}

void CAlarmDlg::OnHelp() { px::module::showHelp(this, kHelpContext, "alarm.html", languageOffset_); }

void CAlarmDlg::OnImport() {
    SyncStoreOrder();
    if (runAlarmImport(this, store_, languageOffset_, iniPath_, maxMessage_)) m_nDirty = 1;
    // The import works on the store's list, so the rows are rebuilt from it whatever the result,
    // and the view does not go on showing the former set.
    FillList();
    UpdateControls();
}

void CAlarmDlg::OnExport() {
    SyncStoreOrder();
    runAlarmExport(this, store_, languageOffset_, iniPath_);
    UpdateControls();
}

void CAlarmDlg::OnAutoImport() {
    bool importRequested = false;
    if (runAlarmAutoImport(this, store_, languageOffset_, iniPath_, importRequested)) m_nDirty = 1;
    // The flag is filled in by the automatic import; the ordinary import starts only after that
    // call has returned.
    if (importRequested) OnImport();
    UpdateControls();
}

// Lists the menu's items in order, with 0 for a separator. It repeats the layout of
// BuildContextMenu, so the two must be changed together.
std::vector<int> CAlarmDlg::ContextItems() const {
    const auto selected = selectedRows();
    if (selected.empty()) return {};
    if (selected.size() == 1) return {kCtxOpen, 0, kCtxSend, 0, kCtxArmed, 0, kCtxCopy, kCtxPaste, 0, kCtxDelete};
    // With several rows selected, the copy and paste numbers stand for arm and disarm, as the
    // texts in BuildContextMenu show. RunContextItem reads them by the number of selected rows.
    return {kCtxSend, kCtxDoNotSend, 0, kCtxCopy, kCtxPaste, 0, kCtxDelete};
}

// Gives null when nothing is selected. The caller disposes of the menu after use; the dialog is
// its parent and would otherwise keep it until it is itself destroyed.
QMenu* CAlarmDlg::BuildContextMenu() {
    const auto selected = selectedRows();
    if (selected.empty()) return nullptr;
    auto* menu = new QMenu(this);
    const int o = languageOffset_;
    auto add = [&](int item, int textId, bool checked = false, bool enabled = true) {
        QAction* a = menu->addAction(qtext(textId, o));
        a->setData(item);
        // Only an item that is set is made checkable, so an unset one looks like a plain command.
        if (checked) {
            a->setCheckable(true);
            a->setChecked(true);
        }
        a->setEnabled(enabled);
    };
    if (selected.size() == 1) {
        const CAlarm* a = model_->at(selected.front());
        add(kCtxOpen, IDS_CTX_OPEN);
        menu->addSeparator();
        add(kCtxSend, IDS_CTX_SEND, a->m_nSend != 0);
        menu->addSeparator();
        add(kCtxArmed, IDS_CTX_ARMED, a->m_nStatus == CAlarm::kArmed);
        menu->addSeparator();
        add(kCtxCopy, IDS_CTX_COPY);
        add(kCtxPaste, IDS_CTX_PASTE, false, copyBuffer_ != nullptr);
        menu->addSeparator();
        add(kCtxDelete, IDS_CTX_DELETE);
    } else {
        add(kCtxSend, IDS_CTX_SEND);
        add(kCtxDoNotSend, IDS_CTX_DO_NOT_SEND);
        menu->addSeparator();
        add(kCtxCopy, IDS_CTX_ARM);
        add(kCtxPaste, IDS_CTX_DISARM);
        menu->addSeparator();
        add(kCtxDelete, IDS_CTX_DELETE);
    }
    return menu;
}

void CAlarmDlg::ShowContextMenu() {
    if (QMenu* menu = BuildContextMenu()) {
        QAction* chosen = menu->exec(QCursor::pos());
        // The number is copied out before the menu is discarded, since the chosen action belongs
        // to the menu. A dismissed menu gives no action and so 0, which runs nothing.
        const int item = chosen ? chosen->data().toInt() : 0;
        menu->deleteLater();
        if (item) RunContextItem(item);
    }
    UpdateControls();
}

void CAlarmDlg::RunContextItem(int item) {
    const auto selected = selectedRows();
    if (selected.empty()) return;
    if (selected.size() == 1) {
        switch (item) {
        case kCtxOpen: OnOpen(); break;
        case kCtxSend: flipSend(selected.front()); break;
        case kCtxArmed: flipStatus(selected.front()); break;
        case kCtxCopy: OnCopy(); break;
        case kCtxPaste: OnPaste(); break;
        case kCtxDelete: OnDelete(); break;
        default: break;
        }
    } else if (item == kCtxDelete) {
        OnDelete();
    } else if (item == kCtxSend || item == kCtxDoNotSend || item == kCtxCopy || item == kCtxPaste) {
        // The fields are set directly, not flipped, so rows with mixed states all end up the same;
        // one refresh then redraws the list.
        for (int row : selected) {
            CAlarm* a = model_->at(row);
            if (item == kCtxSend) a->m_nSend = 1;
            if (item == kCtxDoNotSend) a->m_nSend = 0;
            if (item == kCtxCopy) a->m_nStatus = CAlarm::kArmed;
            if (item == kCtxPaste) a->m_nStatus = CAlarm::kDisarmed;
        }
        model_->refreshAll();
        m_nDirty = 1;
    }
    UpdateControls();
}

// Returning true ends an event here, so neither the list nor the dialog handles it a second time.
// Enter relies on this: passed on, it could reach keyPressEvent and open the alarm again.
bool CAlarmDlg::eventFilter(QObject* watched, QEvent* event) {
    if (watched == list_->viewport()) {
        if (clicks_.isClick(event)) {
            OnClickList(static_cast<QMouseEvent*>(event)->position().toPoint());
        } else if (event->type() == QEvent::MouseButtonDblClick) {
            auto* m = static_cast<QMouseEvent*>(event);
            if (m->button() == Qt::LeftButton) {
                OnDblClickList(m->position().toPoint());
                return true;
            }
        } else if (event->type() == QEvent::ContextMenu) {
            ShowContextMenu();
            return true;
        }
    } else if (watched == list_) {
        if (event->type() == QEvent::ContextMenu) {
            // The context-menu key: a menu only while the mouse is over the list.
            if (list_->rect().contains(list_->mapFromGlobal(QCursor::pos()))) ShowContextMenu();
            return true;
        }
        if (event->type() == QEvent::KeyPress) {
            auto* k = static_cast<QKeyEvent*>(event);
            // Delete is handled for the list only and the menu command has no shortcut of its own,
            // so the key still edits text in the number field.
            if (k->key() == Qt::Key_Delete) {
                OnDelete();
                return true;
            }
            if (k->key() == Qt::Key_Space) {
                OnKeySpace();
                return true;
            }
            if (k->key() == Qt::Key_A && (k->modifiers() & Qt::ControlModifier)) {
                list_->selectAll();
                list_->setFocus();
                UpdateControls();
                return true;
            }
            if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
                OnOpen();
                return true;
            }
        } else if (event->type() == QEvent::FocusIn) {
            // When the list gains focus without a current row, the first one is selected so that
            // the keys have a target. The event is not consumed, so the list still does its own
            // focus handling.
            if (!list_->currentIndex().isValid() && model_->rowCount()) selectOnly(0);
            UpdateControls();
        }
    }
    return cdxCDynamicDialog::eventFilter(watched, event);
}

void CAlarmDlg::keyPressEvent(QKeyEvent* event) {
    // Escape is the Close command (which asks about changes); Enter opens the selected alarm.
    if (event->key() == Qt::Key_Escape) {
        OnClose();
        return;
    }
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // Enter in the number field is swallowed. It must not reach the base class, because a Qt
        // dialog answers Enter by pressing its default button, which here could be Import.
        if (!unused_->hasFocus()) OnOpen();
        return;
    }
    cdxCDynamicDialog::keyPressEvent(event);
}

// Writes the keys that the constructor reads. They are written on closing even if the alarms
// themselves were not saved.
void CAlarmDlg::writeSortSettings() const {
    px::ini::writeString(iniPath_, "SortBy", "Alarm", std::to_string(sortColumn_));
    px::ini::writeString(iniPath_, "SortDir", "Alarm", std::to_string(sortDirection_));
}

bool CAlarmDlg::OnClose() {
    // Once closing has begun, later calls succeed without asking again or writing the settings
    // twice.
    if (closing_) return true;
    // A save that failed leaves the data dirty: the edits stay open.
    const auto save = [this] {
        OnSave();
        // Tells MayCloseUnsaved whether the save worked, judged by m_nDirty, which OnSave clears
        // only on success.
        return !m_nDirty;
    };
    if (m_nDirty && !px::family::MayCloseUnsaved(this, text(IDS_CHANGED, languageOffset_), modeName(), save))
        return false;
    writeSortSettings();
    copyBuffer_.reset();
    // Must be set before done, so that a close event or reject that follows passes straight
    // through.
    closing_ = true;
    done(1);
    return true;
}

// Sends Qt's own way of dismissing a dialog through the same question about changes.
void CAlarmDlg::reject() { OnClose(); }

void CAlarmDlg::closeEvent(QCloseEvent* event) {
    // A refused close must ignore the event, or the window would disappear although the edits are
    // still open.
    if (closing_ || OnClose()) event->accept();
    else event->ignore();
}

}  // namespace px::alarm
