/*
 * Keeps one running copy per user and data folder by means of a lock file and a local socket,
 * whose names come from the same hash. acquire tries the lock: the winner listens on the socket,
 * while a loser connects to it, sends a raise request and waits for the answer. The winner answers
 * from Qt's event loop through signals, so it needs that loop running; the loser blocks, with a
 * time limit on each wait.
 */
#include "platform/single_instance.h"

#include <QCryptographicHash>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QStandardPaths>

#include <unistd.h>

namespace {

// One line each way; the newline is what lets canReadLine tell that a message is whole.
const QByteArray kRaiseRequest = "raise\n";
const QByteArray kRaised = "ok\n";
const QByteArray kNotRaised = "no\n";
constexpr int kConnectTimeoutMs = 1000;
constexpr int kAnswerTimeoutMs = 5000;

// Socket paths are limited to ~100 bytes, so the scope is hashed.
QString guardBasePath(const QString& scope) {
    QString dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (dir.isEmpty())
        dir = QDir::tempPath();
    // The user id keeps users apart when the shared temporary folder is used, and cleanPath gives
    // spellings such as one with a trailing slash the same hash.
    const QByteArray key = QStringLiteral("TavrinRovizevSingleInstance|%1|%2")
                               .arg(::getuid())
                               .arg(QDir::cleanPath(scope))
                               .toUtf8();
    // 16 hex digits make a name of 23 characters before its suffix, however long the data folder's
    // path is.
    const QString hash =
        QString::fromLatin1(QCryptographicHash::hash(key, QCryptographicHash::Sha256).toHex().left(16));
    return QDir(dir).filePath(QStringLiteral("tavrin-") + hash);
}

}  // namespace

SingleInstance::SingleInstance() = default;
SingleInstance::~SingleInstance() = default;

SingleInstance& SingleInstance::instance() {
    static SingleInstance guard;
    return guard;
}

bool SingleInstance::acquire(const QString& scope) {
    broughtToFront_ = false;
    const QString base = guardBasePath(scope);
    lock_ = std::make_unique<QLockFile>(base + QStringLiteral(".lock"));
    lock_->setStaleLockTime(0);  // only a dead holder makes the lock stale
    if (lock_->tryLock(0)) {
        listen(base + QStringLiteral(".sock"));
        return true;
    }
    // Read before the reset destroys the lock object. Only LockFailedError means another holder; a
    // missing permission, for example, does not.
    const bool heldByAnother = lock_->error() == QLockFile::LockFailedError;
    lock_.reset();
    if (!heldByAnother)
        return true;  // the guard never stops the program on its own errors
    broughtToFront_ = askOtherToRaise(base + QStringLiteral(".sock"));
    return false;
}

void SingleInstance::listen(const QString& serverPath) {
    // Reached only with the lock held, so the socket removed here is not that of a running copy
    // that holds it.
    QLocalServer::removeServer(serverPath);  // a socket left by a crashed copy
    server_ = new QLocalServer(this);
    // Limits the socket to this user; it has to be set before listen to take effect.
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    connect(server_, &QLocalServer::newConnection, this, &SingleInstance::answerConnection);
    server_->listen(serverPath);
}

void SingleInstance::answerConnection() {
    while (QLocalSocket* socket = server_->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, socket, [this, socket]() {
            // A partial line stays buffered until the next readyRead.
            if (!socket->canReadLine())
                return;
            // A different request or a missing handler gets the "no" answer without any call.
            const bool raised =
                socket->readLine() == kRaiseRequest && raiseHandler_ && raiseHandler_();
            socket->write(raised ? kRaised : kNotRaised);
            socket->flush();
        });
    }
}

bool SingleInstance::askOtherToRaise(const QString& serverPath) {
    QLocalSocket socket;
    socket.connectToServer(serverPath);
    if (!socket.waitForConnected(kConnectTimeoutMs))
        return false;
    socket.write(kRaiseRequest);
    if (!socket.waitForBytesWritten(kConnectTimeoutMs))
        return false;
    // The answer may come in pieces, and each wait gets the full limit again.
    while (!socket.canReadLine()) {
        if (!socket.waitForReadyRead(kAnswerTimeoutMs))
            return false;
    }
    return socket.readLine() == kRaised;
}

void SingleInstance::release() {
    if (server_) {
        server_->close();
        server_->deleteLater();
        server_ = nullptr;
    }
    if (lock_) {
        // Unlocked last, so a copy that takes the lock next finds this one's socket already
        // closed.
        lock_->unlock();
        lock_.reset();
    }
}
