#include "note/notedetailsdlg.h"

#include "note/notefamily.h"

#include <platform/codec.h>
#include <uikit/controlid.h>
#include <uikit/dialogunits.h>

#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>

CNoteDetailsDlg::CNoteDetailsDlg(QWidget* parent) : QDialog(parent) {
    label_ = new QLabel(this);
    edit_ = new QPlainTextEdit(this);
    auto* line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    ok_ = new QPushButton(this);
    cancel_ = new QPushButton(this);
    uikit::setControlId(ok_, 1);
    uikit::setControlId(cancel_, 2);
    uikit::setControlId(edit_, 1001);
    const uikit::DialogUnits du = uikit::DialogUnits::forWidget(this);
    du.setClientSize(this, 230, 124);
    du.place(label_, 7, 7, 216, 9);
    du.place(edit_, 7, 18, 216, 76);
    du.place(line, 7, 98, 216, 2);
    du.place(ok_, 112, 104, 54, 14);
    du.place(cancel_, 170, 104, 54, 14);
    label_->setBuddy(edit_);
    edit_->setTabChangesFocus(true);
    ok_->setDefault(true);
    connect(ok_, &QPushButton::clicked, this, &CNoteDetailsDlg::accept);
    connect(cancel_, &QPushButton::clicked, this, &CNoteDetailsDlg::reject);
    connect(edit_, &QPlainTextEdit::textChanged, this, &CNoteDetailsDlg::enforceLimit);
}

void CNoteDetailsDlg::OnInitDialog() {
    initialised_ = true;
    setWindowTitle(px::cp1252::toQString(m_strTitle));
    label_->setText(note::qtext(note::kMessageLabel, m_nLanguageOffset));
    ok_->setText(note::qtext(50054, m_nLanguageOffset));
    cancel_->setText(note::qtext(50055, m_nLanguageOffset));
    // The edit's own line breaks are line feeds; a stored CR LF shows as one break.
    QString text = px::cp1252::toQString(m_strText);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    shown_.clear();
    edit_->setPlainText(text);
    enforceLimit();
    edit_->document()->clearUndoRedoStacks();  // Undo never brings back what did not fit
    edit_->moveCursor(QTextCursor::End);
    edit_->setFocus();
}

void CNoteDetailsDlg::showEvent(QShowEvent* event) {
    if (!initialised_) OnInitDialog();
    QDialog::showEvent(event);
}

int CNoteDetailsDlg::DoModal() {
    initialised_ = false;
    return exec();
}

namespace { namespace PX_UNIT_ID {

// Room a text takes in the note: a line break is kept as CR LF, two characters.
int storedLength(const QString& text) {
    return static_cast<int>(text.size() + text.count(QLatin1Char('\n')));
}

// How many characters of text, from its start, fit into room characters of the note.
int fittingPrefix(const QString& text, int room) {
    int keep = 0, used = 0;
    while (keep < text.size()) {
        const int w = text[keep] == QLatin1Char('\n') ? 2 : 1;
        if (used + w > room) break;
        used += w;
        ++keep;
    }
    return keep;
}

}}  // namespace

// Typing into a full note is refused and pasted text is cut to the room left, as a
// limited edit does: only what the last change added goes again, so the rest of the
// text and the caret stay where they were.
void CNoteDetailsDlg::enforceLimit() {
    const QString text = edit_->toPlainText();
    if (m_nTextLimit < 0 || PX_UNIT_ID::storedLength(text) <= m_nTextLimit) {
        shown_ = text;
        return;
    }
    // What the change added: the text between what it kept of the start and of the end
    // of the text shown before. It ends at the caret, which an edit leaves behind it.
    const int caret = edit_->textCursor().position();
    int suffix = 0;
    while (suffix < shown_.size() && suffix < text.size() - caret &&
           shown_[shown_.size() - 1 - suffix] == text[text.size() - 1 - suffix])
        ++suffix;
    int prefix = 0;
    while (prefix < shown_.size() - suffix && prefix < text.size() - suffix && shown_[prefix] == text[prefix])
        ++prefix;
    const int position = prefix, added = static_cast<int>(text.size()) - suffix - prefix;
    const QString inserted = text.mid(position, added);
    const int room = PX_UNIT_ID::storedLength(inserted) - (PX_UNIT_ID::storedLength(text) - m_nTextLimit);
    QSignalBlocker block(edit_);
    if (room >= 0 || PX_UNIT_ID::storedLength(shown_) <= m_nTextLimit) {
        const int keep = PX_UNIT_ID::fittingPrefix(inserted, std::max(room, 0));
        QTextCursor cut(edit_->document());
        // One step with the change it undoes: Undo then leaves the text as it was before.
        cut.joinPreviousEditBlock();
        cut.setPosition(position + keep);
        cut.setPosition(position + added, QTextCursor::KeepAnchor);
        cut.removeSelectedText();
        cut.endEditBlock();
        QTextCursor at = edit_->textCursor();
        at.setPosition(position + keep);
        edit_->setTextCursor(at);
    }
    if (PX_UNIT_ID::storedLength(edit_->toPlainText()) > m_nTextLimit) {
        // A text longer than the limit from the start keeps what fits.
        const QString now = edit_->toPlainText();
        edit_->setPlainText(now.left(PX_UNIT_ID::fittingPrefix(now, m_nTextLimit)));
        edit_->moveCursor(QTextCursor::End);
    }
    shown_ = edit_->toPlainText();
}

void CNoteDetailsDlg::accept() {
    QString text = edit_->toPlainText();
    text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    m_strText = px::cp1252::fromQString(text);
    QDialog::accept();
}

void CNoteDetailsDlg::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F1) {
        note::ShowHelp(this, note::kDetailsHelp, m_nLanguageOffset);
        return;
    }
    QDialog::keyPressEvent(event);
}
