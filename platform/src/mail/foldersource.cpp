// The folder backends: a folder of calendars and address books in the vdir layout, read
// once per source object (one import run) and kept.
#include <platform/addressbook.h>
#include <platform/contentline.h>
#include <platform/mailfiles.h>
#include <platform/mailsource.h>
#include <platform/registry.h>
#include <platform/timezone.h>

#include "values.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <functional>
#include <iterator>
#include <optional>
#include <type_traits>
#include <unordered_map>

namespace px::mail {

namespace fs = std::filesystem;

namespace { namespace PX_UNIT_ID {

// Calendars and address books lie in the folder or one or two levels down
// (folder/collection or folder/calendars/collection).
constexpr int kMaxDepth = 2;

// Whether the file name ends in the extension (lower case given), as path::extension
// sees it: after the name's last dot, a leading dot not counting.
bool hasExtension(std::string_view path, std::string_view ext) {
    const std::string_view name = path.substr(path.rfind('/') + 1);
    const std::size_t dot = name.rfind('.');
    if (dot == std::string_view::npos || dot == 0) return false;
    return contentline::equalsNoCase(name.substr(dot), ext);
}

OleDateTime localTime(std::time_t t) {
    std::tm tm{};
    if (!localtime_r(&t, &tm)) return {0.0, DateStatus::Null};
    auto d = makeOleDate(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min,
                         tm.tm_sec);
    return d ? OleDateTime{*d, DateStatus::Valid} : OleDateTime{0.0, DateStatus::Null};
}

std::function<void(const std::string&)>& listedHook() {
    static std::function<void(const std::string&)> hook;
    return hook;
}

std::function<bool(const std::string&, std::size_t)>& listingFailsHook() {
    static std::function<bool(const std::string&, std::size_t)> hook;
    return hook;
}

// readdir, or the failure a test asks for before the entry.
const dirent* nextEntry(DIR* dir, const std::string& folder, std::size_t listed) {
    if (listingFailsHook() && listingFailsHook()(folder, listed)) {
        errno = EIO;
        return nullptr;
    }
    return ::readdir(dir);
}

// A file the reading takes: the folder it lies in and its name there. The names of
// every listed file lie in one text (Listing::names), each ended by a zero for openat:
// a folder of a hundred thousand files costs no hundred thousand paths of their own.
struct ListedFile {
    std::uint32_t folder = 0;  // index into Listing::folders
    std::uint32_t nameSize = 0;
    std::size_t nameAt = 0;  // where the name begins in Listing::names
};

struct Listing {
    std::vector<std::string> folders;
    std::string names;
    std::vector<ListedFile> files;   // in path order
    std::vector<CutFile> unreadable;  // folders that could not be listed whole
    std::string_view name(const ListedFile& f) const { return std::string_view(names).substr(f.nameAt, f.nameSize); }
    const char* cName(const ListedFile& f) const { return names.c_str() + f.nameAt; }
};

// A name in a folder as its path: one '/' between them.
std::string joinPath(const std::string& folder, std::string_view name) {
    std::string p;
    p.reserve(folder.size() + 1 + name.size());
    p += folder;
    if (!p.empty() && p.back() != '/') p += '/';
    p += name;
    return p;
}

// The listing's files of one kind (extension given in lower case) and the sub-folders of
// the folder and its sub-folders (hidden ones left out), in path order: each folder's
// entries by name, a sub-folder's files where its name falls. That is the order of the
// paths compared part by part, without a sort of whole paths. What cuts the listing is
// named whatever its kind (the reading sorts those out).
void listFolder(const std::string& folder, int depth, std::string_view kind, Listing& out) {
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) {
        out.unreadable.push_back({folder, CutFile::Unreadable, 0});
        return;
    }
    // The entries' names go to the listing's text as they are read (a sub-folder's are
    // left there unused); their first eight bytes, as a number that orders as they do,
    // mostly decide the sort.
    struct Entry {
        std::uint64_t key;
        std::size_t at;
        std::uint32_t size;
        bool folder;
    };
    auto keyOf = [](std::string_view name) {
        std::uint64_t key = 0;
        for (std::size_t i = 0; i < 8; ++i)
            key = key << 8 | (i < name.size() ? static_cast<unsigned char>(name[i]) : 0u);
        return key;
    };
    std::vector<Entry> entries;
    std::vector<CutFile> cuts;  // entries that cut the reading
    bool whole = true;
    for (std::size_t listed = 0;; ++listed) {
        errno = 0;
        const dirent* e = nextEntry(dir, folder, listed);
        if (!e) {
            whole = errno == 0;
            break;
        }
        const std::string_view name = e->d_name;
        if (name.starts_with('.')) continue;
        const bool itemFile = hasExtension(name, ".ics") || hasExtension(name, ".vcf");
        // A link counts as what it leads to. What cannot be told is named, never
        // passed over: it may hold items, and a reading without them is cut.
        int type = e->d_type == DT_DIR ? S_IFDIR : e->d_type == DT_REG ? S_IFREG : 0;
        if (e->d_type == DT_LNK || e->d_type == DT_UNKNOWN) {
            struct stat st {};
            if (::fstatat(::dirfd(dir), e->d_name, &st, 0) == 0) {
                type = st.st_mode & S_IFMT;
            } else if (errno == ENOENT) {
                // A link to nothing, or an entry gone since the folder was listed.
                const bool link = ::fstatat(::dirfd(dir), e->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 &&
                                  S_ISLNK(st.st_mode);
                if (itemFile || depth < kMaxDepth)
                    cuts.push_back({joinPath(folder, name), link ? CutFile::BrokenLink : CutFile::Gone, 0});
                continue;
            } else {
                const CutFile::Reason why = errno == ELOOP ? CutFile::LinkLoop : CutFile::Unreadable;
                if (itemFile || depth < kMaxDepth) cuts.push_back({joinPath(folder, name), why, 0});
                continue;
            }
        } else if (type == 0 && itemFile) {
            type = S_IFIFO;  // a pipe, a device, a socket: read below, where it is named
        }
        const bool isFolder = type == S_IFDIR;
        if (isFolder && itemFile) {
            cuts.push_back({joinPath(folder, name), CutFile::NotAFile, 0});  // a folder named as an item
        } else if (isFolder ? depth < kMaxDepth : itemFile && hasExtension(name, kind)) {
            entries.push_back({keyOf(name), out.names.size(), static_cast<std::uint32_t>(name.size()), isFolder});
            out.names += name;
            out.names += '\0';
        }
    }
    ::closedir(dir);
    std::move(cuts.begin(), cuts.end(), std::back_inserter(out.unreadable));
    auto nameOf = [&out](const Entry& e) { return std::string_view(out.names).substr(e.at, e.size); };
    std::sort(entries.begin(), entries.end(), [&nameOf](const Entry& a, const Entry& b) {
        if (a.key != b.key) return a.key < b.key;
        return nameOf(a) < nameOf(b);
    });
    const auto index = static_cast<std::uint32_t>(out.folders.size());
    out.folders.push_back(folder);
    // Room for the folder's files at once (a folder usually holds them all), growing as
    // a vector grows when sub-folders add theirs.
    if (const std::size_t needed = out.files.size() + entries.size(); needed > out.files.capacity())
        out.files.reserve(std::max(needed, 2 * out.files.capacity()));
    for (const Entry& e : entries) {
        if (e.folder) listFolder(joinPath(folder, nameOf(e)), depth + 1, kind, out);
        else out.files.push_back({index, e.size, e.at});
    }
    if (!whole) out.unreadable.push_back({folder, CutFile::ListingFailed, 0});
}

constexpr std::size_t kHugePage = 2 * 1024 * 1024;

// Memory a reading is about to fill, faulted in ahead: a reading's items take thousands
// of pages, and on a virtual machine each fresh page costs tens of microseconds, whether
// it comes by a fault or is asked for ahead. So the memory is asked for in huge pages
// (MADV_HUGEPAGE: a 2 MB page costs about what one small page does), those that lie
// whole in the pages of [begin, end), and faulted in with one call (MADV_POPULATE_WRITE)
// rather than a fault a page. A kernel before 5.14 or without huge pages says no, and
// the pages then come one fault at a time as before; what they hold is never changed.
void prefault(std::uintptr_t begin, std::uintptr_t end) {
    static const auto page = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
    if (page <= 1 || end <= begin) return;
    // The pages the memory lies in; the first and the last may hold malloc's own words.
    const std::uintptr_t firstPage = begin / page * page, pastLastPage = (end + page - 1) / page * page;
    const std::uintptr_t hugeFrom = (firstPage + kHugePage - 1) / kHugePage * kHugePage;
    const std::uintptr_t hugeTo = pastLastPage / kHugePage * kHugePage;
#ifdef MADV_HUGEPAGE
    if (hugeTo > hugeFrom) ::madvise(reinterpret_cast<void*>(hugeFrom), hugeTo - hugeFrom, MADV_HUGEPAGE);
#endif
    const std::uintptr_t from = (begin + page - 1) / page * page, to = end / page * page;
#ifdef MADV_POPULATE_WRITE
    if (to > from) ::madvise(reinterpret_cast<void*>(from), to - from, MADV_POPULATE_WRITE);
#endif
}

// Room for a reading's items (count of them), which the items then fill, faulted in
// ahead (prefault). Only whole huge pages inside the room can be huge, so a room of 2 MB
// or more is made a whole number of them long: malloc gives a block that large a mapping
// of its own, some bytes longer than asked, and the kernel puts a mapping of whole huge
// pages on a huge page's boundary (elsewhere the room's ends are small pages). The room
// is one item a file, so only a folder of files that give none has pages it does not use.
template <class T>
void reserveRoom(std::vector<T>& items, std::size_t count) {
    constexpr std::size_t kMallocSlack = 32;  // what malloc adds to a mapped block, and more
    if (count * sizeof(T) + kMallocSlack >= kHugePage) {
        const std::size_t hugePages = (count * sizeof(T) + kMallocSlack + kHugePage - 1) / kHugePage;
        count = (hugePages * kHugePage - kMallocSlack) / sizeof(T);
    }
    items.reserve(count);
    const auto begin = reinterpret_cast<std::uintptr_t>(items.data());
    prefault(begin, begin + items.capacity() * sizeof(T));
}

// Room in the heap for the small texts a reading keeps (ids, names, numbers: a few
// hundred bytes an item, megabytes for a folder), faulted in ahead (prefault) as the
// items' room is. It is taken from malloc as blocks below the size malloc maps on its
// own, so that they lie together in the heap, and given back at once: the texts that
// follow are then cut from it. The highest block stays taken until the room goes, as
// malloc gives back to the system only free memory at the heap's top; then what the
// texts did not take goes back too. With another allocator the room is memory faulted
// in and freed, nothing more.
class HeapRoom {
public:
    explicit HeapRoom(std::size_t bytes) {
        constexpr std::size_t kBlock = 120 * 1024;  // under malloc's least mmap threshold (128 KB)
        if (bytes < 2 * kBlock) return;
        std::vector<void*> blocks;
        blocks.reserve(bytes / kBlock + 1);
        for (std::size_t got = 0; got < bytes; got += kBlock) {
            void* b = std::malloc(kBlock);
            if (!b) break;
            blocks.push_back(b);
        }
        if (blocks.empty()) return;
        std::sort(blocks.begin(), blocks.end());
        // Each run of blocks that follow one another (malloc's few words between them)
        // at once, and no memory between blocks that lie apart.
        for (std::size_t first = 0, i = 1; i <= blocks.size(); ++i) {
            const auto at = [&](std::size_t k) { return reinterpret_cast<std::uintptr_t>(blocks[k]); };
            if (i < blocks.size() && at(i) - at(i - 1) <= kBlock + 64) continue;
            prefault(at(first), at(i - 1) + kBlock);
            first = i;
        }
        kept_ = blocks.back();
        blocks.pop_back();
        for (void* b : blocks) std::free(b);
    }
    ~HeapRoom() { std::free(kept_); }
    HeapRoom(const HeapRoom&) = delete;
    HeapRoom& operator=(const HeapRoom&) = delete;

private:
    void* kept_ = nullptr;
};

// The heap a copy of an appointment takes for its texts (those too long to lie in the
// string itself) and links, as malloc counts it.
std::size_t heapOf(const Appointment& a) {
    constexpr std::size_t kInPlace = 15;  // what a string holds without the heap
    auto text = [](const std::string& t) { return t.size() > kInPlace ? (t.size() + 1 + 8 + 15) / 16 * 16 : 0; };
    std::size_t bytes = text(a.messageClass) + text(a.entryId) + text(a.subject) + text(a.location) + text(a.categories);
    if (!a.links.empty()) bytes += a.links.size() * sizeof(Link) + 16;
    for (const Link& l : a.links) bytes += text(l.entryId);
    return bytes;
}

// What the small texts of a reading's items take in the heap, about: a card's a few
// hundred bytes (its contact's more than its person's), an event's fewer (most of it
// is the copy calendar() gives, whose room that call takes).
constexpr std::size_t kEventHeap = 288, kContactHeap = 448, kCardIdHeap = 48, kPersonHeap = 224;

enum class ReadStatus { Ok, Gone, Failed, NotAFile, TooLarge, LinkLoop };

// One open, one fstat, the reads: a folder of ten thousand items is read at every start.
// The file is opened by its name in the folder's descriptor (folderFd) when there is one,
// so that the whole path is not looked up again for every file.
ReadStatus readBytes(const Listing& listing, const ListedFile& file, int folderFd, std::uintmax_t maxSize,
                     std::string& bytes, std::time_t& modified) {
    // Not blocking: a pipe in place of an item could otherwise wait for ever.
    const int flags = O_RDONLY | O_NONBLOCK | O_CLOEXEC;
    const int fd = folderFd >= 0 ? ::openat(folderFd, listing.cName(file), flags)
                                 : ::open(joinPath(listing.folders[file.folder], listing.name(file)).c_str(), flags);
    if (fd < 0) return errno == ENOENT ? ReadStatus::Gone : errno == ELOOP ? ReadStatus::LinkLoop : ReadStatus::Failed;
    struct FdCloser {
        int fd;
        ~FdCloser() { ::close(fd); }
    } closer{fd};
    struct stat st {};
    if (::fstat(fd, &st) != 0) return ReadStatus::Failed;
    if (!S_ISREG(st.st_mode)) return ReadStatus::NotAFile;
    if (static_cast<std::uintmax_t>(st.st_size) > maxSize) return ReadStatus::TooLarge;
    modified = st.st_mtime;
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

// The descriptor of the folder the files being read lie in, opened again when the
// reading moves on to another folder; -1 when it cannot be opened (the files are then
// opened by their paths).
class FolderHandle {
public:
    ~FolderHandle() { close(); }
    int open(const Listing& listing, std::size_t folder) {
        if (folder == folder_) return fd_;
        close();
        folder_ = folder;
        fd_ = ::open(listing.folders[folder].c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        return fd_;
    }

private:
    void close() {
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
    }
    std::size_t folder_ = static_cast<std::size_t>(-1);
    int fd_ = -1;
};

// Everything the folder holds, read on first use.
struct FolderContents {
    std::vector<files::Event> events;
    std::vector<Note> notes;
    // The cards as contacts, each with its UID and whether it is a group: not kept as
    // whole cards, whose address-book half would only fill memory.
    std::vector<Contact> contacts;
    std::vector<files::CardId> cardIds;
    std::vector<wab::Person> persons;
    std::vector<CutFile> cuts;  // none: the reading is whole
    template <class T>
    Reading<T> reading(std::vector<T> items) const {
        if (cuts.empty()) return Reading<T>::whole(std::move(items));
        return Reading<T>::cut(std::move(items), cuts);
    }
};

// What a reading of the folder gives: the calendars, or the cards as the mail client's
// contacts (with their ids, for the calendar's links, or without) or as the address
// book's persons.
enum class Want { Calendars, Contacts, ContactsWithIds, Persons };

FolderContents readFolder(const std::string& root, Want want, const ReadOptions& options) {
    FolderContents c;
    const bool calendars = want == Want::Calendars;
    tz::reloadZone();  // the user may have moved since the last reading
    Listing listing;
    listFolder(root, 0, calendars ? ".ics" : ".vcf", listing);
    if (listedHook()) listedHook()(root);
    // One item a file, as synchronisers keep them.
    const std::size_t items = listing.files.size();
    if (calendars) {
        reserveRoom(c.events, items);
    } else if (want == Want::Contacts || want == Want::ContactsWithIds) {
        reserveRoom(c.contacts, items);
        if (want == Want::ContactsWithIds) c.cardIds.reserve(items);
    } else {
        reserveRoom(c.persons, items);
    }
    const HeapRoom room(items * (calendars ? kEventHeap
                                 : want == Want::Persons ? kPersonHeap
                                 : want == Want::ContactsWithIds ? kContactHeap + kCardIdHeap
                                 : kContactHeap));
    // An entry that cut the listing cuts the readings of its kind; a folder, both.
    for (CutFile& cut : listing.unreadable) {
        const bool ics = hasExtension(cut.path, ".ics"), vcf = hasExtension(cut.path, ".vcf");
        if (calendars ? !vcf : !ics) c.cuts.push_back(std::move(cut));
    }
    const std::string prefix = root + "/";
    std::string bytes;
    std::string p;  // the file's path, kept from file to file
    FolderHandle folder;
    std::time_t lastModified = 0;
    std::optional<OleDateTime> lastTime;
    for (const ListedFile& f : listing.files) {
        const bool ics = calendars;  // the listing holds the files of the reading's kind
        std::time_t modified = 0;
        const ReadStatus status =
            readBytes(listing, f, folder.open(listing, f.folder), options.maxFileSize, bytes, modified);
        const std::string& dir = listing.folders[f.folder];
        p.assign(dir);
        if (!p.empty() && p.back() != '/') p += '/';
        p += listing.name(f);
        switch (status) {
        case ReadStatus::Ok: break;
        // Moved away or removed since the listing: not known to be gone for good (a
        // synchroniser replaces files by moving), so nothing may be pruned on it.
        case ReadStatus::Gone: c.cuts.push_back({p, CutFile::Gone, 0}); break;
        case ReadStatus::Failed: c.cuts.push_back({p, CutFile::Unreadable, 0}); break;
        case ReadStatus::LinkLoop: c.cuts.push_back({p, CutFile::LinkLoop, 0}); break;
        case ReadStatus::NotAFile: c.cuts.push_back({p, CutFile::NotAFile, 0}); break;
        case ReadStatus::TooLarge: c.cuts.push_back({p, CutFile::TooLarge, options.maxFileSize}); break;
        }
        if (status != ReadStatus::Ok) continue;
        // Files a synchroniser wrote together share their second: its local time once.
        if (modified != lastModified || !lastTime) lastTime = localTime(modified);
        lastModified = modified;
        const OleDateTime time = *lastTime;
        // kept: the items the file gave, which the reading keeps and the user is told of.
        auto cutBy = [&](files::FileEnd end, std::size_t kept) {
            switch (end) {
            case files::FileEnd::Whole: break;
            case files::FileEnd::TooManyItems:
                c.cuts.push_back({p, CutFile::TooManyItems, options.maxItemsPerFile, kept});
                break;
            case files::FileEnd::Empty: c.cuts.push_back({p, CutFile::Empty, 0}); break;
            case files::FileEnd::Unfinished: c.cuts.push_back({p, CutFile::Unfinished, 0, kept}); break;
            case files::FileEnd::NoItems: c.cuts.push_back({p, CutFile::NoItems, 0}); break;
            case files::FileEnd::BadEnd: c.cuts.push_back({p, CutFile::BadEnd, 0, kept}); break;
            }
        };
        // Named within the folder, as the item's name when it has no UID.
        std::string_view path = p;
        if (path.starts_with(prefix)) path.remove_prefix(prefix.size());
        if (ics) {
            const std::size_t first = c.events.size(), firstNote = c.notes.size();
            const files::FileEnd end = files::readCalendar(bytes, time, c.events, c.notes, options.maxItemsPerFile);
            std::size_t kept = c.notes.size() - firstNote;
            for (std::size_t i = first; i < c.events.size(); ++i) kept += c.events[i].isOverride ? 0 : 1;
            cutBy(end, kept);
            std::string name;
            for (std::size_t i = first; i < c.events.size(); ++i) {
                files::Event& e = c.events[i];
                if (!e.item.entryId.empty()) continue;
                if (name.empty()) name = files::idText(path);
                e.item.entryId = name;
            }
            for (std::size_t i = firstNote; i < c.notes.size(); ++i) {
                Note& n = c.notes[i];
                if (!n.entryId.empty()) continue;
                if (name.empty()) name = files::idText(path);
                n.entryId = name;
            }
        } else if (want == Want::Contacts || want == Want::ContactsWithIds) {
            const std::size_t first = c.contacts.size();
            const files::FileEnd end =
                files::readContacts(bytes, time, path, c.contacts, want == Want::ContactsWithIds ? &c.cardIds : nullptr,
                                    options.maxItemsPerFile);
            cutBy(end, c.contacts.size() - first);
        } else {
            const std::size_t first = c.persons.size();
            const files::FileEnd end = files::readPersons(bytes, time, path, c.persons, options.maxItemsPerFile);
            cutBy(end, c.persons.size() - first);
        }
    }
    // Updates and cancellations come in files of their own.
    if (calendars) files::joinEvents(c.events);
    std::sort(c.cuts.begin(), c.cuts.end(),
              [](const CutFile& a, const CutFile& b) { return a.path < b.path; });
    return c;
}

class FolderSource : public MailSource {
public:
    FolderSource(std::string root, int version, const ReadOptions& options)
        : root_(std::move(root)), version_(version), options_(options) {}

    int clientVersion() const override { return version_; }
    bool hasFolder(FolderKind) const override { return version_ != 0; }

    Reading<Appointment> calendar() override {
        if (!loadCalendars()) return Reading<Appointment>::cut({});
        std::vector<Appointment> out;
        reserveRoom(out, calendars_.events.size());
        std::size_t heap = 0;
        for (const files::Event& e : calendars_.events)
            if (!e.isOverride) heap += heapOf(e.item);
        const HeapRoom room(heap);
        for (const files::Event& e : calendars_.events)
            if (!e.isOverride) out.push_back(e.item);
        return calendars_.reading(std::move(out));
    }
    // The contacts go out with the reading (a copy of ten thousand would be the
    // reading's largest cost at start-up); the folder is read again for whatever needs
    // them after.
    Reading<Contact> contacts() override {
        if (!loadCards(false)) return Reading<Contact>::cut({});
        cardsTaken_ = true;
        cards_.cardIds.clear();
        return cards_.reading(std::move(cards_.contacts));
    }
    Reading<Note> notes() override {
        if (!loadCalendars()) return Reading<Note>::cut({});
        return calendars_.reading(calendars_.notes);
    }
    Reading<Appointment> window(const OleDateTime& from, const OleDateTime& to) override {
        if (!loadCalendars()) return Reading<Appointment>::cut({});
        // The starts are put in order first and each appointment made once in its place:
        // a window holds thousands, and each is large to move.
        std::vector<std::pair<double, std::size_t>> found;  // (start, event), in the events' order
        const std::vector<files::Event>& events = calendars_.events;
        for (std::size_t i = 0; i < events.size(); ++i)
            for (double start : files::occurrences(events[i], from.value, to.value)) found.emplace_back(start, i);
        std::stable_sort(found.begin(), found.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        std::vector<Appointment> out;
        reserveRoom(out, found.size());
        std::size_t heap = 0;
        for (const auto& [start, i] : found) heap += heapOf(events[i].item);
        const HeapRoom room(heap);
        for (const auto& [start, i] : found) {
            Appointment& a = out.emplace_back(events[i].item);
            a.start = {start, DateStatus::Valid};
            a.end = {start + events[i].durationDays, DateStatus::Valid};
            a.occurrenceOf = {events[i].isOverride ? events[i].overrideOf : start, DateStatus::Valid};
        }
        return calendars_.reading(std::move(out));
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
    // withIds: the cards' UIDs too, which only the calendar's links need.
    bool loadCards(bool withIds) {
        if (version_ == 0) return false;
        if (!cardsLoaded_ || cardsTaken_)
            cards_ = readFolder(root_, withIds ? Want::ContactsWithIds : Want::Contacts, options_);
        cardsLoaded_ = true;
        cardsTaken_ = false;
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
        loadCards(true);
        std::unordered_map<std::string, std::size_t> byUid;
        for (std::size_t i = 0; i < cards_.cardIds.size(); ++i)
            if (!cards_.cardIds[i].uid.empty()) byUid.emplace(cards_.cardIds[i].uid, i);
        for (files::Event& e : calendars_.events) {
            for (const std::string& uid : e.relatedTo) {
                auto it = byUid.find(uid);
                if (it == byUid.end() || cards_.cardIds[it->second].group) continue;
                const Contact& c = cards_.contacts[it->second];
                e.item.links.push_back({kContactItemClass, c.entryId, c.birthday, c.anniversary});
            }
        }
    }

    std::string root_;
    int version_;
    ReadOptions options_;
    bool cardsLoaded_ = false, calendarsLoaded_ = false, cardsTaken_ = false;
    FolderContents cards_, calendars_;
};

class NoClient : public MailSource {
public:
    int clientVersion() const override { return 0; }
    bool hasFolder(FolderKind) const override { return false; }
    Reading<Appointment> calendar() override { return Reading<Appointment>::cut({}); }
    Reading<Contact> contacts() override { return Reading<Contact>::cut({}); }
    Reading<Note> notes() override { return Reading<Note>::cut({}); }
    Reading<Appointment> window(const OleDateTime&, const OleDateTime&) override {
        return Reading<Appointment>::cut({});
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

}}  // namespace

std::unique_ptr<MailSource> openFolderSource(const std::string& folder, int clientVersion,
                                             const ReadOptions& options) {
    if (!PX_UNIT_ID::isFolder(folder) || clientVersion == 0) return std::make_unique<PX_UNIT_ID::NoClient>();
    return std::make_unique<PX_UNIT_ID::FolderSource>(folder, clientVersion, options);
}

void setListedHook(std::function<void(const std::string& root)> hook) { PX_UNIT_ID::listedHook() = std::move(hook); }

void setListingFailsHook(std::function<bool(const std::string& folder, std::size_t listed)> hook) {
    PX_UNIT_ID::listingFailsHook() = std::move(hook);
}

std::string mailKey() { return registry::keyPath(registry::kUser, "Software\\Pendix\\Mail"); }

int configuredClientVersion() {
    int version = kDefaultClientVersion;
    if (auto v = registry::getString(mailKey(), kClientVersionValue)) {
        char* end = nullptr;
        errno = 0;
        const long n = std::strtol(v->c_str(), &end, 10);
        if (end != v->c_str() && *end == '\0' && errno == 0 && n >= 0 && n <= 1000)
            version = static_cast<int>(n);
    }
    return version;
}

std::unique_ptr<MailSource> openMailSource(const ReadOptions& options) {
    return openFolderSource(PX_UNIT_ID::configuredFolder(kFolderValue), configuredClientVersion(),
                            PX_UNIT_ID::configuredOptions(options));
}

}  // namespace px::mail

namespace px::wab {

namespace { namespace PX_UNIT_ID {

class FolderBook : public AddressBook {
public:
    FolderBook(std::string root, const mail::ReadOptions& options)
        : root_(std::move(root)), options_(options) {}
    bool isOpen() const override { return true; }
    mail::Reading<Person> readContacts() override {
        mail::PX_UNIT_ID::FolderContents c = mail::PX_UNIT_ID::readFolder(root_, mail::PX_UNIT_ID::Want::Persons, options_);
        cuts_ = c.cuts;
        return c.reading(std::move(c.persons));
    }
    std::vector<mail::CutFile> cuts() const override { return cuts_; }

private:
    std::string root_;
    mail::ReadOptions options_;
    std::vector<mail::CutFile> cuts_;
};

class NoBook : public AddressBook {
public:
    bool isOpen() const override { return false; }
    mail::Reading<Person> readContacts() override { return mail::Reading<Person>::cut({}); }
};

}}  // namespace

std::unique_ptr<AddressBook> openFolderAddressBook(const std::string& folder,
                                                   const mail::ReadOptions& options) {
    if (!mail::PX_UNIT_ID::isFolder(folder)) return std::make_unique<PX_UNIT_ID::NoBook>();
    return std::make_unique<PX_UNIT_ID::FolderBook>(folder, options);
}

std::unique_ptr<AddressBook> openAddressBook(const mail::ReadOptions& options) {
    std::string folder = mail::PX_UNIT_ID::configuredFolder(kAddressBookValue);
    if (folder.empty()) folder = mail::PX_UNIT_ID::configuredFolder(mail::kFolderValue);
    return openFolderAddressBook(folder, mail::PX_UNIT_ID::configuredOptions(options));
}

}  // namespace px::wab
