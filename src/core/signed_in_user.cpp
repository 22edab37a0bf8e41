/*
 * One shared notifier, built on the first call and returned by reference.
 */
#include "core/signed_in_user.h"

Notifier<QString>& kSignedInUserName() {
    static Notifier<QString> name;
    return name;
}
