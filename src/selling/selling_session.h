#pragma once

#include "customer_display/customer_display_state.h"
#include "selling/cart.h"
#include "selling/cart_entry.h"
#include "selling/checkout.h"
#include "selling/counter_catalogue.h"
#include "selling/counter_setup.h"
#include "selling/held_orders.h"

#include "data/company/database_task.h"

#include <QObject>

class AppExec;
class SellingPrompts;

// Everything the counter sells with, without a widget: the catalogue, the
// cart and the ways into it, the held orders and the checkout, all asking
// the cashier through one set of prompts. Lives as long as the selling
// page, so the cart survives a visit to another module. Each part announces
// its own changes; `loaded` says that all of them were read again, and
// `setupChanged` that the settings were, after the settings page saved them.
class SellingSession : public QObject {
    Q_OBJECT
public:
    explicit SellingSession(SellingPrompts& prompts, QObject* parent = nullptr);
    ~SellingSession() override;

    // Reads everything the counter shows and assigns it in one step, only when
    // every read succeeded; a failure changes nothing and is told to the
    // cashier, so a counter left empty never looks like an empty shop.
    void load();
    // The same read as a job off the UI thread: the window stays live while a
    // large catalogue is read, and the answer is assigned when it arrives (a
    // newer load's answer wins). A failure is told to the cashier.
    void loadInBackground();
    // The same as `load` for the page shown again, but of the catalogue only
    // what the file's change log says was written since: stock, prices, new
    // and deleted products, presentations, variants and recipes. Reads it all
    // (as a job) when the log cannot tell or before the first load.
    void refresh(AppExec& exec);
    // Until the first load succeeds.
    bool loading() const { return loading_; }
    // The line the loads run on: busy while one is out.
    const DatabaseTaskLine& loads() const { return loads_; }

    const CounterSetup& setup() const { return setup_; }
    const Business& business() const { return setup_.business; }
    CounterCatalogue& catalogue() { return catalogue_; }
    const CounterCatalogue& catalogue() const { return catalogue_; }
    Cart& cart() { return cart_; }
    const Cart& cart() const { return cart_; }
    CartEntry& entry() { return entry_; }
    HeldOrders& held() { return held_; }
    const HeldOrders& held() const { return held_; }
    Checkout& checkout() { return checkout_; }
    const Checkout& checkout() const { return checkout_; }

    // The cart as the customer display draws it.
    CustomerDisplayState forCustomerDisplay() const;
    // What the tables page handed over: a new order's name, or an order to
    // open; it waits while the cart is locked to a sale.
    void takeHandOver();

Q_SIGNALS:
    void loaded();
    void setupChanged();

private:
    // What a load or a refresh reads besides the catalogue, and a whole load.
    struct Reads;
    struct Reading;
    // What the company's key/value settings say, read on the UI thread before
    // the rest is read.
    static CounterSetup settingsForRead();
    // The business record, the scale and the loyalty scheme read again (a few
    // rows, never the catalogue), so the next sale follows what was saved; a
    // failed read keeps what the counter had.
    void reloadSetup();
    void assign(Reading reading);
    void assign(Reads reads);
    void tellUnread(const QString& sentence);

    SellingPrompts& prompts_;
    DatabaseTaskLine loads_{this};
    CounterSetup setup_;
    CounterCatalogue catalogue_;
    Cart cart_;
    CartEntry entry_;
    HeldOrders held_;
    Checkout checkout_;
    bool loading_ = true;
};
