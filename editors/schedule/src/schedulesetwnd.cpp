/*
 * Runs the dialog that edits one schedule: its name and a sorted list of entries. The rows point
 * at the schedule's own entries, so opening or pasting changes an entry directly, while
 * rowsToSchedule rebuilds the schedule's list from the rows after an addition, a deletion or a
 * save. The set type decides whether date, time or both show, how rows sort and whether the
 * weekday follows the date, so it must be set before OnInitDialog runs. modified_ drives the
 * question on closing, and filling_ keeps list changes made by code from refreshing the commands
 * halfway.
 */
#include "schedule/schedulesetwnd.h"

#include "schedule/scheduleentrydlg.h"
#include "schedule/schedulepictures.h"
#include "schedule/schedulestrings.h"

#include <Lingua.h>
#include <corestore/Corestore.h>
#include <editorcommon/maindialog.h>
#include <editorcommon/moduledialog.h>
#include <editorcommon/recordselection.h>
#include <platform/codec.h>
#include <platform/locale.h>
#include <platform/messages.h>
#include <platform/paths.h>
#include <uikit/controlid.h>

#include <QAction>
#include <QApplication>
#include <QDate>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QToolBar>
#include <QTreeView>

#include <algorithm>
#include <unordered_set>
#include <functional>

namespace schedule {

// Returns 1 when a goes after b, 0 when it goes before, and -1 for a set type with no order. Type
// 1 compares the date, 2 the weekday and time, 3 the date and time; the first differing key
// decides. Under type 2, day 1 at 9:30 against day 1 at 9:05 passes two equal keys, then 30 > 5
// gives 1.
int CompareEntries(const CSchItem* a, const CSchItem* b, int setType) {
    const auto pa = a->m_dtDateTime.parts(), pb = b->m_dtDateTime.parts();
    const px::DateParts none{};
    // An entry without a usable date is still compared, with default parts in place of its own.
    const px::DateParts& x = pa ? *pa : none;
    const px::DateParts& y = pb ? *pb : none;
    std::vector<std::pair<int, int>> keys;
    switch (setType) {
        case 1: keys = {{x.year, y.year}, {x.month, y.month}, {x.day, y.day}}; break;
        case 2: keys = {{a->m_nDayOfWeek, b->m_nDayOfWeek}, {x.hour, y.hour}, {x.minute, y.minute}}; break;
        case 3:
            keys = {{x.year, y.year}, {x.month, y.month}, {x.day, y.day}, {x.hour, y.hour}, {x.minute, y.minute}};
            break;
        default: return -1;
    }
    for (auto [p, q] : keys)
        if (p != q) return p > q ? 1 : 0;
    // Equal keys fall back to the message, ignoring case. Equal messages give 1 whichever way
    // round they are passed, so one call can't tell a tie from a later entry; sortRows asks both
    // ways.
    return px::cp1252::upper(a->m_strMessage) < px::cp1252::upper(b->m_strMessage) ? 0 : 1;
}

}  // namespace schedule

namespace { namespace PX_UNIT_ID {

// In dialog units, unlike the column widths below, which are pixels.
constexpr int kClientWidth = 300, kClientHeight = 180;
// Indexed by columnSlot: Message, Day, Date, Time.
constexpr int kDefaultWidths[4] = {259, 75, 75, 75};

}}  // namespace

// Builds the controls and connections but leaves the texts to OnInitDialog, since they depend on
// the language offset.
CScheduleSetWnd::CScheduleSetWnd(CPlanstore* store, CSchGroup* schedule, QWidget* parent)
    : cdxCDynamicDialog(kTemplate, parent, fdAll, flDefault), store_(store), schedule_(schedule) {
    ModifyFlags(flSWPCopyBits, flSizeIcon);
    SetIniFile(px::paths::withSlash(px::paths::programFolder()) + "ORBISK.INI");
    SetSection("ScheduleGroup");
    menuBar_ = new QMenuBar(this);
    toolBar_ = new QToolBar(this);
    toolBar_->setIconSize(QSize(16, 16));
    nameLabel_ = uikit::place(this, new QLabel(this), IDC_NAME_LABEL, 7, 9, 50, 8);
    name_ = uikit::place(this, new QLineEdit(this), IDC_NAME, 60, 7, 233, 13);
    list_ = uikit::place(this, new QTreeView(this), IDC_LIST, 7, 26, 286, 147);
    // The columns follow the set type, which the caller sets before the window opens.
    model_ = new px::module::RecordListModel<CSchItem>(
        4, [this](const CSchItem& e, int column, int role) { return rowCell(e, column, role); }, this);
    // The model goes in before the connections below: setModel gives the view a new selection
    // model, and a connection to an earlier one would hear nothing of the rows.
    list_->setModel(model_);
    nameLabel_->setBuddy(name_);
    name_->setMaxLength(100);
    px::module::setUpRecordView(list_);
    buildMenus();
    uikit::DialogUnits::forWidget(this).setClientSize(this, PX_UNIT_ID::kClientWidth, PX_UNIT_ID::kClientHeight);
    // The bars sit above the template's controls, which move down by their height.
    px::family::LayoutDialogToolBar(this, menuBar_, toolBar_);

    connect(list_->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        if (!filling_) updateControls();
    });
    connect(list_, &QAbstractItemView::doubleClicked, this, [this] { OnOpen(); });
    connect(list_->header(), &QHeaderView::sectionClicked, this, &CScheduleSetWnd::OnColumnClick);
    // These items call the handlers directly and are not greyed, so each handler checks the
    // selection, and OnPaste the copied entry, for itself.
    connect(list_, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
        if (!list_->indexAt(p).isValid()) return;
        QMenu menu(this);
        connect(menu.addAction(qtext(50118)), &QAction::triggered, this, [this] { OnOpen(); });
        menu.addSeparator();
        connect(menu.addAction(qtext(50119)), &QAction::triggered, this, [this] { OnCopy(); });
        connect(menu.addAction(qtext(50120)), &QAction::triggered, this, [this] { OnPaste(); });
        menu.addSeparator();
        connect(menu.addAction(qtext(50121)), &QAction::triggered, this, [this] { OnDelete(); });
        menu.exec(list_->viewport()->mapToGlobal(p));
    });
    // The name is the schedule's at once.
    connect(name_, &QLineEdit::textEdited, this, [this](const QString& s) {
        schedule_->m_strName = px::cp1252::fromQString(s);
        // textEdited reports typing but not setText, so filling the field in OnInitDialog doesn't
        // count as a change.
        modified_ = true;
    });
    list_->installEventFilter(this);
}

CScheduleSetWnd::~CScheduleSetWnd() {
    if (IsWindow()) CScheduleSetWnd::DestroyWindow();
}

QString CScheduleSetWnd::qtext(int id) const { return px::cp1252::toQString(text(id)); }
std::string CScheduleSetWnd::text(int id) const { return schedule::ScheduleText(id, m_nLanguageOffset); }

void CScheduleSetWnd::buildMenus() {
    QMenu* file = menuBar_->addMenu(QString());
    QMenu* edit = menuBar_->addMenu(QString());
    QMenu* help = menuBar_->addMenu(QString());
    // The titles wait as text numbers until OnInitDialog turns them into words.
    file->setProperty("textId", 50151);
    edit->setProperty("textId", 50164);
    help->setProperty("textId", 50167);
    auto add = [this](QMenu* menu, int id, std::function<void()> fn, QList<QKeySequence> keys) {
        commands_.add(this, menu, id, std::move(fn), std::move(keys));
    };
    add(file, kOpen, [this] { OnOpen(); }, {QKeySequence(Qt::CTRL | Qt::Key_O)});
    add(file, kNew, [this] { OnNew(); }, {QKeySequence(Qt::CTRL | Qt::Key_N)});
    add(file, kDelete, [this] { OnDelete(); }, {});
    add(file, kSave, [this] { OnSave(); }, {QKeySequence(Qt::CTRL | Qt::Key_S)});
    file->addSeparator();
    add(file, kClose, [this] { OnCancel(); }, {QKeySequence(Qt::ALT | Qt::Key_F4)});
    add(edit, kCopy, [this] { OnCopy(); }, {QKeySequence(Qt::CTRL | Qt::Key_C)});
    add(edit, kPaste, [this] { OnPaste(); }, {QKeySequence(Qt::CTRL | Qt::Key_V)});
    add(help, kHelp, [this] { OnHelp(); }, {QKeySequence(Qt::Key_F1)});
    // The commands are refreshed as a menu opens, so what is greyed fits the selection at that
    // moment.
    for (QMenu* m : {file, edit, help}) connect(m, &QMenu::aboutToShow, this, [this] { updateControls(); });
    // The menus come first: the tool bar asks Action for each of these commands while it is built.
    tools_ = schedule::BuildToolBar(toolBar_, [this](int id) { return Action(id); }, kNew, kSave, kDelete, kCopy,
                                    kPaste, kHelp);
}

// Maps a visible column to its place in the stored widths, where the date is 2 and the time 3
// whatever the type. A type 2 set shows its time in column 2, which gives slot 3, so saving its
// width leaves the date's alone.
int CScheduleSetWnd::columnSlot(int column) const {
    // Columns: Message, Day, then Date and/or Time as the type shows them.
    if (column < 2) return column;
    const int type = schedule::ShownType(m_nSetType);
    if (type == 1) return 2;
    if (type == 2) return 3;
    return column;
}

// The steps depend on each other: the heads fix the column count before the rows go in, and the
// widths are measured after fillList because they look at the cell texts.
bool CScheduleSetWnd::OnInitDialog() {
    cdxCDynamicDialog::OnInitDialog();
    QIcon icon(schedule::ScheduleIcon(2014, 16));
    icon.addPixmap(schedule::ScheduleIcon(2014, 32));
    setWindowIcon(icon);
    for (QAction* top : menuBar_->actions())
        if (QMenu* m = top->menu()) m->setTitle(qtext(m->property("textId").toInt()));
    commands_.setTexts([this](int id) { return qtext(id); });
    setToolTips({{kNew, 50029}, {kSave, 50055}, {kDelete, 50026},
                 {kCopy, 50039}, {kPaste, 50050}, {kHelp, 50027}},
                [this](int id) { return qtext(id); });
    const int type = schedule::ShownType(m_nSetType);
    QStringList heads{qtext(50022), qtext(50032)};
    if (type != 2) heads << qtext(50023);
    if (type != 1) heads << px::cp1252::toQString(schedule::ScheduleText(32825, m_nLanguageOffset));
    model_->setColumnCount(static_cast<int>(heads.size()));
    for (int c = 0; c < heads.size(); ++c) model_->setHeader(c, heads[c]);
    rowTip_ = qtext(50122).left(80);
    rowIcon_ = QIcon(schedule::ScheduleIcon(2001));
    fillList();
    // A width the user chose stays; a default one widens where the language's head, a
    // day name or a cell needs it.
    int dayWidth = 0;
    // Measures the seven day names, not just those in the rows, so a day picked later still fits.
    for (int id : {50033, 50034, 50035, 50036, 50037, 50038, 50052})
        dayWidth = std::max(dayWidth, list_->fontMetrics().horizontalAdvance(qtext(id)) + 16);
    for (int c = 0; c < heads.size(); ++c) {
        const int slot = columnSlot(c);
        // A stored width under 10 counts as none, and so does a missing store. A message 300
        // pixels wide then gives 336, which beats the default 259, while a stored 120 is used as
        // it is. The first column gets 36 extra instead of 16 because it also holds the row's
        // icon.
        const int stored = store_ ? store_->m_nSettingB[slot] : 0;
        int width = std::max(PX_UNIT_ID::kDefaultWidths[slot], list_->header()->sectionSizeHint(c));
        for (int r = 0; r < RowCount(); ++r)
            width = std::max(width, list_->fontMetrics().horizontalAdvance(CellText(r, c)) + (c == 0 ? 36 : 16));
        if (c == 1) width = std::max(width, dayWidth);
        list_->setColumnWidth(c, stored < 10 ? width : stored);
    }
    updateControls();
    AddSzControl(name_, 1, 0);
    AddSzControl(list_, 1, 1);
    if (!isMaximized()) px::module::centre(this);
    list_->setFocus();
    setWindowTitle(px::cp1252::toQString(m_strTitle));
    nameLabel_->setText(qtext(50077));
    name_->setText(px::cp1252::toQString(schedule_->m_strName));
    modified_ = false;
    return true;
}

// Where the date is shown, the weekday is derived from it: a dayOfWeek() of 4 is stored as 3,
// which rowCell shows as text 50036. Under type 2 the weekday is the user's own choice and stays,
// as it does when the date is invalid.
void CScheduleSetWnd::settleDay(CSchItem* e) const {
    const px::OleDateTime& t = e->m_dtDateTime;
    if (schedule::ShownType(m_nSetType) != 2 && t.valid()) e->m_nDayOfWeek = t.dayOfWeek() - 1;
}

// Answers the model for one cell from the entry itself, so no cell text is kept that could go
// stale; after changing an entry, refreshRow is enough.
QVariant CScheduleSetWnd::rowCell(const CSchItem& e, int column, int role) const {
    if (role == Qt::ToolTipRole) return rowTip_;
    if (role == Qt::DecorationRole) return column == 0 ? QVariant(rowIcon_) : QVariant();
    if (role != Qt::DisplayRole) return {};
    static const int days[7] = {50033, 50034, 50035, 50036, 50037, 50038, 50052};
    const int d = e.m_nDayOfWeek;
    if (column == 0) return px::cp1252::toQString(e.m_strMessage);
    // A day outside 1 to 6 shows the first name, so a bad value can't read past the table.
    if (column == 1) return qtext(d >= 1 && d <= 6 ? days[d] : days[0]);
    const int type = schedule::ShownType(m_nSetType);
    const px::OleDateTime& t = e.m_dtDateTime;
    // Date and/or time after the day, as the type shows them.
    if (column == 2 && type != 2) {
        if (!t.valid()) return QString();
        return QDate(t.year(), t.month(), t.day()).toString(QString::fromStdString(px::currentLocale().shortDate));
    }
    // The time takes column 2 when no date stands before it, and column 3 otherwise.
    if (type != 1 && column == (type == 2 ? 2 : 3)) return px::cp1252::toQString(CLingua().FormatTime(t));
    return {};
}

int CScheduleSetWnd::RowCount() const { return model_->rowCount(); }
CSchItem* CScheduleSetWnd::EntryAt(int row) const { return model_->at(row); }
// Goes through the model and so through rowCell, which gives the width measuring the same text the
// list shows.
QString CScheduleSetWnd::CellText(int row, int column) const { return model_->index(row, column).data().toString(); }

std::vector<int> CScheduleSetWnd::SelectedRows() const { return px::module::selectedRows(list_); }

// Holds back the selection signal and refreshes the commands once at the end. It leaves filling_
// false, so calling it inside another filling section would end that one early.
void CScheduleSetWnd::SelectRow(int row) {
    filling_ = true;
    px::module::selectOnly(list_, row);
    filling_ = false;
    updateControls();
}

void CScheduleSetWnd::fillList() {
    filling_ = true;
    // Copies the pointers, not the entries: the rows and the schedule share the same objects.
    model_->setRows(std::vector<CSchItem*>(schedule_->m_entries.begin(), schedule_->m_entries.end()));
    filling_ = false;
    sortColumn_ = 2;
    sortDirection_ = 0;
    sortRows();
    SelectRow(0);
}

// Orders the rows by CompareEntries for the shown type. The weekdays are settled first, so the day
// beside each date agrees with it. This moves rows only; m_nIndex and the schedule's list stay as
// they were until renumber or rowsToSchedule runs.
void CScheduleSetWnd::sortRows() {
    const int type = schedule::ShownType(m_nSetType);
    filling_ = true;
    for (CSchItem* e : model_->rows()) settleDay(e);
    px::module::reorderRows(list_, *model_, [type](std::vector<CSchItem*>& entries) {
        // Stable: an entry moves in front of another only when that one goes after it.
        std::stable_sort(entries.begin(), entries.end(), [type](const CSchItem* a, const CSchItem* b) {
            // For two entries that tie in everything, both calls give 1, so neither goes first and
            // the stable sort keeps their order. Testing only one direction would put each before
            // the other, which std::stable_sort doesn't allow.
            return schedule::CompareEntries(b, a, type) == 1 && schedule::CompareEntries(a, b, type) == 0;
        });
    });
    filling_ = false;
}

void CScheduleSetWnd::renumber() {
    for (int r = 0; r < RowCount(); ++r) EntryAt(r)->m_nIndex = static_cast<std::uint16_t>(r);
}

void CScheduleSetWnd::rowsToSchedule() {
    // The rows hold the entries: the schedule's list is rebuilt from them, never added to.
    schedule_->m_entries.clear();
    renumber();
    for (int r = 0; r < RowCount(); ++r) schedule_->m_entries.push_back(EntryAt(r));
}

void CScheduleSetWnd::OnColumnClick(int column) {
    if (column != sortColumn_) {
        sortColumn_ = column;
        sortDirection_ = 0;
    } else {
        sortDirection_ = sortDirection_ ? 0 : 1;
    }
    modified_ = true;
    sortRows();
    // The sort leaves m_nIndex alone, so the numbers are written again from the new row order.
    renumber();
}

// Open and Copy need exactly one row, Delete at least one. Paste needs one row to overwrite and a
// copy taken under the same set type, so an entry copied from a type 2 set is refused in a type 1
// set.
void CScheduleSetWnd::updateControls() {
    const std::vector<int> rows = SelectedRows();
    const bool one = rows.size() == 1;
    Action(kOpen)->setEnabled(one);
    Action(kCopy)->setEnabled(one);
    Action(kPaste)->setEnabled(one && m_copied && m_nCopiedType == m_nSetType);
    Action(kDelete)->setEnabled(!rows.empty());
}

// Edits the entry through the dialog's own fields and writes back only when it is accepted; on
// false the entry is untouched. The caller still has to settle the weekday, refresh the row and
// set modified_.
bool CScheduleSetWnd::runDetails(CSchItem* e) {
    CScheduleEntryDlg dlg(this);
    dlg.m_nLanguageOffset = m_nLanguageOffset;
    dlg.m_nSetType = m_nSetType;
    // Without a host the mode name is just empty.
    const std::string mode = m_pHost ? m_pHost->m_strCurrentModeName : std::string();
    dlg.m_strTitle = mode + " " + text(50140);
    dlg.m_strMessage = e->m_strMessage;
    dlg.m_nDayOfWeek = e->m_nDayOfWeek;
    dlg.m_dtDate = e->m_dtDateTime;
    // Both fields start from the one stored value and are joined again afterwards: the day comes
    // from m_dtDate, the hour and minute from m_dtTime.
    dlg.m_dtTime = e->m_dtDateTime;
    if (dlg.exec() != QDialog::Accepted) return false;
    const px::OleDateTime& d = dlg.m_dtDate;
    e->m_dtDateTime =
        px::OleDateTime::fromParts(d.year(), d.month(), d.day(), dlg.m_dtTime.hour(), dlg.m_dtTime.minute());
    e->m_nDayOfWeek = dlg.m_nDayOfWeek;
    e->m_strMessage = dlg.m_strMessage;
    return true;
}

void CScheduleSetWnd::OnOpen() {
    const std::vector<int> rows = SelectedRows();
    if (rows.size() != 1) return;
    if (runDetails(EntryAt(rows[0]))) {
        settleDay(EntryAt(rows[0]));
        // The row number is good only until sortRows below, which may move the entry, so the
        // refresh comes first.
        model_->refreshRow(rows[0]);
        modified_ = true;
    }
    sortRows();
    updateControls();
}

// The new entry belongs to this method until insertRow puts it among the rows; if the dialog is
// cancelled, it is deleted here and the list never sees it.
void CScheduleSetWnd::OnNew() {
    auto* e = new CSchItem;
    e->m_nDayOfWeek = 0;
    const QDate today = QDate::currentDate();
    // The dialog opens with today at noon as its starting value.
    e->m_dtDateTime = px::OleDateTime::fromParts(today.year(), today.month(), today.day(), 12, 0, 0);
    e->m_strMessage = text(50031);
    e->m_nIndex = 0;
    if (runDetails(e)) {
        list_->clearSelection();
        settleDay(e);
        model_->insertRow(0, e);
        SelectRow(0);
        modified_ = true;
    } else {
        delete e;
    }
    rowsToSchedule();
    sortRows();
    updateControls();
}

// Takes the selected rows out first and deletes the entries afterwards, so no row is left pointing
// at a deleted one.
void CScheduleSetWnd::OnDelete() {
    const std::vector<int> rows = SelectedRows();
    if (rows.empty()) return;
    const std::vector<CSchItem*> taken = px::module::takeSelectedRows(list_, *model_);
    // A set, because one entry may stand in several rows: selected in two of them, it is taken
    // twice but must be deleted once.
    std::unordered_set<CSchItem*> gone(taken.begin(), taken.end());
    // An entry another row still shows stays.
    for (int r = 0; r < RowCount(); ++r) gone.erase(EntryAt(r));
    for (CSchItem* e : gone) delete e;
    // After a single deletion the selection stays at the same place or moves to the new last row:
    // deleting row 4 of five leaves four, and min(4, 3) selects row 3.
    if (rows.size() == 1 && RowCount() > 0) SelectRow(std::min(rows[0], RowCount() - 1));
    // The schedule's list still holds the deleted pointers until this rebuilds it from the
    // remaining rows.
    rowsToSchedule();
    modified_ = true;
    updateControls();
}

void CScheduleSetWnd::OnSave() {
    // An entry keeps its first row.
    std::unordered_set<const CSchItem*> seen;
    // insert reports false for an entry already seen, so the predicate picks the repeated rows.
    // Their entries are not deleted, since the first row still uses them.
    px::module::takeRows(list_, *model_, [&seen](const CSchItem* e) { return !seen.insert(e).second; });
    rowsToSchedule();
    modified_ = false;
    changed_ = true;
    // Widths go back by slot, not by visible column, matching how OnInitDialog reads them.
    if (store_)
        for (int c = 0; c < model_->columnCount(); ++c) store_->m_nSettingB[columnSlot(c)] = list_->columnWidth(c);
}

void CScheduleSetWnd::OnCopy() {
    const std::vector<int> rows = SelectedRows();
    if (rows.size() != 1) return;
    // A copy by value: editing or deleting the row later doesn't change what Paste gives.
    m_copied = std::make_unique<CSchItem>(*EntryAt(rows[0]));
    m_nCopiedType = m_nSetType;
    updateControls();
}

void CScheduleSetWnd::OnPaste() {
    const std::vector<int> rows = SelectedRows();
    if (!m_copied || rows.size() != 1 || m_nCopiedType != m_nSetType) return;
    // Overwrites the entry in place, so the row and the schedule's list go on pointing at the same
    // object.
    CSchItem* target = EntryAt(rows[0]);
    *target = *m_copied;
    settleDay(target);
    model_->refreshRow(rows[0]);
    modified_ = true;
    updateControls();
}

void CScheduleSetWnd::OnHelp() { px::module::showHelp(this, kHelpContext, "schedule.html", m_nLanguageOffset); }

// Returns false when the window stays open. Escape and the Close command both come here, so
// neither skips the question about unsaved changes.
bool CScheduleSetWnd::OnCancel() {
    // The window's save only hands the entries back to its schedule: it always closes after Yes.
    const auto save = [this] {
        OnSave();
        return true;
    };
    if (modified_ && !px::family::MayCloseUnsaved(this, text(50003), px::cp1252::fromQString(windowTitle()), save))
        return false;
    // The result is Rejected even when the user has saved, so it doesn't tell the caller whether
    // anything was kept.
    done(QDialog::Rejected);
    return true;
}

bool CScheduleSetWnd::DestroyWindow() { return cdxCDynamicDialog::DestroyWindow(); }

void CScheduleSetWnd::resizeEvent(QResizeEvent* event) {
    cdxCDynamicDialog::resizeEvent(event);
    // The bars are placed again after the base class has handled the new size.
    px::family::PlaceDialogToolBar(this, menuBar_, toolBar_);
}

// Sees the keys that the focused control left unhandled, so a control's own use of a key comes
// first.
void CScheduleSetWnd::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_A && (event->modifiers() & Qt::ControlModifier)) {
        list_->selectAll();
        list_->setFocus();
        return;
    }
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

bool CScheduleSetWnd::eventFilter(QObject* watched, QEvent* event) {
    // Delete works as a command only while the list has the focus. The menu's Delete has no
    // shortcut, so in the name field the key still edits text.
    if (watched == list_ && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete) {
        OnDelete();
        return true;
    }
    // Entering the list with no current row picks the first, so the keyboard has a row to start
    // from. The event then goes on to the base class, as focus handling must still take place.
    if (watched == list_ && event->type() == QEvent::FocusIn && !list_->currentIndex().isValid() && RowCount() > 0)
        SelectRow(0);
    return cdxCDynamicDialog::eventFilter(watched, event);
}
