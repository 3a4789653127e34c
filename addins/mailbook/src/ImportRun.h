// The run of an import, interactive (Import) or not (AutomaticImport): the settings
// dialog, reading the address book, the records, and the last-import time.
//
// The time moves only after a complete reading: an address book that cannot be opened,
// or a reading that breaks off (a file it cannot read or that passes the reader's
// bounds, named to the user in a run by hand, and by the next run by hand after an
// automatic one), gives result 0 and keeps the time, so that what changed meanwhile is
// still imported by the next run. An automatic run holds the new time until the store
// has saved the records; a run by hand leaves it (mailrules::ImportRun).
#pragma once

#include "ImportDialogs.h"
#include "Importers.h"
#include "MailbookSettings.h"
#include "WabContact.h"

#include <mailrules/importrun.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class QWidget;

namespace mailbook {

// Everything a run takes from outside, so tests can hand in their own.
struct RunEnvironment {
    std::string settingsFolder;  // where Mailbook.bin lives: the add-in's own folder
    Brand brand;
    // Opens the user's address book (px::wab::openAddressBook for the add-in).
    std::function<std::unique_ptr<px::wab::AddressBook>()> openAddressBook;
    std::function<px::OleDateTime()> now = [] { return px::OleDateTime::now(); };
    // Shows a dialog modally and answers its result (tests drive it instead).
    std::function<int(QDialog&)> execDialog = [](QDialog& d) { return d.exec(); };
    // Where the user names the address book: the section (key) and the file holding it.
    std::string addressBookKey;
    std::string addressBookFile;
    // The folder the address book is read from, as set (empty when none is set).
    std::string addressBookFolder;
    QWidget* parent = nullptr;
};

// The key of the type's import record for the instance (see mailrules::ImportRun:
// AutomaticImportSaved confirms it).
mailrules::ImportKey importKey(const RunEnvironment& env, int dataType, int instance);

template <class Item>
class Importer {
public:
    // Loads the instance's settings from the settings folder.
    Importer(const RunEnvironment& env, int instance);
    virtual ~Importer();
    Importer(const Importer&) = delete;
    Importer& operator=(const Importer&) = delete;

    // 1 when the address book was read and the records made (possibly none), by hand
    // px::addin::kImportCut when some files could not be read whole (the records are
    // those read, the files named); 0 when the dialog was cancelled or the address book
    // could not be opened or read at all.
    int Run(int interactive);
    // The records; the caller owns them afterwards.
    Item* TakeItems(int* count);

    int m_nAutoImport = 0;
    int m_bInteractive = 0;
    COutlookData m_settings;

protected:
    virtual std::unique_ptr<ImportDialog> MakeDialog() = 0;
    // The records of the persons, every one given.
    virtual Item* Build(const std::vector<CWabContact>& persons, int* count) = 0;
    // What the store keeps of the person's records, for the import record.
    virtual mailrules::Fingerprint Kept(const CWabContact& person) const = 0;
    virtual int DataType() const = 0;

    const RunEnvironment& env_;

private:
    void Warn(const std::string& text) const;
    Item* m_pItems = nullptr;
    int m_nCount = 0;
};

class ContactImporter : public Importer<_PHONE_IMPORT_ITEM> {
public:
    using Importer::Importer;

private:
    std::unique_ptr<ImportDialog> MakeDialog() override;
    _PHONE_IMPORT_ITEM* Build(const std::vector<CWabContact>& persons, int* count) override;
    mailrules::Fingerprint Kept(const CWabContact& person) const override;
    int DataType() const override { return px::addin::kContacts; }
};

class OccasionImporter : public Importer<OCCASION_ITEM> {
public:
    using Importer::Importer;

private:
    std::unique_ptr<ImportDialog> MakeDialog() override;
    OCCASION_ITEM* Build(const std::vector<CWabContact>& persons, int* count) override;
    mailrules::Fingerprint Kept(const CWabContact& person) const override;
    int DataType() const override { return px::addin::kOccasions; }
};

}  // namespace mailbook
