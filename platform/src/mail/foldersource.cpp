// The folder backends: a folder of calendars and address books in the vdir layout, read
// once per source object (one import run) and kept.
#include <platform/addressbook.h>
#include <platform/mailfiles.h>
#include <platform/mailsource.h>
#include <platform/registry.h>
#include <platform/timezone.h>

#include "values.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <iterator>
#include <type_traits>
#include <unordered_map>

namespace px::mail {

namespace fs = std::filesystem;

namespace {

// Calendars and address books lie in the folder or one or two levels down
// (folder/collection or folder/calendars/collection).
constexpr int kMaxDepth = 2;

// Whether the file name ends in the extension (lower case given), as path::extension
// sees it: after the name's last dot, a leading dot not counting.
bool hasExtension(std::string_view path, std::string_view ext) {
    const std::string_view name = path.substr(path.rfind('/') + 1);
    const std::size_t dot = name.rfind('.');
    if (dot == std::string_view::npos || dot == 0) return false;
    const std::string_view e = name.substr(dot);
    if (e.size() != ext.size()) return false;
    for (std::size_t i = 0; i < e.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(e[i])) != ext[i]) return false;
    return true;
}

OleDateTime localTime(std::time_t t) {
    std::tm tm{};
    if (!localtime_r(&t, &tm)) return {0.0, DateStatus::Null};
    auto d = makeOleDate(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min,
                         tm.tm_sec);
    return d ? OleDateTime{*d, DateStatus::Valid} : OleDateTime{0.0, DateStatus::Null};
}

struct Listing {
    std::vector<std::string> files;  // in path order
    std::vector<CutFile> unreadable;  // folders that could not be listed whole
};

// The .ics and .vcf files of the folder and its sub-folders (hidden ones left out).
Listing listFiles(const fs::path& root) {
    Listing out;
    std::vector<std::pair<fs::path, int>> folders{{root, 0}};
    while (!folders.empty()) {
        auto [folder, depth] = folders.back();
        folders.pop_back();
        std::error_code ec;
        fs::directory_iterator it(folder, ec), end;
        if (ec) {
            out.unreadable.push_back({folder.string(), CutFile::Unreadable, 0});
            continue;
        }
        for (; it != end; it.increment(ec)) {
            const fs::path& p = it->path();
            if (p.filename().string().starts_with('.')) continue;
            std::error_code typeError;
            if (it->is_directory(typeError)) {
                if (depth < kMaxDepth) folders.push_back({p, depth + 1});
            } else if (hasExtension(p.native(), ".ics") || hasExtension(p.native(), ".vcf")) {
                out.files.push_back(p.native());
            }
        }
        if (ec) out.unreadable.push_back({folder.string(), CutFile::Unreadable, 0});
    }
    // In path order, part by part, without the path objects std::filesystem would make
    // for every comparison (they cost more than reading the files).
    std::sort(out.files.begin(), out.files.end(), [](const std::string& a, const std::string& b) {
        const std::string_view x = a, y = b;
        std::size_t i = 0, j = 0;
        while (true) {
            const std::size_t xe = std::min(x.find('/', i), x.size()), ye = std::min(y.find('/', j), y.size());
            if (const int c = x.substr(i, xe - i).compare(y.substr(j, ye - j)); c != 0) return c < 0;
            if (xe == x.size() || ye == y.size()) return xe == x.size() && ye != y.size();
            i = xe + 1;
            j = ye + 1;
        }
    });
    return out;
}

enum class ReadStatus { Ok, Gone, Failed, TooLarge };

// One open, one fstat, the reads: a folder of ten thousand items is read at every start.
ReadStatus readBytes(const std::string& p, std::uintmax_t maxSize, std::string& bytes,
                     OleDateTime& modified) {
    // Not blocking: a pipe in place of an item could otherwise wait for ever.
    const int fd = ::open(p.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return errno == ENOENT ? ReadStatus::Gone : ReadStatus::Failed;
    struct FdCloser {
        int fd;
        ~FdCloser() { ::close(fd); }
    } closer{fd};
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) return ReadStatus::Failed;
    if (static_cast<std::uintmax_t>(st.st_size) > maxSize) return ReadStatus::TooLarge;
    modified = localTime(st.st_mtime);
    bytes.resize(static_cast<std::size_t>(st.st_size));
    std::size_t got = 0;
    while (got < bytes.size()) {
        const ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return ReadStatus::Failed;
        if (n == 0) break;  // shortened meanwhile
        got += static_cast<std::size_t>(n);
    }
    bytes.resize(got);
    return ReadStatus::Ok;
}

// Everything the folder holds, read on first use.
struct FolderContents {
    std::vector<files::Event> events;
    std::vector<Note> notes;
    // The cards as contacts, each with its UID and whether it is a group: not kept as
    // whole cards, whose address-book half would only fill memory.
    std::vector<Contact> contacts;
    std::vector<std::pair<std::string, bool>> cardIds;
    std::vector<wab::Person> persons;
    std::vector<CutFile> cuts;  // none: the reading is whole
    bool complete() const { return cuts.empty(); }
};

// What a reading of the folder gives: the calendars, or the cards as the mail client's
// contacts or as the address book's persons.
enum class Want { Calendars, Contacts, Persons };

FolderContents readFolder(const fs::path& root, Want want, const ReadOptions& options) {
    FolderContents c;
    const bool calendars = want == Want::Calendars;
    tz::reloadZone();  // the user may have moved since the last reading
    Listing listing = listFiles(root);
    if (calendars) c.events.reserve(listing.files.size());
    else if (want == Want::Contacts) c.contacts.reserve(listing.files.size());
    else c.persons.reserve(listing.files.size());
    c.cuts = std::move(listing.unreadable);
    const std::string prefix = root.string() + "/";
    std::string bytes;
    std::vector<files::Card> fileCards;
    for (const std::string& p : listing.files) {
        const bool ics = hasExtension(p, ".ics");
        if (ics != calendars) continue;
        OleDateTime time;
        const ReadStatus status = readBytes(p, options.maxFileSize, bytes, time);
        if (status == ReadStatus::Failed) c.cuts.push_back({p, CutFile::Unreadable, 0});
        if (status == ReadStatus::TooLarge) c.cuts.push_back({p, CutFile::TooLarge, options.maxFileSize});
        if (status != ReadStatus::Ok) continue;
        // Named within the folder, as the item's name when it has no UID.
        std::string path = p;
        if (path.starts_with(prefix)) path.erase(0, prefix.size());
        const std::string name = files::idText(path);
        if (ics) {
            files::CalendarFile file = files::readCalendar(bytes, time, options.maxItemsPerFile);
            if (file.cut) c.cuts.push_back({p, CutFile::TooManyItems, options.maxItemsPerFile});
            for (files::Event& e : file.events) {
                if (e.item.entryId.empty()) e.item.entryId = name;
                e.uid = e.uid.empty() ? name : e.uid;
                c.events.push_back(std::move(e));
            }
            for (Note& n : file.notes) {
                if (n.entryId.empty()) n.entryId = name;
                c.notes.push_back(std::move(n));
            }
        } else if (want == Want::Contacts) {
            fileCards.clear();
            bool cut = false;
            files::readContacts(bytes, time, path, fileCards, options.maxItemsPerFile, &cut);
            if (cut) c.cuts.push_back({p, CutFile::TooManyItems, options.maxItemsPerFile});
            for (files::Card& card : fileCards) {
                c.contacts.push_back(std::move(card.contact));
                c.cardIds.emplace_back(std::move(card.uid), card.group);
            }
        } else {
            bool cut = false;
            files::readPersons(bytes, time, path, c.persons, options.maxItemsPerFile, &cut);
            if (cut) c.cuts.push_back({p, CutFile::TooManyItems, options.maxItemsPerFile});
        }
    }
    std::sort(c.cuts.begin(), c.cuts.end(),
              [](const CutFile& a, const CutFile& b) { return a.path < b.path; });
    return c;
}

class FolderSource : public MailSource {
public:
    FolderSource(fs::path root, int version, const ReadOptions& options)
        : root_(std::move(root)), version_(version), options_(options) {}

    int clientVersion() const override { return version_; }
    bool hasFolder(FolderKind) const override { return version_ != 0; }

    bool calendar(std::vector<Appointment>& out) override {
        if (!loadCalendars()) return false;
        out.reserve(out.size() + calendars_.events.size());
        for (const files::Event& e : calendars_.events)
            if (!e.isOverride) out.push_back(e.item);
        return calendars_.complete();
    }
    bool contacts(std::vector<Contact>& out) override {
        if (!loadCards()) return false;
        out.insert(out.end(), cards_.contacts.begin(), cards_.contacts.end());
        return cards_.complete();
    }
    bool notes(std::vector<Note>& out) override {
        if (!loadCalendars()) return false;
        out.insert(out.end(), calendars_.notes.begin(), calendars_.notes.end());
        return calendars_.complete();
    }
    bool window(const OleDateTime& from, const OleDateTime& to,
                std::vector<Appointment>& out) override {
        if (!loadCalendars()) return false;
        std::vector<Appointment> found;
        for (const files::Event& e : calendars_.events) {
            for (double start : files::occurrences(e, from.value, to.value)) {
                Appointment a = e.item;
                a.start = {start, DateStatus::Valid};
                a.end = {start + e.durationDays, DateStatus::Valid};
                found.push_back(std::move(a));
            }
        }
        std::stable_sort(found.begin(), found.end(),
                         [](const Appointment& a, const Appointment& b) {
                             return a.start.value < b.start.value;
                         });
        std::move(found.begin(), found.end(), std::back_inserter(out));
        return calendars_.complete();
    }

    std::vector<CutFile> cuts() const override {
        std::vector<CutFile> all = calendars_.cuts;
        for (const CutFile& c : cards_.cuts)
            if (std::find(all.begin(), all.end(), c) == all.end()) all.push_back(c);
        std::sort(all.begin(), all.end(),
                  [](const CutFile& a, const CutFile& b) { return a.path < b.path; });
        return all;
    }

private:
    bool loadCards() {
        if (version_ == 0) return false;
        if (!cardsLoaded_) cards_ = readFolder(root_, Want::Contacts, options_);
        cardsLoaded_ = true;
        return true;
    }
    bool loadCalendars() {
        if (version_ == 0) return false;
        if (!calendarsLoaded_) {
            calendars_ = readFolder(root_, Want::Calendars, options_);
            linkContacts();
        }
        calendarsLoaded_ = true;
        return true;
    }

    // RELATED-TO naming a contact's UID becomes a link to that contact.
    void linkContacts() {
        bool any = false;
        for (const files::Event& e : calendars_.events) any = any || !e.relatedTo.empty();
        if (!any) return;
        loadCards();
        std::unordered_map<std::string, std::size_t> byUid;
        for (std::size_t i = 0; i < cards_.cardIds.size(); ++i)
            if (!cards_.cardIds[i].first.empty()) byUid.emplace(cards_.cardIds[i].first, i);
        for (files::Event& e : calendars_.events) {
            for (const std::string& uid : e.relatedTo) {
                auto it = byUid.find(uid);
                if (it == byUid.end() || cards_.cardIds[it->second].second) continue;
                const Contact& c = cards_.contacts[it->second];
                e.item.links.push_back({kContactItemClass, c.entryId, c.birthday, c.anniversary});
            }
        }
    }

    fs::path root_;
    int version_;
    ReadOptions options_;
    bool cardsLoaded_ = false, calendarsLoaded_ = false;
    FolderContents cards_, calendars_;
};

class NoClient : public MailSource {
public:
    int clientVersion() const override { return 0; }
    bool hasFolder(FolderKind) const override { return false; }
    bool calendar(std::vector<Appointment>&) override { return false; }
    bool contacts(std::vector<Contact>&) override { return false; }
    bool notes(std::vector<Note>&) override { return false; }
    bool window(const OleDateTime&, const OleDateTime&, std::vector<Appointment>&) override {
        return false;
    }
};

bool isFolder(const std::string& folder) {
    std::error_code ec;
    return !folder.empty() && fs::is_directory(folder, ec);
}

// "~/x" is x in the home folder.
std::string expandHome(std::string folder) {
    if (folder == "~" || folder.starts_with("~/")) {
        const char* home = std::getenv("HOME");
        if (home && *home) folder = std::string(home) + folder.substr(1);
    }
    return folder;
}

// The bounds given, lowered where the key says so (tests reach a module's reader that
// way); a value never raises them.
ReadOptions configuredOptions(ReadOptions options) {
    auto lower = [](const char* name, auto& bound) {
        auto v = registry::getString(mailKey(), name);
        if (!v) return;
        char* end = nullptr;
        errno = 0;
        const unsigned long long n = std::strtoull(v->c_str(), &end, 10);
        if (end != v->c_str() && *end == '\0' && errno == 0 && n > 0 && n < bound)
            bound = static_cast<std::remove_reference_t<decltype(bound)>>(n);
    };
    lower(kMaxItemsPerFileValue, options.maxItemsPerFile);
    lower(kMaxFileSizeValue, options.maxFileSize);
    return options;
}

std::string configuredFolder(const char* value) {
    auto v = registry::getString(mailKey(), value);
    return v ? expandHome(*v) : std::string();
}

}  // namespace

std::unique_ptr<MailSource> openFolderSource(const std::string& folder, int clientVersion,
                                             const ReadOptions& options) {
    if (!isFolder(folder) || clientVersion == 0) return std::make_unique<NoClient>();
    return std::make_unique<FolderSource>(folder, clientVersion, options);
}

std::string mailKey() { return registry::keyPath(registry::kUser, "Software\\Pendix\\Mail"); }

std::unique_ptr<MailSource> openMailSource(const ReadOptions& options) {
    int version = kDefaultClientVersion;
    if (auto v = registry::getString(mailKey(), kClientVersionValue)) {
        char* end = nullptr;
        errno = 0;
        const long n = std::strtol(v->c_str(), &end, 10);
        if (end != v->c_str() && *end == '\0' && errno == 0 && n >= 0 && n <= 1000)
            version = static_cast<int>(n);
    }
    return openFolderSource(configuredFolder(kFolderValue), version, configuredOptions(options));
}

}  // namespace px::mail

namespace px::wab {

namespace {

namespace fs = std::filesystem;

class FolderBook : public AddressBook {
public:
    FolderBook(fs::path root, const mail::ReadOptions& options)
        : root_(std::move(root)), options_(options) {}
    bool isOpen() const override { return true; }
    bool readContacts(std::vector<Person>& out) override {
        mail::FolderContents c = mail::readFolder(root_, mail::Want::Persons, options_);
        if (out.empty()) {
            out = std::move(c.persons);
        } else {
            out.reserve(out.size() + c.persons.size());
            std::move(c.persons.begin(), c.persons.end(), std::back_inserter(out));
        }
        cuts_ = std::move(c.cuts);
        return cuts_.empty();
    }
    std::vector<mail::CutFile> cuts() const override { return cuts_; }

private:
    fs::path root_;
    mail::ReadOptions options_;
    std::vector<mail::CutFile> cuts_;
};

class NoBook : public AddressBook {
public:
    bool isOpen() const override { return false; }
    bool readContacts(std::vector<Person>&) override { return false; }
};

}  // namespace

std::unique_ptr<AddressBook> openFolderAddressBook(const std::string& folder,
                                                   const mail::ReadOptions& options) {
    if (!mail::isFolder(folder)) return std::make_unique<NoBook>();
    return std::make_unique<FolderBook>(folder, options);
}

std::unique_ptr<AddressBook> openAddressBook(const mail::ReadOptions& options) {
    std::string folder = mail::configuredFolder(kAddressBookValue);
    if (folder.empty()) folder = mail::configuredFolder(mail::kFolderValue);
    return openFolderAddressBook(folder, mail::configuredOptions(options));
}

}  // namespace px::wab
