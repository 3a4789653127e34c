// A lock that a file holds while its holder lives: the single-instance lock of a
// session and the data folder's lock. It is taken and given back without waiting for
// the disk: nothing in it needs to outlive a power loss (a lock left behind by then is
// a dead holder's and is taken over), and a start that syncs a file waits for every
// write the file system still has to commit, other programs' too.
#pragma once

#include <string>

namespace px {

class LockFile {
public:
    explicit LockFile(std::string path);
    ~LockFile();
    LockFile(const LockFile&) = delete;
    LockFile& operator=(const LockFile&) = delete;

    enum class Result {
        Locked,       // this object holds the lock now
        HeldByOther,  // a living holder has it: another object of this process, another
                      // process of this machine, or one on another machine (the file
                      // names another host; its life cannot be told from here)
        Failed,       // no lock can be made there (a read-only folder, one that is gone)
    };
    // Never waits. The file names its holder as the toolkit's own lock files do
    // (process id, program name, host), so that a holder of either kind keeps the other
    // out; a file whose holder died (or that a dead holder left half-written) is taken
    // over.
    Result tryLock();
    // Removes the file; nothing when the lock is not held.
    void unlock();
    bool isLocked() const { return fd_ >= 0; }

private:
    std::string path_;
    int fd_ = -1;
};

}  // namespace px
