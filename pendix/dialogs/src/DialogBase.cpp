#include "dialogs/DialogBase.h"

#include "DialogStrings.h"

#include <Lingua.h>
#include <platform/codec.h>
#include <platform/strings.h>
#include <uikit/controlid.h>
#include <uikit/dialogunits.h>
#include <uikit/help.h>

#include <QAbstractButton>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QValidator>

namespace dialogs {

TemplateBuilder::TemplateBuilder(QWidget* dialog) : dialog_(dialog) {}

void TemplateBuilder::size(int cx, int cy) const {
    const uikit::DialogUnits du = uikit::DialogUnits::forWidget(dialog_);
    du.setClientSize(dialog_, cx, cy);
}

void TemplateBuilder::placeWidget(QWidget* control, int id, int x, int y, int cx, int cy) const {
    const uikit::DialogUnits du = uikit::DialogUnits::forWidget(dialog_);
    if (control->parentWidget() != dialog_) control->setParent(dialog_);
    du.place(control, x, y, cx, cy);
    uikit::setControlId(control, id);
}

QPushButton* TemplateBuilder::button(int id, int x, int y, int cx, int cy, bool isDefault) const {
    auto* b = place(new QPushButton(dialog_), id, x, y, cx, cy);
    // Only the template's default button answers Enter.
    b->setAutoDefault(false);
    b->setDefault(isDefault);
    return b;
}

QLabel* TemplateBuilder::label(int id, int x, int y, int cx, int cy) const {
    auto* l = place(new QLabel(dialog_), id, x, y, cx, cy);
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return l;
}

QCheckBox* TemplateBuilder::check(int id, int x, int y, int cx, int cy) const {
    return place(new QCheckBox(dialog_), id, x, y, cx, cy);
}

QRadioButton* TemplateBuilder::radio(int id, int x, int y, int cx, int cy) const {
    auto* r = place(new QRadioButton(dialog_), id, x, y, cx, cy);
    // Groups are button groups of their own: siblings of one dialog are not one group.
    r->setAutoExclusive(false);
    return r;
}

QLineEdit* TemplateBuilder::edit(int id, int x, int y, int cx, int cy) const {
    return place(new QLineEdit(dialog_), id, x, y, cx, cy);
}

QGroupBox* TemplateBuilder::group(int id, int x, int y, int cx, int cy) const {
    auto* g = place(new QGroupBox(dialog_), id, x, y, cx, cy);
    // The box only frames the controls above it; it must not take their clicks.
    g->setAttribute(Qt::WA_TransparentForMouseEvents);
    g->setFocusPolicy(Qt::NoFocus);
    return g;
}

namespace { namespace PX_UNIT_ID {

class Windows1252Validator : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& input, int&) const override {
        for (const char32_t c : input.toUcs4()) {
            bool ok = false;
            px::cp1252::fromUnicode(c, &ok);
            if (!ok) return Invalid;
        }
        return Acceptable;
    }
};

}}  // namespace

QValidator* windows1252Validator(QObject* parent) { return new PX_UNIT_ID::Windows1252Validator(parent); }

QWidget* item(const QWidget* dialog, int id) { return uikit::dialogItem(dialog, id); }

void setText(QWidget* control, const std::string& text) {
    if (!control) return;
    const QString q = px::cp1252::toQString(text);
    if (auto* b = qobject_cast<QAbstractButton*>(control)) b->setText(q);
    else if (auto* l = qobject_cast<QLabel*>(control)) l->setText(q);
    else if (auto* e = qobject_cast<QLineEdit*>(control)) e->setText(q);
    else if (auto* g = qobject_cast<QGroupBox*>(control)) g->setTitle(q);
    else control->setWindowTitle(q);
}

void setItemText(const QWidget* dialog, int id, const std::string& text) {
    setText(item(dialog, id), text);
}

std::string itemText(const QWidget* dialog, int id) {
    QWidget* w = item(dialog, id);
    QString q;
    if (auto* b = qobject_cast<QAbstractButton*>(w)) q = b->text();
    else if (auto* l = qobject_cast<QLabel*>(w)) q = l->text();
    else if (auto* e = qobject_cast<QLineEdit*>(w)) q = e->text();
    else if (auto* g = qobject_cast<QGroupBox*>(w)) q = g->title();
    return px::cp1252::fromQString(q);
}

std::string text(int id, int languageOffset) { return strings().get(id, languageOffset); }

std::string programTitle(int languageOffset) {
    CLingua lingua;
    return lingua.GetResString(10001, languageOffset);
}

std::string formatName(const std::string& format, const std::string& name) {
    return px::formatText(format, name);
}

void openHelp(QWidget* owner, int data, int languageOffset) {
    uikit::ShowHelp(owner, uikit::kHelpContext, data, languageOffset, programTitle(languageOffset));
}

DialogBase::DialogBase(unsigned templateId, QWidget* parent)
    : QDialog(parent), templateId_(templateId) {
    // No "What's this" button: help comes from the dialogs' own Help commands.
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
}

DialogBase::~DialogBase() = default;

int DialogBase::DoModal() { return exec(); }

void DialogBase::EndDialog(int code) {
    done(code);
    // The next opening initialises the window again, as a new window would be.
    initialised_ = false;
}

void DialogBase::setVisible(bool visible) {
    if (visible && !initialised_) {
        initialised_ = true;
        OnInitDialog();
        // The controls are placed once from the template and never moved again, so
        // the window keeps the size they were laid out for: a smaller one would hide
        // them (OK among them), a larger one only shows empty space.
        setFixedSize(size());
    }
    QDialog::setVisible(visible);
}

}  // namespace dialogs
