/*
 * Three small modal dialogs edit a schedule set, a set's label and description, and a schedule
 * name. They share one pattern: the constructor builds the widgets without captions, exec fills
 * captions and fields from the public members, and accept copies the fields back. A caller
 * therefore sets the members and m_nLanguageOffset before exec and reads them after it returns
 * Accepted; on Cancel they keep their old values. The members hold cp1252 bytes and the widgets
 * Unicode, so each text is converted on its way in and out.
 */
#include "schedule/setdialogs.h"

#include "schedule/schedulestrings.h"

#include <editorcommon/moduledialog.h>
#include <platform/codec.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace { namespace PX_UNIT_ID {

QString text(int id, int offset) { return schedule::ScheduleQText(id, offset); }

// The watch shows labels in capitals only; typing lower case would be lost on it.
void upperCaseOnly(QLineEdit* edit) {
    // textEdited fires for the user's changes but not for setText, so the setText below does not
    // call this handler again. For the same reason exec must upper-case the stored label itself.
    QObject::connect(edit, &QLineEdit::textEdited, edit, [edit](const QString& s) {
        const QString upper = s.toUpper();
        // Leaves text that is already in capitals alone, since setText would clear the undo
        // history.
        if (upper == s) return;
        // setText moves the cursor to the end. Typing b between A and C gives AbC with the cursor
        // at 2; without the restore it would jump to 3.
        const int pos = edit->cursorPosition();
        edit->setText(upper);
        edit->setCursorPosition(pos);
    });
}

QPushButton* button(QDialog* dlg, bool isDefault) {
    auto* b = new QPushButton(dlg);
    b->setDefault(isDefault);
    // Buttons in a QDialog are auto-default unless told otherwise. Turning that off for Cancel
    // keeps Enter on OK even when Cancel has the focus.
    b->setAutoDefault(isDefault);
    // accept and reject are virtual, so the click on OK reaches the accept of the derived dialog,
    // which stores the fields.
    QObject::connect(b, &QPushButton::clicked, dlg, isDefault ? &QDialog::accept : &QDialog::reject);
    return b;
}

std::string fromEdit(const QLineEdit* e) { return px::cp1252::fromQString(e->text()); }

}}  // namespace


CScheduleSetDlg::CScheduleSetDlg(QWidget* parent) : QDialog(parent) {
    typeLabel_ = uikit::place(this, new QLabel(this), 0, 7, 7, 200, 8);
    type_ = uikit::place(this, new QComboBox(this), 1001, 7, 18, 200, 60);
    nameLabel_ = uikit::place(this, new QLabel(this), 0, 7, 37, 200, 8);
    name_ = uikit::place(this, new QLineEdit(this), 1002, 7, 48, 200, 13);
    labelLabel_ = uikit::place(this, new QLabel(this), 0, 7, 67, 200, 8);
    label_ = uikit::place(this, new QLineEdit(this), 1003, 7, 78, 80, 13);
    ok_ = uikit::place(this, PX_UNIT_ID::button(this, true), 1, 100, 100, 50, 14);
    cancel_ = uikit::place(this, PX_UNIT_ID::button(this, false), 2, 157, 100, 50, 14);
    // The combo box was placed 60 units high from y = 18, which would reach 78 and cover the name
    // field at 48. This cuts it to the height of a line edit.
    type_->setFixedHeight(name_->sizeHint().height());
    typeLabel_->setBuddy(type_);
    nameLabel_->setBuddy(name_);
    labelLabel_->setBuddy(label_);
    name_->setMaxLength(100);
    label_->setMaxLength(9);
    PX_UNIT_ID::upperCaseOnly(label_);
    // The client size follows from the layout with a margin of 7: 7 + 200 + 7 = 214 across and 100
    // + 14 + 7 = 121 down. Moving a row means working it out again.
    uikit::DialogUnits::forWidget(this).setClientSize(this, 214, 121);
}

int CScheduleSetDlg::exec() {
    setWindowTitle(PX_UNIT_ID::text(50076, m_nLanguageOffset));
    ok_->setText(PX_UNIT_ID::text(50089, m_nLanguageOffset));
    cancel_->setText(PX_UNIT_ID::text(50090, m_nLanguageOffset));
    typeLabel_->setText(PX_UNIT_ID::text(50074, m_nLanguageOffset));
    nameLabel_->setText(PX_UNIT_ID::text(50073, m_nLanguageOffset));
    labelLabel_->setText(PX_UNIT_ID::text(50075, m_nLanguageOffset));
    // exec may run more than once on the same object; without this the second run would list six
    // types.
    type_->clear();
    // The order sets the meaning of m_nType: 0 is Date Only, 1 Day and Time, 2 Date and Time. The
    // entry dialog's m_nSetType, as its test shows, counts these from 1.
    for (int id : {50024, 50054, 50025}) type_->addItem(PX_UNIT_ID::text(id, m_nLanguageOffset));
    // A value outside 0 to 2 selects nothing, and accept then stores -1 unless the user picks a
    // type.
    type_->setCurrentIndex(m_nType >= 0 && m_nType < 3 ? m_nType : -1);
    name_->setText(px::cp1252::toQString(m_strName));
    label_->setText(px::cp1252::toQString(m_strMemberDescription).toUpper());
    px::module::centre(this);
    return QDialog::exec();
}

void CScheduleSetDlg::accept() {
    m_nType = type_->currentIndex();
    m_strName = PX_UNIT_ID::fromEdit(name_);
    m_strMemberDescription = PX_UNIT_ID::fromEdit(label_);
    QDialog::accept();
}

CSetLabelDlg::CSetLabelDlg(QWidget* parent) : QDialog(parent) {
    labelLabel_ = uikit::place(this, new QLabel(this), 0, 7, 7, 200, 8);
    label_ = uikit::place(this, new QLineEdit(this), 1001, 7, 18, 80, 13);
    descriptionLabel_ = uikit::place(this, new QLabel(this), 0, 7, 37, 200, 8);
    description_ = uikit::place(this, new QLineEdit(this), 1002, 7, 48, 200, 13);
    ok_ = uikit::place(this, PX_UNIT_ID::button(this, true), 1, 100, 70, 50, 14);
    cancel_ = uikit::place(this, PX_UNIT_ID::button(this, false), 2, 157, 70, 50, 14);
    labelLabel_->setBuddy(label_);
    descriptionLabel_->setBuddy(description_);
    label_->setMaxLength(10);
    description_->setMaxLength(100);
    PX_UNIT_ID::upperCaseOnly(label_);
    uikit::DialogUnits::forWidget(this).setClientSize(this, 214, 91);
}

int CSetLabelDlg::exec() {
    setWindowTitle(PX_UNIT_ID::text(50068, m_nLanguageOffset));
    ok_->setText(PX_UNIT_ID::text(50089, m_nLanguageOffset));
    cancel_->setText(PX_UNIT_ID::text(50090, m_nLanguageOffset));
    labelLabel_->setText(PX_UNIT_ID::text(50067, m_nLanguageOffset));
    descriptionLabel_->setText(PX_UNIT_ID::text(50101, m_nLanguageOffset));
    // setText also cuts the text to the maximum length, so a longer stored label comes back
    // shortened after OK.
    label_->setText(px::cp1252::toQString(m_strLabel).toUpper());
    description_->setText(px::cp1252::toQString(m_strDescription));
    px::module::centre(this);
    return QDialog::exec();
}

void CSetLabelDlg::accept() {
    m_strLabel = PX_UNIT_ID::fromEdit(label_);
    m_strDescription = PX_UNIT_ID::fromEdit(description_);
    QDialog::accept();
}

CScheduleNameDlg::CScheduleNameDlg(QWidget* parent) : QDialog(parent) {
    name_ = uikit::place(this, new QLineEdit(this), 1001, 7, 7, 200, 13);
    ok_ = uikit::place(this, PX_UNIT_ID::button(this, true), 1, 100, 28, 50, 14);
    cancel_ = uikit::place(this, PX_UNIT_ID::button(this, false), 2, 157, 28, 50, 14);
    name_->setMaxLength(100);
    uikit::DialogUnits::forWidget(this).setClientSize(this, 214, 49);
}

int CScheduleNameDlg::exec() {
    setWindowTitle(PX_UNIT_ID::text(50066, m_nLanguageOffset));
    ok_->setText(PX_UNIT_ID::text(50089, m_nLanguageOffset));
    cancel_->setText(PX_UNIT_ID::text(50090, m_nLanguageOffset));
    name_->setText(px::cp1252::toQString(m_strName));
    // With the old name selected, the first key typed replaces it.
    name_->selectAll();
    px::module::centre(this);
    return QDialog::exec();
}

void CScheduleNameDlg::accept() {
    // Stored before the base accept, which emits accepted and ends exec, so whoever reacts to
    // either finds the new name.
    m_strName = PX_UNIT_ID::fromEdit(name_);
    QDialog::accept();
}
