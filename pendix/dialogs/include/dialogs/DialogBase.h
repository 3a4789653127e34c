// What the small dialogs of the main program share: controls placed from their
// template's dialog units through the kit's converter and known by their template
// numbers, initialisation when the window is first shown, the end codes the main
// dialog tests, the program title and help.
#pragma once

#include <QDialog>

#include <string>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QValidator;

namespace dialogs {

// End codes as the main dialog tests them.
inline constexpr int IDOK = 1;
inline constexpr int IDCANCEL = 2;
inline constexpr int IDYES = 6;
inline constexpr int IDNO = 7;

// Builds a dialog's controls from template coordinates (dialog units). Controls are
// created in template order, so a group box made before its buttons lies beneath them.
class TemplateBuilder {
public:
    explicit TemplateBuilder(QWidget* dialog);

    // The client area of the template.
    void size(int cx, int cy) const;
    // Places a control and gives it its template number; returns it.
    template <typename W>
    W* place(W* control, int id, int x, int y, int cx, int cy) const {
        placeWidget(control, id, x, y, cx, cy);
        return control;
    }
    QPushButton* button(int id, int x, int y, int cx, int cy, bool isDefault = false) const;
    QLabel* label(int id, int x, int y, int cx, int cy) const;
    QCheckBox* check(int id, int x, int y, int cx, int cy) const;
    QRadioButton* radio(int id, int x, int y, int cx, int cy) const;
    QLineEdit* edit(int id, int x, int y, int cx, int cy) const;
    QGroupBox* group(int id, int x, int y, int cx, int cy) const;

private:
    void placeWidget(QWidget* control, int id, int x, int y, int cx, int cy) const;
    QWidget* dialog_;
};

// The control with the template number id among the dialog's children.
QWidget* item(const QWidget* dialog, int id);
template <typename W>
W* itemAs(const QWidget* dialog, int id) {
    return qobject_cast<W*>(item(dialog, id));
}

// Texts of controls as the core keeps them (Windows-1252).
void setItemText(const QWidget* dialog, int id, const std::string& text);
std::string itemText(const QWidget* dialog, int id);
void setText(QWidget* control, const std::string& text);

// Refuses text with characters that Windows-1252 cannot hold: names and labels are kept
// and sent in that character set, and such a character would silently turn into '?'.
QValidator* windows1252Validator(QObject* parent);

// A text of the dialogs' string table: the id plus the language offset, the English
// text where a language lacks it.
std::string text(int id, int languageOffset);
// The program title: the language library's string 10001 for the brand, plus the
// offset.
std::string programTitle(int languageOffset);

// The text with the first "%s" replaced by the argument. Names come from files and
// never go through a format function.
std::string formatName(const std::string& format, const std::string& name);

// The program's help page of a help call (command 15 with a context number), owned by
// owner; a missing page is reported.
void openHelp(QWidget* owner, int data, int languageOffset);

// The base of the modal dialogs: OnInitDialog runs when the window is shown, OK and
// Cancel (also Esc and the close box) go through OnOK and OnCancel, and DoModal gives
// the code that EndDialog set. Their layouts are fixed, so the windows cannot be
// resized.
class DialogBase : public QDialog {
    Q_OBJECT
public:
    DialogBase(unsigned templateId, QWidget* parent);
    ~DialogBase() override;

    unsigned TemplateId() const { return templateId_; }
    // Runs the dialog modally; the end code (IDOK, IDCANCEL, or what EndDialog got).
    int DoModal();
    void EndDialog(int code);

    void setVisible(bool visible) override;
    void accept() override { OnOK(); }
    void reject() override { OnCancel(); }

protected:
    virtual bool OnInitDialog() { return true; }
    virtual void OnOK() { EndDialog(IDOK); }
    virtual void OnCancel() { EndDialog(IDCANCEL); }

private:
    unsigned templateId_;
    bool initialised_ = false;
};

}  // namespace dialogs
