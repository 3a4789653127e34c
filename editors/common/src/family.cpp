/*
 * Gives the dialogs their shared services: texts, messages, help, the wizards' look and file
 * downloads. Texts are looked up by id and language offset and come as code page 1252, which qtext
 * converts for Qt; a variant without a string table yields empty ones. The help handler and the
 * download timeouts are settings for the whole process and affect the calls made after they are
 * set. A download reports a status, which downloadFailureText turns into words for the user.
 */
#include "editorcommon/family.h"

#include <platform/codec.h>
#include <platform/paths.h>
#include <storecommon/addin.h>

#include <QApplication>
#include <QCursor>
#include <QAbstractButton>
#include <QLinearGradient>
#include <QPainter>
#include <QPixmap>
#include <QProgressDialog>
#include <QWizard>

#include <platform/download.h>
#include <editorcommon/moduledialog.h>
#include <uikit/help.h>

#include <map>

#include <algorithm>
#include <climits>

#include <cerrno>
#include <sys/stat.h>

namespace px::family {

std::string Variant::text(int id) const { return strings ? strings->get(id, languageOffset) : std::string(); }

QString Variant::qtext(int id) const { return cp1252::toQString(text(id)); }

std::string importKey(int dataType) {
    switch (dataType) {
    case addin::kAlarms: return "ALARM";
    case addin::kAppointments: return "DATEBOOK";
    case addin::kNotes: return "NOTE";
    case addin::kOccasions: return "OCCAS";
    case addin::kContacts: return "CONTACT";
    case addin::kSchedules: return "SCHEDULE";
    default: return {};
    }
}

px::MsgResult message(const Variant& v, QWidget* owner, int textId, int captionId, px::MsgIcon icon,
                      px::MsgButtons buttons) {
    return px::showMessage(v.text(textId), v.text(captionId), buttons, icon, owner);
}

// Qt stacks override cursors, so nested waits are undone one by one and each needs its own
// restore.
WaitCursor::WaitCursor() { QApplication::setOverrideCursor(QCursor(Qt::WaitCursor)); }
WaitCursor::~WaitCursor() { QApplication::restoreOverrideCursor(); }

namespace { namespace PX_UNIT_ID {
// Built on first use, so a handler can be installed during static initialisation whatever the
// order of the files.
HelpHandler& helpHandler() {
    static HelpHandler h;
    return h;
}
}}  // namespace

void setHelpHandler(HelpHandler handler) { PX_UNIT_ID::helpHandler() = std::move(handler); }

void showHelp(QWidget* owner, int context, int languageOffset) {
    // An installed handler takes over completely, even without an owner; setting an empty one
    // brings back the pages below.
    if (PX_UNIT_ID::helpHandler()) {
        PX_UNIT_ID::helpHandler()(owner, context, languageOffset);
        return;
    }
    // The static's initialiser names the pages once, on the first call that gets here.
    static const bool familyPages = [] {
        for (const auto& [c, page] : std::map<int, std::string>{
                 {3, "import.html"}, {4, "export.html"}, {5, "autoimport.html"}, {6, "importeddata.html"}})
            uikit::setHelpPage(c, page);
        return true;
    }();
    (void)familyPages;
    if (!owner) return;
    // Any other context is one of a module's own, whose page the module has named: it
    // opens, or the user is told why not; no context goes nowhere.
    uikit::ShowHelp(owner, uikit::kHelpContext, context, languageOffset,
                    px::cp1252::fromQString(owner->windowTitle()));
}

QPixmap wizardPicture(const QSize& size) {
    // At least 8 by 8, since a pixmap with a zero side is null and cannot be painted on; 64 by 4
    // becomes 64 by 8.
    QPixmap pm(size.expandedTo(QSize(8, 8)));
    const int w = pm.width(), h = pm.height();
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, h);
    sky.setColorAt(0, QColor(24, 78, 119));
    sky.setColorAt(1, QColor(112, 170, 204));
    p.fillRect(pm.rect(), sky);
    // The sheet with its lines of fields.
    const QRectF sheet(w * 0.16, h * 0.22, w * 0.58, h * 0.42);
    p.setPen(QPen(QColor(40, 40, 40), 1));
    p.setBrush(Qt::white);
    p.drawRect(sheet);
    p.setPen(QPen(QColor(150, 150, 150), std::max(1.0, h / 160.0)));
    // Six lines cut the height into seven equal gaps. Across, a sheet 70 wide leaves a margin of
    // 7, then three fields of 14 with gaps between them.
    for (int line = 1; line <= 6; ++line) {
        const qreal y = sheet.top() + sheet.height() * line / 7.0;
        const qreal x0 = sheet.left() + sheet.width() * 0.1;
        const qreal third = sheet.width() * 0.8 / 3;
        for (int f = 0; f < 3; ++f) p.drawLine(QPointF(x0 + f * third, y), QPointF(x0 + f * third + third * 0.75, y));
    }
    // The arrow out of it.
    const qreal y = h * 0.76, x0 = w * 0.2, x1 = w * 0.82, head = w * 0.12;
    p.setPen(QPen(QColor(255, 204, 51), std::max(2.0, w / 18.0), Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(x0, y), QPointF(x1, y));
    p.drawLine(QPointF(x1, y), QPointF(x1 - head, y - head));
    p.drawLine(QPointF(x1, y), QPointF(x1 - head, y + head));
    return pm;
}

void setWizardButtonTexts(QWizard* wizard, const Variant& v) {
    const std::pair<QWizard::WizardButton, int> buttons[] = {
        {QWizard::BackButton, v.ids.back}, {QWizard::NextButton, v.ids.next},
        {QWizard::FinishButton, v.ids.finish}, {QWizard::CancelButton, v.ids.cancel},
        {QWizard::HelpButton, v.ids.help}};
    // A zero id keeps the wizard's own text for that button.
    for (const auto& [which, id] : buttons)
        if (id) wizard->setButtonText(which, v.qtext(id));
}

void fitWizardButtons(QWizard* wizard) {
    for (auto which : {QWizard::BackButton, QWizard::NextButton, QWizard::FinishButton,
                       QWizard::CancelButton, QWizard::HelpButton}) {
        if (QAbstractButton* b = wizard->button(which)) {
            // The style's hint may round a short text down to its standard width.
            const int text = b->fontMetrics().horizontalAdvance(b->text().remove(QLatin1Char('&')));
            // A text 60 wide with a hint of 75 gives 88. The mnemonic mark was dropped from a copy
            // of the text, so the button keeps it.
            b->setMinimumWidth(std::max(b->sizeHint().width(), text + 28));
        }
    }
}

namespace { namespace PX_UNIT_ID {
long connectTimeout = 30;
long stallTimeout = 30;
}}  // namespace

void setDownloadTimeouts(long connectSeconds, long stallSeconds) {
    PX_UNIT_ID::connectTimeout = connectSeconds;
    PX_UNIT_ID::stallTimeout = stallSeconds;
}

net::DownloadResult download(const std::string& url, const std::string& target, QWidget* owner,
                             const QString& cancelText) {
    if (!net::isHttpUrl(url)) return {net::DownloadStatus::InvalidUrl, 0, "not an http or https address"};
    WaitCursor wait;
    // A range of 0 to 0 shows a busy bar until the size is known.
    QProgressDialog progress(QString::fromStdString(url), cancelText, 0, 0, owner);
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(0);
    // Otherwise the dialog would reset and hide itself on reaching the maximum, while the download
    // may still be finishing.
    progress.setAutoReset(false);
    progress.setAutoClose(false);
    net::DownloadOptions options;
    options.userAgent = "Olvari CSV Browser";
    options.connectTimeoutSeconds = PX_UNIT_ID::connectTimeout;
    options.stallSeconds = PX_UNIT_ID::stallTimeout;
    options.progress = [&progress](std::uint64_t received, std::uint64_t total) {
        // The bar counts in int: with a total of 0, or one past INT_MAX (about 2 GB), it is left
        // as it stands.
        if (total > 0 && total <= static_cast<std::uint64_t>(INT_MAX)) {
            progress.setMaximum(static_cast<int>(total));
            progress.setValue(static_cast<int>(std::min(received, total)));
        }
        // Lets the dialog repaint and take a click on Cancel, which the next line reports.
        QCoreApplication::processEvents();
        return !progress.wasCanceled();
    };
    return net::downloadToFile(url, target, options);
}

std::string downloadFailureText(const net::DownloadResult& result, int offset) {
    switch (result.status) {
    // An empty text means there is no failure to tell the user about.
    case net::DownloadStatus::Ok:
    case net::DownloadStatus::Cancelled: return {};
    case net::DownloadStatus::InvalidUrl: return familyText(kDownloadNotWebAddress, offset);
    case net::DownloadStatus::NotFound: return familyText(kDownloadNotFound, offset);
    case net::DownloadStatus::TimedOut: return familyText(kDownloadTimedOut, offset);
    case net::DownloadStatus::TooLarge:
        // download leaves maxBytes at its default, so a default-built options object gives the
        // limit in force; the shift turns bytes into MiB, 104857600 into 100.
        return familyText(kDownloadTooLarge, offset, std::to_string(net::DownloadOptions{}.maxBytes >> 20));
    case net::DownloadStatus::HttpError: return familyText(kDownloadRefused, offset, std::to_string(result.httpCode));
    case net::DownloadStatus::WriteFailed: return familyText(kDownloadNotSaved, offset);
    case net::DownloadStatus::Failed: break;
    }
    return familyText(kDownloadFailed, offset);
}

std::string prepareTempFile() {
    const std::string folder = paths::programFolder() + "temp";
    if (!paths::isDirectory(folder)) {
        // Only a missing parent folder gives an empty path; finding that the folder has just been
        // made by something else, for one, does not.
        if (::mkdir(folder.c_str(), 0777) != 0 && errno == ENOENT) return {};
    }
    return folder + "/tmp.tmp";
}

}  // namespace px::family
