#pragma once

#include "alerts/alert_inputs.h"
#include "alerts/app_alert.h"
#include "data/catalogue/batch_repository.h"
#include "data/catalogue/product_repository.h"
#include "data/finance/payable_repository.h"
#include "data/finance/receivable_repository.h"
#include "data/sales/fiscal_range_repository.h"
#include "data/settings/business_repository.h"
#include "data/stock/audit_repository.h"
#include "data/stock/transfer_repository.h"

#include <QDateTime>
#include <QList>

class AppExec;

// The standing alerts of the open company: stock, batches, fiscal ranges,
// receivables, payables, stock counts, transfers and backups. Computed afresh
// on every call; nothing is kept. It reads the company only through the
// executor it is given, so it can run on a thread with a connection of its own.
class AlertService {
public:
    explicit AlertService(AppExec& exec);

    // Every rule in turn, then sorted by level (critical, warning, info),
    // keeping the rules' order within a level. A failing query fails the
    // whole call, so the caller keeps what it showed before.
    QList<AppAlert> build(const AlertInputs& inputs, const QDateTime& now) const;

private:
    void stock(QList<AppAlert>& alerts) const;
    void batches(QList<AppAlert>& alerts, const QDate& today) const;
    void fiscalRanges(QList<AppAlert>& alerts, const QDate& today) const;
    void receivables(QList<AppAlert>& alerts, const QDateTime& now) const;
    void payables(QList<AppAlert>& alerts, const QDateTime& now) const;
    void stockCounts(QList<AppAlert>& alerts) const;
    void transfers(QList<AppAlert>& alerts, const QDateTime& now) const;
    static void backups(QList<AppAlert>& alerts, const AlertInputs& inputs, const QDateTime& now);

    ProductRepository products_;
    BatchRepository batches_;
    BusinessRepository business_;
    FiscalRangeRepository ranges_;
    ReceivableRepository receivables_;
    PayableRepository payables_;
    AuditRepository audits_;
    TransferRepository transfers_;
};
