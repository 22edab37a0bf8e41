#include "selling/selling_session.h"

#include "customer_display/customer_display_server.h"
#include "customer_display/customer_display_settings.h"
#include "data/cash/register_repository.h"
#include "data/company/local_db.h"
#include "data/people/customer_repository.h"
#include "data/people/loyalty_service.h"
#include "data/sales/held_order_repository.h"
#include "data/settings/business_repository.h"
#include "scale/scale_service.h"
#include "selling/selling_prompts.h"

SellingSession::SellingSession(SellingPrompts& prompts, QObject* parent)
    : QObject(parent),
      prompts_(prompts),
      cart_(prompts, setup_),
      entry_(prompts, setup_, catalogue_, cart_),
      held_(prompts, cart_, catalogue_),
      checkout_(prompts, setup_, cart_, catalogue_, held_, [this] { load(); }) {
    CustomerDisplayServer::instance().setFuente(this, [this] { return forCustomerDisplay(); });
}

SellingSession::~SellingSession() {
    CustomerDisplayServer::instance().clearFuente(this);
}

SellingSession::Reading SellingSession::read(AppExec& exec, CounterSetup setup) {
    Reading reading;
    reading.contents = CounterCatalogue::Contents::read(exec);
    CustomerRepository customerRepo(&exec);
    reading.customers = customerRepo.all();
    reading.defaultCustomer = customerRepo.defaultCustomer();
    reading.registerOpen = RegisterRepository(&exec).hasOpen();
    setup.business = BusinessRepository(&exec).get();
    reading.setup = std::move(setup);
    reading.heldCount = HeldOrderRepository(&exec).count();
    return reading;
}

CounterSetup SellingSession::settingsForRead() const {
    CounterSetup setup;
    setup.scale = ScaleService::instance().getConfig();
    setup.loyalty = LoyaltyService::instance().get();
    return setup;
}

void SellingSession::load() {
    Reading reading;
    try {
        reading = read(LocalDb::instance().database(), settingsForRead());
    } catch (...) {
        // The page keeps what it showed; the next time it is shown, it reads again.
        return;
    }
    assign(std::move(reading));
}

void SellingSession::loadInBackground() {
    CounterSetup settings;
    try {
        settings = settingsForRead();
    } catch (...) {
        prompts_.errorToast(QStringLiteral("No se pudo leer el catálogo: ") +
                            errorSentence(std::current_exception()));
        return;
    }
    loads_.run<Reading>(
        [settings](AppDb& exec, TaskProgress&) { return read(exec, settings); },
        [this](Reading reading) { assign(std::move(reading)); },
        [this](const QString& sentence) {
            prompts_.errorToast(QStringLiteral("No se pudo leer el catálogo: ") + sentence);
        });
}

void SellingSession::assign(Reading reading) {
    setup_ = std::move(reading.setup);
    catalogue_.assign(std::move(reading.contents));
    cart_.assignCustomers(reading.customers, reading.defaultCustomer);
    held_.assignCount(reading.heldCount);
    checkout_.assignLoaded(reading.registerOpen);
    loading_ = false;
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
    // Before the first read there is no catalogue to put a table's lines in.
    if (loading_)
        return;
    held_.takeNewOrderName();
    held_.openFromTables();
}
