// One Pendix per user: a lock named "NorvaneUSB" (one name for both brands) in the
// user's runtime folder, and a local socket beside it on which the running program
// listens. A second start finds the lock taken, asks the running program through the
// socket to come to the front, and ends. Any local process may also send "connected"
// (or "pacefieldconnected") through the socket: the watch was plugged in.
#pragma once

#include <QObject>

#include <memory>
#include <string>

class QLocalServer;
namespace px { class LockFile; }

class CInstanceGuard : public QObject {
    Q_OBJECT
public:
    // One line of text per message.
    static constexpr const char* kActivate = "activate";

    explicit CInstanceGuard(QObject* parent = nullptr);
    ~CInstanceGuard() override;

    // The runtime folder ($XDG_RUNTIME_DIR, else the folder Qt chooses for it).
    static std::string RuntimeFolder();
    static std::string LockPath();
    static std::string SocketPath();

    // Takes the lock and starts listening. False only when another running program
    // holds the lock; a lock that cannot be made at all (no runtime folder) lets the
    // program run alone rather than not at all.
    bool Acquire();
    bool IsListening() const;

    // Sends one message to the running program; it waits at most timeoutMs for the
    // program to accept it (it may still be starting). False when none answered.
    static bool Send(const std::string& message, int timeoutMs = 3000);

signals:
    // A second start asked for the window.
    void activateRequested();
    // Any other message (for example "connected"), as received.
    void messageReceived(const std::string& message);

private:
    void OnNewConnection();

    std::unique_ptr<px::LockFile> lock_;
    QLocalServer* server_ = nullptr;
};
