/*
 * Shows the product categories as a searchable grid of cards under a row of count tiles, and turns
 * what the user does there into database changes. A load ends in showLoaded, which rebuilds tiles,
 * suggestions and cards from the same loaded list, so the page holds no second copy that could
 * drift. Creating, renaming, deleting and choosing an icon meet in save, which passes a callback
 * over the database to the base page's change. Those callbacks capture what they need by value and
 * build their own repository on the database they are given.
 */
#include "ui/categories/categories_page.h"

#include "core/quoted.h"
#include "data/catalogue/catalogue_name_taken.h"
#include "data/catalogue/category_repository.h"
#include "data/company/activity_repository.h"
#include "data/settings/business_kind.h"
#include "ui/categories/category_card.h"
#include "ui/categories/category_icon_picker.h"
#include "ui/categories/category_suggestions.h"
#include "ui/shared/dialogs/list_name_dialog.h"
#include "ui/shared/feedback/app_toast.h"
#include "ui/shared/inputs/app_search_field.h"
#include "ui/shared/layout/app_card_grid.h"
#include "ui/shared/layout/app_card_title.h"
#include "ui/shared/layout/app_empty_state.h"
#include "ui/shared/layout/app_stat_card.h"
#include "ui/shared/layout/count_tile.h"
#include "ui/shared/layout/list_card.h"
#include "ui/shared/lists/names_holding.h"
#include "ui/shared/text/app_label.h"

#include <QPointer>

namespace {

constexpr int kCardGap = 12;
constexpr int kThreeCardsAbove = 900;
constexpr int kTwoCardsAbove = 560;

const QString kTaken = QStringLiteral("Ya existe una categoría con ese nombre");

// Both limits are exclusive: a width of 901 gives three cards and 900 gives two, 561 gives two and
// 560 gives one. The second argument plays no part.
int cardsPerRow(int width, int) {
    if (width > kThreeCardsAbove)
        return 3;
    return width > kTwoCardsAbove ? 2 : 1;
}

// "1 producto usa", "3 productos usan".
QString usedBy(qint64 products) {
    return QString::number(products) +
           (products == 1 ? QStringLiteral(" producto usa") : QStringLiteral(" productos usan"));
}

// The name dialog: creating without `existing`, else renaming it.
ListNameAsk nameAsk(const std::optional<Category>& existing) {
    const QString hint = QStringLiteral("Ej. Bebidas, Ferretería");
    // The two asks differ in `initial` as well as in wording: a rename starts from the current
    // name, a new category leaves the field at its default.
    if (existing)
        return {.icon = QStringLiteral("edit"),
                .title = QStringLiteral("Renombrar categoría"),
                .subtitle = QStringLiteral("Se renombra en todos los productos que la usan."),
                .hint = hint,
                .initial = existing->name};
    return {.icon = QStringLiteral("create_new_folder"),
            .title = QStringLiteral("Nueva categoría"),
            .subtitle = QStringLiteral("Agrupá los productos como los busca el cliente, no como "
                                       "vienen en la factura del proveedor."),
            .hint = hint};
}

}  // namespace

CategoriesPage::CategoriesPage(QWidget* parent)
    : CountedListPage(
          {.moduleLabel = kModuleLabel,
           .icon = QStringLiteral("folder"),
           .subtitle = QStringLiteral(
               "Cómo se agrupa tu catálogo. El ícono es lo que el cajero toca en el POS."),
           .addIcon = QStringLiteral("create_new_folder"),
           .addText = QStringLiteral("Nueva categoría")},
          [this] { askName(); }, parent) {
    suggestions_ = new CategorySuggestions([this](const QString& name) { createOne(name); },
                                           [this] { createSuggested(); });
    // Hidden until a load has shown that there are no categories; before that there are no names
    // to put on its chips.
    suggestions_->hide();
    // listCard() runs while this list is built and is what sets search_, grid_ and noCategories_.
    addContent({makeTiles(), suggestions_, listCard()});
    // Has to follow addContent, since search_ is still null before listCard() has run.
    start({search_});
}

QWidget* CategoriesPage::listCard() {
    search_ = new AppSearchField(QStringLiteral("Buscar categoría..."),
                                 [this](const QString&) { showList(); });
    noCategories_ =
        new AppEmptyState(QStringLiteral("folder"), QStringLiteral("No hay categorías"),
                          QStringLiteral("Creá al menos una para ordenar el catálogo."));
    grid_ = new AppCardGrid(cardsPerRow, kCardGap);
    return new ListCard({new AppCardTitle(QStringLiteral("list"), QStringLiteral("Lista")), search_,
                         noCategories_, grid_});
}

// The three parts don't depend on one another's order; they all read the list that was just
// loaded.
void CategoriesPage::showLoaded() {
    rebuildTiles();
    showSuggestions();
    showList();
}

// One pass gives both sums. Counts of 4, 0 and 3 make 7 classified products and 1 empty category,
// which turns the "Vacías" tile from teal to the warning colour.
void CategoriesPage::rebuildTiles() {
    qint64 classified = 0;
    int empty = 0;
    for (const Category& category : categories()) {
        const qint64 count = countOf(category.name);
        classified += count;
        if (count == 0)
            ++empty;
    }
    auto* emptyCard = new AppStatCard(QStringLiteral("folder_off"), QStringLiteral("Vacías"),
                                      QString::number(empty),
                                      empty == 0 ? QStringLiteral("Todas tienen productos")
                                                 : QStringLiteral("Sin ningún producto"),
                                      empty == 0 ? AppColorRole::teal : AppColorRole::warning);
    emptyCard->captionLabel()->setTextStyle(
        {12, 600, empty == 0 ? AppColorRole::teal : AppColorRole::warning});
    tiles()->setCards({
        countTile(QStringLiteral("folder"), QStringLiteral("Categorías"), categories().size(),
                  QStringLiteral("Grupos del catálogo"), AppColorRole::accent),
        countTile(QStringLiteral("inventory_2"), QStringLiteral("Productos clasificados"),
                  classified, QStringLiteral("En todas las categorías"), AppColorRole::teal),
        emptyCard,
    });
}

// A single category of whatever name is enough to stop the offer. The card and createSuggested
// both ask here, so the button creates the names the card would show at that moment.
QStringList CategoriesPage::suggested() const {
    if (!categories().isEmpty())
        return {};
    return BusinessKind::current().shop.suggestedCategories;
}

void CategoriesPage::showSuggestions() {
    const QStringList names = suggested();
    // With nothing to offer the old chips stay as they are, and the card is merely hidden.
    if (!names.isEmpty())
        suggestions_->setSuggestions(names, BusinessKind::current().title);
    suggestions_->setVisible(!names.isEmpty());
}

QList<Category> CategoriesPage::visibleCategories() const {
    return namesHolding(categories(), search_->text());
}

// Runs after a load and whenever the search field reports a change. The filter works on the list
// already loaded, and the cards are made anew for every call. Their callbacks hold a copy of the
// category because `shown` is gone by the time a button is pressed.
void CategoriesPage::showList() {
    const QList<Category> shown = visibleCategories();
    QList<QWidget*> cards;
    for (const Category& category : shown)
        cards.append(new CategoryCard(category, countOf(category.name),
                                      {.pickIcon = [this, category] { pickIcon(category); },
                                       .rename = [this, category] { askName(category); },
                                       .remove = [this, category] { remove(category); }}));
    grid_->setCards(cards);
    // Also appears when the search matches nothing, not just when the catalogue has no categories.
    noCategories_->setVisible(shown.isEmpty());
    grid_->setVisible(!shown.isEmpty());
}

// The common way to the database for every change on this page. The answer to a taken name is set
// here once, so callers don't handle that case themselves.
void CategoriesPage::save(std::function<void(AppDb&)> apply, const QString& success) {
    change(std::move(apply), success, {.taken = saysError(kTaken)});
}

void CategoriesPage::askName(const std::optional<Category>& existing) {
    const std::optional<QString> name = askedName(nameAsk(existing));
    if (!name)
        return;
    // Creating goes through createOne, the same path a suggestion chip takes, so both end in the
    // same change and message.
    if (!existing) {
        createOne(*name);
        return;
    }
    const QString user = ActivityRepository::userNameOr(std::nullopt);
    // The category is copied out of `existing`, which is a reference, and the repository gets it
    // whole beside the new name.
    save([category = *existing, newName = *name,
          user](AppDb& db) { CategoryRepository(&db, user).rename(category, newName); },
         QStringLiteral("Categoría renombrada"));
}

void CategoriesPage::createOne(const QString& name) {
    const QString user = ActivityRepository::userNameOr(std::nullopt);
    save([name, user](AppDb& db) { CategoryRepository(&db, user).create(name); },
         QStringLiteral("Categoría ") + quoted(name) + QStringLiteral(" creada"));
}

void CategoriesPage::createSuggested() {
    const QStringList names = suggested();
    // Asked again at the click, because the list may have gained a category since the card was
    // drawn.
    if (names.isEmpty())
        return;
    const QString user = ActivityRepository::userNameOr(std::nullopt);
    // The whole batch is one save instead of one per name, so the page has a single change to
    // carry out.
    save(
        [names, user](AppDb& db) {
            const CategoryRepository repository(&db, user);
            for (const QString& name : names) {
                // A name the list already has is left as it is.
                try {
                    // The try sits inside the loop, so a taken name ends its own turn and the next
                    // one is still created. Any other exception leaves the loop and the callback.
                    repository.create(name);
                } catch (const CatalogueNameTaken&) {
                }
            }
        },
        QString::number(names.size()) + QStringLiteral(" categorías creadas"));
}

void CategoriesPage::remove(const Category& category) {
    const qint64 products = countOf(category.name);
    // The count comes from the last load, not from a fresh query. It is tested before the
    // question, so nobody is asked to confirm a deletion that would then be refused.
    if (products > 0) {
        AppToast::error(this, usedBy(products) + u' ' + quoted(category.name) +
                                  QStringLiteral(". Cambialos de categoría primero."));
        return;
    }
    if (!confirmed(QStringLiteral("¿Eliminar la categoría ") + quoted(category.name) + u'?'))
        return;
    const QString user = ActivityRepository::userNameOr(std::nullopt);
    save([category, user](AppDb& db) { CategoryRepository(&db, user).remove(category); },
         QStringLiteral("Categoría eliminada"));
}

void CategoriesPage::pickIcon(const Category& category) {
    // The page may be destroyed while the dialog is open. The pointer then turns null, and it must
    // be tested before save is called on `this`.
    const QPointer<CategoriesPage> alive(this);
    const std::optional<QString> key = CategoryIconPicker::pick(this, category);
    if (!alive || !key)
        return;
    // The id can be dereferenced because pick gives no key for a category without one. The empty
    // text means that no success message is shown.
    save([id = *category.id, icon = *key](AppDb& db) { CategoryRepository(&db).setIcon(id, icon); },
         QString());
}
