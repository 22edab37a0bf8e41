#include "selling/selling_session.h"

#include "customer_display/customer_display_server.h"
#include "customer_display/customer_display_settings.h"
#include "data/cash/register_repository.h"
#include "data/people/customer_repository.h"
#include "data/people/loyalty_service.h"
#include "data/sales/held_order_repository.h"
#include "data/settings/business_repository.h"
#include "scale/scale_service.h"

SellingSession::SellingSession(SellingPrompts& prompts, QObject* parent)
    : QObject(parent),
      cart_(prompts, setup_),
      entry_(prompts, setup_, catalogue_, cart_),
      held_(prompts, cart_, catalogue_),
      checkout_(prompts, setup_, cart_, catalogue_, held_, [this] { load(); }) {
    CustomerDisplayServer::instance().setFuente(this, [this] { return forCustomerDisplay(); });
    // A table handed over while a sale held the cart comes in once it lets go.
    connect(&checkout_, &Checkout::changed, this, &SellingSession::takeHandOver,
            Qt::QueuedConnection);
}

SellingSession::~SellingSession() {
    CustomerDisplayServer::instance().clearFuente(this);
}

void SellingSession::load() {
    try {
        CounterCatalogue::Contents contents = CounterCatalogue::Contents::read();
        CustomerRepository customerRepo;
        const QList<Customer> customers = customerRepo.all();
        const Customer defaultCustomer = customerRepo.defaultCustomer();
        const bool registerOpen = RegisterRepository().hasOpen();
        CounterSetup setup{BusinessRepository().get(), ScaleService::instance().getConfig(),
                           LoyaltyService::instance().get()};
        const int heldCount = HeldOrderRepository().count();

        setup_ = std::move(setup);
        catalogue_.assign(std::move(contents));
        cart_.assignCustomers(customers, defaultCustomer);
        held_.assignCount(heldCount);
        checkout_.assignLoaded(registerOpen);
        loading_ = false;
    } catch (...) {
        // The page keeps what it showed; the next time it is shown, it reads again.
        return;
    }
    Q_EMIT loaded();
}

CustomerDisplayState SellingSession::forCustomerDisplay() const {
    CustomerDisplayState state;
    state.negocio = setup_.business.name;
    state.titulo = CustomerDisplaySettings::titulo();
    state.mensaje = CustomerDisplaySettings::mensaje();
    const std::optional<Customer>& customer = cart_.customer();
    if (customer && !customer->isDefault)
        state.cliente = customer->name;
    for (const CartLine& line : cart_.lines()) {
        state.items.append(
            {line.displayName(), line.promoName, line.qty, line.price, line.total()});
        state.descuento += line.discount;
    }
    const CartTotals totals = cart_.totals();
    state.total = totals.total;
    state.impuesto = totals.isv;
    state.subtotal = totals.total + state.descuento;
    state.venta = checkout_.saleCounter();
    return state;
}

void SellingSession::takeHandOver() {
    // Before the first read there is no catalogue to put a table's lines in;
    // while a sale is on its way or unconfirmed the cart stays as it was sent.
    if (loading_ || checkout_.cartLocked())
        return;
    held_.takeNewOrderName();
    held_.openFromTables();
}
