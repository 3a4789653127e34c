#include "uikit/htmlctrl.h"

#include "log.h"
#include "uikit/controlid.h"
#include "uikit/help.h"

#include <platform/codec.h>
#include <platform/language.h>
#include <platform/paths.h>

#include <QFile>
#include <QFileInfo>

namespace { namespace PX_UNIT_ID {

// Schemes that belong to other programs: the desktop opens them, the control stays.
bool isOutside(const QUrl& url) {
    const QString s = url.scheme().toLower();
    return s == QLatin1String("http") || s == QLatin1String("https") ||
           s == QLatin1String("mailto") || s == QLatin1String("ftp");
}

// Hands an outside address to the desktop; when nothing there opens it, the user is
// told in the program's language, with the window's title as the caption.
void openOutside(QWidget* control, const QUrl& url) {
    QWidget* window = control->window();
    const int offset = px::languageOffset(px::skinOf(px::paths::programFolder()));
    uikit::openLink(window, url, offset, px::cp1252::fromQString(window->windowTitle()));
}

}}  // namespace

CHtmlCtrl::CHtmlCtrl(QWidget* parent) : QTextBrowser(parent) {
    // Every link goes through Follow, so nothing navigates without the "app:" check.
    setOpenLinks(false);
    setOpenExternalLinks(false);
    connect(this, &QTextBrowser::anchorClicked, this, &CHtmlCtrl::Follow);
}

CHtmlCtrl::~CHtmlCtrl() = default;

bool CHtmlCtrl::CreateFromStatic(int id, QWidget* parent) {
    QWidget* placeholder = uikit::dialogItem(parent, id);
    if (!placeholder || placeholder == this) {
        qCDebug(lcUikit) << "no placeholder control" << id << "for the HTML control";
        return false;
    }
    const QRect r = placeholder->geometry();
    delete placeholder;
    setParent(parent);
    setGeometry(r);
    uikit::setControlId(this, id);
    show();
    return true;
}

void CHtmlCtrl::OnBeforeNavigate2(const QUrl&, const QString& address, bool* cancel) {
    if (address.left(4).compare(QLatin1String("app:"), Qt::CaseInsensitive) == 0) {
        OnAppCmd(px::cp1252::fromQString(address.mid(4)));
        *cancel = true;
    }
}

void CHtmlCtrl::OnAppCmd(const std::string& command) { emit appCommand(command); }

void CHtmlCtrl::Follow(const QUrl& url) {
    bool cancel = false;
    OnBeforeNavigate2(url, url.toString(), &cancel);
    if (cancel) return;
    if (PX_UNIT_ID::isOutside(url)) {
        PX_UNIT_ID::openOutside(this, url);
        return;
    }
    if (url.isRelative() && url.path().isEmpty() && url.hasFragment()) {
        scrollToAnchor(url.fragment());
        return;
    }
    setSource(source().resolved(url));
}

bool CHtmlCtrl::Navigate(const std::string& address) {
    // File names are the file system's bytes; an address of a page is plain ASCII.
    const QString text = QFile::decodeName(QByteArray::fromStdString(address));
    QUrl url(text);
    // A plain path, absolute or relative, names a local file.
    if (url.scheme().size() <= 1 || QFileInfo(text).isAbsolute())
        url = QUrl::fromLocalFile(QFileInfo(text).absoluteFilePath());
    bool cancel = false;
    OnBeforeNavigate2(url, text, &cancel);
    if (cancel) return false;
    if (PX_UNIT_ID::isOutside(url)) {
        PX_UNIT_ID::openOutside(this, url);
        return true;
    }
    setSource(url);
    return true;
}
