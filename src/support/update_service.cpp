/*
 * Asks the maker's service for the latest published version, compares it with the running one and
 * remembers the answer. At startup the path is takeStartupTurn, check (ask, then record) and
 * noticeFor, which drops answers that failed, are not newer or were dismissed. One instance holds
 * the remembered values behind mutex_, while ask works from its arguments and the wait limits. The
 * mutex is not recursive, so a method that holds it must let go before calling save, values or a
 * getter.
 */
#include "support/update_service.h"

#include "core/app_version.h"
#include "core/date_time_text.h"
#include "core/global_store.h"
#include "db/error_sentence.h"

#include <QRegularExpression>
#include <QUrl>

#include <nlohmann/json.hpp>

#include <atomic>

namespace {

// load and values share these names, so a new setting has to be added to both or it will not
// survive a restart.
const QString kEndpoint = QStringLiteral("up_endpoint");
const QString kAuto = QStringLiteral("up_auto");
const QString kLastCheck = QStringLiteral("up_last_check");
const QString kLastSeen = QStringLiteral("up_last_seen");
const QString kLastNotes = QStringLiteral("up_last_notes");
const QString kLastUrl = QStringLiteral("up_last_url");
const QString kDismissed = QStringLiteral("up_dismissed");

constexpr int kComparedParts = 3;

// Atomic because ask may run on a worker while setLimits is called elsewhere.
std::atomic<std::chrono::milliseconds> gConnectLimit{UpdateService::kConnectLimit};
std::atomic<std::chrono::milliseconds> gResponseLimit{UpdateService::kResponseLimit};

// Splits at the dots and keeps the digits of each part, so "v1.4.2" gives 1, 4, 2. A part with no
// digits, or with a number too large for qint64, counts as 0: "1..2" gives 1, 0, 2.
QList<qint64> versionParts(const QString& version) {
    static const QRegularExpression notDigit(QStringLiteral("[^0-9]"));
    QList<qint64> parts;
    for (QString part : version.split(QLatin1Char('.'))) {
        bool ok = false;
        const qint64 number = part.remove(notDigit).toLongLong(&ok);
        parts.append(ok ? number : 0);
    }
    return parts;
}

// Missing and null members read as empty. Other types are given as their JSON text, so a version
// sent as the number 3 becomes "3".
QString textMember(const nlohmann::json& reply, const char* key) {
    const auto found = reply.find(key);
    if (found == reply.end() || found->is_null())
        return {};
    if (found->is_string())
        return QString::fromStdString(found->get<std::string>());
    return QString::fromStdString(found->dump());
}

// ok and newer stay false, so record ignores the answer and noticeFor shows nothing.
UpdateCheck failed(const QString& message) {
    UpdateCheck answer;
    answer.message = message;
    return answer;
}

}  // namespace

UpdateService& UpdateService::instance() {
    static UpdateService service;
    return service;
}

void UpdateService::load() {
    std::lock_guard lock(mutex_);
    const QString endpoint = GlobalStore::get(kEndpoint);
    endpoint_ = endpoint.isEmpty() ? MakerService::defaultEndpoint() : endpoint;
    // Anything but "0" means on, so the automatic check is enabled when nothing was stored yet.
    auto_ = GlobalStore::get(kAuto) != QLatin1String("0");
    lastCheck_ = GlobalStore::get(kLastCheck);
    lastSeen_ = GlobalStore::get(kLastSeen);
    lastNotes_ = GlobalStore::get(kLastNotes);
    lastUrl_ = GlobalStore::get(kLastUrl);
    dismissed_ = GlobalStore::get(kDismissed);
}

// Takes the lock itself: calling this with mutex_ held would deadlock.
QMap<QString, QString> UpdateService::values() const {
    std::lock_guard lock(mutex_);
    return {{kEndpoint, endpoint_},   {kAuto, auto_ ? QStringLiteral("1") : QStringLiteral("0")},
            {kLastCheck, lastCheck_}, {kLastSeen, lastSeen_},
            {kLastNotes, lastNotes_}, {kLastUrl, lastUrl_},
            {kDismissed, dismissed_}};
}

void UpdateService::save() {
    // values returns a copy and releases the lock, so the file is written without blocking
    // readers.
    GlobalStore::setMany(values());
}

QString UpdateService::endpoint() const {
    std::lock_guard lock(mutex_);
    // Covers the time before load has run and an endpoint that was set to empty.
    return endpoint_.isEmpty() ? MakerService::defaultEndpoint() : endpoint_;
}

// Changes the value in memory; save has to be called to keep it. The same goes for setAutoCheck.
void UpdateService::setEndpoint(const QString& endpoint) {
    std::lock_guard lock(mutex_);
    endpoint_ = endpoint;
}

bool UpdateService::autoCheck() const {
    std::lock_guard lock(mutex_);
    return auto_;
}

void UpdateService::setAutoCheck(bool on) {
    std::lock_guard lock(mutex_);
    auto_ = on;
}

// The parameter has to stay a reference: passed by value, the text would be copied before the lock
// is taken, while record might be writing it.
QString UpdateService::copied(const QString& field) const {
    std::lock_guard lock(mutex_);
    return field;
}

QString UpdateService::lastCheck() const {
    return copied(lastCheck_);
}

QString UpdateService::lastSeen() const {
    return copied(lastSeen_);
}

QString UpdateService::lastNotes() const {
    return copied(lastNotes_);
}

QString UpdateService::lastUrl() const {
    return copied(lastUrl_);
}

QString UpdateService::dismissed() const {
    return copied(dismissed_);
}

QString UpdateService::requestUrl(const QString& endpoint, const QString& installationId) {
    // Escapes characters that would break the query, so "a b&c" becomes "a%20b%26c".
    const auto component = [](const QString& text) {
        return QString::fromLatin1(QUrl::toPercentEncoding(text));
    };
    QString url = endpoint + QStringLiteral("/v1/updates?version=") +
                  component(AppVersion::text()) + QStringLiteral("&build=") +
                  QString::number(AppVersion::build()) + QStringLiteral("&platform=") +
                  MakerService::platformName();
    // Without an installation id the parameter is left out altogether.
    if (!installationId.isEmpty())
        url += QStringLiteral("&machine=") + component(installationId);
    return url;
}

void UpdateService::setLimits(const MakerService::Limits& limits) {
    gConnectLimit = limits.connect;
    gResponseLimit = limits.response;
}

// The limits are loaded at the call, so a later setLimits does not change a request under way.
UpdateCheck UpdateService::ask(const QString& endpoint, const QString& installationId) {
    return ask(endpoint, installationId, {gConnectLimit.load(), gResponseLimit.load()});
}

UpdateCheck UpdateService::ask(const QString& endpoint, const QString& installationId,
                               const MakerService::Limits& limits) {
    const MakerService::Reply reply =
        MakerService::get(requestUrl(endpoint, installationId), limits);
    // Handled apart from the other failures to tell the user that work can go on offline. The
    // failure has to be ruled out before the status is looked at.
    if (reply.failure == MakerService::Failure::unreachable)
        return failed(
            QStringLiteral("No hay conexión a internet. Podés seguir trabajando "
                           "normalmente: Tavrin no la necesita para vender."));
    if (reply.failure != MakerService::Failure::none)
        return failed(QStringLiteral("No se pudo consultar: ") + reply.error);
    // Stricter than sending a report, which takes any 2xx: here the body is needed.
    if (reply.status != 200)
        return failed(QStringLiteral("El servidor respondió %1.").arg(reply.status));
    // The parser refuses ill-formed UTF-8, so this is also the strict decoding.
    const nlohmann::json parsed = nlohmann::json::parse(reply.body, nullptr, false);
    if (!parsed.is_object())
        return failed(QStringLiteral("No se pudo consultar: la respuesta no es válida."));
    UpdateCheck answer;
    answer.ok = true;
    answer.version = textMember(parsed, "version");
    answer.notes = textMember(parsed, "notes");
    answer.url = textMember(parsed, "url");
    // A reply without a version is still a usable answer: nothing has been published, as
    // upToDateMessage words it for an empty text.
    answer.newer = !answer.version.isEmpty() && isNewer(answer.version);
    return answer;
}

// The last answer replaces the earlier one whole. If it carries no version, lastSeen_ becomes
// empty and hayVersionNueva turns false.
void UpdateService::record(const UpdateCheck& answer) {
    if (!answer.ok)
        return;
    {
        // The block ends the lock before save, which locks again through values.
        std::lock_guard lock(mutex_);
        lastCheck_ = DateTimeText::isoLocalNow();
        lastSeen_ = answer.version;
        lastNotes_ = answer.notes;
        lastUrl_ = answer.url;
    }
    save();
}

UpdateCheck UpdateService::check(const QString& installationId) {
    // Also covers record: when the settings cannot be written, the caller gets a failed answer
    // with that error.
    try {
        const UpdateCheck answer = ask(endpoint(), installationId);
        record(answer);
        return answer;
    } catch (...) {
        return failed(QStringLiteral("No se pudo consultar: ") +
                      errorSentence(std::current_exception()));
    }
}

// Tests and marks under one lock, so two callers cannot both get the turn. With the automatic
// check off, the turn is not used up: switching it on later in the same run still allows one.
bool UpdateService::takeStartupTurn() {
    std::lock_guard lock(mutex_);
    if (!auto_ || ranThisRun_)
        return false;
    ranThisRun_ = true;
    return true;
}

std::optional<UpdateCheck> UpdateService::noticeFor(const UpdateCheck& answer) const {
    // Dismissing concerns that exact version text, so the next published version brings the notice
    // back.
    if (!answer.ok || !answer.newer || answer.version == dismissed())
        return std::nullopt;
    return answer;
}

std::optional<UpdateCheck> UpdateService::checkAtStartup(const QString& installationId) {
    if (!takeStartupTurn())
        return std::nullopt;
    return noticeFor(check(installationId));
}

bool UpdateService::isNewer(const QString& candidate) {
    const QList<qint64> offered = versionParts(candidate);
    const QList<qint64> running = versionParts(AppVersion::text());
    for (int i = 0; i < kComparedParts; ++i) {
        const qint64 a = offered.value(i, 0);
        const qint64 b = running.value(i, 0);
        if (a != b)
            return a > b;
    }
    return false;
}

// Works from the remembered version without asking the network. It compares with the running
// version at each call, so it turns false by itself once that version is installed.
bool UpdateService::hayVersionNueva() const {
    const QString seen = lastSeen();
    return !seen.isEmpty() && isNewer(seen);
}

// For answers that are not newer: the last sentence says the installed version is ahead, so the
// caller must have ruled out isNewer(latest) first.
QString UpdateService::upToDateMessage(const QString& latest) {
    const QString running = AppVersion::text();
    if (latest.isEmpty())
        return QStringLiteral("Todavía no hay ninguna versión publicada. Tenés la %1.")
            .arg(running);
    if (latest == running)
        return QStringLiteral("Estás al día. La %1 es la última versión publicada.").arg(running);
    return QStringLiteral("Tenés instalada la %1, más nueva que la última publicada (la %2).")
        .arg(running, latest);
}

void UpdateService::dismiss(const QString& version) {
    {
        // Released before save for the same reason as in record.
        std::lock_guard lock(mutex_);
        dismissed_ = version;
    }
    save();
}

void UpdateService::resetRun() {
    std::lock_guard lock(mutex_);
    ranThisRun_ = false;
}
