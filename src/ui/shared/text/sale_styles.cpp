/*
 * Maps a sale's state or payment method to a label, a colour role and an icon name. The detailed
 * overload looks at returns first and hands the remaining cases to the plain one.
 */
#include "ui/shared/text/sale_styles.h"

#include "core/money.h"

SaleStyle SaleStyles::status(const Sale& sale) {
    if (sale.isVoided())
        return {QStringLiteral("Anulada"), AppColorRole::danger, QStringLiteral("block")};
    if (sale.isCredit())
        return {QStringLiteral("Crédito"), AppColorRole::warning, QStringLiteral("schedule")};
    return {QStringLiteral("Completada"), AppColorRole::success, QStringLiteral("check")};
}

SaleStyle SaleStyles::status(const DetailedSale& row) {
    // A voided sale stays "Anulada" even if it has a return. Otherwise a return hides the credit
    // state: a credit sale with some goods back reads "Con devolución", not "Crédito".
    if (row.sale.isVoided() || !row.hasReturn())
        return status(row.sale);
    if (row.fullyReturned)
        return {QStringLiteral("Devuelta"), AppColorRole::danger,
                QStringLiteral("assignment_return")};
    return {QStringLiteral("Con devolución"), AppColorRole::warning,
            QStringLiteral("assignment_return")};
}

QString SaleStyles::returnedText(const DetailedSale& row) {
    if (!row.hasReturn())
        return {};
    return QStringLiteral("\u2212 ") + Money::format(row.returned);
}

SaleStyle SaleStyles::method(const QString& method) {
    const QString text = method.isEmpty() ? QStringLiteral("Efectivo") : method;
    const QString lower = text.toLower();
    // The first match wins, so "Efectivo y tarjeta" gets the cash look. Matching ignores case, but
    // the label keeps the method's own spelling.
    if (lower.contains(QLatin1String("efectivo")))
        return {text, AppColorRole::success, QStringLiteral("payments")};
    if (lower.contains(QLatin1String("tarjeta")))
        return {text, AppColorRole::accent, QStringLiteral("credit_card")};
    if (lower.contains(QLatin1String("transfer")))
        return {text, AppColorRole::text, QStringLiteral("account_balance")};
    return {text, AppColorRole::muted, QStringLiteral("more_horiz")};
}
