/*
 * Lets the user turn one add-in on or off as the store's automatic import source and, if wanted,
 * ask for an import as well. Each DoModal clears a flag, so the first show event reads the texts
 * and the current source afresh through init. That step also remembers whether the add-in came
 * from the store's list or is only proposed, and apply compares this with the check box. OK and
 * Import both apply and accept, while Cancel leaves the store as it was.
 */
#include "editorcommon/autoimportdlg.h"

#include <platform/codec.h>
#include <storecommon/store.h>
#include <uikit/dialogunits.h>

#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

#include <memory>

CAutoImportDlg::CAutoImportDlg(const px::family::Variant& variant, QWidget* parent)
    : QDialog(parent), v_(variant) {
    explanation_ = new QLabel(this);
    explanation_->setWordWrap(true);
    explanation_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    check_ = new QCheckBox(this);
    ok_ = new QPushButton(this);
    cancel_ = new QPushButton(this);
    import_ = new QPushButton(this);
    help_ = new QPushButton(this);
    ok_->setDefault(true);

    const uikit::DialogUnits du = uikit::DialogUnits::forWidget(this);
    // The check box's text is one line (its prefix and the source's name): it gets the
    // dialog's whole width.
    du.setClientSize(this, 340, 110);
    du.place(explanation_, 7, 7, 260, 50);
    du.place(check_, 7, 62, 326, 20);
    du.place(import_, 7, 89, 70, 14);
    du.place(ok_, 276, 7, 57, 14);
    du.place(cancel_, 276, 24, 57, 14);
    du.place(help_, 276, 41, 57, 14);

    connect(ok_, &QPushButton::clicked, this, &CAutoImportDlg::OnOK);
    connect(import_, &QPushButton::clicked, this, &CAutoImportDlg::OnImport);
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
    connect(help_, &QPushButton::clicked, this,
            [this] { px::family::showHelp(this, v_.help.autoImport, v_.languageOffset); });
}

int CAutoImportDlg::DoModal() {
    initialised_ = false;
    return exec();
}

void CAutoImportDlg::showEvent(QShowEvent* event) {
    // A further show event in the same run must not call init again, or it would undo the user's
    // tick.
    if (!initialised_) init();
    QDialog::showEvent(event);
}

void CAutoImportDlg::init() {
    initialised_ = true;
    const auto& id = v_.ids;
    setWindowTitle(v_.qtext(id.autoTitle));
    ok_->setText(v_.qtext(id.ok));
    cancel_->setText(v_.qtext(id.cancel));
    help_->setText(v_.qtext(id.help));
    import_->setText(v_.qtext(id.autoImport));
    explanation_->setText(v_.qtext(id.autoExplanation));

    current_ = nullptr;
    CStoreBase* store = v_.store;
    // Only the front of the list counts; a null store, an empty list or a null front entry all
    // lead to the other branch.
    if (store && !store->m_autoImportList.empty() && store->m_autoImportList.front()) {
        current_ = store->m_autoImportList.front();
        check_->setChecked(true);
        initialState_ = 1;
    } else {
        check_->setChecked(false);
        initialState_ = 0;
        // The proposed source comes from the add-ins that can import automatically.
        if (store) {
            const std::string proposed = v_.text(id.autoDefaultSource);
            // The first add-in of that name wins; with no match current_ stays null, and the check
            // box ends up disabled.
            for (CAddInData* addIn : store->m_availableAutoImportAddIns)
                if (addIn && addIn->m_strName == proposed) {
                    current_ = addIn;
                    break;
                }
        }
    }
    const std::string prefix = v_.text(id.autoCheck);
    if (current_) {
        check_->setText(px::cp1252::toQString(prefix + current_->m_strName));
        check_->setEnabled(true);
    } else {
        check_->setText(px::cp1252::toQString(prefix + v_.text(id.noneSelected)));
        check_->setEnabled(false);
    }
}

void CAutoImportDlg::apply() {
    CStoreBase* store = v_.store;
    if (!store || !current_) return;
    const bool checked = check_->isChecked();
    // Only a difference touches the store: state 1 unticked removes, state 0 ticked adds, and the
    // other two pairs change nothing.
    if (initialState_ == 1 && !checked) {
        store->RemoveAutoImportAddIn(current_);
        current_ = nullptr;  // it was the store's and is gone now
        m_nChanged = 1;
    } else if (initialState_ == 0 && checked) {
        // The proposed add-in stays in the list of available ones, so the store is offered a copy
        // of its own.
        auto copy = std::make_unique<CAddInData>(*current_);
        // The store keeps the copy it takes; one it refuses is ours to free.
        if (store->AddAutoImportAddIn(copy.get())) copy.release();
        m_nChanged = 1;
    }
}

void CAutoImportDlg::OnOK() {
    apply();
    accept();
}

void CAutoImportDlg::OnImport() {
    m_nImportRequested = 1;
    apply();
    accept();
}

void CAutoImportDlg::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F1) {
        px::family::showHelp(this, v_.help.autoImport, v_.languageOffset);
        return;
    }
    QDialog::keyPressEvent(event);
}
