// Starting the outside converter program and waiting for it, bounded by a time-out.
#include <datebookstore/Datebookstore.h>

#include <chrono>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <vector>

extern char** environ;

namespace { namespace PX_UNIT_ID {

// A command line as the system writes it: arguments separated by blanks, a quoted
// part may hold blanks, and a quote left open runs to the end.
std::vector<std::string> splitCommandLine(const std::string& line) {
    std::vector<std::string> args;
    std::string current;
    bool quoted = false, any = false;
    for (char c : line) {
        if (c == '"') {
            quoted = !quoted;
            any = true;
        } else if ((c == ' ' || c == '\t') && !quoted) {
            if (any) args.push_back(current);
            current.clear();
            any = false;
        } else {
            current.push_back(c);
            any = true;
        }
    }
    if (any) args.push_back(current);
    return args;
}

}}  // namespace

int CDatebookstore::RunProcessAndWait(const std::string& commandLine, unsigned long timeoutMs) {
    std::vector<std::string> args = PX_UNIT_ID::splitCommandLine(commandLine);
    if (args.empty()) return 1;
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);

    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return 1;

    // The program owes us nothing: wait for its end, but never longer than asked.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        int status = 0;
        const pid_t done = waitpid(pid, &status, WNOHANG);
        if (done == pid || done < 0) break;
        if (std::chrono::steady_clock::now() >= deadline) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return 1;
}
