/*
 * Keeps the program's users and decides who signs in. A PIN alone can identify a user, so a new or
 * changed one is refused when another user is found to hold it, and a digest is stored in place of
 * the typed text. Signing in by PIN takes three steps: load the candidates in a fixed order, find
 * the first match, then take it by its index. A PIN still stored plain is replaced with a digest
 * on a successful sign-in. Rules on roles and the owner are checked before the write.
 */
#include "data/people/user_repository.h"

#include "core/factory_pin.h"
#include "core/pin_digest.h"
#include "core/typed_pin.h"
#include "data/people/user_rule_exception.h"
#include "db/app_exec.h"

#include <QMap>

#include <algorithm>

namespace {

const QString kTable = QStringLiteral("users");
// Shared by the repositories of the whole process and held only in memory, so it starts at 0 on
// each run. `create`, `update` and `remove` raise it after their write.
quint64 gPinsGeneration = 0;

// Two stored values hold the same PIN: both plain and equal, or one plain
// matching the other. Two digest records are never compared.
bool samePin(const QString& a, const QString& b) {
    const bool aPlain = !PinDigest::isDigest(a);
    const bool bPlain = !PinDigest::isDigest(b);
    if (aPlain && bPlain)
        return a == b;
    // The plain value goes first, in the place of typed text, and the digest second.
    if (aPlain)
        return PinDigest::matches(a, b);
    if (bPlain)
        return PinDigest::matches(b, a);
    return false;
}

// A PIN that the sign-in keypad cannot type would lock its user out.
void exigirPinTecleable(const QString& typedPin) {
    if (!TypedPin::canBeTyped(typedPin))
        throw UserRuleException(
            QStringLiteral("El PIN tiene que ser sólo de números, de 1 a %1: al entrar no se puede "
                           "escribir otra cosa.")
                .arg(TypedPin::kMaxDigits));
}

void requireShortNames(const AppUser& user) {
    // Lengths are taken after trimming, so blanks around a name do not count against the limit,
    // which both fields share.
    if (user.name.trimmed().size() > AppUser::kMaxNameLength)
        throw UserRuleException(UserRepository::nameTooLong());
    if (user.username.trimmed().size() > AppUser::kMaxNameLength)
        throw UserRuleException(UserRepository::usernameTooLong());
}

QList<AppUser> usersOf(const Rows& rows) {
    QList<AppUser> users;
    for (const Row& row : rows)
        users << AppUser::fromMap(row);
    return users;
}

}  // namespace

QList<AppUser> UserRepository::all() const {
    QueryOptions options;
    options.orderBy = QStringLiteral("role DESC, name");
    return usersOf(db().query(kTable, options));
}

std::optional<AppUser> UserRepository::byId(qint64 id) const {
    QueryOptions options;
    options.where = QStringLiteral("id = ?");
    options.whereArgs = {id};
    options.limit = 1;
    const Rows rows = db().query(kTable, options);
    if (rows.isEmpty())
        return std::nullopt;
    return AppUser::fromMap(rows.first());
}

// Replaces a plain stored PIN with a digest. Call it only once `typedPin` has matched, since the
// typed text is what gets digested. A user who already has a digest, or has no id, is left alone.
void UserRepository::upgradePlainPin(const AppUser& user, const QString& typedPin) const {
    if (PinDigest::isDigest(user.pin) || !user.id)
        return;
    // Only the pin column is written, so the rest of the row stays as it is.
    db().update(kTable, {{QStringLiteral("pin"), PinDigest::make(typedPin)}},
                QStringLiteral("id = ?"), {*user.id});
}

std::optional<AppUser> UserRepository::authenticateByPin(const QString& typedPin) const {
    const QList<AppUser> candidates = inSignInOrder();
    // Both steps must get the same list: the match is an index into it and would point at another
    // user if the list were reloaded or reordered in between.
    return takeMatch(candidates, firstMatching(candidates, typedPin), typedPin);
}

QList<AppUser> UserRepository::inSignInOrder() const {
    QueryOptions options;
    // When several users hold the same PIN, this order settles who signs in: the owner first, then
    // by role, then the lowest id, so the result is repeatable.
    options.orderBy = QStringLiteral("is_owner DESC, role DESC, id ASC");
    return usersOf(db().query(kTable, options));
}

std::optional<qsizetype> UserRepository::firstMatching(const QList<AppUser>& candidates,
                                                       const QString& typedPin) {
    // Positions here must mirror those in `candidates`, because the index found in one list is
    // used on the other.
    QStringList stored;
    stored.reserve(candidates.size());
    for (const AppUser& user : candidates)
        stored << user.pin;
    return PinDigest::firstMatch(typedPin, stored);
}

std::optional<AppUser> UserRepository::takeMatch(const QList<AppUser>& candidates,
                                                 std::optional<qsizetype> match,
                                                 const QString& typedPin) const {
    // An index outside the list counts as no match.
    if (!match || *match < 0 || *match >= candidates.size())
        return std::nullopt;
    const AppUser& user = candidates.at(*match);
    upgradePlainPin(user, typedPin);
    // This is the user as read before the upgrade, so its `pin` may still hold the old plain
    // value.
    return user;
}

std::optional<AppUser> UserRepository::authenticate(qint64 userId, const QString& typedPin) const {
    const std::optional<AppUser> user = byId(userId);
    // An unknown user and a wrong PIN give the same empty answer.
    if (!user || !PinDigest::matches(typedPin, user->pin))
        return std::nullopt;
    upgradePlainPin(*user, typedPin);
    return user;
}

// Throws when another user holds the PIN. A typed PIN is matched against each stored value; when
// it is empty, `storedPin` is compared instead, which finds a clash only if at least one of the
// two values is plain.
void UserRepository::exigirPinLibre(const QString& typedPin, const QString& storedPin,
                                    std::optional<qint64> exceptId) const {
    QueryOptions options;
    options.orderBy = QStringLiteral("id");
    for (const AppUser& other : usersOf(db().query(kTable, options))) {
        // Skips the user being edited, who would otherwise clash with their own PIN.
        if (exceptId && other.id == exceptId)
            continue;
        const bool taken = typedPin.isEmpty() ? samePin(storedPin, other.pin)
                                              : PinDigest::matches(typedPin, other.pin);
        if (taken)
            throw UserRuleException(
                QStringLiteral("Ese PIN ya lo usa %1. Como se entra sólo con el PIN, el sistema no "
                               "podría distinguirlos: las ventas y la caja quedarían a nombre de "
                               "uno solo.")
                    .arg(other.name));
    }
}

// The owner counts as well, since `update` keeps that user an admin.
qint64 UserRepository::adminCount() const {
    const Rows rows =
        db().rawQuery(QStringLiteral("SELECT COUNT(*) AS c FROM users WHERE role = 'admin'"));
    return rows.isEmpty() ? 0 : rows.first().toInt(QStringLiteral("c"));
}

QString UserRepository::nameTooLong() {
    return QStringLiteral("El nombre no puede pasar de %1 caracteres.")
        .arg(AppUser::kMaxNameLength);
}

QString UserRepository::usernameTooLong() {
    return QStringLiteral("El usuario no puede pasar de %1 caracteres.")
        .arg(AppUser::kMaxNameLength);
}

qint64 UserRepository::create(const AppUser& user) const {
    requireShortNames(user);
    exigirPinTecleable(user.pin);
    exigirPinLibre(user.pin, {}, std::nullopt);
    AppUser stored = user;
    // The id comes from the insert, not from the caller, and the owner flag is cleared below, so a
    // user made here is not the owner.
    stored.id.reset();
    // Digested only after the checks above, which need the typed text.
    stored.pin = PinDigest::make(user.pin);
    stored.isOwner = false;
    // Under `abort`, a constraint conflict stops the insert and leaves the existing user's row as
    // it was.
    const qint64 id = db().insert(kTable, stored.toMap(), {}, ConflictRule::abort);
    ++gPinsGeneration;
    return id;
}

void UserRepository::update(const AppUser& user, std::optional<qint64> actingUserId) const {
    // The rules below judge the stored row, as the caller's copy may be stale or carry a different
    // owner flag.
    const std::optional<AppUser> stored = user.id ? byId(*user.id) : std::nullopt;
    if (!stored)
        throw UserRuleException(QStringLiteral("Ese usuario ya no existe."));
    requireShortNames(user);
    // An empty PIN means keeping the present one, so there is nothing typed to check.
    if (!user.pin.isEmpty())
        exigirPinTecleable(user.pin);
    // The stored value goes along so that a kept PIN is compared too. An edit that only touches
    // the name is therefore also refused while a clash is found.
    exigirPinLibre(user.pin, stored->pin, stored->id);
    if (stored->isOwner) {
        if (user.role != AppUser::kAdmin)
            throw UserRuleException(QStringLiteral(
                "El administrador principal no puede pasar a cajero. Si pudiera, el negocio se "
                "quedaría sin nadie que entre a Configuración."));
        // Without an `actingUserId` this rule does not apply, so a caller acting for a signed-in
        // user has to pass it.
        if (actingUserId && actingUserId != stored->id)
            throw UserRuleException(QStringLiteral(
                "Sólo el administrador principal puede cambiar sus propios datos, incluido su PIN."));
    } else if (stored->isAdmin() && user.role != AppUser::kAdmin && adminCount() < 2) {
        // The count is taken before the write and includes this user: with 2 admins one may step
        // down, with 1 nobody would be left.
        throw UserRuleException(QStringLiteral(
            "Es el único administrador que queda. Si lo pasás a cajero, nadie va a poder entrar a "
            "Configuración."));
    }
    AppUser row = user;
    // Carried over from storage, so an edit neither grants nor removes ownership.
    row.isOwner = stored->isOwner;
    // A kept PIN is copied as stored. Passing it through `make` again would digest the digest, and
    // the typed PIN would no longer match.
    row.pin = user.pin.isEmpty() ? stored->pin : PinDigest::make(user.pin);
    Row values = row.toMap();
    db().update(kTable, values, QStringLiteral("id = ?"), {*stored->id});
    ++gPinsGeneration;
}

void UserRepository::remove(qint64 userId, std::optional<qint64> actingUserId) const {
    const std::optional<AppUser> stored = byId(userId);
    if (!stored)
        throw UserRuleException(QStringLiteral("Ese usuario ya no existe."));
    if (stored->isOwner)
        throw UserRuleException(QStringLiteral(
            "El administrador principal no se puede borrar, ni siquiera por otro administrador."));
    // An empty `actingUserId` compares unequal to any id, so this rule then does not apply.
    if (actingUserId == userId)
        throw UserRuleException(
            QStringLiteral("No podés borrar tu propio usuario mientras lo estás usando."));
    // The user to delete is still counted here, so 1 means that no admin would remain.
    if (stored->isAdmin() && adminCount() < 2)
        throw UserRuleException(
            QStringLiteral("Es el único administrador que queda. Creá otro antes de borrarlo."));
    db().remove(kTable, QStringLiteral("id = ?"), {userId});
    ++gPinsGeneration;
}

void UserRepository::resetPin(qint64 userId, const QString& typedPin) const {
    // Checked first because an update on a missing id would change no row.
    if (!byId(userId))
        throw UserRuleException(QStringLiteral("Ese usuario ya no existe."));
    // The user's own row is excepted, so setting the PIN they already have is not a clash.
    exigirPinLibre(typedPin, {}, userId);
    db().update(kTable, {{QStringLiteral("pin"), PinDigest::make(typedPin)}},
                QStringLiteral("id = ?"), {userId});
}

bool UserRepository::usernameExists(const QString& username, std::optional<qint64> exceptId) const {
    QueryOptions options;
    options.columns = {QStringLiteral("id")};
    // When a user is edited, their own row is left out, so keeping the same username is not a
    // clash. The arguments follow the placeholders: name first, then id.
    options.where = exceptId ? QStringLiteral("username = ? AND id <> ?") : QStringLiteral("username = ?");
    options.whereArgs = {username};
    if (exceptId)
        options.whereArgs << *exceptId;
    options.limit = 1;
    return !db().query(kTable, options).isEmpty();
}

// Names the users who share a PIN, comparing each pair once. Pairs in which both hold digests are
// not reported, as `samePin` is false for them.
QStringList UserRepository::duplicatedPins() const {
    QueryOptions options;
    options.orderBy = QStringLiteral("id");
    const QList<AppUser> users = usersOf(db().query(kTable, options));
    // Each sharing user joins the group of the plain PIN it shares.
    QMap<QString, QStringList> groups;
    for (qsizetype i = 0; i < users.size(); ++i) {
        for (qsizetype j = i + 1; j < users.size(); ++j) {
            if (!samePin(users[i].pin, users[j].pin))
                continue;
            // At least one of the pair is plain here, so the key is a plain PIN and not a digest.
            // If A holds a plain 4821 while B and C hold digests of it, the pairs A-B and A-C land
            // in one group: A, B, C.
            const QString plain = PinDigest::isDigest(users[i].pin) ? users[j].pin : users[i].pin;
            QStringList& names = groups[plain];
            for (const AppUser* user : {&users[i], &users[j]}) {
                if (!names.contains(user->name))
                    names << user->name;
            }
        }
    }
    QStringList result;
    // Each group is copied, so sorting leaves the map alone. Names are sorted within their group,
    // while the groups follow the order of their keys.
    for (QStringList names : groups) {
        std::sort(names.begin(), names.end());
        for (const QString& name : names) {
            // A name already listed from another group is not repeated.
            if (!result.contains(name))
                result << name;
        }
    }
    return result;
}

bool UserRepository::tienePinDeFabrica() const {
    // Treats the factory PIN as if it had been typed, so it is found whether stored plain or as a
    // digest. Nobody is signed in and no stored value changes, and the order of the users does not
    // matter.
    return firstMatching(usersOf(db().query(kTable)), FactoryPin::current()).has_value();
}

quint64 UserRepository::pinsGeneration() { return gPinsGeneration; }
