/*
 * Shows the notes in a modal dialog where they are edited, sorted, imported, exported and saved.
 * They are loaded into store_, and fillList then moves their pointers into the list model, which
 * holds them while the dialog is open. A command that needs the store's own list calls
 * syncStoreList first and afterwards either releaseStoreList or fillList. Menu, tool bar and
 * import button meet in OnCommand. Edits set m_nDirty, which a successful OnSave clears and
 * OnClose checks. Language and mode name come from the host, so SetHost has to run before the
 * dialog is initialised.
 */
#include "note/notedlg.h"

#include "note/notedetailsdlg.h"
#include "note/noteimport.h"

#include <corestore/Corestore.h>
#include <editorcommon/addinimport.h>
#include <editorcommon/maindialog.h>
#include <editorcommon/moduledialog.h>
#include <editorcommon/importtypedlg.h>
#include <editorcommon/recordselection.h>
#include <editorcommon/toolpictures.h>
#include <editorcommon/upperkey.h>
#include <platform/codec.h>
#include <platform/ini.h>
#include <platform/messages.h>
#include <platform/paths.h>
#include <notestore/NoteImportItem.h>
#include <storecommon/addin.h>
#include <uikit/controlid.h>
#include <uikit/dialogunits.h>
#include <uikit/listclicks.h>

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QHeaderView>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QToolBar>
#include <QTreeView>

#include <algorithm>
#include <cstdlib>
#include <unordered_set>

namespace { namespace PX_UNIT_ID {

// Bounds of the unused-entries field. OnChangeUnused corrects typed values to them, OnDeltaPos
// stops at them and OnSave clamps to them once more.
constexpr int kMinUnused = 1;
constexpr int kMaxUnused = 99;

// Works on a copy, so the note keeps its line breaks. Each character is replaced on its own: a CR
// LF pair becomes two spaces.
QString listText(const std::string& text) {
    std::string t = text;
    for (char& c : t)
        if (c == '\r' || c == '\n' || c == '\t') c = ' ';
    return px::cp1252::toQString(t);
}

// The send column's pictures: a ticked box for a note that goes to the watch, an empty
// one for a note that stays.
QIcon paintSendIcon(bool send) {
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(60, 60, 60), 1));
    p.setBrush(Qt::white);
    // With antialiasing, a pen one pixel wide centred on 2.5 covers exactly the pixel from 2 to 3.
    // Whole coordinates would smear the frame over two pixels.
    p.drawRect(QRectF(2.5, 2.5, 11, 11));
    if (send) {
        p.setPen(QPen(QColor(0, 128, 0), 2));
        p.drawPolyline(QPolygonF({QPointF(4.5, 8), QPointF(7, 11), QPointF(12, 4.5)}));
    }
    return QIcon(pm);
}

// Painted once each: every row shares them. Kept to the end of the program, never
// destroyed after the application object.
const QIcon& sendIcon(bool send) {
    // Both pictures are made at the first call, which has to come after the application object
    // exists, because QPixmap needs it.
    static const QIcon& sent = *new QIcon(paintSendIcon(true));
    static const QIcon& kept = *new QIcon(paintSendIcon(false));
    return send ? sent : kept;
}

std::string modeTitleFormat(const std::string& a, const std::string& b) { return a + " " + b; }

}}  // namespace

// ---- up-down control

CUpDown::CUpDown(QWidget* parent) : QWidget(parent) {
    up_ = new QToolButton(this);
    down_ = new QToolButton(this);
    up_->setArrowType(Qt::UpArrow);
    down_->setArrowType(Qt::DownArrow);
    // Holding a button down repeats its clicked signal, so step is emitted again and again until
    // it is let go.
    up_->setAutoRepeat(true);
    down_->setAutoRepeat(true);
    // The arrows take no focus, so clicking them leaves the caret in the number field and does not
    // set off its focus-out handling.
    up_->setFocusPolicy(Qt::NoFocus);
    down_->setFocusPolicy(Qt::NoFocus);
    // The up arrow sends -1 and the down arrow 1. OnDeltaPos reads a negative step as an increase,
    // so the two signs have to be changed together.
    connect(up_, &QToolButton::clicked, this, [this] { emit step(-1); });
    connect(down_, &QToolButton::clicked, this, [this] { emit step(1); });
}

void CUpDown::resizeEvent(QResizeEvent*) {
    // An odd height gives its spare pixel to the lower button: 21 is split into 10 and 11.
    const int h = height() / 2;
    up_->setGeometry(0, 0, width(), h);
    down_->setGeometry(0, h, width(), height() - h);
}

// ---- the dialog

CNoteDlg::CNoteDlg(const std::string& dataFolder, int instance, QWidget* parent)
    : cdxCDynamicDialog(110, parent), folder_(dataFolder), instance_(instance) {
    SetProfileName("Note");
    SetSection("Note");
    SetIniFile(IniPath());
    // Sort column 2 has no heading in the two-column list, so it can only come from the settings
    // file. It orders the notes by their number, newest first.
    m_nSortColumn = px::ini::getInt(IniPath(), "SortBy", "Note", 1);
    m_nSortDir = px::ini::getInt(IniPath(), "SortDir", "Note", 0) ? 1 : 0;
    // A column the list does not have (an edited file) sorts by the text.
    if (m_nSortColumn < 0 || m_nSortColumn > 2) m_nSortColumn = 1;

    const uikit::DialogUnits du = uikit::DialogUnits::forWidget(this);
    du.setClientSize(this, 320, 200);
    list_ = new QTreeView(this);
    // The model stores only note pointers and asks rowCell for each cell, so a changed note shows
    // its new state once its row is refreshed.
    model_ = new px::module::RecordListModel<CNote>(
        2, [this](const CNote& n, int column, int role) { return rowCell(n, column, role); }, this);
    list_->setModel(model_);
    // Every row is one line: the view places a row without measuring those above it.
    list_->setUniformRowHeights(true);
    unusedLabel_ = new QLabel(this);
    unused_ = new QLineEdit(this);
    updown_ = new CUpDown(this);
    importButton_ = new QPushButton(this);
    uikit::setControlId(list_, 1000);
    uikit::setControlId(unusedLabel_, 1005);
    uikit::setControlId(unused_, 1007);
    uikit::setControlId(updown_, 1008);
    uikit::setControlId(importButton_, 1020);
    du.place(list_, 7, 7, 306, 160);
    du.place(unusedLabel_, 7, 176, 110, 10);
    du.place(unused_, 119, 174, 24, 13);
    du.place(updown_, 143, 174, 10, 13);
    du.place(importButton_, 249, 173, 64, 15);
    unusedLabel_->setBuddy(unused_);
    unused_->setMaxLength(3);
    // The validator lets through more than the allowed 1 to 99, so that OnChangeUnused can correct
    // the value and tell the user the range.
    unused_->setValidator(new QIntValidator(0, 999, unused_));

    list_->setRootIsDecorated(false);
    list_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    list_->setSelectionBehavior(QAbstractItemView::SelectRows);
    list_->setAllColumnsShowFocus(true);
    list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list_->setIconSize(QSize(16, 16));
    list_->header()->setSectionsClickable(true);
    list_->header()->setSortIndicatorShown(false);
    list_->header()->setStretchLastSection(false);
    // Keys and focus changes reach the list itself, while mouse clicks and size changes reach its
    // viewport. eventFilter needs both and tells them apart by the watched object.
    list_->installEventFilter(this);
    list_->viewport()->installEventFilter(this);
    connect(list_->header(), &QHeaderView::sectionResized, this, [this] { fitNoteColumn(); });
    unused_->installEventFilter(this);

    makeMenu();
    makeToolBar();

    connect(list_->header(), &QHeaderView::sectionClicked, this, &CNoteDlg::OnColumnClick);
    connect(list_, &QAbstractItemView::doubleClicked, this, [this] { OnOpen(); });
    // setModel gives the view a new selection model, so this connection has to be made after it.
    connect(list_->selectionModel(), &QItemSelectionModel::selectionChanged, this, &CNoteDlg::UpdateControls);
    connect(updown_, &CUpDown::step, this, &CNoteDlg::OnDeltaPos);
    // textEdited reports the user's typing but not setText. OnChangeUnused can therefore correct
    // the field without calling itself, and OnDeltaPos has to call it directly.
    connect(unused_, &QLineEdit::textEdited, this, &CNoteDlg::OnChangeUnused);
    connect(importButton_, &QPushButton::clicked, this, [this] { OnCommand(ID_IMPORT_BUTTON); });
}

// After OnClose the rows are already empty, and freeing them again deletes nothing.
CNoteDlg::~CNoteDlg() {
    // Notes still in rows (a dialog destroyed without Close) are freed here.
    if (list_) freeRows();
    releaseStoreList();
}

// Deletes every row and its note (a note listed twice once).
void CNoteDlg::freeRows() {
    // The pointers are copied out and the model emptied before anything is deleted, so the view
    // cannot paint a freed note. Sorting puts equal pointers side by side, which unique needs to
    // drop the repeats.
    std::vector<CNote*> notes = model_->rows();
    model_->setRows({});
    std::sort(notes.begin(), notes.end());
    notes.erase(std::unique(notes.begin(), notes.end()), notes.end());
    for (CNote* n : notes) delete n;
}

std::string CNoteDlg::IniPath() const { return px::paths::programFolder() + "ORBISK.INI"; }

// Looks among the menu actions first, then the tool bar's. An id found in neither, such as that of
// the import button, gives null.
QAction* CNoteDlg::Action(int id) const {
    auto it = actions_.find(id);
    if (it != actions_.end()) return it->second;
    auto jt = toolActions_.find(id);
    return jt != toolActions_.end() ? jt->second : nullptr;
}

void CNoteDlg::makeMenu() {
    menuBar_ = new QMenuBar(this);
    // Keeps the bar inside the dialog on platforms with a system-wide menu bar. OnInitDialog gives
    // it a place and makes room for its height.
    menuBar_->setNativeMenuBar(false);
    // Titles and item texts stay empty here, because the language is known only once the host has
    // been set. OnInitDialog fills them in.
    fileMenu_ = menuBar_->addMenu(QString());
    editMenu_ = menuBar_->addMenu(QString());
    helpMenu_ = menuBar_->addMenu(QString());
    auto add = [this](QMenu* menu, int id, QList<QKeySequence> keys) {
        QAction* a = menu->addAction(QString());
        a->setData(id);
        a->setShortcuts(keys);
        a->setShortcutContext(Qt::WindowShortcut);
        connect(a, &QAction::triggered, this, [this, id] { OnCommand(id); });
        // The dialog holds the action as well as the menu, so its shortcut works anywhere in the
        // window.
        addAction(a);
        actions_[id] = a;
        return a;
    };
    add(fileMenu_, ID_OPEN, {QKeySequence(Qt::CTRL | Qt::Key_O)});
    add(fileMenu_, ID_NEW, {QKeySequence(Qt::CTRL | Qt::Key_N), QKeySequence(Qt::Key_Insert)});
    // No shortcut is set for deleting. The Delete key is handled in eventFilter only while the
    // list has the focus, so in the number field it still erases a digit.
    add(fileMenu_, ID_DELETE, {});
    fileMenu_->addSeparator();
    add(fileMenu_, ID_SEND_ALL, {});
    add(fileMenu_, ID_SEND_NONE, {});
    fileMenu_->addSeparator();
    add(fileMenu_, ID_AUTO_IMPORT, {});
    add(fileMenu_, ID_IMPORT, {});
    add(fileMenu_, ID_EXPORT, {});
    fileMenu_->addSeparator();
    add(fileMenu_, ID_SAVE, {QKeySequence(Qt::CTRL | Qt::Key_S)});
    add(fileMenu_, ID_CLOSE, {});
    add(editMenu_, ID_COPY, {QKeySequence(Qt::CTRL | Qt::Key_C), QKeySequence(Qt::CTRL | Qt::Key_D)});
    add(editMenu_, ID_PASTE, {QKeySequence(Qt::CTRL | Qt::Key_V)});
    add(helpMenu_, ID_HELP_NOTE, {QKeySequence(Qt::Key_F1)});
}

void CNoteDlg::makeToolBar() {
    toolBar_ = new QToolBar(this);
    toolBar_->setIconSize(QSize(16, 16));
    // Tool bar actions have ids and a map of their own and carry no shortcuts: the same key on two
    // actions would be ambiguous to Qt, and neither would be triggered.
    auto add = [this](int id, const QIcon& icon) {
        QAction* a = toolBar_->addAction(icon, QString());
        a->setData(id);
        connect(a, &QAction::triggered, this, [this, id] { OnCommand(id); });
        toolActions_[id] = a;
    };
    // The faces every editor's tool bar shows.
    const auto face = [](px::family::ToolPicture picture) { return QIcon(px::family::ToolBarPicture(picture)); };
    add(ID_TB_NEW, face(px::family::ToolPicture::New));
    add(ID_TB_SAVE, face(px::family::ToolPicture::Save));
    toolBar_->addSeparator();
    add(ID_TB_DELETE, face(px::family::ToolPicture::Delete));
    toolBar_->addSeparator();
    add(ID_TB_COPY, face(px::family::ToolPicture::Copy));
    add(ID_TB_PASTE, face(px::family::ToolPicture::Paste));
    toolBar_->addSeparator();
    add(ID_TB_HELP, face(px::family::ToolPicture::Help));
}

bool CNoteDlg::OnInitDialog() {
    // Without a host the texts use language offset 0 and the mode name is empty.
    const int o = m_nLanguageOffset = host_ ? host_->m_nLanguageOffset : 0;
    modeName_ = host_ ? host_->m_strCurrentModeName : std::string();

    // Menu texts, the menus by position and the items by command.
    fileMenu_->setTitle(note::qtext(50099, o));
    editMenu_->setTitle(note::qtext(50110, o));
    helpMenu_->setTitle(note::qtext(50113, o));
    const std::pair<int, int> items[] = {
        {ID_OPEN, 50100},   {ID_NEW, 50101},  {ID_DELETE, 50102}, {ID_SEND_ALL, 50103},
        {ID_SEND_NONE, 50104}, {ID_AUTO_IMPORT, 50105}, {ID_IMPORT, 50106}, {ID_EXPORT, 50107},
        {ID_SAVE, 50108},   {ID_CLOSE, 50109}, {ID_COPY, 50111}, {ID_PASTE, 50112},
        {ID_HELP_NOTE, 50114}};
    for (const auto& [id, text] : items) {
        // The shortcut after the tab is shown by the menu itself.
        QString t = note::qtext(text, o);
        // Only the part before the tab is kept, so "Open\tCtrl+O" becomes "Open". Indexing with []
        // relies on makeMenu having created an action for each id in the table.
        actions_[id]->setText(t.section(QLatin1Char('\t'), 0, 0));
    }
    const std::pair<int, int> tips[] = {{ID_TB_NEW, 50041},  {ID_TB_SAVE, 50036}, {ID_TB_DELETE, 50040},
                                        {ID_TB_COPY, 50038}, {ID_TB_PASTE, 50049}, {ID_TB_HELP, 50039}};
    for (const auto& [id, text] : tips) toolActions_[id]->setToolTip(note::qtext(text, o));

    m_nTextLimit = note::NoteTextLimit();

    // LoadData is given no folder, so the path has to be set before it.
    store_.SetDataPath(folder_);
    store_.LoadData(1, instance_, 1, 0, o);

    setWindowTitle(px::cp1252::toQString(modeName_));
    importButton_->setText(note::qtext(50056, o));
    unusedLabel_->setText(note::qtext(50061, o));

    // The menu and tool bar go above the controls; the dialog grows by their height.
    const int barsTop = menuBar_->sizeHint().height();
    // With a menu bar 22 pixels high and a tool bar of 26, each control moves down by 48 and the
    // dialog grows by 48.
    const int barsHeight = barsTop + toolBar_->sizeHint().height();
    for (QWidget* w : {static_cast<QWidget*>(list_), static_cast<QWidget*>(unusedLabel_),
                       static_cast<QWidget*>(unused_), static_cast<QWidget*>(updown_),
                       static_cast<QWidget*>(importButton_)})
        w->move(w->x(), w->y() + barsHeight);
    resize(width(), height() + barsHeight);
    menuBar_->setGeometry(0, 0, width(), barsTop);
    toolBar_->setGeometry(0, barsTop, width(), toolBar_->sizeHint().height());

    model_->setHeader(0, note::qtext(50086, o), note::qtext(50088, o));
    model_->setHeader(1, note::qtext(50002, o), note::qtext(50089, o));
    // A stored width below 10 counts as not set and is replaced by 65 or 572. The note column's
    // width is only a start, as fitNoteColumn then stretches or shrinks it to the room left.
    int w0 = note::SendColumnWidthSetting(store_), w1 = note::NoteColumnWidthSetting(store_);
    list_->setColumnWidth(0, w0 < 10 ? 65 : w0);
    list_->setColumnWidth(1, w1 < 10 ? 572 : w1);
    fitNoteColumn();

    // Needs the loaded store and the sort settings. From here on the notes are in the rows and the
    // store's list is empty.
    fillList();
    unused_->setText(QString::number(store_.m_nUnusedEntries));
    list_->setFocus();
    UpdateControls();

    cdxCDynamicDialog::OnInitDialog();
    AddSzControl(menuBar_, 1, 0);
    AddSzControl(toolBar_, 1, 0);
    AddSzControl(list_, 1, 1);
    AddSzControl(unusedLabel_, 0, 2);
    AddSzControl(unused_, 0, 2);
    AddSzControl(updown_, 0, 2);
    AddSzControl(importButton_, 0, 2);
    return true;
}

int CNoteDlg::DoModal() { return exec(); }

bool CNoteDlg::DestroyWindow() {
    // OnClose has already freed the notes in the rows. The sort order below is written whether or
    // not the notes were saved.
    store_.FreeMemory();
    px::ini::writeString(IniPath(), "SortBy", "Note", std::to_string(m_nSortColumn));
    px::ini::writeString(IniPath(), "SortDir", "Note", std::to_string(m_nSortDir));
    return cdxCDynamicDialog::DestroyWindow();
}

// ---- the list

int CNoteDlg::RowCount() const { return model_->rowCount(); }
// OnOpen and OnPaste pass -1 to the model when no row qualifies, and count on a null result.
CNote* CNoteDlg::NoteAt(int row) const { return model_->at(row); }

// Any other pairing of role and column gets an empty QVariant, which leaves that part of the cell
// to the view's default. The Send column thus has a picture but no text.
QVariant CNoteDlg::rowCell(const CNote& n, int column, int role) const {
    if (role == Qt::ToolTipRole && (column == 0 || column == 1)) return rowTip_;
    if (role == Qt::DecorationRole && column == 0) return PX_UNIT_ID::sendIcon(n.m_nSend);
    if (role == Qt::DisplayRole && column == 1) return PX_UNIT_ID::listText(n.m_strText);
    return {};
}

// The row is not sorted in: a new note stays where it was inserted until the list is next ordered.
void CNoteDlg::addRow(CNote* n, bool atEnd) {
    rowTip_ = note::qtext(50004, m_nLanguageOffset);
    model_->insertRow(atEnd ? model_->rowCount() : 0, n);
}

void CNoteDlg::fillList() {
    // Rows of notes the store no longer lists are only detached; the store owns them.
    rowTip_ = note::qtext(50004, m_nLanguageOffset);
    // The pointers change hands here: null entries are skipped, and once the store's list is
    // cleared the rows are what freeRows deletes from. Setting new rows deletes no notes, so any
    // note still held only by an old row has to be back in the store's list before this is called.
    std::vector<CNote*> rows;
    rows.reserve(store_.m_noteList.size());
    for (CNote* n : store_.m_noteList)
        if (n) rows.push_back(n);
    // Ordering before the rows are set lets the view be filled once, already sorted.
    orderRows(rows);
    model_->setRows(std::move(rows));
    store_.m_noteList.clear();
    UpdateControls();
}

// The store keeps no notes while the dialog is open; before a command that reads or
// changes the store's list, the rows are handed back in list order, each note once.
void CNoteDlg::syncStoreList() {
    std::vector<CNote*> seen;
    std::unordered_set<const CNote*> listed;
    // Returning true removes the row. With rows A, B, A the store's list becomes A, B and the
    // third row goes. The remaining rows stay, so until the list is released or refilled both
    // sides point to the same notes.
    px::module::takeRows(list_, *model_, [&](CNote* n) {
        if (!listed.insert(n).second) return true;
        seen.push_back(n);
        return false;
    });
    store_.m_noteList.clear();
    for (CNote* n : seen) store_.m_noteList.push_back(n);
}

// Drops the pointers only; the notes live on in the rows. Without this after a sync, the store's
// list would keep pointing to notes that the dialog may delete.
void CNoteDlg::releaseStoreList() { store_.m_noteList.clear(); }

void CNoteDlg::orderRows(std::vector<CNote*>& rows) const {
    const int column = m_nSortColumn;
    // Reversing swaps the operands of the comparison instead of turning the result round, so equal
    // notes keep their order in both directions.
    const bool reversed = m_nSortDir == 1;
    if (column < 0 || column > 2) return;
    // Each column's key is a strict ordering, worked out once a note; the stable sort keeps
    // equal notes in the order they had.
    struct Keyed {
        CNote* row;
        int send;
        // Unsigned, so a negative number counts as a very large one: -1 becomes 4294967295 and
        // comes first under newest first.
        unsigned ordinal;
        px::module::UpperKey text;
    };
    // The text is read for the note column only.
    std::vector<Keyed> keyed;
    keyed.reserve(rows.size());
    for (CNote* n : rows)
        keyed.push_back({n, n->m_nSend, static_cast<unsigned>(n->m_nOrdinal),
                         px::module::UpperKey(column == 1 ? n->m_strText : std::string(), m_nLanguageOffset)});
    auto less = [column](const Keyed& a, const Keyed& b) {
        switch (column) {
        case 0: return a.send < b.send;  // unsent notes first
        case 1: return a.text < b.text;
        default: return a.ordinal > b.ordinal;  // newest first
        }
    };
    std::stable_sort(keyed.begin(), keyed.end(),
                     [&](const Keyed& x, const Keyed& y) { return reversed ? less(y, x) : less(x, y); });
    // Only the order changes; the same pointers are written back, including repeats.
    for (std::size_t i = 0; i < rows.size(); ++i) rows[i] = keyed[i].row;
}

void CNoteDlg::sortList() {
    if (m_nSortColumn < 0 || m_nSortColumn > 2) return;
    px::module::reorderRows(list_, *model_, [this](std::vector<CNote*>& rows) { orderRows(rows); });
}

void CNoteDlg::OnColumnClick(int column) {
    if (column != 0 && column != 1) return;
    // A second click on the same heading turns the direction, and another heading starts at
    // direction 0. From column 1 upwards, clicking 1 gives direction 1, and clicking 0 after that
    // gives column 0 with direction 0.
    if (column == m_nSortColumn) m_nSortDir = m_nSortDir ? 0 : 1;
    else {
        m_nSortColumn = column;
        m_nSortDir = 0;
    }
    sortList();
    m_nDirty = 1;  // the order goes to the watch
    UpdateControls();
}

std::vector<int> CNoteDlg::selectedRows() const { return px::module::selectedRows(list_); }

// The focused row need not be selected, for instance after Ctrl and a click took it out of the
// selection; the result is then -1. With several rows selected it is the one that has the focus.
int CNoteDlg::selectedFocusedRow() const {
    const QModelIndex current = list_->currentIndex();
    return current.isValid() && list_->selectionModel()->isSelected(model_->index(current.row(), 0)) ? current.row()
                                                                                                    : -1;
}

void CNoteDlg::selectOnly(int row) { px::module::selectOnly(list_, row); }

void CNoteDlg::showRow(int row) {
    if (row >= 0) list_->scrollTo(model_->index(row, 0));
}

// Does not mark the notes as changed; toggleSend does that itself.
void CNoteDlg::setSendFlag(int row, int send) {
    if (CNote* n = model_->at(row)) {
        n->m_nSend = send;
        model_->refreshRow(row);
    }
}

void CNoteDlg::toggleSend(int row) {
    if (CNote* n = model_->at(row)) {
        setSendFlag(row, n->m_nSend ? 0 : 1);
        m_nDirty = 1;
    }
}

// ---- commands

void CNoteDlg::OnCommand(int id) {
    // The context menu's own two send ids are not handled here, but in the handler that
    // ContextMenu connects.
    switch (id) {
    case ID_OPEN: OnOpen(); break;
    case ID_NEW: case ID_TB_NEW: OnNew(); break;
    case ID_DELETE: case ID_TB_DELETE: OnDelete(); break;
    case ID_SAVE: case ID_TB_SAVE: OnSave(); break;
    case ID_SEND_ALL: OnSendAll(true); break;
    case ID_SEND_NONE: OnSendAll(false); break;
    case ID_AUTO_IMPORT: OnAutoImport(); break;
    case ID_IMPORT: case ID_IMPORT_BUTTON: OnImport(); break;
    case ID_EXPORT: OnExport(); break;
    case ID_CLOSE: OnClose(); break;
    case ID_COPY: case ID_TB_COPY: OnCopy(); break;
    case ID_PASTE: case ID_TB_PASTE: OnPaste(); break;
    case ID_HELP_NOTE: case ID_TB_HELP: OnHelp(); break;
    default: break;
    }
}

void CNoteDlg::OnOpen() {
    list_->setFocus();
    const int row = selectedFocusedRow();
    // Row -1 gives no note, and the command then only refreshes the controls.
    CNote* n = model_->at(row);
    if (n) {
        CNoteDetailsDlg dlg(this);
        dlg.m_nLanguageOffset = m_nLanguageOffset;
        dlg.m_nTextLimit = m_nTextLimit;
        dlg.m_strText = n->m_strText;
        const std::string details = note::text(50098, m_nLanguageOffset);
        // French puts the Details word first here (and only here).
        dlg.m_strTitle = m_nLanguageOffset == 1000 ? PX_UNIT_ID::modeTitleFormat(details, modeName_)
                                                   : PX_UNIT_ID::modeTitleFormat(modeName_, details);
        // When runDetails is set it stands in for the modal dialog, and has to return a QDialog
        // result code and leave the text in m_strText just as the dialog does.
        const int r = runDetails ? runDetails(dlg) : dlg.DoModal();
        if (r == QDialog::Accepted) {
            // The text is taken over only on OK. The row keeps its place even when the new text
            // would sort elsewhere.
            n->m_strText = dlg.m_strText;
            model_->refreshRow(row);
            showRow(row);
            m_nDirty = 1;
        }
    }
    UpdateControls();
}

void CNoteDlg::OnNew() {
    // The next number is worked out by the store, which needs the notes in its list for that. The
    // list is released again at once, so it is empty while the details dialog is open.
    syncStoreList();
    // The unique_ptr frees the note when the user cancels. On OK, release hands it to the rows,
    // which free it from then on.
    auto n = std::make_unique<CNote>();
    n->m_nOrdinal = static_cast<int>(store_.GetNextOrdinal());
    releaseStoreList();
    CNoteDetailsDlg dlg(this);
    dlg.m_nLanguageOffset = m_nLanguageOffset;
    dlg.m_nTextLimit = m_nTextLimit;
    dlg.m_strTitle = PX_UNIT_ID::modeTitleFormat(modeName_, note::text(50098, m_nLanguageOffset));
    dlg.m_strText = note::text(50001, m_nLanguageOffset);
    const int r = runDetails ? runDetails(dlg) : dlg.DoModal();
    if (r == QDialog::Accepted) {
        n->m_strText = dlg.m_strText;
        CNote* note = n.release();
        addRow(note);
        // Relies on addRow putting the note at the end when no position is given.
        selectOnly(model_->rowCount() - 1);
        m_nDirty = 1;
    }
    UpdateControls();
}

void CNoteDlg::deleteRows(const std::vector<int>& rows) {
    // The notes are collected before any row goes, because the row numbers are valid only until
    // the first removal.
    std::unordered_set<CNote*> notes;
    for (int row : rows) notes.insert(model_->at(row));
    // A note listed twice would be freed twice: its other rows go too.
    px::module::takeRows(list_, *model_, [&notes](CNote* n) { return notes.count(n) != 0; });
    // Deleted only after their rows are gone, so the view has no pointer left to a freed note. The
    // set holds each note once.
    for (CNote* n : notes) delete n;
    // Selecting the row that has the focus afterwards lets the user press Delete again straight
    // away.
    const QModelIndex current = list_->currentIndex();
    if (current.isValid()) {
        list_->selectionModel()->select(current, QItemSelectionModel::Select | QItemSelectionModel::Rows);
        showRow(current.row());
    }
    m_nDirty = 1;
}

void CNoteDlg::OnDelete() {
    const std::vector<int> rows = selectedRows();
    // A single row is deleted without a question, several only after a Yes.
    if (rows.empty()) return;
    if (rows.size() == 1) {
        // The selected row, whichever row has the focus.
        deleteRows(rows);
    } else if (px::showMessage(note::text(50091, m_nLanguageOffset), modeName_, px::MsgButtons::YesNo,
                               px::MsgIcon::Question, this) == px::MsgResult::Yes) {
        deleteRows(rows);
    }
    UpdateControls();
}

bool CNoteDlg::OnSave() {
    syncStoreList();
    // An empty field reads as 0 and is saved as 1; 150 would be saved as 99.
    const int unused = std::atoi(unused_->text().toLatin1().constData());
    store_.m_nUnusedEntries = std::clamp(unused, PX_UNIT_ID::kMinUnused, PX_UNIT_ID::kMaxUnused);
    // The width settings are references into the store, so they have to be assigned before
    // SaveData writes it.
    note::SendColumnWidthSetting(store_) = list_->columnWidth(0);
    note::NoteColumnWidthSetting(store_) = list_->columnWidth(1);
    // The store tells the user itself when the file cannot be written; the edits then
    // stay unsaved and the program is not told of a save.
    const bool saved = store_.SaveData() != 0;
    // Released whether or not the save worked, as the rows go on holding the notes. The result
    // tells OnClose whether it may go on.
    releaseStoreList();
    if (saved) {
        m_nDirty = 0;
        if (host_) host_->m_nSaved = 1;
    }
    UpdateControls();
    return saved;
}

void CNoteDlg::OnClose() {
    // Ending the dialog may lead back here through reject; the flag stops a second pass while the
    // first is still running.
    if (closing_) return;
    // After a save that failed nothing is lost: the dialog stays.
    if (m_nDirty && !px::family::MayCloseUnsaved(this, note::text(50006, m_nLanguageOffset), modeName_,
                                                 [this] { return OnSave(); }))
        return;
    closing_ = true;
    m_pCopied.reset();
    // The notes are freed before the dialog ends. The result is Accepted even when the user gave
    // up the changes.
    freeRows();
    done(QDialog::Accepted);
    closing_ = false;
}

// Escape and the window's close button arrive here in a QDialog, so they too ask about unsaved
// changes.
void CNoteDlg::reject() { OnClose(); }

void CNoteDlg::OnCopy() {
    const auto rows = selectedRows();
    if (rows.size() != 1) return;
    // Keeps a full copy of its own, so later editing or deleting the note does not alter what is
    // pasted. With no row or several selected, the earlier copy stays.
    if (CNote* n = model_->at(rows.front())) m_pCopied = std::make_unique<CNote>(*n);
    UpdateControls();
}

// Pasting overwrites the focused note; it does not add one. Copying note 3 and pasting on note 7
// gives note 7 the content of 3, while it keeps its number and import key. The copy remains for
// further pastes.
void CNoteDlg::OnPaste() {
    const int row = selectedFocusedRow();
    CNote* n = model_->at(row);
    if (!m_pCopied || !n) return;
    // Every field but the note's own number and import key: two notes sharing them
    // would be merged into one by the next read-back or automatic import.
    const int ordinal = n->m_nOrdinal;
    const std::string key = n->m_strImportKey;
    *n = *m_pCopied;
    n->m_nOrdinal = ordinal;
    n->m_strImportKey = key;
    model_->refreshRow(row);
    selectOnly(row);
    m_nDirty = 1;
    UpdateControls();
}

void CNoteDlg::OnSendAll(bool send) {
    // Goes through all rows, whatever is selected, and redraws them once at the end.
    for (CNote* n : model_->rows()) n->m_nSend = send ? 1 : 0;
    model_->refreshAll();
    m_nDirty = 1;
    UpdateControls();
}

void CNoteDlg::OnHelp() { note::ShowHelp(this, note::kMainHelp, m_nLanguageOffset); }

// Returns null when nothing is selected. Otherwise the caller owns the menu and has to keep it
// until exec returns.
std::unique_ptr<QMenu> CNoteDlg::ContextMenu() {
    const auto rows = selectedRows();
    if (rows.empty()) return nullptr;
    const int o = m_nLanguageOffset;
    auto menu = std::make_unique<QMenu>(this);
    auto add = [&](int textId, int id) {
        QAction* a = menu->addAction(note::qtext(textId, o));
        a->setData(id);
        return a;
    };
    if (rows.size() == 1) {
        add(50043, ID_OPEN);
        menu->addSeparator();
        QAction* send = add(50047, ID_CTX_SEND);
        send->setCheckable(true);
        // The tick only shows the present state. Choosing the item makes toggleSend flip the
        // note's own flag, not copy the tick.
        send->setChecked(model_->at(rows.front())->m_nSend != 0);
        menu->addSeparator();
        add(50044, ID_COPY);
        add(50045, ID_PASTE)->setEnabled(m_pCopied != nullptr);
        menu->addSeparator();
        add(50046, ID_DELETE);
    } else {
        // Several notes can have mixed flags, so there are two plain commands here instead of one
        // tick.
        add(50047, ID_CTX_SEND);
        add(50090, ID_CTX_DONT_SEND);
        menu->addSeparator();
        add(50046, ID_DELETE);
    }
    connect(menu.get(), &QMenu::triggered, this, [this](QAction* a) {
        const int id = a->data().toInt();
        // The selection is read again when an item is chosen, since row numbers from the time the
        // menu was built might no longer hold.
        const auto sel = selectedRows();
        if (id == ID_CTX_SEND && sel.size() == 1) {
            toggleSend(sel.front());
        } else if (id == ID_CTX_SEND || id == ID_CTX_DONT_SEND) {
            for (int r : sel) model_->at(r)->m_nSend = id == ID_CTX_SEND ? 1 : 0;
            model_->refreshAll();
            m_nDirty = 1;
        } else {
            OnCommand(id);
        }
        UpdateControls();
    });
    return menu;
}

// ---- unused entries

void CNoteDlg::OnDeltaPos(int delta) {
    // From 5, a step of -1 gives 6 and a step of 1 gives 4. At 99 and at 1 the value stays. An
    // empty field or 0 becomes 1 without a further step.
    int value = unused_->text().toInt();
    if (value < PX_UNIT_ID::kMinUnused) value = PX_UNIT_ID::kMinUnused;
    else if (delta < 0 && value != PX_UNIT_ID::kMaxUnused) ++value;
    else if (delta > 0 && value != PX_UNIT_ID::kMinUnused) --value;
    unused_->setText(QString::number(value));
    unused_->selectAll();
    OnChangeUnused();
    m_nDirty = 1;
}

void CNoteDlg::OnChangeUnused() {
    const QString text = unused_->text();
    // An empty field is allowed while the user is typing; OnKillFocusUnused puts in 1 when the
    // field is left.
    if (text.isEmpty()) return;
    const int value = text.toInt();
    if (value < PX_UNIT_ID::kMinUnused || value > PX_UNIT_ID::kMaxUnused) {
        // 150 becomes 99 and 0 becomes 1. The field is corrected before the message opens, so it
        // holds a valid number when the message takes the focus.
        unused_->setText(QString::number(value > 0 ? PX_UNIT_ID::kMaxUnused : PX_UNIT_ID::kMinUnused));
        std::string msg = note::text(50085, m_nLanguageOffset);
        char buf[256];
        // The message text is itself the format and receives the lower bound, then the upper one.
        // The result is cut to 255 characters.
        std::snprintf(buf, sizeof buf, msg.c_str(), PX_UNIT_ID::kMinUnused, PX_UNIT_ID::kMaxUnused);
        px::showMessage(buf, note::text(50084, m_nLanguageOffset), px::MsgButtons::Ok,
                        px::MsgIcon::Information, this);
        unused_->selectAll();
    }
    m_nDirty = 1;
}

// Only an empty field is changed here; wrong numbers were already corrected while typing.
void CNoteDlg::OnKillFocusUnused() {
    if (!unused_->text().isEmpty()) return;
    unused_->setText(QStringLiteral("1"));
    m_nDirty = 1;
}

// ---- import, export, automatic import

px::family::Variant CNoteDlg::variant() { return note::NoteVariant(&store_, m_nLanguageOffset, IniPath()); }

void CNoteDlg::runImportedData(_NOTE_IMPORT_ITEM* items, int count) {
    // The items remain the caller's, who frees them once this returns. An empty result opens no
    // dialog.
    if (!items || count <= 0) return;
    note::NoteImportedItems rows(&store_, items, count, m_nTextLimit);
    CImportDataDlg dlg(variant(), &rows, this);
    dlg.exec();
    if (dlg.m_nAdded) m_nDirty = 1;
}

void CNoteDlg::importFromAddIn(int n) {
    _NOTE_IMPORT_ITEM* items = nullptr;
    int count = 0;
    px::family::AddInImport result;
    {
        // The block ends the wait cursor before the dialog with the imported items opens.
        px::family::WaitCursor wait;
        result = px::family::importFromAddIn(&store_, n, px::addin::kNotes, this, &items, &count);
    }
    if (result.result) runImportedData(items, count);
    note::FreeNoteItems(items, count);
    // A changed source counts as an edit of its own, even when no note was added.
    if (result.sourceChanged) m_nDirty = 1;
}

void CNoteDlg::OnImport() {
    // The notes stay in the store's list throughout the import, so that added ones join them.
    // fillList at the end takes them all back into rows and clears the list, so no release is
    // needed.
    syncStoreList();
    const px::family::Variant v = variant();
    CImportTypeDlg type(v, this);
    const int choice = type.DoModal();
    // 0 opens the import sheet, a positive choice is passed on as the add-in's number, and a
    // negative one imports nothing. The rows are rebuilt in each case.
    if (choice == 0) {
        note::NoteImportBuilder builder(v, m_nTextLimit);
        CNoteImportSheet sheet(v, &builder, &store_, instance_, this);
        if (sheet.DoModal() == CImportSheet::ID_WIZFINISH) {
            if (sheet.m_nStoreChanged) m_nDirty = 1;
            if (sheet.hasVisitedPage(CImportSheet::kMappingPage)) note::LastSourceSetting(store_) = 0;
            if (builder.Count() > 0) {
                int count = 0;
                // Take hands the array over, and it has to be freed here after the dialog that
                // shows it has closed.
                _NOTE_IMPORT_ITEM* items = builder.Take(&count);
                runImportedData(items, count);
                note::FreeNoteItems(items, count);
            }
        }
    } else if (choice > 0) {
        importFromAddIn(choice);
    }
    // The store now holds the added notes as well: the rows are made again.
    model_->setRows({});
    fillList();
    UpdateControls();
}

void CNoteDlg::OnExport() {
    // The builder reads the notes from the store, so they are handed over for as long as the sheet
    // is open. Exporting does not mark them as changed.
    syncStoreList();
    const px::family::Variant v = variant();
    note::NoteExportBuilder builder(v, &store_);
    CExportSheet sheet(v, &builder, this);
    sheet.DoModal();
    releaseStoreList();
    UpdateControls();
}

void CNoteDlg::OnAutoImport() {
    // The rows are not handed to the store here. The second callback runs OnImport, which does
    // that itself.
    px::family::RunAutoImport(variant(), this, [this] { m_nDirty = 1; }, [this] { OnImport(); });
}

// ---- controls and keys

void CNoteDlg::UpdateControls() {
    // The states depend on the selection, the row count and the copied note, so this has to run
    // after a change to any of them. Pasting needs both a copy and exactly one selected row.
    const int selected = px::module::selectedRowCount(list_);
    const bool one = selected == 1;
    const bool rows = model_->rowCount() > 0;
    auto enable = [this](int id, bool on) {
        if (QAction* a = Action(id)) a->setEnabled(on);
    };
    enable(ID_TB_COPY, one);
    enable(ID_COPY, one);
    enable(ID_OPEN, one);
    enable(ID_TB_PASTE, one && m_pCopied);
    enable(ID_PASTE, one && m_pCopied);
    enable(ID_TB_DELETE, selected > 0);
    enable(ID_DELETE, selected > 0);
    enable(ID_SEND_ALL, rows);
    enable(ID_SEND_NONE, rows);
    enable(ID_EXPORT, rows);
}

// The note column takes the rest of the list, whatever width was kept: wider than the
// list, a click on a note would scroll the list sideways and hide the Send column.
void CNoteDlg::fitNoteColumn() {
    // A viewport of 400 with a Send column of 65 gives the note column 335. Setting the width
    // sends sectionResized, which calls this again; the width then equals the rest and the chain
    // ends. With less than 10 left the column stays as it is.
    const int rest = list_->viewport()->width() - list_->columnWidth(0);
    if (rest >= 10 && list_->columnWidth(1) != rest) list_->setColumnWidth(1, rest);
}

bool CNoteDlg::eventFilter(QObject* watched, QEvent* event) {
    if (watched == list_->viewport() && event->type() == QEvent::Resize) fitNoteColumn();
    if (watched == list_->viewport()) {
        if (clicks_.isClick(event)) {
            // The header's offset turns the position in the viewport into one in the row: scrolled
            // by 20, a click at 5 lies at 25 and misses the picture. The event is not consumed, so
            // the view still selects the row.
            auto* me = static_cast<QMouseEvent*>(event);
            const QModelIndex at = list_->indexAt(me->position().toPoint());
            // The first 16 pixels of a row are its send picture.
            if (at.isValid() && me->position().x() + list_->header()->offset() < 16) {
                toggleSend(at.row());
                UpdateControls();
            }
        } else if (event->type() == QEvent::ContextMenu) {
            auto* ce = static_cast<QContextMenuEvent*>(event);
            if (list_->indexAt(ce->pos()).isValid()) {
                if (auto menu = ContextMenu()) menu->exec(ce->globalPos());
            }
            // Consumed even beside the rows. Otherwise Qt would offer the event to the parent list
            // next, and the branch for the menu key could open the menu there.
            return true;
        }
    } else if (watched == list_ && event->type() == QEvent::ContextMenu) {
        // The context-menu key: the menu only while the mouse pointer is over the list.
        if (list_->rect().contains(list_->mapFromGlobal(QCursor::pos()))) {
            if (auto menu = ContextMenu()) menu->exec(QCursor::pos());
        }
        return true;
    } else if (watched == list_ && event->type() == QEvent::KeyPress) {
        auto* ke = static_cast<QKeyEvent*>(event);
        if (ke->key() == Qt::Key_Space) {
            const auto rows = selectedRows();
            // With several rows selected, the space bar changes only the first. Consuming the key
            // keeps the view from also using it for the selection.
            if (!rows.empty()) toggleSend(rows.front());
            UpdateControls();
            return true;
        }
        if (ke->key() == Qt::Key_Delete) {
            OnDelete();
            return true;
        }
        if (ke->matches(QKeySequence::SelectAll)) {
            list_->selectAll();
            list_->setFocus();
            UpdateControls();
            return true;
        }
    } else if (watched == list_ && event->type() == QEvent::FocusIn) {
        // Gives the keyboard user a selected row to work on, but leaves an existing selection
        // alone.
        if (px::module::selectedRowCount(list_) == 0 && model_->rowCount() > 0) selectOnly(0);
    } else if (watched == unused_ && event->type() == QEvent::FocusOut) {
        OnKillFocusUnused();
    }
    return cdxCDynamicDialog::eventFilter(watched, event);
}

void CNoteDlg::keyPressEvent(QKeyEvent* event) {
    // Reached when the control with the focus did not use the key itself. The number field selects
    // its own text, while from a button the key selects all notes.
    if (event->matches(QKeySequence::SelectAll)) {
        list_->selectAll();
        list_->setFocus();
        UpdateControls();
        return;
    }
    cdxCDynamicDialog::keyPressEvent(event);
}
