// Choosing the folder the mail add-ins read, in the program: offered by an import by hand
// when no folder is set or the one set cannot be read. The choice is kept as the value
// under px::mail::mailKey() that the add-in reads ("Folder", or Mailbook's
// "AddressBook"), so everything that reads that value keeps working.
#pragma once

#include <QDialog>

#include <functional>
#include <string>
#include <vector>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace mailrules {

// What the folder is to hold: calendars and contacts (.ics or .vcf files) for the mail
// add-ins, contact cards (.vcf) for the address-book add-in.
enum class FolderUse { CalendarsAndContacts, Contacts };

// The folders that calendar and contact programs and synchronisers usually keep under
// home (dataHome: $XDG_DATA_HOME, or home's .local/share when empty) and that hold
// files the add-in reads (in them or up to two levels below, as the folder source
// reads them), in a fixed order. Folders that are not there or hold no such file (an
// address book kept in a database) are left out.
std::vector<std::string> knownItemFolders(const std::string& home, const std::string& dataHome, FolderUse use);

class FolderChoiceDialog : public QDialog {
    Q_OBJECT
public:
    // current: the folder set (UTF-8, empty when none); found: the folders to offer.
    FolderChoiceDialog(const std::string& current, FolderUse use, const std::vector<std::string>& found,
                       int languageOffset, const std::string& caption, QWidget* parent = nullptr);

    // The folder chosen (UTF-8), once accepted.
    std::string folder() const { return chosen_; }

    // Tests reach the controls.
    QListWidget* foundList() const { return list_; }
    QLineEdit* folderEdit() const { return edit_; }
    QPushButton* browseButton() const { return browse_; }
    QPushButton* okButton() const { return ok_; }
    QPushButton* cancelButton() const { return cancel_; }

    // The desktop's folder dialog behind Browse (tests hand in their own; null restores
    // it): the folder picked, or an empty text when none was.
    using Browser = std::function<QString(QWidget* parent, const QString& caption, const QString& start)>;
    static void setBrowser(Browser browser);

private:
    void browse();
    void confirm();

    int offset_;
    std::string chosen_;
    QListWidget* list_ = nullptr;
    QLineEdit* edit_ = nullptr;
    QPushButton* browse_ = nullptr;
    QPushButton* ok_ = nullptr;
    QPushButton* cancel_ = nullptr;
};

// Asks for the folder over parent with the folders found in the user's home, and keeps
// the choice as value under px::mail::mailKey(). exec shows the dialog modally (tests
// drive it instead). True when a folder was chosen (false on Cancel).
bool chooseMailFolder(const std::string& current, FolderUse use, const char* value, int languageOffset,
                      const std::string& caption, QWidget* parent,
                      const std::function<int(QDialog&)>& exec = [](QDialog& d) { return d.exec(); });

}  // namespace mailrules
