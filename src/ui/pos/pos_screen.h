#pragma once

#include "ui/pos/pos_cart_actions.h"

#include <QList>
#include <QWidget>

#include <functional>
#include <memory>

class AppLabel;
class AppSearchField;
class AppTappable;
class CartLineRow;
class CatalogGrid;
class CatalogModel;
class CategoryChips;
class ClosedRegisterGate;
class DemoBanner;
class DensitySelector;
class OnScreenKeyboard;
class PosActionBar;
class PosCartPanel;
class PosScreenState;
class PosWidgetPrompts;
class QProgressBar;
class QPushButton;
class QStackedLayout;
class QStackedWidget;
class QVBoxLayout;
class WhatsAppOrderButton;

// The selling page: built once by the shell and kept, so the cart survives a
// visit to another module. The state does the work; this page draws it: the
// catalogue beside the cart from 900 wide, one of the two below that.
class PosScreen : public QWidget {
    Q_OBJECT
public:
    static inline const QString kModuleLabel = QStringLiteral("POS");
    static constexpr int kWideFrom = 900;
    static constexpr int kCartColumn = 390;

    explicit PosScreen(std::function<void(const QString&)> goTo = {}, QWidget* parent = nullptr);
    ~PosScreen() override;

    PosScreenState& state() { return *state_; }
    AppSearchField* searchBox() const { return search_; }
    PosCartPanel* cartPanel() const { return cartPanel_; }
    PosActionBar* actionBar() const { return actionBar_; }
    // The customer selector over the lines.
    AppTappable* customerBox() const;
    AppLabel* customerName() const;
    const QList<CartLineRow*>& lines() const;
    AppLabel* totalLabel() const;
    WhatsAppOrderButton* whatsAppButton() const;
    // "Factura CAI", "Factura · RTN" or "Sin valor fiscal"; only with SAR set up.
    QPushButton* fiscalButton() const;
    // Shown in place of the selling layout while no register is open.
    ClosedRegisterGate* gate() const { return gate_; }

    CatalogGrid* grid() const { return grid_; }
    CategoryChips* categoryChips() const { return chips_; }
    DensitySelector* densitySelector() const { return densitySelector_; }
    // "Sin productos" in place of an empty grid.
    AppLabel* emptyCatalog() const { return emptyCatalog_; }
    // The narrow layout's button that flips between catalogue and cart.
    QPushButton* switchButton() const { return switchButton_; }
    // Whether the catalogue and the cart stand side by side.
    bool isWide() const { return wide_; }
    bool catalogShown() const;
    bool cartShown() const;
    OnScreenKeyboard* keyboard() const { return keyboard_; }
    DemoBanner* demoBanner() const { return demoBanner_; }
    AppLabel* dateLabel() const { return date_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QWidget* buildSale();
    QWidget* buildBody();
    QWidget* buildCatalogPane();
    QWidget* buildCartPane();
    PosCartActions cartActions();
    QWidget* buildCard(int row, QWidget* parent);
    // A table's order or a new table order from the tables page.
    void takeHandOver();
    void addShortcuts();
    void addShortcut(int key, const std::function<void()>& action);
    void chargeWith(const QString& method);
    void escape();
    // Runs a state action through `guarded`.
    std::function<void()> run(void (PosScreenState::*action)());
    // Runs a line action through `guarded`.
    std::function<void()> onLine(void (PosScreenState::*action)(int), int index);
    void submitScan();
    void searchChanged(const QString& text);
    void redraw();
    void redrawCatalog();
    void arrange();
    void redrawSwitch();
    void redrawTopBars();
    void redrawKeyboard();
    bool isPhone() const;

    std::function<void(const QString&)> goTo_;
    std::unique_ptr<PosWidgetPrompts> prompts_;
    std::unique_ptr<PosScreenState> state_;
    QStackedLayout* stack_;
    QProgressBar* progress_;
    QWidget* sale_;
    DemoBanner* demoBanner_;
    QWidget* body_;
    QWidget* catalogPane_;
    QWidget* divider_;
    QWidget* cartPane_;
    QWidget* switchBar_;
    QPushButton* switchButton_;
    AppSearchField* search_;
    DensitySelector* densitySelector_;
    CategoryChips* chips_;
    CatalogModel* model_;
    CatalogGrid* grid_;
    QStackedWidget* gridOrEmpty_;
    AppLabel* emptyCatalog_;
    AppLabel* date_;
    AppLabel* time_;
    PosCartPanel* cartPanel_;
    PosActionBar* actionBar_;
    ClosedRegisterGate* gate_;
    OnScreenKeyboard* keyboard_ = nullptr;
    bool wide_ = true;
};
