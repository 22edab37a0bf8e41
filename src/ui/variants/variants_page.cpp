/*
 * Shows the variant attributes with their values as cards and carries out the edits asked for on
 * them. The base page loads the list, and showLoaded then redraws the count tiles and the cards
 * from attributes(). A card only reports what was tapped: its callbacks lead to the page's
 * actions, which ask for a text or a confirmation first. A confirmed edit goes to save as a change
 * on the repository, and the reload after it redraws the page, so no action touches the cards
 * itself.
 */
#include "ui/variants/variants_page.h"

#include "core/quoted.h"
#include "data/catalogue/variant_catalog_repository.h"
#include "db/app_exec.h"
#include "ui/shared/actions/guarded.h"
#include "ui/shared/dialogs/list_name_dialog.h"
#include "ui/shared/feedback/app_toast.h"
#include "ui/shared/layout/app_box.h"
#include "ui/shared/layout/app_card_grid.h"
#include "ui/shared/layout/app_empty_state.h"
#include "ui/shared/layout/app_notice_box.h"
#include "ui/shared/layout/count_tile.h"
#include "ui/variants/variant_attribute_card.h"

#include <QVBoxLayout>

namespace {

constexpr int kDialogWidth = 440;
const QString kTagIcon = QStringLiteral("sell");

}  // namespace

// The loader uses only the database it is handed and captures nothing of the page, while the add
// button's callback needs `this`.
VariantsPage::VariantsPage(QWidget* parent)
    : LoadedListPage(
          {.moduleLabel = kModuleLabel,
           .icon = kTagIcon,
           .subtitle = QStringLiteral(
               "Tallas, colores y demás, para no escribirlos a mano en cada producto."),
           .addText = QStringLiteral("Nuevo atributo")},
          [this] { newAttribute(); }, [](AppDb& db) { return VariantCatalogRepository(&db).all(); },
          parent) {
    // The tiles are filled once here from whatever attributes() holds before loading starts, so
    // the row is not blank until the first showLoaded.
    addToColumn(makeTiles());
    rebuildTiles();

    emptyCard_ = emptyStateCard();
    cardsColumn_ = addContent({emptyCard_});
    addToColumn(new AppNoticeBox(
        QStringLiteral("lightbulb"), QString(),
        QStringLiteral("Al crear un producto podés elegir estos valores y hasta generar todas las "
                       "combinaciones de una vez (ej. 3 tallas × 2 colores = 6 variantes, cada "
                       "una con su código, precio y existencia)."),
        AppColorRole::warning));
    // Has to stay last: showLoaded reaches rebuildCards, which uses emptyCard_ and cardsColumn_
    // without a null check, and both are set just above.
    start();
}

QWidget* VariantsPage::emptyStateCard() {
    auto* card = new AppBox;
    auto* layout = new QVBoxLayout(card);
    layout->setContentsMargins(20, 28, 20, 28);
    layout->addWidget(new AppEmptyState(
        kTagIcon, QStringLiteral("No hay atributos"),
        QStringLiteral("Creá ") + quoted(QStringLiteral("Talla")) + QStringLiteral(" o ") +
            quoted(QStringLiteral("Color")) + QStringLiteral(" para empezar a armar variantes.")));
    return card;
}

void VariantsPage::showLoaded() {
    rebuildTiles();
    rebuildCards();
}

// Counts the values across all attributes: Talla with 3 values and Color with 2 show 2 attributes
// and 5 values.
void VariantsPage::rebuildTiles() {
    qsizetype values = 0;
    for (const VariantAttribute& attribute : attributes())
        values += attribute.values.size();
    tiles()->setCards({
        countTile(QStringLiteral("style"), QStringLiteral("Atributos"), attributes().size(),
                  QStringLiteral("Talla, Color, Sabor…"), AppColorRole::accent),
        countTile(QStringLiteral("checklist"), QStringLiteral("Valores registrados"), values,
                  QStringLiteral("Opciones para elegir"), AppColorRole::teal),
    });
}

// Replaces every card instead of updating them, so pointers from cardOf are good only until the
// next load. The cards follow the order of attributes(), and the empty card shows only when there
// are none.
void VariantsPage::rebuildCards() {
    for (VariantAttributeCard* card : std::as_const(cards_)) {
        // A reload can come while a callback of the old card is still running, so the card is
        // deleted later, from the event loop. Hiding it first keeps it from showing beside its
        // replacement until then.
        card->hide();
        card->deleteLater();
    }
    cards_.clear();
    emptyCard_->setVisible(attributes().isEmpty());
    for (const VariantAttribute& attribute : attributes()) {
        // Each callback captures its own copy of the attribute. The loop variable refers into the
        // loaded list, which the next load replaces, so capturing it by reference would leave the
        // callback dangling.
        auto* card = new VariantAttributeCard(
            attribute,
            {.addValue = [this, attribute] { guarded(this, [&] { addValue(attribute); }); },
             .rename = [this, attribute] { guarded(this, [&] { renameAttribute(attribute); }); },
             .remove = [this, attribute] { guarded(this, [&] { deleteAttribute(attribute); }); },
             .renameValue =
                 [this](const VariantValue& value) { guarded(this, [&] { renameValue(value); }); },
             .deleteValue =
                 [this](const VariantValue& value) {
                     guarded(this, [&] { deleteValue(value); });
                 }});
        cards_ << card;
        cardsColumn_->addWidget(card);
    }
}

// Compares the whole name, case included: "talla" does not find "Talla". The first match wins.
VariantAttributeCard* VariantsPage::cardOf(const QString& name) const {
    for (VariantAttributeCard* card : cards_)
        if (card->attribute().name == name)
            return card;
    return nullptr;
}

// The parameter hides the inherited function of the same name, hence the qualified call. The
// changes passed in capture ids and texts by value, so they don't depend on the caller's locals
// once handed over.
void VariantsPage::save(std::function<void(AppDb&)> change, const QString& done) {
    NamedListPage::change(std::move(change), done, {.taken = [this](const QString& refusal) {
                              AppToast::error(this, refusal);
                          }});
}

// The one-field dialog of the page: Enter does not save, only "Guardar".
std::optional<QString> VariantsPage::askText(const QString& title, const QString& subtitle,
                                             const QString& label, const QString& hint,
                                             const QString& initial) {
    // The noun in the dialog's messages follows from the label: "Valor *" gives "el valor", and
    // anything else, such as "Nombre *", gives "el nombre". Rewording a label at a call site can
    // therefore change it.
    const bool value = label.startsWith(QStringLiteral("Valor"));
    return askedName({.icon = kTagIcon,
                      .title = title,
                      .subtitle = subtitle,
                      .label = label,
                      .hint = hint,
                      .initial = initial,
                      .what = value ? QStringLiteral("el valor") : QStringLiteral("el nombre"),
                      .enterSaves = false,
                      .width = kDialogWidth});
}

void VariantsPage::newAttribute() {
    const std::optional<QString> name = askText(
        QStringLiteral("Nuevo atributo"), QStringLiteral("Ej. Talla, Color, Sabor, Presentación"),
        QStringLiteral("Nombre *"), QStringLiteral("Ej. Material"));
    // An empty optional means that no name was given, so nothing is saved and no toast appears.
    // The other actions stop in the same way.
    if (!name)
        return;
    save([name = *name](AppDb& db) { VariantCatalogRepository(&db).createAttribute(name); },
         QStringLiteral("Atributo ") + quoted(*name) + QStringLiteral(" creado"));
}

void VariantsPage::addValue(VariantAttribute attribute) {
    // Only the example in the hint depends on the attribute: the exact name "Talla" suggests a
    // size, and every other name a colour.
    const std::optional<QString> value =
        askText(QStringLiteral("Nuevo valor de ") + attribute.name,
                QStringLiteral("Se podrá elegir al crear variantes."), QStringLiteral("Valor *"),
                attribute.name == QStringLiteral("Talla") ? QStringLiteral("Ej. XXL")
                                                          : QStringLiteral("Ej. Morado"));
    if (!value)
        return;
    // A value the attribute already has is skipped; the toast says it is there all the same.
    save([id = attribute.id,
          value = *value](AppDb& db) { VariantCatalogRepository(&db).addValue(id, value); },
         quoted(*value) + QStringLiteral(" agregado a ") + attribute.name);
}

// The field starts with the current name, so no hint is given. The row is found by id, since the
// name is the very thing that changes.
void VariantsPage::renameAttribute(VariantAttribute attribute) {
    const std::optional<QString> name = askText(
        QStringLiteral("Renombrar atributo"), QStringLiteral("Se aplica a todos sus valores."),
        QStringLiteral("Nombre *"), QString(), attribute.name);
    if (!name)
        return;
    save([id = attribute.id,
          name = *name](AppDb& db) { VariantCatalogRepository(&db).renameAttribute(id, name); },
         QStringLiteral("Atributo actualizado"));
}

// The count comes from the copy the card was built with, so an attribute loaded with 3 values asks
// about 3. No usage query runs here, unlike in deleteValue.
void VariantsPage::deleteAttribute(VariantAttribute attribute) {
    if (!confirmed(QStringLiteral("¿Eliminar ") + quoted(attribute.name) +
                   QStringLiteral(" y sus ") + QString::number(attribute.values.size()) +
                   QStringLiteral(" valor(es)?")))
        return;
    save([id = attribute.id](AppDb& db) { VariantCatalogRepository(&db).deleteAttribute(id); },
         QStringLiteral("Atributo eliminado"));
}

// Only the catalogue row with this id is renamed, as the dialog's subtitle tells the user.
void VariantsPage::renameValue(VariantValue value) {
    const std::optional<QString> renamed =
        askText(QStringLiteral("Renombrar valor"), QStringLiteral("Cambia solo en el catálogo."),
                QStringLiteral("Valor *"), QString(), value.value);
    if (!renamed)
        return;
    save([id = value.id, renamed = *renamed](
             AppDb& db) { VariantCatalogRepository(&db).renameValue(id, renamed); },
         QStringLiteral("Valor actualizado"));
}

// Works in two steps: a database job counts the variants that use the value, and its result
// decides what follows. With 0 the user is asked to confirm; with 3 a toast gives that number and
// nothing is deleted. If the count fails, the value stays too.
void VariantsPage::deleteValue(VariantValue value) {
    runDatabaseJob<qint64>(
        this,
        [text = value.value](AppDb& db, TaskProgress&) {
            // Usage is looked up by the value's text, whereas the deletion itself goes by id.
            return VariantCatalogRepository(&db).usageOfValue(text);
        },
        [this, value](qint64 variants) {
            if (variants < 1) {
                guarded(this, [&] { confirmedDeleteValue(value); });
                return;
            }
            AppToast::error(this, QString::number(variants) +
                                      QStringLiteral(" variante(s) de productos usan ") +
                                      quoted(value.value) + QStringLiteral(". Cambialas primero."));
        },
        [this](const QString& sentence) {
            AppToast::error(this, QStringLiteral("No se pudo guardar: ") + sentence);
        });
}

// Does not check usage itself, so it must be reached through deleteValue, once the count has come
// back as 0.
void VariantsPage::confirmedDeleteValue(VariantValue value) {
    if (!confirmed(QStringLiteral("¿Eliminar ") + quoted(value.value) + QStringLiteral("?")))
        return;
    save([id = value.id](AppDb& db) { VariantCatalogRepository(&db).deleteValue(id); },
         QStringLiteral("Valor eliminado"));
}
