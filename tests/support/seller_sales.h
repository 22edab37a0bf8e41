#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

class AppDb;

// One line of a sale or of a return as the tables store it.
struct SoldLine {
    SoldLine(double total, double tax = 0, double qty = 1, double unitFactor = 1,
             std::optional<qint64> productId = std::nullopt)
        : total(total), tax(tax), qty(qty), unitFactor(unitFactor), productId(productId) {}

    double total;
    double tax;
    double qty;
    double unitFactor;
    std::optional<qint64> productId;
};

// Sellers with their commission, their sales and the returns against them,
// written straight into the open company's tables.
class SellerSales {
public:
    // A user earning `percent` on `base` ("sales" or "profit").
    qint64 seller(const QString& name, double percent,
                  const QString& base = QStringLiteral("sales"));
    // A catalogue product of that cost per base unit.
    qint64 product(double cost);
    // A sale of the seller at the stored timestamp `date`, without discount
    // or tip, its totals the sums of its lines; its id.
    qint64 sell(qint64 userId, const QList<SoldLine>& lines, const QString& date,
                bool voided = false);
    qint64 sell(qint64 userId, const QList<SoldLine>& lines, const QDateTime& when,
                bool voided = false);
    // A return of one line against the sale.
    void giveBack(qint64 saleId, const SoldLine& line, const QDateTime& when);

private:
    static AppDb& db();

    int products_ = 0;
    int sales_ = 0;
};
