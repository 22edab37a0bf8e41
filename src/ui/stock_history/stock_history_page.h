#pragma once

#include "data/models/product.h"
#include "data/stock/stock_move_repository.h"
#include "ui/shared/pages/module_page.h"
#include "ui/stock_history/stock_catalogue.h"
#include "ui/stock_history/stock_moves_card.h"

#include <optional>

class AppPrimaryButton;
class StockProductCard;

// The module "Historial": every stock move of one product with the balance
// left after it, the entries and exits of a period, and setting the stock to
// a counted number, recorded as a manual move.
class StockHistoryPage : public ModulePage {
    Q_OBJECT
public:
    static inline const QString kModuleLabel = QStringLiteral("Historial");
    static constexpr int kRowLimit = 500;

    explicit StockHistoryPage(QWidget* parent = nullptr);

    // Reads the catalogue again, then the chosen product's moves, off the UI thread.
    void load() override;
    void loadProducts() { load(); }
    // Reads the chosen product's moves under the filters and the row limit.
    void loadMoves();
    void pickProduct();
    void choosePeriod(int days);
    void chooseKind(const QString& kind);
    void showAllMoves();
    void adjust();

    const std::optional<Product>& chosen() const { return chosen_; }
    const StockMoveRepository::History& history() const { return history_; }
    const StockMovesFilter& filter() const { return filter_; }
    int rowLimit() const { return rowLimit_; }
    // Fewer moves are read than match.
    bool truncated() const;

    AppPrimaryButton* pickButton() const { return pickButton_; }
    QWidget* nothingChosen() const { return nothingChosen_; }
    StockProductCard* productCard() const { return productCard_; }
    StockMovesCard* movesCard() const { return movesCard_; }

private:
    QWidget* header();
    QWidget* nothingChosenCard();
    void takeCatalogue(StockCatalogue catalogue);
    void takeHistory(StockMoveRepository::History history);
    void filterChanged();
    void showState();
    void showAdjustment(double counted, double delta);

    StockCatalogue catalogue_;
    std::optional<Product> chosen_;
    StockMoveRepository::History history_;
    int rowLimit_ = kRowLimit;
    StockMovesFilter filter_;

    DatabaseTaskLine* historyLoads_;
    AppPrimaryButton* pickButton_ = nullptr;
    QWidget* nothingChosen_ = nullptr;
    StockProductCard* productCard_ = nullptr;
    StockMovesCard* movesCard_ = nullptr;
};
