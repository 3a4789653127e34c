/*
 * Shows the program's HTML help and opens addresses in general. ShowHelp turns a command and its
 * data into a page path under the Help folder and tells the user when that page is not on disk.
 * Otherwise the page goes to openUrl, which uses the opener set beforehand or, without one, the
 * desktop's own handler.
 */
#include "pendix/help.h"

#include "pendix/strings.h"

#include <platform/messages.h>
#include <platform/paths.h>

#include <QDesktopServices>
#include <QFile>
#include <QUrl>

#include <cstdio>
#include <vector>

namespace pendix {

namespace {

UrlOpener& opener() {
    static UrlOpener o;
    return o;
}

struct ContextPage {
    int context;
    const char* file;
};

// Context 1 is the main window (F1 there and in the Rename dialog), 31 the watch.
const ContextPage kPages[] = {
    {1, "main.html"},
    {31, "watch.html"},
};

constexpr const char* kContents = "index.html";

}  // namespace

void setUrlOpener(UrlOpener o) { opener() = std::move(o); }

bool openUrl(const QUrl& url) {
    if (opener()) return opener()(url);
    return QDesktopServices::openUrl(url);
}

std::string helpPagePath(const std::string& programFolder, int command, int data) {
    const char* file = kContents;
    // A context without a page, like any other command, keeps the contents page: context 31 gives
    // Help/watch.html, context 7 Help/index.html.
    if (command == kHelpContext)
        for (const ContextPage& p : kPages)
            if (p.context == data) file = p.file;
    return px::paths::join(programFolder, std::string("Help/") + file);
}

void ShowHelp(QWidget* owner, int command, int data, int languageOffset, const std::string& title) {
    const std::string path = helpPagePath(px::paths::programFolder(), command, data);
    if (!px::paths::exists(path)) {
        const std::string format = LoadString(IDS_HELP_MISSING, languageOffset);
        // Enough for a text that names the path at most once, plus the closing null; snprintf cuts
        // a longer result at the buffer's end.
        std::vector<char> text(format.size() + path.size() + 1);
        std::snprintf(text.data(), text.size(), format.c_str(), path.c_str());
        px::showMessage(text.data(), title, px::MsgButtons::Ok, px::MsgIcon::Information, owner);
        return;
    }
    // File names are the file system's bytes, not Windows-1252 text.
    openUrl(QUrl::fromLocalFile(QFile::decodeName(path.c_str())));
}

}  // namespace pendix
