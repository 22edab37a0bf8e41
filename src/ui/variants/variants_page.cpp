#include "ui/variants/variants_page.h"

#include "data/catalogue/variant_catalog_repository.h"
#include "data/company/database_task.h"
#include "db/app_exec.h"
#include "ui/shared/actions/guarded.h"
#include "ui/shared/actions/list_change.h"
#include "ui/shared/actions/module_refresh.h"
#include "ui/shared/buttons/app_primary_button.h"
#include "ui/shared/dialogs/confirm_dialogs.h"
#include "ui/shared/dialogs/list_name_dialog.h"
#include "ui/shared/feedback/app_toast.h"
#include "ui/shared/feedback/first_load_switch.h"
#include "ui/shared/layout/app_box.h"
#include "ui/shared/layout/app_card_grid.h"
#include "ui/shared/layout/app_empty_state.h"
#include "ui/shared/layout/app_notice_box.h"
#include "ui/shared/layout/app_page_header.h"
#include "ui/shared/layout/app_scroller.h"
#include "ui/shared/layout/app_stat_card.h"
#include "ui/variants/variant_attribute_card.h"

#include <QPointer>
#include <QVBoxLayout>

namespace {

constexpr int kMargin = 24;
constexpr int kGap = 16;
constexpr int kTilesInOneRowAbove = 820;
constexpr int kDialogWidth = 440;
const QString kTagIcon = QStringLiteral("sell");

QString quoted(const QString& text) {
    return QStringLiteral("\"") + text + QStringLiteral("\"");
}

// The one-field dialog of the page: Enter does not save, only "Guardar".
std::optional<QString> askText(QWidget* context, const QString& title, const QString& subtitle,
                               const QString& label, const QString& hint,
                               const QString& initial = {}) {
    const bool value = label.startsWith(QStringLiteral("Valor"));
    return askListName(context, {.icon = kTagIcon,
                                 .title = title,
                                 .subtitle = subtitle,
                                 .label = label,
                                 .hint = hint,
                                 .initial = initial,
                                 .what = value ? QStringLiteral("el valor")
                                               : QStringLiteral("el nombre"),
                                 .enterSaves = false,
                                 .width = kDialogWidth});
}

}  // namespace

VariantsPage::VariantsPage(QWidget* parent) : QWidget(parent), loads_(new DatabaseTaskLine(this)) {
    QVBoxLayout* column = nullptr;
    auto* scroller = AppScroller::verticalPage(kMargin, kGap, column);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(scroller);

    newButton_ = new AppPrimaryButton(QStringLiteral("add"), QStringLiteral("Nuevo atributo"),
                                      [this] { guarded(this, [this] { newAttribute(); }); });
    column->addWidget(new AppPageHeader(
        kTagIcon, QStringLiteral("Variantes"),
        QStringLiteral("Tallas, colores y demás, para no escribirlos a mano en cada producto."),
        {newButton_}));
    tiles_ = new AppCardGrid(AppCardGrid::allInOneRowAbove(kTilesInOneRowAbove));
    column->addWidget(tiles_);
    rebuildTiles();

    auto* content = new QWidget;
    cardsColumn_ = new QVBoxLayout(content);
    cardsColumn_->setContentsMargins(0, 0, 0, 0);
    cardsColumn_->setSpacing(kGap);
    emptyCard_ = emptyStateCard();
    cardsColumn_->addWidget(emptyCard_);
    firstLoad_ = new FirstLoadSwitch(*loads_, content);
    column->addWidget(firstLoad_);
    column->addWidget(new AppNoticeBox(
        QStringLiteral("lightbulb"), QString(),
        QStringLiteral("Al crear un producto podés elegir estos valores y hasta generar todas las "
                       "combinaciones de una vez (ej. 3 tallas × 2 colores = 6 variantes, cada "
                       "una con su código, precio y existencia)."),
        AppColorRole::warning));
    column->addStretch();

    refresh_ = new ModuleRefresh(this, kModuleLabel, [this] { load(); });
    load();
}

VariantsPage::Loaded VariantsPage::read(AppDb& db) {
    return VariantCatalogRepository(&db).all();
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

bool VariantsPage::loading() const {
    return firstLoad_->loading();
}

bool VariantsPage::settled() const {
    return !loads_->busy();
}

void VariantsPage::load() {
    loads_->run<Loaded>([](AppDb& db, TaskProgress&) { return read(db); },
                        [this](Loaded loaded) { guarded(this, [&] { take(std::move(loaded)); }); },
                        [this](const QString& sentence) {
                            AppToast::error(this, QStringLiteral("No se pudo cargar: ") + sentence);
                        });
}

void VariantsPage::take(Loaded loaded) {
    attributes_ = std::move(loaded);
    firstLoad_->showContent();
    rebuildTiles();
    rebuildCards();
}

void VariantsPage::rebuildTiles() {
    qsizetype values = 0;
    for (const VariantAttribute& attribute : attributes_)
        values += attribute.values.size();
    tiles_->setCards({
        new AppStatCard(QStringLiteral("style"), QStringLiteral("Atributos"),
                        QString::number(attributes_.size()), QStringLiteral("Talla, Color, Sabor…"),
                        AppColorRole::accent),
        new AppStatCard(QStringLiteral("checklist"), QStringLiteral("Valores registrados"),
                        QString::number(values), QStringLiteral("Opciones para elegir"),
                        AppColorRole::teal),
    });
}

void VariantsPage::rebuildCards() {
    for (VariantAttributeCard* card : std::as_const(cards_)) {
        card->hide();
        card->deleteLater();
    }
    cards_.clear();
    emptyCard_->setVisible(attributes_.isEmpty());
    for (const VariantAttribute& attribute : std::as_const(attributes_)) {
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

VariantAttributeCard* VariantsPage::cardOf(const QString& name) const {
    for (VariantAttributeCard* card : cards_)
        if (card->attribute().name == name)
            return card;
    return nullptr;
}

void VariantsPage::save(std::function<void(AppDb&)> change, const QString& done) {
    runListChange(this,
                  {.apply = std::move(change),
                   .onDone =
                       [this, done] {
                           load();
                           AppToast::success(this, done);
                       },
                   .onTaken = [this](const QString& refusal) { AppToast::error(this, refusal); },
                   .onFailed = {}});
}

void VariantsPage::newAttribute() {
    const QPointer<VariantsPage> alive(this);
    const std::optional<QString> name =
        askText(this, QStringLiteral("Nuevo atributo"),
                QStringLiteral("Ej. Talla, Color, Sabor, Presentación"), QStringLiteral("Nombre *"),
                QStringLiteral("Ej. Material"));
    if (!alive || !name)
        return;
    save([name = *name](AppDb& db) { VariantCatalogRepository(&db).createAttribute(name); },
         QStringLiteral("Atributo ") + quoted(*name) + QStringLiteral(" creado"));
}

void VariantsPage::addValue(VariantAttribute attribute) {
    const QPointer<VariantsPage> alive(this);
    const std::optional<QString> value =
        askText(this, QStringLiteral("Nuevo valor de ") + attribute.name,
                QStringLiteral("Se podrá elegir al crear variantes."), QStringLiteral("Valor *"),
                attribute.name == QStringLiteral("Talla") ? QStringLiteral("Ej. XXL")
                                                          : QStringLiteral("Ej. Morado"));
    if (!alive || !value)
        return;
    // A value the attribute already has is skipped; the toast says it is there all the same.
    save([id = attribute.id,
          value = *value](AppDb& db) { VariantCatalogRepository(&db).addValue(id, value); },
         quoted(*value) + QStringLiteral(" agregado a ") + attribute.name);
}

void VariantsPage::renameAttribute(VariantAttribute attribute) {
    const QPointer<VariantsPage> alive(this);
    const std::optional<QString> name =
        askText(this, QStringLiteral("Renombrar atributo"),
                QStringLiteral("Se aplica a todos sus valores."), QStringLiteral("Nombre *"),
                QString(), attribute.name);
    if (!alive || !name)
        return;
    save([id = attribute.id,
          name = *name](AppDb& db) { VariantCatalogRepository(&db).renameAttribute(id, name); },
         QStringLiteral("Atributo actualizado"));
}

void VariantsPage::deleteAttribute(VariantAttribute attribute) {
    const QPointer<VariantsPage> alive(this);
    const std::optional<bool> sure = confirmDialog(
        this, QStringLiteral("¿Eliminar ") + quoted(attribute.name) + QStringLiteral(" y sus ") +
                  QString::number(attribute.values.size()) + QStringLiteral(" valor(es)?"));
    if (!alive || !sure.value_or(false))
        return;
    save([id = attribute.id](AppDb& db) { VariantCatalogRepository(&db).deleteAttribute(id); },
         QStringLiteral("Atributo eliminado"));
}

void VariantsPage::renameValue(VariantValue value) {
    const QPointer<VariantsPage> alive(this);
    const std::optional<QString> renamed = askText(
        this, QStringLiteral("Renombrar valor"), QStringLiteral("Cambia solo en el catálogo."),
        QStringLiteral("Valor *"), QString(), value.value);
    if (!alive || !renamed)
        return;
    save([id = value.id, renamed = *renamed](
             AppDb& db) { VariantCatalogRepository(&db).renameValue(id, renamed); },
         QStringLiteral("Valor actualizado"));
}

void VariantsPage::deleteValue(VariantValue value) {
    runDatabaseJob<qint64>(
        this,
        [text = value.value](AppDb& db, TaskProgress&) {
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

void VariantsPage::confirmedDeleteValue(VariantValue value) {
    const QPointer<VariantsPage> alive(this);
    const std::optional<bool> sure = confirmDialog(
        this, QStringLiteral("¿Eliminar ") + quoted(value.value) + QStringLiteral("?"));
    if (!alive || !sure.value_or(false))
        return;
    save([id = value.id](AppDb& db) { VariantCatalogRepository(&db).deleteValue(id); },
         QStringLiteral("Valor eliminado"));
}
