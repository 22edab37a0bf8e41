#pragma once

#include "customer_display/customer_display_state.h"
#include "support/temp_data_dir.h"

#include <QByteArray>
#include <QString>
#include <QTcpSocket>

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

// An answer of the display server as a client saw it.
struct DisplayReply {
    int status = 0;  // 0: no answer
    std::multimap<std::string, std::string> headers;
    std::string body;

    std::string header(const std::string& name) const;
};

// The customer display server running on a free loopback port, with a clean
// machine store; the UI thread keeps its events going while a request waits.
class DisplayTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Turns the display on at a free port and applies the setting.
    void startDisplay();
    // One request, answered while this (the UI) thread serves snapshots.
    DisplayReply fetch(const std::string& path, const std::string& method = "GET",
                       const std::string& body = {}) const;
    // A connection of its own that has sent `bytes`; none when it failed.
    std::unique_ptr<QTcpSocket> connectRaw(const QByteArray& bytes) const;
    // Raw bytes to the server on a connection of their own; what came back
    // before the server closed it or `waitMs` passed.
    QByteArray sendRaw(const QByteArray& bytes, int waitMs = 15000) const;

    static int freePort();
    static CustomerDisplayState cartOf(double total, qint64 venta,
                                       const QString& firstName = QStringLiteral("Pan"));

    TempDataDir data_;
    int port_ = 0;
};
