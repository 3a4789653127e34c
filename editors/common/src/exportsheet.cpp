/*
 * Runs a two-page wizard that writes chosen records to a CSV file. Page 1 lists the builder's
 * entries and, on Next, has the builder turn the selected ones into the sheet's m_records; page 2
 * asks for a file name and writes those records on Finish, so it depends on page 1 having been
 * validated. Each page fills its controls just once, which keeps the user's selection and file
 * name when the same sheet is run again.
 */
#include "editorcommon/exportsheet.h"

#include <editorcommon/mapping.h>

#include <platform/codec.h>
#include <platform/paths.h>
#include <uikit/dialogunits.h>

#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <algorithm>
#include <fstream>

namespace { namespace PX_UNIT_ID {

// Both pages: the picture down the left side, the controls to its right.
QLabel* addPicture(QWizardPage* page) {
    auto* picture = new QLabel(page);
    const uikit::DialogUnits du = uikit::DialogUnits::forWidget(page);
    page->setMinimumSize(du.size(330, 150));
    du.place(picture, 0, 2, 64, 144);
    // The picture is drawn to the label's size, so the label has to be placed first.
    picture->setPixmap(px::family::wizardPicture(picture->size()));
    return picture;
}

}}  // namespace

CExportSheet::CExportSheet(const px::family::Variant& variant, px::family::ExportBuilder* builder,
                           QWidget* parent)
    : QWizard(parent), v_(variant), builder_(builder) {
    setWizardStyle(QWizard::ClassicStyle);
    setOption(QWizard::HaveHelpButton, true);
    setWindowTitle(v_.qtext(v_.ids.wizardCaption));
    page1_ = new CExportPage1(this);
    page2_ = new CExportPage2(this);
    addPage(page1_);
    addPage(page2_);
    px::family::setWizardButtonTexts(this, v_);
    connect(this, &QWizard::helpRequested, this,
            [this] { px::family::showHelp(this, v_.help.exportWizard, v_.languageOffset); });
}

int CExportSheet::DoModal() {
    // A wizard stays on its last page when reopened; restarting goes back to page 1 and runs its
    // initializePage.
    restart();
    return exec();
}

// ---- page 1

CExportPage1::CExportPage1(CExportSheet* sheet) : QWizardPage(sheet), sheet_(sheet) {
    const auto& v = sheet->variant();
    setTitle(v.qtext(v.ids.exportTitle));
    group_ = new QGroupBox(this);
    description_ = new QLabel(group_);
    description_->setWordWrap(true);
    description_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label_ = new QLabel(this);
    list_ = new QListWidget(this);
    list_->setSelectionMode(QAbstractItemView::MultiSelection);
    picture_ = PX_UNIT_ID::addPicture(this);
    const uikit::DialogUnits du = uikit::DialogUnits::forWidget(this);
    du.place(group_, 77, 2, 246, 66);
    du.place(description_, 7, 11, 232, 52);
    du.place(label_, 77, 72, 246, 10);
    du.place(list_, 77, 84, 246, 62);
    label_->setBuddy(list_);
}

void CExportPage1::initializePage() {
    const auto& v = sheet_->variant();
    if (!filled_) {
        filled_ = true;
        list_->clear();
        auto entries = sheet_->builder() ? sheet_->builder()->Entries()
                                         : std::vector<px::family::ExportBuilder::Entry>{};
        // A sorted list: alphabetical without regard to case, and so is the export.
        std::stable_sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) {
            return px::cp1252::compareNoCase(a.name, b.name) < 0;
        });
        for (const auto& e : entries) {
            auto* item = new QListWidgetItem(px::cp1252::toQString(e.name), list_);
            // The item holds only the record's address, so the record must stay alive until Build
            // has used it; the const is dropped just to fit a QVariant and comes back in
            // validatePage.
            item->setData(Qt::UserRole, QVariant::fromValue(const_cast<void*>(e.record)));
        }
        label_->setText(v.qtext(v.ids.exportLabel));
        group_->setTitle(v.qtext(v.ids.exportGroup));
        description_->setText(v.qtext(v.ids.exportDescription));
        px::family::ExportBuilder* b = sheet_->builder();
        if (b && b->SingleChoice()) {
            list_->setSelectionMode(QAbstractItemView::SingleSelection);
            // Row 0 is chosen when no entry is the builder's current record.
            int row = 0;
            for (int i = 0; i < list_->count(); ++i)
                if (list_->item(i)->data(Qt::UserRole).value<void*>() == b->Current()) row = i;
            if (list_->count() > 0) list_->setCurrentRow(row);
        } else {
            list_->selectAll();
        }
    }
    // Runs when the wizard starts or restarts, not on Back, since QWizard initialises a page only
    // when it is reached going forward.
    sheet_->FreeCsvRecords();
}

bool CExportPage1::validatePage() {
    const auto& v = sheet_->variant();
    // A lone entry is exported even if the user has deselected it.
    if (list_->count() == 1) list_->item(0)->setSelected(true);
    // Gathered by row, so Build gets the records in the list's sorted order, not in the order of
    // the clicks.
    std::vector<const void*> chosen;
    for (int i = 0; i < list_->count(); ++i)
        if (list_->item(i)->isSelected()) chosen.push_back(list_->item(i)->data(Qt::UserRole).value<void*>());
    // With a single choice an empty selection is passed on to Build instead of being turned down.
    if (chosen.empty() && !sheet_->builder()->SingleChoice()) {
        px::family::message(v, this, v.ids.noSelection, v.ids.exportCaption, px::MsgIcon::Information);
        return false;
    }
    sheet_->m_records = sheet_->builder()->Build(chosen);
    return true;
}

// ---- page 2

CExportPage2::CExportPage2(CExportSheet* sheet) : QWizardPage(sheet), sheet_(sheet) {
    const auto& v = sheet->variant();
    setTitle(v.qtext(v.ids.exportTitle));
    setFinalPage(true);
    label_ = new QLabel(this);
    edit_ = new QLineEdit(this);
    browse_ = new QPushButton(this);
    picture_ = PX_UNIT_ID::addPicture(this);
    const uikit::DialogUnits du = uikit::DialogUnits::forWidget(this);
    du.place(label_, 77, 10, 246, 10);
    du.place(edit_, 77, 24, 180, 13);
    du.place(browse_, 261, 24, 62, 14);
    label_->setBuddy(edit_);
    connect(browse_, &QPushButton::clicked, this, &CExportPage2::OnBrowse);
}

void CExportPage2::initializePage() {
    if (filled_) return;
    filled_ = true;
    const auto& v = sheet_->variant();
    std::string name = v.exportFile ? *v.exportFile : std::string();
    // A remembered file name wins over the default; the default's text is in code page 1252 and
    // has to become UTF-8 before it is joined to the folder.
    if (name.empty()) name = px::paths::personalFolder() + px::cp1252::toUtf8(v.text(v.ids.defaultFile));
    edit_->setText(QString::fromStdString(name));
    browse_->setText(v.qtext(v.ids.browse));
    label_->setText(v.qtext(v.ids.saveAs));
}

void CExportPage2::OnBrowse() {
    const std::string current = edit_->text().toStdString();
    // Either slash counts: "/home/a/list.csv" opens the dialog in "/home/a", a bare "list.csv"
    // names no folder.
    const auto slash = current.find_last_of("/\\");
    const QString folder =
        slash == std::string::npos ? QString() : QString::fromStdString(current.substr(0, slash));
    QFileDialog dialog(this, QString(), folder,
                       QStringLiteral("CSV Files (*.csv);;Text Files (*.txt)"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QStringLiteral("csv"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
    edit_->setText(dialog.selectedFiles().front());
}

bool CExportPage2::validatePage() {
    const auto& v = sheet_->variant();
    const std::string name = px::csvmap::trimmed(edit_->text().toStdString());
    edit_->setText(QString::fromStdString(name));
    // Being able to open the file for reading is the test for an existing one; a directory may
    // open too on some systems, so it is ruled out first.
    if (!name.empty() && !px::paths::isDirectory(name) && std::ifstream(name)) {
        if (px::family::message(v, this, v.ids.overwrite, v.ids.overwriteCaption, px::MsgIcon::Question,
                                px::MsgButtons::YesNo) != px::MsgResult::Yes)
            return false;
    }
    px::family::WaitCursor wait;
    // Written whole through a temporary file: a failure keeps the old file as it was.
    if (name.empty() || !px::csv::writeFile(name, sheet_->m_records)) {
        // An empty name lands here too, without a write being tried; returning false keeps the
        // wizard open for another name.
        px::family::message(v, this, v.ids.writeError, v.ids.exportCaption, px::MsgIcon::Warning);
        return false;
    }
    // Kept only after a successful write, so a name that failed is not proposed by a later sheet.
    if (v.exportFile) *v.exportFile = name;
    return true;
}

void CExportSheet::showEvent(QShowEvent* event) {
    px::family::fitWizardButtons(this);
    QWizard::showEvent(event);
}
