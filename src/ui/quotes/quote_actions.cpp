/*
 * Carries out what can be done with one saved quote, over the page that owns this object. open()
 * shows the choices and runs the one picked; pdf() and whatsapp() both hand DocumentSharing the
 * writer built by writing(), while convert() goes through a DatabaseTaskLine and ends in
 * converted(). A conversion or a deletion calls reload_ before its success toast; printing and
 * sending do not reload. The quote has to be a saved one, since its id is dereferenced without a
 * check to read its items and to delete it.
 */
#include "ui/quotes/quote_actions.h"

#include "auth/auth_service.h"
#include "core/money.h"
#include "data/company/database_task.h"
#include "data/people/customer_repository.h"
#include "data/sales/quote_repository.h"
#include "data/settings/business_repository.h"
#include "ui/quotes/quote_document.h"
#include "ui/shared/actions/guarded.h"
#include "ui/shared/actions/remove_document.h"
#include "ui/shared/dialogs/app_dialogs.h"
#include "ui/shared/dialogs/confirm_dialogs.h"
#include "ui/shared/feedback/app_toast.h"
#include "ui/shared/pages/document_sharing.h"
#include "ui/shared/theme/app_theme.h"

namespace {

// The lambda holds its own copy of the quote, so it does not depend on the caller's reference
// still being alive when DocumentSharing calls it. The items are read from the database inside it,
// so a failed read surfaces there and not while the menu is being built.
DocumentSharing::Write writing(const Quote& quote) {
    return DocumentSharing::writing([quote](const Business& business, const QString& cashier) {
        return QuoteDocument::data(quote, QuoteRepository().itemsOf(*quote.id), business, cashier);
    });
}

}  // namespace

// Qt's parent chain does the cleanup: the page owns this object, which owns conversions_. `reload`
// must hold a function, because converted() and remove() call it without testing it.
QuoteActions::QuoteActions(QWidget* page, std::function<void()> reload)
    : QObject(page),
      page_(page),
      reload_(std::move(reload)),
      conversions_(new DatabaseTaskLine(this)) {}

void QuoteActions::open(const Quote& quote) {
    // Each choice carries a callback with its own copy of the quote. The sheet returns the chosen
    // callback instead of running it, so the next dialog opens after showAppActions() has come
    // back.
    QList<AppAction<std::function<void()>>> choices{
        {QStringLiteral("picture_as_pdf"), QStringLiteral("Imprimir la cotización"),
         QStringLiteral("PDF en carta o media carta"), AppInk(AppTheme::colors().navy),
         [this, quote] { pdf(quote); }},
        {QStringLiteral("chat"), QStringLiteral("Enviar por WhatsApp"),
         QStringLiteral("Se abre el chat del cliente con el mensaje listo"), AppColorRole::teal,
         [this, quote] { whatsapp(quote); }},
    };
    // A quote already sold is left with three choices, so the menu does not offer to sell it and
    // take its stock a second time.
    if (!quote.isConverted())
        choices.append({QStringLiteral("point_of_sale"),
                        QStringLiteral("El cliente aceptó: convertir en venta"),
                        QStringLiteral("Crea la venta de contado y descuenta el stock"),
                        AppColorRole::accent, [this, quote] { convert(quote); }});
    choices.append({QStringLiteral("delete"), QStringLiteral("Eliminar la cotización"),
                    QStringLiteral("No afecta inventario ni finanzas"), AppColorRole::danger,
                    [this, quote] { remove(quote); }});
    const std::optional<std::function<void()>> chosen =
        showAppActions(page_.data(), quote.reference,
                       Money::format(quote.total) + QStringLiteral("  ·  ") + quote.customerName,
                       QStringLiteral("request_quote"), choices);
    if (!page_ || !chosen)
        return;
    (*chosen)();
}

void QuoteActions::pdf(const Quote& quote) {
    DocumentSharing::print(
        page_.data(), QStringLiteral("Imprimir la cotización"), writing(quote),
        {QStringLiteral("Cotización guardada y abierta"), QStringLiteral("Cotización guardada")});
}

void QuoteActions::whatsapp(const Quote& quote) {
    QString phone;
    // The phone is looked up before anything is written: when the lookup fails, guarded() returns
    // false and no document is made.
    if (!guarded(page_.data(),
                 [&] { phone = DocumentSharing::phoneOf<CustomerRepository>(quote.customerId); }))
        return;
    DocumentSharing::sendByWhatsApp(page_.data(), phone, writing(quote), [quote] {
        return QuoteDocument::message(quote, BusinessRepository().get().name);
    });
}

void QuoteActions::convert(const Quote& quote) {
    const std::optional<bool> confirmed =
        confirmActionDialog(page_.data(),
                            QStringLiteral("¿Convertir ") + quote.reference +
                                QStringLiteral(" en una venta de contado? Se descontará el stock."),
                            QStringLiteral("Convertir"));
    if (!page_ || !confirmed)
        return;
    // The user is read here and copied into the task, which then works on its own copies and the
    // database it is given, without asking AuthService from inside the task.
    const std::optional<qint64> user = AuthService::instance().currentUserId();
    const QString name = AuthService::instance().currentUserName();
    conversions_->run<Sale>(
        [quote, user, name](AppDb& db, TaskProgress&) {
            return QuoteRepository(&db).convertToSale(quote, user, name);
        },
        [this](Sale sale) { converted(sale); },
        [this](const QString& sentence) {
            AppToast::error(page_.data(), QStringLiteral("No se pudo convertir: ") + sentence);
        });
}

void QuoteActions::converted(const Sale& sale) {
    reload_();
    AppToast::success(page_.data(), QStringLiteral("Venta ") + sale.reference +
                                        QStringLiteral(" creada desde la cotización"));
}

// A false from removeDocument() ends it here, with no reload and no success toast.
void QuoteActions::remove(const Quote& quote) {
    if (!removeDocument(page_.data(), quote.reference,
                        [&] { QuoteRepository().remove(*quote.id); }))
        return;
    reload_();
    AppToast::success(page_.data(), QStringLiteral("Cotización eliminada"));
}
