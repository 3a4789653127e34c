// File system helpers for the program folder and the Windows-spelled relative paths
// that stored data and INI files carry.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace px::paths {

// The folder of the running executable with a trailing '/', the form the system
// expects. $PENDIX_PROGRAM_DIR overrides it (tests point it at a temporary folder).
std::string programFolder();

// A path stored in data files: one inside the program folder is written relative to it
// (the program folder is a portable install that may be copied or moved), any other is
// kept whole. Reading gives a relative path back beside the program; absolute paths and
// Windows paths (a drive letter, a backslash first) are kept as written.
std::string besideProgramStored(const std::string& path);
std::string besideProgramLoaded(const std::string& stored);

// The user's documents folder (XDG_DOCUMENTS_DIR of the user-dirs file, else
// ~/Documents) when it exists, else the home folder; with a trailing '/'. This is
// where a save or open dialog for the user's own files starts.
std::string personalFolder();

// Turns backslashes into '/'.
std::string normalize(const std::string& p);
// base + rel with exactly one separator between; rel may use backslashes.
std::string join(const std::string& base, const std::string& rel);
// The path with a trailing '/' (kept when there is one).
std::string withSlash(const std::string& p);
std::string withoutSlash(const std::string& p);
std::string fileName(const std::string& p);
std::string parent(const std::string& p);

// The actual name of an entry of folder matching name without regard to case
// (exact spelling preferred); nullopt when none.
std::optional<std::string> findNoCase(const std::string& folder, const std::string& name);
// Resolves every component of a (possibly backslashed) relative path under base
// without regard to case; the path as joined when some part does not exist.
std::string resolveNoCase(const std::string& base, const std::string& rel);

// A stored path as it lies on disk: backslashes accepted and the file name found in
// its folder without regard to case; the path as given (with '/') when there is no such
// entry. Files named in INI files and stored data may be spelled in another case.
std::string onDisk(const std::string& path);

// Windows wildcard match ('*', '?'), without regard to case. "*.*" matches all.
bool matchPattern(const std::string& pattern, const std::string& name);
// Regular files of folder whose names match pattern, sorted by name.
std::vector<std::string> list(const std::string& folder, const std::string& pattern);

bool exists(const std::string& p);
bool isDirectory(const std::string& p);
// A regular file (after following links).
bool isRegularFile(const std::string& p);
// Creates the folder and its parents; true when it exists afterwards.
bool makeDirs(const std::string& p);

// Whole file as bytes; nullopt when it cannot be read.
std::optional<std::string> readFile(const std::string& path);

// A file's whole contents in short: its length and a 64-bit hash. The same bytes give
// the same digest in every run, so a digest may be kept on disk.
struct Digest {
    std::uint64_t size = 0;
    std::uint64_t hash = 0;
    bool operator==(const Digest&) const = default;
};
Digest digestOf(std::string_view bytes);
// A file as the system tells it apart: a save (written aside, then renamed) or a write
// in place changes it (the change time moves with every write, whoever makes it).
struct Stamp {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::int64_t size = 0;
    std::int64_t modifiedSeconds = 0;
    long modifiedNanoseconds = 0;
    std::int64_t changedSeconds = 0;
    long changedNanoseconds = 0;
    bool operator==(const Stamp&) const = default;
};

// Memory a file is read into again and again: a store file at full size is megabytes,
// and a fresh block for each read is zeroed, paged in and given back every time. The
// block grows in place, its new pages faulted in with one call, not one fault a page.
// The bytes read last stay valid until the next read; a read of the file the block
// holds, when the file still shows the stamp it had settled to by that read (settled),
// gives those bytes again without reading.
class FileBuffer {
public:
    FileBuffer() = default;
    ~FileBuffer();
    FileBuffer(const FileBuffer&) = delete;
    FileBuffer& operator=(const FileBuffer&) = delete;
    // Whole file, as readFile gives it; nullopt when it cannot be read.
    std::optional<std::string_view> read(const std::string& path);
    // The stamp of the file the last read gave, taken before its bytes were read.
    const std::optional<Stamp>& stamp() const { return stamp_; }
    // digestOf the bytes the last read gave, worked out once for them.
    Digest digest();
    // How many reads of the process, in every buffer, went to the file.
    static std::size_t filesRead();

private:
    // At least size bytes from data_, the first `have` kept.
    char* reserve(std::size_t have, std::size_t size);
    char* base_ = nullptr;      // the block
    std::size_t capacity_ = 0;  // its length
    char* data_ = nullptr;      // the last read's bytes, in the block
    std::size_t held_ = 0;
    std::string heldPath_;
    // The stamp of the last read, and the same once it had settled by then.
    std::optional<Stamp> stamp_;
    std::optional<Stamp> settled_;
    std::optional<Digest> digest_;
};

// The calling thread's FileBuffer, for one read and the use of its bytes, where a file
// is wanted whole (a save that compares the file with its bytes, the measures' file):
// its pages, once faulted in, serve every file after. A read made while the thread's
// buffer is still taken gets a block of its own. Store files are read through a
// StreamedFile instead, and never lie in memory whole.
class ThreadFileBuffer {
public:
    ThreadFileBuffer();
    ~ThreadFileBuffer();
    ThreadFileBuffer(const ThreadFileBuffer&) = delete;
    ThreadFileBuffer& operator=(const ThreadFileBuffer&) = delete;
    FileBuffer& operator*() { return *buffer_; }
    FileBuffer* operator->() { return buffer_; }

private:
    std::unique_ptr<FileBuffer> own_;
    FileBuffer* buffer_ = nullptr;
    bool taken_ = false;
};

// Nothing when path is not a regular file.
std::optional<Stamp> stampOf(const std::string& path);
// Whether a file that still shows stamp holds the bytes read after the stamp was
// taken: its change time lies a margin (2 s) behind now, so no write in the same tick
// of the clock can have left the stamp as it was (a write moves the change time, but
// only by the clock's tick). Tests set the margin.
bool settled(const Stamp& stamp);
// The stamp taken before a read, kept only when it has settled: judged at the read, not
// when it is later compared, since a write in the read's own tick is what it rules out.
std::optional<Stamp> settledStamp(const std::optional<Stamp>& stamp);
void setSettleMargin(int seconds);

// What one read of a file found: its bytes in short, and its stamp from before the
// read when that had settled by the read.
struct Seen {
    std::optional<Stamp> settled;
    Digest digest;
    bool operator==(const Seen&) const = default;
};
// The one answer to "has this file changed since it was read": the file as it is now,
// given its stamp now. A file that shows the stamp `before` had settled to holds the
// bytes then read and is not read again (as git takes an index entry that is not
// racily clean); any other is read through the thread's window (StreamedFile) and
// hashed. Nothing when it cannot be read; `read` tells whether it was.
std::optional<Seen> seeAgain(const std::string& path, const std::optional<Stamp>& now,
                             const std::optional<Seen>& before, bool* read = nullptr);
// The 64-bit XXH64 hash of bytes (its published algorithm, every run alike).
std::uint64_t xxh64(std::string_view bytes, std::uint64_t seed);
// The same of bytes given in pieces: value() is xxh64 of all of them, one after the other.
class Xxh64 {
public:
    explicit Xxh64(std::uint64_t seed = 0);
    void update(std::string_view bytes);
    std::uint64_t value() const;
    std::uint64_t size() const { return total_; }

private:
    std::uint64_t seed_;
    std::uint64_t v_[4];
    std::uint64_t total_ = 0;
    unsigned char rest_[32];  // bytes of a stripe not yet whole
    std::size_t restSize_ = 0;
};

// A regular file read once, from its start on, through a window of the calling thread
// (a few hundred kilobytes, used again by every read after): a store file of megabytes
// is read and hashed without a block of its size, whose pages, new to the process,
// cost far more than copying the bytes twice. A read made while the thread's window is
// taken (a store that loads another as it reads) gets a window of its own.
class StreamedFile {
public:
    explicit StreamedFile(const std::string& path);
    ~StreamedFile();
    StreamedFile(const StreamedFile&) = delete;
    StreamedFile& operator=(const StreamedFile&) = delete;

    // Opened, and a regular file.
    bool open() const { return fd_ >= 0; }
    // Its stamp and length when opened: no byte past that length is read.
    const std::optional<Stamp>& stamp() const { return stamp_; }
    std::uint64_t size() const { return size_; }
    // The bytes from offset on (never before an offset asked for earlier): at least min
    // of them where the file holds them, fewer only at its end or after a failed read.
    // Valid until the next call.
    std::string_view at(std::uint64_t offset, std::size_t min);
    // Reads what is left and answers the digest of the whole file; nothing when it
    // could not be read to its length.
    std::optional<Digest> finish();

private:
    // Reads on into the window until it holds `want` bytes, or the file ends.
    void fill(std::size_t want);

    int fd_ = -1;
    std::optional<Stamp> stamp_;
    std::uint64_t size_ = 0;
    std::uint64_t read_ = 0;  // bytes read from the file (and hashed)
    bool failed_ = false;
    Xxh64 hash_;
    // The window holds the file's bytes from start_ on, length_ of them.
    char* window_ = nullptr;
    std::size_t capacity_ = 0;
    std::uint64_t start_ = 0;
    std::size_t length_ = 0;
    std::unique_ptr<char[]> own_;  // the window when the thread's is taken, or grew
    bool taken_ = false;           // the thread's window is this read's
};

}  // namespace px::paths
