/*
 * Turns the shared match dialog into a picker for one product. The constructor sets the texts and
 * the two trailing labels, showMatch fills a row for a match, and a tap goes through choose, which
 * stores the id and closes with true. pick runs the dialog and returns that id, or nothing when it
 * ends any other way.
 */
#include "ui/stock_history/product_search_dialog.h"

#include "core/text_format.h"
#include "ui/shared/buttons/app_tappable.h"
#include "ui/shared/text/app_label.h"

namespace {
constexpr int kListHeight = 380;
const QString kDot = QStringLiteral("  ·  ");
}  // namespace

ProductSearchDialog::ProductSearchDialog(QWidget* context, ProductLookup lookup)
    : ProductMatchDialog(
          context,
          {.title = QStringLiteral("Buscar producto"),
           .subtitle = QStringLiteral("Podés escribir varios términos separados por coma: "
                                      "\"martillo, 1/2, Forjamax\"."),
           .width = 680,
           .hint = QStringLiteral("Nombre, código, marca o código rápido..."),
           .trailing = {{14, 700}, {12.5, 400, AppColorRole::muted}},
           .listHeight = kListHeight},
          std::move(lookup)) {
    // Called here and not left to the base constructor, where a virtual call would not yet reach
    // this class's showMatch.
    redrawMatches();
}

std::optional<qint64> ProductSearchDialog::pick(QWidget* context, ProductLookup lookup) {
    ProductSearchDialog dialog(context, std::move(lookup));
    if (dialog.run())
        return dialog.picked();
    return std::nullopt;
}

void ProductSearchDialog::showMatch(MatchRows::Row& row, const PickerProduct& product) {
    row.name->setText(product.name);
    row.details->setText(product.code + kDot + product.category);
    row.trailing.at(0)->setText(formatQuantity(product.stock));
    row.trailing.at(1)->setText(product.unit);
    // Captures the id by value because `product` is only a reference, while the tap comes later.
    row.tap->setOnTap([this, id = product.id] { choose(id); });
}

void ProductSearchDialog::choose(qint64 id) {
    picked_ = id;
    closeWith(true);
}
