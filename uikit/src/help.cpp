/*
 * Finds the help page for a command and language, opens it, and tells the user in that language
 * when this fails. ShowHelp resolves a path through helpPagePath and helpFilePath, checks that it
 * exists, and passes it to openLink as a local file address. openLink goes through openUrl, which
 * uses either an installed opener or the desktop. The opener and the table of pages are shared by
 * the whole program, so a change to either affects later calls everywhere.
 */
#include "uikit/help.h"

#include "log.h"

#include <platform/codec.h>
#include <platform/messages.h>
#include <platform/paths.h>
#include <platform/strings.h>

#include <QDesktopServices>
#include <QFile>
#include <QUrl>

#include <map>

namespace uikit {

namespace { namespace PX_UNIT_ID {

UrlOpener& opener() {
    // Built on first use, so setUrlOpener works even when called while other static objects are
    // being initialised.
    static UrlOpener o;
    return o;
}

std::map<int, std::string>& pages() {
    // Context 1 is the main window (F1 there and in the Rename dialog), 31 the watch.
    static std::map<int, std::string> p{{1, "main.html"}, {31, "watch.html"}};
    return p;
}

constexpr const char* kContents = "index.html";

// The subfolder of the Help folder that holds a language's pages; English pages lie in
// the Help folder itself.
const char* languageFolder(int languageOffset) {
    // Integer division picks the language by thousands: 3000 to 3999 give "de/", while 0 to 999
    // and anything from 5000 up fall to the English pages.
    switch (languageOffset / 1000) {
        case 1: return "fr/";
        case 2: return "es/";
        case 3: return "de/";
        case 4: return "it/";
        default: return "";
    }
}

const px::StringTable& texts() {
    // Filled once, on the first call. The first argument of addUtf8 numbers the languages as
    // languageFolder does, with 0 for English, and each text needs its one %s for the page's name.
    static const px::StringTable t = [] {
        px::StringTable s;
        s.addUtf8(0, {
            {kHelpMissingText, "The help page \"%s\" could not be found. Please reinstall the software."},
            {kLinkFailedText, "The page \"%s\" could not be opened. No program to show it was found on this "
                              "computer."},
        });
        s.addUtf8(1, {
            {kHelpMissingText, "La page d'aide \u00AB %s \u00BB est introuvable. Veuillez r\u00E9installer le "
                               "logiciel."},
            {kLinkFailedText, "La page \u00AB %s \u00BB n'a pas pu \u00EAtre ouverte. Aucun programme "
                              "permettant de l'afficher n'a \u00E9t\u00E9 trouv\u00E9 sur cet ordinateur."},
        });
        s.addUtf8(2, {
            {kHelpMissingText, "No se encuentra la p\u00E1gina de ayuda \"%s\". Vuelva a instalar el programa."},
            {kLinkFailedText, "No se pudo abrir la p\u00E1gina \"%s\". No se encontr\u00F3 ning\u00FAn programa "
                              "para mostrarla en este equipo."},
        });
        s.addUtf8(3, {
            {kHelpMissingText, "Die Hilfeseite \u201E%s\u201C wurde nicht gefunden. Bitte installieren Sie die "
                               "Software neu."},
            {kLinkFailedText, "Die Seite \u201E%s\u201C konnte nicht ge\u00F6ffnet werden. Auf diesem Computer "
                              "wurde kein Programm gefunden, das sie anzeigen kann."},
        });
        s.addUtf8(4, {
            {kHelpMissingText, "Impossibile trovare la pagina della guida \"%s\". Reinstallare il software."},
            {kLinkFailedText, "Impossibile aprire la pagina \"%s\". Su questo computer non \u00E8 stato "
                              "trovato alcun programma per visualizzarla."},
        });
        return s;
    }();
    return t;
}

// What the user reads for an address: a local file by its path, anything else as written.
std::string shownAddress(const QUrl& url) {
    // The path is put back into the file system's own bytes, whereas other addresses become
    // Windows-1252 text.
    if (url.isLocalFile()) return QFile::encodeName(url.toLocalFile()).toStdString();
    return px::cp1252::fromQString(url.toString());
}

}}  // namespace

std::string helpText(int id, int languageOffset) { return PX_UNIT_ID::texts().get(id, languageOffset); }

void setUrlOpener(UrlOpener o) { PX_UNIT_ID::opener() = std::move(o); }

bool openUrl(const QUrl& url) {
    // An installed opener replaces the desktop entirely, and its result counts as the answer:
    // false makes openLink show its message. Setting an empty opener brings the desktop back.
    if (PX_UNIT_ID::opener()) return PX_UNIT_ID::opener()(url);
    return QDesktopServices::openUrl(url);
}

bool openLink(QWidget* owner, const QUrl& url, int languageOffset, const std::string& title) {
    if (openUrl(url)) return true;
    qCWarning(lcUikit) << "no program of the desktop opened" << url.toString();
    const std::string text =
        px::formatText(helpText(kLinkFailedText, languageOffset), PX_UNIT_ID::shownAddress(url));
    px::showMessage(text, title, px::MsgButtons::Ok, px::MsgIcon::Information, owner);
    return false;
}

// Adds a context or replaces its page. The file is named relative to the Help folder, since
// helpFilePath puts the language's subfolder in front.
void setHelpPage(int context, const std::string& file) { PX_UNIT_ID::pages()[context] = file; }

std::string helpFilePath(const std::string& programFolder, const std::string& file, int languageOffset) {
    const std::string english = px::paths::join(programFolder, "Help/" + file);
    const std::string own = PX_UNIT_ID::languageFolder(languageOffset);
    if (own.empty()) return english;
    const std::string translated = px::paths::join(programFolder, "Help/" + own + file);
    // With offset 2000, "watch.html" is looked for as Help/es/watch.html, then falls back to
    // Help/watch.html. The English path is returned without a check, so the caller has to test it,
    // as ShowHelp does.
    return px::paths::exists(translated) ? translated : english;
}

std::string helpPagePath(const std::string& programFolder, int command, int data, int languageOffset) {
    std::string file = PX_UNIT_ID::kContents;
    // Other commands, and contexts that have no page, lead to the contents page.
    if (command == kHelpContext) {
        const auto it = PX_UNIT_ID::pages().find(data);
        if (it != PX_UNIT_ID::pages().end()) file = it->second;
    }
    return helpFilePath(programFolder, file, languageOffset);
}

bool ShowHelp(QWidget* owner, int command, int data, int languageOffset, const std::string& title) {
    const std::string path = helpPagePath(px::paths::programFolder(), command, data, languageOffset);
    // Checked here so that a missing page gets its own message, which names the path, rather than
    // the one about a missing program.
    if (!px::paths::exists(path)) {
        qCWarning(lcUikit) << "help page missing:" << QFile::decodeName(path.c_str());
        const std::string text = px::formatText(helpText(kHelpMissingText, languageOffset), path);
        px::showMessage(text, title, px::MsgButtons::Ok, px::MsgIcon::Information, owner);
        return false;
    }
    // File names are the file system's bytes, not Windows-1252 text.
    return openLink(owner, QUrl::fromLocalFile(QFile::decodeName(path.c_str())), languageOffset, title);
}

}  // namespace uikit
