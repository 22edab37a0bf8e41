#pragma once

#include "db/sqlite_db.h"
#include "net/lan_server.h"
#include "net/remote_db.h"
#include "net/remote_db_unavailable.h"
#include "support/temp_data_dir.h"

#include <httplib.h>

#include <gtest/gtest.h>

#include <memory>

// The sentence of the RemoteDbUnavailable that the call raises; empty when it
// raises none.
template <typename Call>
QString failureOf(Call&& call) {
    try {
        call();
    } catch (const RemoteDbUnavailable& error) {
        return error.message();
    }
    return {};
}

// A real LAN server on loopback, serving a fresh company database that the
// fixture also holds open as the principal's own connection.
class LanFixture : public ::testing::Test {
protected:
    static inline const QString kCode = QStringLiteral("ABC-DEF-GH2");
    static inline const QString kCompany = QStringLiteral("Ferretería El Sol");

    void SetUp() override;
    void TearDown() override;

    static LanServer& server() { return LanServer::instance(); }
    void startServer();
    std::unique_ptr<RemoteDb> remote(const QString& code = kCode, bool watched = false) const;
    // A request straight to the server, as any program on the LAN could send.
    httplib::Result post(const std::string& body, const std::string& code = kCode.toStdString(),
                         const std::string& path = "/db") const;
    qint64 count(const QString& table, const QString& where = {}) const;

    TempDataDir data_;
    QString dbPath_;
    std::unique_ptr<SqliteDb> principal_;
};
