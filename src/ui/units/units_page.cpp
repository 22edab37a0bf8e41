/*
 * Shows the units of measure in a searchable table and runs their creation, editing and deletion.
 * The constructor builds the search field, the list and the footer and then starts the page;
 * showLoaded() turns the loaded units and the current search text into rows. edit() and remove()
 * check what they can on the page and hand the database work to change() as a function. Product
 * counts are looked up by unit name, both for the table and for the check before a deletion.
 */
#include "ui/units/units_page.h"

#include "core/quoted.h"
#include "data/catalogue/unit_repository.h"
#include "ui/shared/feedback/app_toast.h"
#include "ui/shared/inputs/app_search_field.h"
#include "ui/shared/layout/app_empty_state.h"
#include "ui/shared/layout/list_card.h"
#include "ui/shared/lists/app_data_list.h"
#include "ui/shared/lists/edit_delete_rows.h"
#include "ui/shared/text/app_label.h"
#include "ui/units/unit_edit_dialog.h"

#include <QPointer>

namespace {

const QString kUnitIcon = QStringLiteral("straighten");
const QString kSaveFailed = QStringLiteral("No se pudo guardar (¿nombre repetido?)");

// What the search finds: the units whose name or abbreviation holds the text.
QList<UnitListRow> rowsFound(const NamedListLoaded<Unit>& loaded, const QString& searched) {
    // An empty search, or one made of blanks, keeps every unit. Both sides are lowercased, so "LI"
    // finds Libra as well as Litro.
    const QString text = searched.trimmed().toLower();
    QList<UnitListRow> rows;
    for (const Unit& unit : loaded.entries) {
        if (!text.isEmpty() && !unit.name.toLower().contains(text) &&
            !unit.abbr.toLower().contains(text))
            continue;
        // The position counts the rows kept so far, not the place in the full list: when the
        // search drops the first unit, the second becomes number 1. A name without a count gives
        // 0, which the table shows as "Sin usar".
        rows.append({static_cast<int>(rows.size()) + 1, unit, loaded.counts.value(unit.name)});
    }
    return rows;
}

}  // namespace

UnitsPage::UnitsPage(QWidget* parent)
    : CountedListPage(
          {.moduleLabel = kModuleLabel,
           .icon = kUnitIcon,
           .title = QStringLiteral("Unidades de medida"),
           .subtitle = QStringLiteral("Definí las unidades con las que vendés tus productos."),
           .addText = QStringLiteral("Nueva unidad")},
          [this] { edit(std::nullopt); }, parent) {
    // The callback ignores the text it is given, because showLoaded() reads the field itself.
    search_ =
        new AppSearchField(QStringLiteral("Buscar unidad..."), [this](const QString&) { load(); });
    addToColumn(search_);
    addContent({buildContent()});
    // This comes last because showLoaded() uses search_, list_ and footer_ without testing them
    // for null, so all three must exist before anything loaded is shown.
    start({search_});
}

QWidget* UnitsPage::buildContent() {
    // list_ is null until this call, and the card below takes the pointer as it is at that moment.
    buildList();
    footer_ = new AppLabel(QString(), {13, 500, AppColorRole::muted});
    return new ListCard({list_, footer_});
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
    setEditDeleteRows<UnitListRow>(
        list_, this, {QStringLiteral("Editar"), [this](const UnitListRow& row) { edit(row.unit); }},
        {QStringLiteral("Eliminar"), [this](const UnitListRow& row) { remove(row.unit); }},
        RowTap::edits);
    list_->setActionsHeader(QStringLiteral("Acciones"));
    noUnits_ = new AppEmptyState(kUnitIcon, QStringLiteral("No hay unidades"),
                                 QStringLiteral("Creá la primera con \"Nueva unidad\"."));
    list_->setEmpty(noUnits_);
}

void UnitsPage::showLoaded() {
    QList<UnitListRow> rows = rowsFound(loaded(), search_->text());
    // The count has to be taken before the rows are moved into the list. One row reads "1 unidad"
    // and three read "3 unidades"; with none the footer is hidden.
    const auto shown = rows.size();
    footer_->setText(QString::number(shown) +
                     (shown == 1 ? QStringLiteral(" unidad") : QStringLiteral(" unidades")));
    footer_->setVisible(shown > 0);
    list_->setRows(std::move(rows));
}

void UnitsPage::edit(const std::optional<Unit>& existing) {
    // The page can be destroyed while the dialog is open, so the pointer is tested before any
    // member is used again.
    const QPointer<UnitsPage> alive(this);
    const std::optional<Unit> typed = UnitEditDialog::ask(this, existing);
    if (!alive || !typed)
        return;
    const QString name = typed->name.trimmed();
    const QString abbr = typed->abbr.trimmed();
    if (name.isEmpty())
        return;
    const NamedListRefusals refusals{.failed = saysError(kSaveFailed)};
    if (!existing) {
        change([name, abbr](AppDb& db) { UnitRepository(&db).create(name, abbr); },
               QStringLiteral("Unidad ") + quoted(name) + QStringLiteral(" creada"), refusals);
        return;
    }
    // The function holds its own copies of the unit and the trimmed texts, so it does not depend
    // on the locals of this call when it runs.
    change(
        [unit = *existing, name, abbr](AppDb& db) { UnitRepository(&db).update(unit, name, abbr); },
        QStringLiteral("Unidad actualizada"), refusals);
}

void UnitsPage::remove(const Unit& unit) {
    const qint64 usage = usageOf(unit.name);
    // A unit in use is turned away before the question is asked: with a usage of 2 the user sees
    // the count in the message and no confirmation.
    if (usage > 0) {
        AppToast::error(this, QStringLiteral("No se puede borrar: ") + QString::number(usage) +
                                  QStringLiteral(" producto(s) usan ") + quoted(unit.name) +
                                  QStringLiteral(". Cambiales la unidad primero."));
        return;
    }
    // The id is optional, and reading it below is valid only after this test; a unit without one
    // is left alone even when the user confirms.
    if (!confirmed(QStringLiteral("¿Eliminar la unidad ") + quoted(unit.name) +
                   QStringLiteral("?")) ||
        !unit.id)
        return;
    change([id = *unit.id](AppDb& db) { UnitRepository(&db).remove(id); },
           QStringLiteral("Unidad eliminada"));
}
