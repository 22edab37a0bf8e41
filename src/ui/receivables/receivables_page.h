#pragma once

#include "data/models/business.h"
#include "data/models/receivable_row.h"
#include "ui/receivables/receivable_line.h"
#include "ui/shared/lists/account_lines.h"
#include "ui/shared/lists/app_cell.h"

#include <QList>
#include <QString>
#include <QWidget>

#include <optional>

class AppCardGrid;
class AppDialog;
class AppEmptyState;
class AppLabel;
class AppSegmented;
class DatabaseTaskLine;
class ModuleRefresh;
class QLineEdit;
class QProgressBar;
struct AccountPaymentResult;
struct AppliedPayment;
template <typename T>
class AppDataList;

// The module "Por cobrar": who owes the business, how much and since when.
// From an invoice on credit the user takes a payment on account (with its
// receipt), adds or removes a late charge, and sends the customer a WhatsApp
// reminder or the statement of all the invoices still open. Any signed-in
// user may do all of it.
class ReceivablesPage : public QWidget {
    Q_OBJECT
public:
    static inline const QString kModuleLabel = QStringLiteral("Por cobrar");

    using Filter = AccountFilter;

    explicit ReceivablesPage(QWidget* parent = nullptr);

    // Reads the credit sales again off the UI thread; the rows shown stay
    // until the new ones arrive.
    void load();
    void setFilter(Filter filter);

    // The invoice's statement, with its payments and charges.
    void showDetail(const ReceivableRow& row);
    void pay(const ReceivableRow& row);
    void addCharge(const ReceivableRow& row);
    void remind(const ReceivableRow& row);
    void sendStatement(const QString& customer);

    // The row's actions: the WhatsApp reminder (for a phone WhatsApp takes),
    // the late charge and the payment.
    QList<AppListAction> actionsOf(const ReceivableRow& row);
    // The lines after the filter and the search, oldest sale first.
    QList<ReceivableLine> visibleLines() const;

    bool loading() const { return loading_; }
    bool failed() const { return failed_; }
    int creditDays() const { return creditDays_; }
    const QList<ReceivableRow>& rows() const { return rows_; }
    AppDataList<ReceivableLine>* list() const { return list_; }
    AppCardGrid* tiles() const { return tiles_; }
    QLineEdit* searchField() const { return search_; }
    AppSegmented* filterSwitch() const { return filterSwitch_; }
    AppLabel* shownCount() const { return shownCount_; }
    AppLabel* shownTotal() const { return shownTotal_; }
    QWidget* totalBar() const { return totalBar_; }
    AppEmptyState* nothingOwed() const { return nothingOwed_; }
    QProgressBar* busyBar() const { return busyBar_; }

private:
    struct Loaded {
        int creditDays = 0;
        Business business;
    };

    QWidget* buildListCard();
    void buildList();
    void take(QList<ReceivableLine> lines, const Loaded& settings);
    void loadFailed(const QString& sentence);
    void rebuildTiles();
    void showRows();
    void paid(const ReceivableRow& row, const AccountPaymentResult& payment,
              const AppliedPayment& applied);
    bool removeCharge(AppDialog* statement, const std::optional<qint64>& chargeId);

    QList<ReceivableLine> lines_;
    QList<ReceivableRow> rows_;  // the same sales, as the reminders take them
    Business business_;
    int creditDays_ = 30;
    bool loading_ = true;
    bool failed_ = false;
    Filter filter_ = Filter::all;

    DatabaseTaskLine* loads_;
    ModuleRefresh* refresh_ = nullptr;
    QProgressBar* busyBar_ = nullptr;
    QWidget* content_ = nullptr;
    AppCardGrid* tiles_ = nullptr;
    QLineEdit* search_ = nullptr;
    AppSegmented* filterSwitch_ = nullptr;
    AppLabel* shownCount_ = nullptr;
    AppDataList<ReceivableLine>* list_ = nullptr;
    QWidget* totalBar_ = nullptr;
    AppLabel* shownTotal_ = nullptr;
    AppEmptyState* nothingOwed_ = nullptr;
};
