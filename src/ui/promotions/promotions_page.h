#pragma once

#include "core/promotion.h"

#include <QList>
#include <QStringList>
#include <QWidget>

#include <optional>

class AppCardGrid;
class AppEmptyState;
class AppPrimaryButton;
class ModuleRefresh;
class QProgressBar;
template <typename T>
class AppDataList;

// The module "Promociones": every promotion with its discount, its validity
// and what it is doing right now, switching one off or on, deleting it, and
// the editor for a new one or a change. After each change the till's
// promotions are read again, so it prices what this page shows.
class PromotionsPage : public QWidget {
    Q_OBJECT
public:
    static inline const QString kModuleLabel = QStringLiteral("Promociones");

    explicit PromotionsPage(QWidget* parent = nullptr);

    // Reads the promotions and the price levels' names, then the till's cache.
    void load();
    void create();
    void edit(const Promotion& promotion);
    void toggle(const Promotion& promotion);
    void remove(const Promotion& promotion);

    // "-20%", "3x2", "L 49.00".
    static QString discountText(const Promotion& promotion);
    // What it applies to and, for one price level, to whom.
    static QString scopeLine(const Promotion& promotion, const QStringList& priceLabels);

    bool loading() const { return loading_; }
    const QList<Promotion>& promotions() const { return promotions_; }
    AppDataList<Promotion>* list() const { return list_; }
    AppCardGrid* tiles() const { return tiles_; }
    AppEmptyState* emptyState() const { return empty_; }
    AppPrimaryButton* newButton() const { return newButton_; }

private:
    void take(QList<Promotion> promotions, QStringList priceLabels);
    void showState();
    void rebuildTiles();
    void buildList();
    // After the editor answers: reads again only when it saved.
    void editorClosed(std::optional<bool> saved);

    QList<Promotion> promotions_;
    QStringList priceLabels_;
    bool loading_ = true;

    ModuleRefresh* refresh_ = nullptr;
    AppPrimaryButton* newButton_ = nullptr;
    QProgressBar* busyBar_ = nullptr;
    AppCardGrid* tiles_ = nullptr;
    AppEmptyState* empty_ = nullptr;
    AppDataList<Promotion>* list_ = nullptr;
};
