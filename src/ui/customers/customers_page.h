#pragma once

#include "data/models/business.h"
#include "data/models/customer.h"
#include "data/models/receivable_row.h"
#include "ui/shared/lists/app_cell.h"

#include <QHash>
#include <QList>
#include <QWidget>

#include <optional>

class AppCardGrid;
class AppDb;
class AppLabel;
class AppPrimaryButton;
class AppSearchField;
class AppSegmented;
class DatabaseTaskLine;
class FirstLoadSwitch;
class ModuleRefresh;
template <typename T>
class AppDataList;

// The module "Clientes": whom the business sells to, what each one owes, the
// price list the POS applies to them and their credit term; adding and
// correcting them, and for an administrator deleting those who owe nothing.
class CustomersPage : public QWidget {
    Q_OBJECT
public:
    static inline const QString kModuleLabel = QStringLiteral("Clientes");
    // What is left of a balance up to this is rounding, not a debt.
    static constexpr double kOwedAbove = 0.009;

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

    void load();
    // Adds a customer (none) or corrects `customer` through the form.
    void openForm(const std::optional<Customer>& customer);
    // Deletes the customer after asking, only for an administrator and only
    // while its credit sales, read again, owe nothing.
    void remove(const Customer& customer);

    // "Editar", and "Eliminar" for an administrator on all but the default customer.
    QList<AppListAction> actionsFor(const Customer& customer);

    // The loaded customers the filter and the search let through, in order.
    QList<Customer> visible() const;
    double balanceOf(const Customer& customer) const;
    bool loading() const;
    // Whether no read or deletion is still out.
    bool settled() const;

    AppPrimaryButton* addButton() const { return addButton_; }
    AppSearchField* search() const { return search_; }
    AppSegmented* filters() const { return filters_; }
    AppCardGrid* figures() const { return figures_; }
    AppDataList<Customer>* list() const { return list_; }
    AppLabel* countLabel() const { return count_; }

private:
    QWidget* buildContent();
    QWidget* listCard();
    void buildList();
    void take(Loaded loaded);
    void redraw();
    void rebuildFigures();
    void setFilter(Filter filter);
    void save(const Customer& customer);
    void removeConfirmed(const Customer& customer);

    Loaded loaded_;
    Filter filter_ = Filter::all;
    std::optional<bool> emptyForNoCustomers_;

    DatabaseTaskLine* loads_;
    DatabaseTaskLine* removals_;
    ModuleRefresh* refresh_ = nullptr;
    FirstLoadSwitch* firstLoad_ = nullptr;
    AppPrimaryButton* addButton_ = nullptr;
    AppSearchField* search_ = nullptr;
    AppSegmented* filters_ = nullptr;
    AppCardGrid* figures_ = nullptr;
    AppDataList<Customer>* list_ = nullptr;
    AppLabel* count_ = nullptr;
};
