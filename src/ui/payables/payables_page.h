#pragma once

#include "data/finance/payable_repository.h"
#include "data/models/payable_row.h"
#include "ui/shared/pages/account_rows_page.h"

// A purchase on credit as the page lists it.
using PayableLine = AccountLine<PayableRow>;

// The module "Por pagar": whom the business owes, how much and by when. From
// a purchase on credit the user sees its statement (and removes a charge
// there), pays the supplier all or part of it, and records a late charge
// the supplier added.
class PayablesPage : public AccountRowsPage<PayableRow, PayableRepository> {
    Q_OBJECT
public:
    static inline const QString kModuleLabel = QStringLiteral("Por pagar");

    explicit PayablesPage(QWidget* parent = nullptr);

protected:
    // "Ver estado de cuenta" first.
    QList<AppListAction> leadingActions(const PayableRow& row) override;
};
