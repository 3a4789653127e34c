#include "platform/lockfile.h"

#include "platform/paths.h"

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <string_view>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace px {

namespace { namespace PX_UNIT_ID {

std::string firstLine(const std::string& path) {
    std::string text = paths::readFile(path).value_or(std::string());
    const std::size_t end = text.find('\n');
    if (end != std::string::npos) text.erase(end);
    return text;
}

std::string hostName() {
    char name[HOST_NAME_MAX + 1] = {};
    if (::gethostname(name, sizeof name - 1) != 0) return std::string();
    return name;
}

// The file name of the program a process runs; empty when it cannot be told.
std::string programOf(long pid) {
    const std::string link = "/proc/" + std::to_string(pid) + "/exe";
    char target[PATH_MAX];
    const ssize_t n = ::readlink(link.c_str(), target, sizeof target - 1);
    if (n <= 0) return std::string();
    std::string_view path(target, static_cast<std::size_t>(n));
    // A program replaced on disk while it runs.
    constexpr std::string_view kDeleted = " (deleted)";
    if (path.size() > kDeleted.size() && path.substr(path.size() - kDeleted.size()) == kDeleted)
        path.remove_suffix(kDeleted.size());
    return paths::fileName(std::string(path));
}

std::string machineId() { return firstLine("/etc/machine-id"); }
std::string bootId() { return firstLine("/proc/sys/kernel/random/boot_id"); }

// Process id, program, host, machine and boot, a line each.
std::string contents() {
    const long pid = static_cast<long>(::getpid());
    return std::to_string(pid) + '\n' + programOf(pid) + '\n' + hostName() + '\n' + machineId() + '\n' + bootId() +
           '\n';
}

std::vector<std::string> linesOf(int fd) {
    std::string text;
    char buffer[1024];
    off_t at = 0;
    for (ssize_t n; (n = ::pread(fd, buffer, sizeof buffer, at)) > 0 && text.size() < 4096; at += n)
        text.append(buffer, static_cast<std::size_t>(n));
    std::vector<std::string> lines;
    std::size_t from = 0;
    for (std::size_t end; (end = text.find('\n', from)) != std::string::npos; from = end + 1)
        lines.push_back(text.substr(from, end - from));
    return lines;
}

// Whether the holder a lock file names may still live. The caller holds the file's
// native lock, which every living holder of this machine that could take one would
// hold: what is asked here is only what the file itself still says.
bool holderMayLive(const std::vector<std::string>& lines) {
    if (lines.size() < 3) return false;  // half-written by a holder that died
    const std::string& host = lines[2];
    if (!host.empty() && host != hostName()) return true;
    if (lines.size() >= 5 && !lines[4].empty() && lines[4] != bootId()) return false;
    char* end = nullptr;
    const long pid = std::strtol(lines[0].c_str(), &end, 10);
    if (end == lines[0].c_str() || *end || pid <= 0) return false;
    if (pid == static_cast<long>(::getpid())) return false;
    if (::kill(static_cast<pid_t>(pid), 0) != 0 && errno != EPERM) return false;
    // An id used again by another program.
    const std::string program = programOf(pid);
    return program.empty() || lines[1].empty() || program == lines[1];
}

bool writeAll(int fd, const std::string& text) {
    if (::ftruncate(fd, 0) != 0) return false;
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::pwrite(fd, text.data() + done, text.size() - done, static_cast<off_t>(done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

}}  // namespace

LockFile::LockFile(std::string path) : path_(std::move(path)) {}

LockFile::~LockFile() { unlock(); }

LockFile::Result LockFile::tryLock() {
    if (fd_ >= 0) return Result::Locked;
    // A few rounds at most: each only repeats when the file was removed or replaced
    // between two steps of ours.
    for (int round = 0; round < 8; ++round) {
        int fd = ::open(path_.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        const bool made = fd >= 0;
        if (!made) {
            if (errno != EEXIST) return Result::Failed;
            fd = ::open(path_.c_str(), O_RDWR | O_CLOEXEC);
            if (fd < 0) {
                if (errno == ENOENT) continue;  // its holder just gave it back
                return Result::Failed;
            }
        }
        // A file system without native locks leaves the file's words alone to decide.
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) {
            ::close(fd);
            // Even a file we made: another start found it and locked it first.
            return Result::HeldByOther;
        }
        // Still the file at the path: a holder that gave it back removed it, and a
        // lock on a removed file keeps nobody out.
        struct stat opened {}, now {};
        if (::fstat(fd, &opened) != 0 || ::stat(path_.c_str(), &now) != 0 || opened.st_ino != now.st_ino ||
            opened.st_dev != now.st_dev) {
            ::close(fd);
            continue;
        }
        if (!made && PX_UNIT_ID::holderMayLive(PX_UNIT_ID::linesOf(fd))) {
            ::close(fd);
            return Result::HeldByOther;
        }
        if (!PX_UNIT_ID::writeAll(fd, PX_UNIT_ID::contents())) {
            ::close(fd);
            if (made) ::unlink(path_.c_str());
            return Result::Failed;
        }
        fd_ = fd;
        return Result::Locked;
    }
    return Result::Failed;
}

void LockFile::unlock() {
    if (fd_ < 0) return;
    // Removed while still locked, so that nobody takes the file over in between.
    ::unlink(path_.c_str());
    ::close(fd_);
    fd_ = -1;
}

}  // namespace px
