/*
 * Keeps the process-wide state of the link: a probe and its owner under a mutex, a watch number,
 * the time of the last contact and a notifier holding the sentence to show. Starting a watch
 * installs a probe and takes a new number; release and forget raise the number too, which makes
 * reports carrying an older one stale. Changes of the sentence pass through setProblem, which
 * applies them on the notifier's thread, while retry runs the probe on its caller's thread.
 */
#include "net/lan_connection.h"

#include <QCoreApplication>
#include <QThread>

#include <atomic>
#include <mutex>

namespace {

std::mutex gProbeMutex;
const void* gProbeOwner = nullptr;
LanConnection::Probe gProbe;
// Raised under gProbeMutex but compared without it in reportFor, so it has to be atomic.
std::atomic<std::uint64_t> gWatchNumber{0};
std::atomic<LanConnection::Clock::rep> gLastHeard{0};

void noteHeard() {
    gLastHeard = LanConnection::Clock::now().time_since_epoch().count();
}

// The notifier lives on the application's thread; a call from a worker hands
// the change over to it. `stillMeant` is asked there, just before the change.
void setProblem(std::optional<QString> value, std::function<bool()> stillMeant = {}) {
    auto& notifier = LanConnection::problem();
    auto apply = [&notifier, value = std::move(value), stillMeant = std::move(stillMeant)] {
        if (!stillMeant || stillMeant())
            notifier.set(value);
    };
    if (QThread::currentThread() == notifier.thread()) {
        apply();
        return;
    }
    QMetaObject::invokeMethod(&notifier, std::move(apply), Qt::QueuedConnection);
}

}  // namespace

Notifier<std::optional<QString>>& LanConnection::problem() {
    // Built on first use and never deleted, so a report late in the shutdown still finds an
    // object.
    static Notifier<std::optional<QString>>* notifier = [] {
        auto* made = new Notifier<std::optional<QString>>();
        if (QCoreApplication::instance())
            made->moveToThread(QCoreApplication::instance()->thread());
        return made;
    }();
    return *notifier;
}

std::uint64_t LanConnection::watch(const void* owner, Probe probe) {
    std::uint64_t number = 0;
    {
        std::lock_guard lock(gProbeMutex);
        gProbeOwner = owner;
        gProbe = std::move(probe);
        number = ++gWatchNumber;
    }
    noteHeard();
    setProblem(std::nullopt);
    return number;
}

void LanConnection::release(const void* owner) {
    std::lock_guard lock(gProbeMutex);
    // When B started watching after A, a late release by A must leave B's probe and number alone.
    if (gProbeOwner != owner)
        return;
    gProbeOwner = nullptr;
    gProbe = nullptr;
    ++gWatchNumber;
}

void LanConnection::forget() {
    {
        std::lock_guard lock(gProbeMutex);
        gProbeOwner = nullptr;
        gProbe = nullptr;
        ++gWatchNumber;
    }
    setProblem(std::nullopt);
}

void LanConnection::ok() {
    noteHeard();
    setProblem(std::nullopt);
}

void LanConnection::reportFor(std::uint64_t watchNumber, const std::optional<QString>& sentence) {
    // Checked here and again on the notifier's thread, because the watch can end while the change
    // is queued.
    if (watchNumber != gWatchNumber)
        return;
    if (!sentence)
        noteHeard();
    setProblem(sentence, [watchNumber] { return watchNumber == gWatchNumber; });
}

LanConnection::Clock::time_point LanConnection::lastHeard() {
    return Clock::time_point(Clock::duration(gLastHeard.load()));
}

QString LanConnection::lostContactSentence() {
    return QStringLiteral("Se perdió el contacto con la computadora principal.");
}

QString LanConnection::refusedSentence() {
    return QStringLiteral(
        "La PC principal rechazó la conexión: el código de esta caja no coincide. Volvé a "
        "emparejarla.");
}

void LanConnection::failed(const QString& sentence) {
    setProblem(sentence);
}

bool LanConnection::retry() {
    Probe probe;
    {
        // The probe is copied so that it runs unlocked: a slow one does not hold up watch or
        // release.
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
