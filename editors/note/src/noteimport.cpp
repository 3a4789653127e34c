/*
 * Runs the wizard that brings notes into the store from a CSV file, an old note file or an add-in.
 * The row picked on the source page decides the way: row 0 goes on to the shared file page, row 1
 * to the legacy page, and a later row runs its add-in at once and closes the wizard. The legacy
 * page and the add-in path write to the store directly, set m_nStoreChanged when notes came in,
 * and record the row as the last source.
 */
#include "note/noteimport.h"

#include <platform/codec.h>
#include <platform/paths.h>
#include <notestore/NoteImportItem.h>
#include <storecommon/addin.h>
#include <uikit/controlid.h>
#include <uikit/dialogunits.h>
#include <editorcommon/addinimport.h>

#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include <fstream>

namespace { namespace PX_UNIT_ID {

// Directories are ruled out by a test of their own, because on Linux opening one as a stream can
// succeed.
bool opensForReading(const std::string& path) {
    return !path.empty() && !px::paths::isDirectory(path) && static_cast<bool>(std::ifstream(path));
}

// "Name (*.a)|*.a|..." as a Qt file dialog filter.
QString qtFilter(const std::string& windowsFilter) {
    // Takes the parts in pairs and keeps the name, since Qt reads the pattern from its
    // parentheses: "Data (*.dat)|*.dat|All (*.*)|*.*|" becomes "Data (*.dat);;All (*.*)". A last
    // part without a partner is dropped.
    QStringList parts = px::cp1252::toQString(windowsFilter).split(QLatin1Char('|'), Qt::SkipEmptyParts);
    QStringList out;
    for (int i = 0; i + 1 < parts.size(); i += 2) out << parts[i];
    return out.join(QStringLiteral(";;"));
}

}}  // namespace

CNoteImportSheet::CNoteImportSheet(const px::family::Variant& variant, note::NoteImportBuilder* builder,
                                   CNotestore* store, int instance, QWidget* parent)
    : CImportSheet(variant, builder, parent), store_(store), instance_(instance) {
    page1_ = new CNoteImportPage1(this);
    page4_ = new CNoteImportPage4(this);
    setPage(kSourcePage, page1_);
    setPage(kLegacyPage, page4_);
    // Set explicitly, since QWizard would otherwise start at the page with the lowest id.
    setStartId(kSourcePage);
    px::family::setWizardButtonTexts(this, variant);
}

// ---- source page

CNoteImportPage1::CNoteImportPage1(CNoteImportSheet* sheet) : QWizardPage(sheet), sheet_(sheet) {
    const auto& v = sheet->variant();
    setTitle(v.qtext(50059));
    prompt_ = new QLabel(this);
    list_ = new QListWidget(this);
    descriptionLabel_ = new QLabel(this);
    description_ = new QLabel(this);
    description_->setWordWrap(true);
    description_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    const uikit::DialogUnits du = uikit::DialogUnits::forWidget(this);
    setMinimumSize(du.size(250, 150));
    du.place(prompt_, 7, 7, 236, 10);
    du.place(list_, 7, 19, 236, 50);
    du.place(descriptionLabel_, 7, 74, 236, 10);
    du.place(description_, 7, 86, 236, 60);
    prompt_->setBuddy(list_);
    connect(list_, &QListWidget::currentRowChanged, this, [this] { OnSelChange(); });
    connect(list_, &QListWidget::itemDoubleClicked, this, [this] { sheet_->next(); });
}

void CNoteImportPage1::initializePage() {
    const auto& v = sheet_->variant();
    prompt_->setText(v.qtext(50027));
    descriptionLabel_->setText(v.qtext(50068));
    list_->clear();
    list_->addItem(v.qtext(note::kCsvFileEntry));
    list_->addItem(v.qtext(note::kLegacyFileEntry));
    // Rows 0 and 1 are the two file entries, so the first add-in gets 2. A null add-in takes
    // neither a row nor a number, which keeps m_nIndex equal to the list row.
    int position = 2;
    for (CAddInData* a : sheet_->Store()->m_availableAddIns) {
        if (!a) continue;
        a->m_nIndex = position++;
        list_->addItem(px::cp1252::toQString(a->m_strName));
    }
    list_->setCurrentRow(0);
    OnSelChange();
}

void CNoteImportPage1::OnSelChange() {
    const auto& v = sheet_->variant();
    const int row = list_->currentRow();
    if (row == 0) description_->setText(v.qtext(50076));
    else if (row == 1) description_->setText(v.qtext(50077));
    else if (CAddInData* a = px::family::chosenAddIn(sheet_->Store(), row - 1))
        description_->setText(px::cp1252::toQString(a->m_strDescription));
    else description_->clear();
}

// Add-in rows answer the file page too. They do not get there, because validatePage returns false
// for them, but a next page keeps the wizard from treating this one as its last.
int CNoteImportPage1::nextId() const {
    return list_->currentRow() == 1 ? CNoteImportSheet::kLegacyPage : CImportSheet::kFilePage;
}

// The file rows just let the wizard move on, and no selection (-1) holds it here. An add-in row
// does the whole import now and closes the sheet as accepted even when nothing came in;
// m_nStoreChanged is what tells the two results apart.
bool CNoteImportPage1::validatePage() {
    const int row = list_->currentRow();
    if (row < 2) return row >= 0;
    CNotestore* store = sheet_->Store();
    if (CAddInData* a = px::family::chosenAddIn(store, row - 1)) {
        // Null and 0 to begin with, so that FreeNoteItems gets an empty list if the add-in hands
        // out nothing.
        _NOTE_IMPORT_ITEM* items = nullptr;
        int count = 0;
        int automatic = 0;
        px::family::WaitCursor wait;
        if (px::addin::callImport(*a, px::addin::kNotes, sheet_->Instance(), &items, &count, &automatic) &&
            count > 0) {
            store->AddImportData(items, count, 0);
            sheet_->m_nStoreChanged = 1;
        }
        // The store copied what it kept: the texts, keys and array are ours to free.
        note::FreeNoteItems(items, count);
        note::LastSourceSetting(*store) = row;
    }
    // Ends the wizard as Finish would, with no items for the review.
    sheet_->QDialog::done(QDialog::Accepted);
    // False keeps QWizard from going on to the file page after the sheet has closed.
    return false;
}

// ---- legacy page

CNoteImportPage4::CNoteImportPage4(CNoteImportSheet* sheet) : QWizardPage(sheet), sheet_(sheet) {
    const auto& v = sheet->variant();
    setTitle(v.qtext(50059));
    // Makes the wizard offer Finish here, even if a page with a higher id exists.
    setFinalPage(true);
    select_ = new QRadioButton(this);
    found_ = new QListWidget(this);
    specify_ = new QRadioButton(this);
    edit_ = new QLineEdit(this);
    browse_ = new QPushButton(this);
    uikit::setControlId(select_, 133);
    uikit::setControlId(specify_, 134);
    const uikit::DialogUnits du = uikit::DialogUnits::forWidget(this);
    setMinimumSize(du.size(250, 120));
    du.place(select_, 7, 7, 236, 10);
    du.place(found_, 17, 20, 226, 50);
    du.place(specify_, 7, 76, 236, 10);
    du.place(edit_, 17, 89, 160, 13);
    du.place(browse_, 181, 89, 62, 14);
    // One connection is enough: the two radio buttons share a parent and exclude each other, so a
    // change of either toggles select_.
    connect(select_, &QRadioButton::toggled, this, [this] { OnRadio(); });
    connect(browse_, &QPushButton::clicked, this, &CNoteImportPage4::OnBrowse);
}

void CNoteImportPage4::initializePage() {
    const auto& v = sheet_->variant();
    CNotestore* store = sheet_->Store();
    select_->setText(v.qtext(50033));
    specify_->setText(v.qtext(50034));
    browse_->setText(v.qtext(50035));
    // The last file imported through this page, whether it was typed or picked from the list, as
    // validatePage stores both.
    edit_->setText(QString::fromStdString(note::LegacyFileSetting(*store)));
    found_->clear();
    for (const std::string& f : note::FindLegacyFiles(note::CurrentLegacySearch()))
        found_->addItem(QString::fromStdString(f));
    if (found_->count() > 0) found_->setCurrentRow(0);
    (note::LegacyChoiceSetting(*store) ? specify_ : select_)->setChecked(true);
    // Called directly as well, because setChecked sends no signal when the button was already
    // checked.
    OnRadio();
}

void CNoteImportPage4::OnRadio() {
    const bool select = select_->isChecked();
    found_->setEnabled(select);
    edit_->setEnabled(!select);
    browse_->setEnabled(!select);
}

void CNoteImportPage4::OnBrowse() {
    const std::string current = edit_->text().toStdString();
    QFileDialog dialog(this, QString(), QString::fromStdString(px::paths::parent(current)),
                       PX_UNIT_ID::qtFilter(sheet_->variant().text(50014)));
    dialog.setFileMode(QFileDialog::ExistingFile);
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
        edit_->setText(dialog.selectedFiles().front());
}

// The checks run from cheap to costly: no path, a path that does not open, then the import, where
// a negative count and a count of zero have separate messages. Settings are written after all of
// them, so a refused attempt leaves the remembered choice and path alone.
bool CNoteImportPage4::validatePage() {
    const auto& v = sheet_->variant();
    CNotestore* store = sheet_->Store();
    const bool typed = specify_->isChecked();
    std::string path;
    if (typed) path = edit_->text().trimmed().toStdString();
    else if (found_->currentItem()) path = found_->currentItem()->text().toStdString();
    auto refuse = [&](int id) {
        px::family::message(v, this, id, 50019, px::MsgIcon::Warning);
        return false;
    };
    if (path.empty()) return refuse(50025);
    if (!PX_UNIT_ID::opensForReading(path)) return refuse(50020);
    int count;
    {
        // The block ends the wait cursor before refuse can open a message.
        px::family::WaitCursor wait;
        count = store->ImportDatFile(path);
    }
    if (count < 0) return refuse(50021);
    if (count == 0) return refuse(50023);
    sheet_->m_nStoreChanged = 1;
    note::LegacyChoiceSetting(*store) = typed ? 1 : 0;
    note::LegacyFileSetting(*store) = path;
    // 1 is the row of the legacy entry in the source page's list.
    note::LastSourceSetting(*store) = 1;
    return true;
}
