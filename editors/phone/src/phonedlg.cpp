#include "phone/phonedlg.h"

#include "phone/contactfamily.h"
#include "phone/contactrules.h"
#include "phone/phonedetailsdlg.h"
#include "phone/phonepictures.h"
#include "phone/phonestrings.h"

#include <corestore/Corestore.h>
#include <editorcommon/addinimport.h>
#include <editorcommon/maindialog.h>
#include <editorcommon/dialogtoolbar.h>
#include <editorcommon/toolpictures.h>
#include <editorcommon/exportsheet.h>
#include <editorcommon/importdatadlg.h>
#include <editorcommon/importsheet.h>
#include <editorcommon/importtypedlg.h>
#include <platform/codec.h>
#include <platform/ini.h>
#include <platform/language.h>
#include <platform/messages.h>
#include <platform/paths.h>
#include <dialbook/PhoneImportItem.h>
#include <storecommon/addin.h>
#include <uikit/controlid.h>
#include <uikit/dialogunits.h>
#include <uikit/reportlist.h>
#include <editorcommon/moduledialog.h>
#include <editorcommon/recordselection.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QToolBar>
#include <QTreeView>

#include <algorithm>
#include <unordered_set>


namespace { namespace PX_UNIT_ID {

// Dialog units of the template.
constexpr int kClientWidth = 420, kClientHeight = 222;
constexpr int kRight = 168;  // left edge of the fields
constexpr int kPhoneTop = 140, kPhoneStep = 17;
constexpr int kNumberLimit = 30;
constexpr int kNameTypingLimit = 255;

// Commands by their menu string.
enum Command : int {
    kNew = 50162, kDelete = 50163, kSave = 50164, kSendAll = 50165, kSendNone = 50166,
    kAutoImport = 50167, kImport = 50168, kExport = 50169, kClose = 50170, kCopy = 50172,
    kPaste = 50173, kHelp = 50175,
};

}}  // namespace

CPhoneDlg::CPhoneDlg(int instance, QWidget* parent)
    : cdxCDynamicDialog(kTemplate, parent, fdAll, flSizeIcon | flAntiFlicker), instance_(instance) {
    iniPath_ = px::paths::withSlash(px::paths::programFolder()) + "ORBISK.INI";
    sortColumn_ = px::ini::getInt(iniPath_, "SortBy", "Contact", 1);
    sortDirection_ = px::ini::getInt(iniPath_, "SortDir", "Contact", 1);
    SetIniFile(iniPath_);
    SetSection("Contacts");

    menuBar_ = new QMenuBar(this);
    toolBar_ = new QToolBar(this);
    toolBar_->setIconSize(QSize(16, 16));
    list_ = new QTreeView(this);
    const QIcon send = phone::PhoneIcon(239), noSend = phone::PhoneIcon(240);
    model_ = new phone::ContactListModel(
        2,
        [send, noSend](const CContact& c, int column, int role) -> QVariant {
            if (column == 0 && role == Qt::DecorationRole) return c.m_nSend ? send : noSend;
            if (column == 1 && role == Qt::DisplayRole) return px::cp1252::toQString(c.m_strDisplayName);
            return {};
        },
        this);
    list_->setModel(model_);
    px::module::setUpRecordView(list_);

    nameLabel_ = new QLabel(this);
    name_ = new phone::GreyEdit(true, this);
    emailLabel_ = new QLabel(this);
    email_ = new phone::GreyEdit(true, this);
    appendEmail_ = new QCheckBox(this);
    addressLabel_ = new QLabel(this);
    address_ = new phone::GreyEdit(false, this);
    appendAddress_ = new QCheckBox(this);
    sendLabel_ = new QLabel(this);
    typeLabel_ = new QLabel(this);
    numberLabel_ = new QLabel(this);
    for (auto& row : phones_) {
        row.send = new QCheckBox(this);
        row.type = new QComboBox(this);
        row.number = new QLineEdit(this);
        row.details = new QPushButton(this);
        row.number->setValidator(new phone::TypingLimit(row.number, PX_UNIT_ID::kNumberLimit));
    }
    import_ = new QPushButton(this);
    name_->SetTypingLimit(PX_UNIT_ID::kNameTypingLimit);

    uikit::setControlId(list_, IDC_LIST);
    uikit::setControlId(name_, IDC_NAME);
    uikit::setControlId(email_, IDC_EMAIL);
    uikit::setControlId(appendEmail_, IDC_APPEND_EMAIL);
    uikit::setControlId(address_, IDC_ADDRESS);
    uikit::setControlId(appendAddress_, IDC_APPEND_ADDRESS);
    for (int i = 0; i < CContact::kPhoneCount; ++i) {
        uikit::setControlId(phones_[i].send, IDC_SEND1 + i);
        uikit::setControlId(phones_[i].type, IDC_TYPE1 + i);
        uikit::setControlId(phones_[i].number, IDC_NUMBER1 + i);
        uikit::setControlId(phones_[i].details, IDC_DETAILS1 + i);
    }
    uikit::setControlId(import_, IDC_IMPORT);

    const uikit::DialogUnits du = uikit::DialogUnits::forWidget(this);
    du.setClientSize(this, PX_UNIT_ID::kClientWidth, PX_UNIT_ID::kClientHeight);
    du.place(list_, 7, 7, 154, 208);
    du.place(nameLabel_, PX_UNIT_ID::kRight, 7, 150, 9);
    du.place(name_, PX_UNIT_ID::kRight, 17, 245, 13);
    du.place(emailLabel_, PX_UNIT_ID::kRight, 35, 150, 9);
    du.place(email_, PX_UNIT_ID::kRight, 45, 150, 13);
    du.place(appendEmail_, PX_UNIT_ID::kRight + 155, 46, 90, 11);
    du.place(addressLabel_, PX_UNIT_ID::kRight, 63, 245, 9);
    du.place(address_, PX_UNIT_ID::kRight, 73, 150, 44);
    du.place(appendAddress_, PX_UNIT_ID::kRight + 155, 74, 90, 11);
    du.place(sendLabel_, PX_UNIT_ID::kRight, 128, 32, 9);
    du.place(typeLabel_, PX_UNIT_ID::kRight + 34, 128, 80, 9);
    du.place(numberLabel_, PX_UNIT_ID::kRight + 118, 128, 80, 9);
    for (int i = 0; i < CContact::kPhoneCount; ++i) {
        const int y = PX_UNIT_ID::kPhoneTop + i * PX_UNIT_ID::kPhoneStep;
        du.place(phones_[i].send, PX_UNIT_ID::kRight + 8, y + 2, 12, 10);
        du.place(phones_[i].type, PX_UNIT_ID::kRight + 34, y, 80, 14);
        du.place(phones_[i].number, PX_UNIT_ID::kRight + 118, y, 80, 13);
        du.place(phones_[i].details, PX_UNIT_ID::kRight + 201, y, 44, 14);
    }
    du.place(import_, PX_UNIT_ID::kRight, 206, 65, 14);
    nameLabel_->setBuddy(name_);
    emailLabel_->setBuddy(email_);
    addressLabel_->setBuddy(address_);
    typeLabel_->setBuddy(phones_[0].type);
    numberLabel_->setBuddy(phones_[0].number);
    sendLabel_->setBuddy(phones_[0].send);

    // Buttons never take Enter: it closes nothing in this dialog.
    for (QPushButton* b : findChildren<QPushButton*>()) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }

    buildMenus();
    px::family::LayoutDialogToolBar(this, menuBar_, toolBar_);

    connect(list_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { selectionChanged(); });
    connect(list_->header(), &QHeaderView::sectionClicked, this, &CPhoneDlg::OnColumnClick);
    connect(list_, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) {
                if (list_->indexAt(p).isValid()) popupMenu(list_->viewport()->mapToGlobal(p));
            });
    list_->viewport()->installEventFilter(this);
    list_->installEventFilter(this);
    connect(name_, &QTextEdit::textChanged, this, [this] { onNameChanged(); });
    connect(email_, &QTextEdit::textChanged, this, [this] { onAppendedTextChanged(true); });
    connect(address_, &QTextEdit::textChanged, this, [this] { onAppendedTextChanged(false); });
    for (phone::GreyEdit* e : {name_, email_, address_})
        connect(e, &phone::GreyEdit::focused, this, [this, e] {
            for (phone::GreyEdit* other : {name_, email_, address_})
                if (other != e) other->CollapseSelection();
        });
    // Leaving the name sorts the contact into its place.
    name_->installEventFilter(this);
    connect(appendEmail_, &QCheckBox::clicked, this, [this] { onAppendClicked(true); });
    connect(appendAddress_, &QCheckBox::clicked, this, [this] { onAppendClicked(false); });
    for (int i = 0; i < CContact::kPhoneCount; ++i) {
        connect(phones_[i].number, &QLineEdit::textChanged, this, [this, i] { onNumberChanged(i); });
        connect(phones_[i].send, &QCheckBox::clicked, this, [this, i] { onSendClicked(i); });
        connect(phones_[i].type, qOverload<int>(&QComboBox::activated), this, [this, i] { onTypeChosen(i); });
        connect(phones_[i].details, &QPushButton::clicked, this, [this, i] { OnDetails(i); });
    }
    connect(import_, &QPushButton::clicked, this, &CPhoneDlg::OnImport);
    // Ctrl+A selects every contact wherever the focus is.
    for (QWidget* w : findChildren<QWidget*>()) w->installEventFilter(this);
}

CPhoneDlg::~CPhoneDlg() {
    if (IsWindow()) CPhoneDlg::DestroyWindow();
    freeRecords();
}

QString CPhoneDlg::qtext(int id) const { return px::cp1252::toQString(text(id)); }
std::string CPhoneDlg::text(int id) const { return phone::PhoneText(id, languageOffset_); }

px::family::Variant CPhoneDlg::variant() {
    return phone::ContactVariant(&store_, languageOffset_, iniPath_, phone::PhoneStrings());
}

void CPhoneDlg::buildMenus() {
    fileMenu_ = menuBar_->addMenu(QString());
    editMenu_ = menuBar_->addMenu(QString());
    helpMenu_ = menuBar_->addMenu(QString());
    auto add = [this](QMenu* menu, int id, std::function<void()> fn, QKeySequence key = {}) {
        return commands_.add(this, menu, id, std::move(fn),
                             key.isEmpty() ? QList<QKeySequence>{} : QList<QKeySequence>{key});
    };
    add(fileMenu_, PX_UNIT_ID::kNew, [this] { OnNew(); }, QKeySequence(Qt::CTRL | Qt::Key_N));
    add(fileMenu_, PX_UNIT_ID::kDelete, [this] { OnDelete(); });
    add(fileMenu_, PX_UNIT_ID::kSave, [this] { OnSave(); }, QKeySequence(Qt::CTRL | Qt::Key_S));
    fileMenu_->addSeparator();
    add(fileMenu_, PX_UNIT_ID::kSendAll, [this] { OnSendAll(); });
    add(fileMenu_, PX_UNIT_ID::kSendNone, [this] { OnSendNone(); });
    fileMenu_->addSeparator();
    add(fileMenu_, PX_UNIT_ID::kAutoImport, [this] { OnAutoImport(); });
    add(fileMenu_, PX_UNIT_ID::kImport, [this] { OnImport(); });
    add(fileMenu_, PX_UNIT_ID::kExport, [this] { OnExport(); });
    fileMenu_->addSeparator();
    QAction* close = fileMenu_->addAction(QString());
    close->setShortcut(QKeySequence(Qt::ALT | Qt::Key_F4));
    connect(close, &QAction::triggered, this, [this] { OnCancel(); });
    commands_.put(PX_UNIT_ID::kClose, close);
    add(editMenu_, PX_UNIT_ID::kCopy, [this] { OnCopy(); });
    add(editMenu_, PX_UNIT_ID::kPaste, [this] { OnPaste(); });
    add(helpMenu_, PX_UNIT_ID::kHelp, [this] { OnHelp(); }, QKeySequence(Qt::Key_F1));
    for (QMenu* m : {fileMenu_, editMenu_, helpMenu_})
        connect(m, &QMenu::aboutToShow, this, [this] { updateCommands(); });

    // The tool bar's buttons: the menu's commands as pictures with tips.
    auto tool = [this](int command, px::family::ToolPicture picture) {
        tools_.emplace_back(command, px::family::AddToolBarButton(toolBar_, Action(command),
                                                                  QIcon(px::family::ToolBarPicture(picture))));
    };
    tool(PX_UNIT_ID::kNew, px::family::ToolPicture::New);
    tool(PX_UNIT_ID::kSave, px::family::ToolPicture::Save);
    toolBar_->addSeparator();
    tool(PX_UNIT_ID::kDelete, px::family::ToolPicture::Delete);
    toolBar_->addSeparator();
    tool(PX_UNIT_ID::kCopy, px::family::ToolPicture::Copy);
    tool(PX_UNIT_ID::kPaste, px::family::ToolPicture::Paste);
    toolBar_->addSeparator();
    tool(PX_UNIT_ID::kHelp, px::family::ToolPicture::Help);

    // In the list only: Delete, Ctrl+C and Ctrl+V.
    listDelete_ = new QAction(list_);
    listDelete_->setShortcut(QKeySequence(Qt::Key_Delete));
    listCopy_ = new QAction(list_);
    listCopy_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_C));
    listPaste_ = new QAction(list_);
    listPaste_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_V));
    for (QAction* a : {listDelete_, listCopy_, listPaste_}) {
        a->setShortcutContext(Qt::WidgetShortcut);
        list_->addAction(a);
    }
    connect(listDelete_, &QAction::triggered, this, &CPhoneDlg::OnDelete);
    connect(listCopy_, &QAction::triggered, this, &CPhoneDlg::OnCopy);
    connect(listPaste_, &QAction::triggered, this, &CPhoneDlg::OnPaste);
}

void CPhoneDlg::applyTexts() {
    fileMenu_->setTitle(qtext(50161));
    editMenu_->setTitle(qtext(50171));
    helpMenu_->setTitle(qtext(50174));
    commands_.setTexts([this](int id) { return qtext(id); });
    setToolTips({{PX_UNIT_ID::kNew, 50078}, {PX_UNIT_ID::kSave, 50121}, {PX_UNIT_ID::kDelete, 50077},
                 {PX_UNIT_ID::kCopy, 50083}, {PX_UNIT_ID::kPaste, 50082}, {PX_UNIT_ID::kHelp, 50087}},
                [this](int id) { return qtext(id); }, -1);
    for (auto& row : phones_) {
        row.type->clear();
        for (int id : phone::kPhoneTypeStrings) row.type->addItem(qtext(id));
        row.details->setText(qtext(50120));
    }
    nameLabel_->setText(qtext(50201));
    emailLabel_->setText(qtext(50203));
    appendEmail_->setText(qtext(50204));
    appendAddress_->setText(qtext(50204));
    import_->setText(qtext(50093));
    sendLabel_->setText(qtext(50206));
    addressLabel_->setText(qtext(50205));
    numberLabel_->setText(qtext(50097));
    typeLabel_->setText(qtext(50207));
    model_->setHeader(0, qtext(50137), qtext(50144));
    model_->setHeader(1, qtext(50150), qtext(50145));
}

bool CPhoneDlg::OnInitDialog() {
    cdxCDynamicDialog::OnInitDialog();
    recordsFreed_ = false;
    languageOffset_ = px::languageOffset(px::skinOf(px::paths::programFolder()));
    // The host's language is the one the program shows; it wins.
    if (m_pHost) languageOffset_ = m_pHost->m_nLanguageOffset;
    applyTexts();

    store_.SetDataPath(m_strDataFolder);
    store_.LoadData(instance_, 1, 0, languageOffset_);

    setWindowTitle(m_pHost ? px::cp1252::toQString(m_pHost->m_strCurrentModeName) : QString());
    QIcon icon(phone::PhoneIcon(145, 16));
    icon.addPixmap(phone::PhoneIcon(145, 32));
    setWindowIcon(icon);

    list_->header()->resizeSection(1, store_.m_nSettingD < 10 ? 215 : store_.m_nSettingD);

    FillList();
    // The Send column grows where its head needs more in the language ("Senden").
    uikit::fitColumns(list_, {store_.m_nSettingC < 10 ? 45 : store_.m_nSettingC});
    nameLimit_ = phone::ContactNameLimit();

    AddSzControl(list_, 1, 1);
    for (QWidget* w : {static_cast<QWidget*>(nameLabel_), static_cast<QWidget*>(name_),
                       static_cast<QWidget*>(emailLabel_), static_cast<QWidget*>(email_),
                       static_cast<QWidget*>(appendEmail_), static_cast<QWidget*>(addressLabel_),
                       static_cast<QWidget*>(address_), static_cast<QWidget*>(appendAddress_),
                       static_cast<QWidget*>(sendLabel_), static_cast<QWidget*>(typeLabel_),
                       static_cast<QWidget*>(numberLabel_), static_cast<QWidget*>(import_)})
        AddSzControl(w, 2, 0);
    for (auto& row : phones_)
        for (QWidget* w : {static_cast<QWidget*>(row.send), static_cast<QWidget*>(row.type),
                           static_cast<QWidget*>(row.number), static_cast<QWidget*>(row.details)})
            AddSzControl(w, 2, 0);

    // The name field comes right after the list in the tab order.
    setTabOrder(list_, name_);
    px::module::centre(this);
    RestoreWindowPosition(GetSection().c_str(), rflMinimized | rflVisibility);
    updateCommands();
    greyMarking();
    modified_ = false;
    return true;
}

void CPhoneDlg::FillList() {
    filling_ = true;
    current_ = nullptr;
    // The store's order is kept for records that sort equal.
    std::vector<CContact*> rows(store_.m_contactList.begin(), store_.m_contactList.end());
    phone::SortContacts(rows, sortColumn_, sortDirection_, languageOffset_);
    model_->setRows(std::move(rows));
    filling_ = false;
    if (model_->rowCount() > 0) {
        SelectRow(0);
    } else {
        clearFields();
    }
    store_.ClearLinks();
    updateCommands();
    greyMarking();
}

void CPhoneDlg::SelectRow(int row) {
    if (row < 0 || row >= model_->rowCount()) return;
    const QModelIndex index = model_->index(row, 0);
    list_->selectionModel()->setCurrentIndex(
        index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    list_->scrollTo(index);
}

std::vector<int> CPhoneDlg::SelectedRows() const {
    return px::module::selectedRows(list_);
}

void CPhoneDlg::enableFields(bool on) {
    for (QWidget* w : {static_cast<QWidget*>(name_), static_cast<QWidget*>(email_),
                       static_cast<QWidget*>(address_), static_cast<QWidget*>(appendEmail_),
                       static_cast<QWidget*>(appendAddress_)})
        w->setEnabled(on);
    for (auto& row : phones_)
        for (QWidget* w : {static_cast<QWidget*>(row.send), static_cast<QWidget*>(row.type),
                           static_cast<QWidget*>(row.number), static_cast<QWidget*>(row.details)})
            w->setEnabled(on);
}

void CPhoneDlg::clearFields() {
    for (phone::GreyEdit* e : {name_, email_, address_}) e->SetRecordText({});
    for (QCheckBox* b : {appendEmail_, appendAddress_}) b->setChecked(false);
    for (auto& row : phones_) {
        row.number->clear();  // no record is current: the change event passes
        row.send->setChecked(false);
        row.type->setCurrentIndex(-1);
    }
    shownName_.clear();
    shownEmail_.clear();
    shownAddress_.clear();
    enableFields(false);
}

void CPhoneDlg::showRecord(CContact* c) {
    enableFields(true);
    shownName_ = c->m_strDisplayName;
    shownEmail_ = c->m_strEmail;
    shownAddress_ = phone::JoinAddress(*c);
    name_->SetRecordText(shownName_);
    email_->SetRecordText(shownEmail_);
    address_->SetRecordText(shownAddress_);
    // What the fields hold now is the yardstick of a change (a field may show a stored
    // text a little differently from its bytes).
    shownName_ = name_->GetRecordText();
    shownEmail_ = email_->GetRecordText();
    shownAddress_ = address_->GetRecordText();
    appendEmail_->setChecked(c->m_nSendEmail != 0);
    appendAddress_->setChecked(c->m_nSendNote != 0);
    if (c->m_strEmail.empty()) {
        appendEmail_->setChecked(false);
        appendEmail_->setEnabled(false);
    }
    if (phone::JoinAddress(*c).empty()) {
        appendAddress_->setChecked(false);
        appendAddress_->setEnabled(false);
    }
    for (int i = 0; i < CContact::kPhoneCount; ++i) {
        PhoneRow& row = phones_[i];
        const CPhoneEntry& p = c->m_phones[i];
        // The number's change event finds the record's own number and passes; the
        // field's typing limit learns the length it holds.
        // A code outside the list leaves the box without a selection.
        row.type->setCurrentIndex(p.m_nType >= 0 && p.m_nType < phone::kPhoneTypeCount ? p.m_nType : -1);
        phone::TypingLimit::SetText(row.number, px::cp1252::toQString(p.m_strNumber));
        row.shownNumber = px::cp1252::fromQString(row.number->text());
        row.shownType = row.type->currentIndex();
        if (p.m_strNumber.empty()) {
            row.send->setChecked(false);
            row.send->setEnabled(false);
        } else {
            row.send->setChecked(p.m_nSend != 0);
            row.send->setEnabled(true);
        }
        row.shownSend = row.send->isChecked();
    }
}

void CPhoneDlg::takeFields(CContact* c) {
    if (!c) return;
    // Only what differs from what was shown goes back, so a stored text the fields show
    // a little differently (line breaks, over-long texts) is saved as it was.
    if (const std::string s = name_->GetRecordText(); s != shownName_) c->m_strDisplayName = s;
    if (const std::string s = email_->GetRecordText(); s != shownEmail_) c->m_strEmail = s;
    if (const std::string s = address_->GetRecordText(); s != shownAddress_) phone::SplitAddress(s, *c);
    if (appendEmail_->isEnabled()) c->m_nSendEmail = appendEmail_->isChecked() ? 1 : 0;
    if (appendAddress_->isEnabled()) c->m_nSendNote = appendAddress_->isChecked() ? 1 : 0;
    for (int i = 0; i < CContact::kPhoneCount; ++i) {
        PhoneRow& row = phones_[i];
        CPhoneEntry& p = c->m_phones[i];
        const std::string number = px::cp1252::fromQString(row.number->text());
        const bool numberChanged = number != row.shownNumber;
        if (numberChanged) p.m_strNumber = number;
        // Without a selection (a stored code outside the list) the code stays.
        if (row.type->currentIndex() >= 0 && row.type->currentIndex() != row.shownType)
            p.m_nType = row.type->currentIndex();
        if (numberChanged || row.send->isChecked() != row.shownSend)
            p.m_nSend = !number.empty() && row.send->isChecked() ? 1 : 0;
    }
}

void CPhoneDlg::takeCurrent() {
    if (current_ && model_->rowOf(current_) >= 0) takeFields(current_);
}

void CPhoneDlg::refresh(CContact* c) { model_->refreshRow(model_->rowOf(c)); }

void CPhoneDlg::selectionChanged() {
    if (filling_) return;
    const std::vector<int> rows = SelectedRows();
    CContact* chosen = rows.size() == 1 ? model_->at(rows[0]) : nullptr;
    if (chosen != current_) {
        takeCurrent();
        current_ = chosen;
        if (chosen) {
            showRecord(chosen);
        } else {
            clearFields();
        }
    }
    updateCommands();
    greyMarking();
}

void CPhoneDlg::updateCommands() {
    const int selected = px::module::selectedRowCount(list_);
    const bool any = model_->rowCount() > 0;
    Action(PX_UNIT_ID::kDelete)->setEnabled(selected >= 1);
    Action(PX_UNIT_ID::kCopy)->setEnabled(selected == 1);
    Action(PX_UNIT_ID::kPaste)->setEnabled(selected == 1 && copied_);
    Action(PX_UNIT_ID::kSendAll)->setEnabled(any);
    Action(PX_UNIT_ID::kSendNone)->setEnabled(any);
    Action(PX_UNIT_ID::kExport)->setEnabled(any);
}

void CPhoneDlg::greyMarking() {
    if (!current_) {
        for (phone::GreyEdit* e : {name_, email_, address_}) e->MarkGrey(-1);
        return;
    }
    const std::string name = name_->GetRecordText();
    const std::string email = email_->GetRecordText();
    name_->MarkGrey(phone::NameGreyStart(name, nameLimit_));
    email_->MarkGrey(phone::EmailGreyStart(name, email));
    address_->MarkGrey(phone::AddressGreyStart(name, email, address_->GetRecordText()));
}

void CPhoneDlg::changeEvent(QEvent* event) {
    cdxCDynamicDialog::changeEvent(event);
    if (event->type() == QEvent::PaletteChange && current_) greyMarking();
}

// ----- field events -----

void CPhoneDlg::onNameChanged() {
    if (sorting_ || name_->Marking() || !current_) return;
    const std::string s = name_->GetRecordText();
    if (s != shownName_) {
        current_->m_strDisplayName = s;
        shownName_ = s;
        refresh(current_);
        setModified();
    }
    greyMarking();
}

// The e-mail and the address: the record takes the text, and the append box follows it
// (checked while there is text, cleared and disabled without).
void CPhoneDlg::onAppendedTextChanged(bool email) {
    phone::GreyEdit* field = email ? email_ : address_;
    if (field->Marking() || !current_) return;
    const std::string s = field->GetRecordText();
    std::string& shown = email ? shownEmail_ : shownAddress_;
    if (s != shown) {
        if (email)
            current_->m_strEmail = s;
        else
            phone::SplitAddress(s, *current_);
        shown = s;
        QCheckBox* box = email ? appendEmail_ : appendAddress_;
        box->setEnabled(!s.empty());
        box->setChecked(!s.empty());
        (email ? current_->m_nSendEmail : current_->m_nSendNote) = s.empty() ? 0 : 1;
        setModified();
    }
    greyMarking();
}

void CPhoneDlg::onAppendClicked(bool email) {
    if (!current_) return;
    QCheckBox* box = email ? appendEmail_ : appendAddress_;
    int& flag = email ? current_->m_nSendEmail : current_->m_nSendNote;
    const int value = box->isChecked() ? 1 : 0;
    if (flag != value) {
        flag = value;
        refresh(current_);
        setModified();
    }
}

void CPhoneDlg::onNumberChanged(int i) {
    if (!current_) return;
    PhoneRow& row = phones_[i];
    const std::string number = px::cp1252::fromQString(row.number->text());
    if (number == current_->m_phones[i].m_strNumber) return;
    current_->m_phones[i].m_strNumber = number;
    row.shownNumber = number;
    sendFollowsNumber(i, number);
    setModified();
}

// A number's send box is checked and enabled while it has a number, cleared and disabled
// without; a number marks the contact to send.
void CPhoneDlg::sendFollowsNumber(int i, const std::string& number) {
    PhoneRow& row = phones_[i];
    row.send->setChecked(!number.empty());
    row.send->setEnabled(!number.empty());
    row.shownSend = row.send->isChecked();
    current_->m_phones[i].m_nSend = number.empty() ? 0 : 1;
    if (!number.empty() && !current_->m_nSend) {
        current_->m_nSend = 1;
        refresh(current_);
    }
}

void CPhoneDlg::onSendClicked(int i) {
    if (!current_) return;
    PhoneRow& row = phones_[i];
    current_->m_phones[i].m_nSend = row.send->isChecked() ? 1 : 0;
    row.shownSend = row.send->isChecked();
    if (row.send->isChecked() && !current_->m_nSend) {
        current_->m_nSend = 1;
        refresh(current_);
    }
    setModified();
}

void CPhoneDlg::onTypeChosen(int i) {
    if (!current_) return;
    PhoneRow& row = phones_[i];
    const int code = row.type->currentIndex();
    if (code < 0 || code == current_->m_phones[i].m_nType) return;
    current_->m_phones[i].m_nType = code;
    row.shownType = code;
    setModified();
}

void CPhoneDlg::OnDetails(int i) {
    if (!current_ || i < 0 || i >= CContact::kPhoneCount) return;
    PhoneRow& row = phones_[i];
    std::string number = px::cp1252::fromQString(row.number->text());
    const int code = row.type->currentIndex() >= 0 ? row.type->currentIndex() : current_->m_phones[i].m_nType;
    CPhoneDetailsDlg dlg(&number, code == 11, this);
    dlg.m_nLanguageOffset = languageOffset_;
    if (dlg.DoModal() != 1) return;
    setModified();
    phone::TypingLimit::SetText(row.number, px::cp1252::toQString(number));  // the number's change event follows
    if (current_) sendFollowsNumber(i, number);
}

// ----- commands -----

void CPhoneDlg::sortRows() {
    std::vector<CContact*> rows = model_->rows();
    phone::SortContacts(rows, sortColumn_, sortDirection_, languageOffset_);
    model_->setRows(std::move(rows));
}

void CPhoneDlg::sortList() {
    sorting_ = true;
    filling_ = true;
    CContact* keep = current_;
    sortRows();
    filling_ = false;
    if (keep) {
        const int row = model_->rowOf(keep);
        const QModelIndex index = model_->index(row, 0);
        list_->selectionModel()->setCurrentIndex(
            index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        list_->scrollTo(index);
    }
    current_ = keep;
    sorting_ = false;
}

void CPhoneDlg::OnColumnClick(int column) {
    if (column != 0 && column != 1) return;
    if (sortColumn_ != column) {
        sortColumn_ = column;
        sortDirection_ = 0;
    } else {
        sortDirection_ = sortDirection_ ? 0 : 1;
    }
    takeCurrent();
    list_->selectionModel()->clearSelection();
    sorting_ = true;
    filling_ = true;
    sortRows();
    filling_ = false;
    sorting_ = false;
    current_ = nullptr;
    selectFirstAfterEdit();
}

// After a sort or a deletion: row 0 selected (no row: the fields cleared), an edit.
void CPhoneDlg::selectFirstAfterEdit() {
    list_->selectionModel()->clearSelection();
    if (model_->rowCount() > 0)
        SelectRow(0);
    else
        clearFields();
    setModified();
    updateCommands();
    greyMarking();
}

void CPhoneDlg::OnNew() {
    takeCurrent();
    sortList();
    auto* c = new CContact;
    c->m_strDisplayName = text(50160);
    c->m_nSend = 1;
    model_->insertRow(0, c);
    list_->selectionModel()->clearSelection();
    SelectRow(0);
    name_->setFocus();
    name_->selectAll();
    setModified();
}

void CPhoneDlg::deleteRows(std::vector<int> rows) {
    std::unordered_set<const CContact*> going;
    for (int row : rows) going.insert(model_->at(row));
    filling_ = true;
    current_ = nullptr;
    // In one step: taking the rows out one by one has the view lay out the rest each time.
    for (CContact* c : px::module::takeRows(list_, *model_, [&going](const CContact* c) { return going.count(c) != 0; }))
        delete c;
    filling_ = false;
}

void CPhoneDlg::OnDelete() {
    takeCurrent();
    const std::vector<int> rows = SelectedRows();
    if (rows.empty()) return;
    if (rows.size() == 1) {
        deleteRows(rows);
        const int count = model_->rowCount();
        if (count == 0) {
            list_->selectionModel()->clearSelection();
            clearFields();
        } else {
            list_->selectionModel()->clearSelection();
            SelectRow(std::min(rows[0], count - 1));
        }
    } else {
        const px::MsgResult answer =
            px::showMessage(text(50152), m_pHost ? m_pHost->m_strCurrentModeName : std::string(),
                            px::MsgButtons::YesNo, px::MsgIcon::Question, this);
        if (answer != px::MsgResult::Yes) return;
        deleteRows(rows);
        selectFirstAfterEdit();
        return;
    }
    setModified();
    updateCommands();
    greyMarking();
}

void CPhoneDlg::linkRows(bool linkList) {
    auto& list = linkList ? store_.m_linkList : store_.m_contactList;
    list.clear();
    for (CContact* c : model_->rows()) list.push_back(c);
}

bool CPhoneDlg::OnSave() {
    takeCurrent();
    sortList();
    // Rows own their records, each once, so the list has no repeated record to drop.
    linkRows(false);
    store_.m_nSettingC = list_->header()->sectionSize(0);
    store_.m_nSettingD = list_->header()->sectionSize(1);
    const int written = store_.SaveData();
    store_.ClearLinks();
    greyMarking();
    return px::family::FinishSave(written, m_pHost, modified_);
}

void CPhoneDlg::OnSendAll() {
    for (CContact* c : model_->rows()) c->m_nSend = 1;
    model_->refreshAll();
    setModified();
}

void CPhoneDlg::OnSendNone() {
    for (CContact* c : model_->rows()) c->m_nSend = 0;
    model_->refreshAll();
    setModified();
}

void CPhoneDlg::ToggleSend(int row) {
    CContact* c = model_->at(row);
    if (!c) return;
    c->m_nSend = c->m_nSend ? 0 : 1;
    model_->refreshRow(row);
    setModified();
}

void CPhoneDlg::OnCopy() {
    copied_.reset();
    const std::vector<int> rows = SelectedRows();
    if (rows.size() == 1) {
        takeCurrent();
        copied_ = std::make_unique<CContact>(*model_->at(rows[0]));
    }
    updateCommands();
}

void CPhoneDlg::OnPaste() {
    const std::vector<int> rows = SelectedRows();
    if (!copied_ || rows.size() != 1) return;
    CContact* c = model_->at(rows[0]);
    *c = *copied_;
    model_->refreshRow(rows[0]);
    if (c == current_) showRecord(c);
    setModified();
    greyMarking();
}

void CPhoneDlg::SelectAllRows() {
    takeCurrent();
    list_->selectAll();
    updateCommands();
}

void CPhoneDlg::OnHelp() { px::module::showHelp(this, kHelpContext, "contacts.html", languageOffset_); }

QMenu* CPhoneDlg::MakePopupMenu() {
    auto* menu = new QMenu(this);
    const std::vector<int> rows = SelectedRows();
    if (rows.size() > 1) {
        connect(menu->addAction(qtext(50139)), &QAction::triggered, this, [this] {
            for (int r : SelectedRows()) model_->at(r)->m_nSend = 1;
            model_->refreshAll();
            setModified();
        });
        connect(menu->addAction(qtext(50151)), &QAction::triggered, this, [this] {
            for (int r : SelectedRows()) model_->at(r)->m_nSend = 0;
            model_->refreshAll();
            setModified();
        });
        menu->addSeparator();
        connect(menu->addAction(qtext(50142)), &QAction::triggered, this, &CPhoneDlg::OnDelete);
    } else if (rows.size() == 1) {
        const int row = rows[0];
        QAction* send = menu->addAction(qtext(50139));
        send->setCheckable(true);
        send->setChecked(model_->at(row)->m_nSend != 0);
        connect(send, &QAction::triggered, this, [this, row] { ToggleSend(row); });
        menu->addSeparator();
        connect(menu->addAction(qtext(50140)), &QAction::triggered, this, &CPhoneDlg::OnCopy);
        QAction* paste = menu->addAction(qtext(50141));
        paste->setEnabled(copied_ != nullptr);
        connect(paste, &QAction::triggered, this, &CPhoneDlg::OnPaste);
        menu->addSeparator();
        connect(menu->addAction(qtext(50142)), &QAction::triggered, this, &CPhoneDlg::OnDelete);
    }
    return menu;
}

void CPhoneDlg::popupMenu(const QPoint& globalPos) {
    QMenu* menu = MakePopupMenu();
    if (!menu->isEmpty()) menu->exec(globalPos);
    delete menu;
}

// ----- the import road -----

void CPhoneDlg::showImported(_PHONE_IMPORT_ITEM* items, int count) {
    phone::ContactImportedItems imported(&store_, items, count, nameLimit_);
    CImportDataDlg dlg(variant(), &imported, this);
    dlg.exec();
    if (dlg.m_nAdded) setModified();
}

void CPhoneDlg::OnImport() {
    if (SelectedRows().size() == 1) {
        takeCurrent();
        refresh(current_);
    }
    linkRows(false);
    const px::family::Variant v = variant();
    CImportTypeDlg chooser(v, this);
    const int choice = chooser.DoModal();
    if (choice < 0) {
        store_.ClearLinks();
        return;
    }
    if (choice > 0) {
        _PHONE_IMPORT_ITEM* items = nullptr;
        int count = 0;
        px::family::AddInImport run;
        {
            px::family::WaitCursor wait;
            run = px::family::importFromAddIn(&store_, choice, px::addin::kContacts, this, &items, &count);
        }
        if (run.result != 0) showImported(items, count);
        if (run.sourceChanged) setModified();
        phone::FreeImportItems(items, count);
        FillList();
    } else {
        phone::ContactImportBuilder builder(v);
        CImportSheet sheet(v, &builder, this);
        if (sheet.DoModal() == CImportSheet::ID_WIZFINISH) {
            int count = 0;
            _PHONE_IMPORT_ITEM* items = builder.Take(&count);
            showImported(items, count);
            phone::FreeImportItems(items, count);
            FillList();
        } else {
            store_.ClearLinks();
        }
    }
    updateCommands();
    greyMarking();
}

void CPhoneDlg::OnExport() {
    takeCurrent();
    linkRows(true);
    const px::family::Variant v = variant();
    phone::ContactExportBuilder builder(v, &store_);
    CExportSheet sheet(v, &builder, this);
    sheet.DoModal();
    store_.ClearLinks();
    updateCommands();
    greyMarking();
}

void CPhoneDlg::OnAutoImport() {
    px::family::RunAutoImport(variant(), this, [this] { setModified(); }, [this] { OnImport(); });
}

// ----- closing -----

bool CPhoneDlg::OnCancel() {
    if (modified_ && !px::family::MayCloseUnsaved(this, text(50037),
                                                  m_pHost ? m_pHost->m_strCurrentModeName : std::string(),
                                                  [this] { return OnSave(); }))
        return false;
    done(QDialog::Rejected);
    return true;
}

void CPhoneDlg::reject() { OnCancel(); }

void CPhoneDlg::freeRecords() {
    if (recordsFreed_) return;
    recordsFreed_ = true;
    copied_.reset();
    current_ = nullptr;
    std::vector<CContact*> rows = model_->rows();
    filling_ = true;
    model_->setRows({});
    filling_ = false;
    for (CContact* c : rows) delete c;
    store_.ClearLinks();
    store_.FreeMemory();
}

bool CPhoneDlg::DestroyWindow() {
    freeRecords();
    px::ini::writeString(iniPath_, "SortBy", "Contact", std::to_string(sortColumn_));
    px::ini::writeString(iniPath_, "SortDir", "Contact", std::to_string(sortDirection_));
    return cdxCDynamicDialog::DestroyWindow();
}

// ----- keys and mouse -----

void CPhoneDlg::resizeEvent(QResizeEvent* event) {
    cdxCDynamicDialog::resizeEvent(event);
    px::family::PlaceDialogToolBar(this, menuBar_, toolBar_);
}

void CPhoneDlg::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        return;
    }
    cdxCDynamicDialog::keyPressEvent(event);
}

bool CPhoneDlg::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type == QEvent::ShortcutOverride || type == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        const bool ctrlA = key->key() == Qt::Key_A && (key->modifiers() & Qt::ControlModifier);
        if (ctrlA) {
            if (type == QEvent::ShortcutOverride) {
                event->accept();  // the key comes to us, not to a field's own select-all
            } else {
                SelectAllRows();
            }
            return true;
        }
        if (type == QEvent::KeyPress && key->key() == Qt::Key_Menu) {
            const QPoint cursor = QCursor::pos();
            if (list_->rect().contains(list_->mapFromGlobal(cursor))) popupMenu(cursor);
            return true;
        }
        if (type == QEvent::KeyPress && watched == list_ && key->key() == Qt::Key_Space &&
            key->modifiers() == Qt::NoModifier) {
            const std::vector<int> rows = SelectedRows();
            if (!rows.empty()) ToggleSend(rows[0]);
            return true;
        }
    }
    if (watched == list_->viewport() && type == QEvent::MouseButtonPress) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        const QPoint at = mouse->position().toPoint();
        const QModelIndex index = list_->indexAt(at);
        if (mouse->button() == Qt::LeftButton && index.isValid() &&
            at.x() - list_->visualRect(model_->index(index.row(), 0)).left() < 17)
            ToggleSend(index.row());
    }
    if (watched == name_ && type == QEvent::FocusOut && current_) {
        // The contact moves to its place under its new name.
        takeCurrent();
        sortList();
        greyMarking();
    }
    return cdxCDynamicDialog::eventFilter(watched, event);
}
