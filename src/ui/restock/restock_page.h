#pragma once

#include "data/models/buy_suggestion.h"
#include "data/models/idle_stock.h"
#include "ui/shared/pages/module_page.h"

#include <QList>

class AppCardGrid;
class AppEmptyState;
class AppSegmented;
class QPushButton;
template <typename T>
class AppDataList;

// The module "Qué comprar": what runs out soon by what really sold, with how
// much to buy and the list for the supplier, and the stock that sleeps.
class RestockPage : public ModulePage {
    Q_OBJECT
public:
    static inline const QString kModuleLabel = QStringLiteral("Qué comprar");

    enum class View { toBuy, idle };

    explicit RestockPage(QWidget* parent = nullptr);

    // Reads both lists again, off the UI thread; only the bar shows meanwhile.
    void load() override;
    void showView(View view);
    // Saves the shopping list where the user picks.
    void saveList();

    // Whether the last read failed (its toast said why).
    bool failed() const { return failed_; }
    View view() const { return view_; }
    const QList<BuySuggestion>& toBuy() const { return toBuy_; }
    const QList<IdleStock>& idle() const { return idle_; }
    AppDataList<BuySuggestion>* buyList() const { return buyList_; }
    AppDataList<IdleStock>* idleList() const { return idleList_; }
    AppCardGrid* tiles() const { return tiles_; }
    AppSegmented* viewSwitch() const { return viewSwitch_; }
    QPushButton* saveButton() const { return saveButton_; }

private:
    struct Loaded {
        QList<BuySuggestion> toBuy;
        QList<IdleStock> idle;
    };

    void buildLists();
    void take(Loaded loaded);
    void loadFailed(const QString& sentence);
    void showState();
    void rebuildTiles();

    QList<BuySuggestion> toBuy_;
    QList<IdleStock> idle_;
    bool failed_ = false;
    View view_ = View::toBuy;

    QWidget* content_ = nullptr;
    AppCardGrid* tiles_ = nullptr;
    AppSegmented* viewSwitch_ = nullptr;
    QPushButton* saveButton_ = nullptr;
    AppDataList<BuySuggestion>* buyList_ = nullptr;
    AppDataList<IdleStock>* idleList_ = nullptr;
    QWidget* failure_ = nullptr;
    AppEmptyState* failureState_ = nullptr;
};
