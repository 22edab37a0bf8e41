#pragma once

#include "data/models/day_total.h"
#include "data/models/detailed_sale.h"
#include "data/models/net_sales.h"
#include "data/models/sale.h"
#include "data/models/sale_item.h"
#include "data/models/sale_payment.h"
#include "data/models/sales_tally.h"
#include "data/models/top_product.h"
#include "data/repository.h"
#include "data/sales/sale_options.h"

#include <QDateTime>
#include <QHash>
#include <QList>

#include <optional>

// The only writer of sales, and their queries. A sale is written once and
// whole: its row, lines, payments, stock, serial numbers and points in one
// transaction; a void keeps the row and its numbers.
class SaleRepository : public Repository {
public:
    using Repository::Repository;

    static constexpr int kHistoryLimit = 200;
    static constexpr int kTopProducts = 5;
    static inline const QString kReferencePrefix = QStringLiteral("V-");

    // The saved sale with its id and reference. Throws UserError for input that
    // makes no sale (see SaleInput), more points redeemed than the customer
    // holds, or a serial already sold; nothing is written then. Inside a
    // caller's transaction the activity entry waits for its commit.
    Sale create(std::optional<qint64> customerId, const QList<SaleItem>& items,
                const SaleOptions& options = {}) const;
    // The activity entry of a sale just saved.
    static void logCreated(const Sale& sale, const QString& userName);
    // Restocks the lines and frees the serials; the row stays with its numbers.
    void voidSale(const QString& reason, qint64 saleId, std::optional<qint64> userId,
                  const QString& userName) const;

    QList<Sale> recent(int limit) const;
    // The newest `limit` sales as the history lists them, returns included.
    QList<DetailedSale> recentDetailed(int limit) const;
    // Newest first, at most 200, voided sales too. The search looks in the
    // reference, the fiscal number and the customer's name; its "%" and "_"
    // match only themselves.
    QList<DetailedSale> listDetailed(const std::optional<QDateTime>& from, const QString& search,
                                     const std::optional<QDateTime>& to) const;
    // Sum and number of every sale that the same filter finds, past the 200
    // listed, without the voided ones.
    SalesTally tally(const std::optional<QDateTime>& from, const QString& search,
                     const std::optional<QDateTime>& to) const;
    // What `tally` sums for the period without a search, per seller: the
    // totals of the sales that are not voided, by the user who made them
    // (sales without a user left out).
    QHash<qint64, double> totalsBySeller(const QDateTime& from, const QDateTime& to) const;
    // What the period sold net of its returns, as every page that shows the
    // period's sales reads it.
    NetSales netSales(const std::optional<QDateTime>& from,
                      const std::optional<QDateTime>& to) const;
    double totalForRange(const std::optional<QDateTime>& from,
                         const std::optional<QDateTime>& to) const;
    int todaysCount() const;
    double todaysTotal() const;
    // One entry per day, oldest first, today last; days without sales carry 0.
    QList<DayTotal> salesByDay(int days) const;
    QList<TopProduct> topProducts() const;
    QList<SaleItem> itemsOf(qint64 saleId) const;
    QList<SalePayment> paymentsOf(qint64 saleId) const;

    // "Efectivo", "Mixto", "Tarjeta / Crédito", "Crédito": the methods of the
    // payments above 0, and whether part stays owed.
    static QString summarizeMethod(const QList<SalePayment>& payments, bool credit);

private:
    // Newest first, at most `limit`, of the rows `where` (over `sales s` and
    // `customers c`, its values in `args`) finds.
    QList<DetailedSale> detailed(const QString& where, QVariantList args, int limit) const;
    // " WHERE ..." over `sales s` joined to `customers c` (empty without a
    // condition); its values are appended to `args`.
    static QString historyFilter(const std::optional<QDateTime>& from, const QString& search,
                                 const std::optional<QDateTime>& to, QVariantList& args);
};
