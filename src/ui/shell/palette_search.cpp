/*
 * Builds the result list of the command palette for a typed text. The modules come first, matched
 * in memory; if the text is long enough, products, customers and sales from the repositories are
 * appended to the same list in that order. Each hit carries the label of the module it leads to,
 * so choosing a record opens its module, not the record itself.
 */
#include "ui/shell/palette_search.h"

#include "auth/auth_service.h"
#include "core/money.h"
#include "core/search_text.h"
#include "core/text_format.h"
#include "data/catalogue/product_repository.h"
#include "data/people/customer_repository.h"
#include "data/sales/sale_repository.h"
#include "data/settings/business_kind.h"

namespace {
// These are module labels, and their order here is the order shown when nothing is typed.
const QStringList kQuickAccess{QStringLiteral("POS"),       QStringLiteral("Ventas"),
                               QStringLiteral("Productos"), QStringLiteral("Clientes"),
                               QStringLiteral("Caja"),      QStringLiteral("Informes")};
}  // namespace

// Without a query the outer loop runs over the quick-access labels, so their order wins and those
// missing from targets_ are skipped. With a query the order is that of targets_.
QList<PaletteHit> PaletteSearch::modulosQueCoinciden(const QString& query) const {
    const QString wanted = SearchText::norm(query);
    QList<PaletteTarget> chosen;
    if (wanted.isEmpty()) {
        for (const QString& label : kQuickAccess)
            for (const PaletteTarget& target : targets_)
                if (target.moduleLabel == label)
                    chosen << target;
    } else {
        // Both names are searched, so a module whose title is changed by the kind of business is
        // still found by its fixed label.
        for (const PaletteTarget& target : targets_)
            if (SearchText::norm(target.displayLabel).contains(wanted) ||
                SearchText::norm(target.moduleLabel).contains(wanted))
                chosen << target;
    }
    QList<PaletteHit> hits;
    for (const PaletteTarget& target : chosen)
        hits.append({PaletteKind::modulo, target.icon, target.displayLabel,
                     target.section.isEmpty() ? QStringLiteral("Ir a la pantalla") : target.section,
                     QString(), target.moduleLabel});
    return hits;
}

QList<PaletteHit> PaletteSearch::buscar(const QString& text) const {
    const QString query = text.trimmed();
    QList<PaletteHit> hits = modulosQueCoinciden(query);
    // "a" gives modules only. " ab " is trimmed to two characters and goes on to the records.
    if (query.size() < kMinRecordQuery)
        return hits;
    // The helpers append straight to hits, so a throw keeps what is already there. If the customer
    // search fails, modules and products stay and sales are not tried.
    try {
        addProducts(hits, query);
        addCustomers(hits, query);
        // The same permission that ShellModule asks for the "Ventas" module.
        if (AuthService::instance().can(QStringLiteral("view_reports")))
            addSales(hits, query);
    } catch (const std::exception&) {
        // What was found so far is shown, without a message.
    }
    return hits;
}

void PaletteSearch::addProducts(QList<PaletteHit>& hits, const QString& query) {
    for (const Product& product : ProductRepository().firstMatching(query, kProducts))
        hits.append({PaletteKind::producto, QStringLiteral("inventory_2"), product.name,
                     product.code + QStringLiteral(" · quedan ") + formatQuantity(product.stock),
                     Money::format(product.price), QStringLiteral("Productos")});
}

void PaletteSearch::addCustomers(QList<PaletteHit>& hits, const QString& query) {
    for (const Customer& customer : CustomerRepository().firstMatching(query, kCustomers)) {
        // Only the filled-in details are joined, so an empty one leaves no stray separator.
        QStringList parts;
        if (!customer.phone.isEmpty())
            parts << customer.phone;
        if (!customer.company.isEmpty())
            parts << customer.company;
        if (!customer.rtn.isEmpty())
            parts << QStringLiteral("RTN ") + customer.rtn;
        hits.append({PaletteKind::cliente, QStringLiteral("person"), customer.name,
                     parts.join(QStringLiteral(" · ")),
                     customer.creditDays >= 1
                         ? QString::number(customer.creditDays) + QStringLiteral(" días de crédito")
                         : QString(),
                     QStringLiteral("Clientes")});
    }
}

// The reference is matched here, among the latest kRecentSales sales only, so an older sale is not
// found. The limit is tested before the match, which ends the loop once five hits are in.
void PaletteSearch::addSales(QList<PaletteHit>& hits, const QString& query) {
    int found = 0;
    for (const Sale& sale : SaleRepository().recent(kRecentSales)) {
        if (found == kSales)
            break;
        if (!SearchText::matches(sale.reference, query))
            continue;
        ++found;
        hits.append(
            {PaletteKind::venta, QStringLiteral("receipt"), sale.reference,
             sale.date.toString(QStringLiteral("d/M")) + QStringLiteral(" · ") +
                 (sale.status == Sale::kCredit ? QStringLiteral("al crédito") : sale.paymentMethod),
             Money::format(sale.total), QStringLiteral("Ventas")});
    }
}

QString PaletteSearch::grupoDe(PaletteKind kind, bool typed) {
    switch (kind) {
        case PaletteKind::modulo:
            return typed ? QStringLiteral("Ir a") : QStringLiteral("Accesos rápidos");
        case PaletteKind::producto:
            return BusinessKind::current().shop.productsTitle;
        case PaletteKind::cliente:
            return QStringLiteral("Clientes");
        case PaletteKind::venta:
            break;
    }
    // Sales leave the switch to end here, which also gives the function a value on every path.
    return QStringLiteral("Ventas");
}
