/*
 * Shows the form for receiving a device at the workshop, stores the repair with its advance and
 * prints the intake slip. The form is built section by section, and most edits are found again by
 * object name when draft() collects them. Each change that matters to valid() is announced through
 * changed(), which the surrounding dialog listens to. Saving checks the form, asks about an
 * advance above the quote, copies the values out and stores them in a database job. The stored
 * repair and the business then travel back through callbacks to showNewRepairDialog(), which
 * prints.
 */
#include "ui/repairs/new_repair_dialog.h"

#include "auth/auth_service.h"
#include "core/clock.h"
#include "core/date_time_text.h"
#include "core/money.h"
#include "core/typed_number.h"
#include "data/company/database_task.h"
#include "data/people/customer_repository.h"
#include "data/sales/repair_repository.h"
#include "data/settings/business_kind.h"
#include "data/settings/business_repository.h"
#include "db/app_exec.h"
#include "ui/repairs/intake_slip_print.h"
#include "ui/shared/actions/guarded.h"
#include "ui/shared/buttons/app_primary_button.h"
#include "ui/shared/dialogs/app_pickers.h"
#include "ui/shared/dialogs/confirm_dialogs.h"
#include "ui/shared/dialogs/saving_form_dialog.h"
#include "ui/shared/feedback/app_toast.h"
#include "ui/shared/inputs/app_combo_box.h"
#include "ui/shared/inputs/app_input.h"
#include "ui/shared/inputs/app_text_area.h"
#include "ui/shared/inputs/lempira_input.h"
#include "ui/shared/layout/app_fields_row.h"
#include "ui/shared/layout/app_notice_box.h"
#include "ui/shared/layout/box_layouts.h"
#include "ui/shared/text/app_icon_label.h"
#include "ui/shared/text/app_label.h"
#include "ui/shared/theme/app_icon.h"
#include "ui/shared/theme/app_theme.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <utility>

namespace {

const QString kIcon = QStringLiteral("build");
const QString kNoCustomer = QStringLiteral("Sin ficha de cliente");
const QString kDayShown = QStringLiteral("d/M/yyyy");

// A device word of "Equipo" gives "Recibir equipo".
QString receiveTitle() {
    return QStringLiteral("Recibir ") + BusinessKind::current().repair.device.toLower();
}

AppLabel* caption(const QString& text) {
    return everyLineLabel(text, {12, 400, AppColorRole::muted});
}

// A multi-line field with its hint and, when given, a caption under it.
QWidget* textArea(const QString& label, const QString& hint, const QString& help,
                  QPlainTextEdit*& field) {
    auto* area = new AppTextArea(label, 2, 4);
    // Handed back through the reference so that the caller can name, watch and read the editor,
    // while the layout receives the widget returned below.
    field = area->field();
    field->setPlaceholderText(hint);
    if (help.isEmpty())
        return area;
    auto* box = new QWidget;
    auto* column = columnLayout(box, 4);
    column->addWidget(area);
    column->addWidget(caption(help));
    return box;
}

// Can be empty, so draft() and save() both have to cope with nobody being signed in.
std::optional<AppUser> signedIn() {
    return AuthService::instance().currentUser();
}

}  // namespace

// The customers are loaded last because the result goes into customerBox_, which customerSection()
// creates. The jobs report their own changes through changed() too, so a save that starts or ends
// is noticed like an edit.
NewRepairDialog::NewRepairDialog() : jobs_(this, [this] { Q_EMIT changed(); }) {
    auto* layout = columnLayout(this, 12);
    layout->addWidget(jobs_.busyBar());
    layout->addWidget(customerSection());
    layout->addWidget(deviceSection());
    layout->addWidget(faultSection());
    layout->addWidget(stateSection());
    layout->addWidget(moneySection());
    loadCustomers();
}

// The object name is the key by which field() and draft() find the edit again; a name changed here
// must be changed there as well.
QLineEdit* NewRepairDialog::named(const QString& name, const QString& text) {
    auto* edit = new QLineEdit(text);
    edit->setObjectName(name);
    return edit;
}

// Searches the whole tree of children, so it finds an edit only once its section is in the dialog.
// It returns null for an unknown name, as for "extra" in a kind of business without that field.
QLineEdit* NewRepairDialog::field(const QString& name) const {
    return findChild<QLineEdit*>(name);
}

// The section methods cast this box's layout to QVBoxLayout to add their rows under the heading,
// so it has to remain a vertical one.
QWidget* NewRepairDialog::section(const QString& icon, const QString& title) {
    auto* box = new QWidget;
    auto* column = columnLayout(box, 10, QMargins(0, 6, 0, 0));
    auto* head = new QHBoxLayout;
    head->setSpacing(8);
    head->addWidget(new AppIconLabel(icon, AppColorRole::accent, 18));
    head->addWidget(new AppLabel(title, {14, 800}), 1);
    column->addLayout(head);
    return box;
}

QWidget* NewRepairDialog::customerSection() {
    QWidget* box = section(QStringLiteral("person"), QStringLiteral("De quién es"));
    auto* column = static_cast<QVBoxLayout*>(box->layout());
    customerBox_ = new AppComboBox;
    customerBox_->setObjectName(QStringLiteral("customerBox"));
    // Qt emits activated for a choice made by the user and not for changes made by code, so
    // filling the list later does not run chooseCustomer().
    connect(customerBox_, &QComboBox::activated, this,
            [this](int index) { guarded(this, [&] { chooseCustomer(index); }); });
    column->addWidget(appComboInput(customerBox_, QStringLiteral("Cliente")));
    column->addWidget(caption(QStringLiteral("Si no está en la lista, escribí el nombre abajo")));
    QLineEdit* phone = named(QStringLiteral("customerPhone"));
    phone->setInputMethodHints(Qt::ImhDialableCharactersOnly);
    // Name and phone share one row widget, so chooseCustomer() can hide or show both at once.
    typedCustomer_ =
        new AppFieldsRow({appInput(named(QStringLiteral("customerName")), QStringLiteral("Nombre")),
                          appInput(phone, QStringLiteral("Teléfono / WhatsApp"),
                                   {.helper = QStringLiteral("Para avisarle cuando esté listo"),
                                    .hint = QStringLiteral("9999-9999")})});
    column->addWidget(typedCustomer_);
    return box;
}

QWidget* NewRepairDialog::deviceSection() {
    const RepairTerms& terms = BusinessKind::current().repair;
    QWidget* box = section(QStringLiteral("devices"),
                           QStringLiteral("Qué ") + terms.device.toLower() + QStringLiteral(" es"));
    auto* column = static_cast<QVBoxLayout*>(box->layout());
    QLineEdit* device = named(QStringLiteral("device"));
    QLineEdit* brand = named(QStringLiteral("brand"));
    // valid() accepts either of these as naming the device, so edits in both have to be announced.
    for (QLineEdit* watched : {device, brand})
        connect(watched, &QLineEdit::textChanged, this, &NewRepairDialog::changed);
    AppInput* deviceInput =
        appInput(device, terms.device + QStringLiteral(" *"), {.hint = terms.deviceHint});
    auto* names =
        new AppFieldsRow({deviceInput, appInput(brand, QStringLiteral("Marca")),
                          appInput(named(QStringLiteral("model")), QStringLiteral("Modelo"))});
    names->setShare(deviceInput, 2);
    column->addWidget(names);
    QList<QWidget*> ids = {
        appInput(named(QStringLiteral("serial")), terms.idLabel,
                 {.helper = QStringLiteral("Para que no se confunda con otro igual"),
                  .hint = terms.idHint})};
    // Without a label the field is not created at all, and draft() then stores an empty text for
    // it.
    if (!terms.extraLabel.isEmpty())
        ids << appInput(named(QStringLiteral("extra")), terms.extraLabel,
                        {.helper = terms.extraHelp, .hint = terms.extraHint});
    column->addWidget(new AppFieldsRow(ids));
    return box;
}

QWidget* NewRepairDialog::faultSection() {
    QWidget* box = section(QStringLiteral("warning"), QStringLiteral("Qué le pasa"));
    static_cast<QVBoxLayout*>(box->layout())
        ->addWidget(textArea(QStringLiteral("Falla que reporta el cliente *"),
                             QStringLiteral("Lo que él dice que le pasa, con sus palabras"), {},
                             fault_));
    fault_->setObjectName(QStringLiteral("fault"));
    // The fault is the other text that valid() requires.
    connect(fault_, &QPlainTextEdit::textChanged, this, &NewRepairDialog::changed);
    return box;
}

QWidget* NewRepairDialog::stateSection() {
    QWidget* box = section(QStringLiteral("photo_camera"), QStringLiteral("Cómo viene"));
    auto* column = static_cast<QVBoxLayout*>(box->layout());
    column->addWidget(textArea(QStringLiteral("Estado en que se recibe"),
                               QStringLiteral("Pantalla rayada, tapa quebrada, no enciende..."),
                               QStringLiteral("Esto es lo que te respalda si después reclama"),
                               state_));
    state_->setObjectName(QStringLiteral("receivedState"));
    column->addWidget(appInput(named(QStringLiteral("accessories")),
                               QStringLiteral("Qué trajo además del equipo"),
                               {.hint = QStringLiteral("Cargador, funda, memoria...")}));
    return box;
}

QWidget* NewRepairDialog::moneySection() {
    QWidget* box = section(QStringLiteral("payments"), QStringLiteral("Plata y fecha"));
    auto* column = static_cast<QVBoxLayout*>(box->layout());
    QLineEdit* quoted = named(QStringLiteral("quoted"));
    advance_ = named(QStringLiteral("advance"), QStringLiteral("0"));
    // Goes through showNotice(), which updates the notice and then emits changed() itself. The
    // edit already holds its "0" before this connection, so nothing fires while notice_ does not
    // exist yet.
    connect(advance_, &QLineEdit::textChanged, this, [this] { showNotice(); });
    promisedField_ = named(QStringLiteral("promised"));
    // Typing is blocked so that the shown text and promised_ are set together, in
    // pickPromisedDay() only.
    promisedField_->setReadOnly(true);
    promisedField_->addAction(
        AppIcon::icon(QStringLiteral("calendar_today"), AppTheme::color(AppColorRole::muted), 18),
        QLineEdit::TrailingPosition);
    // QLineEdit has no signal for a click, so the mouse release is caught in eventFilter().
    promisedField_->installEventFilter(this);
    column->addWidget(
        new AppFieldsRow({lempiraInput(quoted, QStringLiteral("Cotizado"),
                                       QStringLiteral("Si ya se le dio un precio")),
                          lempiraInput(advance_, QStringLiteral("Adelanto"),
                                       QStringLiteral("Entra a la caja de hoy")),
                          appInput(promisedField_, QStringLiteral("Para cuándo"),
                                   {.helper = QStringLiteral("Se marca atrasado si se pasa"),
                                    .hint = QStringLiteral("Sin fecha")})}));
    notice_ = new AppNoticeBox(QStringLiteral("info"), {}, {}, AppColorRole::accent);
    column->addWidget(notice_);
    // Has to come after notice_ is created. With the starting advance of 0 there is no text, so
    // the notice begins hidden.
    showNotice();
    return box;
}

bool NewRepairDialog::eventFilter(QObject* watched, QEvent* event) {
    if (watched == promisedField_ && event->type() == QEvent::MouseButtonRelease)
        guarded(this, [this] { pickPromisedDay(); });
    // The release is still passed on, so the edit handles it as usual.
    return QWidget::eventFilter(watched, event);
}

void NewRepairDialog::loadCustomers() {
    // Added before the read starts, so the form can be used with a typed name while the customers
    // load or if reading them fails. It takes index 0, which chosen() allows for.
    customerBox_->addItem(kNoCustomer);
    customerBox_->setItemData(0, AppTheme::color(AppColorRole::muted), Qt::ForegroundRole);
    // The first function does the reading with the database it is given and touches no widget; the
    // two after it receive the customers or the error and update the form.
    jobs_.line().run<QList<Customer>>(
        [](AppDb& db, TaskProgress&) { return CustomerRepository(&db).named(); },
        [this](QList<Customer> customers) {
            // The list is kept in the same order as the entries added below, because chosen()
            // finds a customer by position alone. Sorting one without the other would attach the
            // repair to the wrong person.
            customers_ = std::move(customers);
            const QSignalBlocker quiet(customerBox_);
            for (const Customer& each : customers_)
                customerBox_->addItem(each.phone.isEmpty()
                                          ? each.name
                                          : each.name + QStringLiteral("  ·  ") + each.phone);
            Q_EMIT changed();
        },
        [this](const QString& sentence) {
            AppToast::error(this, QStringLiteral("No se pudieron leer los clientes: ") + sentence);
        });
}

// Entry 0 means no customer record, so entry 3 is customers_[2], while entry 0 gives -1 and
// therefore null. The pointer leads into customers_ and holds only until that list is replaced.
const Customer* NewRepairDialog::chosen() const {
    const int index = customerBox_->currentIndex() - 1;
    return index >= 0 && index < customers_.size() ? &customers_.at(index) : nullptr;
}

// The index is not needed, since chosen() reads the current one from the box.
void NewRepairDialog::chooseCustomer(int) {
    // What was typed stays in the hidden fields for a change of mind.
    typedCustomer_->setVisible(chosen() == nullptr);
    Q_EMIT changed();
}

double NewRepairDialog::advance() const {
    return readTypedNumber(advance_->text());
}

QString NewRepairDialog::advanceNotice() const {
    const double amount = advance();
    // Written as a negated comparison so that a value that is not a number is turned away along
    // with zero and negatives. An advance of 500 reads "L 500.00".
    if (!(amount > 0))
        return {};
    return QStringLiteral("El adelanto de L ") + QString::number(amount, 'f', 2) +
           QStringLiteral(
               " entra a la caja de hoy. La factura se hace cuando entregués el "
               "equipo, con la mano de obra y los repuestos.");
}

// Gives the question to ask before saving, or an empty text when there is nothing to ask. Quoted
// at 800 with an advance of 1000 it asks; with equal amounts, or with no quote to compare against,
// it does not.
QString NewRepairDialog::advanceAboveQuote() const {
    const double quoted =
        Money::roundCents(readTypedNumber(field(QStringLiteral("quoted"))->text()));
    // Both sides are rounded to cents first, so a difference too small to show in the message does
    // not raise the question: 500.004 against 500 counts as equal.
    const double paid = Money::roundCents(advance());
    if (!(quoted > 0) || !(paid > quoted))
        return {};
    return QStringLiteral("El adelanto (") + Money::format(paid) +
           QStringLiteral(") es mayor que lo cotizado (") + Money::format(quoted) +
           QStringLiteral(
               "). Si la factura sale por menos, al entregar se le devuelve la "
               "diferencia.");
}

// Also emits changed(), so every edit of the advance reaches the dialog through here, whether or
// not the notice shows.
void NewRepairDialog::showNotice() {
    const QString text = advanceNotice();
    notice_->setText(text);
    notice_->setVisible(!text.isEmpty());
    Q_EMIT changed();
}

void NewRepairDialog::pickPromisedDay() {
    const QDate today = Clock::today();
    const QPointer<NewRepairDialog> alive(this);
    // Opens on the day already chosen, or else kPromiseOpensIn days from today, and offers days
    // from today up to kPromiseAtMost days ahead.
    const std::optional<QDate> day =
        pickDate(this, promised_.value_or(today.addDays(kPromiseOpensIn)), today,
                 today.addDays(kPromiseAtMost), QStringLiteral("Para cuándo se le prometió"));
    // The form may be destroyed while the picker is open, so the pointer is checked before any
    // member is touched. Closing the picker without a day keeps the earlier promise.
    if (!alive || !day)
        return;
    promised_ = *day;
    promisedField_->setText(day->toString(kDayShown));
    QFont bold = promisedField_->font();
    bold.setBold(true);
    promisedField_->setFont(bold);
}

// Needs a device or a brand, plus the reported fault; blanks alone do not count. It is false while
// a save is running, which keeps a second one from storing the same repair twice.
bool NewRepairDialog::valid() const {
    const bool named = !field(QStringLiteral("device"))->text().trimmed().isEmpty() ||
                       !field(QStringLiteral("brand"))->text().trimmed().isEmpty();
    return !jobs_.saving() && named && !fault_->toPlainText().trimmed().isEmpty();
}

// Reads the form into a new repair without storing it. The advance is not part of it; save()
// passes that separately.
Repair NewRepairDialog::draft() const {
    const auto typed = [this](const QString& name) {
        QLineEdit* edit = field(name);
        // A field that this kind of business does not have reads as empty.
        return edit ? edit->text().trimmed() : QString();
    };
    Repair repair;
    repair.receivedAt = Clock::now();
    // A chosen customer wins over whatever is still typed in the hidden fields. Without one, the
    // typed name and phone are kept on the repair and customerId stays at its default.
    if (const Customer* customer = chosen()) {
        repair.customerId = customer->id;
        repair.customerName = customer->name;
        repair.customerPhone = customer->phone;
    } else {
        repair.customerName = typed(QStringLiteral("customerName"));
        repair.customerPhone = typed(QStringLiteral("customerPhone"));
    }
    repair.device = typed(QStringLiteral("device"));
    repair.brand = typed(QStringLiteral("brand"));
    repair.model = typed(QStringLiteral("model"));
    repair.serial = typed(QStringLiteral("serial"));
    repair.reportedFault = fault_->toPlainText().trimmed();
    repair.receivedState = state_->toPlainText().trimmed();
    repair.accessories = typed(QStringLiteral("accessories"));
    repair.unlockCode = typed(QStringLiteral("extra"));
    repair.quoted = readTypedNumber(typed(QStringLiteral("quoted")));
    // The repair is put under whoever is signed in; with nobody signed in, both technician fields
    // keep their defaults.
    if (const std::optional<AppUser> user = signedIn()) {
        repair.technicianId = user->id;
        repair.technicianName = user->name;
    }
    // The day is stored as local midnight at its start. Without a chosen day promisedAt stays at
    // its default.
    if (promised_)
        repair.promisedAt = DateTimeText::isoLocal(QDateTime(*promised_, QTime(0, 0)));
    return repair;
}

// Calls onSaved only once the repair is stored. An invalid form or an unanswered question ends it
// earlier, with the form left as it was.
void NewRepairDialog::save(std::function<void(const Repair&, const Business&)> onSaved) {
    if (!valid())
        return;
    if (const QString above = advanceAboveQuote(); !above.isEmpty()) {
        const QPointer<NewRepairDialog> alive(this);
        const std::optional<bool> sure =
            confirmActionDialog(this, above, QStringLiteral("Tomar el adelanto"), false,
                                QStringLiteral("¿Más de lo cotizado?"));
        // The form may be gone once the question closes, so alive is tested before anything else
        // is read.
        if (!alive || !sure)
            return;
    }
    // Everything the job needs is copied out of the widgets here, after the question, because the
    // job works on values and not on the form.
    const Repair repair = draft();
    const double paid = advance();
    const std::optional<AppUser> user = signedIn();
    const QString userName = user ? user->name : QString();
    using Stored = std::pair<Repair, Business>;
    jobs_.save<Stored>(
        [repair, paid, userName](AppDb& db) {
            // What receive() returns is passed on instead of the draft: the draft sets no
            // reference, and the slip prints one. The business is read in the same job, so
            // printing needs no further read.
            Repair stored = RepairRepository(&db).receive(repair, userName, paid);
            return Stored{std::move(stored), BusinessRepository(&db).get()};
        },
        [onSaved = std::move(onSaved)](Stored stored) { onSaved(stored.first, stored.second); });
}

// Returns true once the repair is stored and nothing when the dialog closes without saving; it
// does not return false.
std::optional<bool> showNewRepairDialog(QWidget* context) {
    auto* body = new NewRepairDialog;
    const QString title = receiveTitle();
    // Declared before the dialog so that it outlives the callbacks, which write to it and read it
    // by reference.
    std::optional<std::pair<Repair, Business>> stored;
    SavingFormDialog dialog(
        context, kIcon, title,
        QStringLiteral("Anotá con qué viene y en qué estado. Eso es lo que te respalda cuando lo "
                       "venga a recoger."),
        body, NewRepairDialog::kWidth, title, QStringLiteral("move_to_inbox"),
        {.ready = [body] { return body->valid(); },
         .save =
             [body, &stored](std::function<void()> saved) {
                 body->save([&stored, saved = std::move(saved)](const Repair& repair,
                                                                const Business& business) {
                     // Filled before saved() is called, because the success step below
                     // dereferences it.
                     stored.emplace(repair, business);
                     saved();
                 });
             }});
    // Without this connection the dialog would not hear of edits, and its ready check depends on
    // them.
    QObject::connect(body, &NewRepairDialog::changed, &dialog, &SavingFormDialog::formChanged);
    // The toast and the slip appear over the page passed in, not over the form, and run only after
    // a successful save.
    if (!dialog.saved([&stored](QWidget* page) {
            AppToast::success(page, QStringLiteral("Equipo recibido en el taller."));
            IntakeSlipPrint::print(page, stored->first, stored->second);
        }))
        return std::nullopt;
    return true;
}
