/*
 * Reads the client's calendar, contacts and notes folders into plain lists of records and lets the
 * import record decide which of them are handed over. Each Run keeps one order: Open loads the
 * settings, asks them in a run by hand and finds the folder, a walk builds the records, TellCut
 * reports a reading cut short, KeepTaken filters the list and Done closes the run. These steps
 * share m_run, which Begin creates, so KeepTaken and Done must not be called without a Begin
 * before them. The lists stay in the importer for the caller to pick up.
 */
#include "Importers.h"

#include "ClientAccess.h"
#include "LegacyStrings.h"

#include <mailrules/importrun.h>
#include <mailrules/mailrules.h>
#include <platform/messages.h>
#include <platform/strings.h>
#include <storecommon/addin.h>

#include <algorithm>
#include <cmath>

namespace outlooklegacy {

namespace { namespace PX_UNIT_ID {

// 00:00 of the day of an OLE date.
double midnightOf(double when) {
    // Rebuilding the date from its calendar parts is not the same as rounding down: before 30
    // December 1899 the day part is negative while the time still counts forward. -1.25 is 29
    // December 1899, 06:00; its midnight is -1.0, but floor gives -2.0, a day too early. So floor
    // serves just for values that do not split.
    const auto p = px::splitOleDate(when);
    if (!p) return std::floor(when);
    return px::makeOleDate(p->year, p->month, p->day).value_or(std::floor(when));
}

// The moment to the minute, as the client's filter text gives it.
double toMinute(double when) {
    // The seconds are left out of the rebuilt date, so 10:15:42 becomes 10:15. A value that does
    // not split is passed on unchanged.
    const auto p = px::splitOleDate(when);
    if (!p) return when;
    return px::makeOleDate(p->year, p->month, p->day, p->hour, p->minute).value_or(when);
}

// The window's length: the dialog offers 7 to 90 days; a file's other value is taken up
// to 90, so that a damaged one never asks for centuries of occurrences.
constexpr int kLongestWindow = 90;

int dataTypeOf(ImportKind which) {
    switch (which) {
    case kAppointments: return px::addin::kAppointments;
    case kNotes: return px::addin::kNotes;
    case kContacts: return px::addin::kContacts;
    case kOccasions: return px::addin::kOccasions;
    }
    return 0;
}

// Begin sends its data type through here and back through dataTypeOf, so the key holds one of the
// four types. A number without a case here counts as appointments.
ImportKind importKindOf(int dataType) {
    switch (dataType) {
    case px::addin::kNotes: return kNotes;
    case px::addin::kContacts: return kContacts;
    case px::addin::kOccasions: return kOccasions;
    default: return kAppointments;
    }
}

std::string replaceAll(std::string text, const std::string& from, const std::string& to) {
    // The search goes on behind the text just put in, so a replacement that contains the searched
    // text is not replaced again. "A\r\nB\r\nC" with "-" gives "A-B-C". The searched text must not
    // be empty: it would match at every position and the loop would not end.
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

}}  // namespace

void showNoClient(const RunContext& context, bool interactive) {
    // The insert stands before the test of interactive, so a reason shown in a run by hand is
    // remembered too, and a later automatic run stays quiet about it. Swapping the two would make
    // that automatic run show it again.
    if (context.shownReasons && !context.shownReasons->insert(context.noClientReason).second && !interactive)
        return;
    px::showMessage(px::formatText(text(IDS_CLIENT_FAILED, context.brand.languageOffset), context.noClientReason),
                    context.brand.caption, px::MsgButtons::Ok, px::MsgIcon::Warning);
}

// --- the common frame ----------------------------------------------------------

mailrules::ImportKey importKey(const std::string& dataFolder, int dataType, int instance, const Brand* brand) {
    // Without a brand the key has language offset 0 and an empty caption.
    return {dataFolder, "Outlooklegacy", dataType, instance, brand ? brand->languageOffset : 0,
            brand ? brand->caption : std::string()};
}

bool CImporterBase::Begin(const RunContext& context, bool interactive, int dataType) {
    // emplace replaces the run of an earlier call, so an importer used twice does not mix the
    // records of two runs.
    m_run.emplace(importKey(context.dataFolder, PX_UNIT_ID::dataTypeOf(PX_UNIT_ID::importKindOf(dataType)),
                            context.instance, &context.brand),
                  interactive);
    // Load takes no arguments, so brand, instance and path have to be in m_data before it is
    // called.
    m_data.m_brand = context.brand;
    m_data.m_instance = context.instance;
    m_data.SetDataPath(context.dataFolder);
    m_data.Load();
    if (!interactive) return true;
    // An automatic run has returned above, so it neither takes nor shows this note.
    const std::string note = m_run->takeCutNote(context.brand.languageOffset);
    if (!note.empty())
        px::showMessage(note, context.brand.caption, px::MsgButtons::Ok, px::MsgIcon::Warning);
    // The dialog works on a copy of the state, so Cancel leaves m_autoImport as it was. A run by
    // hand without an ask function ends like a Cancel.
    int state = m_autoImport;
    if (!context.ask || !context.ask(dataType, m_data, state)) return false;
    m_autoImport = state;
    return true;
}

COutlookFolder* CImporterBase::Open(const RunContext& context, bool interactive, int dataType,
                                    COutlookSession& session, int* result) {
    *result = 0;
    // The settings come before the client: a cancelled run opens no session and shows no box about
    // a client that is not there.
    if (!Begin(context, interactive, dataType)) return nullptr;
    if (!session.Open(context.source)) {
        showNoClient(context, interactive);
        return nullptr;
    }
    // Appointments and occasions both read the calendar; the two importers differ in which items
    // they pick from it.
    COutlookFolder* folder = dataType == px::addin::kContacts ? session.ContactsFolder()
                             : dataType == px::addin::kNotes  ? session.NotesFolder()
                                                               : session.CalendarFolder();
    // A folder the client does not have reads nothing; its time stays for when it is back.
    if (!folder) *result = 1;
    return folder;
}

template <class Record, class Fields>
void CImporterBase::KeepTaken(std::vector<Record>& records, Fields fields) {
    // All records are noted before the first one is asked about, because several can share an id:
    // a contact with six numbers gives two records. takes is asked by id, so the parts of one
    // contact are judged with all their fingerprints known.
    for (const Record& r : records) m_run->note(r.sourceId, fields(r));
    std::erase_if(records, [&](const Record& r) { return !m_run->takes(r.sourceId); });
}

template <class Each>
void CImporterBase::Walk(const COutlookFolder& folder, Each each) {
    // The client's collections count from 1, so the last index is count itself. An item that
    // cannot be had is skipped without ending the walk. Each item is released before the next one
    // is fetched, so the callback must copy what it wants to keep.
    const int count = folder.Count();
    for (int i = 1; i <= count; ++i) {
        std::unique_ptr<CDispatchRef> item = folder.ItemAt(i);
        if (item) each(*item);
    }
}

void CImporterBase::Done(const RunContext& context, bool whole) {
    const std::vector<px::mail::CutFile> cuts = context.source ? context.source->cuts()
                                                               : std::vector<px::mail::CutFile>{};
    m_run->finish(whole, cuts);
}

int CImporterBase::TellCut(const RunContext& context, bool whole, bool interactive) const {
    // An automatic run answers 1 even when its reading was cut short, and shows nothing. That the
    // reading was not whole reaches the import record through Done instead.
    if (whole || !interactive) return 1;
    const std::vector<px::mail::CutFile> cuts = context.source ? context.source->cuts()
                                                               : std::vector<px::mail::CutFile>{};
    px::showMessage(mailrules::cutReadingText(cuts, context.brand.languageOffset), context.brand.caption,
                    px::MsgButtons::Ok, px::MsgIcon::Warning);
    return px::addin::kImportCut;
}

// --- appointments --------------------------------------------------------------

int CAppointmentImporter::Run(const RunContext& context, bool interactive) {
    // Cleared before Open, so a run that ends there leaves empty lists and not those of an earlier
    // run.
    m_new.clear();
    m_all.clear();
    m_allComplete = false;
    COutlookSession session;
    int result = 0;
    COutlookFolder* folder = Open(context, interactive, px::addin::kAppointments, session, &result);
    if (!folder) return result;

    const COutlookData& s = m_data;
    const int offset = context.brand.languageOffset;
    const std::string tentativeMark = text(IDS_TENTATIVE_MARK, offset);
    const std::string allDayMark = text(IDS_ALL_DAY_MARK, offset);
    const double now = context.now();
    const double today = PX_UNIT_ID::midnightOf(now);
    folder->PrepareForWindow();
    // The window runs from the current minute to a midnight. At 14:30:20 with m_seriesDays 7 it
    // goes from 14:30 today to 00:00 seven days later; a setting of 200 is cut to 90.
    std::unique_ptr<CDispatchRef> item =
        folder->Find(px::OleDateTime{PX_UNIT_ID::toMinute(now), px::DateStatus::Valid},
                     px::OleDateTime{today + std::min<int>(s.m_seriesDays, PX_UNIT_ID::kLongestWindow), px::DateStatus::Valid});
    // fetches counts the items seen, including those the settings filter out, and Find's item is
    // number 1. The 501st item is still handled, then the loop ends before another FindNext.
    for (int fetches = 1; item; ++fetches) {
        const bool allDay = item->IsAllDay();
        const bool tentative = item->IsTentative();
        // The two settings work independently, so a tentative all-day item needs both of them.
        if ((s.m_includeAllDay || !allDay) && (s.m_includeTentative || !tentative)) {
            AppointmentRecord r;
            mailrules::AppointmentText parts;
            parts.subject = item->Text("Subject");
            if (s.m_showEndTime && !allDay) {
                double end = 0.0;
                if (item->GetDate("End", end)) parts.endTime = mailrules::clockText(end, context.hours24);
            }
            if (s.m_markAllDay && allDay) parts.allDayMark = allDayMark;
            if (s.m_showLocation) parts.location = item->Text("Location");
            if (s.m_markTentative && tentative) parts.tentativeMark = tentativeMark;
            parts.endTimeAtEnd = s.m_endTimeAtEnd != 0;
            parts.locationAtEnd = s.m_locationAtEnd != 0;
            r.message = mailrules::appointmentMessage(parts);
            r.start = item->Date("Start");
            // OLE dates count in days, so 8.0 / 24.0 is eight hours: an all-day item starting at
            // 45000.0 is placed at 45000.333, 08:00 of the same day.
            if (allDay) r.start = PX_UNIT_ID::midnightOf(r.start) + 8.0 / 24.0;
            r.status = item->ReminderSet() ? 3 : 1;
            r.alert = mailrules::alertIndex(item->ReminderMinutes());
            r.occurrence = item->IsRecurring() ? 1.0 : 0.0;
            r.sourceId = item->Text("EntryID");
            // An occurrence is an item of its own, by the moment its series gives it.
            if (r.occurrence == 1.0) {
                // Occurrences of one series share their EntryID, so by that alone a daily meeting
                // would be many records under one id, taken or dropped together. The moment added
                // to the id tells them apart. If OccurrenceOf cannot be read, the start stands in
                // for it.
                double of = 0.0;
                if (!item->GetDate("OccurrenceOf", of)) of = item->Date("Start");
                r.sourceId = mailrules::ImportRun::identityOf(r.sourceId, {of, px::DateStatus::Valid});
            }
            m_all.push_back(std::move(r));
        }
        if (fetches == kMaxFetches) break;
        item = folder->FindNext();
    }
    // A walk that stopped before the window's end (at the fetch limit, at an item that
    // is no appointment, or a window that could not be read whole) does not know what
    // the source holds: no all list, and the time stays.
    const int answer = TellCut(context, folder->WindowWhole(), interactive);
    // This is stricter than the test behind the answer: a walk that stopped at the fetch limit
    // with more to find answers 1 and shows no box, yet does not count as whole.
    const bool whole = !folder->MoreFound() && folder->WindowWhole();
    // A copy is filtered, so m_all goes on holding the unchanged appointments too.
    m_new = m_all;
    KeepTaken(m_new, [](const AppointmentRecord& r) {
        // The finished message is part of the fingerprint, so a changed setting, such as showing
        // the location, makes an appointment count as changed although the client's item is the
        // same.
        return mailrules::Fingerprint().of(r.message, r.start, r.status, r.alert, r.occurrence);
    });
    // A record that was damaged makes this a first run: it removes nothing.
    m_allComplete = whole && m_run->mayRemove();
    if (!m_allComplete) m_all.clear();
    // Marked in the all list: what this source brought and no longer lists, which alone
    // the store removes.
    if (m_allComplete)
        for (std::string& id : m_run->gone()) {
            // Such an entry has just its id and the mark; the start of 0.0 and the empty message
            // are defaults, not an appointment's data. gone is asked after KeepTaken has noted
            // what this walk read, and before Done finishes the run.
            AppointmentRecord r;
            r.sourceId = std::move(id);
            r.gone = true;
            m_all.push_back(std::move(r));
        }
    Done(context, whole);
    return answer;
}

// --- contacts ------------------------------------------------------------------

int CContactImporter::Run(const RunContext& context, bool interactive) {
    m_records.clear();
    COutlookSession session;
    int result = 0;
    COutlookFolder* folder = Open(context, interactive, px::addin::kContacts, session, &result);
    if (!folder) return result;

    const COutlookData& s = m_data;
    // Compared with the items' address types and not shown to the user, so it is read at offset 0
    // whatever the language.
    const std::string smtp = text(IDS_SMTP, 0);
    int dropped = 0;
    Walk(*folder, [&](const CDispatchRef& item) {
        dropped += item.DroppedNumbers();
        // FileAs may hold a line break: "Last, First\r\nCompany" becomes "Last, First-Company".
        std::string name = PX_UNIT_ID::replaceAll(item.Text("FileAs"), "\r\n", "-");
        if (name.empty()) name = item.Text("FullName");

        std::string notes;
        if (s.m_includeJobTitle) {
            const std::string title = item.Text("JobTitle");
            if (!title.empty()) notes += title + "\r\n";
        }
        if (s.m_includeCompany) {
            const std::string company = item.Text("CompanyName");
            if (!company.empty()) notes += company + "\r\n";
        }
        if (s.m_includeAddress) {
            // Stays 0 when the number cannot be read, and then no address is added.
            int selected = 0;
            item.GetNumber("SelectedMailingAddress", selected);
            if (selected == 1) notes += item.Text("HomeAddress");
            else if (selected == 2) notes += item.Text("BusinessAddress");
            else if (selected == 3) notes += item.Text("OtherAddress");
        }

        std::string email;
        if (s.m_includeEmail) {
            // Counting down lets the lowest matching entry win: with SMTP in entries 2 and 3,
            // entry becomes 3 and then 2. With no match it stays 1, whose address may be a
            // directory one; the display name of the same entry then takes its place.
            int entry = 1;
            for (int e = 3; e >= 1; --e)
                if (item.Text("Email" + std::to_string(e) + "AddressType") == smtp) entry = e;
            const std::string prefix = "Email" + std::to_string(entry);
            email = item.Text(prefix + "Address");
            if (mailrules::isDirectoryAddress(email)) email = item.Text(prefix + "DisplayName");
            email = mailrules::emailInParentheses(email);
        }

        std::vector<std::pair<std::string, std::string>> numbers;
        // kPhoneProperties and kPhoneTypes are read with the same index and must keep the same
        // order. Empty numbers are skipped, so the list has no gaps.
        for (int p = 0; p < px::mail::kPhoneCount; ++p) {
            std::string number = item.Text(px::mail::kPhoneProperties[p]);
            if (!number.empty()) numbers.emplace_back(std::move(number), mailrules::kPhoneTypes[p]);
        }
        // Four numbers go into a record, rounded up: 4 numbers give 1 part, 5 give 2, 9 give 3.
        // Five parts, 20 numbers, are the limit. A contact without numbers still gets one record.
        const int parts = numbers.empty() ? 1 : std::min(5, (static_cast<int>(numbers.size()) + 3) / 4);
        const std::string id = item.Text("EntryID");
        for (int k = 0; k < parts; ++k) {
            ContactRecord r;
            r.name = name;
            for (int n = 0; n < 4; ++n) {
                // Part k takes the numbers 4k to 4k + 3. With six numbers, part 1 gets numbers 4
                // and 5 and its last two slots stay empty.
                const std::size_t at = static_cast<std::size_t>(4 * k + n);
                if (at < numbers.size()) {
                    r.numbers[n] = numbers[at].first;
                    r.types[n] = numbers[at].second;
                }
            }
            r.notes = notes;
            r.email = email;
            r.sourceId = id;
            r.partCount = parts;
            r.index = k;
            m_records.push_back(std::move(r));
        }
    });
    const int answer = TellCut(context, folder->Whole(), interactive);
    // A run by hand says how many numbers found no free kind in their contacts.
    if (interactive && dropped > 0)
        px::showMessage(mailrules::numbersLeftOutText(dropped, context.brand.languageOffset), context.brand.caption,
                        px::MsgButtons::Ok, px::MsgIcon::Information);
    KeepTaken(m_records, [](const ContactRecord& r) {
        mailrules::Fingerprint f;
        // partCount is included, so a contact that grows from 4 to 5 numbers changes part 0 as
        // well, although that part's own numbers are the same.
        f.of(r.name, r.notes, r.email, r.partCount, r.index);
        for (int n = 0; n < 4; ++n) f.of(r.numbers[n], r.types[n]);
        return f;
    });
    Done(context, folder->Whole());
    return answer;
}

// --- notes ---------------------------------------------------------------------

int CNoteImporter::Run(const RunContext& context, bool interactive) {
    m_records.clear();
    COutlookSession session;
    int result = 0;
    COutlookFolder* folder = Open(context, interactive, px::addin::kNotes, session, &result);
    if (!folder) return result;

    const int offset = context.brand.languageOffset;
    Walk(*folder, [&](const CDispatchRef& item) {
        NoteRecord r;
        if (m_data.m_colourPrefix) {
            const int colour = item.Color();
            // The colour is added to the first id, so colour 3 reads IDS_BLUE + 3: the five ids
            // must stay consecutive and in the order of the client's colours. Another value gives
            // no prefix.
            if (colour >= 0 && colour <= 4) r.text = "(" + text(IDS_BLUE + colour, offset) + ") ";
        }
        r.text += item.Text("Body");
        r.sourceId = item.Text("EntryID");
        m_records.push_back(std::move(r));
    });
    const int answer = TellCut(context, folder->Whole(), interactive);
    // The text includes the colour prefix, so a recoloured note counts as changed only while that
    // setting is on.
    KeepTaken(m_records, [](const NoteRecord& r) { return mailrules::Fingerprint().of(r.text); });
    Done(context, folder->Whole());
    return answer;
}

// --- occasions -----------------------------------------------------------------

int COccasionImporter::Run(const RunContext& context, bool interactive) {
    m_records.clear();
    COutlookSession session;
    int result = 0;
    COutlookFolder* folder = Open(context, interactive, px::addin::kOccasions, session, &result);
    if (!folder) return result;

    const int offset = context.brand.languageOffset;
    // The words are in the user's language and are searched for as they are, with upper and lower
    // case distinct.
    const std::string holiday = text(IDS_HOLIDAY, offset);
    const std::string birthday = text(IDS_BIRTHDAY, offset);
    const std::string anniversary = text(IDS_ANNIVERSARY, offset);
    const std::string vacation = text(IDS_VACATION, offset);
    const double now = context.now();
    const double today = PX_UNIT_ID::midnightOf(now);
    // Compared with the occasions' own time only.
    Walk(*folder, [&](const CDispatchRef& item) {
        if (!item.IsAllDay()) return;
        const bool recurring = item.IsRecurring();
        const double start = item.Date("Start");
        // A recurring item passes whatever its start. A single one needs a readable start no
        // earlier than today's midnight: at 14:30 (45000.604) today's all-day item, starting at
        // 45000.0, still passes, which it would not if compared with now.
        if (!recurring && !(item.HasDate("Start") && start >= today)) return;
        OccasionRecord r;
        r.sourceId = item.Text("EntryID");
        r.text = item.Text("Subject");
        r.date = start;
        r.recurring = recurring ? 1 : 0;
        const std::string categories = item.Text("Categories");
        if (!categories.empty()) {
            // The first match wins, so an item in both the holiday and the birthday category
            // becomes type 3.
            if (categories.find(holiday) != std::string::npos) r.type = 3;
            else if (categories.find(birthday) != std::string::npos) r.type = 1;
            else if (categories.find(anniversary) != std::string::npos) r.type = 2;
            else if (categories.find(vacation) != std::string::npos) r.type = 4;
        }
        if (r.type == 0) {
            // The subject is searched only when the categories gave no type. Holiday is not looked
            // for here, and vacation comes before anniversary, so a subject with both words gives
            // 4.
            if (r.text.find(birthday) != std::string::npos) r.type = 1;
            else if (r.text.find(vacation) != std::string::npos) r.type = 4;
            else if (r.text.find(anniversary) != std::string::npos) r.type = 2;
        }
        m_records.push_back(std::move(r));
    });
    const int answer = TellCut(context, folder->Whole(), interactive);
    KeepTaken(m_records, [](const OccasionRecord& r) {
        return mailrules::Fingerprint().of(r.text, r.date, r.recurring, r.type);
    });
    Done(context, folder->Whole());
    return answer;
}

}  // namespace outlooklegacy
