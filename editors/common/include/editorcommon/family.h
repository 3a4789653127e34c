// What configures the import/export family for one organiser module: its string table
// and the ids of the family's texts in it, its data type and [Import] key, its store,
// the store's remembered file names, the help contexts and the window section. Every
// dialog of the family takes one Variant; the module's own form of the items (rows,
// columns, destinations) comes in beside it (see importsheet.h, importdatadlg.h,
// exportsheet.h).
#pragma once

#include <platform/download.h>
#include <platform/messages.h>
#include <platform/strings.h>

#include <QString>

#include <functional>
#include <string>

class CStoreBase;
class QPixmap;
class QSize;
class QWidget;
class QWizard;

namespace px::family {

// Ids of the family's texts in the module's string table (the Phone module's numbers).
struct TextIds {
    int ok = 50091, cancel = 50092, help = 50094;
    // import-type chooser
    int chooserTitle = 50213, chooserPrompt = 50214, chooserDescription = 50215;
    int csvSource = 50322, csvDescription = 50128;
    // import wizard
    int wizardCaption = 50027, importTitle = 50096, selectFile = 50066, browse = 50212;
    int openFilter = 50032, importCaption = 50048, noFileName = 50049, notFound = 50050;
    int cannotRead = 50051, chooseDestination = 50067, destination = 50068, fieldName = 50069;
    int webNote = 0;  // a line under the file name about web addresses (0: none)
    // imported-data dialog
    int dataTitle = 50153, dataTab = 50154, addToMode = 50216, close = 50217;
    int redNote = 50318, instruction = 50088, nameHeading = 50150, none = 50155;
    // automatic-import dialog
    int autoTitle = 50090, autoImport = 50093, autoExplanation = 50089;
    int autoDefaultSource = 50156, autoCheck = 50157, noneSelected = 50158;
    // export wizard
    int exportTitle = 50095, exportLabel = 50209, exportGroup = 50210;
    int exportDescription = 50323, noSelection = 50054, exportCaption = 50053;
    int defaultFile = 50034, saveAs = 50211, overwrite = 50052, overwriteCaption = 50317;
    int writeError = 50028;
    // The wizards' own buttons, which the module's table names too (0: the toolkit's).
    int back = 0, next = 0, finish = 0;
};

// Help contexts of the family's dialogs (the organiser editors' numbers).
struct HelpContexts {
    int chooser = 3;
    int importWizard = 3;
    int exportWizard = 4;
    int autoImport = 5;
    int importedData = 6;
};

struct Variant {
    const px::StringTable* strings = nullptr;
    int languageOffset = 0;
    int dataType = 0;                // px::addin::DataType
    std::string iniPath;             // ORBISK.INI of the program folder
    CStoreBase* store = nullptr;     // not owned
    // The store's remembered import and export file names. They are paths as the file
    // system spells them (UTF-8), not Windows-1252 texts: a folder name with accents
    // must still open.
    std::string* importFile = nullptr;
    std::string* exportFile = nullptr;
    std::string dataSection;         // window section of the imported-data dialog
    TextIds ids;
    HelpContexts help;
    // The alarm and note form deletes the downloaded file once it is read.
    bool deleteDownloadAfterRead = false;

    // The text at id plus the language offset (English when the language lacks it).
    std::string text(int id) const;
    QString qtext(int id) const;
};

// Key of section [Import] that remembers the chooser's last choice for a data type;
// empty for a type without one.
std::string importKey(int dataType);

// A message box of the family: the text and caption by id, with an icon and buttons.
px::MsgResult message(const Variant& v, QWidget* owner, int textId, int captionId,
                      px::MsgIcon icon, px::MsgButtons buttons = px::MsgButtons::Ok);

// The wait cursor for a scope.
class WaitCursor {
public:
    WaitCursor();
    ~WaitCursor();
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

// Opens the page of a help context in the desktop's browser (the kit's help, with the
// family's pages for contexts 3 to 6 and the pages the modules named for theirs), or
// tells the user why it cannot. Tests install their own handler to see the call; null
// restores the default.
using HelpHandler = std::function<void(QWidget* owner, int context, int languageOffset)>;
void setHelpHandler(HelpHandler handler);
void showHelp(QWidget* owner, int context, int languageOffset);

// The wizard picture the export pages show down their left side, drawn for the size:
// a sheet of comma-separated lines leaving for another program.
QPixmap wizardPicture(const QSize& size);

// Gives each of the wizard's own buttons at least the width its text needs, so no
// language's caption is cut when the wizard is at its smallest.
void fitWizardButtons(QWizard* wizard);
// Captions of the wizard's buttons from the module's table.
void setWizardButtonTexts(QWizard* wizard, const Variant& variant);

// The family's own texts, the same in every module (five languages at the modules'
// offsets).
enum FamilyTextId {
    kNoRowRead = 201,        // %1 the line, %2 the field
    kDownloadNotFound = 202,
    kDownloadTooLarge = 203, // %1 megabytes
    kDownloadTimedOut = 204,
    kDownloadNotWebAddress = 205,
    kDownloadFailed = 206,
    kDownloadRefused = 207,  // %1 the HTTP status
    kDownloadNotSaved = 208,
    kNoRows = 209,
    kRowsRefused = 210,      // %1 how many, %2 the first one's line, %3 its field
    kNoColumnMapped = 211,   // %1 the field no column is mapped to
    kRowsNeedColumn = 212,   // %1 how many, %2 the field no column is mapped to
};
const px::StringTable& FamilyStrings();
// The text at id in the language of the offset, "%1", "%2" and "%3" replaced.
std::string familyText(int id, int languageOffset, const std::string& first = {},
                       const std::string& second = {}, const std::string& third = {});

// Fetches an http or https address into target, with the wait cursor and a window whose
// Cancel stops it. Not ok when the address is none, cannot be had, the server answers
// an error, the user cancels, or the file cannot be written (an old target is then kept
// whole).
net::DownloadResult download(const std::string& url, const std::string& target, QWidget* owner,
                             const QString& cancelText);
// What the user is told of a failed download (the family's text for its kind); empty
// when it was cancelled, which needs no word.
std::string downloadFailureText(const net::DownloadResult& result, int languageOffset);
// How long a download waits for a connection and for a silent server (seconds); tests
// shorten them.
void setDownloadTimeouts(long connectSeconds, long stallSeconds);

// The download folder of the import wizards: the program folder's "temp" with "tmp.tmp"
// in it; empty when the folder cannot be made because its parent is missing.
std::string prepareTempFile();

}  // namespace px::family
