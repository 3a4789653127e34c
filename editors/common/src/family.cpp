#include "editorcommon/family.h"

#include <platform/codec.h>
#include <platform/paths.h>
#include <storecommon/addin.h>

#include <QApplication>
#include <QCursor>
#include <QAbstractButton>
#include <QProgressDialog>
#include <QWizard>

#include <platform/download.h>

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

WaitCursor::WaitCursor() { QApplication::setOverrideCursor(QCursor(Qt::WaitCursor)); }
WaitCursor::~WaitCursor() { QApplication::restoreOverrideCursor(); }

namespace {
HelpHandler& helpHandler() {
    static HelpHandler h;
    return h;
}
}  // namespace

void setHelpHandler(HelpHandler handler) { helpHandler() = std::move(handler); }

void showHelp(QWidget* owner, int context, int languageOffset) {
    if (helpHandler()) helpHandler()(owner, context, languageOffset);
    // The shared help opener takes over here once it is a library of its own.
}

void fitWizardButtons(QWizard* wizard) {
    for (auto which : {QWizard::BackButton, QWizard::NextButton, QWizard::FinishButton,
                       QWizard::CancelButton, QWizard::HelpButton}) {
        if (QAbstractButton* b = wizard->button(which)) {
            // The style's hint may round a short text down to its standard width.
            const int text = b->fontMetrics().horizontalAdvance(b->text().remove(QLatin1Char('&')));
            b->setMinimumWidth(std::max(b->sizeHint().width(), text + 28));
        }
    }
}

namespace {
long connectTimeout = 30;
long stallTimeout = 30;
}  // namespace

void setDownloadTimeouts(long connectSeconds, long stallSeconds) {
    connectTimeout = connectSeconds;
    stallTimeout = stallSeconds;
}

bool download(const std::string& url, const std::string& target, QWidget* owner,
              const QString& cancelText) {
    if (!net::isHttpUrl(url)) return false;
    WaitCursor wait;
    QProgressDialog progress(QString::fromStdString(url), cancelText, 0, 0, owner);
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(0);
    progress.setAutoReset(false);
    progress.setAutoClose(false);
    net::DownloadOptions options;
    options.userAgent = "Olvari CSV Browser";
    options.connectTimeoutSeconds = connectTimeout;
    options.stallSeconds = stallTimeout;
    options.progress = [&progress](std::uint64_t received, std::uint64_t total) {
        if (total > 0 && total <= static_cast<std::uint64_t>(INT_MAX)) {
            progress.setMaximum(static_cast<int>(total));
            progress.setValue(static_cast<int>(std::min(received, total)));
        }
        QCoreApplication::processEvents();
        return !progress.wasCanceled();
    };
    return net::downloadToFile(url, target, options).ok();
}

std::string prepareTempFile() {
    const std::string folder = paths::programFolder() + "temp";
    if (!paths::isDirectory(folder)) {
        if (::mkdir(folder.c_str(), 0777) != 0 && errno == ENOENT) return {};
    }
    return folder + "/tmp.tmp";
}

}  // namespace px::family
