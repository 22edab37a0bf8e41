#include "ui/suppliers/suppliers_page.h"

#include "auth/auth_service.h"
#include "core/money.h"
#include "data/company/database_task.h"
#include "data/people/supplier_repository.h"
#include "db/app_exec.h"
#include "ui/shared/actions/background_task.h"
#include "ui/shared/actions/guarded.h"
#include "ui/shared/actions/module_refresh.h"
#include "ui/shared/buttons/app_primary_button.h"
#include "ui/shared/dialogs/confirm_dialogs.h"
#include "ui/shared/feedback/app_toast.h"
#include "ui/shared/feedback/first_load_switch.h"
#include "ui/shared/inputs/app_search_field.h"
#include "ui/shared/layout/app_box.h"
#include "ui/shared/layout/app_card_grid.h"
#include "ui/shared/layout/app_empty_state.h"
#include "ui/shared/layout/app_page_header.h"
#include "ui/shared/layout/app_scroller.h"
#include "ui/shared/layout/app_stat_card.h"
#include "ui/shared/lists/app_data_list.h"
#include "ui/shared/text/app_label.h"
#include "ui/suppliers/supplier_form.h"

#include <QPointer>
#include <QVBoxLayout>

namespace {

constexpr int kMargin = 24;
constexpr int kGap = 16;
constexpr int kFiguresInARowAbove = 820;
constexpr double kPositionWidth = 34;
// What is left of a balance below this is rounding, not a debt.
constexpr double kOwedAbove = 0.009;

const QString kTruckIcon = QStringLiteral("local_shipping");

QString orDash(const QString& text) {
    return text.isEmpty() ? QStringLiteral("—") : text;
}

QString initialOf(const QString& name) {
    return name.isEmpty() ? QStringLiteral("?") : name.left(1).toUpper();
}

}  // namespace

SuppliersPage::SuppliersPage(QWidget* parent)
    : QWidget(parent), loads_(new DatabaseTaskLine(this)) {
    QVBoxLayout* column = nullptr;
    auto* scroller = AppScroller::verticalPage(kMargin, kGap, column);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(scroller);

    addButton_ =
        new AppPrimaryButton(QStringLiteral("add"), QStringLiteral("Nuevo proveedor"),
                             [this] { guarded(this, [this] { openForm(std::nullopt); }); });
    column->addWidget(new AppPageHeader(
        kTruckIcon, QStringLiteral("Proveedores"),
        QStringLiteral("A quién le comprás la mercadería y cuánto le debés."), {addButton_}));
    search_ = new AppSearchField(QStringLiteral("Buscar por nombre, empresa, teléfono o RTN..."),
                                 [this](const QString&) { load(); });
    column->addWidget(search_);
    firstLoad_ = new FirstLoadSwitch(*loads_, buildContent());
    column->addWidget(firstLoad_);
    column->addStretch();

    refresh_ = new ModuleRefresh(this, kModuleLabel, [this] { load(); }, {search_});
    load();
}

QWidget* SuppliersPage::buildContent() {
    auto* content = new QWidget;
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(kGap);
    figures_ = new AppCardGrid(AppCardGrid::allInOneRowAbove(kFiguresInARowAbove));
    layout->addWidget(figures_);
    layout->addWidget(listCard());
    return content;
}

QWidget* SuppliersPage::listCard() {
    auto* card = new AppBox;
    auto* layout = new QVBoxLayout(card);
    layout->setContentsMargins(20, 18, 20, 18);
    layout->setSpacing(12);
    buildList();
    layout->addWidget(list_);
    count_ = new AppLabel(QString(), {13, 400, AppColorRole::muted});
    layout->addWidget(count_);
    return card;
}

void SuppliersPage::buildList() {
    auto position = positionColumn<SupplierListRow>();
    position.width = kPositionWidth;
    list_ = new AppDataList<SupplierListRow>({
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
                 if (balance > kOwedAbove)
                     return AppCell{.text = Money::format(balance),
                                    .ink = AppColorRole::warning,
                                    .pill = true,
                                    .icon = QStringLiteral("schedule")};
                 return AppCell{.text = QStringLiteral("Al día"), .ink = AppColorRole::muted};
             },
         .rightAligned = true},
    });
    list_->setActions([this](const SupplierListRow& row) { return actionsFor(row.supplier); });
    list_->setOnTap([this](const SupplierListRow& row) {
        const Supplier supplier = row.supplier;
        guarded(this, [&] { openForm(supplier); });
    });
    list_->setEmpty(new AppEmptyState(
        kTruckIcon, QStringLiteral("No hay proveedores"),
        QStringLiteral("Registrá a quién le comprás para poder ligar las compras y llevar las "
                       "cuentas por pagar.")));
}

QList<AppListAction> SuppliersPage::actionsFor(const Supplier& supplier) {
    QList<AppListAction> actions{
        {QStringLiteral("edit"), QStringLiteral("Editar"), AppColorRole::accent,
         [this, supplier] { guarded(this, [&] { openForm(supplier); }); }}};
    if (AuthService::instance().isAdmin())
        actions.append({QStringLiteral("delete"), QStringLiteral("Eliminar"), AppColorRole::danger,
                        [this, supplier] { guarded(this, [&] { remove(supplier); }); }});
    return actions;
}

SupplierStats SuppliersPage::statsOf(const Supplier& supplier) const {
    return supplier.id ? loaded_.stats.value(*supplier.id) : SupplierStats{};
}

bool SuppliersPage::loading() const {
    return firstLoad_->loading();
}

bool SuppliersPage::settled() const {
    return !loads_->busy();
}

SuppliersPage::Loaded SuppliersPage::read(AppDb& db, const QString& search) {
    const SupplierRepository repository(&db);
    Loaded loaded;
    const QList<Supplier> suppliers = repository.all(search);
    loaded.rows.reserve(suppliers.size());
    for (const Supplier& supplier : suppliers)
        loaded.rows.append({static_cast<int>(loaded.rows.size()) + 1, supplier});
    loaded.stats = repository.stats();
    return loaded;
}

void SuppliersPage::load() {
    const QString search = search_->text();
    loads_->run<Loaded>([search](AppDb& db, TaskProgress&) { return read(db, search); },
                        [this](Loaded loaded) { guarded(this, [&] { take(std::move(loaded)); }); },
                        [this](const QString& sentence) {
                            AppToast::error(this, QStringLiteral("No se pudo cargar: ") + sentence);
                        });
}

void SuppliersPage::take(Loaded loaded) {
    list_->setRows(loaded.rows);
    replaceFreeingOnWorker(loaded_, std::move(loaded));
    firstLoad_->showContent();
    rebuildFigures();
    const qsizetype shown = loaded_.rows.size();
    count_->setText(QString::number(shown) +
                    (shown == 1 ? QStringLiteral(" proveedor") : QStringLiteral(" proveedores")));
    count_->setVisible(shown > 0);
}

void SuppliersPage::rebuildFigures() {
    double owed = 0;
    int pending = 0;
    for (const SupplierStats& stats : loaded_.stats) {
        owed += stats.balance;
        if (stats.balance > kOwedAbove)
            ++pending;
    }
    figures_->setCards({
        new AppStatCard(kTruckIcon, QStringLiteral("Proveedores"),
                        QString::number(loaded_.rows.size()), QStringLiteral("Registrados"),
                        AppColorRole::accent),
        new AppStatCard(
            QStringLiteral("account_balance_wallet"), QStringLiteral("Total por pagar"),
            Money::format(owed),
            owed > 0 ? QStringLiteral("Saldo pendiente") : QStringLiteral("Todo al día"),
            owed > 0 ? AppColorRole::warning : AppColorRole::teal),
        new AppStatCard(
            QStringLiteral("pending_actions"), QStringLiteral("Con saldo pendiente"),
            QString::number(pending),
            pending > 0 ? QStringLiteral("Les debés") : QStringLiteral("Nadie pendiente"),
            pending > 0 ? AppColorRole::danger : AppColorRole::teal),
    });
}

void SuppliersPage::openForm(const std::optional<Supplier>& supplier) {
    const QPointer<SuppliersPage> alive(this);
    const std::optional<Supplier> result = SupplierForm::ask(this, supplier);
    if (alive && result)
        save(*result);
}

void SuppliersPage::save(const Supplier& supplier) {
    const bool adding = !supplier.id;
    if (!guarded(
            this,
            [&] {
                const SupplierRepository repository;
                if (adding)
                    repository.create(supplier);
                else
                    repository.update(supplier);
            },
            QStringLiteral("No se pudo guardar: ")))
        return;
    AppToast::success(
        this, adding ? QStringLiteral("Proveedor \"") + supplier.name + QStringLiteral("\" creado")
                     : QStringLiteral("Proveedor actualizado"));
    load();
}

void SuppliersPage::remove(const Supplier& supplier) {
    const int purchases = statsOf(supplier).purchases;
    if (purchases > 0) {
        AppToast::error(this,
                        QStringLiteral("Tiene ") + QString::number(purchases) +
                            QStringLiteral(" compra(s) registradas. Borrarlo dejaría esas "
                                           "compras sin proveedor."),
                        QStringLiteral("No se puede eliminar"));
        return;
    }
    const QPointer<SuppliersPage> alive(this);
    const std::optional<bool> sure = confirmDialog(
        this, QStringLiteral("¿Eliminar a \"") + supplier.name + QStringLiteral("\"?"));
    if (!alive || !sure.value_or(false) || !supplier.id)
        return;
    const qint64 id = *supplier.id;
    if (!guarded(
            this, [id] { SupplierRepository().remove(id); },
            QStringLiteral("No se pudo eliminar: ")))
        return;
    AppToast::success(this, QStringLiteral("Proveedor eliminado"));
    load();
}
