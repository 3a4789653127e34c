// The edit fields of the contacts dialog and the details dialog. Their length limits only
// stop typing: a longer text that a file or an import brought is shown whole and comes
// back unchanged.
#pragma once

#include <QLineEdit>
#include <QTextEdit>
#include <QValidator>

#include <string>

namespace phone {

// For line edits: accepts a text within the limit, or one no longer than the text the
// field holds already (so an over-long stored text can still be shortened).
class TypingLimit : public QValidator {
public:
    TypingLimit(QLineEdit* edit, int limit);
    State validate(QString& input, int& pos) const override;
    // Shows a text in the edit, however long: the validator checks every new text,
    // that of setText too, so it must know the length first.
    static void SetText(QLineEdit* edit, const QString& text);

private:
    int limit_;
    qsizetype held_;  // length of the text the field holds (the edit's own text is already the new one)
};

// A text of the core (Windows-1252, CR LF line breaks) as a field shows it, and back.
// Every line break (CR LF, lone CR, lone LF) is one position of the field.
QString FieldText(const std::string& text);
std::string RecordText(const QString& fieldText);

// A rich-edit field: plain text whose characters beyond what the watch keeps are grey.
class GreyEdit : public QTextEdit {
    Q_OBJECT
public:
    GreyEdit(bool singleLine, QWidget* parent = nullptr);

    // The limit typing and pasting respect; 0 for none.
    void SetTypingLimit(int limit) { limit_ = limit; }
    // Shows a record's text (no change signal).
    void SetRecordText(const std::string& text);
    // The text as the record keeps it.
    std::string GetRecordText() const;
    // Colours the text from field position start on grey (none for -1), the rest in the
    // window-text colour, keeping caret and selection. Not an edit.
    void MarkGrey(int start);
    // Where the grey part starts; -1 when nothing is grey (tests).
    int GreyStart() const;
    bool Marking() const { return marking_; }
    // Collapses the selection to the start of the text.
    void CollapseSelection();

signals:
    void focused();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void insertFromMimeData(const QMimeData* source) override;
    bool canInsertFromMimeData(const QMimeData* source) const override;

private:
    int roomFor(int length) const;

    bool singleLine_;
    int limit_ = 0;
    bool marking_ = false;
};

}  // namespace phone
