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
    edit_->setPlainText(text);
    enforceLimit();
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

// Typing and pasting past the limit is refused: the text is cut at the limit.
void CNoteDetailsDlg::enforceLimit() {
    if (m_nTextLimit < 0) return;
    QString text = edit_->toPlainText();
    // A line break is kept as CR LF, two characters of the limit.
    const int stored = text.size() + static_cast<int>(text.count(QLatin1Char('\n')));
    if (stored <= m_nTextLimit) return;
    int keep = 0, used = 0;
    while (keep < text.size()) {
        const int w = text[keep] == QLatin1Char('\n') ? 2 : 1;
        if (used + w > m_nTextLimit) break;
        used += w;
        ++keep;
    }
    QSignalBlocker block(edit_);
    edit_->setPlainText(text.left(keep));
    edit_->moveCursor(QTextCursor::End);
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
