// The four importers: appointments (6), contacts (10), notes (7) and occasions (9).
// Each loads its mode's settings, asks them in an interactive run, reads its default
// folder through a client session and keeps the records it made, with its own
// last-import time by which an automatic run takes only what changed.
//
// Results of a run: 1 when the folder was walked (the lists may be empty), 0 when the
// user cancelled or there is no client (then the last-import time is kept, so that
// nothing changed meanwhile is missed by the next run). A walk that did not see the
// whole folder (cut short, or a folder the client does not have) also keeps the time;
// an appointment walk cut short gives no all list, so the store prunes nothing.
#pragma once

#include "OutlookData.h"

#include <mailrules/importrun.h>
#include <platform/mailsource.h>
#include <platform/oledate.h>

#include <array>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace outlooklegacy {

class COutlookFolder;
class CDispatchRef;
class COutlookSession;

struct AppointmentRecord {
    std::string message;
    double start = 0.0;
    int status = 1;        // 3 reminder set, else 1
    int alert = 0;         // 0 .. 15
    double occurrence = 0.0;  // 1.0 for an occurrence of a recurring item
    std::string sourceId;     // the identity: an occurrence's id holds its moment in its series
    bool gone = false;        // in the all list: brought by this source, no longer listed
    bool operator==(const AppointmentRecord&) const = default;
};

struct ContactRecord {
    std::string name;
    std::array<std::string, 4> numbers;
    std::array<std::string, 4> types;
    std::string notes;
    std::string email;
    std::string sourceId;
    int partCount = 1;
    int index = 0;
    bool operator==(const ContactRecord&) const = default;
};

struct NoteRecord {
    std::string text;
    std::string sourceId;
    bool operator==(const NoteRecord&) const = default;
};

struct OccasionRecord {
    std::string text;
    double date = 0.0;
    int recurring = 0;
    int type = 0;  // 0 none, 1 birthday, 2 anniversary, 3 holiday, 4 vacation
    std::string sourceId;
    bool operator==(const OccasionRecord&) const = default;
};

// What a run needs from around it.
struct RunContext {
    std::string dataFolder;  // where the settings files are: the add-in's folder
    int instance = 0;
    Brand brand;
    // The client; null or of version 0 when there is none.
    px::mail::MailSource* source = nullptr;
    // Names why there is no client, for the box that says so.
    std::string noClientReason;
    // The reasons already shown in this program run: an automatic run says each one
    // once (every mode's pass at each start and Refresh would repeat it); an interactive
    // run, which the user asked for, always says it. Null: every run says it.
    std::set<std::string>* shownReasons = nullptr;
    std::function<double()> now = px::oleNow;  // local time as an OLE date
    bool hours24 = false;                      // the user's clock for end times
    // The settings dialog of an interactive run (data type, settings, automatic-import
    // state in and out): true on OK, after the settings were saved.
    std::function<bool(int, COutlookData&, int&)> ask;
};

// The box shown when the client cannot be opened: it names the failure.
void showNoClient(const RunContext& context, bool interactive);

// The key of the type's import record for the instance, in the add-in's folder (see
// mailrules::ImportRun: AutomaticImportSaved confirms it); the brand gives what the
// record tells the user its language and caption.
mailrules::ImportKey importKey(const std::string& dataFolder, int dataType, int instance, const Brand* brand = nullptr);

class CImporterBase {
public:
    int m_autoImport = 0;
    COutlookData m_data;

protected:
    std::optional<mailrules::ImportRun> m_run;
    // What the store keeps of each record the run read, and then which are handed over
    // (see mailrules::ImportRun): every record by hand; of an automatic run, the records
    // of ids whose fingerprint changed.
    template <class Record, class Fields>
    void KeepTaken(std::vector<Record>& records, Fields fields);
    // Loads the settings and, interactively, asks them: false on Cancel.
    bool Begin(const RunContext& context, bool interactive, int dataType);
    // The first steps of every run: the settings (asked in an interactive run), the
    // client, the type's folder. Null when the run ends there, with *result 0 (Cancel, or
    // no client, after the box that says so) or 1 (a folder the client does not have).
    COutlookFolder* Open(const RunContext& context, bool interactive, int dataType, COutlookSession& session,
                         int* result);
    // Each item of the folder by index.
    template <class Each>
    void Walk(const COutlookFolder& folder, Each each);
    // The end of a walk that saw everything (whole) or not: the importer's record moves
    // only for a whole automatic run, held until the store has saved the items; a run by
    // hand or a cut walk leaves it (see mailrules::ImportRun).
    void Done(const RunContext& context, bool whole);
    // What a run that got this far answers: 1, or for a reading cut short in a run by hand
    // px::addin::kImportCut, once the box that names the files and why was shown (the run
    // then gives what it read).
    int TellCut(const RunContext& context, bool whole, bool interactive) const;
};

class CAppointmentImporter : public CImporterBase {
public:
    // At most this many fetches of one walk.
    static constexpr int kMaxFetches = 501;
    int Run(const RunContext& context, bool interactive);
    std::vector<AppointmentRecord> m_new;
    std::vector<AppointmentRecord> m_all;
    // False when the walk was cut short: m_all is then empty and must prune nothing.
    bool m_allComplete = false;
};

class CContactImporter : public CImporterBase {
public:
    int Run(const RunContext& context, bool interactive);
    std::vector<ContactRecord> m_records;
};

class CNoteImporter : public CImporterBase {
public:
    int Run(const RunContext& context, bool interactive);
    std::vector<NoteRecord> m_records;
};

class COccasionImporter : public CImporterBase {
public:
    int Run(const RunContext& context, bool interactive);
    std::vector<OccasionRecord> m_records;
};

}  // namespace outlooklegacy
