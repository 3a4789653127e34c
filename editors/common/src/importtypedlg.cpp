/*
 * Lets the user pick an import source, either CSV or one of the store's add-ins. The constructor
 * lays out controls without texts; DoModal resets initialised_, and the show event then runs init,
 * which fills in texts and rows and selects the row remembered in the ini file. The row number
 * ties the steps together: CSV is row 0, add-ins follow, and OnOK both saves the selected row and
 * returns it as the dialog result, with -1 standing for no choice.
 */
#include "editorcommon/importtypedlg.h"

#include <platform/codec.h>
#include <platform/ini.h>
#include <storecommon/store.h>
#include <uikit/dialogunits.h>

#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

CImportTypeDlg::CImportTypeDlg(const px::family::Variant& variant, QWidget* parent)
    : QDialog(parent), v_(variant) {
    prompt_ = new QLabel(this);
    list_ = new QListWidget(this);
    descriptionLabel_ = new QLabel(this);
    description_ = new QLabel(this);
    description_->setWordWrap(true);
    description_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    description_->setFrameShape(QFrame::StyledPanel);
    ok_ = new QPushButton(this);
    cancel_ = new QPushButton(this);
    help_ = new QPushButton(this);
    ok_->setDefault(true);

    const uikit::DialogUnits du = uikit::DialogUnits::forWidget(this);
    du.setClientSize(this, 250, 170);
    du.place(prompt_, 7, 7, 180, 10);
    du.place(list_, 7, 19, 180, 60);
    du.place(descriptionLabel_, 7, 85, 180, 10);
    du.place(description_, 7, 97, 236, 66);
    du.place(ok_, 193, 7, 50, 14);
    du.place(cancel_, 193, 24, 50, 14);
    du.place(help_, 193, 41, 50, 14);

    connect(list_, &QListWidget::currentRowChanged, this, [this] { OnSelChangeSource(); });
    connect(ok_, &QPushButton::clicked, this, &CImportTypeDlg::OnOK);
    // QDialog's own rejected result is 0, which here would read as row 0, the CSV source, so
    // cancelling has to end with -1.
    connect(cancel_, &QPushButton::clicked, this, [this] { done(-1); });
    connect(help_, &QPushButton::clicked, this, &CImportTypeDlg::OnHelp);
}

int CImportTypeDlg::DoModal() {
    // Each run refills the list, so add-ins that changed since the last run show up. Within one
    // run the flag keeps a repeated show event from resetting the user's selection.
    initialised_ = false;
    return exec();
}

void CImportTypeDlg::showEvent(QShowEvent* event) {
    if (!initialised_) init();
    QDialog::showEvent(event);
}

void CImportTypeDlg::FillAddInList() {
    const std::string key = px::family::importKey(v_.dataType);
    if (key.empty() || !v_.store) return;
    for (CAddInData* addIn : v_.store->m_availableAddIns) {
        if (!addIn) continue;
        // The count is taken before the item is added, so it equals the row the add-in is about to
        // get: with CSV in row 0, the first add-in gets 1.
        addIn->m_nIndex = list_->count();
        list_->addItem(px::cp1252::toQString(addIn->m_strName));
    }
}

void CImportTypeDlg::init() {
    initialised_ = true;
    const auto& id = v_.ids;
    list_->clear();
    list_->addItem(v_.qtext(id.csvSource));
    FillAddInList();
    const std::string key = px::family::importKey(v_.dataType);
    // Without a key nothing can be remembered, so CSV is preselected, as it also is when the ini
    // file has no entry.
    const int remembered = key.empty() ? 0 : px::ini::getInt(v_.iniPath, "Import", key, 0);
    setWindowTitle(v_.qtext(id.chooserTitle));
    prompt_->setText(v_.qtext(id.chooserPrompt));
    descriptionLabel_->setText(v_.qtext(id.chooserDescription));
    ok_->setText(v_.qtext(id.ok));
    cancel_->setText(v_.qtext(id.cancel));
    help_->setText(v_.qtext(id.help));
    // The saved row may no longer exist: a remembered 3 with only rows 0 to 2 left selects nothing
    // rather than a wrong source.
    if (remembered >= 0 && remembered < list_->count()) list_->setCurrentRow(remembered);
    else list_->setCurrentRow(-1);
    OnSelChangeSource();
}

void CImportTypeDlg::OnSelChangeSource() {
    const int row = list_->currentRow();
    // A row can be current without being selected, for instance when the list merely gains focus,
    // and then the description stays as it is.
    if (row < 0 || !list_->item(row) || !list_->item(row)->isSelected()) return;
    if (row == 0) {
        description_->setText(v_.qtext(v_.ids.csvDescription));
        return;
    }
    // CSV takes row 0, so add-in entries are read one lower: row 1 shows the description of entry
    // 0.
    if (v_.store && row - 1 < static_cast<int>(v_.store->m_availableAddIns.size())) {
        const CAddInData* addIn = v_.store->m_availableAddIns[static_cast<std::size_t>(row - 1)];
        if (addIn) description_->setText(px::cp1252::toQString(addIn->m_strDescription));
    }
}

void CImportTypeDlg::OnOK() {
    const auto selected = list_->selectedItems();
    // OK with nothing selected gives -1, the same result as cancelling, but it is also saved, so
    // the next run opens with no row selected.
    const int index = selected.isEmpty() ? -1 : list_->row(selected.front());
    const std::string key = px::family::importKey(v_.dataType);
    if (!key.empty()) px::ini::writeString(v_.iniPath, "Import", key, std::to_string(index));
    done(index);
}

void CImportTypeDlg::OnHelp() { px::family::showHelp(this, v_.help.chooser, v_.languageOffset); }

void CImportTypeDlg::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F1) {
        OnHelp();
        return;
    }
    QDialog::keyPressEvent(event);
}

// Escape and the window's close button arrive here, so they give the same -1 as the cancel button.
void CImportTypeDlg::reject() { done(-1); }
