#pragma once

#include "data/models/quote.h"
#include "support/fixed_clock.h"
#include "support/on_both_executors.h"
#include "support/temp_company.h"

#include <QDateTime>
#include <QStringList>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

#include <functional>
#include <optional>

class AppModalOverlay;
class QuotesPage;
class QWidget;

// One product as the picker is told to take it: its row tapped, then its
// quantity and price typed.
struct PickedLine {
    QString code;
    QString qty;
    QString price;
};

// A temporary company with the quotes page shown in a window, on a clock
// stopped at Thursday 5 March 2026, 10:00. Written PDFs go to a temporary
// folder and are not opened; WhatsApp links are captured.
class QuotesPageHarness {
protected:
    QuotesPageHarness();
    virtual ~QuotesPageHarness();

    static QDateTime now() { return QDateTime(QDate(2026, 3, 5), QTime(10, 0)); }

    qint64 addProduct(const QString& code, const QString& name, double price, double stock = 0,
                      bool exempt = false);
    qint64 addCustomer(const QString& name, const QString& phone = {});
    void signInAdmin();
    void signInCashier(const QStringList& permissions = {});
    // A quote of one line of `code`, saved as the repository saves it.
    Quote addQuote(const QString& code, double qty, double price,
                   std::optional<qint64> customerId = std::nullopt,
                   const QString& customerName = QStringLiteral("Consumidor Final"),
                   const QString& validUntil = {});
    QuotesPage* showPage(int width = 1366, int height = 768);
    // Opens the picker from the header's button and picks `lines`; waits
    // until the page has taken them (or refused them).
    void pickLines(const QList<PickedLine>& lines);
    // The codes the picker shows, read and closed.
    QStringList codesInPicker(qsizetype atLeast);
    // Taps the tile of `reference` and, in its actions, the choice titled
    // `choice`; `next` answers the dialog the choice opens, if any.
    void choose(const QString& reference, const QString& choice,
                const std::function<void(AppModalOverlay*)>& next = {});
    QStringList choicesOf(const QString& reference);
    static void pressButton(AppModalOverlay* overlay, const QString& text);
    static ::testing::AssertionResult toastSays(const QString& text);
    qint64 count(const QString& table);
    QString pdfText() const;

    FixedClock clock{now()};
    TempCompany company;
    QTemporaryDir documents;
    QStringList opened;
    QList<QUrl> links;
    QuotesPage* page = nullptr;
    QWidget* host = nullptr;
};

class QuotesPageTest : public ::testing::Test, protected QuotesPageHarness {};
// The same on the company's file and as a LAN register.
class QuotesPageOnBoth : public OnBothExecutors, protected QuotesPageHarness {};
