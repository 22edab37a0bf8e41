#pragma once

#include "data/models/business.h"
#include "data/models/customer.h"
#include "data/models/receivable_row.h"
#include "data/people/customer_repository.h"
#include "ui/shared/pages/party_page.h"

#include <QHash>
#include <QList>

#include <optional>

class AppDb;
class AppSegmented;
class DatabaseTaskLine;

// The module "Clientes": whom the business sells to, what each one owes, the
// price list the POS applies to them and their credit term; adding and
// correcting them, and for an administrator deleting those who owe nothing.
class CustomersPage : public PartyPage<Customer, CustomerRepository> {
    Q_OBJECT
public:
    static inline const QString kModuleLabel = QStringLiteral("Clientes");

    enum class Filter { all, debt, wholesale };

    // What one load reads: every customer, what each owes and the business
    // record that names the price levels. The search filters it on screen.
    struct Loaded {
        QList<Customer> customers;
        QHash<qint64, double> balances;
        Business business;
    };

    explicit CustomersPage(QWidget* parent = nullptr);

    // Runs on a job's executor.
    static Loaded read(AppDb& db);
    // Per customer id, what its credit sales still owe, each sale at least 0.
    static QHash<qint64, double> balancesOf(const QList<ReceivableRow>& creditSales);

    void load() override;

    // The loaded customers the filter and the search let through, in order.
    QList<Customer> visible() const;
    double balanceOf(const Customer& customer) const;
    // Whether no read or deletion is still out.
    bool settled() const override;

    AppSegmented* filters() const { return filters_; }

private:
    QList<AppColumn<Customer>> columns();
    void searchEdited() override;
    std::optional<Customer> ask(const std::optional<Customer>& customer) override;
    // "Eliminar" for an administrator on all but the default customer.
    bool offersRemoval(const Customer& customer) const override;
    // Only an administrator deletes, never the default customer nor one who owes.
    std::optional<Refusal> removalRefusal(const Customer& customer) const override;
    void removeConfirmed(const Customer& customer) override;
    void take(Loaded loaded);
    void redraw();
    void rebuildFigures();
    void setFilter(Filter filter);

    Loaded loaded_;
    Filter filter_ = Filter::all;
    std::optional<bool> emptyForNoCustomers_;

    DatabaseTaskLine* removals_;
    AppSegmented* filters_ = nullptr;
};
