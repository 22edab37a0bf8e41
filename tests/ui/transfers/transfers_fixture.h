#pragma once

#include "data/models/company.h"
#include "data/models/transfer_line.h"
#include "data/models/transfer_row.h"
#include "support/fixed_clock.h"
#include "support/temp_company.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>

class AppDb;
class AppModalOverlay;
class TransferDetailDialog;
class TransfersPage;
class QWidget;

// What one product of a transfer sent and what of it arrived: `received`
// defaults to all of it.
struct SeedLine {
    QString code;
    double qty = 1;
    std::optional<double> received = std::nullopt;
    double damaged = 0;
};

// The open company "Bodega Central" (on its file, or as a LAN register when
// the test runs that way), registered on this PC with its business name, a
// signed-in administrator, the clock stopped at kNow, and products to send.
// Transfers of every state are made through the repository itself, with the
// clock moved to their day.
class TransfersTest : public ::testing::Test {
protected:
    static inline const QString kHere = QStringLiteral("Bodega Central");
    static inline const QString kBranch = QStringLiteral("Sucursal Norte");
    static inline const QDateTime kNow = QDateTime(QDate(2026, 12, 18), QTime(10, 30));

    void SetUp() override;

    // "Recibir archivo" with `content` pasted, or opened from the file at
    // `path`; `then` runs on the next dialog over the page, if given.
    void receiveDocument(const QString& content, const QString& path = {},
                         std::function<void(AppModalOverlay*)> then = {});
    // The labels of the detail dialog's actions, in order.
    static QStringList buttonTexts(const TransferDetailDialog* detail);
    void TearDown() override;

    void addProduct(const QString& code, const QString& name, double stock, double cost = 10);
    double stockOf(const QString& code);

    // An outgoing transfer to `branch` dispatched `daysAgo` days before kNow.
    TransferRow sentOut(const QList<SeedLine>& lines, int daysAgo = 0,
                        const QString& branch = kBranch, const QString& note = {});
    // Sent, and its acknowledgement taken back with what the lines say arrived.
    TransferRow receivedOut(const QList<SeedLine>& lines, int daysAgo = 0);
    // The acknowledgement the branch sends back for `sent`, saying what the
    // lines say arrived.
    QString receiptText(const TransferRow& sent, const QList<SeedLine>& lines);
    // Sent and then taken back for `reason`.
    TransferRow cancelledOut(const QList<SeedLine>& lines, const QString& reason, int daysAgo = 0);
    // A shipment `reference` from `branch` recorded here, still to count.
    TransferRow sentIn(const QString& reference, const QList<SeedLine>& lines, int daysAgo = 0,
                       const QString& branch = kBranch);
    // Recorded and confirmed with what the lines say arrived.
    TransferRow receivedIn(const QString& reference, const QList<SeedLine>& lines, int daysAgo = 0);
    // A shipment document `reference` from `branch` as the sender writes it;
    // its lines are the products of this company with those codes.
    QString shipmentText(const QString& reference, const QList<SeedLine>& lines,
                         const QString& branch = kBranch, int daysAgo = 0);
    // Writes a status the program does not know.
    void setStatus(qint64 transferId, const QString& status);

    // Registers `name` as a second company on this PC, its file created and
    // without products. Returns it as the registry lists it.
    Company registerBranch(const QString& name = kBranch);
    // That company's file opened beside this one.
    std::unique_ptr<AppDb> openBranch(const Company& branch);
    // Makes `company` the open one, on its file, with the administrator signed
    // in; the page of the company before must be gone.
    void switchTo(const Company& company);
    Company here() const;

    TransfersPage* showPage(int width = 1366, int height = 768);
    // Waits until the page has nothing out, then lets layouts settle.
    bool settle() const;
    // Taps the history row whose reference is `reference`.
    void clickRow(const QString& reference);
    // Taps the row and runs `act` inside its detail once it opens (a false
    // answer when it never does). `act` closes it, or leaves that to the action it runs.
    bool inDetail(const QString& reference, const std::function<void(TransferDetailDialog*)>& act);
    // The text the history shows in a cell of the row with that reference.
    QString cellText(const QString& reference, const QString& header) const;
    // Clicks the visible button under `within` that reads `text`.
    static void press(QWidget* within, const QString& text);

    TempCompany company;
    std::optional<FixedClock> clock;
    QWidget* host = nullptr;
    TransfersPage* page = nullptr;

private:
    TransferLine lineOf(const SeedLine& seed);
    QHash<QString, double> received(const QList<SeedLine>& lines) const;
    QHash<QString, double> damaged(const QList<SeedLine>& lines) const;
    TransferRow sentAt(int daysAgo, const std::function<TransferRow()>& act);
};
