#include "platform/paths.h"

#include "platform/codec.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <new>
#include <sstream>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace px::paths {

namespace fs = std::filesystem;

std::string programFolder() {
    if (const char* env = std::getenv("PENDIX_PROGRAM_DIR"); env && *env) return withSlash(env);
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec) return withSlash(fs::current_path(ec).string());
    return withSlash(exe.parent_path().string());
}

std::string besideProgramStored(const std::string& path) {
    const std::string program = programFolder();
    if (path.size() > program.size() && path.compare(0, program.size(), program) == 0)
        return path.substr(program.size());
    return path;
}

std::string besideProgramLoaded(const std::string& stored) {
    const bool relative = !stored.empty() && stored[0] != '/' && stored[0] != '\\' && stored[0] != '~' &&
                          !(stored.size() >= 2 && stored[1] == ':');
    return relative ? join(programFolder(), stored) : stored;
}

std::string personalFolder() {
    const std::string documents =
        QFile::encodeName(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)).toStdString();
    if (!documents.empty() && isDirectory(documents)) return withSlash(documents);
    return withSlash(QFile::encodeName(QDir::homePath()).toStdString());
}

std::string normalize(const std::string& p) {
    std::string out = p;
    std::replace(out.begin(), out.end(), '\\', '/');
    return out;
}

std::string withSlash(const std::string& p) {
    std::string n = normalize(p);
    if (n.empty() || n.back() != '/') n += '/';
    return n;
}

std::string withoutSlash(const std::string& p) {
    std::string n = normalize(p);
    while (n.size() > 1 && n.back() == '/') n.pop_back();
    return n;
}

std::string join(const std::string& base, const std::string& rel) {
    std::string r = normalize(rel);
    while (!r.empty() && r.front() == '/') r.erase(r.begin());
    if (base.empty()) return r;
    return withSlash(base) + r;
}

std::string fileName(const std::string& p) {
    std::string n = normalize(p);
    std::size_t s = n.rfind('/');
    return s == std::string::npos ? n : n.substr(s + 1);
}

std::string parent(const std::string& p) {
    std::string n = withoutSlash(p);
    std::size_t s = n.rfind('/');
    if (s == std::string::npos) return std::string();
    return s == 0 ? std::string("/") : n.substr(0, s);
}

std::optional<std::string> findNoCase(const std::string& folder, const std::string& name) {
    std::error_code ec;
    if (fs::exists(fs::path(join(folder, name)), ec)) return name;
    std::optional<std::string> found;
    for (fs::directory_iterator it(folder.empty() ? "." : folder, ec), end; !ec && it != end;
         it.increment(ec)) {
        std::string entry = it->path().filename().string();
        if (cp1252::equalsNoCase(entry, name)) {
            if (!found || entry < *found) found = entry;  // stable answer when several differ only in case
        }
    }
    return found;
}

std::string resolveNoCase(const std::string& base, const std::string& rel) {
    std::string current = base;
    std::stringstream parts(normalize(rel));
    std::string part;
    bool lost = false;
    while (std::getline(parts, part, '/')) {
        if (part.empty() || part == ".") continue;
        if (!lost && part != "..") {
            if (auto hit = findNoCase(current, part)) {
                current = join(current, *hit);
                continue;
            }
            lost = true;
        }
        current = join(current, part);
    }
    return current;
}

std::string onDisk(const std::string& path) {
    if (path.empty()) return path;
    const std::string p = normalize(path);
    if (exists(p)) return p;
    const std::string folder = parent(p);
    if (auto found = findNoCase(folder, fileName(p))) return folder.empty() ? *found : join(folder, *found);
    return p;
}

bool matchPattern(const std::string& pattern, const std::string& name) {
    if (pattern == "*.*" || pattern == "*") return true;
    // Iterative wildcard match with backtracking on the last '*'.
    std::size_t p = 0, n = 0, star = std::string::npos, mark = 0;
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == '?' ||
                                   cp1252::toLower(static_cast<unsigned char>(pattern[p])) ==
                                       cp1252::toLower(static_cast<unsigned char>(name[n])))) {
            ++p;
            ++n;
        } else if (p < pattern.size() && pattern[p] == '*') {
            star = p++;
            mark = n;
        } else if (star != std::string::npos) {
            p = star + 1;
            n = ++mark;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    return p == pattern.size();
}

std::vector<std::string> list(const std::string& folder, const std::string& pattern) {
    std::vector<std::string> out;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code sec;
        if (!it->is_regular_file(sec)) continue;
        std::string entry = it->path().filename().string();
        if (matchPattern(pattern, entry)) out.push_back(entry);
    }
    std::sort(out.begin(), out.end());
    return out;
}

bool exists(const std::string& p) {
    std::error_code ec;
    return fs::exists(fs::path(normalize(p)), ec);
}

bool isDirectory(const std::string& p) {
    std::error_code ec;
    return fs::is_directory(fs::path(normalize(p)), ec);
}

bool isRegularFile(const std::string& p) {
    std::error_code ec;
    return fs::is_regular_file(fs::path(normalize(p)), ec);
}

bool makeDirs(const std::string& p) {
    std::error_code ec;
    fs::create_directories(fs::path(withoutSlash(p)), ec);
    return isDirectory(p);
}

namespace { namespace PX_UNIT_ID {

Stamp stampFrom(const struct stat& st) {
    return Stamp{static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino), st.st_size,
                 st.st_mtim.tv_sec, st.st_mtim.tv_nsec, st.st_ctim.tv_sec, st.st_ctim.tv_nsec};
}

// An open file, closed with its end.
struct OpenFile {
    explicit OpenFile(const std::string& path) : fd(::open(normalize(path).c_str(), O_RDONLY | O_CLOEXEC)) {}
    ~OpenFile() {
        if (fd >= 0) ::close(fd);
    }
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;
    int fd;
};

// Reads an open file whole into the block `room(have, size)` makes: at least size
// bytes that keep the first `have` already read. The block is sized from the file
// (st, when known) at first, one byte over, so a read that fills it shows the file
// grew (or told no size); it then doubles. The count of bytes read, or nothing when
// the file cannot be read.
template <class Room>
std::optional<std::size_t> readWhole(int fd, const struct stat* st, Room room) {
    std::size_t capacity = 0;
    char* data = nullptr;
    if (st && S_ISREG(st->st_mode) && st->st_size > 0) {
        capacity = static_cast<std::size_t>(st->st_size) + 1;
        data = room(0, capacity);
    }
    std::size_t have = 0;
    for (;;) {
        if (have == capacity) {
            capacity = capacity < 4096 ? 4096 : capacity * 2;
            data = room(have, capacity);
        }
        const ssize_t n = ::read(fd, data + have, capacity - have);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return std::nullopt;
        if (n == 0) break;
        have += static_cast<std::size_t>(n);
    }
    return have;
}

std::atomic<std::size_t> g_filesRead{0};

}}  // namespace

std::optional<std::string> readFile(const std::string& path) {
    // Straight into a string of the file's size: a store file at full size is
    // megabytes, read at every start, and a stream would copy it once more.
    const PX_UNIT_ID::OpenFile file(path);
    if (file.fd < 0) return std::nullopt;
    struct stat st {};
    const bool sized = ::fstat(file.fd, &st) == 0;
    std::string bytes;
    const std::optional<std::size_t> have = PX_UNIT_ID::readWhole(file.fd, sized ? &st : nullptr,
                                                                  [&](std::size_t, std::size_t size) {
                                                                      bytes.resize(size);
                                                                      return bytes.data();
                                                                  });
    if (!have) return std::nullopt;
    bytes.resize(*have);
    return bytes;
}

FileBuffer::~FileBuffer() {
    if (base_) ::munmap(base_, capacity_);
}

namespace { namespace PX_UNIT_ID {

// The size of a huge page, in which a block of megabytes is laid out and given back.
constexpr std::size_t kHugePage = std::size_t{2} << 20;

// A fresh block of bytes (a multiple of align) that starts on an align boundary.
void* mapAligned(std::size_t bytes, std::size_t align) {
    void* const mapped = ::mmap(nullptr, bytes + align, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED) return MAP_FAILED;
    const std::uintptr_t start = reinterpret_cast<std::uintptr_t>(mapped);
    const std::uintptr_t at = (start + align - 1) & ~(std::uintptr_t{align} - 1);
    if (at > start) ::munmap(mapped, at - start);
    if (const std::uintptr_t tail = start + bytes + align - (at + bytes); tail > 0)
        ::munmap(reinterpret_cast<void*>(at + bytes), tail);
    return reinterpret_cast<void*>(at);
}

}}  // namespace

char* FileBuffer::reserve(std::size_t have, std::size_t size) {
    if (base_ && size <= capacity_) return data_;
    // Whole pages, the new ones faulted in at once: a page faulted one at a time costs
    // the read() that first writes it, and again the hash that first reads it.
    const std::size_t page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
    // A block of megabytes is whole huge pages, so that the system can place it on
    // their bounds.
    const std::size_t huge = PX_UNIT_ID::kHugePage;
    const std::size_t unit = size >= huge ? huge : page;
    const std::size_t bytes = (size + unit - 1) / unit * unit;
    void* block = MAP_FAILED;
    std::size_t faulted = capacity_;
    if (unit == huge) {
        // A block that keeps nothing goes before the new one is faulted in: its pages,
        // just in use, then serve the new block, where pages the process has not had
        // before cost far more on some machines.
        if (base_ && !have) {
            ::munmap(base_, capacity_);
            base_ = data_ = nullptr;
            capacity_ = 0;
        }
        // Always a new block on a huge page's bound, the bytes kept copied over: the
        // small pages of a block grown in place stay small, and a huge page's worth of
        // them costs hundreds of faults where one would do.
        block = PX_UNIT_ID::mapAligned(bytes, huge);
        faulted = 0;
    } else {
        // A block of small pages is never given back in part: its bytes start at its start.
        block = base_ ? ::mremap(base_, capacity_, bytes, MREMAP_MAYMOVE)
                      : ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    }
    if (block == MAP_FAILED) throw std::bad_alloc();
#ifdef MADV_HUGEPAGE
    // A block of megabytes in huge pages, where the system has them: a handful of
    // faults instead of one for every 4 KB.
    if (unit == huge) ::madvise(block, bytes, MADV_HUGEPAGE);
#endif
#ifdef MADV_POPULATE_WRITE
    // Only a hint: pages it does not fault in are faulted as they are reached.
    ::madvise(static_cast<char*>(block) + faulted, bytes - faulted, MADV_POPULATE_WRITE);
#endif
    // Still here only when it keeps bytes (see above).
    if (unit == huge && base_) {
        std::memcpy(block, data_, have);
        ::munmap(base_, capacity_);
    }
    base_ = data_ = static_cast<char*>(block);
    capacity_ = bytes;
    return data_;
}

std::optional<std::string_view> FileBuffer::read(const std::string& path) {
    const PX_UNIT_ID::OpenFile file(path);
    struct stat st {};
    const bool known = file.fd >= 0 && ::fstat(file.fd, &st) == 0;
    stamp_ = known && S_ISREG(st.st_mode) ? std::optional<Stamp>(PX_UNIT_ID::stampFrom(st)) : std::nullopt;
    // The file the block holds, unchanged since that read had seen it settled.
    if (stamp_ && settled_ && *settled_ == *stamp_ && heldPath_ == path) return std::string_view(data_, held_);
    heldPath_.clear();
    settled_.reset();
    digest_.reset();
    held_ = 0;
    data_ = base_;
    if (file.fd < 0) return std::nullopt;
    ++PX_UNIT_ID::g_filesRead;
    const std::optional<std::size_t> have = PX_UNIT_ID::readWhole(
        file.fd, known ? &st : nullptr, [this](std::size_t kept, std::size_t size) { return reserve(kept, size); });
    if (!have) return std::nullopt;
    held_ = *have;
    heldPath_ = path;
    // Only a file that tells its true size is taken as unchanged by its stamp: a
    // system file (/proc) tells none and changes without one.
    if (stamp_ && static_cast<std::size_t>(stamp_->size) == held_) settled_ = settledStamp(stamp_);
    return std::string_view(data_ ? data_ : "", held_);
}

Digest FileBuffer::digest() {
    if (!digest_) digest_ = digestOf(std::string_view(data_ ? data_ : "", held_));
    return *digest_;
}

std::size_t FileBuffer::filesRead() { return PX_UNIT_ID::g_filesRead; }

namespace { namespace PX_UNIT_ID {

FileBuffer& threadBuffer() {
    thread_local FileBuffer buffer;
    return buffer;
}
bool& threadBufferTaken() {
    thread_local bool taken = false;
    return taken;
}

}}  // namespace

ThreadFileBuffer::ThreadFileBuffer() {
    if (PX_UNIT_ID::threadBufferTaken()) {
        own_ = std::make_unique<FileBuffer>();
        buffer_ = own_.get();
    } else {
        buffer_ = &PX_UNIT_ID::threadBuffer();
        taken_ = PX_UNIT_ID::threadBufferTaken() = true;
    }
}

ThreadFileBuffer::~ThreadFileBuffer() {
    if (taken_) PX_UNIT_ID::threadBufferTaken() = false;
}

namespace { namespace PX_UNIT_ID {

// XXH64: the same value in every process and on every machine, so that a digest kept
// on disk can be compared by the next run (Qt's own hash is seeded per process).
constexpr std::uint64_t kP1 = 0x9E3779B185EBCA87ULL, kP2 = 0xC2B2AE3D27D4EB4FULL, kP3 = 0x165667B19E3779F9ULL,
                        kP4 = 0x85EBCA77C2B2AE63ULL, kP5 = 0x27D4EB2F165667C5ULL;

std::uint64_t rotl(std::uint64_t v, int r) { return (v << r) | (v >> (64 - r)); }
std::uint64_t read64(const unsigned char* p) {
    std::uint64_t v;
    std::memcpy(&v, p, sizeof v);
    return v;  // the machine is little-endian, as the formats the system reads
}
std::uint32_t read32(const unsigned char* p) {
    std::uint32_t v;
    std::memcpy(&v, p, sizeof v);
    return v;
}
std::uint64_t lane(std::uint64_t acc, std::uint64_t input) { return rotl(acc + input * kP2, 31) * kP1; }
std::uint64_t merge(std::uint64_t h, std::uint64_t v) { return (h ^ lane(0, v)) * kP1 + kP4; }

// The four lanes of the stripes made one.
std::uint64_t converge(std::uint64_t v1, std::uint64_t v2, std::uint64_t v3, std::uint64_t v4) {
    const std::uint64_t h = rotl(v1, 1) + rotl(v2, 7) + rotl(v3, 12) + rotl(v4, 18);
    return merge(merge(merge(merge(h, v1), v2), v3), v4);
}

// The bytes after the last whole stripe, then the final mix.
std::uint64_t finish(std::uint64_t h, const unsigned char* p, const unsigned char* end) {
    for (; end - p >= 8; p += 8) h = rotl(h ^ lane(0, read64(p)), 27) * kP1 + kP4;
    if (end - p >= 4) {
        h = rotl(h ^ (read32(p) * kP1), 23) * kP2 + kP3;
        p += 4;
    }
    for (; p < end; ++p) h = rotl(h ^ (*p * kP5), 11) * kP1;
    h ^= h >> 33;
    h *= kP2;
    h ^= h >> 29;
    h *= kP3;
    h ^= h >> 32;
    return h;
}

}}  // namespace

std::uint64_t xxh64(std::string_view bytes, std::uint64_t seed) {
    Xxh64 hash(seed);
    hash.update(bytes);
    return hash.value();
}

Xxh64::Xxh64(std::uint64_t seed)
    : seed_(seed), v_{seed + PX_UNIT_ID::kP1 + PX_UNIT_ID::kP2, seed + PX_UNIT_ID::kP2, seed, seed - PX_UNIT_ID::kP1} {}

void Xxh64::update(std::string_view bytes) {
    using namespace PX_UNIT_ID;
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const unsigned char* const end = p + bytes.size();
    total_ += bytes.size();
    // The lanes in locals while the stripes go by: the bytes read could otherwise be
    // the lanes themselves, for all the compiler knows, and each stripe would store them.
    std::uint64_t v1 = v_[0], v2 = v_[1], v3 = v_[2], v4 = v_[3];
    auto stripe = [&](const unsigned char* s) {
        v1 = lane(v1, read64(s));
        v2 = lane(v2, read64(s + 8));
        v3 = lane(v3, read64(s + 16));
        v4 = lane(v4, read64(s + 24));
    };
    if (restSize_) {
        const std::size_t take = std::min<std::size_t>(32 - restSize_, static_cast<std::size_t>(end - p));
        std::memcpy(rest_ + restSize_, p, take);
        restSize_ += take;
        p += take;
        if (restSize_ < 32) return;
        stripe(rest_);
        restSize_ = 0;
    }
    for (; end - p >= 32; p += 32) stripe(p);
    v_[0] = v1;
    v_[1] = v2;
    v_[2] = v3;
    v_[3] = v4;
    restSize_ = static_cast<std::size_t>(end - p);
    if (restSize_) std::memcpy(rest_, p, restSize_);
}

std::uint64_t Xxh64::value() const {
    using namespace PX_UNIT_ID;
    const std::uint64_t h = total_ >= 32 ? converge(v_[0], v_[1], v_[2], v_[3]) : seed_ + kP5;
    return finish(h + total_, rest_, rest_ + restSize_);
}

Digest digestOf(std::string_view bytes) { return {bytes.size(), xxh64(bytes, 0)}; }

std::optional<Stamp> stampOf(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
    return PX_UNIT_ID::stampFrom(st);
}

namespace { namespace PX_UNIT_ID {
std::atomic<int> g_settleMargin{2};
}}  // namespace

bool settled(const Stamp& stamp) {
    timespec now {};
    ::clock_gettime(CLOCK_REALTIME, &now);
    const std::int64_t behind = (static_cast<std::int64_t>(now.tv_sec) - stamp.changedSeconds) * 1000000000LL +
                                (now.tv_nsec - stamp.changedNanoseconds);
    return behind >= static_cast<std::int64_t>(PX_UNIT_ID::g_settleMargin.load()) * 1000000000LL;
}

std::optional<Stamp> settledStamp(const std::optional<Stamp>& stamp) {
    return stamp && settled(*stamp) ? stamp : std::nullopt;
}

void setSettleMargin(int seconds) { PX_UNIT_ID::g_settleMargin = seconds; }

namespace { namespace PX_UNIT_ID {

// The window a thread's streamed reads share, and whether a read has it now.
constexpr std::size_t kWindow = std::size_t{256} << 10;
struct ThreadWindow {
    std::unique_ptr<char[]> bytes;
    bool taken = false;
};
ThreadWindow& threadWindow() {
    thread_local ThreadWindow window;
    return window;
}

}}  // namespace

StreamedFile::StreamedFile(const std::string& path) {
    fd_ = ::open(normalize(path).c_str(), O_RDONLY | O_CLOEXEC);
    struct stat st {};
    if (fd_ >= 0 && (::fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode))) {
        ::close(fd_);
        fd_ = -1;
    }
    if (fd_ < 0) return;
    ++PX_UNIT_ID::g_filesRead;
    stamp_ = PX_UNIT_ID::stampFrom(st);
    size_ = static_cast<std::uint64_t>(st.st_size);
    PX_UNIT_ID::ThreadWindow& thread = PX_UNIT_ID::threadWindow();
    if (!thread.taken) {
        if (!thread.bytes) thread.bytes = std::make_unique_for_overwrite<char[]>(PX_UNIT_ID::kWindow);
        thread.taken = taken_ = true;
        window_ = thread.bytes.get();
    } else {
        own_ = std::make_unique_for_overwrite<char[]>(PX_UNIT_ID::kWindow);
        window_ = own_.get();
    }
    capacity_ = PX_UNIT_ID::kWindow;
}

StreamedFile::~StreamedFile() {
    if (taken_) PX_UNIT_ID::threadWindow().taken = false;
    if (fd_ >= 0) ::close(fd_);
}

void StreamedFile::fill(std::size_t want) {
    while (length_ < want && read_ < size_ && !failed_) {
        const std::size_t room = static_cast<std::size_t>(std::min<std::uint64_t>(capacity_ - length_, size_ - read_));
        const ssize_t got = ::read(fd_, window_ + length_, room);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) {
            // An error, or a file cut while it was read: what was read is all there is.
            failed_ = true;
            break;
        }
        hash_.update(std::string_view(window_ + length_, static_cast<std::size_t>(got)));
        length_ += static_cast<std::size_t>(got);
        read_ += static_cast<std::uint64_t>(got);
    }
}

std::string_view StreamedFile::at(std::uint64_t offset, std::size_t min) {
    if (fd_ < 0 || offset < start_) return {};
    // Bytes before offset are not asked for again: the window starts at it.
    while (offset > start_ + length_ && !failed_ && read_ < size_) {
        start_ += length_;
        length_ = 0;
        fill(static_cast<std::size_t>(std::min<std::uint64_t>(capacity_, offset - start_)));
    }
    if (offset > start_ + length_) return {};
    const std::size_t from = static_cast<std::size_t>(offset - start_);
    if (length_ - from >= min && length_ > from) return std::string_view(window_ + from, length_ - from);
    std::memmove(window_, window_ + from, length_ - from);
    start_ = offset;
    length_ -= from;
    if (min > capacity_) {
        // A text longer than the window: a window of its own that holds it, for this read.
        auto grown = std::make_unique_for_overwrite<char[]>(min);
        std::memcpy(grown.get(), window_, length_);
        own_ = std::move(grown);
        window_ = own_.get();
        capacity_ = min;
    }
    fill(capacity_);
    return std::string_view(window_, length_);
}

std::optional<Digest> StreamedFile::finish() {
    if (fd_ < 0) return std::nullopt;
    while (read_ < size_ && !failed_) {
        start_ += length_;
        length_ = 0;
        fill(capacity_);
    }
    if (failed_ || read_ != size_) return std::nullopt;
    return Digest{size_, hash_.value()};
}

std::optional<Seen> seeAgain(const std::string& path, const std::optional<Stamp>& now,
                             const std::optional<Seen>& before, bool* read) {
    if (read) *read = false;
    if (!now) return std::nullopt;
    if (before && before->settled == now) return before;
    StreamedFile file(path);
    if (read) *read = true;
    const std::optional<Digest> digest = file.finish();
    if (!digest) return std::nullopt;
    return Seen{settledStamp(file.stamp()), *digest};
}

}  // namespace px::paths
