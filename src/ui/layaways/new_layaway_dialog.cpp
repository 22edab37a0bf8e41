/*
 * Lets a user put goods aside for a customer: choose who, add priced lines, type a first payment
 * and a note, then store it all in one job. Customers arrive from a worker after the form is
 * built, and lines come from the product picker; both paths end in changed(). The surrounding
 * dialog listens to that signal and takes its state from valid() and actionLabel(). The rows and
 * the total are drawn from lines_, so redrawLines() must follow each change to it.
 */
#include "ui/layaways/new_layaway_dialog.h"

#include "auth/auth_service.h"
#include "core/cents_total.h"
#include "core/money.h"
#include "core/text_format.h"
#include "core/typed_number.h"
#include "data/company/database_task.h"
#include "data/people/customer_repository.h"
#include "data/sales/layaway_repository.h"
#include "db/app_exec.h"
#include "ui/shared/actions/guarded.h"
#include "ui/shared/buttons/app_outlined_button.h"
#include "ui/shared/buttons/app_primary_button.h"
#include "ui/shared/buttons/app_row_action.h"
#include "ui/shared/dialogs/priced_line.h"
#include "ui/shared/dialogs/priced_pick.h"
#include "ui/shared/dialogs/saving_form_dialog.h"
#include "ui/shared/feedback/app_toast.h"
#include "ui/shared/inputs/app_combo_box.h"
#include "ui/shared/inputs/app_input.h"
#include "ui/shared/layout/app_box.h"
#include "ui/shared/layout/app_fields_row.h"
#include "ui/shared/layout/box_layouts.h"
#include "ui/shared/text/app_label.h"
#include "ui/shared/theme/app_text_style.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

constexpr int kDialogWidth = 680;
constexpr int kFirstPaymentWidth = 170;
// Below a cent of difference: float sums of the lines.
constexpr double kPaidTolerance = 1e-6;
const QString kIcon = QStringLiteral("inventory_2");

QWidget* lineRow(const LayawayItem& line, std::function<void()> onRemove) {
    auto* row = new QWidget;
    auto* layout = rowLayout(row, 10, QMargins(0, 2, 0, 2));
    auto* name =
        new AppLabel(line.name + QStringLiteral("  ×") + formatQuantity(line.qty), {14, 500});
    name->setObjectName(QStringLiteral("lineName"));
    name->setMaxLines(1);
    layout->addWidget(name, 1);
    layout->addWidget(new AppLabel(Money::format(line.qty * line.price), {14, 700}));
    layout->addWidget(new AppRowAction(QStringLiteral("close"), QStringLiteral("Quitar"),
                                       AppColorRole::danger, std::move(onRemove)));
    return row;
}

}  // namespace

NewLayawayDialog::NewLayawayDialog() : jobs_(this, [this] { Q_EMIT changed(); }) {
    auto* layout = columnLayout(this, 12);
    layout->addWidget(jobs_.busyBar());

    customerBox_ = new AppComboBox;
    customerBox_->setObjectName(QStringLiteral("customerBox"));
    // activated fires for the user's own choice only, so loadCustomers() has to emit changed()
    // itself after refilling the box.
    connect(customerBox_, &QComboBox::activated, this, [this] { Q_EMIT changed(); });
    layout->addWidget(appComboInput(customerBox_, QStringLiteral("Cliente")));
    noCustomers_ = everyLineLabel(
        QStringLiteral("Todavía no tenés clientes cargados. Creá uno en Clientes: un apartado "
                       "sin nombre es mercadería que nadie reclama."),
        {12, 400, AppColorRole::muted});
    layout->addWidget(noCustomers_);

    auto* heading = new QHBoxLayout;
    heading->addWidget(new AppLabel(QStringLiteral("Productos"), appTh()), 1);
    add_ = appOutlinedButton(
        QStringLiteral("Agregar"), [this] { guarded(this, [this] { addLine(); }); },
        QStringLiteral("add"));
    heading->addWidget(add_);
    layout->addLayout(heading);

    linesBox_ = new QWidget;
    linesLayout_ = columnLayout(linesBox_, 4);
    layout->addWidget(linesBox_);

    auto* divider = new QFrame;
    divider->setFrameShape(QFrame::HLine);
    divider->setFrameShadow(QFrame::Plain);
    divider->setStyleSheet(QStringLiteral("color: palette(mid);"));
    layout->addWidget(divider);
    auto* totalRow = new QHBoxLayout;
    totalRow->addWidget(new AppLabel(QStringLiteral("Total del apartado"), {14, 600}), 1);
    total_ = new AppLabel(QString(), {22, 800, AppColorRole::accent});
    total_->setObjectName(QStringLiteral("layawayTotal"));
    totalRow->addWidget(total_);
    layout->addLayout(totalRow);

    firstPayment_ = new QLineEdit(QStringLiteral("0"));
    firstPayment_->setObjectName(QStringLiteral("firstPayment"));
    AppInput* payment = appMoneyInput(firstPayment_, QStringLiteral("Abono inicial"));
    payment->setFixedWidth(kFirstPaymentWidth);
    note_ = new QLineEdit;
    note_->setObjectName(QStringLiteral("note"));
    AppInput* note = appInput(note_, QStringLiteral("Nota (opcional)"),
                              {.hint = QStringLiteral("Ej. Lo pasa a traer el sábado")});
    // Stacked on a phone, where the note beside the payment is too narrow to read.
    auto* fields = new AppFieldsRow({payment, note});
    fields->setShare(payment, 0);
    layout->addWidget(fields);

    // Both come last: redrawLines() writes to linesLayout_ and total_, and the answer to
    // loadCustomers() fills customerBox_ and noCustomers_.
    redrawLines();
    loadCustomers();
}

void NewLayawayDialog::loadCustomers() {
    jobs_.line().run<QList<Customer>>(
        [](AppDb& db, TaskProgress&) { return CustomerRepository(&db).named(); },
        [this](QList<Customer> customers) {
            customers_ = std::move(customers);
            // Adding to an empty combo box selects its first item. The blocker keeps those passing
            // selections quiet, and index -1 then leaves no customer chosen, so the user has to
            // pick one.
            const QSignalBlocker quiet(customerBox_);
            customerBox_->clear();
            for (const Customer& each : customers_)
                customerBox_->addItem(each.name, QVariant(*each.id));
            customerBox_->setCurrentIndex(-1);
            noCustomers_->setVisible(customers_.isEmpty());
            Q_EMIT changed();
        },
        [this](const QString& sentence) {
            AppToast::error(this, QStringLiteral("No se pudo cargar: ") + sentence);
        });
}

// Rounding by line can differ from rounding the sum: two lines of 0.3 × 0.42 are 0.126 each, so
// 0.13 + 0.13 = 0.26, whereas the raw sum 0.252 would give 0.25.
double NewLayawayDialog::total() const {
    // Each line to the cent, as the layaway is saved.
    return CentsTotal::of(lines_, [](const LayawayItem& line) { return line.qty * line.price; });
}

// The first payment is not judged here; save() compares it with the total and reports it. While a
// save runs this is false, which stops a second one.
bool NewLayawayDialog::valid() const {
    return !lines_.isEmpty() && customerBox_->currentIndex() >= 0 && !jobs_.saving();
}

// Cases are tried in order, so the label names the first thing still wanting: with no lines and no
// customer it asks for products.
QString NewLayawayDialog::actionLabel() const {
    if (jobs_.saving())
        return QStringLiteral("Guardando...");
    if (lines_.isEmpty())
        return QStringLiteral("Agregá productos");
    if (customerBox_->currentIndex() < 0)
        return QStringLiteral("Elegí el cliente");
    return QStringLiteral("Apartar ") + Money::format(total());
}

// Finds the labels by the object name lineRow() gives them, and reads the full text because on
// screen a label is held to one line.
QStringList NewLayawayDialog::lineTexts() const {
    QStringList texts;
    for (const AppLabel* label : linesBox_->findChildren<AppLabel*>(QStringLiteral("lineName")))
        texts << label->fullText();
    return texts;
}

void NewLayawayDialog::addLine() {
    // The form can be destroyed while the picker is open, so the guard is tested before any member
    // is touched. An empty pick means there is nothing to add.
    const QPointer<NewLayawayDialog> alive(this);
    const std::optional<PickedItem> picked = PricedPick::pick(this);
    if (!alive || !picked)
        return;
    const PickerProduct& product = picked->product;
    // Taking exactly what is left is allowed: of 5 in stock, 5 passes and 6 ends here with a
    // toast, leaving lines_ as it was.
    if (picked->qty > product.stock) {
        AppToast::error(this, QStringLiteral("Sólo quedan ") + formatQuantity(product.stock) +
                                  QStringLiteral(" de \"") + product.name + QStringLiteral("\"."));
        return;
    }
    // The POS refuses another price to a user without the right.
    std::optional<LayawayItem> line = pricedLine<LayawayItem>(
        *picked, [this](const QString& refused) { AppToast::warning(this, refused); });
    if (!line)
        return;
    line->exempt = product.exempt;
    lines_.append(*line);
    redrawLines();
}

// An index outside the list is ignored, and so is a click during a save, so the rows on screen
// keep matching the lines being stored.
void NewLayawayDialog::removeLine(int index) {
    if (index < 0 || index >= lines_.size() || jobs_.saving())
        return;
    lines_.removeAt(index);
    redrawLines();
}

void NewLayawayDialog::redrawLines() {
    // takeAt() hands over the layout item, which does not own its widget, so both are deleted; the
    // widget goes first because it is reached through the item.
    while (QLayoutItem* item = linesLayout_->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    if (lines_.isEmpty()) {
        auto* empty = new AppBox;
        auto* inside = new QVBoxLayout(empty);
        inside->setContentsMargins(16, 18, 16, 18);
        inside->addWidget(new AppLabel(QStringLiteral("Agregá lo que el cliente va a apartar."),
                                       {13, 400, AppColorRole::muted}),
                          0, Qt::AlignCenter);
        linesLayout_->addWidget(empty);
    }
    for (int i = 0; i < lines_.size(); ++i)
        linesLayout_->addWidget(lineRow(lines_.at(i), [this, i] { removeLine(i); }));
    total_->setText(Money::format(total()));
    Q_EMIT changed();
}

void NewLayawayDialog::save(std::function<void()> onSaved) {
    if (!valid())
        return;
    const double firstPayment = readTypedNumber(firstPayment_->text());
    // The margin forgives float noise only: with a total of 100, typing 100 passes even if the sum
    // came out as 99.99999999, while 100.01 is over by 0.01 and is refused.
    if (firstPayment > total() + kPaidTolerance) {
        AppToast::error(this, QStringLiteral("El abono no puede ser mayor que el total."));
        return;
    }
    const std::optional<qint64> customerId = customerBox_->currentData().toLongLong();
    // Copies for the worker: the job's lambda captures these locals by value and touches neither
    // this form nor its widgets, which belong to the UI thread.
    const QList<LayawayItem> lines = lines_;
    const QString note = note_->text().trimmed();
    const std::optional<qint64> userId = AuthService::instance().currentUserId();
    const QString userName = AuthService::instance().currentUserName();
    jobs_.save<Layaway>(
        [=](AppDb& db) {
            return LayawayRepository(&db).create(customerId, lines, note, userId, userName,
                                                 firstPayment);
        },
        [onSaved = std::move(onSaved)](Layaway) { onSaved(); });
}

// Gives true or nothing, never false. The callbacks hold the raw body pointer, so the body has to
// live as long as the dialog can call them.
std::optional<bool> showNewLayawayDialog(QWidget* context) {
    auto* body = new NewLayawayDialog;
    SavingFormDialog dialog(
        context, kIcon, QStringLiteral("Nuevo apartado"),
        QStringLiteral("La mercadería sale del disponible y queda guardada para el cliente."), body,
        kDialogWidth, body->actionLabel(), QStringLiteral("save"),
        {.ready = [body] { return body->valid(); },
         .save = [body](std::function<void()> saved) { body->save(std::move(saved)); },
         .actionLabel = [body] { return body->actionLabel(); }});
    QObject::connect(body, &NewLayawayDialog::changed, &dialog, &SavingFormDialog::formChanged);
    if (!dialog.saved(
            [](QWidget* page) { AppToast::success(page, QStringLiteral("Apartado registrado.")); }))
        return std::nullopt;
    return true;
}
