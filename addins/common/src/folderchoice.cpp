/*
 * Lets the user pick the folder that imports read and stores it in the settings. chooseMailFolder
 * drives it: it searches the usual places under home, shows the dialog with those that hold
 * matching files, and writes the accepted path. Inside the dialog the list and Browse only fill
 * the edit field; confirm alone turns that text into the chosen folder, after checking that it
 * exists. Full paths are kept as UTF-8 and shortened to "~/" on screen, with shown and fullPath
 * converting between the two. Captions and message texts are Windows-1252, so they are converted
 * wherever they meet Qt.
 */
#include "mailrules/folderchoice.h"

#include <platform/codec.h>
#include <platform/mailsource.h>
#include <platform/messages.h>
#include <platform/registry.h>
#include <platform/strings.h>

#include <QDir>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace mailrules {

namespace { namespace PX_UNIT_ID {

// Keys into table(). A new key needs a text in each of the five language blocks there.
enum : int {
    kIntroCalendars = 1, kIntroContacts, kNoneSet, kGone, kFoundLabel, kNoneFound, kFolderLabel, kBrowse,
    kBrowseCaption, kNotAFolder, kOk, kCancel
};

// Built once, by the lambda at the first call, and shared by every dialog afterwards. The blocks 0
// to 4 are English, French, Spanish, German and Italian. The texts are written as UTF-8 but handed
// out as Windows-1252, so they can use only characters which that code page has.
const px::StringTable& table() {
    static const px::StringTable t = [] {
        px::StringTable s;
        // The "&" marks a label's access key, and the three keys of one language must differ: here
        // F, D and B, which is why "Fol&der:" does not use its first letter. kGone and kNotAFolder
        // must keep their "%1" in every language, since the path goes in there.
        s.addUtf8(0, {{kIntroCalendars, "Choose the folder of your calendars and contacts: a folder with one .ics or .vcf file per appointment or contact, as synchronisers such as vdirsyncer keep it. Imports read it from now on."},
                      {kIntroContacts, "Choose the folder of your contact cards: a folder with one .vcf file per contact, as synchronisers such as vdirsyncer keep it. Imports from the address book read it from now on."},
                      {kNoneSet, "No folder to import from is set."},
                      {kGone, "The folder \"%1\" cannot be read."},
                      {kFoundLabel, "Folders &found on this computer:"},
                      {kNoneFound, "No folder of a calendar or contacts program was found on this computer."},
                      {kFolderLabel, "Fol&der:"},
                      {kBrowse, "&Browse..."},
                      {kBrowseCaption, "Choose a Folder"},
                      {kNotAFolder, "\"%1\" is not a folder. Choose a folder that exists."},
                      {kOk, "OK"},
                      {kCancel, "Cancel"}});
        s.addUtf8(1, {{kIntroCalendars, "Choisissez le dossier de vos calendriers et contacts : un dossier contenant un fichier .ics ou .vcf par rendez-vous ou par contact, tel que le tiennent les synchroniseurs comme vdirsyncer. Les importations le liront désormais."},
                      {kIntroContacts, "Choisissez le dossier de vos fiches de contact : un dossier contenant un fichier .vcf par contact, tel que le tiennent les synchroniseurs comme vdirsyncer. Les importations depuis le carnet d'adresses le liront désormais."},
                      {kNoneSet, "Aucun dossier d'importation n'est défini."},
                      {kGone, "Le dossier « %1 » est illisible."},
                      {kFoundLabel, "Dossiers &trouvés sur cet ordinateur :"},
                      {kNoneFound, "Aucun dossier de programme de calendrier ou de contacts n'a été trouvé sur cet ordinateur."},
                      {kFolderLabel, "&Dossier :"},
                      {kBrowse, "&Parcourir..."},
                      {kBrowseCaption, "Choisir un dossier"},
                      {kNotAFolder, "« %1 » n'est pas un dossier. Choisissez un dossier existant."},
                      {kOk, "OK"},
                      {kCancel, "Annuler"}});
        s.addUtf8(2, {{kIntroCalendars, "Elija la carpeta de sus calendarios y contactos: una carpeta con un archivo .ics o .vcf por cita o por contacto, como la mantienen los sincronizadores como vdirsyncer. Las importaciones la leerán a partir de ahora."},
                      {kIntroContacts, "Elija la carpeta de sus tarjetas de contacto: una carpeta con un archivo .vcf por contacto, como la mantienen los sincronizadores como vdirsyncer. Las importaciones desde la libreta de direcciones la leerán a partir de ahora."},
                      {kNoneSet, "No hay ninguna carpeta definida para importar."},
                      {kGone, "No se puede leer la carpeta \"%1\"."},
                      {kFoundLabel, "Carpetas &encontradas en este equipo:"},
                      {kNoneFound, "No se encontró en este equipo ninguna carpeta de un programa de calendario o de contactos."},
                      {kFolderLabel, "&Carpeta:"},
                      {kBrowse, "E&xaminar..."},
                      {kBrowseCaption, "Elegir una carpeta"},
                      {kNotAFolder, "\"%1\" no es una carpeta. Elija una carpeta que exista."},
                      {kOk, "Aceptar"},
                      {kCancel, "Cancelar"}});
        s.addUtf8(3, {{kIntroCalendars, "Wählen Sie den Ordner Ihrer Kalender und Kontakte: einen Ordner mit einer .ics- oder .vcf-Datei je Termin oder Kontakt, wie ihn Synchronisierungsprogramme wie vdirsyncer anlegen. Importe lesen ihn von nun an."},
                      {kIntroContacts, "Wählen Sie den Ordner Ihrer Kontaktkarten: einen Ordner mit einer .vcf-Datei je Kontakt, wie ihn Synchronisierungsprogramme wie vdirsyncer anlegen. Importe aus dem Adressbuch lesen ihn von nun an."},
                      {kNoneSet, "Es ist kein Ordner für den Import festgelegt."},
                      {kGone, "Der Ordner \"%1\" kann nicht gelesen werden."},
                      {kFoundLabel, "&Gefundene Ordner auf diesem Computer:"},
                      {kNoneFound, "Auf diesem Computer wurde kein Ordner eines Kalender- oder Kontaktprogramms gefunden."},
                      {kFolderLabel, "&Ordner:"},
                      {kBrowse, "&Durchsuchen..."},
                      {kBrowseCaption, "Ordner wählen"},
                      {kNotAFolder, "\"%1\" ist kein Ordner. Wählen Sie einen vorhandenen Ordner."},
                      {kOk, "OK"},
                      {kCancel, "Abbrechen"}});
        s.addUtf8(4, {{kIntroCalendars, "Scegliere la cartella dei calendari e dei contatti: una cartella con un file .ics o .vcf per appuntamento o contatto, come la tengono i programmi di sincronizzazione quali vdirsyncer. Le importazioni la leggeranno d'ora in poi."},
                      {kIntroContacts, "Scegliere la cartella dei biglietti da visita: una cartella con un file .vcf per contatto, come la tengono i programmi di sincronizzazione quali vdirsyncer. Le importazioni dalla rubrica la leggeranno d'ora in poi."},
                      {kNoneSet, "Nessuna cartella impostata per l'importazione."},
                      {kGone, "Impossibile leggere la cartella \"%1\"."},
                      {kFoundLabel, "Cartelle &trovate su questo computer:"},
                      {kNoneFound, "Su questo computer non è stata trovata alcuna cartella di un programma di calendario o di contatti."},
                      {kFolderLabel, "&Cartella:"},
                      {kBrowse, "&Sfoglia..."},
                      {kBrowseCaption, "Scegliere una cartella"},
                      {kNotAFolder, "\"%1\" non è una cartella. Scegliere una cartella esistente."},
                      {kOk, "OK"},
                      {kCancel, "Annulla"}});
        return s;
    }();
    return t;
}

QString q(int id, int offset) { return px::cp1252::toQString(table().get(id, offset)); }

QString utf8(const std::string& s) { return QString::fromStdString(s); }

// The replacement for the desktop's folder dialog, held for the whole program and not per dialog.
// An empty function means that none is set, and browse() then uses QFileDialog.
FolderChoiceDialog::Browser& browser() {
    static FolderChoiceDialog::Browser b;
    return b;
}

// Whether the folder holds a file the add-in reads, in it or up to two levels below.
bool holdsItems(const std::filesystem::path& folder, FolderUse use, int depth = 0) {
    // With an error code the constructor does not throw for a folder that is missing, which is the
    // usual case for most candidates; such a folder simply counts as holding nothing. One that may
    // not be opened for want of permission is iterated as empty, with the same result.
    std::error_code error;
    std::filesystem::directory_iterator it(folder, std::filesystem::directory_options::skip_permission_denied, error);
    if (error) return false;
    for (const auto& entry : it) {
        const std::string extension = entry.path().extension().string();
        // The directory test comes before the extension counts, so a folder named "work.vcf" is
        // searched and not taken for a contact card.
        if (entry.is_directory(error)) {
            // The folder itself is depth 0. With F as the start, F/a is searched at depth 1 and
            // F/a/b at depth 2, so F/a/b/x.vcf is found, while F/a/b/c is not entered. The bound
            // also ends the descent when a link leads back up the tree.
            if (depth < 2 && holdsItems(entry.path(), use, depth + 1)) return true;
        } else if (extension == ".vcf" || (use == FolderUse::CalendarsAndContacts && extension == ".ics")) {
            return true;
        }
    }
    return false;
}

// "~/x" for a folder in the home folder: the list reads as the user would write it.
QString shown(const std::string& folder) {
    // The slash added to home keeps a neighbour apart: with home "/home/u", "/home/u/.contacts"
    // becomes "~/.contacts", but "/home/u2/x" stays whole. The home folder itself also stays
    // whole, and a home of "/" is never shortened.
    const QString path = utf8(folder), home = QDir::homePath();
    if (!home.isEmpty() && home != QStringLiteral("/") && path.startsWith(home + QLatin1Char('/')))
        return QStringLiteral("~") + path.mid(home.size());
    return path;
}

// The way back from shown, also for text typed by hand: "~" alone or "~/x" gets the home folder in
// place of the tilde. "~name/x" is left as it is, as no other user's home is looked up.
QString fullPath(const QString& shownPath) {
    if (shownPath == QStringLiteral("~") || shownPath.startsWith(QStringLiteral("~/")))
        return QDir::homePath() + shownPath.mid(1);
    return shownPath;
}

}}  // namespace

std::vector<std::string> knownItemFolders(const std::string& home, const std::string& dataHome, FolderUse use) {
    // Without a home the candidates would become relative paths such as ".calendars" and be looked
    // for in the working directory, so nothing is offered, even when dataHome is set.
    if (home.empty()) return {};
    const std::filesystem::path h(home);
    const std::filesystem::path data = dataHome.empty() ? h / ".local/share" : std::filesystem::path(dataHome);
    // khal and khard's usual folders (which vdirsyncer fills), vdirsyncer's own, the
    // KDE contacts folder (a folder of vCards), and Evolution's and KOrganizer's local
    // calendars (one .ics file holding every item). Evolution's and Thunderbird's
    // address books are databases: nothing to offer there.
    std::vector<std::filesystem::path> candidates = {h / ".calendars", h / ".contacts", data / "vdirsyncer",
                                                     data / "contacts"};
    // For contacts alone these calendar places are not searched. ".calendars" stays a candidate in
    // both uses, but for contacts it is offered only if a .vcf file lies in it.
    if (use == FolderUse::CalendarsAndContacts) {
        candidates.push_back(data / "calendars");
        candidates.push_back(data / "evolution/calendar");
        candidates.push_back(data / "korganizer");
    }
    std::vector<std::string> found;
    // The result keeps the order of the candidates, and the dialog preselects the first one, so
    // this order decides the default. lexically_normal tidies the spelling only; it does not
    // follow links.
    for (const auto& folder : candidates)
        if (PX_UNIT_ID::holdsItems(folder, use)) found.push_back(folder.lexically_normal().string());
    return found;
}

// The caller hands over current only when it is empty or unreadable: the constructor does not test
// the folder, and any text in it is reported as a folder that cannot be read. The widgets are
// children of the dialog, which deletes them.
FolderChoiceDialog::FolderChoiceDialog(const std::string& current, FolderUse use,
                                       const std::vector<std::string>& found, int languageOffset,
                                       const std::string& caption, QWidget* parent)
    : QDialog(parent), offset_(languageOffset) {
    setObjectName(QStringLiteral("FolderChoiceDialog"));
    setWindowTitle(px::cp1252::toQString(caption));
    auto* layout = new QVBoxLayout(this);
    const QString why = current.empty()
                            ? PX_UNIT_ID::q(PX_UNIT_ID::kNoneSet, offset_)
                            : PX_UNIT_ID::q(PX_UNIT_ID::kGone, offset_).replace(QStringLiteral("%1"), PX_UNIT_ID::utf8(current));
    auto* intro = new QLabel(
        why + QStringLiteral("\n\n") +
            PX_UNIT_ID::q(use == FolderUse::Contacts ? PX_UNIT_ID::kIntroContacts : PX_UNIT_ID::kIntroCalendars, offset_),
        this);
    intro->setWordWrap(true);
    // Folder names come from the disk and the settings; as plain text, a name holding "<b>" is
    // shown literally and not taken as markup.
    intro->setTextFormat(Qt::PlainText);
    layout->addWidget(intro);

    // Created even when nothing was found, so that foundList() and the connections below have a
    // list to work with; in that case it is hidden and stays out of the layout.
    list_ = new QListWidget(this);
    for (const std::string& folder : found) {
        auto* item = new QListWidgetItem(PX_UNIT_ID::shown(folder), list_);
        item->setData(Qt::UserRole, PX_UNIT_ID::utf8(folder));
    }
    if (found.empty()) {
        // Nothing to pick from: a plain line says so, with no key to reach an empty list.
        auto* none = new QLabel(PX_UNIT_ID::q(PX_UNIT_ID::kNoneFound, offset_), this);
        none->setWordWrap(true);
        layout->addWidget(none);
        list_->hide();
    } else {
        auto* foundLabel = new QLabel(PX_UNIT_ID::q(PX_UNIT_ID::kFoundLabel, offset_), this);
        foundLabel->setBuddy(list_);
        layout->addWidget(foundLabel);
        layout->addWidget(list_);
    }

    auto* folderLabel = new QLabel(PX_UNIT_ID::q(PX_UNIT_ID::kFolderLabel, offset_), this);
    edit_ = new QLineEdit(this);
    folderLabel->setBuddy(edit_);
    browse_ = new QPushButton(PX_UNIT_ID::q(PX_UNIT_ID::kBrowse, offset_), this);
    // Push buttons in a dialog are auto-default and would take the Enter key while focused.
    // Turning that off here and for Cancel leaves Enter to OK.
    browse_->setAutoDefault(false);
    auto* row = new QHBoxLayout;
    row->addWidget(folderLabel);
    row->addWidget(edit_, 1);
    row->addWidget(browse_);
    layout->addLayout(row);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    ok_ = new QPushButton(PX_UNIT_ID::q(PX_UNIT_ID::kOk, offset_), this);
    ok_->setDefault(true);
    cancel_ = new QPushButton(PX_UNIT_ID::q(PX_UNIT_ID::kCancel, offset_), this);
    cancel_->setAutoDefault(false);
    buttons->addWidget(ok_);
    buttons->addWidget(cancel_);
    layout->addLayout(buttons);

    // The buttons keep room for their whole text in every language, whatever the
    // style's own hint.
    for (QPushButton* button : {browse_, ok_, cancel_}) {
        // The "&" is not drawn, so it is removed before measuring. For a text 60 pixels wide and a
        // margin of 6, the minimum is 60 + 12 + 8 = 80, unless the style's hint is wider.
        const int margin = button->style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, button);
        QString text = button->text();
        text.remove(QLatin1Char('&'));
        button->setMinimumWidth(std::max(button->sizeHint().width(),
                                         button->fontMetrics().horizontalAdvance(text) + 2 * margin + 8));
    }

    // The field receives the short "~/" form, which fullPath expands again on use. The item is
    // null when the list has no current row, and the field then keeps its text.
    connect(list_, &QListWidget::currentItemChanged, this, [this](QListWidgetItem* item) {
        if (item) edit_->setText(item->text());
    });
    connect(list_, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem*) { confirm(); });
    connect(browse_, &QPushButton::clicked, this, &FolderChoiceDialog::browse);
    connect(ok_, &QPushButton::clicked, this, &FolderChoiceDialog::confirm);
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
    // Has to follow the connections: selecting the first row fires currentItemChanged, which fills
    // the edit field. Done earlier, the field would start empty beside a selected row.
    if (!found.empty()) list_->setCurrentRow(0);
    // expandedTo takes the larger value in each direction: at least 460 wide, with the height left
    // as the layout asks.
    resize(sizeHint().expandedTo(QSize(460, 0)));
}

void FolderChoiceDialog::setBrowser(Browser b) { PX_UNIT_ID::browser() = std::move(b); }

void FolderChoiceDialog::browse() {
    const QString caption = PX_UNIT_ID::q(PX_UNIT_ID::kBrowseCaption, offset_);
    const QString start = PX_UNIT_ID::fullPath(edit_->text().trimmed());
    // The dialog opens at whatever the field holds, tidied and expanded. A pick only replaces the
    // field's text, so it goes through the same check in confirm as a typed path; cancelling
    // leaves the text alone.
    const QString picked = PX_UNIT_ID::browser() ? PX_UNIT_ID::browser()(this, caption, start)
                                                  : QFileDialog::getExistingDirectory(this, caption, start);
    if (!picked.isEmpty()) edit_->setText(PX_UNIT_ID::shown(picked.toStdString()));
}

void FolderChoiceDialog::confirm() {
    const QString typed = edit_->text().trimmed();
    const QString path = PX_UNIT_ID::fullPath(typed);
    std::error_code error;
    // The error code makes a missing or unreachable path give false instead of an exception. Any
    // existing folder passes, even one without items, so a folder still waiting for its first
    // synchronisation can be chosen.
    if (path.isEmpty() || !std::filesystem::is_directory(path.toStdString(), error)) {
        // Nothing is kept that the import could not read: the user chooses again.
        const std::string text = PX_UNIT_ID::table().get(PX_UNIT_ID::kNotAFolder, offset_);
        // The text is split around the mark and joined once, so a typed name that itself holds
        // "%1" appears unchanged. This relies on the mark being there: at is used without a test
        // for npos.
        const std::size_t at = text.find("%1");
        px::showMessage(text.substr(0, at) + px::cp1252::fromQString(typed) + text.substr(at + 2),
                        px::cp1252::fromQString(windowTitle()), px::MsgButtons::Ok, px::MsgIcon::Warning, this);
        // Returning without accept() keeps the dialog open, with the rejected text still there to
        // correct.
        edit_->setFocus();
        return;
    }
    // Stored in one tidy spelling: "/home/u//.contacts/" becomes "/home/u/.contacts/" here and
    // loses its last slash below. Repeated slashes are already merged, so removing one is enough,
    // and the size test keeps the root "/" from becoming empty.
    chosen_ = std::filesystem::path(path.toStdString()).lexically_normal().string();
    if (chosen_.size() > 1 && chosen_.back() == '/') chosen_.pop_back();
    accept();
}

bool chooseMailFolder(const std::string& current, FolderUse use, const char* value, int languageOffset,
                      const std::string& caption, QWidget* parent, const std::function<int(QDialog&)>& exec) {
    // getenv gives null for a variable that is not set, and a std::string must not be built from
    // null, hence the empty texts below. An empty home means no folders are offered; an empty data
    // home means the default under home.
    const char* home = std::getenv("HOME");
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    FolderChoiceDialog dialog(current, use,
                              knownItemFolders(home ? home : "", dataHome ? dataHome : "", use), languageOffset,
                              caption, parent);
    // exec can be replaced and may report Accepted without confirm having run; the empty folder is
    // caught here, so that it does not overwrite the value.
    if (exec(dialog) != QDialog::Accepted || dialog.folder().empty()) return false;
    // A choice that cannot be kept leaves the value as it was: the caller, reading the
    // folder again, says that it still cannot be read.
    px::registry::setString(px::mail::mailKey(), value, dialog.folder());
    // True says that a folder was chosen, not that it was stored, so the caller has to read the
    // value again.
    return true;
}

}  // namespace mailrules
