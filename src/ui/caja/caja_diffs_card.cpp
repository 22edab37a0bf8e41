/*
 * Lists how each cashier's closes came out: shortage, surplus, net and how many were exact. The
 * constructor checks whether anyone is short, which decides the title's colour and the sentence
 * under it, and then hands the rows to the list in the order received. The columns build their
 * cells through the class's static helpers, which depend only on the values passed to them.
 */
#include "ui/caja/caja_diffs_card.h"

#include "core/money.h"
#include "core/text_format.h"
#include "ui/shared/layout/app_card_title.h"
#include "ui/shared/layout/box_layouts.h"
#include "ui/shared/text/app_label.h"

#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

constexpr double kTolerance = 0.009;
// Wide enough for "12  ·  10 exactos" beside the cell padding.
constexpr double kClosesWidth = 150;

bool isShort(const CashierDiff& diff) {
    return diff.shortage > kTolerance;
}

// The cell functions capture nothing and work only from the row they are given, so the list can go
// on calling them after this function has returned.
QList<AppColumn<CashierDiff>> columns() {
    QList<AppColumn<CashierDiff>> found;
    found.append({QStringLiteral("Cajero"),
                  [](const CashierDiff& d) {
                      AppCell cell{d.cashier};
                      cell.bold = true;
                      cell.badge = firstLetterOf(d.cashier);
                      // Red depends on the shortage alone, so a cashier whose surplus outweighs it
                      // is still marked.
                      cell.badgeInk = isShort(d) ? AppColorRole::danger : AppColorRole::teal;
                      return cell;
                  },
                  4, std::nullopt, false, true});
    found.append({QStringLiteral("Cierres"),
                  [](const CashierDiff& d) { return AppCell{CajaDiffsCard::closesText(d)}; }, 3,
                  kClosesWidth});
    found.append({QStringLiteral("Faltante"),
                  [](const CashierDiff& d) {
                      return CajaDiffsCard::amountCell(d.shortage, d.shortCloses,
                                                       AppColorRole::danger);
                  },
                  3, 120, true});
    found.append({QStringLiteral("Sobrante"),
                  [](const CashierDiff& d) {
                      return CajaDiffsCard::amountCell(d.surplus, d.surplusCloses,
                                                       AppColorRole::warning);
                  },
                  3, 120, true, false, true});
    found.append({QStringLiteral("Neto"),
                  [](const CashierDiff& d) { return CajaDiffsCard::netCell(d.net); }, 3, 108,
                  true});
    return found;
}

}  // namespace

QString CajaDiffsCard::closesText(const CashierDiff& diff) {
    // The exact closes are what remains: 12 closes with 1 short and 1 over leave 10. This holds as
    // long as no close is counted as both.
    const int exact = diff.closes - diff.shortCloses - diff.surplusCloses;
    return QString::number(diff.closes) + QStringLiteral("  ·  ") + QString::number(exact) +
           QStringLiteral(" exactos");
}

AppCell CajaDiffsCard::amountCell(double amount, int closes, AppInk ink) {
    // The amount decides, not the number of closes: 0.005 shows a dash whatever the count says.
    if (amount <= kTolerance)
        return {QStringLiteral("\u2014"), AppColorRole::muted};
    AppCell cell{Money::format(amount), ink};
    cell.bold = true;
    // The count takes its plural from closes: 1 gives "en 1 cierre" and 3 gives "en 3 cierres".
    cell.subtitle = QStringLiteral("en ") + QString::number(closes) + QStringLiteral(" cierre") +
                    (closes == 1 ? QString() : QStringLiteral("s"));
    return cell;
}

// The sign is written by hand before the unsigned amount: 20 gets a "+" and the colour of a
// surplus, -20 a minus and the colour of a shortage. Anything closer to zero than the tolerance
// reads "Cuadra" with no figure.
AppCell CajaDiffsCard::netCell(double net) {
    if (std::abs(net) < kTolerance)
        return {QStringLiteral("Cuadra"), AppColorRole::success};
    AppCell cell{QString(net > 0 ? QChar(u'+') : QChar(0x2212)) + Money::format(std::abs(net)),
                 net > 0 ? AppColorRole::warning : AppColorRole::danger};
    cell.bold = true;
    return cell;
}

CajaDiffsCard::CajaDiffsCard(const QList<CashierDiff>& diffs, QWidget* parent) : AppBox(parent) {
    setObjectName(QStringLiteral("diffsCard"));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    // Uses the same test as the badges, so the title turns red exactly when at least one row has a
    // red badge. An empty list gives false and shows the sentence for no shortages.
    anyShort_ = std::any_of(diffs.cbegin(), diffs.cend(), isShort);
    auto* layout = columnLayout(this, 10, {20, 18, 20, 18});
    layout->addWidget(new AppCardTitle(QStringLiteral("fact_check"),
                                       QStringLiteral("Diferencias por cajero"),
                                       anyShort_ ? AppColorRole::danger : AppColorRole::teal));
    auto* line = new AppLabel(
        anyShort_ ? QStringLiteral("Lo que falta o sobra al cerrar, sumado por persona. Un "
                                   "faltante suelto le pasa a cualquiera; lo que hay que mirar es "
                                   "a quién le pasa seguido.")
                  : QStringLiteral("Nadie acumula faltantes. Así se trabaja."),
        {13, 400, AppColorRole::muted});
    line->setObjectName(QStringLiteral("diffsLine"));
    line->setWordWrap(true);
    line->setKeepsEveryLine(true);
    layout->addWidget(line);
    list_ = new AppDataList<CashierDiff>(columns());
    list_->setObjectName(QStringLiteral("diffsList"));
    list_->setRows(diffs);
    layout->addWidget(list_);
}
