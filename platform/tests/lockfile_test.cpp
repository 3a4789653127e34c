/*
 * Tests the lock file against real processes: children are forked to live on, to run another
 * program or to die, and a lock text naming them is left at the path. The text holds one item a
 * line: process id, program name, host name and, in the longer form, a machine line and the boot
 * id. The helpers read this machine's own values, so a case can differ from a live holder in one
 * chosen point. The last test puts a system call filter on a child process to show that locking
 * and saving a cache ask for no sync.
 */
#include <platform/atomicfile.h>
#include <platform/lockfile.h>
#include <platform/paths.h>

#include "testenv.h"

#include <QLockFile>
#include <QString>

#include <csignal>
#include <cstddef>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <fstream>
#include <functional>
#include <sys/wait.h>
#include <unistd.h>

using namespace px;

namespace { namespace PX_UNIT_ID {

class LockFileTest : public test::TempFolderTest {};

// Lines count from 0, so n = 2 reads three lines and returns the third. A file that cannot be
// opened, or that ends with a newline before line n, gives an empty string.
std::string lineOf(const std::string& path, int n) {
    std::ifstream in(path);
    std::string line;
    for (int i = 0; i <= n && std::getline(in, line); ++i) {}
    return line;
}

std::string hostName() {
    // Zero-filled, with one byte held back from the call: gethostname need not terminate a name
    // that it cuts short.
    char name[256] = {};
    ::gethostname(name, sizeof name - 1);
    return name;
}

std::string ownProgram() {
    char target[4096];
    // readlink returns a length and writes no terminating NUL, so the string is built from n; a
    // failure (-1) gives an empty path.
    const ssize_t n = ::readlink("/proc/self/exe", target, sizeof target - 1);
    const std::string path(target, n > 0 ? static_cast<std::size_t>(n) : 0);
    // Without a slash rfind returns npos, and npos + 1 wraps to 0, which keeps the whole string.
    return path.substr(path.rfind('/') + 1);
}

std::string bootId() { return lineOf("/proc/sys/kernel/random/boot_id", 0); }

// A process that lives until killed: a child of this one (the same program), or
// another program.
struct Living {
    pid_t pid = -1;
    // A forked child that does not exec keeps its parent's program, so /proc shows it as the same
    // one. For the other kind the constructor waits up to 500 times 2 ms, about a second, until
    // the exe link names sleep; before that the child would still pass for this program.
    explicit Living(bool sameProgram) {
        pid = ::fork();
        if (pid == 0) {
            if (!sameProgram) ::execl("/bin/sleep", "sleep", "60", static_cast<char*>(nullptr));
            ::pause();
            ::_exit(0);
        }
        // The other program's name is in place once exec has run.
        for (int i = 0; i < 500 && !sameProgram; ++i) {
            char target[256] = {};
            if (::readlink(("/proc/" + std::to_string(pid) + "/exe").c_str(), target, sizeof target - 1) > 0 &&
                std::string(target).find("sleep") != std::string::npos)
                break;
            ::usleep(2000);
        }
    }
    // The wait after the kill reaps the child, so no zombie keeps the id in use after the object
    // is gone.
    ~Living() {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
    }
};

// The child is reaped before its id is returned. An unreaped child would still have an entry under
// /proc and could pass for a living holder.
pid_t deadPid() {
    const pid_t pid = ::fork();
    if (pid == 0) ::_exit(0);
    ::waitpid(pid, nullptr, 0);
    return pid;
}

// What a start finds at the lock's path, by who left it.
TEST_F(LockFileTest, AFileLeftAtThePathIsTakenOverOnlyWhenItsHolderIsGone) {
    // Both children must outlive the loop below, since the cases hold references to them and put
    // their ids into the files.
    const Living sameProgram(true);
    const Living otherProgram(false);
    const std::string host = hostName();
    const std::string self = ownProgram();
    const struct Case {
        const char* what;
        // A function rather than a string, so that a dead id is made just before its case runs and
        // the kernel has little time to hand it out again.
        std::function<std::string()> contents;
        LockFile::Result expected;
    } cases[] = {
        {"a holder that died", [&] { return std::to_string(deadPid()) + "\n" + self + "\n" + host + "\n"; },
         LockFile::Result::Locked},
        {"a living program of ours",
         [&] { return std::to_string(sameProgram.pid) + "\n" + self + "\n" + host + "\n"; },
         LockFile::Result::HeldByOther},
        {"its id now another program's",
         [&] { return std::to_string(otherProgram.pid) + "\n" + self + "\n" + host + "\n"; },
         LockFile::Result::Locked},
        {"a holder of an earlier boot",
         [&] {
             // The process is alive and the program and host match, so the fifth line alone makes
             // this holder stale. The next case has the true boot id there and is refused.
             return std::to_string(sameProgram.pid) + "\n" + self + "\n" + host + "\nmachine\nnot-" + bootId() + "\n";
         },
         LockFile::Result::Locked},
        {"a holder of this boot",
         [&] {
             return std::to_string(sameProgram.pid) + "\n" + self + "\n" + host + "\nmachine\n" + bootId() + "\n";
         },
         LockFile::Result::HeldByOther},
        {"a holder on another machine", [&] { return std::to_string(deadPid()) + "\n" + self + "\nelsewhere.example\n"; },
         LockFile::Result::HeldByOther},
        {"an empty file (its holder died as it made it)", [] { return std::string(); }, LockFile::Result::Locked},
        {"only the id", [&] { return std::to_string(sameProgram.pid) + "\n"; }, LockFile::Result::Locked},
        {"no number", [&] { return "x\n" + self + "\n" + host + "\n"; }, LockFile::Result::Locked},
        {"our own id (a holder before a restart)",
         [&] { return std::to_string(::getpid()) + "\n" + self + "\n" + host + "\n"; }, LockFile::Result::Locked},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Built once and kept: a second call could fork another child and give another id, and the
        // comparison with the file at the end would fail.
        const std::string before = c.contents();
        const std::string path = dir().write("run/lock", before);
        LockFile lock(path);
        EXPECT_EQ(lock.tryLock(), c.expected);
        if (c.expected == LockFile::Result::Locked) {
            EXPECT_TRUE(lock.isLocked());
            // A takeover rewrites the file in the new holder's name, in the same line order as the
            // cases above.
            EXPECT_EQ(lineOf(path, 0), std::to_string(::getpid()));
            EXPECT_EQ(lineOf(path, 1), self);
            EXPECT_EQ(lineOf(path, 2), host);
            lock.unlock();
            EXPECT_FALSE(paths::exists(path));
        } else {
            EXPECT_FALSE(lock.isLocked());
            EXPECT_EQ(dir().read("run/lock"), before);  // left as it was
        }
    }
}

TEST_F(LockFileTest, OneHolderAtATimeAndTheToolkitsLockAlike) {
    const std::string path = dir().path() + "lock";
    {
        LockFile first(path);
        ASSERT_EQ(first.tryLock(), LockFile::Result::Locked);
        EXPECT_EQ(first.tryLock(), LockFile::Result::Locked);  // held already
        // The file names this very process, as in the case "our own id" above, which is taken
        // over. Here a live object still holds the lock, and that must be enough to refuse a
        // second one.
        LockFile second(path);
        EXPECT_EQ(second.tryLock(), LockFile::Result::HeldByOther);
        // The toolkit's lock file keeps out of ours.
        QLockFile toolkit(QString::fromStdString(path));
        // With 0 the toolkit treats no lock as stale because of its age, so the refusal does not
        // depend on how old the file is.
        toolkit.setStaleLockTime(0);
        EXPECT_FALSE(toolkit.tryLock(0));
        EXPECT_EQ(toolkit.error(), QLockFile::LockFailedError);
        first.unlock();
        EXPECT_EQ(second.tryLock(), LockFile::Result::Locked);
    }
    EXPECT_FALSE(paths::exists(path));  // given back when it went
    // And ours out of the toolkit's.
    QLockFile toolkit(QString::fromStdString(path));
    ASSERT_TRUE(toolkit.tryLock(0));
    LockFile ours(path);
    EXPECT_EQ(ours.tryLock(), LockFile::Result::HeldByOther);
    toolkit.unlock();
    EXPECT_EQ(ours.tryLock(), LockFile::Result::Locked);
}

TEST_F(LockFileTest, AHolderThatDiesLeavesItsLockToTheNext) {
    const std::string path = dir().path() + "lock";
    // The child reports through its exit code, as a failed expectation inside it would not reach
    // the parent's results.
    const pid_t child = ::fork();
    if (child == 0) {
        LockFile lock(path);
        // Ends without giving the lock back, as a killed program does.
        ::_exit(lock.tryLock() == LockFile::Result::Locked ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    // Shows that the dead child's file is still there, so the lock that follows is a real takeover
    // and not a first creation.
    ASSERT_EQ(lineOf(path, 0), std::to_string(child));
    LockFile next(path);
    EXPECT_EQ(next.tryLock(), LockFile::Result::Locked);
    EXPECT_EQ(lineOf(path, 0), std::to_string(::getpid()));
}

TEST_F(LockFileTest, NoLockInAFolderThatIsGone) {
    LockFile lock(dir().path() + "gone/lock");
    EXPECT_EQ(lock.tryLock(), LockFile::Result::Failed);
    EXPECT_FALSE(lock.isLocked());
    lock.unlock();  // nothing to give back
}

#if defined(__x86_64__)
// From here on, any call that waits for the disk ends the process.
bool forbidSyncs() {
    // Builds a filter that loads the number of each system call, compares it with this list and
    // kills the whole process with SIGSYS on a match. A filter cannot be taken off again, so this
    // may run only in a process that is about to end.
    const unsigned syncs[] = {SYS_fsync, SYS_fdatasync, SYS_syncfs, SYS_sync, SYS_sync_file_range, SYS_msync};
    constexpr unsigned k = sizeof syncs / sizeof syncs[0];
    // With six calls there are nine statements: the load at 0, the comparisons at 1 to 6, allow at
    // 7 and kill at 8. A jump counts from the statement after it, so comparison i = 0 skips 6 from
    // 2, and i = 5 skips 1 from 7; both land on 8.
    std::vector<sock_filter> program;
    program.push_back(BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)));
    for (unsigned i = 0; i < k; ++i)  // to the last statement, past the ones between
        program.push_back(BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, syncs[i], static_cast<unsigned char>(k - i), 0));
    program.push_back(BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW));
    program.push_back(BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_KILL_PROCESS));
    sock_fprog fprog{static_cast<unsigned short>(program.size()), program.data()};
    // The no-new-privileges flag has to come first, or the kernel refuses the filter to an
    // unprivileged process.
    return ::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 && ::prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &fprog) == 0;
}

// A start takes its locks and keeps its worked-out figures without a sync: one waits
// for whatever the file system still has to write, other programs' files too.
TEST_F(LockFileTest, NeitherTheLockNorACachesSaveWaitsForTheDisk) {
    const std::string lockPath = dir().path() + "lock";
    const std::string cache = dir().write("config/cache.txt", "old");
    // The block runs in a child process, so the filter stays off the test program. Exit code 2
    // means that the filter was not installed and 1 that the lock or the save failed; a sync ends
    // the child by signal instead.
    EXPECT_EXIT(
        {
            if (!forbidSyncs()) ::_exit(2);
            LockFile lock(lockPath);
            const bool locked = lock.tryLock() == LockFile::Result::Locked;
            lock.unlock();
            const bool saved = saveCacheFileAtomic(cache, "new");
            ::_exit(locked && saved && paths::readFile(cache) == "new" ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
    // The filter is sound: a data file's save, which flushes, ends the process.
    EXPECT_EXIT(
        {
            if (!forbidSyncs()) ::_exit(2);
            saveFileAtomic(cache, "flushed");
            ::_exit(0);
        },
        ::testing::KilledBySignal(SIGSYS), "");
}
#endif

}}  // namespace
