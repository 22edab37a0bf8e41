#pragma once

#include "data/models/audit_item.h"
#include "data/models/inventory_audit.h"
#include "ui/shared/theme/app_theme.h"

#include <QList>
#include <QWidget>

#include <functional>
#include <optional>

class AppLabel;
struct CountEntry;
class AppPrimaryButton;
class AppSegmented;
class AuditFigureRow;
class DatabaseTaskLine;
class QLineEdit;
class QPushButton;
class QVBoxLayout;
template <typename T>
class AppDataList;

// One stock count: its figures and its lines, narrowed by a filter and a
// search. An open count is counted here line by line, its remaining lines
// set to 0 and finished; a finished one is only read.
class AuditView : public QWidget {
    Q_OBJECT
public:
    enum class LineFilter { all, pending, shortages, surpluses, notes };

    struct Hooks {
        std::function<void()> back;
        // The count was finished: `applied` lines changed the stock.
        std::function<void(int applied)> finished;
        // Finishing failed; the list of counts may say why.
        std::function<void()> finishFailed;
    };

    explicit AuditView(Hooks hooks, QWidget* parent = nullptr);

    // Shows the count and reads its lines; `freshLook` sets the filter back
    // to every line and empties the search.
    void open(const InventoryAudit& audit, bool freshLook);
    void loadItems();
    void count(const AuditItem& item);
    void zeroRest();
    void finish();

    const std::optional<InventoryAudit>& audit() const { return audit_; }
    const QList<AuditItem>& items() const { return items_; }
    QList<AuditItem> visibleItems() const;
    LineFilter filter() const { return filter_; }
    void setFilter(LineFilter filter);
    bool loadingItems() const;
    bool finishing() const { return finishing_; }

    QLineEdit* searchField() const { return search_; }
    AppSegmented* filterControl() const { return segmented_; }
    AppDataList<AuditItem>* list() const { return list_; }
    QPushButton* backButton() const { return back_; }
    QPushButton* zeroButton() const { return zero_; }
    AppPrimaryButton* finishButton() const { return finish_; }
    AuditFigureRow* figures() const { return figures_; }
    AppLabel* shownLabel() const { return shown_; }
    // The colour of the net difference: rose below zero.
    AppColorRole netRole() const { return netRole_; }

    // "Se van a ajustar ..." as finishing asks it.
    static QString finishQuestion(const QString& reference, int differing, int uncounted);
    static QString finishedToast(int applied);

private:
    QWidget* linesCard();
    void buildList();
    void rebuildHeader();
    void refresh();
    void refreshFigures();
    bool passes(const AuditItem& item, const QString& search) const;
    void saveCount(const AuditItem& item, const CountEntry& entry);
    void setWorking(bool working);

    Hooks hooks_;
    std::optional<InventoryAudit> audit_;
    QList<AuditItem> items_;
    LineFilter filter_ = LineFilter::all;
    bool finishing_ = false;
    AppColorRole netRole_ = AppColorRole::teal;

    DatabaseTaskLine* itemLoads_;
    DatabaseTaskLine* finishes_;
    QVBoxLayout* headerSlot_;
    QPushButton* back_;
    QPushButton* zero_ = nullptr;
    AppPrimaryButton* finish_ = nullptr;
    AuditFigureRow* figures_;
    AppLabel* shown_;
    QLineEdit* search_;
    AppSegmented* segmented_;
    AppDataList<AuditItem>* list_ = nullptr;
};
