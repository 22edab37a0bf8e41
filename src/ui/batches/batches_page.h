#pragma once

#include "data/models/batch.h"
#include "ui/shared/pages/named_list_page.h"

#include <QHash>
#include <QList>

#include <optional>

class AppCardGrid;
class AppLabel;
class AppSearchField;
class AppSegmented;
class BatchBanner;
class ListEmptyStates;
struct BatchFigures;
template <typename T>
class AppDataList;

// The module "Vencimientos": the batches of what expires, what is expired
// or about to and what it is worth at cost; registering a batch, changing
// what is left in it and deleting it. A batch never changes stock.
class BatchesPage : public NamedListPage {
    Q_OBJECT
public:
    static inline const QString kModuleLabel = QStringLiteral("Vencimientos");

    explicit BatchesPage(QWidget* parent = nullptr);

    // Reads the batches, the alert days and their products' costs off the UI thread.
    void load() override;
    void add();
    void editQty(const Batch& batch);
    void remove(const Batch& batch);

    // None shows every status.
    void setStatusFilter(std::optional<ExpiryStatus> status);

    // The status of a batch today, against the loaded alert days.
    ExpiryStatus statusOf(const Batch& batch) const;
    double valueOf(const Batch& batch) const;
    // The batches that pass the status filter and the search, in list order.
    QList<Batch> visibleBatches() const;

    int alertDays() const { return alertDays_; }
    const QList<Batch>& batches() const { return batches_; }
    BatchBanner* banner() const { return banner_; }
    AppDataList<Batch>* list() const { return list_; }
    AppSearchField* search() const { return search_; }
    AppSegmented* statusFilter() const { return filter_; }
    AppLabel* shownCaption() const { return shown_; }
    QWidget* noBatches() const;
    QWidget* noMatches() const;

private:
    struct Loaded {
        QList<Batch> batches;
        int alertDays = 0;
        QHash<QString, double> costByCode;
    };

    QWidget* batchesCard();
    void buildList();
    QWidget* emptyStates();
    void take(Loaded loaded);
    // Builds what depends on the batches, the filter and today's date.
    void rebuild();
    void rebuildTiles(const BatchFigures& figures);
    void showList();

    QList<Batch> batches_;
    int alertDays_ = 30;
    QHash<QString, double> costByCode_;
    std::optional<ExpiryStatus> statusFilter_;

    BatchBanner* banner_ = nullptr;
    AppLabel* shown_ = nullptr;
    AppSearchField* search_ = nullptr;
    AppSegmented* filter_ = nullptr;
    AppDataList<Batch>* list_ = nullptr;
    ListEmptyStates* emptyStates_ = nullptr;
};
