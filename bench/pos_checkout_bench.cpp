// F12 to ready for the next customer: a cash sale of 5 or 50 distinct
// products on companies of 10,000, 100,000 and 300,000 products with 200,000
// sales, on the company file and as a LAN register over loopback. The time runs from
// `charge()` until the cart is empty and the checkout idle, events delivered
// meanwhile: the register and stock checks (the catalogue read afresh), the
// payment dialog answered at once, the saved sale with its stock moves, the
// catalogue read again and the ticket previewed, not printed. The counter
// session lives across sales, as at the counter.
//
// Beside each sale, in the same iteration, the same cart goes straight to
// `SaleRepository::create` on a connection of its own to the company file:
// the principal's bare commit, also beside a register's sale. `bare_ms` is
// its mean, `ratio` the summed F12 times over the summed bare times. On a
// register, `lan_kb` is what one more sale, untimed, sends over the LAN both
// ways, in `requests` requests, once a first sale on that connection has
// learnt what the principal offers.
#include "auth/auth_service.h"
#include "core/clock.h"
#include "bench_catalogue.h"
#include "bench_company.h"
#include "bench_sales.h"
#include "core/factory_pin.h"
#include "counted_lan_company.h"
#include "data/cash/register_repository.h"
#include "data/catalogue/product_repository.h"
#include "data/company/local_db.h"
#include "data/sales/sale_repository.h"
#include "data/settings/pos_settings.h"
#include "db/sqlite_db.h"
#include "process_events_until.h"
#include "selling/selling_session.h"
#include "silent_pos_prompts.h"
#include "sized_companies.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <optional>
#include <set>
#include <stdexcept>

namespace {

constexpr int kSizes[] = {10'000, 100'000, 300'000};
constexpr int kLines[] = {5, 50};
constexpr int kSales = 200'000;
enum class Executor { file, lan };

SizedCompanies* gCompanies = nullptr;

// Confirms the payment dialog as it opens and goes on past any shortage.
class ConfirmingPrompts : public SilentPrompts {
public:
    void errorToast(const QString& message) override { errors.append(message); }
    void titledToast(Tone tone, const QString& title, const QString& message) override {
        if (tone == Tone::error)
            errors.append(title + QStringLiteral(": ") + message);
    }
    std::optional<CheckoutResult> checkout(const CheckoutInput& input) override {
        return CheckoutDialogState(input).confirm();
    }
    bool confirmSellShort(const Shortage&) override { return true; }
    bool confirmChargeShort(const QList<Shortage>&) override { return true; }

    QStringList errors;
};

double secondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The company of that size open, with its 200,000 sales, its register and
// the administrator signed in, on the file or served to a register.
class CounterCompany {
public:
    CounterCompany(int products, Executor executor) {
        static std::set<int> withSales;
        gCompanies->open(products);
        if (withSales.insert(products).second)
            BenchSales::seed(LocalDb::instance().database(), kSales, products,
                             Clock::now().addSecs(-60));
        file_ = LocalDb::instance().filePath();
        const std::optional<AppUser> admin =
            AuthService::instance().loginConPin(QString::fromLatin1(FactoryPin::kDefault));
        if (!admin)
            throw std::runtime_error("the administrator's factory PIN did not sign in");
        if (!RegisterRepository().hasOpen())
            RegisterRepository().open(admin->id, admin->name, 0);
        if (executor == Executor::lan)
            lan_.emplace();
    }
    CountedLanCompany* lan() { return lan_ ? &*lan_ : nullptr; }
    const QString& file() const { return file_; }

private:
    QString file_;
    std::optional<CountedLanCompany> lan_;
};

// The first `lines` products of a spread over the whole catalogue: all distinct.
QList<Product> productsForCart(int lines, int products) {
    QList<Product> found;
    for (int i = 0; i < lines; ++i)
        found.append(*ProductRepository().findByCode(
            BenchCatalogue::productCode(static_cast<int>((i * 7919LL) % products))));
    return found;
}

// What the checkout hands the repository for the cart as it stands, with the
// payment dialog's answer.
struct BareSale {
    std::optional<qint64> customerId;
    QList<SaleItem> items;
    SaleOptions options;
};

BareSale bareSaleOf(SellingSession& session, ConfirmingPrompts& prompts) {
    const CheckoutResult result =
        *prompts.checkout(session.checkout().inputFor(CheckoutDialogState::kCash));
    const std::optional<AppUser>& user = AuthService::instance().currentUser();
    const Checkout::Buyer buyer = session.checkout().buyer();
    BareSale sale;
    const std::optional<Customer>& customer = session.cart().customer();
    sale.customerId = customer ? customer->id : std::nullopt;
    sale.items = session.cart().saleItems();
    sale.options.userId = user ? user->id : std::nullopt;
    sale.options.userName = user ? user->name : QString();
    sale.options.discount = result.discount;
    sale.options.payments = result.payments;
    sale.options.note = result.note;
    sale.options.pointsRedeemed = result.pointsRedeemed;
    sale.options.tip = result.tip;
    sale.options.customerName = buyer.name;
    sale.options.customerRtn = buyer.rtn;
    return sale;
}

bool readyForNextCustomer(const SellingSession& session) {
    return session.cart().isEmpty() && !session.checkout().charging() &&
           !session.checkout().checkingOut();
}

// Charges the cart and waits for the counter to be ready; false, with the
// benchmark skipped, when it never is.
bool chargeUntilReady(benchmark::State& state, SellingSession& session,
                      const ConfirmingPrompts& prompts) {
    session.checkout().charge();
    if (!processEventsUntil([&session] { return readyForNextCustomer(session); })) {
        state.SkipWithError("the counter was not ready for the next customer in time");
        return false;
    }
    if (!prompts.errors.isEmpty()) {
        state.SkipWithError(prompts.errors.join(u'|').toStdString().c_str());
        return false;
    }
    return true;
}

void fillCart(SellingSession& session, const QList<Product>& products) {
    for (const Product& product : products)
        session.cart().put(CartLine(product), false);
}

void BM_F12ToReady(benchmark::State& state) {
    const int products = static_cast<int>(state.range(0));
    const int lines = static_cast<int>(state.range(1));
    CounterCompany company(products, static_cast<Executor>(state.range(2)));
    ConfirmingPrompts prompts;
    SellingSession session(prompts);
    session.load();
    if (!processEventsUntil([&session] { return !session.loading(); })) {
        state.SkipWithError("the counter never loaded");
        return;
    }
    const QList<Product> cart = productsForCart(lines, products);
    fillCart(session, cart);
    const BareSale bare = bareSaleOf(session, prompts);
    session.cart().clear();
    SqliteDb principal(company.file());

    double f12Seconds = 0;
    double bareSeconds = 0;
    for (auto _ : state) {
        fillCart(session, cart);
        const auto start = std::chrono::steady_clock::now();
        if (!chargeUntilReady(state, session, prompts))
            return;
        const double f12 = secondsSince(start);
        state.SetIterationTime(f12);
        f12Seconds += f12;

        const auto bareStart = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(
            SaleRepository(&principal).create(bare.customerId, bare.items, bare.options));
        bareSeconds += secondsSince(bareStart);
    }
    const auto iterations = static_cast<double>(state.iterations());
    state.counters["bare_ms"] = 1000 * bareSeconds / iterations;
    state.counters["ratio"] = f12Seconds / bareSeconds;
    if (CountedLanCompany* lan = company.lan()) {
        const auto sale = [&] {
            fillCart(session, cart);
            chargeUntilReady(state, session, prompts);
        };
        const CountedLanCompany::Traffic traffic = lan->trafficOf(sale, sale);
        state.counters["lan_kb"] =
            static_cast<double>(traffic.toPrincipal + traffic.toRegister) / 1024;
        state.counters["requests"] = static_cast<double>(traffic.requests);
    }
}

// The catalogue read that a checkout makes twice, for scale.
void BM_CatalogueRead(benchmark::State& state) {
    const CounterCompany company(static_cast<int>(state.range(0)),
                                 static_cast<Executor>(state.range(1)));
    for (auto _ : state)
        benchmark::DoNotOptimize(ProductRepository().all());
}

// A sale on 300,000 products takes seconds: a few iterations there.
int iterationsFor(int products) {
    if (products >= 300'000)
        return 3;
    return products >= 100'000 ? 5 : 20;
}

// Registered one by one, so that each size gets its own number of iterations.
void registerBenchmarks() {
    for (const int products : kSizes) {
        for (const Executor executor : {Executor::file, Executor::lan}) {
            const int lan = static_cast<int>(executor);
            for (const int lines : kLines)
                benchmark::RegisterBenchmark("BM_F12ToReady", BM_F12ToReady)
                    ->ArgNames({"products", "lines", "lan"})
                    ->Args({products, lines, lan})
                    ->Iterations(iterationsFor(products))
                    ->UseManualTime()
                    ->Unit(benchmark::kMillisecond);
            benchmark::RegisterBenchmark("BM_CatalogueRead", BM_CatalogueRead)
                ->ArgNames({"products", "lan"})
                ->Args({products, lan})
                ->Iterations(iterationsFor(products))
                ->Unit(benchmark::kMillisecond);
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    BenchCompany company;
    QCoreApplication app(argc, argv);
    company.open();
    SizedCompanies companies(company.folder());
    gCompanies = &companies;
    PosSettings::soundOn = false;
    PosSettings::autoPrint = false;
    PosSettings::stockMode = StockMode::warn;
    registerBenchmarks();
    return BenchCompany::run(argc, argv);
}
