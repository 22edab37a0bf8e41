#pragma once

#include "ui/payables/payable_line.h"
#include "ui/shared/lists/account_lines.h"
#include "ui/shared/lists/app_cell.h"

#include <QList>
#include <QString>
#include <QWidget>

class AppCardGrid;
class AppEmptyState;
class AppLabel;
class AppSegmented;
class DatabaseTaskLine;
class ModuleRefresh;
class QLineEdit;
class QProgressBar;
template <typename T>
class AppDataList;

// The module "Por pagar": whom the business owes, how much and by when. From
// a purchase on credit the user sees its statement (and removes a charge
// there), pays the supplier all or part of it, and records a late charge
// the supplier added.
class PayablesPage : public QWidget {
    Q_OBJECT
public:
    static inline const QString kModuleLabel = QStringLiteral("Por pagar");

    using Filter = AccountFilter;

    explicit PayablesPage(QWidget* parent = nullptr);

    // Reads the credit purchases again off the UI thread; the rows shown stay
    // until the new ones arrive.
    void load();
    void setFilter(Filter filter);

    void showDetail(const PayableLine& line);
    void pay(const PayableLine& line);
    void addCharge(const PayableLine& line);

    QList<AppListAction> actionsOf(const PayableLine& line);
    // The lines after the filter and the search, oldest purchase first.
    QList<PayableLine> visibleLines() const;

    bool loading() const { return loading_; }
    bool failed() const { return failed_; }
    int termDays() const { return termDays_; }
    const QList<PayableLine>& lines() const { return lines_; }
    AppDataList<PayableLine>* list() const { return list_; }
    AppCardGrid* tiles() const { return tiles_; }
    QLineEdit* searchField() const { return search_; }
    AppSegmented* filterSwitch() const { return filterSwitch_; }
    AppLabel* shownCount() const { return shownCount_; }
    AppLabel* shownTotal() const { return shownTotal_; }
    QWidget* totalBar() const { return totalBar_; }
    AppEmptyState* nothingOwed() const { return nothingOwed_; }
    QProgressBar* busyBar() const { return busyBar_; }

private:
    QWidget* buildListCard();
    void buildList();
    void take(QList<PayableLine> lines, int termDays);
    void loadFailed(const QString& sentence);
    void rebuildTiles();
    void showRows();

    QList<PayableLine> lines_;
    int termDays_ = 30;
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
    AppDataList<PayableLine>* list_ = nullptr;
    QWidget* totalBar_ = nullptr;
    AppLabel* shownTotal_ = nullptr;
    AppEmptyState* nothingOwed_ = nullptr;
};
