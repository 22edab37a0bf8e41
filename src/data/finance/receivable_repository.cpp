#include "data/finance/receivable_repository.h"

#include "data/models/row_fields.h"
#include "db/app_exec.h"
#include "db/app_meta.h"

QList<ReceivableRow> ReceivableRepository::creditSales() const {
    return RowFields::mapAll<ReceivableRow>(db().rawQuery(
        QStringLiteral("SELECT s.*, c.name AS registered_name, c.phone AS customer_phone, "
                       "c.credit_days AS cust_days, "
                       "(SELECT COALESCE(SUM(amount),0) FROM sale_charges "
                       "WHERE sale_id = s.id) AS charges "
                       "FROM sales s LEFT JOIN customers c ON c.id = s.customer_id "
                       "WHERE s.status = ? ORDER BY s.date ASC"),
        {Sale::kCredit}));
}

int ReceivableRepository::defaultCreditDays() const {
    return AppMeta::getInt(db(), QStringLiteral("credit_days"), kDefaultCreditDays);
}
