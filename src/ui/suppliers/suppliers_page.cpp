/*
 * Lists the suppliers with their purchases and balances, and sums up what is owed to them. load()
 * takes the search text, read() collects the rows and the stats from the database, and take()
 * hands them to the list, the figures and the count label. The stats stay in loaded_ apart from
 * the rows, and the cells, the figures and the check before a removal look them up there. They are
 * therefore as recent as the last load.
 */
#include "ui/suppliers/suppliers_page.h"

#include "core/money.h"
#include "db/app_exec.h"
#include "ui/shared/actions/background_task.h"
#include "ui/shared/actions/guarded.h"
#include "ui/shared/inputs/app_search_field.h"
#include "ui/shared/layout/app_card_grid.h"
#include "ui/shared/layout/app_empty_state.h"
#include "ui/shared/layout/app_stat_card.h"
#include "ui/shared/lists/app_data_list.h"
#include "ui/shared/text/app_label.h"
#include "ui/suppliers/supplier_form.h"

namespace {

constexpr int kFiguresInARowAbove = 820;
constexpr double kPositionWidth = 34;

// Has to stand above kTexts, which copies it: globals in one file are initialised from top to
// bottom.
const QString kTruckIcon = QStringLiteral("local_shipping");

const PartyPageFrame::Texts kTexts{
    .moduleLabel = SuppliersPage::kModuleLabel,
    .icon = kTruckIcon,
    .subtitle = QStringLiteral("A quién le comprás la mercadería y cuánto le debés."),
    .addIcon = QStringLiteral("add"),
    .addLabel = QStringLiteral("Nuevo proveedor"),
    .searchHint = QStringLiteral("Buscar por nombre, empresa, teléfono o RTN..."),
    .noun = QStringLiteral("Proveedor")};

QString orDash(const QString& text) {
    return text.isEmpty() ? QStringLiteral("—") : text;
}

// Text for the badge beside the name: "ana" gives "A", and an empty name gives a question mark.
QString initialOf(const QString& name) {
    return name.isEmpty() ? QStringLiteral("?") : name.left(1).toUpper();
}

}  // namespace

SuppliersPage::SuppliersPage(QWidget* parent) : PartyPage(kTexts, parent) {
    build(columns(), {.figuresPerRow = AppCardGrid::allInOneRowAbove(kFiguresInARowAbove)});
    list()->setEmpty(new AppEmptyState(
        kTruckIcon, QStringLiteral("No hay proveedores"),
        QStringLiteral("Registrá a quién le comprás para poder ligar las compras y llevar las "
                       "cuentas por pagar.")));
    // The first read starts last, when the columns and the empty state are already in place.
    load();
}

// Most cells need only their row. The purchases and balance cells capture the page, because those
// numbers are not in the row but in loaded_.stats.
QList<AppColumn<SupplierListRow>> SuppliersPage::columns() {
    auto position = positionColumn<SupplierListRow>();
    position.width = kPositionWidth;
    return {
        position,
        {.header = QStringLiteral("Proveedor"),
         .cell =
             [](const SupplierListRow& row) {
                 const Supplier& s = row.supplier;
                 return AppCell{.text = s.name,
                                .bold = true,
                                .subtitle = s.company,
                                .badge = initialOf(s.name)};
             },
         .flex = 4,
         .cardTitle = true},
        {.header = QStringLiteral("Contacto"),
         .cell =
             [](const SupplierListRow& row) {
                 return AppCell{.text = orDash(row.supplier.phone)};
             }},
        {.header = QStringLiteral("RTN"),
         .cell =
             [](const SupplierListRow& row) { return AppCell{.text = orDash(row.supplier.rtn)}; }},
        {.header = QStringLiteral("Compras"),
         .cell =
             [this](const SupplierListRow& row) {
                 return AppCell{.text = QString::number(statsOf(row.supplier).purchases)};
             },
         .flex = 2,
         .rightAligned = true},
        {.header = QStringLiteral("Saldo"),
         .cell =
             [this](const SupplierListRow& row) {
                 const double balance = statsOf(row.supplier).balance;
                 // A balance that isDebt() turns down is never printed as an amount; the cell says
                 // "Al día" instead.
                 if (isDebt(balance))
                     return AppCell{.text = Money::format(balance),
                                    .ink = AppColorRole::warning,
                                    .pill = true,
                                    .icon = QStringLiteral("schedule")};
                 return AppCell{.text = QStringLiteral("Al día"), .ink = AppColorRole::muted};
             },
         .rightAligned = true},
    };
}

// The search is part of the database read, so an edit loads again instead of filtering the rows at
// hand.
void SuppliersPage::searchEdited() {
    load();
}

// A supplier without an id and one without an entry in the stats both yield default stats, so
// callers need no check of their own.
SupplierStats SuppliersPage::statsOf(const Supplier& supplier) const {
    return supplier.id ? loaded_.stats.value(*supplier.id) : SupplierStats{};
}

// Works from its arguments alone, without the page, since load() calls it from a lambda that
// doesn't capture `this`.
SuppliersPage::Loaded SuppliersPage::read(AppDb& db, const QString& search) {
    const SupplierRepository repository(&db);
    Loaded loaded;
    const QList<Supplier> suppliers = repository.all(search);
    loaded.rows.reserve(suppliers.size());
    // The position is the size before the append plus one, so the first row gets 1 and the third
    // gets 3. It numbers the rows found by this search and is not a lasting number of the
    // supplier.
    for (const Supplier& supplier : suppliers)
        loaded.rows.append({static_cast<int>(loaded.rows.size()) + 1, supplier});
    // Read without the search text, so the debt totals don't narrow as someone types, while the
    // number of rows does.
    loaded.stats = repository.stats();
    return loaded;
}

void SuppliersPage::load() {
    // The text is copied before the read starts, so the reading lambda touches neither the page
    // nor its search field.
    const QString typed = search()->text();
    readAndTake<Loaded>([typed](AppDb& db) { return read(db, typed); },
                        [this](Loaded loaded) { take(std::move(loaded)); });
}

void SuppliersPage::take(Loaded loaded) {
    // The list gets its rows before `loaded` is moved from on the next line; after that, only
    // loaded_ may be read.
    list()->setRows(loaded.rows);
    replaceFreeingOnWorker(loaded_, std::move(loaded));
    showContent();
    // Has to come after loaded_ is replaced, because the figures are computed from it.
    rebuildFigures();
    const qsizetype shown = loaded_.rows.size();
    // One row reads "1 proveedor" and two read "2 proveedores"; with none the label is hidden.
    countLabel()->setText(QString::number(shown) + (shown == 1 ? QStringLiteral(" proveedor")
                                                               : QStringLiteral(" proveedores")));
    countLabel()->setVisible(shown > 0);
}

void SuppliersPage::rebuildFigures() {
    // The member pointer tells debtsOf() which field holds the balance. The result carries the
    // amount owed and the number of suppliers it is owed to, and each decides the wording and
    // colour of its own card.
    const Debts debts = debtsOf(loaded_.stats, &SupplierStats::balance);
    figures()->setCards({
        new AppStatCard(kTruckIcon, QStringLiteral("Proveedores"),
                        QString::number(loaded_.rows.size()), QStringLiteral("Registrados"),
                        AppColorRole::accent),
        new AppStatCard(
            QStringLiteral("account_balance_wallet"), QStringLiteral("Total por pagar"),
            Money::format(debts.owed),
            debts.owed > 0 ? QStringLiteral("Saldo pendiente") : QStringLiteral("Todo al día"),
            debts.owed > 0 ? AppColorRole::warning : AppColorRole::teal),
        new AppStatCard(
            QStringLiteral("pending_actions"), QStringLiteral("Con saldo pendiente"),
            QString::number(debts.owing),
            debts.owing > 0 ? QStringLiteral("Les debés") : QStringLiteral("Nadie pendiente"),
            debts.owing > 0 ? AppColorRole::danger : AppColorRole::teal),
    });
}

// Without a supplier the form creates a new one. An empty result means it was closed without
// saving.
std::optional<Supplier> SuppliersPage::ask(const std::optional<Supplier>& supplier) {
    return SupplierForm::ask(this, supplier);
}

// An empty result lets the removal go ahead. A supplier with 3 purchases is refused with a
// sentence that names the 3, because those purchases would lose their supplier. The count comes
// from loaded_, not from a new query.
std::optional<SuppliersPage::Refusal> SuppliersPage::removalRefusal(
    const Supplier& supplier) const {
    const int purchases = statsOf(supplier).purchases;
    if (purchases <= 0)
        return std::nullopt;
    return Refusal{.sentence = QStringLiteral("Tiene ") + QString::number(purchases) +
                               QStringLiteral(" compra(s) registradas. Borrarlo dejaría esas "
                                              "compras sin proveedor."),
                   .title = QStringLiteral("No se puede eliminar")};
}

void SuppliersPage::removeConfirmed(const Supplier& supplier) {
    // The supplier must have an id, as reading an empty optional is undefined. The lambda gets a
    // copy of the number and so doesn't depend on the supplier passed in.
    const qint64 id = *supplier.id;
    // removed() runs only if guarded() returns true; otherwise the page is not told of a removal.
    if (guarded(
            this, [id] { SupplierRepository().remove(id); },
            QStringLiteral("No se pudo eliminar: ")))
        removed();
}
