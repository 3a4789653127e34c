#include "phone/phonedetailsdlg.h"

#include "phone/fieldedits.h"
#include "phone/phonestrings.h"

#include <editorcommon/moduledialog.h>
#include <platform/codec.h>
#include <uikit/controlid.h>
#include <uikit/dialogunits.h>

#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

namespace { namespace PX_UNIT_ID {
constexpr int kNumberLimit = 20;
constexpr int kExtensionLimit = 14;
// Dialog units of the template.
constexpr int kWidth = 200, kHeight = 82;
constexpr int kProviderTop = 34, kButtonsTop = 63;
}}  // namespace

CPhoneDetailsDlg::CPhoneDetailsDlg(std::string* number, bool pager, QWidget* parent)
    : QDialog(parent), numberText_(number), pager_(pager) {
    numberLabel_ = new QLabel(this);
    number_ = new QLineEdit(this);
    extensionLabel_ = new QLabel(this);
    extension_ = new QLineEdit(this);
    providerLabel_ = new QLabel(this);
    provider_ = new QComboBox(this);
    ok_ = new QPushButton(this);
    cancel_ = new QPushButton(this);
    ok_->setDefault(true);
    for (auto [w, id] : {std::pair<QWidget*, int>{number_, 1000}, {extension_, 1001},
                         {provider_, 1002}, {ok_, 1}, {cancel_, 2}})
        uikit::setControlId(w, id);

    const uikit::DialogUnits du = uikit::DialogUnits::forWidget(this);
    du.setClientSize(this, PX_UNIT_ID::kWidth, PX_UNIT_ID::kHeight);
    du.place(numberLabel_, 7, 7, 105, 9);
    du.place(number_, 7, 17, 105, 13);
    du.place(extensionLabel_, 118, 7, 75, 9);
    du.place(extension_, 118, 17, 75, 13);
    du.place(providerLabel_, 7, PX_UNIT_ID::kProviderTop, 186, 9);
    du.place(provider_, 7, PX_UNIT_ID::kProviderTop + 10, 186, 13);
    du.place(ok_, 89, PX_UNIT_ID::kButtonsTop, 50, 14);
    du.place(cancel_, 143, PX_UNIT_ID::kButtonsTop, 50, 14);

    numberLabel_->setBuddy(number_);
    extensionLabel_->setBuddy(extension_);
    number_->installEventFilter(this);
    extension_->installEventFilter(this);
    connect(ok_, &QPushButton::clicked, this, &CPhoneDetailsDlg::OnOK);
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
}

std::string CPhoneDetailsDlg::text(int id) const { return phone::PhoneText(id, m_nLanguageOffset); }

int CPhoneDetailsDlg::DoModal() {
    initialised_ = false;
    return exec() == QDialog::Accepted ? 1 : 2;
}

void CPhoneDetailsDlg::showEvent(QShowEvent* event) {
    if (!initialised_) OnInitDialog();
    QDialog::showEvent(event);
}

void CPhoneDetailsDlg::OnInitDialog() {
    initialised_ = true;
    // The limits stop typing only: a longer stored number is shown whole.
    number_->setValidator(new phone::TypingLimit(number_, PX_UNIT_ID::kNumberLimit));
    extension_->setValidator(new phone::TypingLimit(extension_, PX_UNIT_ID::kExtensionLimit));

    // The service-provider row is not used: it goes, and the buttons and the dialog close
    // the gap.
    const uikit::DialogUnits du = uikit::DialogUnits::forWidget(this);
    providerLabel_->hide();
    provider_->hide();
    const int gap = du.y(PX_UNIT_ID::kButtonsTop) - du.y(PX_UNIT_ID::kProviderTop);
    du.place(ok_, 89, PX_UNIT_ID::kButtonsTop, 50, 14);
    du.place(cancel_, 143, PX_UNIT_ID::kButtonsTop, 50, 14);
    ok_->move(ok_->x(), ok_->y() - gap);
    cancel_->move(cancel_->x(), cancel_->y() - gap);
    du.setClientSize(this, PX_UNIT_ID::kWidth, PX_UNIT_ID::kHeight);
    resize(width(), height() - gap);

    const std::string whole = numberText_ ? *numberText_ : std::string();
    const std::vector<int> words = pager_ ? std::vector<int>{50055, 50056}
                                          : std::vector<int>{50060, 50057, 50061, 50058, 50059};
    separator_.clear();
    QString number = px::cp1252::toQString(whole).trimmed();
    QString extension = pager_ ? px::cp1252::toQString(text(50029)) : QString();
    for (int id : words) {
        const std::string word = text(id);
        if (word.empty()) continue;
        const auto p = whole.find(word);
        if (p == std::string::npos) continue;
        number = px::cp1252::toQString(whole.substr(0, p)).trimmed();
        extension = px::cp1252::toQString(whole.substr(p + word.size())).trimmed();
        separator_ = word;
        break;
    }

    setWindowTitle(px::cp1252::toQString(text(50200)));
    numberLabel_->setText(px::cp1252::toQString(text(50097)));
    extensionLabel_->setText(px::cp1252::toQString(text(pager_ ? phone::kPinLabel : 50098)));
    providerLabel_->setText(px::cp1252::toQString(text(phone::kServiceProvider)));
    ok_->setText(px::cp1252::toQString(text(50091)));
    cancel_->setText(px::cp1252::toQString(text(50092)));
    phone::TypingLimit::SetText(number_, number);
    phone::TypingLimit::SetText(extension_, extension);
    number_->setFocus();
    number_->selectAll();
}

void CPhoneDetailsDlg::OnOK() {
    const std::string number = px::cp1252::fromQString(number_->text().trimmed());
    const std::string extension = px::cp1252::fromQString(extension_->text().trimmed());
    std::string result;
    if (extension.empty()) {
        result = number;
    } else if (pager_) {
        if (extension == text(50029))
            result = number;
        else
            result = (number.empty() ? std::string() : number + " ") + text(50056) + " " + extension;
    } else {
        if (separator_.empty()) separator_ = text(50057);
        result = number + " " + separator_ + " " + extension;
    }
    if (numberText_) *numberText_ = result;
    accept();
}

void CPhoneDetailsDlg::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F1 && event->modifiers() == Qt::NoModifier) {
        px::module::showHelp(this, kHelpContext, "contactdetails.html", m_nLanguageOffset);
        return;
    }
    QDialog::keyPressEvent(event);
}

bool CPhoneDetailsDlg::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn) {
        auto* edit = qobject_cast<QLineEdit*>(watched);
        // After the click that gave the focus has placed the caret.
        if (edit) QTimer::singleShot(0, edit, [edit] { edit->selectAll(); });
    }
    return QDialog::eventFilter(watched, event);
}
