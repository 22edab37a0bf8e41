#include "ui/purchase_orders/purchase_orders_page.h"

#include "auth/auth_service.h"
#include "core/clock.h"
#include "core/money.h"
#include "core/whatsapp.h"
#include "data/catalogue/product_repository.h"
#include "data/company/database_task.h"
#include "data/finance/purchase_order_repository.h"
#include "data/models/product.h"
#include "data/people/supplier_repository.h"
#include "data/settings/business_repository.h"
#include "invoice/invoice_service.h"
#include "ui/purchase_orders/purchase_order_document.h"
#include "ui/purchase_orders/purchase_order_lines_card.h"
#include "ui/purchase_orders/purchase_order_tiles_card.h"
#include "ui/shared/actions/guarded.h"
#include "ui/shared/actions/saved_document.h"
#include "ui/shared/actions/module_refresh.h"
#include "ui/shared/buttons/app_outlined_button.h"
#include "ui/shared/buttons/app_primary_button.h"
#include "ui/shared/dialogs/app_dialogs.h"
#include "ui/shared/dialogs/app_pickers.h"
#include "ui/shared/dialogs/confirm_dialogs.h"
#include "ui/shared/dialogs/multi_item_picker.h"
#include "ui/shared/dialogs/picker_product.h"
#include "ui/shared/dialogs/serial_numbers_dialog.h"
#include "ui/shared/feedback/app_busy_bar.h"
#include "ui/shared/feedback/app_toast.h"
#include "ui/shared/feedback/first_load_switch.h"
#include "ui/shared/inputs/app_combo_box.h"
#include "ui/shared/inputs/app_input.h"
#include "ui/shared/layout/app_box.h"
#include "ui/shared/layout/app_card_title.h"
#include "ui/shared/layout/app_page_header.h"
#include "ui/shared/layout/app_scroller.h"
#include "ui/shared/layout/app_total_card.h"
#include "ui/shared/text/app_label.h"

#include <QBoxLayout>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QSet>
#include <QSignalBlocker>

namespace {

constexpr int kMargin = 24;
constexpr int kGap = 16;
constexpr int kFormShare = 3;
constexpr int kRecentShare = 2;
constexpr int kDaysAhead = 7;

enum class OrderAction { pdf, whatsapp, receive, remove };

QVBoxLayout* cardColumn(AppBox* card) {
    auto* layout = new QVBoxLayout(card);
    layout->setContentsMargins(20, 18, 20, 20);
    layout->setSpacing(12);
    return layout;
}

AppLabel* helper(const QString& text) {
    auto* label = new AppLabel(text, {12.5, 400, AppColorRole::muted});
    label->setWordWrap(true);
    return label;
}

QString subtitleOf(const PurchaseOrder& order) {
    return Money::format(order.total) + QStringLiteral("  ·  ") +
           PurchaseOrderDocument::supplierOf(order);
}

}  // namespace

PurchaseOrdersPage::PurchaseOrdersPage(QWidget* parent)
    : QWidget(parent),
      loads_(new DatabaseTaskLine(this)),
      jobs_(new DatabaseTaskLine(this)),
      receives_(new DatabaseTaskLine(this)) {
    QVBoxLayout* column = nullptr;
    auto* scroller = AppScroller::verticalPage(kMargin, kGap, column);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(scroller);

    busyBar_ = appBusyBar(*jobs_);
    column->addWidget(busyBar_, 0, Qt::AlignHCenter);
    column->addWidget(appBusyBar(*receives_), 0, Qt::AlignHCenter);
    QPushButton* add = appOutlinedButton(
        QStringLiteral("Agregar productos"), [this] { guarded(this, [this] { addItems(); }); },
        QStringLiteral("add_shopping_cart"));
    add->setObjectName(QStringLiteral("addProducts"));
    column->addWidget(new AppPageHeader(
        QStringLiteral("assignment"), QStringLiteral("Pedidos a proveedor"),
        QStringLiteral("Encargá mercadería por adelantado. Cuando llega, se convierte en compra."),
        {add}));

    linesCard_ = new PurchaseOrderLinesCard([this] { guarded(this, [this] { addItems(); }); },
                                            [this](int index) { removeItem(index); });
    tilesCard_ = new PurchaseOrderTilesCard(
        [this](const PurchaseOrder& order) { guarded(this, [&] { actions(order); }); });

    auto* form = new QWidget;
    auto* formColumn = new QVBoxLayout(form);
    formColumn->setContentsMargins(0, 0, 0, 0);
    formColumn->setSpacing(kGap);
    formColumn->addWidget(buildDetailsCard());
    formColumn->addWidget(linesCard_);
    formColumn->addWidget(buildTotalCard());

    auto* columns = new QWidget;
    columns_ = new QBoxLayout(QBoxLayout::TopToBottom, columns);
    columns_->setContentsMargins(0, 0, 0, 0);
    columns_->setSpacing(kGap);
    columns_->addWidget(form, 0, Qt::AlignTop);
    // Until the first read is back its bar stands where the tiles go.
    firstLoad_ = new FirstLoadSwitch(*loads_, tilesCard_);
    columns_->addWidget(firstLoad_, 0, Qt::AlignTop);
    column->addWidget(columns);
    column->addStretch();

    refresh_ = new ModuleRefresh(this, kModuleLabel, [this] { reload(); });
    reload();
    redraw();
}

QWidget* PurchaseOrdersPage::buildDetailsCard() {
    auto* card = new AppBox;
    card->setObjectName(QStringLiteral("orderDetails"));
    QVBoxLayout* layout = cardColumn(card);
    layout->addWidget(
        new AppCardTitle(QStringLiteral("local_shipping"), QStringLiteral("Datos del pedido")));
    supplierBox_ = new AppComboBox;
    supplierBox_->setObjectName(QStringLiteral("supplierBox"));
    connect(supplierBox_, &QComboBox::activated, this, [this](int index) {
        const QVariant id = supplierBox_->itemData(index);
        supplierId_ = id.isValid() ? std::optional<qint64>(id.toLongLong()) : std::nullopt;
    });
    layout->addWidget(appComboInput(supplierBox_, QStringLiteral("Proveedor")));
    layout->addWidget(helper(QStringLiteral("A quién le vas a encargar la mercadería")));

    layout->addWidget(new AppLabel(QStringLiteral("Fecha esperada"), {13, 600}));
    expected_ = appOutlinedButton(
        {}, [this] { guarded(this, [this] { pickExpected(); }); }, QStringLiteral("event"));
    expected_->setObjectName(QStringLiteral("expectedDate"));
    layout->addWidget(expected_, 0, Qt::AlignLeft);
    layout->addWidget(helper(QStringLiteral("Cuándo debería llegar")));
    return card;
}

QWidget* PurchaseOrdersPage::buildTotalCard() {
    totalCard_ = new AppTotalCard(QStringLiteral("Total del pedido"), QStringLiteral("save"),
                                  [this] { guarded(this, [this] { save(); }); });
    totalCard_->setObjectName(QStringLiteral("orderTotal"));
    totalLabel_ = totalCard_->totalLabel();
    totalLabel_->setObjectName(QStringLiteral("orderTotalFigure"));
    saveButton_ = totalCard_->saveButton();
    saveButton_->setObjectName(QStringLiteral("saveOrder"));
    return totalCard_;
}

bool PurchaseOrdersPage::twoColumns() const {
    return columns_->direction() == QBoxLayout::LeftToRight;
}

void PurchaseOrdersPage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    arrange();
}

void PurchaseOrdersPage::arrange() {
    const bool wide = width() > kTwoColumnsAbove;
    if (wide == twoColumns())
        return;
    columns_->setDirection(wide ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    columns_->setStretch(0, wide ? kFormShare : 0);
    columns_->setStretch(1, wide ? kRecentShare : 0);
}

PurchaseOrdersPage::Loaded PurchaseOrdersPage::read(AppDb& db) {
    return {SupplierRepository(&db).all(),
            PurchaseOrderRepository(&db).recent(PurchaseOrderTilesCard::kShown)};
}

void PurchaseOrdersPage::reload() {
    loads_->run<Loaded>([](AppDb& db, TaskProgress&) { return read(db); },
                        [this](const Loaded& loaded) { guarded(this, [&] { take(loaded); }); },
                        [this](const QString& sentence) { loadFailed(sentence); });
}

bool PurchaseOrdersPage::loading() const {
    return loads_->busy();
}

void PurchaseOrdersPage::take(const Loaded& loaded) {
    setSuppliers(loaded.suppliers);
    orders_ = loaded.orders;
    tilesCard_->setOrders(orders_);
    firstLoad_->showContent();
}

// The tiles read before stay; with none read yet the card says why instead.
void PurchaseOrdersPage::loadFailed(const QString& sentence) {
    if (firstLoad_->loading()) {
        tilesCard_->showFailure(sentence);
        firstLoad_->showContent();
    }
    AppToast::error(this, sentence, QStringLiteral("No se pudieron leer los pedidos"));
}

void PurchaseOrdersPage::setSuppliers(const QList<Supplier>& suppliers) {
    suppliers_ = suppliers;
    if (!supplier())
        supplierId_.reset();
    const QSignalBlocker quiet(supplierBox_);
    supplierBox_->clear();
    supplierBox_->addItem(PurchaseOrderDocument::kNoSupplier);
    for (const Supplier& each : suppliers_)
        supplierBox_->addItem(each.name, each.id ? QVariant(*each.id) : QVariant());
    const int index = supplierId_ ? supplierBox_->findData(QVariant(*supplierId_)) : 0;
    supplierBox_->setCurrentIndex(std::max(index, 0));
}

std::optional<Supplier> PurchaseOrdersPage::supplier() const {
    for (const Supplier& each : suppliers_) {
        if (supplierId_ && each.id == supplierId_)
            return each;
    }
    return std::nullopt;
}

double PurchaseOrdersPage::total() const {
    double sum = 0;
    for (const PurchaseOrderItem& item : items_)
        sum += item.qty * item.cost;
    return sum;
}

void PurchaseOrdersPage::redraw() {
    linesCard_->setItems(items_);
    totalCard_->show(total(), QStringLiteral("Guardar pedido"), items_.isEmpty(), saving_);
    if (expectedDate_) {
        expected_->setText(expectedDate_->toString(PurchaseOrderDocument::kDateFormat));
    } else {
        expected_->setText(QStringLiteral("Sin definir"));
    }
}

void PurchaseOrdersPage::addItems() {
    jobs_->run<QList<PickerProduct>>(
        [](AppDb& db, TaskProgress&) {
            QList<PickerProduct> products;
            for (const Product& product : ProductRepository(&db).all())
                products.append(PickerProduct::of(product));
            return products;
        },
        [this](QList<PickerProduct> products) { guarded(this, [&] { pick(products); }); },
        [this](const QString& sentence) {
            AppToast::error(this, sentence, QStringLiteral("No se pudieron leer los productos"));
        });
}

void PurchaseOrdersPage::pick(const QList<PickerProduct>& products) {
    QSet<QString> added;
    for (const PurchaseOrderItem& item : items_)
        added.insert(item.code);
    const QPointer<PurchaseOrdersPage> self(this);
    const std::optional<QList<PickedRow>> rows = MultiItemPicker::pick(
        this, products, added,
        {QStringLiteral("Agregar productos al pedido"),
         QStringLiteral("Marcá todo lo que le vas a encargar y ajustá cantidades."),
         QStringLiteral("Costo pedido"), QStringLiteral("Costo actual")},
        [](const PickerProduct& product) { return product.cost; });
    if (!self || !rows)
        return;
    QList<PurchaseOrderItem> picked;
    for (const PickedRow& row : *rows)
        picked.append({row.productId, row.code, row.name, row.qty, row.price});
    appendItems(picked);
}

void PurchaseOrdersPage::appendItems(const QList<PurchaseOrderItem>& items) {
    if (items.isEmpty())
        return;
    items_.append(items);
    redraw();
}

void PurchaseOrdersPage::removeItem(int index) {
    if (index < 0 || index >= items_.size() || saving_)
        return;
    items_.removeAt(index);
    redraw();
}

void PurchaseOrdersPage::pickExpected() {
    const QDate today = Clock::today();
    const std::optional<QDate> picked =
        pickDate(this, expectedDate_.value_or(today.addDays(kDaysAhead)), today,
                 QDate(today.year() + 1, 1, 1));
    if (!picked)
        return;
    expectedDate_ = *picked;
    redraw();
}

void PurchaseOrdersPage::save() {
    if (items_.isEmpty() || saving_)
        return;
    const QString expected = expectedDate_ ? expectedDate_->toString(Qt::ISODate) : QString();
    const QList<PurchaseOrderItem> items = items_;
    const std::optional<qint64> supplierId = supplierId_;
    const std::optional<Supplier> chosen = supplier();
    const QString supplierName = chosen ? chosen->name : QString();
    const std::optional<qint64> user = AuthService::instance().currentUserId();
    saving_ = true;
    redraw();
    jobs_->run<PurchaseOrder>(
        [=](AppDb& db, TaskProgress&) {
            return PurchaseOrderRepository(&db).create(expected, items, supplierId, supplierName,
                                                       user);
        },
        [this](PurchaseOrder order) { saved(order); },
        [this](const QString& sentence) {
            saving_ = false;
            redraw();
            AppToast::error(this, QStringLiteral("No se pudo guardar: ") + sentence);
        });
}

void PurchaseOrdersPage::saved(const PurchaseOrder& order) {
    items_.clear();
    supplierId_.reset();
    expectedDate_.reset();
    saving_ = false;
    supplierBox_->setCurrentIndex(0);
    redraw();
    reload();
    AppToast::success(this,
                      QStringLiteral("Pedido ") + order.reference + QStringLiteral(" guardado"));
}

void PurchaseOrdersPage::actions(const PurchaseOrder& order) {
    QList<AppAction<OrderAction>> choices{
        {QStringLiteral("picture_as_pdf"), QStringLiteral("Imprimir el pedido"),
         QStringLiteral("PDF en carta o media carta"), AppColorRole::accent, OrderAction::pdf},
        {QStringLiteral("chat"), QStringLiteral("Enviar por WhatsApp"),
         QStringLiteral("Se abre el chat del proveedor con el mensaje listo"),
         AppColorRole::success, OrderAction::whatsapp},
    };
    if (!order.isReceived())
        choices.append({QStringLiteral("inventory_2"), QStringLiteral("Recibir la mercadería"),
                        QStringLiteral("Lo convierte en compra: suma el stock y actualiza costos"),
                        AppColorRole::teal, OrderAction::receive});
    choices.append({QStringLiteral("delete"), QStringLiteral("Eliminar el pedido"),
                    QStringLiteral("No afecta inventario ni finanzas"), AppColorRole::danger,
                    OrderAction::remove});
    const QPointer<PurchaseOrdersPage> self(this);
    const std::optional<OrderAction> chosen = showAppActions(
        this, order.reference, subtitleOf(order), QStringLiteral("assignment"), choices);
    if (!self || !chosen)
        return;
    switch (*chosen) {
        case OrderAction::pdf:
            print(order);
            break;
        case OrderAction::whatsapp:
            sendByWhatsApp(order);
            break;
        case OrderAction::receive:
            receive(order);
            break;
        case OrderAction::remove:
            remove(order);
            break;
    }
}

QString PurchaseOrdersPage::writeDocument(const PurchaseOrder& order, bool halfLetter) const {
    const InvoiceData data = PurchaseOrderDocument::data(
        order, PurchaseOrderRepository().itemsOf(*order.id), BusinessRepository().get(),
        AuthService::instance().currentUserName());
    return InvoiceService::instance().save(data, halfLetter);
}

void PurchaseOrdersPage::print(const PurchaseOrder& order) {
    const QPointer<PurchaseOrdersPage> self(this);
    const std::optional<bool> halfLetter =
        chooseInvoiceFormat(this, QStringLiteral("Imprimir el pedido"));
    if (!self || !halfLetter)
        return;
    QString path;
    if (guarded(
            this, [&] { path = writeDocument(order, *halfLetter); },
            QStringLiteral("No se pudo generar: ")))
        openSavedDocument(this, path,
                          {QStringLiteral("Pedido guardado y abierto"),
                           QStringLiteral("Pedido guardado")});
}

QString PurchaseOrdersPage::supplierPhone(const PurchaseOrder& order) const {
    if (!order.supplierId)
        return {};
    const std::optional<Supplier> found = SupplierRepository().findById(*order.supplierId);
    return found ? found->phone.trimmed() : QString();
}

void PurchaseOrdersPage::sendByWhatsApp(const PurchaseOrder& order) {
    QString phone = supplierPhone(order);
    if (phone.isEmpty()) {
        const QPointer<PurchaseOrdersPage> self(this);
        const std::optional<QString> typed = askWhatsappNumber(this);
        if (!self || !typed || typed->isEmpty())
            return;
        phone = *typed;
    }
    bool opened = false;
    const bool prepared = guarded(
        this,
        [&] {
            InvoiceService::instance().open(writeDocument(order, false));
            opened = WhatsApp::open(
                phone, PurchaseOrderDocument::message(order, BusinessRepository().get().name));
        },
        QStringLiteral("No se pudo preparar el envío: "));
    if (!prepared)
        return;
    if (opened)
        AppToast::success(this, QStringLiteral("WhatsApp abierto · adjuntá el PDF"));
    else
        AppToast::error(this, QStringLiteral("No se pudo abrir WhatsApp"));
}

void PurchaseOrdersPage::receive(const PurchaseOrder& order) {
    const QPointer<PurchaseOrdersPage> self(this);
    const std::optional<bool> confirmed = confirmActionDialog(
        this,
        QStringLiteral("¿Recibir ") + order.reference +
            QStringLiteral("? Se creará una compra de contado, se sumará el stock y se "
                           "actualizará el costo."),
        QStringLiteral("Recibir"));
    if (!self || !confirmed)
        return;
    receives_->run<QList<SerialNeed>>(
        [id = order.id.value_or(0)](AppDb& db, TaskProgress&) {
            return PurchaseOrderRepository(&db).serialNeeds(id);
        },
        [this, order](const QList<SerialNeed>& needs) {
            guarded(this, [&] { receiveWith(order, needs); });
        },
        [this](const QString& sentence) {
            AppToast::error(this, QStringLiteral("No se pudo recibir: ") + sentence);
        });
}

void PurchaseOrdersPage::receiveWith(const PurchaseOrder& order, const QList<SerialNeed>& needs) {
    QHash<QString, QStringList>& serials = typedSerials_[order.id.value_or(0)];
    if (!SerialNumbersDialog::askEach(this, needs, serials))
        return;
    const std::optional<qint64> user = AuthService::instance().currentUserId();
    const QString name = AuthService::instance().currentUserName();
    receives_->run<SavedPurchase>(
        [order, user, name, serials](AppDb& db, TaskProgress&) {
            return PurchaseOrderRepository(&db).receive(order, user, name, serials);
        },
        [this, order](const SavedPurchase& saved) { received(order, saved); },
        [this](const QString& sentence) {
            AppToast::error(this, QStringLiteral("No se pudo recibir: ") + sentence);
        });
}

void PurchaseOrdersPage::received(const PurchaseOrder& order, const SavedPurchase& saved) {
    typedSerials_.remove(order.id.value_or(0));
    reload();
    AppToast::success(this, QStringLiteral("Compra ") + saved.purchase.reference +
                                QStringLiteral(" creada (stock actualizado)"));
    if (!saved.warning().isEmpty())
        AppToast::warning(this, saved.warning());
}

void PurchaseOrdersPage::remove(const PurchaseOrder& order) {
    const QPointer<PurchaseOrdersPage> self(this);
    const std::optional<bool> confirmed =
        confirmDialog(this, QStringLiteral("¿Eliminar ") + order.reference + QStringLiteral("?"));
    if (!self || !confirmed)
        return;
    if (!guarded(
            this, [&] { PurchaseOrderRepository().remove(*order.id); },
            QStringLiteral("No se pudo eliminar: ")))
        return;
    reload();
    AppToast::success(this, QStringLiteral("Pedido eliminado"));
}
