#include "net/lan_connection.h"

#include <QCoreApplication>
#include <QThread>

#include <mutex>

namespace {

std::mutex gProbeMutex;
const void* gProbeOwner = nullptr;
LanConnection::Probe gProbe;

// The notifier lives on the application's thread; a call from a worker hands
// the change over to it.
void setProblem(std::optional<QString> value) {
    auto& notifier = LanConnection::problem();
    if (QThread::currentThread() == notifier.thread()) {
        notifier.set(std::move(value));
        return;
    }
    QMetaObject::invokeMethod(
        &notifier, [&notifier, value = std::move(value)] { notifier.set(value); },
        Qt::QueuedConnection);
}

}  // namespace

Notifier<std::optional<QString>>& LanConnection::problem() {
    static Notifier<std::optional<QString>>* notifier = [] {
        auto* made = new Notifier<std::optional<QString>>();
        if (QCoreApplication::instance())
            made->moveToThread(QCoreApplication::instance()->thread());
        return made;
    }();
    return *notifier;
}

void LanConnection::watch(const void* owner, Probe probe) {
    {
        std::lock_guard lock(gProbeMutex);
        gProbeOwner = owner;
        gProbe = std::move(probe);
    }
    setProblem(std::nullopt);
}

void LanConnection::release(const void* owner) {
    std::lock_guard lock(gProbeMutex);
    if (gProbeOwner != owner)
        return;
    gProbeOwner = nullptr;
    gProbe = nullptr;
}

void LanConnection::forget() {
    {
        std::lock_guard lock(gProbeMutex);
        gProbeOwner = nullptr;
        gProbe = nullptr;
    }
    setProblem(std::nullopt);
}

void LanConnection::ok() {
    setProblem(std::nullopt);
}

void LanConnection::failed(const QString& sentence) {
    setProblem(sentence);
}

bool LanConnection::retry() {
    Probe probe;
    {
        std::lock_guard lock(gProbeMutex);
        probe = gProbe;
    }
    if (!probe)
        return true;
    try {
        probe();
    } catch (...) {
        return false;
    }
    ok();
    return true;
}
