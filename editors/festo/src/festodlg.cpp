/*
 * The dialog lists the occasions of a store and lets the user edit, sort, import, export and save
 * them. After loading, fillList moves the record pointers from the store's m_occasions into the
 * list model and empties the store's list, so the rows hold the records while the dialog is open.
 * Saving, a change of range, import and export lend the rows back through rebuildStoreList or
 * rowsToStoreInRowOrder and clear the store's list again afterwards. The filling_ flag silences
 * selection handling while rows move, modified_ drives the save question, and freeRecords deletes
 * the records at the end.
 */
#include "festo/festodlg.h"

#include "festo/festodetailsdlg.h"
#include "festo/festopictures.h"
#include "festo/occasionfamily.h"

#include <corestore/Corestore.h>
#include <editorcommon/addinimport.h>
#include <editorcommon/exportsheet.h>
#include <editorcommon/importdatadlg.h>
#include <editorcommon/importsheet.h>
#include <editorcommon/importtypedlg.h>
#include <editorcommon/maindialog.h>
#include <editorcommon/recordlook.h>
#include <editorcommon/recordselection.h>
#include <editorcommon/toolpictures.h>
#include <editorcommon/upperkey.h>
#include <platform/codec.h>
#include <platform/language.h>
#include <platform/messages.h>
#include <platform/oledate.h>
#include <platform/paths.h>
#include <Lorx.h>
#include <storecommon/addin.h>
#include <uikit/controlid.h>
#include <uikit/dialogunits.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QDate>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QToolBar>
#include <QTreeView>

#include <algorithm>
#include <cstdio>
#include <unordered_set>

namespace festo {

namespace { namespace PX_UNIT_ID {

// A valid date wins over the separate month and day fields, which count only when there is none.
int monthOf(const CFesto* f) { return f->m_dtDate.valid() ? f->m_dtDate.month() : f->m_nMonth; }
int dayOf(const CFesto* f) { return f->m_dtDate.valid() ? f->m_dtDate.day() : f->m_nDay; }

// What the columns sort by, worked out once a record and not once a comparison.
struct OccasionKey {
    // The upper-case form of the message is the costly part; building it here keeps a sort of n
    // records at n conversions.
    OccasionKey(const CFesto* f, int languageOffset)
        : message(f->m_strMessage, languageOffset), date(f->m_dtDate.value), month(monthOf(f)), day(dayOf(f)),
          type(f->m_nType), recurring(f->m_nRecurring) {}
    px::module::UpperKey message;
    double date;
    int month, day, type, recurring;
};

// Same sort key: 1 unless the first message is the smaller.
int byMessage(const OccasionKey* a, const OccasionKey* b) { return a->message.compare(b->message) < 0 ? 0 : 1; }

// Answers 1 when a belongs after b, otherwise 0. The low 16 bits of the key are the column and the
// next 16 the direction: 0x10001 is column 1, descending. A full tie in columns 0 to 3 answers 1
// whichever record comes first, so this is no strict ordering and must not be handed to std::sort.
int compareKeys(const OccasionKey* a, const OccasionKey* b, long key) {
    const int column = static_cast<int>(key & 0xFFFF);
    // Swapping the two sides turns the whole comparison round, the tie-breaking message or date
    // included.
    if ((key >> 16) & 0xFFFF) std::swap(a, b);
    switch (column) {
        case 0: {
            const int c = a->message.compare(b->message);
            if (c != 0) return c < 0 ? 0 : 1;
            return a->date < b->date ? 0 : 1;
        }
        // The year plays no part: 24 December 2020 comes after 5 January 2021.
        case 1:
            if (a->month != b->month) return a->month < b->month ? 0 : 1;
            if (a->day != b->day) return a->day < b->day ? 0 : 1;
            return byMessage(a, b);
        case 2:
            if (a->type != b->type) return a->type < b->type ? 0 : 1;
            return byMessage(a, b);
        case 3:
            if (a->recurring != b->recurring) return a->recurring < b->recurring ? 0 : 1;
            return byMessage(a, b);
        default:
            return 0;
    }
}

}}  // namespace

// For a single comparison; both keys are built on each call, so a whole list goes through
// OccasionOrder instead.
int CompareOccasions(const CFesto* a, const CFesto* b, long key, int languageOffset) {
    const PX_UNIT_ID::OccasionKey ka(a, languageOffset), kb(b, languageOffset);
    return PX_UNIT_ID::compareKeys(&ka, &kb, key);
}

// The result is a permutation and the records stay untouched: order[n] is the index in records of
// the one that belongs in row n.
std::vector<std::size_t> OccasionOrder(const std::vector<CFesto*>& records, int column, int direction,
                                       int languageOffset) {
    const long key = (static_cast<long>(direction) << 16) | column;
    std::vector<PX_UNIT_ID::OccasionKey> keys;
    keys.reserve(records.size());
    for (const CFesto* f : records) keys.emplace_back(f, languageOffset);
    std::vector<std::size_t> order(records.size()), buffer(records.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    // A bottom-up merge sort: a record of the right half goes first only when the left
    // one goes after it, so records that compare 0 keep their order.
    for (std::size_t width = 1; width < order.size(); width *= 2) {
        // Five records take the widths 1, 2 and 4. At width 2 the runs start at 0 and 4; the
        // second has mid and hi both cut to 5, so its one record is copied across unchanged.
        for (std::size_t lo = 0; lo < order.size(); lo += 2 * width) {
            const std::size_t mid = std::min(lo + width, order.size());
            const std::size_t hi = std::min(lo + 2 * width, order.size());
            std::size_t i = lo, j = mid, k = lo;
            while (i < mid && j < hi)
                buffer[k++] = PX_UNIT_ID::compareKeys(&keys[order[i]], &keys[order[j]], key) == 1 ? order[j++] : order[i++];
            while (i < mid) buffer[k++] = order[i++];
            while (j < hi) buffer[k++] = order[j++];
        }
        // Each pass fills the buffer completely, so after the swap order holds the newest
        // arrangement and the old one becomes scratch space.
        order.swap(buffer);
    }
    return order;
}

void SortOccasions(std::vector<CFesto*>& records, int column, int direction, int languageOffset) {
    const std::vector<std::size_t> order = OccasionOrder(records, column, direction, languageOffset);
    std::vector<CFesto*> sorted;
    sorted.reserve(records.size());
    for (std::size_t i : order) sorted.push_back(records[i]);
    records.swap(sorted);
}

}  // namespace festo

namespace { namespace PX_UNIT_ID {

// Dialog units of template 110.
constexpr int kClientWidth = 330, kClientHeight = 196;
// Used for a stored width below 10. The list has four columns; the fifth value belongs to the
// store's fifth width setting.
constexpr int kDefaultWidths[5] = {160, 100, 170, 85, 75};
// In the order of the first four entries of the range box; its fifth entry is stored as -1.
constexpr int kRangeDays[4] = {7, 14, 30, 60};

}}  // namespace

// Only widgets, places and connections are set up here. The host pointer is assigned after
// construction, so language, data and texts wait for OnInitDialog.
CFestoDlg::CFestoDlg(const std::string& dataFolder, int instance, QWidget* parent)
    : cdxCDynamicDialog(kTemplate, parent, fdAll, flSizeIcon | flAntiFlicker),
      dataFolder_(px::paths::withoutSlash(dataFolder)), instance_(instance) {
    // No size grip; moved controls keep their contents.
    ModifyFlags(flSWPCopyBits, flSizeIcon);
    iniPath_ = px::paths::withSlash(px::paths::programFolder()) + "ORBISK.INI";
    SetIniFile(iniPath_);
    SetSection("Occasion");

    menuBar_ = new QMenuBar(this);
    toolBar_ = new QToolBar(this);
    toolBar_->setIconSize(QSize(16, 16));
    list_ = new QTreeView(this);
    // The model keeps record pointers and asks rowCell for what a cell shows, so an edited record
    // needs a refresh of its row and no copying of texts.
    model_ = new px::module::RecordListModel<CFesto>(
        4, [this](const CFesto& f, int column, int role) { return rowCell(f, column, role); }, this);
    list_->setModel(model_);
    px::module::setUpRecordView(list_);
    look_ = new px::module::ColorRowDelegate(list_);
    list_->setItemDelegate(look_);
    rangeLabel_ = new QLabel(this);
    range_ = new QComboBox(this);
    timeline_ = new QCheckBox(this);
    removePast_ = new QCheckBox(this);
    import_ = new QPushButton(this);
    rangeLabel_->setBuddy(range_);

    uikit::setControlId(list_, IDC_LIST);
    uikit::setControlId(rangeLabel_, IDC_RANGE_LABEL);
    uikit::setControlId(range_, IDC_RANGE);
    uikit::setControlId(timeline_, IDC_TIMELINE);
    uikit::setControlId(removePast_, IDC_REMOVE_PAST);
    uikit::setControlId(import_, IDC_IMPORT);

    buildMenus();
    const uikit::DialogUnits du = uikit::DialogUnits::forWidget(this);
    du.setClientSize(this, PX_UNIT_ID::kClientWidth, PX_UNIT_ID::kClientHeight);
    du.place(list_, 7, 7, 316, 118);
    // The label's room holds "Événements à envoyer :" at the larger dialog fonts.
    du.place(rangeLabel_, 7, 133, 86, 9);
    du.place(range_, 96, 131, 90, 14);
    du.place(import_, 263, 131, 60, 14);
    du.place(timeline_, 7, 152, 316, 10);
    du.place(removePast_, 7, 166, 316, 10);
    // The bars sit above the template's controls, which move down by their height.
    px::family::LayoutDialogToolBar(this, menuBar_, toolBar_);
    // Push buttons in a QDialog are auto-default; without this, Enter could press Import and not
    // reach keyPressEvent.
    import_->setAutoDefault(false);

    // While rows are being moved the selection passes through states that mean nothing, so the
    // commands are brought up to date by whoever moved them.
    connect(list_->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        if (!filling_) updateControls();
    });
    connect(list_, &QAbstractItemView::doubleClicked, this, [this] { OnOpen(); });
    connect(list_->header(), &QHeaderView::sectionClicked, this, &CFestoDlg::OnColumnClick);
    connect(list_, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
        if (list_->indexAt(p).isValid()) popupMenu(list_->viewport()->mapToGlobal(p));
    });
    // The activated and clicked signals below answer to the user and not to setCurrentIndex or
    // setChecked, so filling these controls in OnInitDialog does not mark the data as changed.
    connect(range_, qOverload<int>(&QComboBox::activated), this, [this] { OnRangeChanged(); });
    connect(timeline_, &QCheckBox::clicked, this, &CFestoDlg::OnTimeline);
    connect(removePast_, &QCheckBox::clicked, this, &CFestoDlg::OnRemovePast);
    connect(import_, &QPushButton::clicked, this, &CFestoDlg::OnImport);
    list_->installEventFilter(this);
}

// Inside a destructor a virtual call reaches no further than this class, and the qualified name
// says so. The freeRecords after it serves a dialog without a window; after DestroyWindow it
// returns at once.
CFestoDlg::~CFestoDlg() {
    if (IsWindow()) CFestoDlg::DestroyWindow();
    freeRecords();
}

QString CFestoDlg::qtext(int id) const { return px::cp1252::toQString(text(id)); }
std::string CFestoDlg::text(int id) const { return festo::FestoText(id, languageOffset_); }
std::string CFestoDlg::modeName() const { return m_pHost ? m_pHost->m_strCurrentModeName : std::string(); }

// Made afresh for each use, because it carries the language offset that OnInitDialog sets.
px::family::Variant CFestoDlg::variant() { return festo::OccasionVariant(&store_, languageOffset_, iniPath_); }

// The menus are built without texts, which applyTexts adds once the language is known.
void CFestoDlg::buildMenus() {
    fileMenu_ = menuBar_->addMenu(QString());
    editMenu_ = menuBar_->addMenu(QString());
    helpMenu_ = menuBar_->addMenu(QString());
    auto add = [this](QMenu* menu, int id, std::function<void()> fn, QList<QKeySequence> keys = {}) {
        return commands_.add(this, menu, id, std::move(fn), std::move(keys));
    };
    add(fileMenu_, kOpen, [this] { OnOpen(); }, {QKeySequence(Qt::CTRL | Qt::Key_O)});
    add(fileMenu_, kNew, [this] { OnNew(); },
        {QKeySequence(Qt::CTRL | Qt::Key_N), QKeySequence(Qt::Key_Insert)});
    add(fileMenu_, kDelete, [this] { OnDelete(); });
    add(fileMenu_, kSave, [this] { OnSave(); }, {QKeySequence(Qt::CTRL | Qt::Key_S)});
    fileMenu_->addSeparator();
    add(fileMenu_, kAutoImport, [this] { OnAutoImport(); });
    add(fileMenu_, kImport, [this] { OnImport(); });
    add(fileMenu_, kExport, [this] { OnExport(); });
    fileMenu_->addSeparator();
    add(fileMenu_, kClose, [this] { OnCancel(); }, {QKeySequence(Qt::ALT | Qt::Key_F4)});
    add(editMenu_, kCopy, [this] { OnCopy(); },
        {QKeySequence(Qt::CTRL | Qt::Key_C), QKeySequence(Qt::CTRL | Qt::Key_D)});
    add(editMenu_, kPaste, [this] { OnPaste(); }, {QKeySequence(Qt::CTRL | Qt::Key_V)});
    add(helpMenu_, kHelp, [this] { OnHelp(); }, {QKeySequence(Qt::Key_F1)});
    for (QMenu* m : {fileMenu_, editMenu_, helpMenu_})
        connect(m, &QMenu::aboutToShow, this, [this] { updateControls(); });

    // A tool button is an action of its own that triggers the menu's action and follows its
    // enabled state through the changed signal. That is why updateControls needs to set the menu
    // actions only.
    auto tool = [this](int command, px::family::ToolPicture picture) {
        QAction* menuAction = Action(command);
        auto* a = new QAction(QIcon(px::family::ToolBarPicture(picture)), QString(), toolBar_);
        connect(a, &QAction::triggered, menuAction, &QAction::trigger);
        connect(menuAction, &QAction::changed, a, [a, menuAction] { a->setEnabled(menuAction->isEnabled()); });
        toolBar_->addAction(a);
        tools_.emplace_back(command, a);
    };
    tool(kNew, px::family::ToolPicture::New);
    tool(kSave, px::family::ToolPicture::Save);
    toolBar_->addSeparator();
    tool(kDelete, px::family::ToolPicture::Delete);
    toolBar_->addSeparator();
    tool(kCopy, px::family::ToolPicture::Copy);
    tool(kPaste, px::family::ToolPicture::Paste);
    toolBar_->addSeparator();
    tool(kHelp, px::family::ToolPicture::Help);
}

// Needs languageOffset_, so it runs after OnInitDialog has chosen the language.
void CFestoDlg::applyTexts() {
    fileMenu_->setTitle(qtext(50113));
    editMenu_->setTitle(qtext(50122));
    helpMenu_->setTitle(qtext(50125));
    commands_.setTexts([this](int id) { return qtext(id); });
    setToolTips({{kNew, 50041}, {kSave, 50037}, {kDelete, 50040},
                 {kCopy, 50039}, {kPaste, 50043}, {kHelp, 50044}},
                [this](int id) { return qtext(id); });
    timeline_->setText(qtext(50061));
    removePast_->setText(qtext(50062));
    rangeLabel_->setText(qtext(50060));
    import_->setText(qtext(50051));
    const int heads[4] = {50002, 50003, 50076, 50085};
    for (int c = 0; c < 4; ++c) model_->setHeader(c, qtext(heads[c]), qtext(50102 + c));
}

// The order matters: the language comes before loading and texts, the settings reach the check
// boxes before fillList reads them back, and the sort column is set before the rows are ordered.
bool CFestoDlg::OnInitDialog() {
    px::family::WaitCursor wait;
    cdxCDynamicDialog::OnInitDialog();
    // Records loaded from here on have to be freed again, even if an earlier window of this object
    // already freed its own.
    recordsFreed_ = false;
    QIcon icon(festo::FestoIcon(109, 16));
    icon.addPixmap(festo::FestoIcon(109, 32));
    setWindowIcon(icon);
    limit_ = festo::OccasionMessageLimit();
    languageOffset_ = m_pHost ? m_pHost->m_nLanguageOffset
                              : px::languageOffset(px::skinOf(px::paths::programFolder()));
    store_.SetDataPath(dataFolder_);
    store_.LoadData(1, instance_, 1, 0, languageOffset_);
    // fillList calls readControls, which copies this box into the store; left unset, it would
    // overwrite the loaded setting with 0.
    removePast_->setChecked(store_.m_nRemovePast != 0);
    // This has to happen while the store still holds the records, since fillList empties its list.
    if (store_.m_nRemovePast) store_.RemovePastContent();
    shortDate_ = festo::GetShortDateFormat();
    setWindowTitle(px::cp1252::toQString(modeName()));
    applyTexts();

    bool defaulted[5] = {};
    for (int c = 0; c < 5; ++c)
        if (store_.m_nSettingB[c] < 10) {
            // The default also goes into the store's setting, and the flag remembers that the
            // width was not the user's.
            store_.m_nSettingB[c] = PX_UNIT_ID::kDefaultWidths[c];
            defaulted[c] = true;
        }
    // A width the user chose stays; a default one widens where the language's head needs it.
    for (int c = 0; c < 4; ++c)
        list_->setColumnWidth(c, defaulted[c] ? std::max(store_.m_nSettingB[c], list_->header()->sectionSizeHint(c))
                                              : store_.m_nSettingB[c]);

    sortColumn_ = 1;
    sortDirection_ = 0;
    fillList();
    // Column 3 holds "1" or "0" as its text; the delegate is given the two check pictures for it
    // here.
    look_->SetCheckColumn(3, festo::FestoIcon(239), festo::FestoIcon(118));
    list_->setFocus();

    range_->clear();
    for (int id : {50092, 50093, 50095, 50097, 50100}) range_->addItem(qtext(id));
    // A stored value that matches none of the four day counts selects the last entry: 30 gives
    // index 2, -1 gives index 4.
    int index = 4;
    for (int i = 0; i < 4; ++i)
        if (store_.m_nLookAhead == PX_UNIT_ID::kRangeDays[i]) index = i;
    range_->setCurrentIndex(index);
    range_->setEnabled(store_.m_nAutoSelect != 0);
    timeline_->setChecked(store_.m_nTimeLine != 0);

    AddSzControl(list_, 1, 1);
    AddSzControl(rangeLabel_, 0, 2);
    AddSzControl(range_, 0, 2);
    AddSzControl(timeline_, 1, 2);
    AddSzControl(removePast_, 0, 2);
    AddSzControl(import_, 0, 2);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    // Restoring comes after centring, so that a remembered position can replace the centred one.
    RestoreWindowPosition(GetSection().c_str(), rflMinimized | rflVisibility);
    updateControls();
    // A freshly opened dialog counts as unchanged, even when past occasions were just removed, so
    // closing it straight away asks nothing.
    modified_ = false;
    return true;
}

// ----- rows -----

int CFestoDlg::RowCount() const { return model_->rowCount(); }
CFesto* CFestoDlg::RecordAt(int row) const { return model_->at(row); }
QString CFestoDlg::CellText(int row, int column) const { return model_->index(row, column).data().toString(); }

std::vector<int> CFestoDlg::SelectedRows() const { return px::module::selectedRows(list_); }

// A row without a record leaves the selection as it was.
void CFestoDlg::SelectRow(int row) {
    if (!model_->at(row)) return;
    chooseRow(row);
    updateControls();
}

void CFestoDlg::chooseRow(int row) { px::module::selectOnly(list_, row); }

// The focused row counts when it is part of the selection; failing that, a single selected row
// does. With rows 2 and 5 selected and the focus on 5 the answer is 5; with the focus on an
// unselected row 7 it is -1.
int CFestoDlg::chosenRow() const {
    const QModelIndex current = list_->currentIndex();
    if (current.isValid() && list_->selectionModel()->isSelected(model_->index(current.row(), 0)))
        return current.row();
    const std::vector<int> rows = SelectedRows();
    return rows.size() == 1 ? rows[0] : -1;
}

QVariant CFestoDlg::rowCell(const CFesto& record, int column, int role) const {
    const CFesto* f = &record;
    switch (role) {
    case Qt::ToolTipRole: return column < 4 ? rowTip_ : QVariant();
    case Qt::DisplayRole:
        switch (column) {
        case 0: return px::cp1252::toQString(f->m_strMessage);
        case 1: {
            // A record without a valid date shows an empty cell, although sorting still uses its
            // separate month and day.
            const auto p = f->m_dtDate.parts();
            if (!p) return QString();
            return px::cp1252::toQString(f->m_nIgnoreYear ? festo::FormatMonthDay(shortDate_, p->month, p->day)
                                                           : festo::FormatLocaleDate(p->year, p->month, p->day));
        }
        case 2: return px::cp1252::toQString(festo::TypeText(f->m_nType, languageOffset_));
        case 3: return QString(f->m_nRecurring ? QStringLiteral("1") : QStringLiteral("0"));
        default: return {};
        }
    default: return {};
    }
}

// Reordering disturbs the selection, so the handler is kept quiet until the rows have settled.
void CFestoDlg::sortRows() {
    filling_ = true;
    px::module::reorderRows(list_, *model_, [this](std::vector<CFesto*>& rows) { orderRows(rows); });
    filling_ = false;
}

// Only pointers are rearranged; the records stay at their addresses, so other pointers to them
// remain good.
void CFestoDlg::orderRows(std::vector<CFesto*>& rows) const {
    const std::vector<std::size_t> order = festo::OccasionOrder(rows, sortColumn_, sortDirection_, languageOffset_);
    std::vector<CFesto*> sorted;
    sorted.reserve(rows.size());
    for (std::size_t i : order) sorted.push_back(rows[i]);
    rows.swap(sorted);
}

// Takes the records over from the store. The rows shown before must already be in the store's
// list, because setRows replaces them and a record missing there would be lost without being
// freed.
void CFestoDlg::fillList() {
    filling_ = true;
    // Each record went in above the rows before it: the rows start in reverse store order,
    // which the sort keeps among equal keys.
    std::vector<CFesto*> rows(store_.m_occasions.rbegin(), store_.m_occasions.rend());
    rowTip_ = qtext(50004);
    orderRows(rows);
    model_->setRows(std::move(rows));
    filling_ = false;
    readControls();
    // From here the model alone holds the records; pointers left in the store's list would name
    // records that OnDelete may free.
    store_.m_occasions.clear();
    updateControls();
}

// The timeline box is not read here; rebuildStoreList stores it.
void CFestoDlg::readControls() {
    store_.m_nRemovePast = removePast_->isChecked() ? 1 : 0;
}

// Open and Copy need exactly one selected row, Paste also a copied record, Delete at least one
// row, and Export any rows at all, selected or not. A disabled action ignores its shortcut too, so
// these rules hold for the keys given to the actions.
void CFestoDlg::updateControls() {
    const int selected = px::module::selectedRowCount(list_);
    Action(kCopy)->setEnabled(selected == 1);
    Action(kOpen)->setEnabled(selected == 1);
    Action(kPaste)->setEnabled(selected == 1 && copied_ != nullptr);
    Action(kDelete)->setEnabled(selected >= 1);
    Action(kExport)->setEnabled(RowCount() > 0);
}

// Lends the rows to the store for saving or updating. The caller has to clear the store's list or
// call fillList afterwards, so that the records end up with the rows alone.
void CFestoDlg::rebuildStoreList() {
    // A record that two rows carry keeps only its first row.
    std::unordered_set<const CFesto*> seen;
    // The insert fails for a record seen before, and that row is taken out. The returned pointers
    // can be dropped, since the first row still holds the same record.
    px::module::takeRows(list_, *model_, [&seen](const CFesto* f) { return !seen.insert(f).second; });
    std::vector<CFesto*> records;
    records.reserve(static_cast<std::size_t>(RowCount()));
    for (int r = 0; r < RowCount(); ++r) {
        CFesto* f = RecordAt(r);
        // The ordinal keeps the place on the screen; the sort by date that follows rearranges the
        // store's list and neither the rows nor the ordinals.
        f->m_nOrdinal = static_cast<std::uint16_t>(r);
        records.push_back(f);
    }
    // Each record goes after every one not later than it: a stable sort by date.
    std::stable_sort(records.begin(), records.end(),
                     [](const CFesto* a, const CFesto* b) { return a->m_dtDate.value < b->m_dtDate.value; });
    store_.m_occasions.assign(records.begin(), records.end());
    store_.m_nTimeLine = timeline_->isChecked() ? 1 : 0;
}

// Lends the rows in the order on the screen, which is the order the export then follows. Unlike
// rebuildStoreList it neither drops repeated records nor sorts by date.
void CFestoDlg::rowsToStoreInRowOrder() {
    store_.m_occasions.clear();
    for (int r = 0; r < RowCount(); ++r) {
        CFesto* f = RecordAt(r);
        f->m_nOrdinal = static_cast<std::uint16_t>(r);
        store_.m_occasions.push_back(f);
    }
}

// ----- commands -----

bool CFestoDlg::runDetails(CFesto* f) {
    // Edits a record through the details dialog and answers false on Cancel, with the record
    // untouched.
    CFestoDetailsDlg dlg(this);
    const std::string details = text(50112);
    // With the language offset 1000 the word for the details comes before the mode's name,
    // otherwise after it.
    dlg.m_strTitle = languageOffset_ == 1000 ? details + " " + modeName() : modeName() + " " + details;
    dlg.m_nLimit = limit_;
    dlg.m_strMessage = f->m_strMessage;
    const auto p = f->m_dtDate.parts();
    // A record without a date opens on 1 January with an empty year.
    dlg.m_nYear = p ? p->year : 2000;
    dlg.m_nMonth = p ? p->month : 1;
    dlg.m_nDay = p ? p->day : 1;
    dlg.m_nType = f->m_nType;
    dlg.m_nRecurring = f->m_nRecurring;
    dlg.m_nIgnoreYear = f->m_nIgnoreYear;
    dlg.m_strYear = f->m_nIgnoreYear || !p ? std::string() : std::to_string(p->year);
    dlg.m_shortDate = shortDate_;
    dlg.m_nLanguageOffset = languageOffset_;
    if (dlg.DoModal() != 1) return false;
    // The dialog changes its own members while it is open, so they are copied back only after an
    // OK.
    f->m_strMessage = dlg.m_strMessage;
    // Without a year the date is stored in 2000 with m_nIgnoreYear set. The separate day and month
    // are kept in step with it, since sorting falls back on them.
    f->m_dtDate = px::OleDateTime::fromParts(dlg.m_nYear, dlg.m_nMonth, dlg.m_nDay);
    f->m_nDay = dlg.m_nDay;
    f->m_nMonth = dlg.m_nMonth;
    f->m_nType = dlg.m_nType;
    f->m_nRecurring = dlg.m_nRecurring;
    f->m_nIgnoreYear = dlg.m_nIgnoreYear;
    return true;
}

void CFestoDlg::OnOpen() {
    // When no row is clearly meant this is -1, for which the model has no record, and the command
    // ends there.
    const int row = chosenRow();
    CFesto* f = model_->at(row);
    if (!f || !runDetails(f)) return;
    // The row is redrawn in its place and not sorted in, so the edited occasion does not jump
    // away; the next sort moves it.
    model_->refreshRow(row);
    list_->scrollTo(model_->index(row, 0));
    setModified();
    updateControls();
}

void CFestoDlg::OnNew() {
    // The record belongs to this method until insertRow; on Cancel no list knows it yet, so it is
    // deleted here.
    auto* f = new CFesto;
    f->m_strMessage = text(50001);
    f->m_dtDate = px::OleDateTime::fromParts(QDate::currentDate().year(), QDate::currentDate().month(),
                                             QDate::currentDate().day());
    f->m_nDay = f->m_dtDate.day();
    f->m_nMonth = f->m_dtDate.month();
    f->m_nType = 0;
    f->m_nRecurring = 0;
    f->m_nSend = 1;
    if (!runDetails(f)) {
        delete f;
        return;
    }
    filling_ = true;
    // The row goes in at the top and is chosen before the sort, so that the current index can lead
    // scrollTo to its final place.
    model_->insertRow(0, f);
    chooseRow(0);
    filling_ = false;
    setModified();
    sortRows();
    list_->scrollTo(list_->currentIndex());
    updateControls();
}

// Only a deletion of several rows asks first; a single row goes at once.
void CFestoDlg::OnDelete() {
    const std::vector<int> rows = SelectedRows();
    if (rows.empty()) return;
    if (rows.size() > 1) {
        const px::MsgResult answer = px::showMessage(text(50106), modeName(), px::MsgButtons::YesNo,
                                                     px::MsgIcon::Question, this);
        if (answer != px::MsgResult::Yes) return;
    }
    // The selected rows go, whichever row has the focus: with one row selected and
    // another focused, the one the user chose is the one deleted. A record two rows carry
    // would be freed twice: its other rows go too.
    std::unordered_set<const CFesto*> chosen;
    // Records are matched by pointer and not by row number, so the numbers shifting during removal
    // do no harm.
    for (int r : rows) chosen.insert(model_->at(r));
    filling_ = true;
    std::vector<CFesto*> records =
        px::module::takeRows(list_, *model_, [&chosen](const CFesto* f) { return chosen.count(f) != 0; });
    // Sorting by address puts repeats side by side for unique: rows 1 and 4 with the same record
    // give two equal pointers, and one delete.
    std::sort(records.begin(), records.end());
    records.erase(std::unique(records.begin(), records.end()), records.end());
    for (CFesto* f : records) delete f;
    list_->clearSelection();
    filling_ = false;
    // The row that is current after the removal becomes the selected one, so pressing Delete again
    // carries on from there.
    if (const QModelIndex current = list_->currentIndex(); current.isValid()) {
        list_->selectionModel()->select(current, QItemSelectionModel::Select | QItemSelectionModel::Rows);
        list_->scrollTo(current);
    }
    setModified();
    updateControls();
}

// The settings and rows go into the store first and SaveData then writes them. The answer tells
// the save question in OnCancel whether the saving succeeded.
bool CFestoDlg::OnSave() {
    readControls();
    rebuildStoreList();
    // The fifth width is stored as 0, which OnInitDialog replaces with its default on the next
    // load.
    for (int c = 0; c < 5; ++c) store_.m_nSettingB[c] = c < 4 ? list_->columnWidth(c) : 0;
    const int written = store_.SaveData();
    // The pointers are withdrawn whether or not the write succeeded, because the rows still hold
    // the records.
    store_.m_occasions.clear();
    updateControls();
    return px::family::FinishSave(written, m_pHost, modified_);
}

void CFestoDlg::OnCopy() {
    const std::vector<int> rows = SelectedRows();
    if (rows.empty()) return;
    // A full copy of the first selected record, independent of the original, so it can still be
    // pasted after the original is changed or deleted.
    copied_ = std::make_unique<CFesto>(*RecordAt(rows[0]));
    updateControls();
}

// Paste overwrites the contents of the selected record and adds no row. The row keeps its place
// and its pointer, and the copy stays available for further pastes.
void CFestoDlg::OnPaste() {
    const std::vector<int> rows = SelectedRows();
    if (!copied_ || rows.size() != 1) return;
    const int row = rows[0];
    *model_->at(row) = *copied_;
    model_->refreshRow(row);
    list_->setCurrentIndex(model_->index(row, 0));
    list_->scrollTo(model_->index(row, 0));
    setModified();
    updateControls();
}

void CFestoDlg::SelectAllRows() {
    list_->selectAll();
    list_->setFocus();
    updateControls();
}

void CFestoDlg::OnHelp() { festo::ShowHelp(this, kHelpContext, languageOffset_); }

// A new column starts ascending and a second click on the same one turns it round. Sorting does
// not count as a change to be saved.
void CFestoDlg::OnColumnClick(int column) {
    if (column < 0 || column > 3) return;
    if (column != sortColumn_) {
        sortColumn_ = column;
        sortDirection_ = 0;
    } else {
        sortDirection_ = sortDirection_ ? 0 : 1;
    }
    sortRows();
}

void CFestoDlg::OnRangeChanged() {
    readControls();
    const int index = range_->currentIndex();
    // The last entry and an empty selection both store -1; index 1 stores 14.
    store_.m_nLookAhead = index >= 0 && index < 4 ? PX_UNIT_ID::kRangeDays[index] : -1;
    // UpdateOccasions works on the store's list, so the rows are lent to it first and fillList
    // takes back what it leaves.
    rebuildStoreList();
    store_.UpdateOccasions();
    fillList();
    setModified();
}

// The new state is not stored yet; rebuildStoreList reads the box when the rows next go back to
// the store.
void CFestoDlg::OnTimeline() { setModified(); }

void CFestoDlg::OnRemovePast() {
    // Only the setting is taken over; no row leaves the list here.
    readControls();
    setModified();
}

// Offers the full menu for one row, Delete alone for several, and an empty menu for none, which
// popupMenu does not show. The caller deletes the menu.
QMenu* CFestoDlg::MakePopupMenu() {
    auto* menu = new QMenu(this);
    const std::size_t selected = SelectedRows().size();
    if (selected == 1) {
        connect(menu->addAction(qtext(50127)), &QAction::triggered, this, &CFestoDlg::OnOpen);
        menu->addSeparator();
        connect(menu->addAction(qtext(50128)), &QAction::triggered, this, &CFestoDlg::OnCopy);
        QAction* paste = menu->addAction(qtext(50129));
        paste->setEnabled(copied_ != nullptr);
        connect(paste, &QAction::triggered, this, &CFestoDlg::OnPaste);
        menu->addSeparator();
        connect(menu->addAction(qtext(50130)), &QAction::triggered, this, &CFestoDlg::OnDelete);
    } else if (selected > 1) {
        connect(menu->addAction(qtext(50130)), &QAction::triggered, this, &CFestoDlg::OnDelete);
    }
    return menu;
}

void CFestoDlg::popupMenu(const QPoint& globalPos) {
    // The chosen command runs inside exec, so the menu can be deleted as soon as that returns.
    QMenu* menu = MakePopupMenu();
    if (!menu->isEmpty()) menu->exec(globalPos);
    delete menu;
}

// ----- the import road -----

void CFestoDlg::showImported(OCCASION_ITEM* items, int count) {
    // Both the item source and the dialog live on the stack and merely borrow the items; freeing
    // them stays with OnImport.
    festo::OccasionImportedItems imported(&store_, items, count, limit_, languageOffset_);
    CImportDataDlg dlg(variant(), &imported, this);
    dlg.exec();
    if (dlg.m_nAdded) setModified();
}

void CFestoDlg::OnImport() {
    readControls();
    // The import adds to the store's list, so the present rows have to be in it before anything is
    // added; fillList then takes old and new together.
    rowsToStoreInRowOrder();
    const px::family::Variant v = variant();
    CImportTypeDlg chooser(v, this);
    const int choice = chooser.DoModal();
    // Choice 0 is the file wizard, a positive one names an add-in, and a negative one runs
    // neither.
    if (choice == 0) {
        festo::OccasionImportBuilder builder(v, limit_);
        CImportSheet sheet(v, &builder, this);
        if (sheet.DoModal() == CImportSheet::ID_WIZFINISH) {
            int count = 0;
            // Take hands the items over, so they are freed here exactly once and not again by the
            // builder.
            OCCASION_ITEM* items = builder.Take(&count);
            showImported(items, count);
            festo::FreeOccasionItems(items, count);
            // After an import the list goes back to ascending dates, whatever column was sorted
            // before.
            sortColumn_ = 1;
            sortDirection_ = 0;
            fillList();
        }
    } else if (choice > 0) {
        OCCASION_ITEM* items = nullptr;
        int count = 0;
        px::family::AddInImport run;
        {
            px::family::WaitCursor wait;
            run = px::family::importFromAddIn(&store_, choice, px::addin::kOccasions, this, &items, &count);
        }
        if (run.result != 0) showImported(items, count);
        // A changed source has to be saved even when no occasion was added.
        if (run.sourceChanged) setModified();
        // Whatever an add-in handed back is freed, even with a result of 0.
        festo::FreeOccasionItems(items, count);
        sortColumn_ = 1;
        sortDirection_ = 0;
        fillList();
    }
    // When the user backed out, the model never gave up its rows and only the lent pointers are
    // withdrawn. After fillList the list is already empty.
    store_.m_occasions.clear();
    updateControls();
}

void CFestoDlg::OnExport() {
    readControls();
    // The export reads from the store, so the rows are lent for the time of the wizard. Nothing is
    // marked as modified.
    rowsToStoreInRowOrder();
    const px::family::Variant v = variant();
    festo::OccasionExportBuilder builder(v, &store_);
    CExportSheet sheet(v, &builder, this);
    sheet.DoModal();
    store_.m_occasions.clear();
    updateControls();
}

void CFestoDlg::OnAutoImport() {
    // The two callbacks let the automatic import mark the data as changed and pass on to the
    // ordinary import.
    px::family::RunAutoImport(variant(), this, [this] { setModified(); }, [this] { OnImport(); });
}

// ----- closing -----

bool CFestoDlg::OnCancel() {
    // The question comes only with unsaved changes and can call OnSave itself; false leaves the
    // dialog open.
    if (modified_ && !px::family::MayCloseUnsaved(this, text(50005), modeName(), [this] { return OnSave(); }))
        return false;
    done(QDialog::Rejected);
    return true;
}

// Both DestroyWindow and the destructor come here; the flag makes the second call do nothing.
void CFestoDlg::freeRecords() {
    if (recordsFreed_) return;
    recordsFreed_ = true;
    copied_.reset();
    // Each record once, even where two rows carry it.
    std::vector<CFesto*> records;
    std::unordered_set<const CFesto*> seen;
    for (int r = 0; r < RowCount(); ++r)
        if (CFesto* f = RecordAt(r); seen.insert(f).second) records.push_back(f);
    filling_ = true;
    // The model lets go of the rows before the records are deleted, so the view cannot draw from
    // freed memory.
    model_->setRows({});
    filling_ = false;
    for (CFesto* f : records) delete f;
    // Emptied first, so that FreeMemory meets no pointer to a record deleted above.
    store_.m_occasions.clear();
    store_.FreeMemory();
}

bool CFestoDlg::DestroyWindow() {
    // The records go while the model still exists, because its rows are the list of what to
    // delete.
    freeRecords();
    return cdxCDynamicDialog::DestroyWindow();
}

// ----- keys and mouse -----

void CFestoDlg::resizeEvent(QResizeEvent* event) {
    cdxCDynamicDialog::resizeEvent(event);
    // The two bars are not among the controls registered with AddSzControl, so they are placed
    // again after each resize.
    px::family::PlaceDialogToolBar(this, menuBar_, toolBar_);
}

void CFestoDlg::keyPressEvent(QKeyEvent* event) {
    // Ctrl+A selects every occasion wherever the focus is.
    if (event->key() == Qt::Key_A && (event->modifiers() & Qt::ControlModifier)) {
        SelectAllRows();
        return;
    }
    // Escape is Close, with the save question when something changed.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        OnCancel();
        return;
    }
    // Enter is the dialog's OK, which opens; the dialog has no default button to take it.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        accept();
        return;
    }
    cdxCDynamicDialog::keyPressEvent(event);
}

bool CFestoDlg::eventFilter(QObject* watched, QEvent* event) {
    // The list would handle these keys itself before the dialog saw them, so they are caught here;
    // returning true keeps them from the view.
    if (watched == list_) {
        const QEvent::Type type = event->type();
        if (type == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(event);
            // The menu's Delete command has no shortcut of its own, so the key works only while
            // the list has the focus and no modifier is held.
            if (key->key() == Qt::Key_Delete && key->modifiers() == Qt::NoModifier) {
                OnDelete();
                return true;
            }
            if (key->key() == Qt::Key_A && (key->modifiers() & Qt::ControlModifier)) {
                SelectAllRows();
                return true;
            }
            if (key->key() == Qt::Key_Menu) {
                // The menu opens at the mouse pointer and only when that is over the list; the key
                // is used up either way.
                const QPoint cursor = QCursor::pos();
                if (list_->rect().contains(list_->mapFromGlobal(cursor))) popupMenu(cursor);
                return true;
            }
        } else if (type == QEvent::FocusIn && !filling_) {
            // Without a current row row() is -1, so the test covers both "none" and the first row,
            // and the first row gets selected. A current row further down keeps its selection.
            if (RowCount() > 0 && list_->currentIndex().row() <= 0) {
                list_->setCurrentIndex(model_->index(0, 0));
                list_->selectionModel()->select(model_->index(0, 0),
                                                QItemSelectionModel::Select | QItemSelectionModel::Rows);
            }
            updateControls();
        }
    }
    return cdxCDynamicDialog::eventFilter(watched, event);
}
