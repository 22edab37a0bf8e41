#pragma once

#include "data/models/app_user.h"
#include "data/repository.h"

#include <QList>

#include <optional>

// Every query and rule on the company's users. A refused change raises
// UserRuleException before anything is written.
class UserRepository : public Repository {
public:
    using Repository::Repository;

    // Cashiers first, then administrators, each by name.
    QList<AppUser> all() const;
    // The first matching user: principal administrator, cashiers, other
    // administrators, each by id. A plain stored PIN is upgraded on match.
    std::optional<AppUser> authenticateByPin(const QString& typedPin) const;
    // The same in steps, so that the costly middle one can run on a worker
    // thread: every user in the order sign-in tries them; the position of the
    // first whose PIN the typed one matches (no database: any thread); that
    // user, a plain PIN upgraded, or none without a match.
    QList<AppUser> inSignInOrder() const;
    static std::optional<qsizetype> firstMatching(const QList<AppUser>& candidates,
                                                  const QString& typedPin);
    std::optional<AppUser> takeMatch(const QList<AppUser>& candidates,
                                     std::optional<qsizetype> match, const QString& typedPin) const;
    std::optional<AppUser> authenticate(qint64 userId, const QString& typedPin) const;

    // The sentences that refuse a name or a user name over AppUser::kMaxNameLength.
    static QString nameTooLong();
    static QString usernameTooLong();

    qint64 create(const AppUser& user) const;
    // An empty `pin` keeps the stored one.
    void update(const AppUser& user, std::optional<qint64> actingUserId) const;
    void remove(qint64 userId, std::optional<qint64> actingUserId) const;
    // Gives a user a new PIN, refusing one that another user holds. Only the
    // PIN changes; the protections of the principal administrator's data do
    // not apply (PIN recovery, when nobody can sign in to change it).
    void resetPin(qint64 userId, const QString& typedPin) const;

    bool usernameExists(const QString& username, std::optional<qint64> exceptId) const;
    // Names of the users that share a PIN with another user.
    QStringList duplicatedPins() const;
    bool tienePinDeFabrica() const;
    // Grows each time this process writes or removes a user's PIN.
    static quint64 pinsGeneration();

private:
    std::optional<AppUser> byId(qint64 id) const;
    void upgradePlainPin(const AppUser& user, const QString& typedPin) const;
    void exigirPinLibre(const QString& typedPin, const QString& storedPin,
                        std::optional<qint64> exceptId) const;
    qint64 adminCount() const;
};
