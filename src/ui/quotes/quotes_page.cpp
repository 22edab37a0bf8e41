/*
 * Puts the quote editor beside the recent quotes and keeps both fed from one read. load() fetches
 * customers and quotes in a database task, and take() passes them on to the editor and the card.
 * Saving, converting and deleting all come back to load(), so the page does not patch its lists by
 * hand.
 */
#include "ui/quotes/quotes_page.h"

#include "core/clock.h"
#include "data/company/database_task.h"
#include "data/people/customer_repository.h"
#include "data/sales/quote_repository.h"
#include "data/settings/business_kind.h"
#include "ui/quotes/quote_actions.h"
#include "ui/quotes/quote_editor.h"
#include "ui/quotes/quote_recent_card.h"
#include "ui/shared/actions/guarded.h"
#include "ui/shared/buttons/app_primary_button.h"
#include "ui/shared/feedback/app_toast.h"

#include <QBoxLayout>

namespace {

constexpr int kGap = 20;

}  // namespace

// The room the columns have is the page's width less the page's margins.
QuotesPage::QuotesPage(QWidget* parent)
    : DocumentPage(kGap, true, parent), loads_(new DatabaseTaskLine(this)) {
    const ShopTerms& shop = BusinessKind::current().shop;
    const QString addLabel = QStringLiteral("Agregar ") + shop.items();
    // The saved quote itself is ignored; the reload brings it in with the rest.
    editor_ = new QuoteEditor(addLabel, kGap, [this](const Quote&) { load(); });
    addBusyBar(*loads_);
    addBusyBar(editor_->jobs());
    addHeader(QStringLiteral("request_quote"), shop.quotesTitle,
              QStringLiteral("Pasale un precio por escrito al cliente. Si acepta, se convierte en "
                             "venta de un clic."),
              new AppPrimaryButton(QStringLiteral("add_shopping_cart"), addLabel,
                                   [this] { guarded(this, [this] { editor_->addItems(); }); }));

    actions_ = new QuoteActions(this, [this] { load(); });
    addBusyBar(actions_->conversions());
    recentCard_ = new QuoteRecentCard(shop.quotesTitle, [this](const Quote& quote) {
        guarded(this, [&] { actions_->open(quote); });
    });

    addColumns(editor_, recentCard_);

    followModule(kModuleLabel, [this] { load(); });
}

// Covers the reads alone; saves and conversions have task lines and busy bars of their own.
bool QuotesPage::loading() const {
    return loads_->busy();
}

void QuotesPage::load() {
    // The reading lambda captures nothing of the page: its result travels in Loaded, and widgets
    // are touched in the callbacks.
    loads_->run<Loaded>(
        [](AppDb& db, TaskProgress&) {
            Loaded loaded;
            loaded.customers = CustomerRepository(&db).all();
            loaded.quotes = QuoteRepository(&db).all();
            return loaded;
        },
        [this](Loaded loaded) { guarded(this, [&] { take(std::move(loaded)); }); },
        [this](const QString& sentence) {
            AppToast::error(this, sentence, QStringLiteral("No se pudieron leer las cotizaciones"));
        });
}

void QuotesPage::take(Loaded loaded) {
    quotes_ = std::move(loaded.quotes);
    editor_->setCustomers(loaded.customers);
    // The statuses are worked out for this moment; a quote that expires later keeps its old tile
    // until the next load.
    recentCard_->setQuotes(quotes_, Clock::now());
}
