#pragma once

#include <QString>
#include <QStringList>

// Adds a user to the open company through UserRepository; its username is
// the name in lower case. The new id.
qint64 addTestUser(const QString& name, const QString& role, const QString& pin,
                   const QStringList& permissions = {});

// The id of the principal administrator of the open company.
qint64 principalAdminId();
