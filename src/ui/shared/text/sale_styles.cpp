#include "ui/shared/text/sale_styles.h"

SaleStyle SaleStyles::status(const Sale& sale) {
    if (sale.isVoided())
        return {QStringLiteral("Anulada"), AppColorRole::danger, QStringLiteral("block")};
    if (sale.isCredit())
        return {QStringLiteral("Crédito"), AppColorRole::warning, QStringLiteral("schedule")};
    return {QStringLiteral("Completada"), AppColorRole::success, QStringLiteral("check")};
}

SaleStyle SaleStyles::method(const QString& method) {
    const QString text = method.isEmpty() ? QStringLiteral("Efectivo") : method;
    const QString lower = text.toLower();
    if (lower.contains(QLatin1String("efectivo")))
        return {text, AppColorRole::success, QStringLiteral("payments")};
    if (lower.contains(QLatin1String("tarjeta")))
        return {text, AppColorRole::accent, QStringLiteral("credit_card")};
    if (lower.contains(QLatin1String("transfer")))
        return {text, AppColorRole::text, QStringLiteral("account_balance")};
    return {text, AppColorRole::muted, QStringLiteral("more_horiz")};
}
