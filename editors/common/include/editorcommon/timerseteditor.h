// The main dialog of the two timer editors (countdown and interval timers): the timer
// sets in a sorted combo box, the shown set's timers in a report list, a menu, a toolbar
// and the keys. The dialog owns every set and timer from loading until its window goes;
// the store holds them only while loading and saving.
//
// Traits give the store and record types and what differs between the editors:
//   using Data, Set, Item;            the store, a set, a timer
//   static CObjectList<Item>& Items(Set&);
//   static constexpr bool kActionPerTimer;  // the action is the timer's (a list column)
//                                           // or the set's (a combo on the dialog)
//   static constexpr bool kSorts;      // a header click sorts the rows
//   static constexpr bool kGridList;   // the list is a CListGridCtrl
//   static constexpr int kSetComboId;
//   static int Compare(const Item&, const Item&, int column);  // three-way, when kSorts
#pragma once

#include "editorcommon/family.h"
#include "editorcommon/listgridctrl.h"
#include "editorcommon/moduledialog.h"
#include "editorcommon/recordselection.h"
#include "editorcommon/timerdialogs.h"

#include <platform/codec.h>
#include <platform/messages.h>
#include <storecommon/archive.h>
#include <uikit/anchordialog.h>
#include <uikit/controlid.h>
#include <uikit/dialogunits.h>
#include <uikit/mnemonic.h>

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QCursor>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QToolBar>
#include <QTreeView>

#include <algorithm>
#include <unordered_set>
#include <cstring>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class CCorestore;

namespace editorcommon {

// String ids and numbers of one timer editor.
struct TimerEditorConfig {
    std::function<std::string(int id, int languageOffset)> text;
    int setLabel;                 // the set combo's label
    int actionLabel = 0;          // the set action combo's label (action per set)
    std::vector<int> columnHeads;
    std::vector<int> defaultWidths;
    std::vector<int> sortTips;
    int stop = 50002, repeat = 50003, chrono = 50004, on = 50027, off = 50028;
    int defaultSetName = 50010;
    int newSetPreset = 50018;     // the New Set dialog's preset
    int emptySetName;             // the set that replaces the last one deleted
    int disabledDeleteName = 50018;  // Delete Set is greyed on a lone set of this name
    int timerName = 50029;
    int details;
    int askDeleteSet = 50008;
    int askDeleteItems;
    int askSave = 50014;
    int loneSetCaption = 0;       // caption of Delete Set with one set (0: the mode name)
    int menuFile, menuEdit, menuHelp, menuOpen, menuNew, menuDelete, menuNewSet, menuRenameSet,
        menuDeleteSet, menuSave, menuClose, menuCopy, menuPaste, menuHelpItem;
    int tipNew, tipSave, tipDelete, tipCopy, tipPaste, tipHelp, tipList = 50016;
    int contextOpen, contextCopy, contextPaste, contextDelete;
    // The details dialog.
    int detailsOk, detailsCancel, detailsTime, detailsMessage, detailsAction = 0, detailsHalfway;
    TimerDetailsLayout detailsLayout;
    // The set name dialog.
    int nameNew, nameRename, nameOk, nameCancel, nameLabel;
    int mainHelp;
    const char* placementSection;
    // The Save failed text is the store's own warning; nothing more is said here.
};

template <class Traits>
class TimerSetEditor : public CAnchorDialog {
public:
    using Data = typename Traits::Data;
    using Set = typename Traits::Set;
    using Item = typename Traits::Item;
    static constexpr int IDOK = 1;
    static constexpr int IDCANCEL = 2;
    static constexpr int kListId = 1000;
    static constexpr int kActionComboId = 1004;
    static constexpr int kStoredOrder = 4;

    TimerSetEditor(TimerEditorConfig config, std::string dataFolder, int instance, QWidget* parent = nullptr)
        : CAnchorDialog(120, parent, cdxCDynamicWnd::fdAll, false),
          c_(std::move(config)), m_strDataPath(std::move(dataFolder)), m_nInstance(instance) {
        setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    }
    ~TimerSetEditor() override { FreeSets(); }

    // Set before the dialog opens.
    CCorestore* m_pHost = nullptr;
    int m_nLanguageOffset = 0;
    std::string m_strModeName;
    std::string m_strIniFile;  // ORBISK.INI beside the module
    // Where the host's saved flag goes (null: none).
    int* m_pSavedFlag = nullptr;

    Data m_data;
    int m_nSortColumn = kStoredOrder;
    int m_bDescending = 0;
    int m_bChanged = 0;
    std::unique_ptr<Item> m_pClipboard;

    QTreeView* List() const { return list_; }
    QComboBox* SetCombo() const { return sets_; }
    // The width the set box needs to show the shown set's name whole.
    int SetNameWidth() const {
        QStyleOptionComboBox option;
        option.initFrom(sets_);
        const QSize text(sets_->fontMetrics().horizontalAdvance(sets_->currentText()), sets_->fontMetrics().height());
        return sets_->style()->sizeFromContents(QStyle::CT_ComboBox, &option, text, sets_).width();
    }
    QComboBox* ActionCombo() const { return actionCombo_; }
    QAction* Command(const char* name) const { return findChild<QAction*>(QString::fromLatin1(name)); }
    std::string Text(int id) const { return c_.text(id, m_nLanguageOffset); }
    Set* ShownSet() const { return sets_ ? SetAt(sets_->currentIndex()) : nullptr; }
    Set* SetAt(int index) const {
        return index < 0 || index >= sets_->count()
                   ? nullptr
                   : reinterpret_cast<Set*>(sets_->itemData(index).template value<quintptr>());
    }
    int RowCount() const { return rows_ ? rows_->rowCount() : 0; }
    Item* ItemAt(int row) const { return rows_ ? rows_->at(row) : nullptr; }
    std::vector<int> SelectedRows() const { return px::module::selectedRows(list_); }

    bool OnInitDialog() override {
        BuildControls();
        m_data.m_nDefaultTimerCount = DefaultTimerCount();
        m_data.SetDataPath(m_strDataPath);
        m_data.LoadData(LoadArgument(), m_nInstance, m_nLanguageOffset);
        m_nSortColumn = kStoredOrder;
        m_bDescending = 0;
        FillSetCombo();
        FillList();
        // A width the user left stays; a default one is widened to the texts of the
        // language and font in use.
        for (std::size_t i = 0; i < c_.defaultWidths.size(); ++i) {
            const int column = static_cast<int>(i);
            const int stored = i < std::size(m_data.m_nColumnWidth) ? m_data.m_nColumnWidth[i] : 0;
            if (stored >= 10) {
                list_->setColumnWidth(column, stored);
                continue;
            }
            // As the kit fits a column: its contents and two pixels to spare.
            list_->resizeColumnToContents(column);
            list_->setColumnWidth(column, std::max(c_.defaultWidths[i], list_->columnWidth(column) + 2));
        }
        m_pClipboard.reset();

        CAnchorDialog::OnInitDialog(0);
        AddControl(menuBar_, 1, 0);
        AddControl(toolBar_, 1, 0);
        AddControl(sets_, 1, 0);
        if (actionCombo_) AddControl(actionCombo_, 1, 0);
        AddControl(list_, 1, 1);
        if (!m_strIniFile.empty()) RestoreWindowPosition(m_strIniFile, c_.placementSection, false);
        // A set name longer than its box (a new store's set in some languages) widens the
        // window, and with it the box, so the name shows whole.
        if (const int lacking = SetNameWidth() - sets_->width(); lacking > 0)
            resize(width() + lacking, height());

        setWindowTitle(px::cp1252::toQString(m_strModeName));
        m_bChanged = 0;
        UpdateCommands();
        return true;
    }

    bool DestroyWindow() override {
        FreeSets();
        m_data.FreeMemory();
        if (!m_strIniFile.empty()) StoreWindowPosition(m_strIniFile, c_.placementSection);
        return CAnchorDialog::DestroyWindow();
    }

    // The commands.
    void OnOpen() {
        const std::vector<int> rows = SelectedRows();
        if (rows.empty()) return;
        Item* item = ItemAt(rows.front());
        if (RunDetails(*item, false)) {
            rows_->refreshRow(rows.front());
            SetChanged();
        }
        UpdateCommands();
    }

    void OnNew() {
        auto item = std::make_unique<Item>();
        item->m_strMessage = Text(c_.timerName);
        item->m_nMinutes = 5;
        item->m_nOrder = 1;
        item->m_nLanguageOffset = m_nLanguageOffset;
        if (!RunDetails(*item, true)) {
            UpdateCommands();
            return;  // the old selection stays as it was
        }
        Set* set = ShownSet();
        if (!set) return;
        Item* added = item.release();
        rows_->insertRow(RowCount(), added);
        px::module::selectOnly(list_, RowCount() - 1);
        Traits::Items(*set).push_back(added);
        SetChanged();
        UpdateCommands();
    }

    void OnDelete() {
        const std::vector<int> rows = SelectedRows();
        if (rows.empty()) return;
        if (rows.size() > 1 &&
            Ask(c_.askDeleteItems, m_strModeName, px::MsgButtons::YesNo) != px::MsgResult::Yes)
            return;
        const std::vector<Item*> taken = px::module::takeSelectedRows(list_, *rows_);
        std::unordered_set<Item*> gone(taken.begin(), taken.end());
        // A timer another row still shows stays.
        for (Item* item : rows_->rows()) gone.erase(item);
        for (Item* item : gone) delete item;
        RowsToShownSet(false);
        if (const QModelIndex focused = list_->currentIndex(); focused.isValid()) {
            list_->selectionModel()->select(focused, QItemSelectionModel::Select | QItemSelectionModel::Rows);
            list_->scrollTo(focused);
        }
        SetChanged();
        UpdateCommands();
    }

    void OnCopy() {
        const std::vector<int> rows = SelectedRows();
        if (rows.size() != 1) return;
        if (m_pClipboard) *m_pClipboard = *ItemAt(rows.front());
        else m_pClipboard = std::make_unique<Item>(ItemAt(rows.front()));
        UpdateCommands();
    }

    void OnPaste() {
        if (!m_pClipboard || !ShownSet()) return;
        const std::vector<int> rows = SelectedRows();
        if constexpr (Traits::kActionPerTimer) {
            if (rows.empty()) {
                rows_->insertRow(RowCount(), new Item(m_pClipboard.get()));
            } else {
                // The replaced timer goes, and the set holds the copy at once, so that
                // switching sets keeps the paste.
                Item* old = ItemAt(rows.front());
                rows_->replaceRecord(rows.front(), new Item(m_pClipboard.get()));
                delete old;
            }
            RowsToShownSet(false);
        } else {
            if (rows.size() != 1) return;
            Item* item = ItemAt(rows.front());
            *item = *m_pClipboard;
            rows_->refreshRow(rows.front());
        }
        SetChanged();
        UpdateCommands();
    }

    void OnNewSet() {
        std::string name;
        if (!RunSetName(false, Text(c_.newSetPreset), &name)) return;
        RowsToShownSet(true);
        auto* set = new Set;
        set->m_strName = name;
        SelectSet(AddSet(set));
        SetChanged();
        UpdateCommands();
    }

    void OnRenameSet() {
        Set* set = ShownSet();
        if (!set) return;
        std::string name;
        if (!RunSetName(true, set->m_strName, &name)) return;
        sets_->blockSignals(true);
        sets_->removeItem(sets_->currentIndex());
        set->m_strName = name;
        sets_->setCurrentIndex(AddSet(set));
        sets_->blockSignals(false);
        SetChanged();
        UpdateCommands();
    }

    void OnDeleteSet() {
        Set* set = ShownSet();
        if (!set) return;
        const bool lone = sets_->count() == 1;
        const std::string caption = lone && c_.loneSetCaption ? Text(c_.loneSetCaption) : m_strModeName;
        if (Ask(c_.askDeleteSet, caption, px::MsgButtons::YesNo) != px::MsgResult::Yes) return;
        rows_->setRows({});
        px::DestroyObjects(Traits::Items(*set));
        delete set;
        sets_->blockSignals(true);
        sets_->removeItem(sets_->currentIndex());
        sets_->blockSignals(false);
        if (sets_->count() == 0) {
            auto* empty = new Set;
            empty->m_strName = Text(c_.emptySetName);
            SelectSet(AddSet(empty));
        } else {
            SelectSet(0);
        }
        SetChanged();
        UpdateCommands();
    }

    // 1 when the store wrote the file; on 0 the store has warned, and the edits and the
    // changed flag stay so that nothing is lost.
    int OnSave() {
        RowsToShownSet(true);
        if constexpr (!Traits::kActionPerTimer) DropRepeatedRows();
        const Set* shown = ShownSet();
        m_data.m_setList.clear();
        for (int i = 0; i < sets_->count(); ++i) {
            Set* set = SetAt(i);
            set->m_nSelected = set == shown ? 1 : 0;
            m_data.m_setList.push_back(set);
        }
        for (std::size_t i = 0; i < std::size(m_data.m_nColumnWidth) && static_cast<int>(i) < rows_->columnCount(); ++i)
            m_data.m_nColumnWidth[i] = list_->columnWidth(static_cast<int>(i));
        const int saved = m_data.SaveData();
        m_data.m_setList.clear();
        if (saved) {
            if (m_pSavedFlag) *m_pSavedFlag = 1;
            m_bChanged = 0;
        }
        UpdateCommands();
        return saved;
    }

    // Close, Esc, Cancel and the close box. False when the dialog stays open.
    bool OnClose() {
        if (m_bChanged) {
            const px::MsgResult r = Ask(c_.askSave, m_strModeName, px::MsgButtons::YesNoCancel);
            if (r == px::MsgResult::Cancel) return false;
            if (r == px::MsgResult::Yes && !OnSave()) return false;
        }
        m_pClipboard.reset();
        done(IDCANCEL);
        return true;
    }

    void OnHelp() { px::family::showHelp(this, c_.mainHelp, m_nLanguageOffset); }

    // A click on a column head.
    void OnColumnClick(int column) {
        if constexpr (Traits::kSorts) {
            if (column == m_nSortColumn) m_bDescending = !m_bDescending;
            else {
                m_nSortColumn = column;
                m_bDescending = 0;
            }
            SortRows();
        } else {
            // The rows are the order the timers run in: a click sorts nothing.
            (void)column;
            SetChanged();
        }
        UpdateCommands();
    }

    // The set combo's choice.
    void OnSetChosen(int index) {
        if constexpr (!Traits::kActionPerTimer) RowsToSet(shownSet_, true);
        (void)index;
        SetChanged();
        FillList();
        UpdateCommands();
    }

    void OnActionChosen(int index) {
        if (Set* set = ShownSet()) {
            if constexpr (!Traits::kActionPerTimer) set->m_nActionAtEnd = index;
            SetChanged();
        }
    }

    // The context menu of the selected rows (built, for the caller to run).
    std::unique_ptr<QMenu> ContextMenu() {
        const std::size_t selected = SelectedRows().size();
        auto menu = std::make_unique<QMenu>(this);
        auto add = [&](int textId, void (TimerSetEditor::*cmd)()) {
            QAction* a = menu->addAction(px::cp1252::toQString(Text(textId)));
            QObject::connect(a, &QAction::triggered, this, [this, cmd] { (this->*cmd)(); });
            return a;
        };
        if (selected == 1) {
            add(c_.contextOpen, &TimerSetEditor::OnOpen);
            menu->addSeparator();
            add(c_.contextCopy, &TimerSetEditor::OnCopy);
            add(c_.contextPaste, &TimerSetEditor::OnPaste)->setEnabled(m_pClipboard != nullptr);
            menu->addSeparator();
            add(c_.contextDelete, &TimerSetEditor::OnDelete);
        } else if (selected > 1) {
            add(c_.contextDelete, &TimerSetEditor::OnDelete);
        }
        return menu;
    }

    void UpdateCommands() {
        const std::size_t selected = SelectedRows().size();
        auto enable = [this](const char* name, bool on) {
            if (QAction* a = Command(name)) a->setEnabled(on);
        };
        enable("open", selected == 1);
        enable("copy", selected == 1);
        enable("paste", selected == 1 && m_pClipboard);
        enable("delete", selected >= 1);
        enable("deleteSet", !(sets_->count() == 1 && SetAt(0) && SetAt(0)->m_strName == Text(c_.disabledDeleteName)));
    }

    // The details dialog and the set name dialog; tests replace them.
    std::function<bool(TimerDetailsDialog&)> runDetails = [](TimerDetailsDialog& d) { return d.exec() == QDialog::Accepted; };
    std::function<bool(TimerSetNameDialog&)> runSetName = [](TimerSetNameDialog& d) { return d.exec() == QDialog::Accepted; };

    void accept() override { OnOpen(); }
    void reject() override { OnClose(); }

protected:
    // The number the store is loaded with and the default-timer count; per editor.
    virtual unsigned long LoadArgument() const = 0;
    virtual int DefaultTimerCount() const = 0;
    // The longest message the watch shows.
    virtual int MessageLength() const = 0;

    // The list gaining the focus with no focused row selects and focuses the first.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == list_ && event->type() == QEvent::FocusIn && !list_->currentIndex().isValid() &&
            RowCount() > 0) {
            ChooseFirstRow();
            UpdateCommands();
        }
        return CAnchorDialog::eventFilter(watched, event);
    }

    void closeEvent(QCloseEvent* event) override {
        event->ignore();
        OnClose();
    }

    void keyPressEvent(QKeyEvent* event) override {
        if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && !event->modifiers()) {
            OnOpen();
            return;
        }
        if (event->key() == Qt::Key_A && event->modifiers() == Qt::ControlModifier) {
            list_->selectAll();
            list_->setFocus();
            UpdateCommands();
            return;
        }
        if (event->key() == Qt::Key_Menu && list_->rect().contains(list_->mapFromGlobal(QCursor::pos()))) {
            ContextMenu()->exec(QCursor::pos());
            return;
        }
        CAnchorDialog::keyPressEvent(event);
    }

private:
    QString Q(int id) const { return px::cp1252::toQString(Text(id)); }

    px::MsgResult Ask(int textId, const std::string& caption, px::MsgButtons buttons) {
        return px::showMessage(Text(textId), caption, buttons, px::MsgIcon::Question, this);
    }

    QAction* MakeAction(const char* name, int textId, QList<QKeySequence> keys, void (TimerSetEditor::*cmd)()) {
        auto* a = new QAction(Q(textId).section(QLatin1Char('\t'), 0, 0), this);
        a->setObjectName(QString::fromLatin1(name));
        a->setShortcuts(keys);
        a->setShortcutContext(Qt::WindowShortcut);
        addAction(a);
        if (cmd) QObject::connect(a, &QAction::triggered, this, [this, cmd] { (this->*cmd)(); });
        return a;
    }

    void BuildControls() {
        const uikit::DialogUnits du = uikit::DialogUnits::forWidget(this);
        menuBar_ = new QMenuBar(this);
        QAction* open = MakeAction("open", c_.menuOpen, {QKeySequence(Qt::CTRL | Qt::Key_O)}, &TimerSetEditor::OnOpen);
        QAction* add = MakeAction("new", c_.menuNew, {QKeySequence(Qt::CTRL | Qt::Key_N), QKeySequence(Qt::Key_Insert)},
                                  &TimerSetEditor::OnNew);
        QAction* del = MakeAction("delete", c_.menuDelete, {QKeySequence(Qt::Key_Delete)}, &TimerSetEditor::OnDelete);
        QAction* newSet = MakeAction("newSet", c_.menuNewSet, {}, &TimerSetEditor::OnNewSet);
        QAction* renameSet = MakeAction("renameSet", c_.menuRenameSet, {}, &TimerSetEditor::OnRenameSet);
        QAction* deleteSet = MakeAction("deleteSet", c_.menuDeleteSet, {}, &TimerSetEditor::OnDeleteSet);
        QAction* save = MakeAction("save", c_.menuSave, {QKeySequence(Qt::CTRL | Qt::Key_S)}, nullptr);
        QObject::connect(save, &QAction::triggered, this, [this] { OnSave(); });
        QAction* close = MakeAction("close", c_.menuClose, {QKeySequence(Qt::ALT | Qt::Key_F4)}, nullptr);
        QObject::connect(close, &QAction::triggered, this, [this] { OnClose(); });
        QAction* copy = MakeAction("copy", c_.menuCopy, {QKeySequence(Qt::CTRL | Qt::Key_C)}, &TimerSetEditor::OnCopy);
        QAction* paste = MakeAction("paste", c_.menuPaste, {QKeySequence(Qt::CTRL | Qt::Key_V)}, &TimerSetEditor::OnPaste);
        QAction* help = MakeAction("help", c_.menuHelpItem, {QKeySequence(Qt::Key_F1)}, &TimerSetEditor::OnHelp);
        QMenu* file = menuBar_->addMenu(Q(c_.menuFile));
        file->addActions({open, add, del});
        file->addSeparator();
        file->addActions({newSet, renameSet, deleteSet});
        file->addSeparator();
        file->addActions({save, close});
        QMenu* edit = menuBar_->addMenu(Q(c_.menuEdit));
        edit->addActions({copy, paste});
        QMenu* helpMenu = menuBar_->addMenu(Q(c_.menuHelp));
        helpMenu->addAction(help);

        toolBar_ = new QToolBar(this);
        toolBar_->setToolButtonStyle(Qt::ToolButtonIconOnly);
        toolBar_->setIconSize(QSize(16, 16));
        auto tool = [&](QAction* a, QStyle::StandardPixmap icon, int tip) {
            QAction* t = toolBar_->addAction(style()->standardIcon(icon), QString());
            // A tip names its command as plain text: a menu text's '&' is no part of it.
            t->setToolTip(uikit::withoutMnemonic(Q(tip)).left(80));
            t->setObjectName(a->objectName() + QStringLiteral("Tool"));
            QObject::connect(t, &QAction::triggered, a, &QAction::trigger);
            QObject::connect(a, &QAction::enabledChanged, t, &QAction::setEnabled);
        };
        tool(add, QStyle::SP_FileIcon, c_.tipNew);
        tool(save, QStyle::SP_DialogSaveButton, c_.tipSave);
        toolBar_->addSeparator();
        tool(del, QStyle::SP_TrashIcon, c_.tipDelete);
        toolBar_->addSeparator();
        tool(copy, QStyle::SP_FileDialogDetailedView, c_.tipCopy);
        tool(paste, QStyle::SP_FileDialogContentsView, c_.tipPaste);
        toolBar_->addSeparator();
        tool(help, QStyle::SP_DialogHelpButton, c_.tipHelp);

        const int barsHeight = menuBar_->sizeHint().height() + toolBar_->sizeHint().height();
        const QSize client = du.size(270, 160);
        resize(client.width(), client.height() + barsHeight);
        menuBar_->setGeometry(0, 0, width(), menuBar_->sizeHint().height());
        toolBar_->setGeometry(0, menuBar_->sizeHint().height(), width(), toolBar_->sizeHint().height());
        auto place = [&](QWidget* w, int id, int x, int y, int cx, int cy) {
            QRect r = du.rect(x, y, cx, cy).translated(0, barsHeight);
            // A combo box's template height is its drop-down list's; the box keeps its own.
            if (qobject_cast<QComboBox*>(w)) r.setHeight(w->sizeHint().height());
            w->setGeometry(r);
            if (id) uikit::setControlId(w, id);
        };
        const bool actionCombo = !Traits::kActionPerTimer;
        auto* setLabel = new QLabel(Q(c_.setLabel), this);
        place(setLabel, 1016, 7, 8, 110, 9);
        sets_ = new QComboBox(this);
        place(sets_, Traits::kSetComboId, 120, 6, 143, 100);
        setLabel->setBuddy(sets_);
        int listTop = 24;
        if (actionCombo) {
            auto* actionLabel = new QLabel(Q(c_.actionLabel), this);
            place(actionLabel, 1017, 7, 25, 110, 9);
            actionCombo_ = new QComboBox(this);
            place(actionCombo_, kActionComboId, 120, 23, 143, 60);
            for (int id : {c_.stop, c_.repeat, c_.chrono}) actionCombo_->addItem(Q(id));
            actionLabel->setBuddy(actionCombo_);
            QObject::connect(actionCombo_, QOverload<int>::of(&QComboBox::activated), this,
                             [this](int i) { OnActionChosen(i); });
            listTop = 41;
        }
        if constexpr (Traits::kGridList) {
            auto* grid = new CListGridCtrl(this);
            grid->SetHighlightType(1);
            grid->EnableColumnDrag(false);
            list_ = grid;
        } else {
            list_ = new QTreeView(this);
            list_->setRootIsDecorated(false);
            list_->setItemsExpandable(false);
        }
        rows_ = new px::module::RecordListModel<Item>(
            static_cast<int>(c_.columnHeads.size()),
            [this](const Item& item, int column, int role) { return RowCell(item, column, role); }, this);
        list_->setModel(rows_);
        rowTip_ = Q(c_.tipList).left(80);
        place(list_, kListId, 7, listTop, 256, 160 - listTop - 7);
        // Every row is one line: the view places a row without measuring those above it.
        list_->setUniformRowHeights(true);
        list_->setSelectionMode(QAbstractItemView::ExtendedSelection);
        list_->setSelectionBehavior(QAbstractItemView::SelectRows);
        for (std::size_t i = 0; i < c_.columnHeads.size(); ++i)
            rows_->setHeader(static_cast<int>(i), Q(c_.columnHeads[i]),
                             i < c_.sortTips.size() ? Q(c_.sortTips[i]).left(80) : QString());
        list_->header()->setSectionsClickable(true);
        list_->header()->setStretchLastSection(false);
        list_->header()->setSectionsMovable(false);
        list_->setContextMenuPolicy(Qt::CustomContextMenu);
        list_->installEventFilter(this);
        QObject::connect(list_->header(), &QHeaderView::sectionClicked, this, [this](int c) { OnColumnClick(c); });
        QObject::connect(list_, &QAbstractItemView::doubleClicked, this, [this] { OnOpen(); });
        QObject::connect(list_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
                         [this] { UpdateCommands(); });
        QObject::connect(list_, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
            if (!list_->indexAt(p).isValid()) return;
            ContextMenu()->exec(list_->viewport()->mapToGlobal(p));
        });
        QObject::connect(sets_, QOverload<int>::of(&QComboBox::activated), this, [this](int i) { OnSetChosen(i); });

        for (int id : {IDOK, IDCANCEL}) {
            auto* b = new QPushButton(this);
            uikit::setControlId(b, id);
            b->setAutoDefault(false);
            b->hide();
        }
        if (QWidget* b = uikit::dialogItem(this, IDCANCEL))
            QObject::connect(static_cast<QPushButton*>(b), &QPushButton::clicked, this, [this] { OnClose(); });
    }

    QString TimeText(const Item& item) const {
        return QString::asprintf("%02i:%02i.%02i", item.m_nHours, item.m_nMinutes, item.m_nSeconds);
    }

    // Message, time, the action where the timer has its own, the halfway reminder.
    QVariant RowCell(const Item& item, int column, int role) const {
        if (role == Qt::ToolTipRole) return rowTip_;
        if (role != Qt::DisplayRole) return {};
        if (column == 0) return px::cp1252::toQString(item.m_strMessage);
        if (column == 1) return TimeText(item);
        if constexpr (Traits::kActionPerTimer) {
            if (column == 2) {
                const int a = item.m_nActionAtEnd;
                return Q(a == 1 ? c_.repeat : a == 2 ? c_.chrono : c_.stop);
            }
        }
        if (column == (Traits::kActionPerTimer ? 3 : 2)) return Q(item.m_nHalfwayReminder ? c_.on : c_.off);
        return {};
    }

    void ChooseFirstRow() {
        list_->setCurrentIndex(rows_->index(0, 0));
        list_->selectionModel()->select(rows_->index(0, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }

    // Sorted as the combo box of a Windows dialog sorts: without regard to case; a name
    // equal to one listed goes after it.
    int AddSet(Set* set) {
        const std::string key = px::cp1252::upper(set->m_strName);
        int at = 0;
        while (at < sets_->count() && std::strcmp(px::cp1252::upper(SetAt(at)->m_strName).c_str(), key.c_str()) <= 0)
            ++at;
        sets_->insertItem(at, px::cp1252::toQString(set->m_strName), QVariant::fromValue(reinterpret_cast<quintptr>(set)));
        return at;
    }

    void SelectSet(int index) {
        sets_->blockSignals(true);
        sets_->setCurrentIndex(index);
        sets_->blockSignals(false);
        FillList();
    }

    void FillSetCombo() {
        sets_->blockSignals(true);
        sets_->clear();
        if (m_data.m_setList.empty()) {
            auto* set = new Set;
            set->m_strName = Text(c_.defaultSetName);
            for (int i = 0; i < m_data.m_nDefaultTimerCount; ++i) {
                auto* item = new Item;
                // Whole hours carried: default timer 55 lasts 1:00:00, not 0:60:00.
                item->m_nHours = (i + 5) / 60;
                item->m_nMinutes = (i + 5) % 60;
                item->m_nLanguageOffset = m_nLanguageOffset;
                Traits::Items(*set).push_back(item);
            }
            sets_->setCurrentIndex(AddSet(set));
        } else {
            Set* first = nullptr;
            for (Set* set : m_data.m_setList) {
                AddSet(set);
                if (!first && set->m_nSelected) first = set;
            }
            if (!first) first = m_data.m_setList.front();
            sets_->setCurrentIndex(sets_->findData(QVariant::fromValue(reinterpret_cast<quintptr>(first))));
        }
        m_data.m_setList.clear();
        sets_->blockSignals(false);
    }

    void FillList() {
        rows_->setRows({});
        shownSet_ = ShownSet();
        if (!shownSet_) return;
        if (actionCombo_) {
            if constexpr (!Traits::kActionPerTimer) {
                const int a = shownSet_->m_nActionAtEnd;
                actionCombo_->setCurrentIndex(a == 1 || a == 2 ? a : 0);
            }
        }
        const CObjectList<Item>& items = Traits::Items(*shownSet_);
        rows_->setRows(std::vector<Item*>(items.begin(), items.end()));
        // A refill keeps the direction the user chose.
        if constexpr (Traits::kSorts) SortRows();
        if (RowCount() > 0) ChooseFirstRow();
        sets_->setFocus();
    }

    void SortRows() {
        const int column = m_nSortColumn;
        const bool descending = m_bDescending != 0;
        px::module::reorderRows(list_, *rows_, [column, descending](std::vector<Item*>& items) {
            std::stable_sort(items.begin(), items.end(), [column, descending](const Item* a, const Item* b) {
                return descending ? Traits::Compare(*b, *a, column) < 0 : Traits::Compare(*a, *b, column) < 0;
            });
        });
        RowsToShownSet(true);
        SetChanged();
    }

    void RowsToSet(Set* set, bool order) {
        if (!set) return;
        CObjectList<Item>& items = Traits::Items(*set);
        items.clear();
        for (int r = 0; r < RowCount(); ++r) {
            Item* item = ItemAt(r);
            if (order) item->m_nOrder = r;
            items.push_back(item);
        }
    }
    void RowsToShownSet(bool order) { RowsToSet(shownSet_, order); }

    // A timer that stands in two rows keeps its first; the set must list it once, or
    // freeing the sets would delete it twice.
    void DropRepeatedRows() {
        std::unordered_set<const Item*> seen;
        px::module::takeRows(list_, *rows_, [&seen](const Item* item) { return !seen.insert(item).second; });
        RowsToShownSet(true);
    }

    void SetChanged() { m_bChanged = 1; }

    bool RunDetails(Item& item, bool isNew) {
        TimerDetailsTexts t{Text(c_.detailsOk), Text(c_.detailsCancel), Text(c_.detailsTime),
                            Text(c_.detailsMessage), c_.detailsAction ? Text(c_.detailsAction) : std::string(),
                            Text(c_.detailsHalfway), Text(c_.stop), Text(c_.repeat), Text(c_.chrono)};
        TimerDetailsDialog dlg(c_.detailsLayout, t, MessageLength(), m_nLanguageOffset, this);
        // French puts "Details" first on an existing timer.
        const std::string title = !isNew && m_nLanguageOffset == 1000 ? Text(c_.details) + " " + m_strModeName
                                                                      : m_strModeName + " " + Text(c_.details);
        dlg.setWindowTitle(px::cp1252::toQString(title));
        TimerFields f;
        f.message = item.m_strMessage;
        f.hours = item.m_nHours;
        f.minutes = item.m_nMinutes;
        f.seconds = item.m_nSeconds;
        if constexpr (Traits::kActionPerTimer) f.action = item.m_nActionAtEnd;
        f.halfway = item.m_nHalfwayReminder;
        dlg.SetTimer(f);
        if (!runDetails(dlg)) return false;
        item.m_strMessage = dlg.m_fields.message;
        item.m_nHours = dlg.m_fields.hours;
        item.m_nMinutes = dlg.m_fields.minutes;
        item.m_nSeconds = dlg.m_fields.seconds;
        if constexpr (Traits::kActionPerTimer) item.m_nActionAtEnd = dlg.m_fields.action;
        item.m_nHalfwayReminder = dlg.m_fields.halfway;
        return true;
    }

    bool RunSetName(bool rename, const std::string& preset, std::string* name) {
        TimerSetNameDialog dlg({Text(rename ? c_.nameRename : c_.nameNew), Text(c_.nameOk), Text(c_.nameCancel),
                                Text(c_.nameLabel)},
                               c_.mainHelp, m_nLanguageOffset, this);
        dlg.SetName(preset);
        if (!runSetName(dlg)) return false;
        *name = dlg.m_strName;
        return true;
    }

    void FreeSets() {
        if (!sets_) return;
        if (rows_) rows_->setRows({});
        for (int i = 0; i < sets_->count(); ++i) {
            Set* set = SetAt(i);
            px::DestroyObjects(Traits::Items(*set));
            delete set;
        }
        sets_->clear();
        shownSet_ = nullptr;
    }

    TimerEditorConfig c_;
    std::string m_strDataPath;
    int m_nInstance;
    QMenuBar* menuBar_ = nullptr;
    QToolBar* toolBar_ = nullptr;
    QComboBox* sets_ = nullptr;
    QComboBox* actionCombo_ = nullptr;
    QTreeView* list_ = nullptr;
    px::module::RecordListModel<Item>* rows_ = nullptr;
    QString rowTip_;  // every row's one tool tip
    Set* shownSet_ = nullptr;  // the set whose timers the list shows
};

// The body of a timer editor's entry: the dialog on the data folder and the host's
// instance, its texts in the host's language, ORBISK.INI beside the module that holds
// entry; the host's saved flag is set by a save that worked. Always 1.
template <class Dialog, class Host>
int ShowTimerEditor(const char* dataFolder, Host* host, const void* entry) {
    try {
        Dialog dlg(dataFolder ? dataFolder : "", host ? host->m_nCurrentInstance : 0);
        if (host) {
            dlg.m_pHost = host;
            dlg.m_nLanguageOffset = host->m_nLanguageOffset;
            dlg.m_strModeName = host->m_strCurrentModeName;
            dlg.m_pSavedFlag = &host->m_nSaved;
        }
        dlg.m_strIniFile = moduleFolderOf(entry) + "ORBISK.INI";
        dlg.exec();
    } catch (const std::exception&) {
    }
    return 1;
}

}  // namespace editorcommon
