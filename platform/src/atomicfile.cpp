#include "platform/atomicfile.h"

#include "platform/paths.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <mutex>
#include <random>
#include <set>
#include <sys/stat.h>
#include <unistd.h>

namespace px {

namespace { namespace PX_UNIT_ID {

constexpr const char kTemporaryMark[] = ".~px";
constexpr std::size_t kRandomDigits = 8;

// A write past RLIMIT_FSIZE raises SIGXFSZ, whose default action ends the process:
// a save onto a size-limited account or file system would kill the program with the
// user's unsaved work instead of failing like a full disk. Ignored, the write fails
// with EFBIG and the save reports its error. It is set when this library is loaded,
// before any file is written, and only where nobody has installed a handler.
const bool kFileSizeSignalIgnored = [] {
    struct sigaction current {};
    if (::sigaction(SIGXFSZ, nullptr, &current) != 0) return false;
    if (current.sa_handler != SIG_DFL) return false;
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    return ::sigaction(SIGXFSZ, &ignore, nullptr) == 0;
}();

bool fail(std::string* error, const std::string& what) {
    if (error) *error = what + ": " + std::strerror(errno);
    return false;
}

// Temporaries being written by saves of this process right now: another thread's
// save of the same file must not lose its temporary to our clean-up.
std::mutex g_activeMutex;
std::set<std::string> g_active;

struct ActiveTemporary {
    std::string path;
    ~ActiveTemporary() {
        if (path.empty()) return;
        std::lock_guard<std::mutex> lock(g_activeMutex);
        g_active.erase(path);
    }
};

// Temporaries a killed save left beside target.
void removeLeftovers(const std::string& target) {
    const std::string folder = paths::parent(target);
    const std::string name = paths::fileName(target);
    const std::string dirPath = folder.empty() ? std::string(".") : folder;
    DIR* dir = ::opendir(dirPath.c_str());
    if (!dir) return;
    while (const dirent* e = ::readdir(dir)) {
        if (!isTemporaryOf(name, e->d_name)) continue;
        const std::string leftover = paths::join(folder, e->d_name);
        std::lock_guard<std::mutex> lock(g_activeMutex);
        if (!g_active.count(leftover)) ::unlink(leftover.c_str());
    }
    ::closedir(dir);
}

// The rename is only durable once the folder's entry is on disk. A folder that
// cannot be opened for reading or a file system that cannot sync folders (EINVAL)
// gives no answer either way; a failed write-back (EIO and the like) is an error.
bool syncFolder(const std::string& target, std::string* error) {
    const std::string folder = paths::parent(target);
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return true;
    bool ok = ::fsync(fd) == 0 || errno == EINVAL || errno == EROFS;
    const int e = errno;
    ::close(fd);
    errno = e;
    return ok || fail(error, "cannot sync the folder of " + target);
}

}}  // namespace

bool isTemporaryOf(const std::string& fileName, const std::string& entry) {
    const std::size_t mark = sizeof PX_UNIT_ID::kTemporaryMark - 1;
    if (fileName.empty() || entry.size() != fileName.size() + mark + PX_UNIT_ID::kRandomDigits) return false;
    if (entry.compare(0, fileName.size(), fileName) != 0) return false;
    if (entry.compare(fileName.size(), mark, PX_UNIT_ID::kTemporaryMark) != 0) return false;
    for (std::size_t i = fileName.size() + mark; i < entry.size(); ++i) {
        const char c = entry[i];
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    }
    return true;
}

namespace { namespace PX_UNIT_ID {

bool save(const std::string& path, const std::string& bytes, std::string* error, bool flush) {
    (void)kFileSizeSignalIgnored;
    const std::string target = paths::normalize(path);
    // First, so that the space they hold is free for this save.
    PX_UNIT_ID::removeLeftovers(target);

    std::random_device rd;
    std::string tmp;
    PX_UNIT_ID::ActiveTemporary active;
    int fd = -1;
    for (int attempt = 0; attempt < 16 && fd < 0; ++attempt) {
        char suffix[16];
        std::snprintf(suffix, sizeof suffix, "%s%08x", PX_UNIT_ID::kTemporaryMark, static_cast<unsigned>(rd()));
        tmp = target + suffix;
        // Registered before it exists, so no clean-up running beside us removes it.
        std::lock_guard<std::mutex> lock(PX_UNIT_ID::g_activeMutex);
        fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST) return PX_UNIT_ID::fail(error, "cannot create " + tmp);
        if (fd >= 0) {
            PX_UNIT_ID::g_active.insert(tmp);
            active.path = tmp;
        }
    }
    if (fd < 0) return PX_UNIT_ID::fail(error, "cannot create a temporary file beside " + target);

    // Keep the permissions of the file being replaced.
    struct stat old {};
    if (::stat(target.c_str(), &old) == 0) ::fchmod(fd, old.st_mode & 07777);

    const char* p = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            int e = errno;
            ::close(fd);
            ::unlink(tmp.c_str());
            errno = e;
            return PX_UNIT_ID::fail(error, "cannot write " + target);
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    bool synced = !flush || ::fsync(fd) == 0;
    int syncErr = errno;
    bool closed = ::close(fd) == 0;
    if (!synced) errno = syncErr;
    if (!synced || !closed) {
        int e = errno;
        ::unlink(tmp.c_str());
        errno = e;
        return PX_UNIT_ID::fail(error, "cannot write " + target);
    }
    if (::rename(tmp.c_str(), target.c_str()) != 0) {
        int e = errno;
        ::unlink(tmp.c_str());
        errno = e;
        return PX_UNIT_ID::fail(error, "cannot replace " + target);
    }
    return !flush || PX_UNIT_ID::syncFolder(target, error);
}

}}  // namespace

bool saveFileAtomic(const std::string& path, const std::string& bytes, std::string* error) {
    return PX_UNIT_ID::save(path, bytes, error, true);
}

bool saveCacheFileAtomic(const std::string& path, const std::string& bytes, std::string* error) {
    return PX_UNIT_ID::save(path, bytes, error, false);
}

}  // namespace px
