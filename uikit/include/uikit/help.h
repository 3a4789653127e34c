// Help and web pages for the program and every module. The help is a set of HTML pages
// in the Help folder of the program folder (English), with the same pages in the
// subfolders fr, es, de and it for the other languages, opened in the desktop's browser
// in the user's language (English where a page has no translation); a help call
// names a page by command (0 shows the contents, 15 a context) and data (the context
// number). A module whose contexts have pages of their own adds them to the one page
// table with setHelpPage.
#pragma once

#include <functional>
#include <string>

class QUrl;
class QWidget;

namespace uikit {

inline constexpr int kHelpDisplayTopic = 0;
inline constexpr int kHelpContext = 15;

// Ids of the kit's messages (with the language offset added).
inline constexpr int kHelpMissingText = 50900;  // "%s": the page's path
inline constexpr int kLinkFailedText = 50901;   // "%s": the address

// Opens an address in the desktop's browser (QDesktopServices by default); false when
// nothing on the desktop could open it. Tests install their own opener to see what
// would have been opened; null restores the default.
using UrlOpener = std::function<bool(const QUrl&)>;
void setUrlOpener(UrlOpener opener);
bool openUrl(const QUrl& url);

// Opens a link the user chose. When it cannot be opened the user is told (message
// kLinkFailedText with the address, caption title, owned by owner) and the log says
// why. Returns whether it opened.
bool openLink(QWidget* owner, const QUrl& url, int languageOffset, const std::string& title);

// The page of a help context: file, a name under the Help folder. The program's own
// contexts (1 the main window, 31 the watch) are there from the start.
void setHelpPage(int context, const std::string& file);

// The page file (a name such as "contacts.html") under the Help folder of programFolder
// in the language of languageOffset: the language's subfolder when it holds the page,
// otherwise the English page.
std::string helpFilePath(const std::string& programFolder, const std::string& file, int languageOffset);

// The file of a help call under the Help folder of programFolder, in the language of
// languageOffset as helpFilePath picks it: the contents page for command 0, the page of
// the context for command 15 (the contents for a context without a page of its own).
std::string helpPagePath(const std::string& programFolder, int command, int data, int languageOffset = 0);

// Opens the page of the help call. A missing page is reported with message
// kHelpMissingText (caption: title), owned by owner, and a page that cannot be opened
// as openLink reports it; both also go to the log. Returns whether the page opened.
bool ShowHelp(QWidget* owner, int command, int data, int languageOffset, const std::string& title);

// The kit's text of id in the language of languageOffset (English where it lacks one).
std::string helpText(int id, int languageOffset);

}  // namespace uikit
