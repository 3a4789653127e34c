/*
 * Edits a name and a two-line watch label, either the default one or custom text, and shows the
 * label in a preview picture while it is typed. Values travel through the members: OnInitDialog
 * puts them into the controls with UpdateData(false), and UpdateData(true) reads them back on
 * typing, on choosing the custom label and on OK. CustomState and DefaultState switch the label
 * edits on or off and feed the preview, which must be told to repaint after its lines change.
 */
#include "dialogs/RenameDlg.h"

#include <platform/codec.h>

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>


CRenameDlg::CRenameDlg(QWidget* parent) : DialogBase(kTemplate, parent) {
    const dialogs::TemplateBuilder t(this);
    // The name's label is as wide as the longest language needs.
    t.size(288, 130);
    t.label(1119, 7, 9, 104, 8);
    auto* name = t.edit(1009, 114, 7, 110, 14);
    t.label(1120, 7, 30, 110, 8);
    auto* byDefault = t.radio(1050, 14, 43, 80, 10);
    auto* custom = t.radio(1051, 14, 56, 80, 10);
    auto* caption1 = t.label(1052, 14, 72, 90, 8);
    auto* line1 = t.edit(1010, 14, 81, 80, 14);
    auto* caption2 = t.label(1053, 14, 99, 90, 8);
    auto* line2 = t.edit(1011, 14, 108, 80, 14);
    // The 1 by 1 size is only a placeholder: the next line fixes the widget to its picture's size
    // in pixels.
    m_preview = t.place(new CWatchLabelPreview(this), 1134, 112, 40, 1, 1);
    m_preview->setFixedSize(m_preview->sizeHint());
    auto* ok = t.button(dialogs::IDOK, 231, 7, 50, 14, true);
    auto* cancel = t.button(dialogs::IDCANCEL, 231, 24, 50, 14);

    line1->setMaxLength(kMaxLabel);
    line2->setMaxLength(kMaxLabel);
    // Limits typing to characters Windows-1252 can hold, because UpdateData stores the texts in
    // that encoding.
    for (QLineEdit* e : {name, line1, line2}) e->setValidator(dialogs::windows1252Validator(e));
    caption1->setBuddy(line1);
    caption2->setBuddy(line2);
    setTabOrder(name, byDefault);
    setTabOrder(byDefault, custom);
    setTabOrder(custom, line1);
    setTabOrder(line1, line2);
    setTabOrder(line2, ok);
    setTabOrder(ok, cancel);

    // A user's click emits clicked but setChecked does not, so setting the buttons here or in
    // UpdateData(false) does not start these handlers again.
    connect(byDefault, &QRadioButton::clicked, this, [this] {
        dialogs::itemAs<QRadioButton>(this, 1051)->setChecked(false);
        dialogs::itemAs<QRadioButton>(this, 1050)->setChecked(true);
        DefaultState();
    });
    // The buttons are set before CustomState runs, because it reads them back into m_nChoice.
    connect(custom, &QRadioButton::clicked, this, [this] {
        dialogs::itemAs<QRadioButton>(this, 1050)->setChecked(false);
        dialogs::itemAs<QRadioButton>(this, 1051)->setChecked(true);
        CustomState();
    });
    connect(line1, &QLineEdit::textChanged, this, [this] { OnLineChanged(0); });
    connect(line2, &QLineEdit::textChanged, this, [this] { OnLineChanged(1); });
    connect(ok, &QPushButton::clicked, this, [this] { OnOK(); });
    connect(cancel, &QPushButton::clicked, this, [this] { OnCancel(); });
}

bool CRenameDlg::OnInitDialog() {
    // Any choice other than 0, -1 included, enables the label edits. The edits are not filled
    // until UpdateData(false) below.
    if (m_nChoice != 0) CustomState();
    else DefaultState();

    const int off = m_nLanguageOffset;
    dialogs::setText(this, dialogs::text(50178, off));
    dialogs::setItemText(this, dialogs::IDOK, dialogs::text(50163, off));
    dialogs::setItemText(this, dialogs::IDCANCEL, dialogs::text(50166, off));
    dialogs::setItemText(this, 1120, dialogs::text(50180, off));
    dialogs::setItemText(this, 1119, dialogs::text(50179, off));
    dialogs::setItemText(this, 1052, dialogs::text(50183, off));
    dialogs::setItemText(this, 1053, dialogs::text(50184, off));
    dialogs::setItemText(this, 1050, dialogs::text(50181, off));
    dialogs::setItemText(this, 1051, dialogs::text(50182, off));
    UpdateData(false);
    dialogs::item(this, 1009)->setFocus();
    return true;
}

void CRenameDlg::UpdateData(bool save) {
    auto* name = dialogs::itemAs<QLineEdit>(this, 1009);
    auto* line1 = dialogs::itemAs<QLineEdit>(this, 1010);
    auto* line2 = dialogs::itemAs<QLineEdit>(this, 1011);
    auto* byDefault = dialogs::itemAs<QRadioButton>(this, 1050);
    auto* custom = dialogs::itemAs<QRadioButton>(this, 1051);
    if (save) {
        m_strName = px::cp1252::fromQString(name->text());
        m_strLine1 = px::cp1252::fromQString(line1->text());
        m_strLine2 = px::cp1252::fromQString(line2->text());
        // With neither button checked the choice becomes -1, and UpdateData(false) then checks
        // neither.
        m_nChoice = byDefault->isChecked() ? 0 : custom->isChecked() ? 1 : -1;
        return;
    }
    // Filling the edits is not typing: the preview already shows the current choice.
    const QSignalBlocker b1(line1), b2(line2);
    // Without the blockers, filling line1 would run OnLineChanged, which would read the still
    // unfilled line2 into m_strLine2 and lose the stored text.
    name->setText(px::cp1252::toQString(m_strName));
    // A stored label longer than the watch allows is cut as the edits cut typing.
    line1->setText(px::cp1252::toQString(m_strLine1));
    line2->setText(px::cp1252::toQString(m_strLine2));
    byDefault->setChecked(m_nChoice == 0);
    custom->setChecked(m_nChoice == 1);
}

void CRenameDlg::SetLabelControls(bool enabled) {
    for (int id : {1010, 1052, 1011, 1053}) dialogs::item(this, id)->setEnabled(enabled);
}

void CRenameDlg::CustomState() {
    SetLabelControls(true);
    // The edits hold the custom lines once the dialog runs; before, the members do.
    if (isVisible()) UpdateData(true);
    m_preview->SetLine(0, m_strLine1);
    m_preview->SetLine(1, m_strLine2);
    m_preview->update();
}

// The custom lines stay in their disabled edits, so switching back brings them up again. m_nChoice
// keeps its old value until the next UpdateData(true), at the latest in OnOK.
void CRenameDlg::DefaultState() {
    SetLabelControls(false);
    m_preview->SetLine(0, m_strDefaultLine1);
    m_preview->SetLine(1, m_strDefaultLine2);
    m_preview->update();
}

void CRenameDlg::OnLineChanged(int line) {
    UpdateData(true);
    m_preview->SetLine(line, line == 0 ? m_strLine1 : m_strLine2);
    m_preview->update();
}

// Typing in a label edit has already written the members by now; this last read picks up a changed
// name or choice.
void CRenameDlg::OnOK() {
    UpdateData(true);
    EndDialog(dialogs::IDOK);
}

void CRenameDlg::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F1) {
        dialogs::openHelp(this, kHelpData, m_nLanguageOffset);
        return;
    }
    DialogBase::keyPressEvent(event);
}
