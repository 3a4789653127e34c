#include "ImportRun.h"

#include "MailbookStrings.h"

#include <mailrules/folderchoice.h>
#include <mailrules/importrun.h>
#include <mailrules/mailrules.h>
#include <platform/addressbook.h>
#include <platform/codec.h>
#include <platform/messages.h>

#include <QGuiApplication>

namespace mailbook {

namespace { namespace PX_UNIT_ID {

// The wait cursor while the address book is read, where there is a screen to show it.
class WaitCursor {
public:
    WaitCursor() : shown_(QGuiApplication::instance() != nullptr) {
        if (shown_) QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    }
    ~WaitCursor() { restore(); }
    void restore() {
        if (shown_) QGuiApplication::restoreOverrideCursor();
        shown_ = false;
    }

private:
    bool shown_;
};

}}  // namespace

template <class Item>
Importer<Item>::Importer(const RunEnvironment& env, int instance) : m_settings(env.brand, instance), env_(env) {
    m_settings.SetDataPath(env.settingsFolder);
    m_settings.Load();
}

template <class Item>
Importer<Item>::~Importer() {
    px::addin::freeImportItems(m_pItems, m_nCount);
}

template <class Item>
Item* Importer<Item>::TakeItems(int* count) {
    *count = m_nCount;
    Item* items = m_pItems;
    m_pItems = nullptr;
    m_nCount = 0;
    return items;
}

template <class Item>
void Importer<Item>::Warn(const std::string& message) const {
    px::showMessage(message, m_settings.m_strCaption, px::MsgButtons::Ok, px::MsgIcon::Warning, env_.parent);
}

template <class Item>
int Importer<Item>::Run(int interactive) {
    m_bInteractive = interactive;
    const int offset = m_settings.m_nLanguageOffset;
    mailrules::ImportRun run(importKey(env_, DataType(), m_settings.m_nInstance), interactive != 0);
    const auto openBook = [this] { return env_.openAddressBook ? env_.openAddressBook() : nullptr; };
    std::unique_ptr<px::wab::AddressBook> book;
    if (interactive) {
        // The folder comes before the options: a book that cannot be opened is said, and
        // another folder chosen, before anything is asked for it.
        book = openBook();
        if (!(book && book->isOpen())) {
            if (!mailrules::chooseMailFolder(env_.addressBookFolder, mailrules::FolderUse::Contacts,
                                             px::wab::kAddressBookValue, offset, m_settings.m_strCaption,
                                             env_.parent, env_.execDialog))
                return 0;
            book = openBook();
        }
        const std::string note = run.takeCutNote(offset);
        if (!note.empty()) Warn(note);
        if (book && book->isOpen()) {
            std::unique_ptr<ImportDialog> dialog = MakeDialog();
            if (env_.execDialog(*dialog) != QDialog::Accepted) return 0;
            m_nAutoImport = dialog->autoImportState();
        }
    }
    PX_UNIT_ID::WaitCursor wait;
    if (!book) book = openBook();
    std::vector<CWabContact> persons;
    const bool opened = book && book->isOpen();
    const bool whole = opened && book->readContacts().take(
                                     [&](std::vector<CWabContact>&& all) {
                                         persons = std::move(all);
                                         return true;
                                     },
                                     [&](std::vector<CWabContact>&& part, std::vector<px::mail::CutFile>&&) {
                                         persons = std::move(part);
                                         return false;
                                     });
    const std::vector<px::mail::CutFile> cuts = !whole && opened ? book->cuts() : std::vector<px::mail::CutFile>{};
    if (!whole && cuts.empty()) {
        wait.restore();
        run.finish(false, cuts);
        // A folder that is set but cannot be opened is named: the user knows what to look for.
        const std::string noBook =
            fill(text(env_.addressBookFolder.empty() ? IDS_NO_ADDRESS_BOOK : IDS_ADDRESS_BOOK_GONE, offset),
                 {px::cp1252::fromUtf8(env_.addressBookKey), px::cp1252::fromUtf8(env_.addressBookFile),
                  px::cp1252::fromUtf8(env_.addressBookFolder)});
        if (interactive)
            Warn(opened ? text(IDS_READ_FAILED, offset) : noBook);
        // The user chose this source for the mode: an address book that is gone is said
        // once while the program runs, however many modes' passes meet it.
        else if (!opened && mailrules::newGoneCause(noBook))
            Warn(noBook);
        return 0;
    }
    // Files that could not be read whole are named; what was read of the book is
    // imported all the same, and nothing is taken as gone (see the end).
    if (!whole && interactive) {
        wait.restore();
        Warn(mailrules::cutReadingText(cuts, offset));
    }
    mailrules::forgetGoneCauses();
    if (!interactive) {
        for (const CWabContact& person : persons) run.note(person.sourceId, Kept(person));
        std::erase_if(persons, [&](const CWabContact& person) { return !run.takes(person.sourceId); });
    }
    px::addin::freeImportItems(m_pItems, m_nCount);
    m_pItems = Build(persons, &m_nCount);
    // A cut reading keeps the record, and an automatic one leaves the note of its files
    // for the next run by hand.
    run.finish(whole, cuts);
    return whole || !interactive ? 1 : px::addin::kImportCut;
}

mailrules::ImportKey importKey(const RunEnvironment& env, int dataType, int instance) {
    return {env.settingsFolder, "Mailbook", dataType, instance, env.brand.languageOffset, env.brand.caption};
}

template class Importer<_PHONE_IMPORT_ITEM>;
template class Importer<OCCASION_ITEM>;

std::unique_ptr<ImportDialog> ContactImporter::MakeDialog() {
    return std::make_unique<ContactImportDialog>(m_settings, m_nAutoImport, env_.parent);
}

_PHONE_IMPORT_ITEM* ContactImporter::Build(const std::vector<CWabContact>& persons, int* count) {
    const ContactFields fields{m_settings.m_nIncludeCompany != 0, m_settings.m_nIncludeEmail != 0,
                               m_settings.m_nIncludeJobTitle != 0, m_settings.m_nIncludeAddress != 0};
    _PHONE_IMPORT_ITEM* items = buildContactItems(persons, fields, count);
    // An import by hand says how many numbers found no free kind in their persons.
    if (m_bInteractive) {
        int dropped = 0;
        for (const CWabContact& p : persons) dropped += p.droppedNumbers;
        if (dropped > 0)
            px::showMessage(mailrules::numbersLeftOutText(dropped, m_settings.m_nLanguageOffset),
                            m_settings.m_strCaption, px::MsgButtons::Ok, px::MsgIcon::Information, env_.parent);
    }
    return items;
}

mailrules::Fingerprint ContactImporter::Kept(const CWabContact& person) const {
    const ContactFields fields{m_settings.m_nIncludeCompany != 0, m_settings.m_nIncludeEmail != 0,
                               m_settings.m_nIncludeJobTitle != 0, m_settings.m_nIncludeAddress != 0};
    mailrules::Fingerprint f;
    f.of(person.displayName, notesText(person, fields), fields.email ? importedEmail(person.email) : std::string());
    for (const PhoneKind& kind : phoneKinds()) f.of(person.*kind.field);
    return f;
}

mailrules::Fingerprint OccasionImporter::Kept(const CWabContact& person) const {
    const auto date = [](const px::OleDateTime& d) { return d.valid() ? d.value : 0.0; };
    return mailrules::Fingerprint().of(person.displayName, date(person.birthday), date(person.anniversary));
}

std::unique_ptr<ImportDialog> OccasionImporter::MakeDialog() {
    return std::make_unique<OccasionImportDialog>(m_settings, m_nAutoImport, env_.parent);
}

OCCASION_ITEM* OccasionImporter::Build(const std::vector<CWabContact>& persons, int* count) {
    return buildOccasionItems(persons, count);
}

}  // namespace mailbook
