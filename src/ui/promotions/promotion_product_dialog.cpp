#include "ui/promotions/promotion_product_dialog.h"

#include "core/money.h"
#include "ui/shared/actions/guarded.h"
#include "ui/shared/buttons/app_tappable.h"
#include "ui/shared/inputs/app_search_field.h"
#include "ui/shared/lists/match_rows.h"
#include "ui/shared/lists/searched_matches.h"
#include "ui/shared/text/app_label.h"

#include <QVBoxLayout>

namespace {
constexpr int kListHeight = 360;
const QString kDot = QStringLiteral("  ·  ");
const AppTextStyle kNameStyle{14, 700};
const AppTextStyle kTakenNameStyle{14, 700, AppColorRole::muted};
}  // namespace

PromotionProductDialog::PromotionProductDialog(QWidget* context, const QString& title,
                                               ProductLookup lookup, QSet<qint64> taken)
    : AppDialog(context, QStringLiteral("search"), title, QString(), new QWidget, 480),
      lookup_(std::move(lookup)),
      taken_(std::move(taken)) {
    setShowAction(false);
    setCloseLabel(QStringLiteral("Cerrar"));
    auto* column = new QVBoxLayout(body());
    column->setContentsMargins(0, 0, 0, 0);
    auto* found = new SearchedMatches(
        QStringLiteral("Nombre, código o categoría..."), {{12.5, 600, AppColorRole::muted}},
        kListHeight, [this](const QString&) { redrawMatches(); }, body());
    column->addWidget(found);
    search_ = found->search();
    matches_ = found->matches();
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

QList<AppTappable*> PromotionProductDialog::matchRows() const {
    return matches_->shownRows();
}

QWidget* PromotionProductDialog::noMatches() const {
    return matches_->noMatches();
}

void PromotionProductDialog::redrawMatches() {
    // A search the catalogue cannot answer leaves the last matches shown.
    guarded(this, [this] { showMatches(lookup_(search_->text())); });
}

void PromotionProductDialog::showMatches(const QList<PickerProduct>& matches) {
    matches_->showRows(static_cast<int>(matches.size()), [&](MatchRows::Row& row, int i) {
        const PickerProduct& product = matches.at(i);
        const bool taken = taken_.contains(product.id);
        row.name->setTextStyle(taken ? kTakenNameStyle : kNameStyle);
        row.name->setText(product.name);
        row.details->setText(product.category + kDot + Money::format(product.price));
        row.trailing.at(0)->setText(taken ? QStringLiteral("ya está") : QString());
        if (taken)
            row.tap->setOnTap({});
        else
            row.tap->setOnTap([this, product] { choose(product); });
    });
}

void PromotionProductDialog::choose(const PickerProduct& product) {
    picked_ = product;
    closeWith(true);
}
