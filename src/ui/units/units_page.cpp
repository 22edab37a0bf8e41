#include "ui/units/units_page.h"

#include "data/catalogue/unit_repository.h"
#include "data/company/database_task.h"
#include "db/app_exec.h"
#include "ui/shared/actions/guarded.h"
#include "ui/shared/actions/list_change.h"
#include "ui/shared/actions/module_refresh.h"
#include "ui/shared/buttons/app_primary_button.h"
#include "ui/shared/dialogs/confirm_dialogs.h"
#include "ui/shared/feedback/app_toast.h"
#include "ui/shared/feedback/first_load_switch.h"
#include "ui/shared/inputs/app_search_field.h"
#include "ui/shared/layout/app_box.h"
#include "ui/shared/layout/app_empty_state.h"
#include "ui/shared/layout/app_page_header.h"
#include "ui/shared/layout/app_scroller.h"
#include "ui/shared/lists/app_data_list.h"
#include "ui/shared/text/app_label.h"
#include "ui/units/unit_edit_dialog.h"

#include <QPointer>
#include <QVBoxLayout>

namespace {

constexpr int kMargin = 24;
constexpr int kGap = 16;

const QString kUnitIcon = QStringLiteral("straighten");
const QString kSaveFailed = QStringLiteral("No se pudo guardar (¿nombre repetido?)");

QString quoted(const QString& name) {
    return QStringLiteral("\"") + name + QStringLiteral("\"");
}

// What the search finds: the units whose name or abbreviation holds the text.
QList<UnitListRow> rowsFound(const UnitsPage::Loaded& loaded, const QString& searched) {
    const QString text = searched.trimmed().toLower();
    QList<UnitListRow> rows;
    for (const Unit& unit : loaded.units) {
        if (!text.isEmpty() && !unit.name.toLower().contains(text) &&
            !unit.abbr.toLower().contains(text))
            continue;
        rows.append({static_cast<int>(rows.size()) + 1, unit, loaded.counts.value(unit.name)});
    }
    return rows;
}

}  // namespace

UnitsPage::UnitsPage(QWidget* parent) : QWidget(parent), loads_(new DatabaseTaskLine(this)) {
    QVBoxLayout* column = nullptr;
    auto* scroller = AppScroller::verticalPage(kMargin, kGap, column);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(scroller);

    addButton_ = new AppPrimaryButton(QStringLiteral("add"), QStringLiteral("Nueva unidad"),
                                      [this] { guarded(this, [this] { edit(std::nullopt); }); });
    column->addWidget(new AppPageHeader(
        kUnitIcon, QStringLiteral("Unidades de medida"),
        QStringLiteral("Definí las unidades con las que vendés tus productos."), {addButton_}));
    search_ =
        new AppSearchField(QStringLiteral("Buscar unidad..."), [this](const QString&) { load(); });
    column->addWidget(search_);
    firstLoad_ = new FirstLoadSwitch(*loads_, buildContent());
    column->addWidget(firstLoad_);
    column->addStretch();

    refresh_ = new ModuleRefresh(this, kModuleLabel, [this] { load(); }, {search_});
    load();
}

UnitsPage::Loaded UnitsPage::read(AppDb& db) {
    const UnitRepository repository(&db);
    return {repository.all(), repository.countsByName()};
}

QWidget* UnitsPage::buildContent() {
    auto* card = new AppBox;
    auto* layout = new QVBoxLayout(card);
    layout->setContentsMargins(20, 18, 20, 18);
    layout->setSpacing(12);
    buildList();
    layout->addWidget(list_);
    footer_ = new AppLabel(QString(), {13, 500, AppColorRole::muted});
    layout->addWidget(footer_);
    return card;
}

void UnitsPage::buildList() {
    list_ = new AppDataList<UnitListRow>({
        positionColumn<UnitListRow>(),
        {.header = QStringLiteral("Unidad"),
         .cell =
             [](const UnitListRow& row) {
                 return AppCell{.text = row.unit.name, .bold = true, .icon = kUnitIcon};
             },
         .flex = 4,
         .cardTitle = true},
        {.header = QStringLiteral("Abreviatura"),
         .cell =
             [](const UnitListRow& row) {
                 if (row.unit.abbr.isEmpty())
                     return AppCell{.text = QStringLiteral("—"), .ink = AppColorRole::muted};
                 return AppCell{.text = row.unit.abbr, .ink = AppColorRole::accent, .pill = true};
             }},
        {.header = QStringLiteral("Productos"),
         .cell =
             [](const UnitListRow& row) {
                 if (row.usage == 0)
                     return AppCell{.text = QStringLiteral("Sin usar"), .ink = AppColorRole::muted};
                 return AppCell{.text = QString::number(row.usage), .bold = true};
             },
         .rightAligned = true},
    });
    list_->setActions([this](const UnitListRow& row) {
        const Unit unit = row.unit;
        return QList<AppListAction>{
            {QStringLiteral("edit"), QStringLiteral("Editar"), AppColorRole::accent,
             [this, unit] { guarded(this, [&] { edit(unit); }); }},
            {QStringLiteral("delete"), QStringLiteral("Eliminar"), AppColorRole::danger,
             [this, unit] { guarded(this, [&] { remove(unit); }); }},
        };
    });
    list_->setActionsHeader(QStringLiteral("Acciones"));
    list_->setOnTap([this](const UnitListRow& row) {
        const Unit unit = row.unit;
        guarded(this, [&] { edit(unit); });
    });
    noUnits_ = new AppEmptyState(kUnitIcon, QStringLiteral("No hay unidades"),
                                 QStringLiteral("Creá la primera con \"Nueva unidad\"."));
    list_->setEmpty(noUnits_);
}

bool UnitsPage::loading() const {
    return firstLoad_->loading();
}

bool UnitsPage::settled() const {
    return !loads_->busy();
}

void UnitsPage::load() {
    const QString searched = search_->text();
    loads_->run<Loaded>([](AppDb& db, TaskProgress&) { return read(db); },
                        [this, searched](Loaded loaded) {
                            guarded(this, [&] { take(std::move(loaded), searched); });
                        },
                        [this](const QString& sentence) {
                            AppToast::error(this, QStringLiteral("No se pudo cargar: ") + sentence);
                        });
}

void UnitsPage::take(Loaded loaded, const QString& searched) {
    QList<UnitListRow> rows = rowsFound(loaded, searched);
    counts_ = std::move(loaded.counts);
    firstLoad_->showContent();
    const auto shown = rows.size();
    footer_->setText(QString::number(shown) +
                     (shown == 1 ? QStringLiteral(" unidad") : QStringLiteral(" unidades")));
    footer_->setVisible(shown > 0);
    list_->setRows(std::move(rows));
}

void UnitsPage::edit(const std::optional<Unit>& existing) {
    const QPointer<UnitsPage> alive(this);
    const std::optional<Unit> typed = UnitEditDialog::ask(this, existing);
    if (!alive || !typed)
        return;
    const QString name = typed->name.trimmed();
    const QString abbr = typed->abbr.trimmed();
    if (name.isEmpty())
        return;
    const auto failed = [this](const QString&) { AppToast::error(this, kSaveFailed); };
    if (!existing) {
        runListChange(
            this,
            {.apply = [name, abbr](AppDb& db) { UnitRepository(&db).create(name, abbr); },
             .onDone =
                 [this, name] {
                     saved(QStringLiteral("Unidad ") + quoted(name) + QStringLiteral(" creada"));
                 },
             .onFailed = failed});
        return;
    }
    const Unit unit = *existing;
    runListChange(
        this,
        {.apply = [unit, name, abbr](AppDb& db) { UnitRepository(&db).update(unit, name, abbr); },
         .onDone = [this] { saved(QStringLiteral("Unidad actualizada")); },
         .onFailed = failed});
}

void UnitsPage::saved(const QString& toast) {
    load();
    AppToast::success(this, toast);
}

void UnitsPage::remove(const Unit& unit) {
    const qint64 usage = usageOf(unit.name);
    if (usage > 0) {
        AppToast::error(this, QStringLiteral("No se puede borrar: ") + QString::number(usage) +
                                  QStringLiteral(" producto(s) usan ") + quoted(unit.name) +
                                  QStringLiteral(". Cambiales la unidad primero."));
        return;
    }
    const QPointer<UnitsPage> alive(this);
    const std::optional<bool> sure = confirmDialog(
        this, QStringLiteral("¿Eliminar la unidad ") + quoted(unit.name) + QStringLiteral("?"));
    if (!alive || !sure.value_or(false) || !unit.id)
        return;
    const qint64 id = *unit.id;
    runListChange(this, {.apply = [id](AppDb& db) { UnitRepository(&db).remove(id); },
                         .onDone = [this] { saved(QStringLiteral("Unidad eliminada")); }});
}
