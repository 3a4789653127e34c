#include "pendix/InstanceGuard.h"

#include <platform/lockfile.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QThread>

#include <vector>

namespace { namespace PX_UNIT_ID {

// A message is one short line; anything longer is not ours.
constexpr qint64 kMaxMessage = 256;

}}  // namespace

CInstanceGuard::CInstanceGuard(QObject* parent) : QObject(parent) {}

CInstanceGuard::~CInstanceGuard() {
    if (server_) server_->close();
    if (lock_) lock_->unlock();
}

std::string CInstanceGuard::RuntimeFolder() {
    QString dir = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (dir.isEmpty() || !QDir(dir).exists()) {
        // Qt makes a private folder when the session has none (and says so once).
        static const QString fallback = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
        dir = fallback;
    }
    return QFile::encodeName(dir).toStdString();
}

std::string CInstanceGuard::LockPath() { return RuntimeFolder() + "/NorvaneUSB"; }

std::string CInstanceGuard::SocketPath() { return RuntimeFolder() + "/NorvaneUSB.socket"; }

bool CInstanceGuard::Acquire() {
    const std::string folder = RuntimeFolder();
    if (folder.empty()) return true;
    lock_ = std::make_unique<px::LockFile>(LockPath());
    // Only a living holder counts: the lock of a program that died is taken over.
    const px::LockFile::Result got = lock_->tryLock();
    if (got != px::LockFile::Result::Locked) {
        lock_.reset();
        return got != px::LockFile::Result::HeldByOther;
    }
    const QString socket = QFile::decodeName(SocketPath().c_str());
    // We hold the lock, so a socket file left behind is a dead program's.
    QLocalServer::removeServer(socket);
    server_ = new QLocalServer(this);
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    connect(server_, &QLocalServer::newConnection, this, &CInstanceGuard::OnNewConnection);
    server_->listen(socket);
    return true;
}

bool CInstanceGuard::IsListening() const { return server_ && server_->isListening(); }

void CInstanceGuard::OnNewConnection() {
    while (QLocalSocket* s = server_->nextPendingConnection()) {
        connect(s, &QLocalSocket::disconnected, s, &QObject::deleteLater);
        connect(s, &QLocalSocket::readyRead, this, [this, s] {
            std::vector<QByteArray> lines;
            while (s->canReadLine()) {
                const QByteArray raw = s->readLine(PX_UNIT_ID::kMaxMessage);
                if (!raw.endsWith('\n')) {
                    // Longer than any message: its pieces must not be taken for
                    // messages of their own.
                    s->abort();
                    break;
                }
                const QByteArray line = raw.trimmed();
                if (!line.isEmpty()) lines.push_back(line);
            }
            // A sender that never ends its line gets cut off instead of filling memory.
            if (s->bytesAvailable() > PX_UNIT_ID::kMaxMessage) s->abort();
            // The receiver may run modal dialogs and their event loops (the read-back),
            // in which the sender's hang-up deletes the socket; Qt goes on using the
            // socket once this slot returns. So each message is handed over from the
            // event loop, after the socket's signal has returned.
            for (const QByteArray& line : lines) {
                QMetaObject::invokeMethod(
                    this,
                    [this, line] {
                        if (line == kActivate)
                            emit activateRequested();
                        else
                            emit messageReceived(line.toStdString());
                    },
                    Qt::QueuedConnection);
            }
        });
    }
}

bool CInstanceGuard::Send(const std::string& message, int timeoutMs) {
    const QString socket = QFile::decodeName(SocketPath().c_str());
    QDeadlineTimer deadline(timeoutMs);
    while (true) {
        QLocalSocket s;
        s.connectToServer(socket);
        if (s.waitForConnected(static_cast<int>(std::max<qint64>(deadline.remainingTime(), 0)))) {
            s.write(QByteArray::fromStdString(message) + '\n');
            const bool ok = s.waitForBytesWritten(1000);
            s.disconnectFromServer();
            if (s.state() != QLocalSocket::UnconnectedState) s.waitForDisconnected(500);
            return ok;
        }
        // The running program may be between taking the lock and listening.
        if (deadline.hasExpired()) return false;
        QThread::msleep(50);
    }
}
