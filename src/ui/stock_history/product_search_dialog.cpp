#include "ui/stock_history/product_search_dialog.h"

#include "core/text_format.h"
#include "ui/shared/buttons/app_tappable.h"
#include "ui/shared/inputs/app_search_field.h"
#include "ui/shared/lists/match_rows.h"
#include "ui/shared/lists/searched_matches.h"
#include "ui/shared/text/app_label.h"

#include <QVBoxLayout>

namespace {
constexpr int kListHeight = 380;
const QString kDot = QStringLiteral("  ·  ");
}  // namespace

ProductSearchDialog::ProductSearchDialog(QWidget* context, ProductLookup lookup)
    : AppDialog(context, QStringLiteral("search"), QStringLiteral("Buscar producto"),
                QStringLiteral("Podés escribir varios términos separados por coma: "
                               "\"martillo, 1/2, Forjamax\"."),
                new QWidget, 680),
      lookup_(std::move(lookup)) {
    setShowAction(false);
    setCloseLabel(QStringLiteral("Cerrar"));
    auto* column = new QVBoxLayout(body());
    column->setContentsMargins(0, 0, 0, 0);
    auto* found = new SearchedMatches(
        QStringLiteral("Nombre, código, marca o código rápido..."),
        {{14, 700}, {12.5, 400, AppColorRole::muted}}, kListHeight,
        [this](const QString&) { redrawMatches(); }, body());
    column->addWidget(found);
    search_ = found->search();
    matches_ = found->matches();
    redrawMatches();
}

std::optional<qint64> ProductSearchDialog::pick(QWidget* context, ProductLookup lookup) {
    ProductSearchDialog dialog(context, std::move(lookup));
    if (dialog.run())
        return dialog.picked();
    return std::nullopt;
}

QList<AppTappable*> ProductSearchDialog::matchRows() const {
    return matches_->shownRows();
}

QWidget* ProductSearchDialog::noMatches() const {
    return matches_->noMatches();
}

void ProductSearchDialog::redrawMatches() {
    const QList<PickerProduct> matches = lookup_(search_->text());
    matches_->showRows(static_cast<int>(matches.size()), [&](MatchRows::Row& row, int i) {
        const PickerProduct& product = matches.at(i);
        row.name->setText(product.name);
        row.details->setText(product.code + kDot + product.category);
        row.trailing.at(0)->setText(formatQuantity(product.stock));
        row.trailing.at(1)->setText(product.unit);
        row.tap->setOnTap([this, id = product.id] { choose(id); });
    });
}

void ProductSearchDialog::choose(qint64 id) {
    picked_ = id;
    closeWith(true);
}
