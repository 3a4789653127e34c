/*
 * Runs the schedule editor's main window: a drop-down list of sets, a list of the chosen set's
 * schedules and the commands on both. Between commands the sets belong to the drop-down list, and
 * the store's own list is empty; commands that need it call rebuildStoreList and empty it again
 * afterwards. The row order lives in the model until it is written back to the set. filling_ keeps
 * selection signals quiet while code changes the rows. Closing goes through freeRecords, which
 * deletes sets, schedules and entries.
 */
#include "schedule/schedulemaindlg.h"

#include "schedule/schedulefamily.h"
#include "schedule/scheduleimportdlg.h"

#include "schedule/schedulepictures.h"
#include "schedule/schedulesetwnd.h"
#include "schedule/schedulestrings.h"
#include "schedule/setdialogs.h"

#include <corestore/Corestore.h>
#include <editorcommon/addinimport.h>
#include <editorcommon/maindialog.h>
#include <editorcommon/importdatadlg.h>
#include <editorcommon/importsheet.h>
#include <editorcommon/importtypedlg.h>
#include <editorcommon/moduledialog.h>
#include <editorcommon/recordselection.h>
#include <platform/codec.h>
#include <platform/ini.h>
#include <platform/language.h>
#include <platform/messages.h>
#include <platform/paths.h>
#include <uikit/controlid.h>
#include <uikit/dialogunits.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCursor>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QToolBar>
#include <QTimer>
#include <QTreeView>

#include <algorithm>
#include <unordered_set>
#include <functional>

namespace schedule {

// Tells whether a belongs after b: 1 for yes, 0 for no. The key packs the column into its low 16
// bits and the direction above them, so 0x10002 means column 2 reversed.
int CompareSchedules(const CSchGroup* a, const CSchGroup* b, long key) {
    const int column = static_cast<int>(key & 0xFFFF);
    // Swapping the two reverses the order without a second set of rules.
    if ((key >> 16) & 0xFFFF) std::swap(a, b);
    auto names = [](const CSchGroup* x, const CSchGroup* y) {
        return px::cp1252::upper(x->m_strName).compare(px::cp1252::upper(y->m_strName));
    };
    switch (column) {
        case 0:
            // Unsent schedules come before sent ones, and within each kind the name decides.
            if (a->m_nSend != b->m_nSend) return a->m_nSend > b->m_nSend ? 1 : 0;
            // Equal names give 1 whichever way round they are asked, so this is no ordering for
            // std::sort. The insertion loop in SortSchedules still ends, because j only goes down.
            return names(a, b) < 0 ? 0 : 1;
        case 1: return names(a, b) > 0 ? 1 : 0;
        case 2: return a->m_entries.size() > b->m_entries.size() ? 1 : 0;
        // An unknown column gives -1, which SortSchedules does not act on, so the order stays as
        // it is.
        default: return -1;
    }
}

void SortSchedules(std::vector<CSchGroup*>& schedules, int column, int direction) {
    // Any direction other than 0 becomes 1, the form CompareSchedules expects above the column
    // bits.
    const long key = (static_cast<long>(direction ? 1 : 0) << 16) | (column & 0xFFFF);
    // Insertion keeps schedules that compare 0 in their order: one moves in front of
    // another only when that one goes after it.
    for (std::size_t i = 1; i < schedules.size(); ++i) {
        CSchGroup* g = schedules[i];
        std::size_t j = i;
        while (j > 0 && CompareSchedules(schedules[j - 1], g, key) == 1) {
            schedules[j] = schedules[j - 1];
            --j;
        }
        schedules[j] = g;
    }
}

// Frees a set with its schedules and their entries. The caller must have taken the set and its
// schedules out of the drop-down list and the model before, or they would hold dead pointers.
void DeleteSet(CSchList* set) {
    if (!set) return;
    std::vector<CSchGroup*> seen;
    for (CSchGroup* g : set->m_schedules) {
        // The same schedule may stand in the list twice. The pointer is looked up before it is
        // used, so the second occurrence never touches freed memory.
        if (!g || std::find(seen.begin(), seen.end(), g) != seen.end()) continue;
        seen.push_back(g);
        for (CSchItem* item : g->m_entries) delete item;
        g->m_entries.clear();
        delete g;
    }
    set->m_schedules.clear();
    delete set;
}

}  // namespace schedule

namespace { namespace PX_UNIT_ID {

// Dialog units of template 2000.
constexpr int kClientWidth = 260, kClientHeight = 190;

// Frees the entries but not the group, which may be a local copy or be held by a smart pointer.
void deleteEntries(CSchGroup* g) {
    for (CSchItem* item : g->m_entries) delete item;
    g->m_entries.clear();
}

}}  // namespace

CScheduleMainDlg::CScheduleMainDlg(const std::string& dataFolder, int instance, QWidget* parent)
    : cdxCDynamicDialog(kTemplate, parent, fdAll, flDefault),
      dataFolder_(px::paths::withoutSlash(dataFolder)), instance_(instance) {
    // No size grip; moved controls keep their contents.
    ModifyFlags(flSWPCopyBits, flSizeIcon);
    iniPath_ = px::paths::withSlash(px::paths::programFolder()) + "ORBISK.INI";
    SetIniFile(iniPath_);
    SetSection("Schedule");
    // Without stored values the list sorts by column 1, the name, in ascending order.
    // DestroyWindow writes both values back.
    sortColumn_ = px::ini::getInt(iniPath_, "Schedule", "SortBy", 1);
    sortDirection_ = px::ini::getInt(iniPath_, "Schedule", "SortDir", 0);

    menuBar_ = new QMenuBar(this);
    toolBar_ = new QToolBar(this);
    toolBar_->setIconSize(QSize(16, 16));
    setLabel_ = uikit::place(this, new QLabel(this), IDC_SET_LABEL, 7, 9, 60, 8);
    sets_ = uikit::place(this, new QComboBox(this), IDC_SETS, 70, 7, 183, 60);
    list_ = uikit::place(this, new QTreeView(this), IDC_LIST, 7, 26, 246, 138);
    model_ = new px::module::RecordListModel<CSchGroup>(
        3, [this](const CSchGroup& g, int column, int role) { return rowCell(g, column, role); }, this);
    list_->setModel(model_);
    import_ = uikit::place(this, new QPushButton(this), IDC_IMPORT, 7, 169, 60, 14);
    import_->setAutoDefault(false);
    // The 60 units given above are far too tall for the closed box, so the size hint replaces
    // them.
    sets_->setFixedHeight(sets_->sizeHint().height());
    setLabel_->setBuddy(sets_);
    px::module::setUpRecordView(list_);

    buildMenus();
    uikit::DialogUnits::forWidget(this).setClientSize(this, PX_UNIT_ID::kClientWidth, PX_UNIT_ID::kClientHeight);
    // The bars sit above the template's controls, which move down by their height.
    px::family::LayoutDialogToolBar(this, menuBar_, toolBar_);

    // Rows that code is replacing also send this signal; the flag keeps updateControls from
    // running halfway through.
    connect(list_->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        if (!filling_) updateControls();
    });
    connect(list_, &QAbstractItemView::doubleClicked, this, [this] { OnOpen(); });
    connect(list_->header(), &QHeaderView::sectionClicked, this, &CScheduleMainDlg::OnColumnClick);
    connect(list_, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
        if (!SelectedRows().empty()) popupMenu(list_->viewport()->mapToGlobal(p));
    });
    // Only the first 16 pixels of column 0 count as the picture: a press at x 15 toggles, at x 16
    // it does not.
    connect(list_, &QAbstractItemView::pressed, this, [this](const QModelIndex& index) {
        // A click on the send picture toggles the schedule's send flag.
        if (index.column() == 0 && list_->viewport()->mapFromGlobal(QCursor::pos()).x() < 16)
            ToggleSend(index.row());
    });
    // activated comes from the user's choice only, so the setCurrentIndex call inside chooseSet
    // does not lead back here.
    connect(sets_, qOverload<int>(&QComboBox::activated), this, &CScheduleMainDlg::OnSetChosen);
    connect(import_, &QPushButton::clicked, this, &CScheduleMainDlg::OnImport);
    // The filter sees Delete, Space and focus before the list view handles them.
    list_->installEventFilter(this);
}

CScheduleMainDlg::~CScheduleMainDlg() {
    // The call is qualified because a destructor does not reach overrides in derived classes. If
    // DestroyWindow has already run, recordsFreed_ makes the next call do nothing.
    if (IsWindow()) CScheduleMainDlg::DestroyWindow();
    freeRecords();
}

QString CScheduleMainDlg::qtext(int id) const { return px::cp1252::toQString(text(id)); }
std::string CScheduleMainDlg::text(int id) const { return schedule::ScheduleText(id, languageOffset_); }
std::string CScheduleMainDlg::modeName() const { return m_pHost ? m_pHost->m_strCurrentModeName : std::string(); }

void CScheduleMainDlg::buildMenus() {
    fileMenu_ = menuBar_->addMenu(QString());
    editMenu_ = menuBar_->addMenu(QString());
    helpMenu_ = menuBar_->addMenu(QString());
    // Ties a command id to its action, shortcut and handler. The texts come later from applyTexts,
    // once the language is known.
    auto add = [this](QMenu* menu, int id, std::function<void()> fn, QList<QKeySequence> keys = {}) {
        return commands_.add(this, menu, id, std::move(fn), std::move(keys));
    };
    add(fileMenu_, kOpen, [this] { OnOpen(); }, {QKeySequence(Qt::CTRL | Qt::Key_O)});
    add(fileMenu_, kNew, [this] { OnNew(); }, {QKeySequence(Qt::CTRL | Qt::Key_N)});
    add(fileMenu_, kDelete, [this] { OnDelete(); });
    fileMenu_->addSeparator();
    add(fileMenu_, kNewSet, [this] { OnNewSet(); });
    add(fileMenu_, kEditSet, [this] { OnEditSet(); });
    add(fileMenu_, kDeleteSet, [this] { OnDeleteSet(); });
    fileMenu_->addSeparator();
    add(fileMenu_, kSave, [this] { OnSave(); }, {QKeySequence(Qt::CTRL | Qt::Key_S)});
    fileMenu_->addSeparator();
    add(fileMenu_, kSendAll, [this] { OnSendAll(); });
    add(fileMenu_, kSendNone, [this] { OnSendNone(); });
    fileMenu_->addSeparator();
    add(fileMenu_, kAutoImport, [this] { OnAutoImport(); });
    add(fileMenu_, kImport, [this] { OnImport(); });
    add(fileMenu_, kExport, [this] { OnExport(); });
    fileMenu_->addSeparator();
    add(fileMenu_, kClose, [this] { OnCancel(); }, {QKeySequence(Qt::ALT | Qt::Key_F4)});
    add(editMenu_, kCopy, [this] { OnCopy(); }, {QKeySequence(Qt::CTRL | Qt::Key_C)});
    add(editMenu_, kPaste, [this] { OnPaste(); }, {QKeySequence(Qt::CTRL | Qt::Key_V)});
    add(helpMenu_, kHelp, [this] { OnHelp(); }, {QKeySequence(Qt::Key_F1)});
    // Rename has a key only.
    auto* rename = new QAction(this);
    rename->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_R));
    connect(rename, &QAction::triggered, this, [this] { OnRename(); });
    addAction(rename);
    // The state of the commands is worked out afresh each time a menu opens.
    for (QMenu* m : {fileMenu_, editMenu_, helpMenu_})
        connect(m, &QMenu::aboutToShow, this, [this] { updateControls(); });

    tools_ = schedule::BuildToolBar(toolBar_, [this](int id) { return Action(id); }, kNew, kSave, kDelete, kCopy,
                                    kPaste, kHelp);
}

// Needs languageOffset_, so OnInitDialog calls it only after that is set.
void CScheduleMainDlg::applyTexts() {
    fileMenu_->setTitle(qtext(50151));
    editMenu_->setTitle(qtext(50164));
    helpMenu_->setTitle(qtext(50167));
    commands_.setTexts([this](int id) { return qtext(id); });
    setToolTips({{kNew, 50029}, {kSave, 50020}, {kDelete, 50026},
                 {kCopy, 50039}, {kPaste, 50050}, {kHelp, 50027}},
                [this](int id) { return qtext(id); });
    setLabel_->setText(qtext(50078));
    import_->setText(qtext(50091));
    // Heads and sort tips are listed in column order: send picture, name, number of entries.
    const int heads[3] = {50113, 50111, 50142};
    const int sortTips[3] = {50126, 50127, 50222};
    for (int c = 0; c < 3; ++c) model_->setHeader(c, qtext(heads[c]), qtext(sortTips[c]));
    rowTip_ = qtext(50122).left(80);
}

bool CScheduleMainDlg::OnInitDialog() {
    cdxCDynamicDialog::OnInitDialog();
    // New records are about to be loaded, so freeRecords must be allowed to run again.
    recordsFreed_ = false;
    QIcon icon(schedule::ScheduleIcon(2014, 16));
    icon.addPixmap(schedule::ScheduleIcon(2014, 32));
    setWindowIcon(icon);
    // Without a host the language follows the skin found in the program folder.
    languageOffset_ = m_pHost ? m_pHost->m_nLanguageOffset
                              : px::languageOffset(px::skinOf(px::paths::programFolder()));
    store_.SetDataPath(dataFolder_);
    // Loading comes before the column widths and the sets, since both are read from the store.
    store_.LoadData(instance_, 1, 0, languageOffset_);
    setWindowTitle(px::cp1252::toQString(modeName()));
    applyTexts();
    sendIcons_[0] = QIcon(schedule::ScheduleIcon(240));
    sendIcons_[1] = QIcon(schedule::ScheduleIcon(239));

    int widths[3] = {store_.m_nSettingA[0], store_.m_nSettingA[1], store_.m_nSettingA[2]};
    // A stored width below 10 counts as not chosen, and for the last column one above 1000 does
    // too.
    bool defaulted[3] = {widths[0] < 10, widths[1] < 10, widths[2] < 10 || widths[2] > 1000};
    // If the last column's stored width is 5 and its head needs 140, it gets 140, the larger of
    // 125 and 140.
    const int defaults[3] = {45, 220, 125};
    // A width the user chose stays; a default one widens where the language's head needs it.
    for (int c = 0; c < 3; ++c)
        list_->setColumnWidth(c, defaulted[c] ? std::max(defaults[c], list_->header()->sectionSizeHint(c)) : widths[c]);

    fillSets();
    updateControls();
    list_->setFocus();

    AddSzControl(sets_, 1, 0);
    AddSzControl(list_, 1, 1);
    AddSzControl(import_, 0, 2);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        if (!isMaximized()) {
            QRect r = geometry();
            r.moveCenter(screen->availableGeometry().center());
            move(r.topLeft());
        }
    // Opening the window is no edit, so closing it straight away asks nothing.
    modified_ = false;
    return true;
}

// ----- the sets and the rows -----

CSchList* CScheduleMainDlg::CurrentSet() const {
    // The item data holds the set's address as an untyped pointer. With nothing chosen the result
    // is null, which the commands check for.
    const int i = sets_->currentIndex();
    return i < 0 ? nullptr : static_cast<CSchList*>(sets_->itemData(i).value<void*>());
}

int CScheduleMainDlg::addSet(CSchList* set) {
    // The drop-down list is kept in alphabetical order, as a sorted list box would.
    const QString name = px::cp1252::toQString(set->m_strName);
    // The search passes equal names too, so a set goes behind those that share its name. The
    // position is returned for chooseSet.
    int at = 0;
    while (at < sets_->count() && sets_->itemText(at).compare(name, Qt::CaseInsensitive) <= 0) ++at;
    sets_->insertItem(at, name, QVariant::fromValue(static_cast<void*>(set)));
    return at;
}

// Moves the sets from the store into the drop-down list and shows the first one marked for
// sending.
void CScheduleMainDlg::fillSets() {
    filling_ = true;
    sets_->clear();
    CSchList* chosen = nullptr;
    for (CSchList* set : store_.m_scheduleSets) {
        addSet(set);
        if (set->m_nSend == 1 && !chosen) chosen = set;
    }
    // From here on the drop-down list holds the sets; Save rebuilds the store's list.
    store_.m_scheduleSets.clear();
    // The position is looked up after the last insertion, since each addSet can push earlier items
    // down. With no marked set it stays -1 and the list of schedules is empty.
    int index = -1;
    for (int i = 0; i < sets_->count(); ++i)
        if (sets_->itemData(i).value<void*>() == chosen) index = i;
    sets_->setCurrentIndex(index);
    filling_ = false;
    showSet(chosen);
}

void CScheduleMainDlg::showSet(CSchList* set) {
    filling_ = true;
    // The model receives its own list of pointers, so sorting the rows leaves the set's list alone
    // until rebuildStoreList.
    model_->setRows(set ? std::vector<CSchGroup*>(set->m_schedules.begin(), set->m_schedules.end())
                        : std::vector<CSchGroup*>());
    filling_ = false;
    sortRows();
    // Selected after sorting, so that it is the row at the top that is marked.
    if (RowCount() > 0) SelectRow(0);
    updateControls();
}

void CScheduleMainDlg::chooseSet(int index) {
    sets_->setCurrentIndex(index);
    CSchList* chosen = CurrentSet();
    // The chosen set is the only one with send flag 1. fillSets picks the set by this flag, which
    // is why changing sets counts as a modification.
    for (int i = 0; i < sets_->count(); ++i)
        static_cast<CSchList*>(sets_->itemData(i).value<void*>())->m_nSend = (i == index) ? 1 : 0;
    (void)chosen;
    setModified();
    showSet(CurrentSet());
}

void CScheduleMainDlg::OnSetChosen(int index) { chooseSet(index); }

QVariant CScheduleMainDlg::rowCell(const CSchGroup& g, int column, int role) const {
    switch (role) {
    case Qt::ToolTipRole: return rowTip_;
    case Qt::DecorationRole: return column == 0 ? QVariant(sendIcons_[g.m_nSend ? 1 : 0]) : QVariant();
    case Qt::DisplayRole:
        if (column == 1) return px::cp1252::toQString(g.m_strName);
        if (column == 2) return QString::number(static_cast<int>(g.m_entries.size()));
        return {};
    default: return {};
    }
}

// Goes through all rows without stopping at the first match, because a schedule may be shown in
// more than one.
void CScheduleMainDlg::redraw(const CSchGroup* g) {
    for (int r = 0; r < RowCount(); ++r)
        if (ScheduleAt(r) == g) model_->refreshRow(r);
}

int CScheduleMainDlg::RowCount() const { return model_->rowCount(); }
CSchGroup* CScheduleMainDlg::ScheduleAt(int row) const { return model_->at(row); }
QString CScheduleMainDlg::CellText(int row, int column) const { return model_->index(row, column).data().toString(); }

std::vector<int> CScheduleMainDlg::SelectedRows() const { return px::module::selectedRows(list_); }

void CScheduleMainDlg::SelectRow(int row) {
    // The signal is held back and the controls are updated once, by hand.
    filling_ = true;
    px::module::selectOnly(list_, row);
    filling_ = false;
    updateControls();
}

void CScheduleMainDlg::SelectAllRows() {
    list_->selectAll();
    list_->setFocus();
}

void CScheduleMainDlg::sortRows() {
    filling_ = true;
    // Only the model's rows are reordered here; the set gets the new order from rebuildStoreList.
    px::module::reorderRows(list_, *model_, [this](std::vector<CSchGroup*>& groups) {
        schedule::SortSchedules(groups, sortColumn_, sortDirection_);
    });
    filling_ = false;
}

void CScheduleMainDlg::OnColumnClick(int column) {
    // A new column starts ascending; a second click on the same column turns the direction round.
    if (column != sortColumn_) {
        sortColumn_ = column;
        sortDirection_ = 0;
    } else {
        sortDirection_ = sortDirection_ ? 0 : 1;
    }
    // The row order is what Save keeps.
    setModified();
    sortRows();
}

void CScheduleMainDlg::updateControls() {
    const std::vector<int> rows = SelectedRows();
    CSchList* set = CurrentSet();
    const bool one = rows.size() == 1;
    Action(kOpen)->setEnabled(one);
    Action(kCopy)->setEnabled(one);
    // Paste overwrites one schedule, so it needs exactly one target and a copy made from a set of
    // the same type.
    Action(kPaste)->setEnabled(one && copied_ && set && copiedType_ == set->m_nType);
    Action(kDelete)->setEnabled(!rows.empty());
    Action(kSendAll)->setEnabled(RowCount() > 0);
    Action(kSendNone)->setEnabled(RowCount() > 0);
    Action(kExport)->setEnabled(RowCount() > 0);
    // A single set bearing the default name cannot be deleted, as OnDeleteSet would only put
    // another of that name in its place.
    Action(kDeleteSet)->setEnabled(!(sets_->count() == 1 && sets_->itemText(0) == qtext(50143)));
}

// ----- commands -----

namespace { namespace PX_UNIT_ID {
// Shared by all instances and created on first use. An empty function means no script.
std::function<void(CScheduleSetWnd&)>& windowScript() {
    static std::function<void(CScheduleSetWnd&)> script;
    return script;
}
}}  // namespace

void CScheduleMainDlg::SetWindowScript(std::function<void(CScheduleSetWnd&)> script) {
    PX_UNIT_ID::windowScript() = std::move(script);
}

void CScheduleMainDlg::OnOpen() {
    const std::vector<int> rows = SelectedRows();
    CSchList* set = CurrentSet();
    // The selected schedule, never a focused row that is not selected.
    if (rows.size() != 1 || !set) return;
    CSchGroup* original = ScheduleAt(rows[0]);
    // The window works on a copy, so leaving it without a change does not touch the original. This
    // relies on CSchGroup duplicating its entries when copied or assigned.
    CSchGroup copy(*original);
    bool changed = false;
    {
        CScheduleSetWnd wnd(&store_, &copy, this);
        wnd.m_nSetType = set->m_nType;
        wnd.m_nLanguageOffset = languageOffset_;
        wnd.m_pHost = m_pHost;
        std::string first = modeName(), second = text(50139);
        // At language offset 1000 the two parts of the title change places.
        if (languageOffset_ == 1000) std::swap(first, second);
        wnd.m_strTitle = first + " " + second;
        // What was copied in one window is lent to the next and taken back after exec, so it
        // survives between windows.
        wnd.m_copied = std::move(windowCopied_);
        wnd.m_nCopiedType = windowCopiedType_;
        if (PX_UNIT_ID::windowScript()) {
            auto script = PX_UNIT_ID::windowScript();
            // The timer fires once exec has started its event loop. With the window as context, it
            // is dropped if the window is gone by then.
            QTimer::singleShot(0, &wnd, [script, &wnd] { script(wnd); });
        }
        wnd.exec();
        windowCopied_ = std::move(wnd.m_copied);
        windowCopiedType_ = wnd.m_nCopiedType;
        changed = wnd.Changed();
        wnd.DestroyWindow();
    }
    if (changed) {
        *original = copy;
        // The assignment went into the same object, so the set and the rows still point to the
        // right schedule and only need repainting.
        redraw(original);
        // What the window kept goes to the file at once.
        setModified();
        OnSave();
    }
    // The copy's entries are freed in either case; a changed original has received entries of its
    // own.
    PX_UNIT_ID::deleteEntries(&copy);
    sortRows();
    updateControls();
}

void CScheduleMainDlg::OnNew() {
    CSchList* set = CurrentSet();
    if (!set) {
        sortRows();
        return;
    }
    CScheduleNameDlg name(this);
    name.m_nLanguageOffset = languageOffset_;
    name.m_strName = text(50149);
    // Nothing has been created yet, so a cancelled name leaves no trace.
    if (name.exec() != QDialog::Accepted) return;
    auto* g = new CSchGroup;
    g->m_strName = name.m_strName;
    // The number is asked for before the schedule joins the set.
    g->m_nID = set->GetNextGroupID();
    g->CreateNew(1);
    g->m_nSend = 1;
    // The set's list and the model are separate, so the new schedule goes into both.
    set->m_schedules.push_back(g);
    model_->insertRow(0, g);
    SelectRow(0);
    setModified();
    sortRows();
    updateControls();
}

void CScheduleMainDlg::OnDelete() {
    CSchList* set = CurrentSet();
    const std::vector<int> rows = SelectedRows();
    if (rows.empty() || !set) return;
    // Several rows need a confirmation; a single one goes without a question.
    if (rows.size() > 1 &&
        px::showMessage(text(50133), modeName(), px::MsgButtons::YesNo, px::MsgIcon::Question, this) !=
            px::MsgResult::Yes)
        return;
    // The selected rows go, whichever row has the focus.
    const std::vector<CSchGroup*> taken = px::module::takeSelectedRows(list_, *model_);
    // Two of the taken rows may show the same schedule. In a set each pointer stands once, so none
    // is deleted twice.
    std::unordered_set<CSchGroup*> gone(taken.begin(), taken.end());
    auto& list = set->m_schedules;
    // The pointers leave the set's list before their schedules are freed below.
    list.erase(std::remove_if(list.begin(), list.end(), [&gone](CSchGroup* g) { return gone.count(g) != 0; }),
               list.end());
    // A schedule another row still shows stays.
    for (int r = 0; r < RowCount(); ++r) gone.erase(ScheduleAt(r));
    for (CSchGroup* g : gone) {
        PX_UNIT_ID::deleteEntries(g);
        delete g;
    }
    // The row above the first deleted one, or the new first row when that was row 0.
    if (RowCount() > 0) SelectRow(std::max(0, rows.front() - 1));
    setModified();
    updateControls();
}

void CScheduleMainDlg::OnNewSet() {
    CScheduleSetDlg dlg(this);
    dlg.m_nLanguageOffset = languageOffset_;
    dlg.m_strName = text(50143);
    dlg.m_strMemberDescription = text(50170);
    // The dialog counts types from 0 and the set counts them from 1, hence the minus one here and
    // the plus one after it closes.
    dlg.m_nType = CSchList::DateAndTime - 1;
    if (dlg.exec() != QDialog::Accepted) return;
    auto* set = new CSchList;
    set->m_nSend = 1;
    set->m_nSetNumber = 0;
    set->m_nType = dlg.m_nType + 1;
    set->m_strName = dlg.m_strName;
    set->m_strMemberDescription = dlg.m_strMemberDescription;
    set->m_nSpare = 0;
    set->CreateNew(1);
    // From here the drop-down list holds the set; chooseSet selects it, marks the change and shows
    // its rows.
    chooseSet(addSet(set));
}

void CScheduleMainDlg::OnEditSet() {
    CSchList* set = CurrentSet();
    if (!set) return;
    CScheduleSetDlg dlg(this);
    dlg.m_nLanguageOffset = languageOffset_;
    dlg.m_strName = set->m_strName;
    dlg.m_strMemberDescription = set->m_strMemberDescription;
    dlg.m_nType = set->m_nType - 1;
    if (dlg.exec() != QDialog::Accepted) return;
    set->m_nSend = 1;
    set->m_nType = dlg.m_nType + 1;
    set->m_strName = dlg.m_strName;
    set->m_strMemberDescription = dlg.m_strMemberDescription;
    // Only the text changes; the item keeps its position until fillSets builds the list again.
    sets_->setItemText(sets_->currentIndex(), px::cp1252::toQString(set->m_strName));
    setModified();
    updateControls();
}

void CScheduleMainDlg::OnRename() {
    CSchList* set = CurrentSet();
    if (!set) return;
    CSetLabelDlg dlg(this);
    dlg.m_nLanguageOffset = languageOffset_;
    // The dialog's description field carries the set's name, and its label field the member
    // description.
    dlg.m_strDescription = set->m_strName;
    dlg.m_strLabel = set->m_strMemberDescription;
    if (dlg.exec() != QDialog::Accepted) return;
    set->m_strName = dlg.m_strDescription;
    set->m_strMemberDescription = dlg.m_strLabel;
    sets_->setItemText(sets_->currentIndex(), px::cp1252::toQString(set->m_strName));
    setModified();
    updateControls();
}

void CScheduleMainDlg::OnDeleteSet() {
    CSchList* set = CurrentSet();
    if (!set) return;
    if (px::showMessage(text(50141), modeName(), px::MsgButtons::YesNo, px::MsgIcon::Question, this) !=
        px::MsgResult::Yes)
        return;
    const int index = sets_->currentIndex();
    filling_ = true;
    // The rows and the item go first, since both point to what DeleteSet is about to free.
    model_->setRows({});
    sets_->removeItem(index);
    filling_ = false;
    schedule::DeleteSet(set);
    // The drop-down list is never left empty: when the last set goes, a new one with the default
    // texts takes its place.
    if (sets_->count() == 0) {
        auto* fresh = new CSchList;
        fresh->m_nSend = 1;
        fresh->m_nSetNumber = 0;
        fresh->m_nType = 0;
        fresh->m_strName = text(50143);
        fresh->m_strMemberDescription = text(50144);
        fresh->m_nSpare = 0;
        chooseSet(addSet(fresh));
    } else {
        // The set before the deleted one is chosen: deleting index 2 selects 1, and deleting 0
        // selects the new 0.
        chooseSet(std::max(0, index - 1));
    }
    setModified();
    updateControls();
}

void CScheduleMainDlg::sendAll(int flag) {
    for (CSchGroup* g : model_->rows()) g->m_nSend = flag;
    model_->refreshAll();
    setModified();
    updateControls();
}

void CScheduleMainDlg::ToggleSend(int row) {
    CSchGroup* g = ScheduleAt(row);
    if (!g) return;
    g->m_nSend = g->m_nSend ? 0 : 1;
    // Redrawn by schedule and not by row, so other rows showing it follow.
    redraw(g);
    setModified();
}

void CScheduleMainDlg::removeDuplicateRows() {
    // A schedule keeps its first row.
    std::unordered_set<const CSchGroup*> seen;
    // insert reports false for a schedule already seen, which marks that row for removal. The
    // schedule itself is not freed, because its first row still shows it.
    px::module::takeRows(list_, *model_, [&seen](const CSchGroup* g) { return !seen.insert(g).second; });
}

// Lends the sets to the store in drop-down order and numbers them from 0. The caller must empty
// the store's list afterwards or pass it on to fillSets.
void CScheduleMainDlg::rebuildStoreList(bool withRows) {
    store_.m_scheduleSets.clear();
    for (int i = 0; i < sets_->count(); ++i) {
        auto* set = static_cast<CSchList*>(sets_->itemData(i).value<void*>());
        set->m_nSetNumber = i;
        store_.m_scheduleSets.push_back(set);
    }
    if (!withRows) return;
    // Only the chosen set has rows in the model, so the other sets keep the lists they have.
    if (CSchList* set = CurrentSet()) {
        set->m_schedules.clear();
        for (int r = 0; r < RowCount(); ++r) set->m_schedules.push_back(ScheduleAt(r));
    }
}

bool CScheduleMainDlg::OnSave() {
    // Must come first, or the rebuilt list would take the double rows into the file.
    removeDuplicateRows();
    rebuildStoreList();
    for (int c = 0; c < 3; ++c) store_.m_nSettingA[c] = list_->columnWidth(c);
    const int written = store_.SaveData();
    // The sets stay in the drop-down list, so the store gives up its pointers again.
    store_.m_scheduleSets.clear();
    updateControls();
    return px::family::FinishSave(written, m_pHost, modified_);
}

void CScheduleMainDlg::OnExport() {
    // The export reads the store's list, so it writes what the window shows, saved or not.
    removeDuplicateRows();
    rebuildStoreList();
    schedule::runScheduleExport(this, store_, CurrentSet(), languageOffset_, iniPath_);
    store_.m_scheduleSets.clear();
}

// ----- the import road -----

void CScheduleMainDlg::showImported(_SCHEDULE_IMPORT_ITEM* items, int count) {
    // The constructor completes the names inside items, which stay the caller's to free.
    schedule::ScheduleImportedItems imported(store_, items, count, languageOffset_);
    {
        CImportDataDlg dlg(schedule::scheduleDataVariant(store_, languageOffset_, iniPath_), &imported, this);
        dlg.exec();
    }
    if (imported.m_nAdded) setModified();
    // The store's list holds the sets again, with any the import made.
    fillSets();
    if (!imported.m_nTaken) return;
    // The search below takes the first set whose name begins with this text, ignoring case.
    // fillSets has just sorted the names, so an exact match stands before longer ones.
    const QString taken = px::cp1252::toQString(imported.m_strTakenSet);
    for (int i = 0; i < sets_->count(); ++i) {
        if (!sets_->itemText(i).startsWith(taken, Qt::CaseInsensitive)) continue;
        chooseSet(i);
        CSchList* set = CurrentSet();
        for (CSchGroup* g : set->m_schedules) {
            // New entries were added behind the old ones or among them in the file's order, so
            // each schedule is sorted by the rule of the set's type.
            if (set->m_nType == CSchList::DateOnly) g->SortByDate();
            else if (set->m_nType == CSchList::DayAndTime) g->SortByDOWTime();
            else g->SortByDateTime();
            std::uint16_t index = 0;
            // The entries are numbered anew from 0 to match the sorted order.
            for (CSchItem* entry : g->m_entries) entry->m_nIndex = index++;
        }
        showSet(set);
        return;
    }
}

void CScheduleMainDlg::OnImport() {
    // The store looks for the sets it adds to in its own list.
    rebuildStoreList(false);
    const px::family::Variant v = schedule::scheduleVariant(store_, languageOffset_, iniPath_);
    CImportTypeDlg chooser(v, this);
    // 0 stands for the CSV wizard and a positive number for an add-in; a negative one skips both
    // branches.
    const int choice = chooser.DoModal();
    if (choice == 0) {
        const px::family::Variant iv = schedule::scheduleImportVariant(store_, languageOffset_, iniPath_);
        // The builder has to live until showImported returns, because the items shown are its own.
        schedule::ScheduleImportBuilder builder(iv);
        CImportSheet sheet(iv, &builder, this);
        if (sheet.DoModal() == CImportSheet::ID_WIZFINISH)
            showImported(builder.items.data(), static_cast<int>(builder.items.size()));
    } else if (choice > 0) {
        _SCHEDULE_IMPORT_ITEM* items = nullptr;
        int count = 0;
        px::family::AddInImport run;
        {
            // The inner block ends the wait cursor before any dialog with the results opens.
            px::family::WaitCursor wait;
            run = px::family::importFromAddIn(&store_, choice, px::addin::kSchedules, this, &items, &count);
        }
        if (run.sourceChanged) setModified();
        if (run.result != 0) showImported(items, count);
        // Whatever an add-in handed back is freed, even with a result of 0.
        px::addin::freeImportItems(items, count);
    }
    // Reached after a cancelled import as well, when fillSets has not emptied the store's list.
    store_.m_scheduleSets.clear();
    updateControls();
}

void CScheduleMainDlg::OnAutoImport() {
    px::family::RunAutoImport(schedule::scheduleVariant(store_, languageOffset_, iniPath_), this,
                              [this] { setModified(); }, [this] { OnImport(); });
}

void CScheduleMainDlg::OnCopy() {
    const std::vector<int> rows = SelectedRows();
    CSchList* set = CurrentSet();
    if (rows.size() != 1 || !set) return;
    // Replacing the group does not free its entries, so they are deleted by hand first.
    if (copied_) PX_UNIT_ID::deleteEntries(copied_.get());
    // A copy of its own, so later edits or the deletion of the schedule do not affect what Paste
    // puts in.
    copied_ = std::make_unique<CSchGroup>(*ScheduleAt(rows[0]));
    copiedType_ = set->m_nType;
    updateControls();
}

void CScheduleMainDlg::OnPaste() {
    const std::vector<int> rows = SelectedRows();
    CSchList* set = CurrentSet();
    if (!copied_ || !set || rows.size() != 1) return;
    // The menu command is disabled when the types differ, but the context menu looks only at
    // whether something was copied, so the check is repeated here with a message.
    if (copiedType_ != set->m_nType) {
        px::showMessage(text(50146), modeName(), px::MsgButtons::Ok, px::MsgIcon::Information, this);
        return;
    }
    // The selected schedule is overwritten as a whole and no row is added. Its address stays the
    // same, so the set's list remains valid.
    CSchGroup* target = ScheduleAt(rows[0]);
    *target = *copied_;
    redraw(target);
    setModified();
    updateControls();
}

void CScheduleMainDlg::OnHelp() {
    px::module::showHelp(this, kHelpContext, "schedulesets.html", languageOffset_);
}

// Returns false when the window stays open. OnSave is passed along so that the question about
// unsaved changes can save before closing.
bool CScheduleMainDlg::OnCancel() {
    if (modified_ && !px::family::MayCloseUnsaved(this, text(50003), modeName(), [this] { return OnSave(); }))
        return false;
    done(QDialog::Rejected);
    return true;
}

// The caller deletes the menu; without a selection there is none and the result is null.
QMenu* CScheduleMainDlg::MakePopupMenu() {
    const std::vector<int> rows = SelectedRows();
    if (rows.empty()) return nullptr;
    auto* menu = new QMenu(this);
    if (rows.size() == 1) {
        CSchGroup* g = ScheduleAt(rows[0]);
        connect(menu->addAction(qtext(50118)), &QAction::triggered, this, [this] { OnOpen(); });
        menu->addSeparator();
        QAction* send = menu->addAction(qtext(50117));
        send->setCheckable(true);
        send->setChecked(g->m_nSend != 0);
        // The action remembers the schedule, not its row, and looks the row up when triggered.
        connect(send, &QAction::triggered, this, [this, g] {
            for (int r = 0; r < RowCount(); ++r)
                if (ScheduleAt(r) == g) return ToggleSend(r);
        });
        menu->addSeparator();
        connect(menu->addAction(qtext(50119)), &QAction::triggered, this, [this] { OnCopy(); });
        QAction* paste = menu->addAction(qtext(50120));
        paste->setEnabled(copied_ != nullptr);
        connect(paste, &QAction::triggered, this, [this] { OnPaste(); });
        menu->addSeparator();
    } else {
        connect(menu->addAction(qtext(50117)), &QAction::triggered, this, [this] {
            // With several rows the flag is set outright instead of toggled, so a mixed selection
            // ends up alike.
            for (int r : SelectedRows()) ScheduleAt(r)->m_nSend = 1;
            model_->refreshAll();
            setModified();
        });
        connect(menu->addAction(qtext(50132)), &QAction::triggered, this, [this] {
            for (int r : SelectedRows()) ScheduleAt(r)->m_nSend = 0;
            model_->refreshAll();
            setModified();
        });
        menu->addSeparator();
    }
    connect(menu->addAction(qtext(50121)), &QAction::triggered, this, [this] { OnDelete(); });
    return menu;
}

void CScheduleMainDlg::popupMenu(const QPoint& globalPos) {
    if (QMenu* menu = MakePopupMenu()) {
        // exec returns only when the menu has closed, so it can be deleted right after.
        menu->exec(globalPos);
        delete menu;
    }
}

// Runs once per opening, whether the window or the destructor gets here first.
void CScheduleMainDlg::freeRecords() {
    if (recordsFreed_) return;
    recordsFreed_ = true;
    if (copied_) PX_UNIT_ID::deleteEntries(copied_.get());
    copied_.reset();
    windowCopied_.reset();
    // Rows and sets hold the same schedules: each set is deleted once, with its own list
    // rebuilt from the rows first so that nothing shown is left behind.
    if (CSchList* set = CurrentSet()) {
        set->m_schedules.clear();
        for (int r = 0; r < RowCount(); ++r) set->m_schedules.push_back(ScheduleAt(r));
    }
    filling_ = true;
    // The view lets go of the schedules before they are deleted, and the drop-down list is cleared
    // right after, while filling_ is still set.
    model_->setRows({});
    for (int i = 0; i < sets_->count(); ++i) schedule::DeleteSet(static_cast<CSchList*>(sets_->itemData(i).value<void*>()));
    sets_->clear();
    filling_ = false;
}

bool CScheduleMainDlg::DestroyWindow() {
    freeRecords();
    // The sorting is kept even if the schedules themselves were not saved.
    px::ini::writeString(iniPath_, "Schedule", "SortBy", std::to_string(sortColumn_));
    px::ini::writeString(iniPath_, "Schedule", "SortDir", std::to_string(sortDirection_));
    return cdxCDynamicDialog::DestroyWindow();
}

// ----- keys and mouse -----

void CScheduleMainDlg::resizeEvent(QResizeEvent* event) {
    cdxCDynamicDialog::resizeEvent(event);
    // The base class has just laid out the controls; the bars are then placed for the new size.
    px::family::PlaceDialogToolBar(this, menuBar_, toolBar_);
}

void CScheduleMainDlg::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_A && (event->modifiers() & Qt::ControlModifier)) {
        SelectAllRows();
        return;
    }
    // Goes through OnCancel so that unsaved changes are asked about, which the dialog's own
    // handling of Escape would pass by.
    if (event->key() == Qt::Key_Escape) {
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

// Delete and Space are consumed even with nothing selected, so the list view never acts on them
// itself.
bool CScheduleMainDlg::eventFilter(QObject* watched, QEvent* event) {
    if (watched == list_ && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Delete) {
            OnDelete();
            return true;
        }
        if (key->key() == Qt::Key_Space) {
            const std::vector<int> rows = SelectedRows();
            // With several rows selected, Space toggles only the first.
            if (!rows.empty()) ToggleSend(rows.front());
            return true;
        }
    }
    // When the list gets the focus without a current row, the first is selected so that the keys
    // have something to work on.
    if (watched == list_ && event->type() == QEvent::FocusIn && !list_->currentIndex().isValid() && RowCount() > 0)
        SelectRow(0);
    return cdxCDynamicDialog::eventFilter(watched, event);
}
