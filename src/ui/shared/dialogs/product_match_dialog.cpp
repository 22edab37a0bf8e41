/*
 * Joins a search field and its list of matches to a product lookup. The constructor builds both
 * but runs no search itself, because filling a row calls the pure virtual `showMatch`, which only
 * exists once the derived class is being constructed.
 */
#include "ui/shared/dialogs/product_match_dialog.h"

#include "ui/shared/actions/guarded.h"
#include "ui/shared/inputs/app_search_field.h"
#include "ui/shared/lists/searched_matches.h"

#include <QVBoxLayout>

ProductMatchDialog::ProductMatchDialog(QWidget* context, const Look& look, ProductLookup lookup)
    : AppDialog(context, QStringLiteral("search"), look.title, look.subtitle, new QWidget,
                look.width),
      lookup_(std::move(lookup)) {
    setShowAction(false);
    setCloseLabel(QStringLiteral("Cerrar"));
    auto* column = new QVBoxLayout(body());
    column->setContentsMargins(0, 0, 0, 0);
    auto* found = new SearchedMatches(
        look.hint, look.trailing, look.listHeight, [this](const QString&) { redrawMatches(); },
        body());
    column->addWidget(found);
    // `redrawMatches` reads both members, so it must not run before they are set.
    search_ = found->search();
    matches_ = found->matches();
}

QList<AppTappable*> ProductMatchDialog::matchRows() const {
    return matches_->shownRows();
}

QWidget* ProductMatchDialog::noMatches() const {
    return matches_->noMatches();
}

void ProductMatchDialog::redrawMatches() {
    guarded(this, [this] {
        // Asked before any row is touched, so an exception here leaves the list as it was.
        const QList<PickerProduct> matches = lookup_(search_->text());
        matches_->showRows(static_cast<int>(matches.size()),
                           [&](MatchRows::Row& row, int i) { showMatch(row, matches.at(i)); });
    });
}
