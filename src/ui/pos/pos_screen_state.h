#pragma once

#include "core/loyalty_config.h"
#include "core/stock_sufficiency.h"
#include "customer_display/customer_display_state.h"
#include "data/business_repository.h"
#include "data/category_repository.h"
#include "data/customer_repository.h"
#include "data/held_order_repository.h"
#include "data/models/business.h"
#include "data/models/customer.h"
#include "data/product_repository.h"
#include "data/product_unit_repository.h"
#include "data/recipe_repository.h"
#include "data/register_repository.h"
#include "data/sale_repository.h"
#include "data/table_repository.h"
#include "printing/kitchen_order_data.h"
#include "printing/print_result.h"
#include "printing/receipt_data.h"
#include "scale/scale_config.h"
#include "ui/pos/cart_line.h"
#include "ui/pos/checkout_dialog_state.h"
#include "ui/pos/pos_density.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class PosPrompts;

// Everything the selling screen shows and sells, without a widget: the
// catalogue as last read, the cart and the sale being built. Lives as long
// as the page, so the cart survives a visit to another module. Every
// operation announces one `changed` when done.
class PosScreenState : public QObject {
    Q_OBJECT
public:
    explicit PosScreenState(PosPrompts& prompts, QObject* parent = nullptr);
    ~PosScreenState() override;

    // Reads everything the screen shows and assigns it in one step, only when
    // every read succeeded; a failure changes nothing and says nothing.
    void load();

    // The search and scan box.
    const QString& search() const { return _search; }
    void setSearch(const QString& text);
    // A submitted code: a scale label, a product, a presentation or a serial.
    void onScan(const QString& text);
    // A tapped product: asks for the variant or the serial it needs.
    void addToCart(const Product& product);
    // The product in its base unit; nothing for a quantity not above 0.
    void addToCartQty(const Product& product, double qty);
    // The normal way in: the stock check, then `meterLinea`.
    void addLine(CartLine line, bool beep = true);
    // Adds or merges a line without any stock check.
    void meterLinea(CartLine line, bool beep);
    // A chat order read in the WhatsApp dialog, into the cart: lines short of
    // stock get the usual warning, one at a time in message order.
    void pedidoWhatsApp();

    // Every line priced again, then the combos.
    void reprice();
    // The price picker of a line; only with the right to change prices.
    void pickPrice(int index);
    // The stepper: a line at 0 or below goes, then the whole cart is repriced.
    void changeQty(int index, double step);
    void removeLine(int index);
    // The quantity dialog: reprices that line only. "1,5" reads 15 (the comma
    // groups thousands); what is no number removes the line.
    void editQty(int index);
    // The presentation dialog.
    void pickUnit(int index);
    // The customer dialog.
    void pickCustomer();

    // The customer's price level, 1 without a customer.
    int level() const;
    // Sum of the line totals, tax included.
    double total() const;
    // The cart as the customer display draws it.
    CustomerDisplayState paraElCliente() const;
    // A new order's name handed over by the tables page.
    void nombreDesdeSalon();
    // The held order into the cart in place of what was there, being edited
    // from now on: charging it deletes it. Lines whose product is gone are
    // left out; when none is left, the cart stays as it was.
    void resumeHeld(const HeldOrder& order);
    // The held order the tables page handed over, taken from its notifier
    // and resumed; an id without an order does nothing more.
    void abrirDesdeSalon();

    // "Mesa " and one more than the open orders.
    QString suggestOrderName() const;
    // The hold dialog, then the cart saved as a held order (seated at the
    // table handed over), its kitchen and bar tickets when asked, and the
    // cart emptied. A blank name, a table taken by another order or a failed
    // save say so and keep the cart.
    void holdOrder();
    // The cart's dishes to the kitchen and its drinks to the bar printer;
    // only a printed kitchen ticket marks the order as sent. A failure to
    // print is shown, never raised.
    void printKitchen(qint64 orderId, const QString& name, const QString& note);
    // Empties the cart and forgets the held order being edited; the
    // customer and the pending table stay.
    void clearCart();
    // "Anular": `clearCart` once the cashier confirms.
    void confirmClear();
    void refreshHeldCount();
    // "Pedidos abiertos": resumes the order tapped or deletes the one the
    // cashier chose to void there.
    void openHeldOrders();

    // Reads the catalogue again for the stock it shows.
    void refreshStockAndTotals();
    // Whether the checkout may go on, against freshly read stock.
    bool revisarExistenciasAntesDeCobrar();

    // One "•  " line per shortage.
    static QString listaDeFaltantes(const QList<Faltante>& faltantes);
    static QString claveDeExistencia(const CartLine& line);
    static QList<LineaDeExistencia> lineasDeExistencia(const QList<CartLine>& lines);
    std::optional<Faltante> faltanteAlAgregar(const CartLine& line) const;
    // The presentation chosen on the product's card, or none.
    std::optional<ProductUnit> unidadDe(const Product& product) const;
    // 3.0 → "3", 0.25 → "0.25".
    static QString trimQty(double qty);

    // The presentation the next tap on the product adds; none for the base unit.
    void setChosenUnit(qint64 productId, std::optional<qint64> unitId);
    std::optional<qint64> chosenUnit(qint64 productId) const;

    // The catalogue's category chip; none for "Todas".
    void setCategory(const std::optional<QString>& category);
    const std::optional<QString>& category() const { return _category; }
    // The narrow layout's pane: the cart (true) or the catalogue; none until
    // the cashier first switches.
    void setShowOrder(bool showOrder);
    const std::optional<bool>& showOrder() const { return _showOrder; }
    void setShowKeyboard(bool show);
    bool showKeyboard() const { return _showKeyboard; }
    // Makes the preset current and keeps it for this machine.
    void setDensity(const PosDensity& density);
    const PosDensity& density() const { return _density; }
    // Indexes into `products()` of what the grid shows, in catalogue order:
    // no ingredient-only product, the chosen category, the search text inside
    // the name or the code, ignoring case.
    QList<int> visible() const;
    // A product priced 0 that some combo or recipe uses.
    bool esSoloInsumo(const Product& product) const;
    // The categories that have a product the grid may show, in their order.
    QStringList visibleCategories() const;
    // A customer of another price level reprices the cart and says so.
    void setCustomer(const std::optional<Customer>& customer);
    void setFacturaOficial(bool on);

    // The party an invoice is made out to: the buyer chosen by RTN, else the
    // sale's customer, else "Consumidor Final".
    struct Buyer {
        QString name;
        QString rtn;
    };
    Buyer facturarA() const;
    // "Cómo sale esta venta".
    void abrirFiscal();
    // The RTN dialog; its buyer becomes the sale's customer as well.
    void pedirRtn();
    // Empties only the chosen RTN and name: the customer stays.
    void quitarRtn();
    // A checkout may start: lines in the cart, none running, a register open.
    bool canCharge() const;
    // Charges the cart: checks, the payment dialog, the fiscal number, the
    // saved sale, the reset for the next sale, its message and its ticket.
    // A failure before the sale is saved keeps cart, customer and fiscal choice.
    void checkout(const QString& metodo = CheckoutDialogState::kCash);
    // The gate's "Ya la abrieron en otra caja": a failed read changes nothing.
    void recheckRegister();
    // The gate's "Abrir caja": the opening cash, the register, the whole page read again.
    void openRegisterPrompt();
    // Prints at once or shows the preview first, as the counter is set up.
    void printOrPreview(const ReceiptData& data);
    void printReceiptNow(const ReceiptData& data);

    bool loading() const { return _loading; }
    const QList<CartLine>& cart() const { return _cart; }
    const QList<Product>& products() const { return _products; }
    const QStringList& categories() const { return _categories; }
    const QList<Customer>& customers() const { return _customers; }
    const std::optional<Customer>& customer() const { return _customer; }
    bool registerOpen() const { return _registerOpen; }
    const Business& business() const { return _business; }
    const ScaleConfig& scale() const { return _scale; }
    const LoyaltyConfig& loyalty() const { return _loyalty; }
    bool facturaOficial() const { return _facturaOficial; }
    const QString& rtn() const { return _rtn; }
    const QString& rtnNombre() const { return _rtnNombre; }
    std::optional<qint64> editingHeldId() const { return _editingHeldId; }
    const QString& heldName() const { return _heldName; }
    const QString& heldNote() const { return _heldNote; }
    bool charging() const { return _charging; }
    // From the moment a checkout starts until it ends, however it ends.
    bool checkingOut() const { return _checkingOut; }
    std::optional<qint64> pendingTableId() const { return _pendingTableId; }
    int heldCount() const { return _heldCount; }
    int saleCounter() const { return _saleCounter; }
    const QSet<qint64>& idsWithVariants() const { return _idsWithVariants; }
    const QSet<qint64>& idsWithUnits() const { return _idsWithUnits; }
    const QHash<qint64, QList<ProductUnit>>& unitsByProduct() const { return _unitsByProduct; }
    const QHash<QString, QString>& categoryIcons() const { return _categoryIcons; }
    const QHash<qint64, qint64>& servings() const { return _servings; }
    const QSet<qint64>& ingredientIds() const { return _ingredientIds; }

Q_SIGNALS:
    void changed();
    // The box was emptied by a scan, before its lookups run.
    void searchCleared();

private:
    static constexpr int kRememberedSearches = 64;
    static constexpr QChar kSearchSeparator = u'\n';

    // The catalogue as read, with its names and codes lower-cased for the search.
    void setProducts(const QList<Product>& products);
    // The smallest remembered result of a text that `query` contains, or none.
    const QList<int>* closestSearchInside(const QString& query) const;
    // Product i's lower-cased name and code, as the search reads them.
    QStringView searchTextOf(int index) const;
    void applyAutoPrice(CartLine& line);
    void applyCombos();
    // The line at `index` when it is still the one `key` names.
    CartLine* lineAt(int index, const QString& key);
    bool scanScaleLabel(const QString& text);
    bool scanPresentation(const QString& text);
    bool scanSerial(const QString& text);
    std::optional<QString> pickSerial(const Product& product);
    // Whether the line went into the cart after all.
    bool avisarSinExistencia(const Faltante& faltante, CartLine line, bool beep);
    CheckoutInput checkoutInput(const QString& metodo) const;
    QList<SaleItem> saleItems() const;
    // The rest of a checkout whose dialog was confirmed; `_charging` is on.
    void charge(const CheckoutResult& result);
    // Everything after the sale is saved: it stays saved whatever fails here.
    void finishSale(const Sale& sale, const CheckoutResult& result);
    void resetForNextSale();
    // "  ·  pts −40 +6 (saldo 6)", or empty; reloads the customers to read the balance.
    QString pointsNote(const Sale& sale, int redeemed);
    // A station's answer: marked or announced when printed, else the
    // preview or the error under `title`.
    void stationPrinted(const PrintResult& printed, const QString& title, const QString& done,
                        const std::function<void()>& onPrinted);
    void printBar(const KitchenOrderData& ticket);

    PosPrompts& prompts_;

    ProductRepository _productRepo;
    ProductUnitRepository _unitRepo;
    CustomerRepository _customerRepo;
    RegisterRepository _registerRepo;
    BusinessRepository _businessRepo;
    CategoryRepository _categoryRepo;
    RecipeRepository _recipeRepo;
    HeldOrderRepository _heldRepo;
    TableRepository _tableRepo;
    SaleRepository _saleRepo;

    QString _search;
    QHash<qint64, qint64> _servings;
    QSet<qint64> _ingredientIds;
    QHash<QString, QString> _categoryIcons;
    QSet<qint64> _idsWithVariants;
    QSet<qint64> _idsWithUnits;
    QHash<qint64, QList<ProductUnit>> _unitsByProduct;
    QHash<qint64, qint64> _chosenUnit;
    QList<Product> _products;
    // Every product's name and code lower-cased once per read and laid end to
    // end, each followed by the separator; product i starts at _searchStarts[i].
    QString _searchText;
    QList<qsizetype> _searchStarts;
    // What `visible` found per search text, for this catalogue and category: a
    // longer text only looks among what its shorter part found, and erasing
    // back finds the answer ready.
    mutable QHash<QString, QList<int>> _visibleBySearch;
    QStringList _categories;
    QList<CartLine> _cart;
    QList<Customer> _customers;
    std::optional<Customer> _customer;
    bool _registerOpen = false;
    Business _business;
    ScaleConfig _scale;
    LoyaltyConfig _loyalty;
    bool _facturaOficial = true;
    QString _rtn;
    QString _rtnNombre;
    std::optional<qint64> _editingHeldId;
    QString _heldName;
    QString _heldNote;
    int _heldCount = 0;
    bool _loading = true;
    bool _charging = false;
    bool _checkingOut = false;
    std::optional<qint64> _pendingTableId;
    int _saleCounter = 0;
    std::optional<QString> _category;
    std::optional<bool> _showOrder;
    bool _showKeyboard = false;
    PosDensity _density = PosDensity::cargar();
};
