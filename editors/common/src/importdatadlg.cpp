#include "editorcommon/importdatadlg.h"
#include <editorcommon/recordselection.h>

#include <platform/codec.h>
#include <uikit/dialogunits.h>
#include <uikit/mnemonic.h>
#include <uikit/reportlist.h>

#include <QHeaderView>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QTimer>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

CImportDataDlg::CImportDataDlg(const px::family::Variant& variant, px::family::ImportedItems* items,
                               QWidget* parent)
    : cdxCDynamicDialog(117, parent, fdAll, flSizeIcon | flAntiFlicker), v_(variant), items_(items) {
    SetIniFile(v_.iniPath);
    SetSection(v_.dataSection);
    tab_ = new QTabBar(this);
    list_ = new CColorListView(this);
    // A row's cells are made when the view asks for them: most of tens of thousands of
    // rows are never drawn.
    const auto columns = items_ ? items_->Columns() : std::vector<px::family::ImportedItems::Column>{};
    model_ = new px::module::RecordListModel<Row>(
        std::max(1, static_cast<int>(columns.size())),
        [this](const Row& row, int column, int role) {
            if (role == Qt::DecorationRole)
                return column == 0 && row.picture >= 0 ? QVariant(icon(row.picture)) : QVariant();
            if (role != Qt::DisplayRole && role != Qt::EditRole) return QVariant();
            if (column == 0) return QVariant(row.text.empty() ? none_ : px::cp1252::toQString(row.text));
            const auto cell = static_cast<std::size_t>(column - 1);
            return cell < row.cells.size() ? QVariant(px::cp1252::toQString(row.cells[cell])) : QVariant();
        },
        list_);
    list_->setModel(model_);
    add_ = new QPushButton(this);
    help_ = new QPushButton(this);
    close_ = new QPushButton(this);
    instruction_ = new QLabel(this);
    note_ = new QLabel(this);
    instruction_->setWordWrap(true);
    note_->setWordWrap(true);
    add_->setDefault(true);
    add_->setAutoDefault(true);

    // A form's lines above the list make the dialog as much taller; its second button
    // sits under Add to Mode.
    const int factCount = items_ ? static_cast<int>(items_->Facts().size()) : 0;
    const int extra = factCount * 13 + (items_ && items_->DetailsButton() && factCount == 0 ? 11 : 0);
    const uikit::DialogUnits du = uikit::DialogUnits::forWidget(this);
    du.setClientSize(this, 300, 200 + extra);
    du.place(instruction_, 7, 7, 190, 18);
    du.place(add_, 200, 7, 93, 14);
    if (items_ && items_->DetailsButton()) {
        details_ = new QPushButton(this);
        du.place(details_, 200, 24, 93, 14);
        connect(details_, &QPushButton::clicked, this, &CImportDataDlg::OnDetails);
    }
    for (int n = 0; n < factCount; ++n) {
        auto* label = new QLabel(this);
        auto* value = new QLabel(this);
        value->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
        value->setTextFormat(Qt::PlainText);
        du.place(label, 7, 29 + n * 13, 80, 8);
        du.place(value, 90, 27 + n * 13, 103, 12);
        facts_.emplace_back(label, value);
    }
    du.place(tab_, 7, 28 + extra, 286, 14);
    du.place(list_, 7, 42 + extra, 286, 130);
    du.place(note_, 7, 176 + extra, 170, 21);
    du.place(help_, 180, 179 + extra, 55, 14);
    du.place(close_, 238, 179 + extra, 55, 14);

    connect(add_, &QPushButton::clicked, this, &CImportDataDlg::OnOK);
    connect(close_, &QPushButton::clicked, this, [this] { done(1); });
    connect(list_, &QAbstractItemView::doubleClicked, this, [this] {
        if (details_) OnDetails();
    });
    connect(help_, &QPushButton::clicked, this,
            [this] { px::family::showHelp(this, v_.help.importedData, v_.languageOffset); });
    // A click (not a keyboard move) decides whether Add to Mode can be pressed.
    list_->viewport()->installEventFilter(this);
    // Ctrl+A is caught before the list selects by itself, so Add to Mode follows it.
    list_->installEventFilter(this);
}

CImportDataDlg::~CImportDataDlg() {
    // The list lays its rows out once more as the dialog hides: none point at the rows
    // that go before it.
    model_->setRows({});
}

bool CImportDataDlg::OnInitDialog() {
    cdxCDynamicDialog::OnInitDialog();
    const auto& id = v_.ids;
    setWindowTitle(v_.qtext(id.dataTitle));
    while (tab_->count()) tab_->removeTab(0);
    tab_->addTab(v_.qtext(id.dataTab));
    add_->setText(v_.qtext(id.addToMode));
    help_->setText(v_.qtext(id.help));
    close_->setText(v_.qtext(id.close));
    note_->setText(v_.qtext(id.redNote));
    instruction_->setText(v_.qtext(id.instruction));
    if (details_) details_->setText(v_.qtext(items_->DetailsButton()));
    if (items_) {
        const auto facts = items_->Facts();
        for (std::size_t n = 0; n < facts.size() && n < facts_.size(); ++n) {
            // The value beside a label takes no focus, so the label's mnemonic has nothing to
            // hand it to: the text shows without its '&'.
            facts_[n].first->setText(uikit::withoutMnemonic(v_.qtext(facts[n].labelId)));
            facts_[n].second->setText(px::cp1252::toQString(facts[n].value));
        }
        note_->setVisible(items_->NoteShown());
    }

    model_->setRows({});
    rows_.clear();
    const auto columns = items_ ? items_->Columns() : std::vector<px::family::ImportedItems::Column>{};
    if (columns.empty()) {
        model_->setHeader(0, v_.qtext(id.nameHeading));
        list_->setColumnWidth(0, items_ ? items_->NameWidth() : 430);
    } else {
        for (int c = 0; c < static_cast<int>(columns.size()); ++c)
            model_->setHeader(c, v_.qtext(columns[static_cast<std::size_t>(c)].stringId));
        // A column is at least as wide as its head in the language shown.
        for (int c = 0; c < static_cast<int>(columns.size()); ++c)
            list_->setColumnWidth(c, std::max(columns[c].width, list_->header()->sectionSizeHint(c)));
    }
    list_->SetTruncationLimit(items_ ? items_->LimitColumn() : 0, items_ ? items_->Limit() : 0);

    none_ = v_.qtext(id.none);
    if (items_) {
        rows_ = items_->Rows();
        // Each row's key upper-cased once, not once a comparison.
        std::vector<std::string> keys;
        keys.reserve(rows_.size());
        for (const auto& row : rows_) keys.push_back(px::cp1252::upper(row.sortKey));
        std::vector<std::size_t> order(rows_.size());
        for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
        std::stable_sort(order.begin(), order.end(), [&keys](std::size_t a, std::size_t b) { return keys[a] < keys[b]; });
        std::vector<Row*> shown;
        shown.reserve(order.size());
        for (std::size_t i : order) shown.push_back(&rows_[i]);
        model_->setRows(std::move(shown));
    }
    if (!columns.empty()) {
        // Rows too: each column as wide as its head and rows need in the language shown.
        std::vector<int> widths;
        for (int c = 0; c < static_cast<int>(columns.size()); ++c) widths.push_back(list_->columnWidth(c));
        uikit::fitColumns(list_, widths);
    }

    AddSzControl(tab_, 1, 1);
    AddSzControl(add_, 2, 0);
    if (details_) AddSzControl(details_, 2, 0);
    AddSzControl(list_, 1, 1);
    AddSzControl(help_, 2, 2);
    AddSzControl(note_, 0, 2);
    AddSzControl(close_, 2, 2);
    RestoreWindowPosition(GetSection().c_str(), rflMinimized | rflVisibility);
    add_->setEnabled(false);
    if (details_) details_->setEnabled(false);
    return true;
}

void CImportDataDlg::OnOK() {
    px::family::WaitCursor wait;
    // Rows in list order; the selection is read before any row goes.
    const std::vector<char> flags = px::module::selectedFlags(list_);
    std::vector<int> indexes;
    for (std::size_t r = 0; r < flags.size(); ++r)
        if (flags[r]) indexes.push_back(model_->at(static_cast<int>(r))->item);
    if (items_ && !indexes.empty()) items_->AddAll(indexes);
    if (!indexes.empty()) m_nAdded = 1;
    std::vector<char> chosen(rows_.size());
    for (std::size_t r = 0; r < flags.size(); ++r)
        if (flags[r]) chosen[static_cast<std::size_t>(model_->at(static_cast<int>(r)) - rows_.data())] = 1;
    px::module::takeRows(list_, *model_,
                         [this, &chosen](const Row* row) { return chosen[static_cast<std::size_t>(row - rows_.data())] != 0; });
    updateAdd();
}

void CImportDataDlg::OnSelectAll() {
    list_->selectAll();
    list_->setFocus();
    updateAdd();
}

void CImportDataDlg::OnDetails() {
    const std::vector<int> rows = px::module::selectedRows(list_);
    if (rows.size() != 1 || !items_) return;
    items_->ShowDetails(model_->at(rows.front())->item, this);
    updateAdd();
}

QIcon CImportDataDlg::icon(int picture) {
    auto at = icons_.find(picture);
    if (at == icons_.end()) at = icons_.emplace(picture, QIcon(items_ ? items_->Picture(picture) : QPixmap())).first;
    return at->second;
}

QString CImportDataDlg::FactValue(int n) const {
    return n >= 0 && n < static_cast<int>(facts_.size()) ? facts_[static_cast<std::size_t>(n)].second->text() : QString();
}

void CImportDataDlg::updateAdd() {
    const int selected = px::module::selectedRowCount(list_);
    add_->setEnabled(selected > 0);
    if (details_) details_->setEnabled(selected == 1);
}

void CImportDataDlg::reject() { done(1); }

bool CImportDataDlg::eventFilter(QObject* watched, QEvent* event) {
    if (watched == list_->viewport() && event->type() == QEvent::MouseButtonRelease) {
        updateAdd();
        // A click on a row that was already selected among others selects it alone only
        // when the list sees the release, after this.
        QTimer::singleShot(0, this, [this] { updateAdd(); });
    }
    if (watched == list_ && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_A && (key->modifiers() & Qt::ControlModifier)) {
            OnSelectAll();
            return true;
        }
    }
    return cdxCDynamicDialog::eventFilter(watched, event);
}

void CImportDataDlg::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_A && (event->modifiers() & Qt::ControlModifier)) {
        OnSelectAll();
        return;
    }
    if (event->key() == Qt::Key_F1) {
        px::family::showHelp(this, v_.help.importedData, v_.languageOffset);
        return;
    }
    cdxCDynamicDialog::keyPressEvent(event);
}
