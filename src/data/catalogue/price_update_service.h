#pragma once

#include "core/price_rule.h"

#include <QList>
#include <QString>

class AppDb;
class AppExec;

// The price column a bulk change writes.
enum class PriceField { price, price2, price3, price4, cost };

// Changes one price column of many products at once: `preview` computes the
// new values, and after the user has seen them `apply` writes exactly those.
class PriceUpdateService {
public:
    // Which products: an empty text does not restrict.
    struct Scope {
        QString brand;
        QString category;
    };

    struct PreviewRow {
        qint64 id = 0;
        QString code;
        QString name;
        double before = 0;
        double after = 0;

        bool operator==(const PreviewRow& other) const = default;
    };

    static PriceUpdateService& instance();

    // The column of `products`; the only way a field reaches a statement.
    static QString column(PriceField field);
    // "Precio de venta", "Precio 2", ..., "Costo".
    static QString label(PriceField field);

    // Every product of the scope (services and combos never) whose value
    // would change, by name, read on `db` (a job's executor, or the UI
    // thread's database).
    QList<PreviewRow> preview(AppExec& db, PriceField field, PriceMode mode, PriceRounding rounding,
                              const Scope& scope, double v) const;
    // Writes each row's `after` and the activity entry in one transaction on
    // `db`: a failure changes no price and logs nothing. Returns the number of
    // products changed.
    int apply(AppDb& db, const QString& scopeText, PriceField field, const QList<PreviewRow>& rows,
              const QString& userName) const;

private:
    PriceUpdateService() = default;
};
