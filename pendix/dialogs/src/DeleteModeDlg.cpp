/*
 * Asks whether a mode and its data should be deleted: the constructor lays out the controls,
 * OnInitDialog fills them with texts in the chosen language before each opening, and either button
 * records the check box and ends the dialog with kYes or kNo.
 */
#include "dialogs/DeleteModeDlg.h"

#include <platform/codec.h>

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>


CDeleteModeDlg::CDeleteModeDlg(QWidget* parent) : DialogBase(kTemplate, parent) {
    const dialogs::TemplateBuilder t(this);
    t.size(250, 94);
    t.label(1046, 7, 7, 236, 40)->setWordWrap(true);
    t.check(1047, 7, 52, 200, 10);
    auto* yes = t.button(dialogs::IDYES, 70, 72, 50, 14, true);
    auto* no = t.button(dialogs::IDCANCEL, 130, 72, 50, 14);
    connect(yes, &QPushButton::clicked, this, [this] { OnYes(); });
    connect(no, &QPushButton::clicked, this, [this] { OnCancel(); });
}

bool CDeleteModeDlg::OnInitDialog() {
    const int off = m_nLanguageOffset;
    m_strMessage = dialogs::text(50101, off);
    // A trailing line break of the message would only add an empty line.
    std::string shown = m_strMessage;
    while (!shown.empty() && (shown.back() == '\n' || shown.back() == '\r')) shown.pop_back();
    dialogs::setItemText(this, 1046, shown);
    dialogs::setItemText(this, 1047, dialogs::text(50102, off));
    // The controls outlive one opening, so a tick left from the last time has to be cleared.
    dialogs::itemAs<QCheckBox>(this, 1047)->setChecked(false);
    setWindowTitle(px::cp1252::toQString(dialogs::text(50171, off)));
    dialogs::setItemText(this, dialogs::IDYES, dialogs::text(50172, off));
    dialogs::setItemText(this, dialogs::IDCANCEL, dialogs::text(50173, off));
    dialogs::item(this, dialogs::IDYES)->setFocus();
    return true;
}

// Both buttons call this before EndDialog, so the reminder choice is kept even when the answer is
// no: a ticked box gives 0, an empty one gives 1.
void CDeleteModeDlg::TakeAnswer() {
    m_bAskAgain = dialogs::itemAs<QCheckBox>(this, 1047)->isChecked() ? 0 : 1;
}

void CDeleteModeDlg::OnYes() {
    TakeAnswer();
    EndDialog(kYes);
}

void CDeleteModeDlg::OnCancel() {
    TakeAnswer();
    EndDialog(kNo);
}
