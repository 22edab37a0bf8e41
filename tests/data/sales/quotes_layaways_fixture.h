#pragma once

#include "data/models/layaway_item.h"
#include "data/models/quote_item.h"
#include "support/temp_company.h"

#include <QString>
#include <QStringList>
#include <QVariantList>

class AppDb;

// A company with products, variants and customers to quote and reserve, and
// readers of what quotes and layaways wrote.
class QuotesLayawaysFixture {
public:
    QuotesLayawaysFixture();

    AppDb& db() { return company_.db(); }

    qint64 addProduct(const QString& code, double stock, double price = 10);
    qint64 addVariant(qint64 productId, const QString& code, double stock);
    qint64 addCustomer(const QString& name);
    double stockOf(const QString& code);
    double variantStockOf(qint64 variantId);
    int pointsOf(qint64 customerId);

    QString meta(const QString& key);
    void setMeta(const QString& key, const QString& value);
    // An invoice range with a CAI, SAR invoicing on, the next number `next`.
    void configureSar(qint64 next);
    qint64 nextInvoiceNumber();

    qint64 countOf(const QString& table);
    // The first column of the first row of `sql` as a number, 0 for none.
    double number(const QString& sql, const QVariantList& args = {});
    QString text(const QString& sql, const QVariantList& args = {});
    // Every row, line, payment, cash and stock movement, stock level and
    // counter that quotes and layaways touch, as "name:value".
    QStringList written();
    // Creates on the file a trigger `when` (e.g. "BEFORE INSERT ON quotes")
    // that refuses the statement, as a full disk would.
    void refuse(const QString& when);
    // Drops that trigger again.
    void allowAgain();

    static QuoteItem quoteLine(const QString& code, double qty, double price, bool exempt = false);
    static LayawayItem layawayLine(const QString& code, double qty, double price);

private:
    TempCompany company_;
};
