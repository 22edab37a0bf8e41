/*
 * Builds the sales history screen and runs the actions offered on each sale. The period buttons,
 * the delayed search and the module refresh all end in load(), which has the history read its data
 * and then redraws the cards and the list; changing the sort only redraws the rows. Actions read
 * what they need first, then ask the user, then write or print, and stop as soon as a guarded step
 * returns false. After a dialog they check a QPointer before touching the page again, since it may
 * have been destroyed while the dialog was open.
 */
#include "ui/ventas/ventas_page.h"

#include "auth/auth_service.h"
#include "auth/permission_refusal.h"
#include "core/money.h"
#include "core/whatsapp.h"
#include "core/whatsapp_messages.h"
#include "data/people/customer_repository.h"
#include "data/sales/return_repository.h"
#include "data/sales/sale_repository.h"
#include "data/settings/business_repository.h"
#include "invoice/invoice_service.h"
#include "invoice/sale_invoice_data.h"
#include "printing/print_queue.h"
#include "printing/reprint.h"
#include "ui/shared/actions/guarded.h"
#include "ui/shared/actions/module_refresh.h"
#include "ui/shared/actions/saved_document.h"
#include "ui/shared/buttons/app_outlined_button.h"
#include "ui/shared/dialogs/app_dialogs.h"
#include "ui/shared/feedback/app_toast.h"
#include "ui/shared/feedback/print_outcome.h"
#include "ui/shared/inputs/app_search_field.h"
#include "ui/shared/inputs/app_segmented.h"
#include "ui/shared/layout/app_box.h"
#include "ui/shared/layout/app_empty_state.h"
#include "ui/shared/layout/app_page_header.h"
#include "ui/shared/layout/app_scroller.h"
#include "ui/shared/layout/app_stat_card.h"
#include "ui/shared/layout/box_layouts.h"
#include "ui/shared/layout/grid_rows.h"
#include "ui/shared/layout/screen_size_context.h"
#include "ui/shared/text/app_delta.h"
#include "ui/shared/text/app_label.h"
#include "ui/shared/text/net_sales_text.h"
#include "ui/shared/text/sale_styles.h"
#include "ui/ventas/return_dialog.h"
#include "ui/ventas/sale_detail_dialog.h"

#include <QComboBox>
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPointer>
#include <QProgressBar>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr int kGap = 16;
const QString kRefundPermission = QStringLiteral("refund");

// None both for a sale without a customer id and for an id the repository does not find, so
// callers handle the two cases alike.
std::optional<Customer> customerOf(const Sale& sale) {
    return sale.customerId ? CustomerRepository().findById(*sale.customerId) : std::nullopt;
}

// Gathers from the repositories all that an invoice needs besides the row and its items. The sale
// must have an id, which is dereferenced here. The buyer's name comes from the row, so it is there
// even when no customer record is found; only the rtn is then left empty. The reads can fail, so
// callers run this inside guarded.
InvoiceData invoiceDataFor(const DetailedSale& row, const QList<SaleItem>& items) {
    const std::optional<Customer> customer = customerOf(row.sale);
    return saleInvoiceData(row.sale, items, SaleRepository().paymentsOf(*row.sale.id),
                           BusinessRepository().get(), row.customer,
                           customer ? customer->rtn : QString(),
                           AuthService::instance().currentUserName());
}

QList<AppColumn<DetailedSale>> historyColumns() {
    return {
        {QStringLiteral("Nº de venta"),
         [](const DetailedSale& r) {
             AppCell cell{r.sale.printedNumber(), AppColorRole::text, true};
             // Only a sale that carries a CAI number is marked as an invoice under its printed
             // number.
             if (!r.sale.caiNumber.isEmpty()) {
                 cell.subtitle = QStringLiteral("FACTURA");
                 cell.subtitleInk = AppColorRole::teal;
             }
             return cell;
         },
         3, std::nullopt, false, true, false, true},
        {QStringLiteral("Fecha y hora"),
         [](const DetailedSale& r) {
             return AppCell{r.sale.date.toString(QStringLiteral("dd/MM/yyyy HH:mm"))};
         },
         3, std::nullopt, false, false, false, true},
        {QStringLiteral("Cliente"), [](const DetailedSale& r) { return AppCell{r.customer}; }},
        {QStringLiteral("Pago"),
         [](const DetailedSale& r) {
             const SaleStyle style = SaleStyles::method(r.sale.paymentMethod);
             return AppCell{style.text, style.ink, false, false, style.icon};
         }},
        {QStringLiteral("Estado"),
         [](const DetailedSale& r) {
             const SaleStyle style = SaleStyles::status(r);
             return AppCell{style.text, style.ink, false, true, style.icon};
         },
         2, std::nullopt, false, false, false, true},
        {QStringLiteral("Total"),
         [](const DetailedSale& r) {
             // The amount stays the sale's full total. What was returned is told in the line below
             // it and is not subtracted here.
             AppCell cell{Money::format(r.sale.total), AppColorRole::text, true};
             if (r.hasReturn()) {
                 cell.subtitle = SaleStyles::returnedText(r);
                 cell.subtitleInk = AppColorRole::danger;
             }
             return cell;
         },
         2, std::nullopt, true, false, false, true},
    };
}

}  // namespace

VentasPage::VentasPage(std::function<void(const QString&)> goTo, QWidget* parent)
    : QWidget(parent), goTo_(std::move(goTo)) {
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* content = new QWidget;
    column_ = new QVBoxLayout(content);
    column_->setSpacing(kGap);
    outer->addWidget(new AppScroller(content, Qt::Vertical, this));

    column_->addWidget(new AppPageHeader(QStringLiteral("receipt_long"), QStringLiteral("Ventas"),
                                         QStringLiteral("Historial y comprobantes")));
    // toolbar() creates the search field and its timer, which load() uses, and the refresh below
    // is handed the search field; it therefore has to run before both.
    column_->addWidget(toolbar());
    cardsArea_ = new QWidget(content);
    cardsLayout_ = new QGridLayout(cardsArea_);
    cardsLayout_->setContentsMargins(0, 0, 0, 0);
    cardsLayout_->setSpacing(kGap);
    column_->addWidget(cardsArea_);
    column_->addWidget(listCard());
    column_->addStretch();

    new ModuleRefresh(this, QLatin1String(kModuleLabel), [this] { load(); }, {search_});
    // The first load comes last because it writes to the cards, the list and the labels built
    // above.
    guarded(this, [this] { load(); });
}

QWidget* VentasPage::toolbar() {
    auto* bar = new QWidget;
    // A QBoxLayout and not a QHBoxLayout, because resizeEvent() turns it into a column on a phone.
    auto* row = new QBoxLayout(QBoxLayout::LeftToRight, bar);
    toolbarLayout_ = row;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    periods_ = new AppSegmented({{QStringLiteral("Hoy"), SalesHistory::kToday},
                                 {QStringLiteral("7 días"), SalesHistory::kWeek},
                                 {QStringLiteral("Todo"), SalesHistory::kAll}},
                                SalesHistory::kToday, [this](const QVariant& value) {
                                    // load() takes the period from history_, so it must be set
                                    // before the call.
                                    history_.setPeriod(value.toString());
                                    periods_->setCurrent(value);
                                    load();
                                });
    row->addWidget(periods_);
    // A search over every sale of a large company takes about 100 ms, so the
    // letters typed in a row make one load with the text they leave.
    searchDelay_ = new QTimer(this);
    // Starting a running timer again restarts its wait. Letters typed at 0, 100 and 250 ms
    // therefore give a single load, at 450 ms.
    searchDelay_->setSingleShot(true);
    searchDelay_->setInterval(kSearchDelayMs);
    connect(searchDelay_, &QTimer::timeout, this, [this] { guarded(this, [this] { load(); }); });
    search_ = new AppSearchField(QStringLiteral("Buscar por número, factura o cliente..."),
                                 [this](const QString&) { searchDelay_->start(); });
    row->addWidget(search_, 1);
    row->addWidget(appOutlinedButton(
        QStringLiteral("Nueva venta"),
        [this] {
            // The callback is optional and empty by default, and calling an empty std::function
            // throws.
            if (goTo_)
                goTo_(QStringLiteral("POS"));
        },
        QStringLiteral("add_shopping_cart")));
    return bar;
}

QWidget* VentasPage::listCard() {
    auto* card = new AppBox;
    auto* column = columnLayout(card, 12, 18);
    auto* head = new QBoxLayout(QBoxLayout::LeftToRight);
    listHeadLayout_ = head;
    head->setSpacing(12);
    auto* titles = new QHBoxLayout;
    titles->setSpacing(12);
    titles->addWidget(new AppLabel(QStringLiteral("Ventas"), {16, 800}, card));
    count_ = new AppLabel({}, {13, 500, AppColorRole::muted}, card);
    titles->addWidget(count_, 1);
    head->addLayout(titles, 1);
    sort_ = new QComboBox(card);
    sort_->addItem(QStringLiteral("Más recientes"), SalesHistory::kRecent);
    sort_->addItem(QStringLiteral("Más antiguas"), SalesHistory::kOldest);
    sort_->addItem(QStringLiteral("Mayor total"), SalesHistory::kHighest);
    sort_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    sort_->setProperty("appInput", true);  // the kit's field look, without a caption
    sort_->setMinimumHeight(42);
    // Connected only after the items are in: adding the first item to an empty combo box changes
    // its current index, and the handler would then run showRows() before the list exists. The
    // handler reads nothing from the database, since the history reorders the rows it holds.
    connect(sort_, &QComboBox::currentIndexChanged, this, [this] {
        history_.setSort(sort_->currentData().toString());
        showRows();
    });
    head->addWidget(sort_);
    column->addLayout(head);

    auto* progress = new QProgressBar(card);
    // A range from 0 to 0 makes the bar show movement without a percentage, as the length of a
    // load is not known.
    progress->setRange(0, 0);
    progress->setTextVisible(false);
    progress->setFixedHeight(4);
    progress_ = progress;
    column->addWidget(progress_);

    list_ = new AppDataList<DetailedSale>(historyColumns(), card);
    list_->setEmpty(new AppEmptyState(QStringLiteral("receipt_long"),
                                      QStringLiteral("No hay ventas en este período"),
                                      QStringLiteral("Probá con otro filtro o registrá una venta "
                                                     "nueva.")));
    list_->setOnTap([this](const DetailedSale& row) { showDetail(row); });
    // The actions run later, when the user presses them, so each one keeps its own copy of the row
    // and not a reference to it.
    list_->setActions([this](const DetailedSale& row) {
        return QList<AppListAction>{
            {QStringLiteral("visibility"), QStringLiteral("Ver detalle"), AppColorRole::accent,
             [this, row] { showDetail(row); }},
            {QStringLiteral("print"), QStringLiteral("Reimprimir"), AppColorRole::teal,
             [this, row] {
                 // No detail dialog has read the items on this path, so they are read here, inside
                 // the same guarded step as the print.
                 guarded(this, [&] { reprint(row, SaleRepository().itemsOf(*row.sale.id)); });
             }}};
    });
    column->addWidget(list_);

    totalBand_ = new AppBox(card, {AppColorRole::accent, std::nullopt, 12, 0.06});
    auto* band = new QHBoxLayout(totalBand_);
    band->setContentsMargins(14, 12, 14, 12);
    totalLabel_ = wrappedLabel(QStringLiteral("Total de ventas"), {14, 700}, totalBand_);
    band->addWidget(totalLabel_, 1);
    total_ = new AppLabel({}, {18, 800}, totalBand_);
    band->addWidget(total_);
    column->addWidget(totalBand_);
    return card;
}

// Reads the history for the text now in the search field and redraws everything that depends on
// it. It lets errors through, and an error in the read skips the redraw, so the cards and rows
// already on screen stay as they were.
void VentasPage::load() {
    // This load already takes the typed text. Without the stop, a period button pressed within the
    // search delay would be followed by a second, identical load.
    searchDelay_->stop();
    const QPointer<VentasPage> self(this);
    history_.load(search_->text());
    // If the page was destroyed during the read, none of its members may be touched, not even to
    // hide the progress bar.
    if (!self)
        return;
    progress_->setVisible(history_.isLoading());
    rebuildCards();
    showRows();
}

bool VentasPage::searchPending() const {
    return searchDelay_->isActive();
}

// Redraws the list, its counter and the total band from what the history holds, so a new sort
// needs only this and no read.
void VentasPage::showRows() {
    const QList<DetailedSale>& rows = history_.rows();
    // Counts the rows listed, whereas the quantity card takes history_.count(), which comes from a
    // separate tally. Only one row drops the plural: "1 resultado", but "0 resultados".
    count_->setText(QString::number(rows.size()) + QStringLiteral(" resultado") +
                    (rows.size() == 1 ? QString() : QStringLiteral("s")));
    list_->setRows(rows);
    totalBand_->setVisible(!rows.isEmpty());
    // An empty text means there is nothing to tell about returns, and the label then goes without
    // the brackets. It is set again on each redraw because the labels outlive a change of period.
    const QString beforeReturns = NetSalesText::beforeReturns(history_.periodSales());
    totalLabel_->setText(beforeReturns.isEmpty()
                             ? QStringLiteral("Total de ventas")
                             : QStringLiteral("Total de ventas (") + beforeReturns + u')');
    total_->setText(Money::format(history_.periodTotal()));
}

void VentasPage::rebuildCards() {
    const auto delta = [this]() -> AppDelta* {
        return history_.showsChange()
                   ? new AppDelta(history_.change(), QStringLiteral("vs. período anterior"))
                   : nullptr;
    };
    // The cards are replaced and not updated. The deleted pointers stay in cards_ only until the
    // assignment that follows, so nothing may read the list between the two statements.
    qDeleteAll(cards_);
    cards_ = {
        new AppStatCard(QStringLiteral("receipt_long"), QStringLiteral("Ventas del período"),
                        Money::format(history_.periodTotal()),
                        NetSalesText::beforeReturns(history_.periodSales()), AppColorRole::accent,
                        delta()),
        new AppStatCard(QStringLiteral("shopping_cart"), QStringLiteral("Cantidad de ventas"),
                        QString::number(history_.count()), {}, AppColorRole::teal, delta()),
        new AppStatCard(QStringLiteral("confirmation_number"), QStringLiteral("Ticket promedio"),
                        Money::format(history_.averageTicket()), {}, AppColorRole::text, delta()),
    };
    arrangeCards();
}

// Both resizeEvent() and arrangeCards() take the margin from here, so the width they compare with
// the limit is the same.
int VentasPage::pageMargin() const {
    return ScreenSizeContext::isPhone(width()) ? 14 : 24;
}

// Chooses between one row and one column by the width left inside the margins. With margins of 24,
// a page 869 wide leaves 821 and puts the three cards side by side, while 868 leaves exactly 820
// and stacks them. The choice is kept in cardsInOneRow_ for resizeEvent() to compare with.
void VentasPage::arrangeCards() {
    cardsInOneRow_ = width() - 2 * pageMargin() > kCardsInRowAbove;
    placeInRows(cardsLayout_, cards_, cardsInOneRow_ ? static_cast<int>(cards_.size()) : 1);
}

void VentasPage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const int margin = pageMargin();
    column_->setContentsMargins(margin, 20, margin, 24);
    const bool phone = ScreenSizeContext::isPhone(width());
    search_->setPlaceholderText(phone ? QStringLiteral("Buscar venta o cliente...")
                                      : QStringLiteral("Buscar por número, factura o cliente..."));
    toolbarLayout_->setDirection(phone ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
    listHeadLayout_->setDirection(phone ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
    // The cards are placed again only when the width crosses the limit, not on every step of a
    // drag.
    if (cardsInOneRow_ != (width() - 2 * margin > kCardsInRowAbove))
        arrangeCards();
}

// Reads the items before opening the dialog, so a failed read opens nothing. The dialog only
// returns the key of the chosen action; the action itself runs here once the dialog has closed,
// and no key means no action.
void VentasPage::showDetail(const DetailedSale& row) {
    QList<SaleItem> items;
    if (!guarded(this, [&] { items = SaleRepository().itemsOf(*row.sale.id); }))
        return;
    const QPointer<VentasPage> self(this);
    const std::optional<QString> key = SaleDetailDialog::ask(this, row, items);
    if (!self || !key)
        return;
    // Printing is wrapped in guarded here because reprint() does not guard itself. The other
    // actions guard their own steps.
    if (*key == SaleDetailDialog::kPrint)
        guarded(this, [&] { reprint(row, items); });
    else if (*key == SaleDetailDialog::kPdf)
        factura(row);
    else if (*key == SaleDetailDialog::kWhatsApp)
        whatsapp(row);
    else if (*key == SaleDetailDialog::kReturn)
        openReturn(row.sale, items);
    else if (*key == SaleDetailDialog::kVoid)
        anular(row.sale);
}

// Queues the print and shows its outcome when the job ends, which is after this method has
// returned. The row and the items are therefore copied into the callbacks. The retry offered with
// the outcome calls this method again and so creates a new job.
void VentasPage::reprint(const DetailedSale& row, const QList<SaleItem>& items) {
    const Reprint job = reprintSale(row.sale, row.printedBuyer(), items);
    PrintQueue::whenDone(
        job.result, this, [this, row, items, number = job.number](const PrintResult& result) {
            showPrintOutcome(this, result, PrintOutcomeTexts::reprintOf(number),
                             [self = QPointer<VentasPage>(this), row, items] {
                                 if (self)
                                     guarded(self, [&] { self->reprint(row, items); });
                             });
        });
}

// Asks for the paper format, collects the invoice data, saves the document and opens it.
void VentasPage::factura(const DetailedSale& row) {
    const QPointer<VentasPage> self(this);
    const std::optional<bool> halfLetter =
        chooseInvoiceFormat(this, QStringLiteral("Imprimir la factura"));
    // The test is whether an answer was given, not which one: a false inside the optional is the
    // other format and must go on.
    if (!self || !halfLetter)
        return;
    InvoiceData data;
    // The data is read in a step of its own, so that a failed read is not announced with the
    // sentence about generating the invoice.
    if (!guarded(this, [&] { data = invoiceDataFor(row, SaleRepository().itemsOf(*row.sale.id)); }))
        return;
    QString path;
    const bool done = guarded(
        this, [&] { path = InvoiceService::instance().save(data, *halfLetter); },
        QStringLiteral("No se pudo generar la factura: "));
    if (done)
        openSavedDocument(
            this, path,
            {QStringLiteral("Factura guardada y abierta"), QStringLiteral("Factura guardada")});
}

// Finds a phone number, saves the invoice as a PDF, opens it and then opens WhatsApp with a
// message. The PDF is not attached by the program, which is why the success messages ask the user
// to do it.
void VentasPage::whatsapp(const DetailedSale& row) {
    std::optional<Customer> customer;
    if (!guarded(this, [&] { customer = customerOf(row.sale); }))
        return;
    // The number on the customer's record comes first. The user is asked only when there is no
    // customer or when the number is blank once trimmed.
    QString phone = customer ? customer->phone.trimmed() : QString();
    if (phone.isEmpty()) {
        const QPointer<VentasPage> self(this);
        const std::optional<QString> typed = askWhatsappNumber(this);
        if (!self || !typed || typed->isEmpty())
            return;
        phone = *typed;
    }
    InvoiceData data;
    QList<SaleItem> items;
    if (!guarded(this, [&] {
            items = SaleRepository().itemsOf(*row.sale.id);
            data = invoiceDataFor(row, items);
        }))
        return;
    bool opened = false;
    bool pdfOpened = false;
    QString pdfPath;
    const bool done = guarded(
        this,
        [&] {
            const InvoiceService& invoices = InvoiceService::instance();
            // The second argument is the half-letter choice that factura() asks for; here it is
            // fixed to false and the user is not asked.
            pdfPath = invoices.save(data, false);
            pdfOpened = invoices.open(pdfPath);
            const Business business = BusinessRepository().get();
            // The balance sent is never negative: a total of 500 with 200 paid gives 300, and with
            // 600 paid gives 0.
            const QString text = WhatsAppMessages::venta(
                static_cast<int>(items.size()), data.partyName, data.number, row.sale.date.date(),
                business.name, std::max(0.0, row.sale.total - row.sale.paid), row.sale.total);
            opened = WhatsApp::open(phone, text);
        },
        QStringLiteral("No se pudo preparar el envío: "));
    if (!done)
        return;
    // A PDF that was saved but did not open is no failure: the message then names its path, so the
    // user can find it. Only WhatsApp failing to open gives the error.
    if (opened && pdfOpened)
        AppToast::success(this, QStringLiteral("WhatsApp abierto · adjuntá el PDF que se abrió"));
    else if (opened)
        AppToast::success(this, QStringLiteral("WhatsApp abierto · adjuntá el PDF guardado en ") +
                                    QDir::toNativeSeparators(pdfPath));
    else
        AppToast::error(this, QStringLiteral("No se pudo abrir WhatsApp"));
}

// Voids a sale after checking the permission and asking for a reason. The permission comes first,
// so that nobody writes a reason only to be refused afterwards.
void VentasPage::anular(const Sale& sale) {
    if (!AuthService::instance().can(kRefundPermission)) {
        AppToast::error(this, PermissionRefusal::of(kRefundPermission));
        return;
    }
    const QPointer<VentasPage> self(this);
    const std::optional<QString> reason = promptText(
        this, QStringLiteral("Anular factura"), QStringLiteral("¿Por qué se anula?"),
        QStringLiteral("La factura no se borra y su número no se vuelve a usar: queda registrada "
                       "como anulada, que es lo que pide el SAR. La mercadería vuelve al "
                       "inventario."),
        QStringLiteral("Anular la factura ") + sale.printedNumber(),
        QStringLiteral("Ej. Se facturó al cliente equivocado"), QStringLiteral("block"));
    // A reason made only of spaces counts as none and ends the action just like a cancelled
    // dialog.
    if (!self || !reason || reason->trimmed().isEmpty())
        return;
    const bool voided = guarded(this, [&] {
        SaleRepository().voidSale(*reason, *sale.id, AuthService::instance().currentUserId(),
                                  AuthService::instance().currentUserName());
    });
    if (!voided)
        return;
    AppToast::success(this, QStringLiteral("Factura anulada. La mercadería volvió al inventario."));
    // Reloaded in a separate guarded step, after the success message: by now the sale is voided,
    // and a failed reload must not be taken for a failed void.
    guarded(this, [this] { load(); });
}

// Registers a return of some of the sale's items, under the same permission as a void.
void VentasPage::openReturn(const Sale& sale, const QList<SaleItem>& items) {
    if (!AuthService::instance().can(kRefundPermission)) {
        AppToast::error(this, PermissionRefusal::of(kRefundPermission));
        return;
    }
    QMap<QString, double> returned;
    // The quantities returned earlier are read before the dialog opens and handed to it with the
    // items, because a sale can have more than one return.
    if (!guarded(this, [&] { returned = ReturnRepository().returnedQtyBySale(*sale.id); }))
        return;
    const QPointer<VentasPage> self(this);
    const std::optional<ReturnRequest> request = ReturnDialog::ask(this, sale, items, returned);
    if (!self || !request)
        return;
    // Declared outside the step so that the message at the end can show the reference and total of
    // the saved return.
    SaleReturn saved;
    const bool done = guarded(
        this,
        [&] {
            saved = ReturnRepository().create(request->items, request->reason,
                                              request->refundMethod, *sale.id, sale.printedNumber(),
                                              AuthService::instance().currentUserId(),
                                              AuthService::instance().currentUserName());
            load();
        },
        QStringLiteral("No se pudo registrar la devolución: "));
    if (done)
        AppToast::success(this, QStringLiteral("Devolución ") + saved.reference +
                                    QStringLiteral(" · ") + Money::format(saved.total) +
                                    QStringLiteral(" (stock repuesto)"));
}
