/*
 * Hands out the version macros the build defines and sets the application's identity, which must
 * happen before `AppPaths::init`, since AppDataLocation is derived from those names.
 */
#include "core/app_version.h"

#include <QCoreApplication>

QString AppVersion::text() {
    return QStringLiteral(TAVRIN_VERSION);
}

int AppVersion::build() {
    return TAVRIN_BUILD_NUMBER;
}

QString AppVersion::buildDate() {
    return QStringLiteral(TAVRIN_BUILD_DATE);
}

void configureApplicationIdentity() {
    QCoreApplication::setOrganizationName(QStringLiteral("Tavrin"));
    QCoreApplication::setApplicationName(QStringLiteral("TavrinRovizev"));
    QCoreApplication::setApplicationVersion(AppVersion::text());
}
