#pragma once

#include "data/models/product_unit.h"
#include "ui/pos/pos_cart_actions.h"
#include "ui/pos/pos_density.h"

#include <QList>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class AppLabel;
class AppPrimaryButton;
class Cart;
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
class PosWidgetPrompts;
class QPushButton;
class QStackedLayout;
class QStackedWidget;
class QVBoxLayout;
class SellingSession;
class WhatsAppOrderButton;

// The selling page: built once by the shell and kept, so the cart survives a
// visit to another module. The selling session does the work; this page
// draws it, each part as that part changes: the catalogue beside the cart
// from 900 wide, one of the two below that.
class PosScreen : public QWidget {
    Q_OBJECT
public:
    static inline const QString kModuleLabel = QStringLiteral("POS");
    static constexpr int kWideFrom = 900;
    // The cart's column beside the catalogue: 40 % of the page, within these.
    static constexpr int kCartColumn = 390;
    static constexpr int kWidestCartColumn = 560;
    static int cartColumnFor(int pageWidth);

    explicit PosScreen(std::function<void(const QString&)> goTo = {}, QWidget* parent = nullptr);
    ~PosScreen() override;

    SellingSession& session() { return *session_; }

    // The narrow layout's pane: the cart (true) or the catalogue; none until
    // the cashier first switches.
    void setShowOrder(bool showOrder);
    const std::optional<bool>& showOrder() const { return showOrder_; }
    void setShowKeyboard(bool show);
    bool showKeyboard() const { return showKeyboard_; }
    // Makes the preset current and keeps it for this machine.
    void setDensity(const PosDensity& density);
    const PosDensity& density() const { return density_; }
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
    // Over the switch while the narrow layout shows the catalogue: the
    // order's total and "Cobrar", which charges as the cart's button does.
    QWidget* chargeBar() const { return chargeBar_; }
    AppLabel* barTotal() const { return barTotal_; }
    AppPrimaryButton* barChargeButton() const { return barCharge_; }
    // Whether the catalogue and the cart stand side by side.
    bool isWide() const { return wide_; }
    bool catalogShown() const;
    bool cartShown() const;
    OnScreenKeyboard* keyboard() const { return keyboard_; }
    DemoBanner* demoBanner() const { return demoBanner_; }
    AppLabel* dateLabel() const { return date_; }
    // "HH:mm" beside the date, following the program's clock.
    AppLabel* timeLabel() const { return time_; }
    static constexpr int kClockTickMs = 1000;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // A character typed while the focus is elsewhere on the page (a button, the
    // grid) goes on into the code box, so no scanned code is lost.
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QWidget* buildSale();
    QWidget* buildBody();
    QWidget* buildChargeBar();
    QWidget* buildCatalogPane();
    QWidget* buildCartPane();
    PosCartActions cartActions();
    QWidget* buildCard(int row, QWidget* parent);
    // The product's presentations for its card; none when they cannot be read.
    QList<ProductUnit> unitsOnCard(qint64 productId);
    // A table's order or a new table order from the tables page.
    void takeHandOver();
    void connectSession();
    void addShortcuts();
    void addShortcut(int key, const std::function<void()>& action);
    void chargeWith(const QString& method);
    void escape();
    // Runs an action of the session through `guarded`.
    std::function<void()> run(const std::function<void()>& action);
    // Runs an action of the cart line at `index` through `guarded`.
    std::function<void()> onLine(void (Cart::*action)(int), int index);
    void submitScan();
    // Hands the keyboard to the code box, or to the gate's button while no
    // register is open: after a tap, a dialog or a new layout, the next scan
    // lands where it should. Only while the page is on screen, so a page
    // that is leaving never takes the focus from what replaced it.
    void focusCounter();
    void searchChanged(const QString& text);
    // Everything, after a load.
    void redraw();
    // The catalogue's chips and grid, after the catalogue changed.
    void redrawCatalogue();
    // The cart panel, the bar and the switch, after the cart changed.
    void redrawCart();
    // Which of loading, selling and the closed gate shows, and the charge buttons.
    void redrawCheckout();
    void redrawCatalog();
    void arrange();
    void redrawSwitch();
    void redrawTopBars();
    // The date and time of the top bar, when the minute shown is past.
    void redrawClock();
    void redrawKeyboard();
    bool isPhone() const;

    std::function<void(const QString&)> goTo_;
    std::unique_ptr<PosWidgetPrompts> prompts_;
    std::unique_ptr<SellingSession> session_;
    QStackedLayout* stack_;
    QWidget* sale_;
    DemoBanner* demoBanner_;
    QWidget* body_;
    QWidget* catalogPane_;
    QWidget* divider_;
    QWidget* cartPane_;
    QWidget* switchBar_;
    QPushButton* switchButton_;
    QWidget* chargeBar_;
    AppLabel* barTotal_;
    AppPrimaryButton* barCharge_;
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
    std::optional<bool> showOrder_;
    bool showKeyboard_ = false;
    PosDensity density_ = PosDensity::load();
    // The price level the grid's cards were drawn at.
    int gridLevel_ = 1;
};
