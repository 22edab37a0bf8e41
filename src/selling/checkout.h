#pragma once

#include "data/cash/register_repository.h"
#include "data/models/product.h"
#include "data/models/sale.h"
#include "printing/receipt_data.h"
#include "selling/cart_line.h"
#include "selling/cart_stock.h"
#include "selling/checkout_dialog_state.h"
#include "selling/sale_outcome.h"
#include "selling/sale_request.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QTimer>

#include <functional>
#include <optional>

class AppDb;
class AppExec;
class Cart;
class CounterCatalogue;
class HeldOrders;
class SellingPrompts;
struct CounterSetup;

// Charging the cart: the register it needs open, the stock check before the
// payment dialog, the fiscal choice and the buyer's RTN, the saved sale, its
// message and its ticket, and the reset for the next sale. Announces
// `changed` when the register, the fiscal choice or the charging state change.
class Checkout : public QObject {
    Q_OBJECT
public:
    // `reload` reads the whole counter again off the UI thread, as after
    // opening the register.
    Checkout(SellingPrompts& prompts, const CounterSetup& setup, Cart& cart,
             CounterCatalogue& catalogue, HeldOrders& held, std::function<void()> reload,
             QObject* parent = nullptr);

    bool registerOpen() const { return registerOpen_; }
    // What a load read: the register, and no official invoice without SAR set up.
    void assignLoaded(bool registerOpen);
    // The settings were saved and read again: SAR just set up makes the next
    // sale an official invoice, SAR switched off a ticket; while SAR stays as
    // it was, the cashier's choice stands.
    void followSetup();
    // The gate's "Ya la abrieron en otra caja": a failed read changes nothing.
    void recheckRegister();
    // The gate's "Abrir caja": the opening cash, the register, the whole counter read again.
    void openRegister();

    bool fiscalInvoice() const { return fiscalInvoice_; }
    void setFiscalInvoice(bool on);
    const QString& rtn() const { return rtn_; }
    const QString& rtnName() const { return rtnName_; }
    // The party an invoice is made out to: the buyer chosen by RTN, else the
    // sale's customer, else "Consumidor Final".
    struct Buyer {
        QString name;
        QString rtn;
    };
    Buyer buyer() const;
    // "Cómo sale esta venta".
    void chooseFiscal();
    // The RTN dialog; its buyer becomes the sale's customer as well.
    void askRtn();
    // Empties only the chosen RTN and name: the customer stays.
    void removeRtn();

    // A checkout may start: lines in the cart, none running, a register open;
    // or an unconfirmed sale may be asked about again.
    bool canCharge() const;
    // Charges the cart: checks, the payment dialog, the fiscal number, the
    // saved sale, the reset for the next sale, its message and its ticket.
    // A failure before the sale is saved keeps cart, customer and fiscal choice.
    // With an unconfirmed sale it only asks the principal about that sale again.
    void charge(const QString& method = CheckoutDialogState::kCash);
    // A sale went out to the principal PC and no answer came: it may be saved
    // there. The cart stays tied to it until an answer settles it.
    bool saleUnconfirmed() const { return sent_.has_value() && !charging_; }
    // While the checks before the dialog read, or a sale is being saved or
    // waits for its answer, the cart must not change.
    bool cartLocked() const { return checking_ || charging_ || sent_.has_value(); }
    // What the cashier should know while the principal PC keeps a sale
    // waiting ("no responde todavía", which ask this is) or once it never
    // answered (what to check before asking again); empty otherwise.
    QString waitNotice() const;
    // A sale waits this long for the principal before the page says so.
    static constexpr int kQuietWaitMs = 2000;
    // Whether the checkout may go on, against the stock of the cart's products
    // and variants read again; the grid shows what was read.
    bool stockCoversCart(AppExec& exec);
    // On a register, between the press and the payment dialog: the register
    // and the cart's stock are being read off the UI thread.
    bool checking() const { return checking_; }
    // What the payment dialog opens with for the cart as it stands.
    CheckoutInput inputFor(const QString& method) const;
    // Prints at once or shows the preview first, as the counter is set up.
    void printOrPreview(const ReceiptData& data);
    // A ticket the printer did not confirm offers to print it again, as a
    // reprint does: with the drawer shut.
    void printReceiptNow(const ReceiptData& data, bool drawerKick = true);

    bool charging() const { return charging_; }
    // From the moment a checkout starts until it ends, however it ends.
    bool checkingOut() const { return checkingOut_; }
    // Sales charged since the counter opened.
    int saleCounter() const { return saleCounter_; }

Q_SIGNALS:
    void changed();

private:
    // A sale handed over to be recorded, kept with its key until an answer settles it.
    struct SentSale {
        SaleRequest request;
        CheckoutResult result;
    };

    // What the checks before the payment dialog read, in their order: the
    // register, then, with it open and the stock counted, the cart's stock.
    // Against a principal that guards the stock when it records the sale,
    // nothing is read: the register as last known and the stock as held.
    struct ChargeReads {
        bool registerOpen = false;
        std::optional<CartStock> stock;

        static ChargeReads read(AppExec& exec, CartStock wanted, bool stockCounted);
    };

    // The cart's ids, nothing read yet.
    CartStock cartStockWanted() const;
    // The checks before the dialog over what the counter holds.
    ChargeReads heldReads(bool stockCounted) const;
    // The reads before the dialog as a job, for a register; `checking_` is on meanwhile.
    void checkThenCharge(CartStock wanted, bool stockCounted, const QString& method);
    // The checks over what was read, then the payment dialog; `checkingOut_` is on.
    void chargeAfter(const ChargeReads& reads, const QString& method);
    // Whether the checkout may go on against `stock`; the grid shows it.
    // The lines as checked are kept for the sale's stock guard.
    bool stockCovers(const CartStock& stock);
    // A principal refused the sale for stock sold meanwhile: the cashier
    // decides again on `stock`, and the sale goes again or is dropped.
    void chargeAgainstStock(const CartStock& stock);
    // The rest of a checkout whose dialog was confirmed; `charging_` is on.
    void complete(const CheckoutResult& result);
    // The cart, the buyer and the dialog's answer as one sale with a new key.
    SaleRequest requestFor(const CheckoutResult& result) const;
    // Hands the sent sale over; `askedBefore` when an earlier ask got no answer.
    void submit(bool askedBefore);
    void settle(const SaleOutcome& outcome);
    // The worker sent ask number `ask` of the sale.
    void noteAsk(int ask);
    void settleFromJob(const SaleOutcome& outcome);
    void tellUnsaved(const SaleOutcome& outcome);
    // Everything after the sale is saved: it stays saved whatever fails here.
    // The catalogue reads again the products the sale moved, parts included.
    // `reads`: what the principal's answer brought, else read on `exec`.
    void finishSale(const Sale& sale, const QList<SaleItem>& items, const CheckoutResult& result,
                    const std::optional<CounterReads>& reads, AppExec& exec);
    // The line over the product and variant stock as read now.
    CartLine withFreshStock(const CartLine& line, const QHash<qint64, double>& variantStock) const;
    void resetForNextSale();
    void stopCharging();
    // The sale's customer read again for the points balance, when the note shows it.
    std::optional<Customer> pointsCustomer(AppExec& exec) const;
    // "  ·  pts −40 +6 (saldo 6)", or empty; `customer` as the sale left it.
    QString pointsNote(const Sale& sale, int redeemed, const std::optional<Customer>& customer);

    SellingPrompts& prompts_;
    const CounterSetup& setup_;
    Cart& cart_;
    CounterCatalogue& catalogue_;
    HeldOrders& held_;
    std::function<void()> reload_;
    RegisterRepository registerRepo_;
    bool registerOpen_ = false;
    bool fiscalInvoice_ = true;
    // Whether SAR was set up at the last load or save the fiscal choice followed.
    bool sarFollowed_ = false;
    QString rtn_;
    QString rtnName_;
    bool charging_ = false;
    bool checkingOut_ = false;
    bool checking_ = false;
    int saleCounter_ = 0;
    // The lines of the cart as the last check before the dialog saw them.
    QList<CartLine> checkedLines_;
    // The company's executor whose principal answered a sale with the
    // counter's reads: it guards the stock and the register itself.
    const AppDb* guardingPrincipal_ = nullptr;
    std::optional<SentSale> sent_;
    // The ask of the sale on its way to the principal, 0 while none is out.
    int ask_ = 0;
    // Up once the principal kept the sale waiting past kQuietWaitMs.
    bool waitedLong_ = false;
    QTimer* quietWait_;
};
