/*
 * Creates users in the open company's repository and looks up its owner.
 */
#include "support/test_users.h"

#include "data/people/user_repository.h"

qint64 addTestUser(const QString& name, const QString& role, const QString& pin,
                   const QStringList& permissions) {
    AppUser user;
    user.name = name;
    user.username = name.toLower();
    user.role = role;
    user.pin = pin;
    user.permissions = permissions;
    return UserRepository().create(user);
}

// Takes the first user marked as owner, and gives 0 when there is none.
qint64 principalAdminId() {
    for (const AppUser& user : UserRepository().all()) {
        if (user.isOwner)
            return *user.id;
    }
    return 0;
}
