// The user's mail client as the importer add-ins see it: three default folders
// (calendar, contacts, notes) of items with a message class and typed properties, the
// client's version, and the calendar's items in a window of time with every occurrence
// of a recurring item on its own.
//
// Usage (link pendix_mailsource):
//     std::unique_ptr<px::mail::MailSource> src = px::mail::openMailSource();
//     if (src->clientVersion() == 0) ...            // no client: the add-in offers nothing
//     src->calendar().take(                         // the items only with the reading's state:
//         [&](std::vector<px::mail::Appointment>&& all) { ... },    // every item: may prune
//         [&](std::vector<px::mail::Appointment>&& part,            // cut short: never prune,
//             std::vector<px::mail::CutFile>&& why) { ... });        // keep the last-import time
//     src->window(from, to).take(...);              // by start, from <= start < to
//     for (const px::mail::CutFile& c : src->cuts()) ...  // what cut the readings, to tell the user
// Importers take a MailSource& so that tests hand them a MemoryMailSource filled by hand;
// a module under test reaches a folder of fixture files through the registry
// (px::registry, PENDIX_CONFIG_DIR): key mailKey(), values "Folder" and "ClientVersion".
//
// On Linux the client is a folder in the vdir layout that calendar and contact
// synchronisers keep: a folder per calendar or address book with one .ics or .vcf file
// per item. Texts are Windows-1252 like every text of the core.
#pragma once

#include <platform/oledate.h>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace px::mail {

// The default folders, numbered as the client's folder codes.
enum class FolderKind : int { Calendar = 9, Contacts = 10, Notes = 12 };

// Days of a recurrence pattern's mask, as the client numbers them: 62 is Monday to
// Friday, 65 Saturday and Sunday.
inline constexpr int kSunday = 1, kMonday = 2, kTuesday = 4, kWednesday = 8, kThursday = 16,
                     kFriday = 32, kSaturday = 64;

// Recurrence types of a pattern. A rule that none of them describes (hourly, by week
// number...) is kRecursOther: the item still recurs.
inline constexpr int kRecursDaily = 0, kRecursWeekly = 1, kRecursMonthly = 2, kRecursMonthNth = 3,
                     kRecursYearly = 5, kRecursYearNth = 6, kRecursOther = -1;

// The end date a pattern without an end reports, as the client does.
inline constexpr int kNoEndYear = 4501;

struct RecurrencePattern {
    int type = kRecursOther;
    int dayOfWeekMask = 0;  // kSunday | kMonday ...; 0 when the rule names no days
    OleDateTime patternEnd;  // day of the last occurrence (00:00); kNoEndYear-01-01 without an end
    bool operator==(const RecurrencePattern&) const = default;
};

// Item classes of a link's item; only contacts are followed.
inline constexpr int kContactItemClass = 40;

// Dates that an item does not have (no birthday, no modification time) have the status
// DateStatus::Null; the importers treat them as missing.

// The nineteen telephone numbers of a contact, in the order in which the importers take
// them (the index into Contact::phones).
enum class Phone : int {
    Assistant, Callback, Car, Mobile, CompanyMain, OtherFax, Home, Home2, HomeFax, Isdn,
    Pager, Primary, Radio, Telex, TtyTdd, Business, Business2, BusinessFax, Other, Count
};
inline constexpr int kPhoneCount = static_cast<int>(Phone::Count);
// The client's property name of each number ("AssistantTelephoneNumber"...), by index.
extern const std::array<const char*, kPhoneCount> kPhoneProperties;

struct EmailEntry {
    std::string address;
    std::string addressType;  // "SMTP" for an internet address
    std::string displayName;
    bool operator==(const EmailEntry&) const = default;
};

struct Contact {
    std::string messageClass = "IPM.Contact";  // "IPM.DistList" for a group
    std::string entryId;
    OleDateTime lastModified{0.0, DateStatus::Null};
    OleDateTime fileChanged{0.0, DateStatus::Null};  // see Appointment
    std::string subject;  // the full name, as the client gives it
    std::string fileAs;
    std::string fullName;
    std::array<std::string, kPhoneCount> phones;
    std::string jobTitle;
    std::string companyName;
    int selectedMailingAddress = 0;  // 0 none, 1 home, 2 business, 3 other
    std::string homeAddress;         // several lines joined by CR LF
    std::string businessAddress;
    std::string otherAddress;
    std::array<EmailEntry, 3> emails;
    OleDateTime birthday{0.0, DateStatus::Null};
    OleDateTime anniversary{0.0, DateStatus::Null};
    // Numbers the source had but no free kind could take (a card with more work
    // numbers than the client keeps), for the importer to tell the user.
    int droppedNumbers = 0;

    std::string& phone(Phone p) { return phones[static_cast<int>(p)]; }
    const std::string& phone(Phone p) const { return phones[static_cast<int>(p)]; }
    bool operator==(const Contact&) const = default;
};

// An item an appointment links to; a contact's dates come with it.
struct Link {
    int itemClass = 0;  // kContactItemClass for a contact; other items are not followed
    std::string entryId;
    OleDateTime birthday{0.0, DateStatus::Null};
    OleDateTime anniversary{0.0, DateStatus::Null};
    bool operator==(const Link&) const = default;
};

// Busy states; only tentative matters to the importers.
inline constexpr int kBusyFree = 0, kBusyTentative = 1, kBusyBusy = 2;

struct Appointment {
    std::string messageClass = "IPM.Appointment";
    std::string entryId;
    OleDateTime lastModified{0.0, DateStatus::Null};  // LAST-MODIFIED, else the file's time
    // When the item's file last changed on this machine (its status-change time, local):
    // written, moved into the folder or put back from a backup. A file synced in late or
    // restored keeps an old LAST-MODIFIED, and only this time says it arrived after the
    // last import. Null from a source without files.
    OleDateTime fileChanged{0.0, DateStatus::Null};
    std::string subject;
    bool allDay = false;
    int busyStatus = kBusyBusy;
    OleDateTime start{0.0, DateStatus::Null};  // local time; an all-day event's day at 00:00
    OleDateTime end{0.0, DateStatus::Null};    // an all-day event's end is the next day's 00:00
    bool recurring = false;
    std::string location;
    int reminderMinutes = 0;  // lead time before the start
    bool reminderSet = false;
    std::string categories;  // the names joined by ", "
    RecurrencePattern pattern;  // meaningful when recurring
    std::vector<Link> links;
    bool operator==(const Appointment&) const = default;
};

// Note colours, numbered as the client does; a note that names none has kNoColor.
inline constexpr int kNoteBlue = 0, kNoteGreen = 1, kNotePink = 2, kNoteYellow = 3, kNoteWhite = 4,
                     kNoColor = -1;

struct Note {
    std::string messageClass = "IPM.StickyNote";
    std::string entryId;
    OleDateTime lastModified{0.0, DateStatus::Null};
    OleDateTime fileChanged{0.0, DateStatus::Null};  // see Appointment
    std::string subject;  // the body's first line
    std::string body;     // lines joined by CR LF
    int color = kNoColor;
    bool operator==(const Note&) const = default;
};

// A property read by name, as a late-bound client answers: the value's type tells which
// typed getter accepts it; monostate for a name the item's kind does not have.
using PropertyValue = std::variant<std::monostate, std::string, OleDateTime, int, bool>;
PropertyValue property(const Appointment& item, std::string_view name);
PropertyValue property(const Contact& item, std::string_view name);
PropertyValue property(const Note& item, std::string_view name);

// The bounds of one reading. A file with more items, or more bytes, is no single item
// a person keeps: the reading takes the file's first maxItemsPerFile items (none of a
// file over maxFileSize) and counts as cut, so that nothing is pruned on its account.
// Tests lower the bounds; the defaults lie far above a real folder's files.
struct ReadOptions {
    std::size_t maxItemsPerFile = 100000;
    std::uintmax_t maxFileSize = 256u * 1024 * 1024;
};

// A file (or folder) that cut a reading short, and why; bound is the number of items or
// bytes it went past (0 for the other reasons).
struct CutFile {
    enum Reason {
        TooManyItems,
        TooLarge,
        Unreadable,  // could not be opened or read, or a folder that could not be listed
        Gone,        // listed, then gone when opened: moved away or removed meanwhile
        Empty,       // no bytes: being written, or emptied
        Unfinished,  // ends part-way, an END line missing: half written
        NotAFile,    // named as an item file but a folder, a pipe or a device
        BrokenLink,  // a link whose target is not there
        // Appended: a cut note written before them keeps its numbers.
        NoItems,     // text, but no item at all (a card file with no card)
        BadEnd,      // BEGIN and END lines that do not match: a typo in either
        LinkLoop,    // a link that leads back to itself
        ListingFailed,  // a folder whose listing failed part-way
    };
    std::string path;
    Reason reason = Unreadable;
    std::uintmax_t bound = 0;
    // The items read whole from the file and kept in the reading (a file cut past the
    // item bound keeps its first ones; one that ends part-way, those before the cut).
    std::size_t items = 0;
    bool operator==(const CutFile&) const = default;
};

// One reading of a folder: its items, and whether they are every item the folder holds.
// A cut reading (a file or folder that could not be read whole, or no folder at all)
// holds what was read and the files that cut it: nothing may be removed on its account
// and the last-import time stays. The items go out only through take(), which hands them
// to the handler of the reading's state, so that a caller that leaves out the cut state
// does not compile.
template <class T>
class [[nodiscard]] Reading {
public:
    static Reading whole(std::vector<T> items) { return Reading(std::move(items), true, {}); }
    static Reading cut(std::vector<T> items, std::vector<CutFile> files = {}) {
        return Reading(std::move(items), false, std::move(files));
    }

    bool isWhole() const { return whole_; }
    // What cut the reading, in path order: empty for a whole one, and for a cut one with
    // no file to name (no folder at all, a source filled by hand).
    const std::vector<CutFile>& cutFiles() const { return cuts_; }
    std::size_t size() const { return items_.size(); }

    // onWhole(std::vector<T>&& items) when the reading is whole, else
    // onCut(std::vector<T>&& items, std::vector<CutFile>&& files); answers what the handler
    // answers (both answer the same type).
    template <class OnWhole, class OnCut>
    auto take(OnWhole&& onWhole, OnCut&& onCut) && {
        if (whole_) return std::forward<OnWhole>(onWhole)(std::move(items_));
        return std::forward<OnCut>(onCut)(std::move(items_), std::move(cuts_));
    }

private:
    Reading(std::vector<T> items, bool whole, std::vector<CutFile> cuts)
        : items_(std::move(items)), cuts_(std::move(cuts)), whole_(whole) {}
    std::vector<T> items_;
    std::vector<CutFile> cuts_;
    bool whole_;
};

class MailSource {
public:
    virtual ~MailSource() = default;

    // The client's major version (11 for the newest the add-ins know); 0 when there is
    // no client, and then every folder is absent.
    virtual int clientVersion() const = 0;
    virtual bool hasFolder(FolderKind kind) const = 0;

    // The items of a default folder in the folder's order. Cut when the folder is absent
    // or could not be read to its end; the reading then holds what was read.
    virtual Reading<Appointment> calendar() = 0;
    virtual Reading<Contact> contacts() = 0;
    virtual Reading<Note> notes() = 0;

    // The calendar's items whose start lies in [from, to), each occurrence of a recurring
    // item as an item of its own (recurring set, the occurrence's start and end), sorted
    // by start; cut as above.
    virtual Reading<Appointment> window(const OleDateTime& from, const OleDateTime& to) = 0;

    // The files that cut the readings made so far, in path order; empty after whole ones.
    virtual std::vector<CutFile> cuts() const { return {}; }
};

// Filled by hand, for tests. An absent folder is nullopt; failAfter >= 0 cuts a reading
// of that folder (and the window) after that many items.
class MemoryMailSource : public MailSource {
public:
    int version = 11;
    std::optional<std::vector<Appointment>> calendarItems = std::vector<Appointment>{};
    std::optional<std::vector<Contact>> contactItems = std::vector<Contact>{};
    std::optional<std::vector<Note>> noteItems = std::vector<Note>{};
    // What window() finds besides the calendar's non-recurring items: the occurrences of
    // the recurring ones, written out by the test (recurring set).
    std::vector<Appointment> occurrences;
    int failAfter = -1;
    // What cuts() answers, and what a cut reading names.
    std::vector<CutFile> cutFiles;

    int clientVersion() const override { return version; }
    bool hasFolder(FolderKind kind) const override;
    Reading<Appointment> calendar() override;
    Reading<Contact> contacts() override;
    Reading<Note> notes() override;
    Reading<Appointment> window(const OleDateTime& from, const OleDateTime& to) override;
    std::vector<CutFile> cuts() const override { return cutFiles; }
};

// The folder backend, reading the folder given (and its calendars and address books one
// and two levels down). A folder that is not there gives client version 0.
std::unique_ptr<MailSource> openFolderSource(const std::string& folder, int clientVersion = 11,
                                             const ReadOptions& options = {});

// For tests: called with the folder's path each time a folder source or address book
// has listed its files and before it reads them, so that a test can change the folder in
// between. An empty hook (the default) does nothing.
void setListedHook(std::function<void(const std::string& root)> hook);

// For tests: asked before each entry a folder source or address book lists, with the
// folder's path and the entries listed from it so far; true makes the listing fail there
// as a failing disk would (readdir answering EIO). An empty hook (the default) lets
// every listing run.
void setListingFailsHook(std::function<bool(const std::string& folder, std::size_t listed)> hook);

// The per-user key of the source's settings (under HKEY_CURRENT_USER) and its values.
std::string mailKey();
inline constexpr const char* kFolderValue = "Folder";
inline constexpr const char* kClientVersionValue = "ClientVersion";
inline constexpr int kDefaultClientVersion = 11;
// Lower the reading's bounds (ReadOptions) below what the caller gives, never above:
// for tests that drive a module's reading through the key.
inline constexpr const char* kMaxItemsPerFileValue = "MaxItemsPerFile";
inline constexpr const char* kMaxFileSizeValue = "MaxFileSize";

// The folder from the key's Folder value ("~/" for the home folder), its version from
// ClientVersion (11 when missing or not a number), its bounds lowered by MaxItemsPerFile
// and MaxFileSize. No Folder, or a folder that is not there: a source with client
// version 0 and no folders.
std::unique_ptr<MailSource> openMailSource(const ReadOptions& options = {});
// The version ClientVersion names (11 when missing or not a number), whether the
// folder is there or not: an add-in tells a folder that is gone from a client it does
// not serve.
int configuredClientVersion();

}  // namespace px::mail
