// What the four importers share: where the settings live, the language and brand, the
// clock, the mail source and, for interactive runs, the settings dialog.
#pragma once

#include "ObjectModel.h"
#include "OutlookData.h"

#include <mailrules/importrun.h>
#include <platform/mailsource.h>
#include <platform/oledate.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QWidget;

namespace outlook {

struct Environment {
    std::string dataFolder;  // the add-in's own folder: the settings files
    Brand brand;
    // The current local time as a date; the importers note it once per run.
    std::function<double()> clock = [] { return px::oleNow(); };
    // Opens the client; a source of client version 0 (or none) means no client.
    std::function<std::unique_ptr<px::mail::MailSource>()> open = [] {
        return px::mail::openMailSource();
    };
    QWidget* parent = nullptr;
};

// The add-in's environment as the exports run it: its folder from the library's own
// path, brand and language from the program folder above it, the user's mail source.
Environment defaultEnvironment();

// The key of the type's import record for the instance, in the environment's folder
// (see mailrules::ImportRun: AutomaticImportSaved confirms it).
mailrules::ImportKey importKey(const Environment& env, int dataType, int instance);

// The interactive settings dialog of an importer: shown over the settings and the
// automatic-import state; false on Cancel. Tests replace it.
using SettingsDialog = std::function<bool(COutlookData& settings, int& autoImport)>;

class ImporterBase {
public:
    explicit ImporterBase(Environment env) : env_(std::move(env)) {}
    virtual ~ImporterBase() = default;
    // An importer owns the arrays it made until they are taken.
    ImporterBase(const ImporterBase&) = delete;
    ImporterBase& operator=(const ImporterBase&) = delete;

    // The automatic-import state: in before an interactive run, out after it.
    int m_nAutoImport = 0;
    // Replaces the dialog of interactive runs (the default shows it).
    SettingsDialog dialog;
    // The settings of the last run.
    const COutlookData& settings() const { return settings_; }
    // The last run by hand read its source only part-way: its items are what was read,
    // and nothing may be taken as gone on their account.
    bool cutByHand() const { return cutByHand_; }

protected:
    // Steps 1 and 2 of every run: the instance's settings, then, when interactive, the
    // note of a cut automatic run and the dialog. False when the user cancelled. The run's
    // import record starts its road (mailrules::ImportRun).
    bool begin(ImportKind which, int instance, bool interactive, const SettingsDialog& standardDialog);
    // The end of a run: read whole, the importer's record of what it read is held until
    // the store has saved the items of an automatic run; left alone by a run by hand or a
    // cut reading (see mailrules::ImportRun).
    void finish(bool whole);
    // A reading cut short in a run by hand: the box that names the files and why; the run
    // then gives what was read, and cutByHand() answers true. Nothing for a whole reading
    // or an automatic run (whose cut leaves its note in finish).
    void tellCut(bool whole, bool interactive);
    // What the store would keep of a record of the source id; once every record is noted,
    // whether the run hands over the id's records (see mailrules::ImportRun).
    void note(const std::string& id, const mailrules::Fingerprint& fingerprint) { run_->note(id, fingerprint); }
    bool takes(const std::string& id) const { return run_->takes(id); }
    // Opens the client and its "MAPI" namespace; nullopt when there is no client. The
    // source stays open for the run (source_). Throws ComError.
    std::optional<Namespace> openNamespace();

    Environment env_;
    COutlookData settings_;
    std::optional<mailrules::ImportRun> run_;
    std::unique_ptr<px::mail::MailSource> source_;
    bool cutByHand_ = false;
};

}  // namespace outlook
