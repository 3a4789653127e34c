// Help and web pages. The program's help is a set of HTML pages in the Help folder of the
// program folder, opened in the desktop's browser; a help call names a page by command
// (0 shows the contents, 15 a context) and data (the context number).
#pragma once

#include <functional>
#include <string>

class QUrl;
class QWidget;

namespace pendix {

inline constexpr int kHelpDisplayTopic = 0;
inline constexpr int kHelpContext = 15;

// Opens an address in the desktop's browser (QDesktopServices by default). Tests
// install their own to see what would have been opened; null restores the default.
using UrlOpener = std::function<bool(const QUrl&)>;
void setUrlOpener(UrlOpener opener);
bool openUrl(const QUrl& url);

// The file of a help call under the Help folder of programFolder: the contents page for
// command 0, the page of the context for command 15 (the contents for a context
// without a page of its own).
std::string helpPagePath(const std::string& programFolder, int command, int data);

// Opens the page of the help call. A missing page is reported with the program's
// message 50900 (caption: title), owned by owner.
void ShowHelp(QWidget* owner, int command, int data, int languageOffset, const std::string& title);

}  // namespace pendix
