#include "net/lan_heartbeat.h"

#include "net/lan_codec.h"
#include "net/lan_connection.h"

#include <httplib.h>

#include <algorithm>

LanHeartbeat::LanHeartbeat(const QString& host, int port, const QString& token,
                           std::uint64_t watchNumber, const Timing& timing)
    : token_(token.toStdString()),
      watchNumber_(watchNumber),
      timing_(timing),
      client_(std::make_unique<httplib::Client>(host.trimmed().toStdString(), port)),
      lastCheck_(std::chrono::steady_clock::now()) {
    client_->set_connection_timeout(timing.connectBound);
    client_->set_read_timeout(timing.replyBound);
    client_->set_write_timeout(timing.replyBound);
    // A fresh connection for every check: one kept between checks could be
    // closed by the principal as idle and be taken for a principal gone.
    client_->set_keep_alive(false);
    thread_ = std::thread([this] { run(); });
}

LanHeartbeat::~LanHeartbeat() {
    stop();
}

void LanHeartbeat::stop() {
    {
        std::lock_guard lock(mutex_);
        if (stopping_ && !thread_.joinable())
            return;
        stopping_ = true;
    }
    wake_.notify_all();
    // A check that began just now has no connection to cut yet: it is cut
    // again until the thread is done.
    while (!finished_) {
        client_->stop();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    if (thread_.joinable())
        thread_.join();
}

void LanHeartbeat::run() {
    std::unique_lock lock(mutex_);
    while (waitForSilence(lock)) {
        lock.unlock();
        const Outcome outcome = check();
        lock.lock();
        lastCheck_ = std::chrono::steady_clock::now();
        if (stopping_)
            break;
        if (outcome)
            LanConnection::reportFor(watchNumber_, *outcome);
    }
    finished_ = true;
}

bool LanHeartbeat::waitForSilence(std::unique_lock<std::mutex>& lock) {
    while (!stopping_) {
        const auto due = std::max(LanConnection::lastHeard(), lastCheck_) + timing_.interval;
        if (std::chrono::steady_clock::now() >= due)
            return true;
        wake_.wait_until(lock, due, [this] { return stopping_; });
    }
    return false;
}

LanHeartbeat::Outcome LanHeartbeat::check() {
    const httplib::Headers headers = {{"x-tavrin-token", token_}};
    const httplib::Result reply =
        client_->Post("/db", headers, LanCodec::request(QStringLiteral("hello")).dump(),
                      "application/json; charset=utf-8");
    if (!reply)
        return std::optional<QString>(LanConnection::lostContactSentence());
    if (reply->status == 401)
        return std::optional<QString>(LanConnection::refusedSentence());
    if (reply->status != 200)
        // Alive, whatever it refuses: a request of the database says what.
        return std::nullopt;
    // Anything but the answer of a LAN server is not the principal.
    const auto body = LanCodec::Json::parse(reply->body, nullptr, false);
    const auto ok = body.is_object() ? body.find("ok") : body.end();
    const bool answered = ok != body.end() && ok->is_boolean() && ok->get<bool>();
    if (!answered)
        return std::optional<QString>(LanConnection::lostContactSentence());
    return std::optional<QString>();
}
