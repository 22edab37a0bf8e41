#pragma once

#include "support/temp_data_dir.h"
#include "support/ui_helpers.h"

#include "db/sqlite_db.h"
#include "net/found_principal.h"

#include <gtest/gtest.h>

#include <memory>

class LoginScreen;
class QWidget;

// A principal PC on loopback serving its own company file, named `name`,
// with the pairing code kCode.
class LoopbackPrincipal {
public:
    static inline const QString kCode = QStringLiteral("ABC-DEF-GHJ");

    explicit LoopbackPrincipal(const QString& path,
                               const QString& name = QStringLiteral("Ferretería El Martillo"));
    ~LoopbackPrincipal();
    int port() const;
    // Serves again on the same port. In one process the register and the
    // principal share the LAN server, which a register's opening stops.
    void serveAgain();

    // What a register's search finds: this principal, on loopback.
    static QList<FoundPrincipal> search();

private:
    std::unique_ptr<SqliteDb> db_;
    QString path_;
    QString name_;
    int port_ = 0;
};

// A fresh installation in a temporary data folder: the registry loaded and
// its first company ("Mi Negocio", with sample products) open.
class SignInTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A sign-in screen in a shown window of the given size.
    LoginScreen* showLogin(int width = 1366, int height = 768);

    TempDataDir data_;
    int loggedIn_ = 0;
};
