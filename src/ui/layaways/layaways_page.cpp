/*
 * Lists the layaways of one status with their customers and figures, and lets the user create,
 * pay, deliver or cancel one. load reads the rows through documents(), take stores them and
 * rebuildFigures sums them for the cards. The row actions ask the user first, then hand copied
 * values to write, which does the database work and, on success, shows a toast and calls load
 * again. The page can be destroyed while a dialog is open, so each of these handlers checks a
 * QPointer before it goes on.
 */
#include "ui/layaways/layaways_page.h"

#include "auth/auth_service.h"
#include "core/money.h"
#include "core/typed_number.h"
#include "data/company/database_task.h"
#include "data/models/customer.h"
#include "data/models/sale.h"
#include "data/people/customer_repository.h"
#include "data/sales/layaway_repository.h"
#include "db/app_exec.h"
#include "ui/layaways/new_layaway_dialog.h"
#include "ui/shared/actions/guarded.h"
#include "ui/shared/dialogs/app_dialogs.h"
#include "ui/shared/dialogs/confirm_dialogs.h"
#include "ui/shared/feedback/app_toast.h"
#include "ui/shared/layout/app_card_grid.h"
#include "ui/shared/layout/app_empty_state.h"
#include "ui/shared/layout/app_stat_card.h"

#include <QHash>
#include <QPointer>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr int kFiguresInARowAbove = 820;
const QString kIcon = QStringLiteral("inventory_2");
const QString kDateFormat = QStringLiteral("dd/MM/yyyy");

// Teal marks a layaway that can be delivered, the colour its tag and its main action use too.
AppInk readyInk(const Layaway& layaway) {
    return layaway.readyToDeliver() ? AppInk(AppColorRole::teal) : AppInk(AppColorRole::accent);
}

}  // namespace

LayawaysPage::LayawaysPage(QWidget* parent)
    : DocumentListModule(
          QStringLiteral("Nuevo apartado"), [this] { addNew(); }, columns(), parent),
      writes_(new DatabaseTaskLine(this)) {
    list()->setActions([this](const Row& row) { return actionsFor(row.layaway); });
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    // writes_ is already set by the initialiser list at this point, and documentsSetup hands it
    // over.
    outer->addWidget(frame(documentsSetup()));

    followModule(kModuleLabel, [this] { load(); });
    load();
}

DocumentListPage::Setup LayawaysPage::documentsSetup() {
    return {.icon = kIcon,
            .title = QStringLiteral("Apartados"),
            .subtitle = QStringLiteral(
                "Mercadería reservada que el cliente paga de a poco y se lleva cuando termina."),
            .figuresPerRow = AppCardGrid::allInOneRowAbove(kFiguresInARowAbove),
            .statuses = {{QStringLiteral("Abiertos"), Layaway::kOpen},
                         {QStringLiteral("Entregados"), Layaway::kCompleted},
                         {QStringLiteral("Cancelados"), Layaway::kCancelled}},
            .status = Layaway::kOpen,
            .statusChanged = [this] { load(); },
            .nothingYet =
                [] {
                    return new AppEmptyState(
                        kIcon, QStringLiteral("No hay apartados acá"),
                        QStringLiteral("Cuando un cliente aparte mercadería va a aparecer en esta "
                                       "lista con lo que lleva abonado."));
                },
            .writes = writes_};
}

// Cells are built from the row alone, with no database access, since read has already joined in
// the customer's name.
QList<AppColumn<LayawaysPage::Row>> LayawaysPage::columns() {
    return {
        {.header = QStringLiteral("Apartado"),
         .cell =
             [](const Row& row) {
                 const Layaway& l = row.layaway;
                 AppCell cell{.text = l.reference,
                              .bold = true,
                              .subtitle = row.customer + QStringLiteral(" · ") +
                                          l.date.toString(kDateFormat)};
                 if (l.readyToDeliver())
                     cell.tags = {{QStringLiteral("Listo para entregar"), AppColorRole::teal}};
                 return cell;
             },
         .flex = 5,
         .cardTitle = true},
        {.header = QStringLiteral("Abonado"),
         .cell =
             [](const Row& row) {
                 const Layaway& l = row.layaway;
                 return AppCell{.text = Money::format(l.paid) + QStringLiteral(" de ") +
                                        Money::format(l.total),
                                .bold = true,
                                .progress = l.progress(),
                                .progressInk = readyInk(l)};
             },
         .flex = 4},
        {.header = QStringLiteral("Falta"),
         .cell =
             [](const Row& row) {
                 const Layaway& l = row.layaway;
                 // What is left to pay is shown only while the layaway is open; others get a dash.
                 return AppCell{
                     .text = l.isOpen() ? Money::format(l.balance()) : QStringLiteral("—"),
                     .ink = AppColorRole::muted};
             },
         .flex = 2,
         .rightAligned = true},
    };
}

// An open layaway gets one main action, deliver or pay, never both, followed by cancel; others get
// none. Each handler captures the layaway by value, since it runs on a click after this call has
// returned.
QList<AppListAction> LayawaysPage::actionsFor(const Layaway& layaway) {
    if (!layaway.isOpen())
        return QList<AppListAction>{};
    AppListAction main =
        layaway.readyToDeliver()
            ? AppListAction{QStringLiteral("check"), QStringLiteral("Entregar"), AppColorRole::teal,
                            [this, layaway] { guarded(this, [&] { deliver(layaway); }); }}
            : AppListAction{QStringLiteral("add"), QStringLiteral("Abonar"), AppColorRole::accent,
                            [this, layaway] { guarded(this, [&] { pay(layaway); }); }};
    return QList<AppListAction>{
        main,
        {QStringLiteral("close"), QStringLiteral("Cancelar apartado"), AppColorRole::danger,
         [this, layaway] { guarded(this, [&] { cancel(layaway); }); }},
    };
}

// Joins names to layaways in memory: the customers are read once into a hash instead of being
// asked for per row. It gets all it needs as arguments, so it can run without the page.
QList<LayawaysPage::Row> LayawaysPage::read(AppDb& db, const QString& status) {
    QHash<qint64, QString> names;
    for (const Customer& customer : CustomerRepository(&db).all())
        if (customer.id)
            names.insert(*customer.id, customer.name);
    QList<Row> rows;
    for (const Layaway& layaway : LayawayRepository(&db).all(status)) {
        // No customer, an id not in the hash and an empty name all end up as an empty string,
        // which the next line shows as "Consumidor final".
        const QString name = layaway.customerId ? names.value(*layaway.customerId) : QString();
        rows.append({layaway, name.isEmpty() ? QStringLiteral("Consumidor final") : name});
    }
    // Ready ones come first, then the newest first within each group; the sort is stable, so equal
    // dates keep the repository's order. Given a ready layaway from the 3rd, an unready one from
    // the 10th and a ready one from the 5th, the order is 5th, 3rd, 10th.
    std::stable_sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) {
        if (a.layaway.readyToDeliver() != b.layaway.readyToDeliver())
            return a.layaway.readyToDeliver();
        return a.layaway.date > b.layaway.date;
    });
    return rows;
}

void LayawaysPage::load() {
    // Copied before the read starts, so the read itself does not reach back into the page.
    const QString status = this->status();
    documents()->read<QList<Row>>([status](AppDb& db) { return read(db, status); },
                                  [this](QList<Row> rows) { take(std::move(rows)); },
                                  [this](const QString& sentence) {
                                      AppToast::error(
                                          this, QStringLiteral("No se pudo cargar: ") + sentence);
                                  });
}

void LayawaysPage::take(QList<Row> rows) {
    rows_ = std::move(rows);
    list()->setRows(rows_);
    rebuildFigures();
}

// Sums the loaded rows, not the whole database, so the figures follow the list, and one without
// open layaways gives zeros. With two open ones of 1000 and 500 that still owe 600 and 200, the
// cards show 1500 reserved, 800 to collect and 2 open.
void LayawaysPage::rebuildFigures() {
    double reserved = 0;
    double owed = 0;
    int open = 0;
    int ready = 0;
    for (const Row& row : rows_) {
        if (!row.layaway.isOpen())
            continue;
        reserved += row.layaway.total;
        owed += row.layaway.balance();
        ++open;
        ready += row.layaway.readyToDeliver() ? 1 : 0;
    }
    figures()->setCards({
        new AppStatCard(kIcon, QStringLiteral("Mercadería apartada"), Money::format(reserved),
                        QString::number(open) + QStringLiteral(" apartados abiertos"),
                        AppColorRole::text),
        new AppStatCard(QStringLiteral("payments"), QStringLiteral("Por cobrar"),
                        Money::format(owed), QStringLiteral("Lo que falta que abonen"),
                        AppColorRole::warning),
        new AppStatCard(QStringLiteral("check_circle"), QStringLiteral("Listos para entregar"),
                        QString::number(ready),
                        ready > 0 ? QStringLiteral("Ya pagaron: avisales")
                                  : QStringLiteral("Ninguno terminó de pagar"),
                        AppColorRole::teal),
    });
}

void LayawaysPage::setStatus(const QString& status) {
    documents()->setStatus(status);
}

void LayawaysPage::addNew() {
    const QPointer<LayawaysPage> alive(this);
    const std::optional<bool> saved = showNewLayawayDialog(this);
    // A dialog closed without an answer counts as not saved; after a save the list goes to the
    // open status, where a new layaway is looked for.
    if (alive && saved.value_or(false))
        setStatus(Layaway::kOpen);
}

// Runs one change and reports it: `work` returns the sentence for the success toast. A failure
// shows its own sentence and leaves the list as it was, since only success reloads. `work` must
// own what it uses, because it is moved into the task and may run after the caller has returned.
void LayawaysPage::write(std::function<QString(AppDb&)> work) {
    writes_->run<QString>([work = std::move(work)](AppDb& db, TaskProgress&) { return work(db); },
                          [this](QString done) {
                              AppToast::success(this, done);
                              load();
                          },
                          [this](const QString& sentence) { AppToast::error(this, sentence); });
}

// The balance quoted in the prompt comes from the loaded row, not from a new read.
void LayawaysPage::pay(const Layaway& layaway) {
    const QPointer<LayawaysPage> alive(this);
    const std::optional<QString> typed =
        promptText(this, QStringLiteral("Registrar abono"), QStringLiteral("Cuánto abona"),
                   QStringLiteral("Debe ") + Money::format(layaway.balance()) +
                       QStringLiteral(". El dinero entra a la caja de hoy."),
                   QStringLiteral("Abono al apartado ") + layaway.reference,
                   QStringLiteral("Ej. 200"), QStringLiteral("payments"));
    // A vanished page, a cancelled prompt and a layaway without an id all end here, before the id
    // is dereferenced.
    if (!alive || !typed || !layaway.id)
        return;
    // What is no amount above 0 goes to the repository too, which refuses it
    // in a sentence instead of the prompt closing without a word.
    const qint64 id = *layaway.id;
    const double value = readTypedNumber(*typed);
    write([id, value](AppDb& db) {
        LayawayRepository(&db).addPayment(id, value);
        return QStringLiteral("Abono registrado.");
    });
}

void LayawaysPage::deliver(const Layaway& layaway) {
    const QPointer<LayawaysPage> alive(this);
    const std::optional<bool> sure = confirmActionDialog(
        this,
        QStringLiteral("Se va a generar la factura y la mercadería sale de la tienda. El cliente "
                       "ya pagó ") +
            Money::format(layaway.paid) + QStringLiteral("."),
        QStringLiteral("Entregar"), false,
        QStringLiteral("¿Entregar el apartado ") + layaway.reference + QStringLiteral("?"));
    if (!alive || !sure.value_or(false) || !layaway.id)
        return;
    const qint64 id = *layaway.id;
    // Read here and captured by value, so the task does not ask AuthService while it runs.
    const QString user = AuthService::instance().currentUserName();
    // Spelt QString: a deduced QStringBuilder would still point into `sale` once it is gone.
    write([id, user](AppDb& db) -> QString {
        const Sale sale = LayawayRepository(&db).complete(id, user);
        return QStringLiteral("Entregado. Se generó la venta ") + sale.reference +
               QStringLiteral(".");
    });
}

// Needs two answers before anything is written: a reason, then the amount to give back. Leaving
// either prompt writes nothing.
void LayawaysPage::cancel(const Layaway& layaway) {
    const QPointer<LayawaysPage> alive(this);
    const QString paid = Money::format(layaway.paid);
    const std::optional<QString> reason = promptText(
        this, QStringLiteral("Cancelar apartado"), QStringLiteral("¿Por qué se cancela?"),
        QStringLiteral("La mercadería vuelve al inventario. El cliente abonó ") + paid +
            QStringLiteral(": devolverle ese dinero o no es decisión tuya, acá sólo queda la "
                           "constancia."),
        QStringLiteral("Cancelar el apartado ") + layaway.reference,
        QStringLiteral("Ej. El cliente se arrepintió"), QStringLiteral("cancel"));
    // The trim only tests for a blank reason; the text itself is passed on as typed.
    if (!alive || !reason || reason->trimmed().isEmpty() || !layaway.id)
        return;
    // Offers the whole amount paid as the starting value, with two decimals: 350.5 becomes
    // "350.50". Accepting it unchanged means a full refund.
    const std::optional<QString> refund = promptText(
        this, QStringLiteral("Confirmar"), QStringLiteral("Monto a devolver"),
        QStringLiteral("Abonó ") + paid + QStringLiteral(". Poné 0 si no se devuelve nada."),
        QStringLiteral("¿Cuánto le devolvés?"), {}, QStringLiteral("payments"),
        QString::number(layaway.paid, 'f', 2));
    // The page is checked again, since it could also close during the second prompt.
    if (!alive || !refund)
        return;
    const qint64 id = *layaway.id;
    const QString why = *reason;
    const QString user = AuthService::instance().currentUserName();
    const double amount = readTypedNumber(*refund);
    write([id, why, user, amount](AppDb& db) {
        LayawayRepository(&db).cancel(id, why, user, amount);
        return QStringLiteral("Apartado cancelado.");
    });
}
