/*
 * Fills the counter's catalogue, customers, settings and held-order count from the company
 * database and passes them to the parts the session owns. A load takes one of two paths: a whole
 * read, run here or as a background job, or a refresh that applies only the catalogue's changes.
 * Both gather everything into local values first and then go through the assign overloads, so a
 * read that throws leaves before any part is touched. The parts are built with the same setup_ and
 * catalogue_ members, which are replaced in place and not recreated.
 */
#include "selling/selling_session.h"

#include "core/module_notifiers.h"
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

// Members are constructed in the header's declaration order, so each part is handed only members
// that already exist. The callback given to the checkout captures this session and must not be run
// after it is gone.
SellingSession::SellingSession(SellingPrompts& prompts, QObject* parent)
    : QObject(parent),
      prompts_(prompts),
      cart_(prompts, setup_),
      entry_(prompts, setup_, catalogue_, cart_),
      held_(prompts, cart_, catalogue_),
      checkout_(prompts, setup_, cart_, catalogue_, held_, [this] { loadInBackground(); }) {
    CustomerDisplayServer::instance().setFuente(this, [this] { return forCustomerDisplay(); });
    // A table handed over while a sale held the cart comes in once it lets go.
    connect(&checkout_, &Checkout::changed, this, &SellingSession::takeHandOver,
            Qt::QueuedConnection);
    connect(&kSettingsSaved(), &NotifierBase::changed, this, &SellingSession::reloadSetup);
}

SellingSession::~SellingSession() {
    // The function registered in the constructor reads the cart, setup and checkout of this
    // session, so it is withdrawn before those members are destroyed.
    CustomerDisplayServer::instance().clearFuente(this);
}

struct SellingSession::Reads {
    CounterSetup setup;
    QList<Customer> customers;
    Customer defaultCustomer;
    bool registerOpen = false;
    int heldCount = 0;

    // `settings` holds what the company's key/value settings say, read before.
    static Reads of(AppExec& exec, CounterSetup settings) {
        CustomerRepository customerRepo(&exec);
        Reads reads;
        reads.customers = customerRepo.all();
        reads.defaultCustomer = customerRepo.defaultCustomer();
        reads.registerOpen = RegisterRepository(&exec).hasOpen();
        // The settings arrive without the business record; it is read through the same connection
        // and must be in place before they are moved into the result.
        settings.business = BusinessRepository(&exec).get();
        reads.setup = std::move(settings);
        reads.heldCount = HeldOrderRepository(&exec).count();
        return reads;
    }
};

struct SellingSession::Reading {
    CounterCatalogue::Contents contents;
    Reads reads;

    // Works only on the connection and settings it is given, never on the session, because
    // loadInBackground runs it inside a job.
    static Reading of(AppExec& exec, const CounterSetup& settings) {
        Reading reading;
        reading.contents = CounterCatalogue::Contents::read(exec);
        reading.reads = Reads::of(exec, settings);
        return reading;
    }
};

// Leaves the business record at its default: reloadSetup and Reads::of each fill it in afterwards.
CounterSetup SellingSession::settingsForRead() {
    CounterSetup settings;
    settings.scale = ScaleService::instance().getConfig();
    settings.loyalty = LoyaltyService::instance().get();
    return settings;
}

void SellingSession::reloadSetup() {
    // Built in a local so that a throw halfway cannot leave setup_ with new scale settings beside
    // an old business record.
    CounterSetup setup;
    try {
        setup = settingsForRead();
        setup.business = BusinessRepository().get();
    } catch (...) {
        // The next time the page is shown it reads the settings again.
        return;
    }
    setup_ = std::move(setup);
    // Told only after setup_ holds the new values, and before setupChanged reaches the listeners.
    checkout_.followSetup();
    Q_EMIT setupChanged();
}

void SellingSession::load() {
    Reading reading;
    try {
        reading = Reading::of(LocalDb::instance().database(), settingsForRead());
    } catch (...) {
        // The page keeps what it showed; the next time it is shown, it reads again.
        tellUnread(errorSentence(std::current_exception()));
        // loading_ keeps its value here, so a first load that fails still counts as not loaded and
        // the next refresh reads everything.
        return;
    }
    assign(std::move(reading));
}

void SellingSession::loadInBackground() {
    CounterSetup settings;
    try {
        settings = settingsForRead();
    } catch (...) {
        tellUnread(errorSentence(std::current_exception()));
        return;
    }
    // The job gets its own copy of the settings and returns a finished Reading; the session's
    // members change only in the second function, once the whole read has succeeded.
    loads_.run<Reading>(
        [settings](AppDb& exec, TaskProgress&) { return Reading::of(exec, settings); },
        [this](Reading reading) { assign(std::move(reading)); },
        [this](const QString& sentence) { tellUnread(sentence); });
}

void SellingSession::refresh(AppExec& exec) {
    // Stays empty in three cases: a load is pending or none has succeeded yet, the log gives no
    // answer, or reading it throws. Each of them ends in a whole background load.
    std::optional<CounterCatalogue::Changes> changes;
    try {
        if (!loading_ && !loads_.busy())
            changes = catalogue_.readChanges(exec);
    } catch (...) {
        // A log that cannot be read is no reason to keep an old catalogue: it is read whole.
    }
    if (!changes) {
        loadInBackground();
        return;
    }
    try {
        // The remaining reads finish before the catalogue takes its changes, so an error here
        // cannot pair new products with old customers and settings.
        Reads reads = Reads::of(exec, settingsForRead());
        catalogue_.assign(*changes);
        assign(std::move(reads));
    } catch (...) {
        tellUnread(errorSentence(std::current_exception()));
        return;
    }
    Q_EMIT loaded();
}

void SellingSession::tellUnread(const QString& sentence) {
    prompts_.errorToast(QStringLiteral("No se pudo leer el catálogo: ") + sentence);
}

void SellingSession::assign(Reading reading) {
    catalogue_.assign(std::move(reading.contents));
    assign(std::move(reading.reads));
    Q_EMIT loaded();
}

// Shared by whole loads and refreshes. It does not emit loaded; both callers do so once the
// catalogue and these values are in.
void SellingSession::assign(Reads reads) {
    setup_ = std::move(reads.setup);
    cart_.assignCustomers(reads.customers, reads.defaultCustomer);
    held_.assignCount(reads.heldCount);
    checkout_.assignLoaded(reads.registerOpen);
    loading_ = false;
}

CustomerDisplayState SellingSession::forCustomerDisplay() const {
    CustomerDisplayState state;
    state.negocio = setup_.business.name;
    state.titulo = CustomerDisplaySettings::titulo();
    state.mensaje = CustomerDisplaySettings::mensaje();
    const std::optional<Customer>& customer = cart_.customer();
    // The default customer is not named on the display; cliente is then left as the state was
    // created.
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
    // Adds the line discounts back to the total: with discounts of 10 and 5 and a total of 185,
    // the subtotal shown is 200. The tax is reported apart and not subtracted here.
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
