// The folder backends: a folder of calendars and address books in the vdir layout, read
// once per source object (one import run) and kept.
#include <platform/addressbook.h>
#include <platform/mailfiles.h>
#include <platform/mailsource.h>
#include <platform/registry.h>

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

bool hasExtension(const fs::path& p, std::string_view ext) {
    const std::string e = p.extension().string();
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
    std::vector<fs::path> files;  // sorted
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
            } else if (hasExtension(p, ".ics") || hasExtension(p, ".vcf")) {
                out.files.push_back(p);
            }
        }
        if (ec) out.unreadable.push_back({folder.string(), CutFile::Unreadable, 0});
    }
    std::sort(out.files.begin(), out.files.end());
    return out;
}

enum class ReadStatus { Ok, Gone, Failed, TooLarge };

// One open, one fstat, the reads: a folder of ten thousand items is read at every start.
ReadStatus readBytes(const fs::path& p, std::uintmax_t maxSize, std::string& bytes,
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
    std::vector<files::Card> cards;
    std::vector<CutFile> cuts;  // none: the reading is whole
    bool complete() const { return cuts.empty(); }
};

// Reads the calendar files, the card files or both.
FolderContents readFolder(const fs::path& root, bool calendars, bool cards,
                          const ReadOptions& options) {
    FolderContents c;
    Listing listing = listFiles(root);
    c.cuts = std::move(listing.unreadable);
    const std::string prefix = root.string() + "/";
    std::string bytes;
    for (const fs::path& p : listing.files) {
        const bool ics = hasExtension(p, ".ics");
        if (ics ? !calendars : !cards) continue;
        OleDateTime time;
        const ReadStatus status = readBytes(p, options.maxFileSize, bytes, time);
        if (status == ReadStatus::Failed) c.cuts.push_back({p.string(), CutFile::Unreadable, 0});
        if (status == ReadStatus::TooLarge)
            c.cuts.push_back({p.string(), CutFile::TooLarge, options.maxFileSize});
        if (status != ReadStatus::Ok) continue;
        // Named within the folder, as the item's name when it has no UID.
        std::string path = p.string();
        if (path.starts_with(prefix)) path.erase(0, prefix.size());
        const std::string name = files::idText(path);
        if (ics) {
            files::CalendarFile file = files::readCalendar(bytes, time, options.maxItemsPerFile);
            if (file.cut)
                c.cuts.push_back({p.string(), CutFile::TooManyItems, options.maxItemsPerFile});
            for (files::Event& e : file.events) {
                if (e.item.entryId.empty()) e.item.entryId = name;
                e.uid = e.uid.empty() ? name : e.uid;
                c.events.push_back(std::move(e));
            }
            for (Note& n : file.notes) {
                if (n.entryId.empty()) n.entryId = name;
                c.notes.push_back(std::move(n));
            }
        } else {
            bool cut = false;
            std::vector<files::Card> cards =
                files::readCards(bytes, time, path, options.maxItemsPerFile, &cut);
            if (cut) c.cuts.push_back({p.string(), CutFile::TooManyItems, options.maxItemsPerFile});
            std::move(cards.begin(), cards.end(), std::back_inserter(c.cards));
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
        for (const files::Event& e : calendars_.events)
            if (!e.isOverride) out.push_back(e.item);
        return calendars_.complete();
    }
    bool contacts(std::vector<Contact>& out) override {
        if (!loadCards()) return false;
        for (const files::Card& c : cards_.cards) out.push_back(c.contact);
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
        if (!cardsLoaded_) cards_ = readFolder(root_, false, true, options_);
        cardsLoaded_ = true;
        return true;
    }
    bool loadCalendars() {
        if (version_ == 0) return false;
        if (!calendarsLoaded_) {
            calendars_ = readFolder(root_, true, false, options_);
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
        std::unordered_map<std::string, const files::Card*> byUid;
        for (const files::Card& c : cards_.cards)
            if (!c.uid.empty()) byUid.emplace(c.uid, &c);
        for (files::Event& e : calendars_.events) {
            for (const std::string& uid : e.relatedTo) {
                auto it = byUid.find(uid);
                if (it == byUid.end() || it->second->group) continue;
                const Contact& c = it->second->contact;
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
        mail::FolderContents c = mail::readFolder(root_, false, true, options_);
        for (mail::files::Card& card : c.cards)
            if (!card.group) out.push_back(std::move(card.person));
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
