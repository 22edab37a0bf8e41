/*
 * Shows the brands with two tiles, a search field that appears only for longer lists, and the
 * actions to create, rename and delete. BrandListLoaded::read() supplies what loaded() holds;
 * showLoaded() redraws tiles and list from it, while typing in the search only filters the list
 * again. Each action asks in a dialog first, then gives change() a database job and the message
 * for its success. Those jobs carry copies of the name, brand and user they need and never reach
 * back into the page.
 */
#include "ui/brands/brands_page.h"

#include "data/catalogue/brand_repository.h"
#include "data/company/activity_repository.h"
#include "ui/shared/actions/guarded.h"
#include "ui/shared/dialogs/confirm_dialogs.h"
#include "ui/shared/dialogs/list_name_dialog.h"
#include "ui/shared/inputs/app_input.h"
#include "ui/shared/layout/app_card_grid.h"
#include "ui/shared/layout/count_tile.h"
#include "ui/shared/layout/empty_hint.h"
#include "ui/shared/lists/app_data_list.h"
#include "ui/shared/lists/edit_delete_rows.h"
#include "ui/shared/lists/list_empty_states.h"
#include "ui/shared/lists/names_holding.h"

#include <QLineEdit>
#include <QPointer>
#include <QVBoxLayout>

#include <algorithm>
#include <optional>

namespace {

const QString kBrandIcon = QStringLiteral("sell");
const QString kTaken = QStringLiteral("Ya existe una marca con ese nombre");
// Made-up makers: a real one in the hint would read as an advertisement.
const QString kNameHint = QStringLiteral("Ej. Doña Chepa, Río Lindo, El Tucán Dorado");

QString productsText(qint64 count) {
    return QString::number(count) + QStringLiteral(" producto(s)");
}

QString carriedMessage(const QString& name, qint64 count) {
    return QStringLiteral("La usan ") + productsText(count) +
           QStringLiteral(
               ". Se saca de la lista para no volver a ofrecerla, pero esos productos "
               "SIGUEN diciendo «") +
           name + QStringLiteral("».");
}

QString unusedMessage(const QString& name) {
    return QStringLiteral("«") + name +
           QStringLiteral("» no la usa ningún producto. Se saca de la lista.");
}

}  // namespace

BrandsPage::BrandsPage(QWidget* parent)
    : LoadedListPage(
          {.moduleLabel = kModuleLabel,
           .icon = kBrandIcon,
           .subtitle =
               QStringLiteral("El fabricante de cada producto. Tenerlas en una lista es lo que "
                              "hace que el informe por marca sirva."),
           .addText = QStringLiteral("Nueva marca")},
          [this] { create(); }, BrandListLoaded::read, parent) {
    addContent({makeTiles(), buildSearch(), buildList()});
    // Needs search_, which buildSearch() sets in the call above, so the order of the two is fixed.
    start({search_});
}

QWidget* BrandsPage::buildSearch() {
    search_ = new QLineEdit;
    connect(search_, &QLineEdit::textChanged, this,
            [this] { guarded(this, [this] { showList(); }); });
    searchBox_ =
        appInput(search_, QStringLiteral("Buscar"), {.hint = QStringLiteral("Nombre de la marca")});
    // Hidden until showLoaded() knows how many brands there are: 8 keep it hidden, 9 bring it up.
    searchBox_->hide();
    return searchBox_;
}

QWidget* BrandsPage::buildList() {
    list_ = new AppDataList<Brand>({
        {.header = QStringLiteral("Marca"),
         .cell =
             [this](const Brand& brand) {
                 // A count of zero changes both the words and the ink below, which marks in the
                 // list the brands that the second tile counts as unused.
                 const qint64 count = countOf(brand.name);
                 return AppCell{
                     .text = brand.name,
                     .bold = true,
                     .icon = kBrandIcon,
                     .subtitle = count > 0 ? productsText(count) : QStringLiteral("Sin productos"),
                     .subtitleInk =
                         count > 0 ? AppInk(AppColorRole::muted) : AppInk(AppColorRole::warning)};
             },
         .cardTitle = true},
    });
    setEditDeleteRows<Brand>(
        list_, this,
        {QStringLiteral("Renombrar o juntar con otra"), [this](const Brand& b) { rename(b); }},
        {QStringLiteral("Borrar"), [this](const Brand& b) { remove(b); }});
    // Stays empty for now. The hint for a failed search quotes the searched text, so
    // rebuildNoMatches() makes it when needed and puts it in this layout.
    auto* noMatchesHolder = new QWidget;
    auto* holder = new QVBoxLayout(noMatchesHolder);
    holder->setContentsMargins(0, 0, 0, 0);
    emptyStates_ = new ListEmptyStates(
        new EmptyHint(
            QStringLiteral("Todavía no hay marcas. Se crean acá, o directamente desde la ficha de "
                           "un producto al elegir la marca."),
            kBrandIcon),
        noMatchesHolder);
    list_->setEmpty(emptyStates_);
    return list_;
}

QWidget* BrandsPage::noBrands() const {
    return emptyStates_->none();
}

void BrandsPage::showLoaded() {
    rebuildTiles();
    searchBox_->setVisible(loaded().entries.size() > kSearchAbove);
    showList();
}

void BrandsPage::rebuildTiles() {
    const QList<Brand>& brands = loaded().entries;
    // Goes over the list's own entries, so products whose brand is not on the list play no part in
    // it.
    const qint64 unused = std::count_if(brands.cbegin(), brands.cend(),
                                        [this](const Brand& b) { return countOf(b.name) == 0; });
    const QString withBrand = QString::number(loaded().withBrand);
    QString brandsCaption = withBrand + QStringLiteral(" producto(s) con marca");
    // With 40 products branded and 3 of them unlisted the caption reads "40 con marca · 3 fuera de
    // la lista"; with none unlisted it stays "40 producto(s) con marca".
    if (loaded().unlisted > 0)
        brandsCaption = withBrand + QStringLiteral(" con marca · ") +
                        QString::number(loaded().unlisted) + QStringLiteral(" fuera de la lista");
    tiles()->setCards({
        countTile(kBrandIcon, QStringLiteral("Marcas"), brands.size(), brandsCaption,
                  AppColorRole::accent),
        countTile(QStringLiteral("label_off"), QStringLiteral("Sin usar"), unused,
                  unused > 0 ? QStringLiteral("No las lleva ningún producto")
                             : QStringLiteral("Todas están en uso"),
                  unused > 0 ? AppColorRole::warning : AppColorRole::teal),
    });
}

QList<Brand> BrandsPage::visibleBrands() const {
    return namesHolding(loaded().entries, search_->text());
}

void BrandsPage::showList() {
    // True when there are no brands at all, which is a different case from a search that finds
    // none.
    const bool none = loaded().entries.isEmpty();
    emptyStates_->showFor(none);
    QList<Brand> shown = visibleBrands();
    // The hint is rebuilt only when brands exist and the search lets none through. This has to
    // read shown before the move below gives its contents away.
    if (!none && shown.isEmpty())
        rebuildNoMatches(search_->text().trimmed());
    list_->setRows(std::move(shown));
}

void BrandsPage::rebuildNoMatches(const QString& searched) {
    // Deleting the old hint also takes it out of the holder's layout, so sentences do not pile up;
    // the first time the pointer is null and delete does nothing. A pointer got earlier from the
    // page's noMatches() is dead after this.
    delete noMatches_;
    noMatches_ = new EmptyHint(
        QStringLiteral("Ninguna marca coincide con «") + searched + QStringLiteral("»."),
        QStringLiteral("search_off"));
    // This noMatches() is the holder made in buildList(); the page's own method of that name
    // returns the hint inside it.
    emptyStates_->noMatches()->layout()->addWidget(noMatches_);
    noMatches_->show();
}

void BrandsPage::create() {
    const std::optional<QString> name =
        askedName({.icon = kBrandIcon,
                   .title = QStringLiteral("Nueva marca"),
                   .subtitle = QStringLiteral(
                       "El fabricante del producto. Si no aplica, se puede dejar sin marca."),
                   .hint = kNameHint});
    if (!name)
        return;
    // Read before the job is made and copied into it, so the job needs nothing but its AppDb when
    // it runs.
    const QString user = ActivityRepository::userNameOr(std::nullopt);
    // The taken sentence answers a name that already exists. rename() passes none, because there
    // an existing name means a merge and not an error.
    change([typed = *name, user](AppDb& db) { BrandRepository(&db, user).create(typed); },
           QStringLiteral("Marca «") + *name + QStringLiteral("» creada"),
           {.taken = saysError(kTaken)});
}

void BrandsPage::rename(const Brand& brand) {
    const std::optional<QString> name =
        askedName({.icon = QStringLiteral("edit"),
                   .title = QStringLiteral("Renombrar marca"),
                   .subtitle = QStringLiteral(
                       "Se renombra en todos los productos que la llevan. Y si ponés el nombre de "
                       "otra marca que ya existe, las dos se juntan."),
                   .hint = kNameHint,
                   .initial = brand.name});
    if (!name)
        return;
    const QString user = ActivityRepository::userNameOr(std::nullopt);
    // The old brand and the typed name go to the repository in one call. The page does not look
    // whether the name is in use, so renaming and merging take the same path from here.
    change([brand, typed = *name,
            user](AppDb& db) { BrandRepository(&db, user).rename(brand, typed); },
           QStringLiteral("Marca guardada"));
}

void BrandsPage::remove(const Brand& brand) {
    const QPointer<BrandsPage> alive(this);
    // Comes from the last load and only picks the wording: above zero the question warns that the
    // products keep the name, at zero it says that none uses it. The deletion itself is the same.
    const qint64 count = countOf(brand.name);
    const QString message =
        count > 0 ? carriedMessage(brand.name, count) : unusedMessage(brand.name);
    const std::optional<bool> sure = confirmActionDialog(this, message, QStringLiteral("Borrar"),
                                                         true, QStringLiteral("Borrar la marca"));
    // The page may have been destroyed while the question was open, so alive is tested first. A
    // dialog closed without an answer gives no value and counts as a no.
    if (!alive || !sure.value_or(false))
        return;
    const QString user = ActivityRepository::userNameOr(std::nullopt);
    // The brand is captured as a copy, so the job does not depend on the caller's reference
    // staying valid.
    change([brand, user](AppDb& db) { BrandRepository(&db, user).remove(brand); },
           QStringLiteral("Marca borrada"));
}
