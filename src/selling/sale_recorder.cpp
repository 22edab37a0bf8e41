#include "selling/sale_recorder.h"

#include "data/cash/register_repository.h"
#include "data/sales/fiscal_range_repository.h"
#include "data/sales/sale_repository.h"
#include "data/settings/business_repository.h"
#include "db/app_exec.h"
#include "selling/register_closed_error.h"
#include "selling/stock_short_error.h"

Sale SaleRecorder::record(const SaleRequest& request) const {
    return db_.transaction([&request](AppExec& exec) {
        if (!request.key.isEmpty()) {
            if (std::optional<Sale> stored = byKey(exec, request.key))
                return *stored;
        }
        // Asked in the sale's own transaction: a close that committed first
        // has counted its cash without this sale, and none after it would.
        if (!RegisterRepository(&exec).hasOpen())
            throw RegisterClosedError(kRegisterClosed);
        if (const QList<Shortage> shortages = request.stockGuard.shortagesOn(exec);
            !shortages.isEmpty())
            throw StockShortError(shortages);
        SaleOptions options = request.options;
        options.saleKey = request.key;
        options.caiNumber.clear();
        // Drawn inside the sale's transaction: a sale that fails gives its number back.
        if (request.fiscalInvoice && BusinessRepository(&exec).get().sarConfigured())
            options.caiNumber = FiscalRangeRepository(&exec).nextInvoice().number;
        return SaleRepository(&exec).create(request.customerId, request.items, options);
    });
}

std::optional<Sale> SaleRecorder::byKey(AppExec& exec, const QString& key) {
    const Rows rows =
        exec.rawQuery(QStringLiteral("SELECT * FROM sales WHERE sale_key = ? LIMIT 1"), {key});
    if (rows.isEmpty())
        return std::nullopt;
    return Sale::fromMap(rows.first());
}
