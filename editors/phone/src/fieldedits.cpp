#include "phone/fieldedits.h"

#include <platform/codec.h>

#include <QKeyEvent>
#include <QMimeData>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace phone {

namespace { namespace PX_UNIT_ID {
const QColor kGrey(0x80, 0x80, 0x80);
}}

TypingLimit::TypingLimit(QLineEdit* edit, int limit)
    : QValidator(edit), limit_(limit), held_(edit->text().size()) {
    connect(edit, &QLineEdit::textChanged, this, [this](const QString& text) { held_ = text.size(); });
}

void TypingLimit::SetText(QLineEdit* edit, const QString& text) {
    if (auto* limit = dynamic_cast<const TypingLimit*>(edit->validator()))
        const_cast<TypingLimit*>(limit)->held_ = std::max(limit->held_, text.size());
    edit->setText(text);
}

QValidator::State TypingLimit::validate(QString& input, int&) const {
    if (input.size() <= limit_ || input.size() <= held_) return Acceptable;
    return Invalid;
}

QString FieldText(const std::string& text) {
    std::string lines;
    lines.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char ch = text[i];
        if (ch == '\r') {
            if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
            lines += '\n';
        } else {
            lines += ch;
        }
    }
    return px::cp1252::toQString(lines);
}

std::string RecordText(const QString& fieldText) {
    QString s = fieldText;
    s.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    s.replace(QChar::LineSeparator, QLatin1Char('\n'));
    s.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return px::cp1252::fromQString(s);
}

GreyEdit::GreyEdit(bool singleLine, QWidget* parent) : QTextEdit(parent), singleLine_(singleLine) {
    setAcceptRichText(false);
    setTabChangesFocus(true);
    if (singleLine_) {
        setLineWrapMode(QTextEdit::NoWrap);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        document()->setDocumentMargin(1);
    } else {
        setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    }
}

void GreyEdit::SetRecordText(const std::string& text) {
    const bool blocked = blockSignals(true);
    setPlainText(FieldText(text));
    blockSignals(blocked);
}

std::string GreyEdit::GetRecordText() const {
    // The raw text keeps no-break spaces, which the plain-text form turns into blanks.
    return RecordText(document()->toRawText());
}

void GreyEdit::MarkGrey(int start) {
    marking_ = true;
    const bool blocked = blockSignals(true);
    QTextCursor all(document());
    all.select(QTextCursor::Document);
    QTextCharFormat normal;
    normal.setForeground(palette().color(QPalette::Text));
    all.mergeCharFormat(normal);
    const int end = document()->characterCount() - 1;
    if (start >= 0 && start < end) {
        QTextCursor grey(document());
        grey.setPosition(start);
        grey.setPosition(end, QTextCursor::KeepAnchor);
        QTextCharFormat f;
        f.setForeground(PX_UNIT_ID::kGrey);
        grey.mergeCharFormat(f);
    }
    blockSignals(blocked);
    marking_ = false;
}

int GreyEdit::GreyStart() const {
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it)
            if (it.fragment().charFormat().foreground().color() == PX_UNIT_ID::kGrey) return it.fragment().position();
    return -1;
}

void GreyEdit::CollapseSelection() {
    QTextCursor c = textCursor();
    if (!c.hasSelection()) return;
    c.setPosition(c.selectionStart());
    setTextCursor(c);
}

int GreyEdit::roomFor(int length) const {
    if (limit_ <= 0) return length;
    const int now = document()->characterCount() - 1;
    const QTextCursor c = textCursor();
    const int room = limit_ - (now - (c.selectionEnd() - c.selectionStart()));
    return std::max(0, std::min(length, room));
}

void GreyEdit::keyPressEvent(QKeyEvent* event) {
    if (singleLine_ && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
        event->accept();  // a one-line field takes no line break, and Enter closes nothing
        return;
    }
    const QString text = event->text();
    if (!text.isEmpty() && text.at(0).isPrint() && !(event->modifiers() & Qt::ControlModifier) &&
        roomFor(static_cast<int>(text.size())) < text.size()) {
        event->accept();
        return;
    }
    QTextEdit::keyPressEvent(event);
}

void GreyEdit::focusInEvent(QFocusEvent* event) {
    QTextEdit::focusInEvent(event);
    emit focused();
}

bool GreyEdit::canInsertFromMimeData(const QMimeData* source) const { return source->hasText(); }

void GreyEdit::insertFromMimeData(const QMimeData* source) {
    QString text = source->text();
    if (singleLine_) {
        text.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
        text.replace(QLatin1Char('\r'), QLatin1Char(' '));
        text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    }
    text.truncate(roomFor(static_cast<int>(text.size())));
    textCursor().insertText(text);
}

}  // namespace phone
