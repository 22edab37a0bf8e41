/*
 * Lets the user pick one catalogue product, with those already taken shown but not selectable. The
 * base dialog handles the search and calls showMatch() to fill each match; a tap goes to choose(),
 * which stores the product and closes. pick() wraps this in one call that returns the product or
 * nothing.
 */
#include "ui/promotions/promotion_product_dialog.h"

#include "core/money.h"
#include "ui/shared/buttons/app_tappable.h"
#include "ui/shared/text/app_label.h"

namespace {
constexpr int kListHeight = 360;
const QString kDot = QStringLiteral("  ·  ");
const AppTextStyle kNameStyle{14, 700};
const AppTextStyle kTakenNameStyle{14, 700, AppColorRole::muted};
}  // namespace

PromotionProductDialog::PromotionProductDialog(QWidget* context, const QString& title,
                                               ProductLookup lookup, QSet<qint64> taken)
    : ProductMatchDialog(context,
                         {.title = title,
                          .subtitle = QString(),
                          .width = 480,
                          .hint = QStringLiteral("Nombre, código o categoría..."),
                          .trailing = {{12.5, 600, AppColorRole::muted}},
                          .listHeight = kListHeight},
                         std::move(lookup)),
      taken_(std::move(taken)) {
    // While the base class is being constructed, virtual calls cannot reach this showMatch() and
    // taken_ does not exist yet, so the matches are drawn once more here.
    redrawMatches();
}

std::optional<PickerProduct> PromotionProductDialog::pick(QWidget* context, const QString& title,
                                                          ProductLookup lookup,
                                                          QSet<qint64> taken) {
    PromotionProductDialog dialog(context, title, std::move(lookup), std::move(taken));
    if (dialog.run())
        return dialog.picked();
    return std::nullopt;
}

// Sets each text, the style and the tap in both cases, so a row that showed another product before
// keeps nothing of it, least of all its tap.
void PromotionProductDialog::showMatch(MatchRows::Row& row, const PickerProduct& product) {
    const bool taken = taken_.contains(product.id);
    row.name->setTextStyle(taken ? kTakenNameStyle : kNameStyle);
    row.name->setText(product.name);
    row.details->setText(product.category + kDot + Money::format(product.price));
    row.trailing.at(0)->setText(taken ? QStringLiteral("ya está") : QString());
    if (taken)
        row.tap->setOnTap({});
    else
        row.tap->setOnTap([this, product] { choose(product); });
}

void PromotionProductDialog::choose(const PickerProduct& product) {
    // Stored before closing, because pick() reads it as soon as run() returns.
    picked_ = product;
    closeWith(true);
}
