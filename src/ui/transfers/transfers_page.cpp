/*
 * Runs the transfers module: the history with its key figures, the detail of one transfer and its
 * actions, the import of documents and the page for a new transfer. Database work is handed to
 * task lines, and results come back through later(), which runs each next step from the event
 * loop. A tap reads the lines and opens the detail, whose buttons lead to act() for one piece of
 * work and its follow-up. Steps that change the history end in load(). Dialogs run nested event
 * loops, so the page and the detail are checked again after them.
 */
#include "ui/transfers/transfers_page.h"

#include "core/money.h"
#include "core/signed_in_user.h"
#include "core/whatsapp.h"
#include "core/whatsapp_messages.h"
#include "data/company/company_registry.h"
#include "data/company/database_task.h"
#include "data/settings/business_repository.h"
#include "data/stock/transfer_document.h"
#include "data/stock/transfer_repository.h"
#include "db/error_sentence.h"
#include "ui/shared/actions/guarded.h"
#include "ui/shared/buttons/app_outlined_button.h"
#include "ui/shared/buttons/app_primary_button.h"
#include "ui/shared/dialogs/app_dialogs.h"
#include "ui/shared/feedback/app_busy_bar.h"
#include "ui/shared/feedback/app_toast.h"
#include "ui/shared/layout/app_box.h"
#include "ui/shared/layout/app_card_title.h"
#include "ui/shared/layout/app_empty_state.h"
#include "ui/shared/layout/app_page_header.h"
#include "ui/shared/layout/app_scroller.h"
#include "ui/shared/layout/box_layouts.h"
#include "ui/transfers/new_transfer_page.h"
#include "ui/transfers/receive_dialog.h"
#include "ui/transfers/receive_document_dialog.h"
#include "ui/transfers/transfer_cancel_dialog.h"
#include "ui/transfers/transfer_detail_dialog.h"
#include "ui/transfers/transfer_file_saver.h"
#include "ui/transfers/transfer_phone_dialog.h"
#include "ui/transfers/transfer_pills.h"
#include "ui/transfers/transfer_tiles.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QProgressBar>
#include <QStackedLayout>
#include <QVBoxLayout>

#include <memory>
#include <utility>

namespace {

constexpr int kMargin = 24;
constexpr int kGap = 16;
const QString kImportTitle = QStringLiteral("No se pudo recibir");

// What the WhatsApp message of an acknowledgement is made of.
struct ReceiptMessage {
    // The exported acknowledgement, which goes inside the message for the other branch to import.
    QString document;
    QList<TransferLine> lines;
    QString businessName;
    // Fills in the phone dialog, so that a number used before need not be typed again.
    QString savedPhone;
};

// The reference, the date, the value and the pills are never cut: they take
// the width they need and the branch's name shares the rest.
QList<AppColumn<TransferRow>> historyColumns() {
    return {
        {.header = QStringLiteral("Número"),
         .cell = [](const TransferRow& t) { return AppCell{.text = t.reference, .bold = true}; },
         .cardTitle = true,
         .whole = true},
        {.header = QStringLiteral("Fecha"),
         .cell =
             [](const TransferRow& t) {
                 return AppCell{.text = TransferPills::dateOf(t), .ink = AppColorRole::muted};
             },
         .whole = true},
        {.header = QStringLiteral("Sucursal"),
         .cell = [](const TransferRow& t) { return AppCell{.text = t.otherCompany}; }},
        {.header = QStringLiteral("Artículos"),
         .cell = [](const TransferRow& t) { return AppCell{.text = QString::number(t.items)}; },
         .width = 96,
         .rightAligned = true},
        {.header = QStringLiteral("Valor"),
         .cell =
             [](const TransferRow& t) {
                 return AppCell{.text = Money::format(t.value), .bold = true};
             },
         .rightAligned = true,
         .whole = true},
        {.header = QStringLiteral("Movimiento"),
         .cell = [](const TransferRow& t) { return TransferPills::direction(t); },
         .whole = true},
        {.header = QStringLiteral("Estado"),
         .cell = [](const TransferRow& t) { return TransferPills::status(t); },
         .whole = true},
    };
}

}  // namespace

// Details, actions and imports each have their own line, and the busy tests look at one line only,
// so a running import does not block the buttons of a detail.
TransfersPage::TransfersPage(QWidget* parent)
    : ModulePage(kModuleLabel, parent),
      reads_(addLine()),
      actions_(addLine()),
      imports_(addLine()) {
    views_ = new QStackedLayout(this);
    // The list has to be the first view added, because closeNewTransfer() returns to it by index
    // 0.
    views_->addWidget(listView());
    followModule();
    load();
}

QWidget* TransfersPage::listView() {
    QVBoxLayout* column = nullptr;
    auto* scroller = AppScroller::verticalPage(kMargin, kGap, column);
    column->addWidget(new AppPageHeader(
        QStringLiteral("swap_horiz"), QStringLiteral("Traslados entre sucursales"),
        QStringLiteral("La mercadería sale, viaja y la otra sucursal confirma qué llegó."),
        {appOutlinedButton(
             QStringLiteral("Recibir archivo"),
             [this] { guarded(this, [this] { importDocument(); }); },
             QStringLiteral("move_to_inbox")),
         new AppPrimaryButton(QStringLiteral("add"), QStringLiteral("Nuevo traslado"),
                              [this] { guarded(this, [this] { newTransfer(); }); })}));
    // Only actions and imports show a bar here; reading the lines of a detail has none.
    for (DatabaseTaskLine* line : {actions_, imports_})
        column->addWidget(appBusyBar(*line), 0, Qt::AlignHCenter);
    tiles_ = new TransferTiles;
    // An empty list gives the cards their zero texts, so the row is not blank before the first
    // read.
    tiles_->setTransfers({});
    column->addWidget(tiles_);
    column->addWidget(historyView());
    column->addStretch();
    return scroller;
}

QWidget* TransfersPage::historyView() {
    auto* card = new AppBox;
    card->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    auto* body = columnLayout(card, 8, QMargins(20, 18, 20, 18));
    body->addWidget(
        new AppCardTitle(QStringLiteral("history"), QStringLiteral("Historial de traslados")));
    body->addWidget(firstReadBar({}), 0, Qt::AlignHCenter);
    empty_ = new AppEmptyState(
        QStringLiteral("swap_horiz"), QStringLiteral("Todavía no has trasladado nada"),
        QStringLiteral("Cuando mandes mercadería a otra sucursal va a quedar anotado acá, en las "
                       "dos puntas."));
    body->addWidget(empty_);
    list_ = new AppDataList<TransferRow>(historyColumns());
    // The row is copied into the step, since a reload may replace the list's rows while the detail
    // is being read.
    list_->setOnTap([this](const TransferRow& transfer) {
        guarded(this, [this, transfer] { showDetail(transfer); });
    });
    body->addWidget(list_);
    // Both stay hidden until the first read arrives. Showing the empty state earlier would claim
    // there are no transfers before anyone knows.
    empty_->hide();
    list_->hide();
    history_ = card;
    return card;
}

void TransfersPage::load() {
    loadWith<QList<TransferRow>>(
        [](AppDb& db) { return TransferRepository(&db).history(); },
        [this](QList<TransferRow> transfers) { take(std::move(transfers)); },
        // A history that cannot be read shows nothing new; before the first
        // read the bar simply stays.
        [](const QString&) {});
}

// Reached only by a successful read; after a failed one transfers_ and the screen keep what they
// had.
void TransfersPage::take(QList<TransferRow> transfers) {
    transfers_ = std::move(transfers);
    rebuildHistory();
}

// Exactly one of the empty state and the list is visible, and the tiles and rows come from the
// same transfers_, so the figures match what is listed.
void TransfersPage::rebuildHistory() {
    tiles_->setTransfers(transfers_);
    empty_->setVisible(transfers_.isEmpty());
    list_->setVisible(!transfers_.isEmpty());
    list_->setRows(transfers_);
}

// Only the id goes to the database task. The row as it was tapped is kept for the dialog, so the
// lines are read afresh but the heading is not. A failed read opens nothing.
void TransfersPage::showDetail(const TransferRow& transfer) {
    const qint64 id = transfer.id;
    reads_->run<QList<TransferLine>>(
        [id](AppDb& db, TaskProgress&) { return TransferRepository(&db).itemsOf(id); },
        [this, transfer](QList<TransferLine> lines) {
            // Opening the dialog blocks until it closes, so it must not happen inside the task's
            // own callback.
            later([this, transfer, lines] { openDetail(transfer, lines); });
        },
        [](const QString&) {});
}

void TransfersPage::openDetail(const TransferRow& transfer, const QList<TransferLine>& lines) {
    // The buttons are made with the dialog; the dialog they act on is known after.
    auto shown = std::make_shared<Detail>();
    // Makes a button function out of a member function. `shown` is shared and still empty at this
    // point; it is read at the press, which can only come after run() has started and the pointer
    // is set.
    const auto bind = [this, shown,
                       transfer](void (TransfersPage::*action)(const Detail&, const TransferRow&)) {
        return [this, shown, transfer, action] {
            guarded(this, [&] { (this->*action)(*shown, transfer); });
        };
    };
    TransferDetailDialog dialog(this, transfer, lines,
                                {.sendFile = bind(&TransfersPage::sendFile),
                                 .takeBack = bind(&TransfersPage::takeBack),
                                 .receive = bind(&TransfersPage::receive),
                                 .tellByWhatsApp = bind(&TransfersPage::tellByWhatsApp),
                                 .sendReceiptFile = bind(&TransfersPage::sendReceiptFile)});
    *shown = &dialog;
    // Blocks until the dialog closes, and the dialog is then destroyed with this scope. Work
    // started from its buttons may finish later, which is why the actions test `detail` before
    // using it.
    dialog.run();
}

// Queues the step for a later pass of the event loop, even when called from the same thread. With
// the page as context, Qt drops the step if the page is destroyed first.
void TransfersPage::later(std::function<void()> step) {
    QMetaObject::invokeMethod(
        this, [this, step = std::move(step)] { guarded(this, step); }, Qt::QueuedConnection);
}

// The shared path of the detail's actions: `work` runs as a database task and must not touch
// widgets, then `then` gets its result back on the page. If the work fails, `then` is not called
// and the sentence is shown instead.
template <typename T>
void TransfersPage::act(const Detail& detail, std::function<T(AppDb&)> work,
                        std::function<void(T)> then) {
    // One action at a time: a press while one runs does nothing.
    if (actions_->busy())
        return;
    actions_->run<T>([work = std::move(work)](AppDb& db, TaskProgress&) { return work(db); },
                     [this, then = std::move(then)](T value) {
                         later([then, value = std::move(value)] { then(value); });
                     },
                     [this, detail](const QString& sentence) {
                         later([this, detail, sentence] {
                             // The error appears over the detail while it is still open, otherwise
                             // over the page.
                             infoDialog(detail ? static_cast<QWidget*>(detail.data()) : this,
                                        sentence);
                         });
                     });
}

// Makes the text first and asks where to save it afterwards, so a failed export shows its error
// without a save dialog. The detail closes only once there is a text to save.
void TransfersPage::saveDocument(const Detail& detail, std::function<QString(AppDb&)> write,
                                 const QString& fileName, const QString& title) {
    act<QString>(detail, std::move(write), [this, detail, fileName, title](const QString& text) {
        if (detail)
            detail->close();
        // save() throws when the file cannot be written, and the error is shown here as a
        // sentence. A cancelled save dialog returns false and needs no message.
        try {
            TransferFileSaver::save(this, text, fileName, title);
        } catch (...) {
            infoDialog(this, errorSentence(std::current_exception()));
        }
    });
}

void TransfersPage::sendFile(const Detail& detail, const TransferRow& transfer) {
    // Looked up before the task starts and copied into it, so the task does not depend on which
    // company is current by the time it runs.
    const QString origin = CompanyRegistry::current().name;
    saveDocument(
        detail,
        [id = transfer.id, origin](AppDb& db) {
            return TransferRepository(&db).exportDocument(id, origin);
        },
        TransferDocument::shipmentName(transfer.reference),
        QStringLiteral("Mandar el traslado ") + transfer.reference);
}

// Follows the same path as sendFile(), but needs no origin name.
void TransfersPage::sendReceiptFile(const Detail& detail, const TransferRow& transfer) {
    saveDocument(
        detail,
        [id = transfer.id](AppDb& db) { return TransferRepository(&db).exportReceipt(id, false); },
        TransferDocument::receiptName(transfer.reference),
        QStringLiteral("Acuse de ") + transfer.reference);
}

// Works in three stages: gather the data, build the message and check its length, then ask for the
// number in openWhatsApp(). One task reads all four pieces, so the follow-up needs no further
// database access to write the message.
void TransfersPage::tellByWhatsApp(const Detail& detail, const TransferRow& transfer) {
    act<ReceiptMessage>(
        detail,
        [id = transfer.id, branch = transfer.otherCompany](AppDb& db) {
            const TransferRepository transfers(&db);
            ReceiptMessage made;
            made.document = transfers.exportReceipt(id, true);
            made.lines = transfers.itemsOf(id);
            made.businessName = BusinessRepository(&db).get().name;
            made.savedPhone = transfers.phoneOf(branch);
            return made;
        },
        [this, detail, transfer](const ReceiptMessage& made) {
            QList<WhatsAppMessages::LineaTraslado> lines;
            for (const TransferLine& line : made.lines)
                lines.append({line.name, line.qty, line.receivedQty, line.damagedQty});
            const QString message = WhatsAppMessages::acuseTraslado(
                made.document, lines, made.businessName, transfer.reference);
            // A message of exactly the limit still goes out. A longer one is refused whole instead
            // of cut, because the document inside it has to arrive complete.
            if (message.length() > kWhatsAppLimit) {
                if (detail)
                    detail->close();
                infoDialog(this,
                           QStringLiteral("Este traslado tiene muchas líneas y no cabe en un "
                                          "mensaje de WhatsApp. Mandales el acuse como archivo: "
                                          "al pegarlo cortado, la otra sucursal importaría datos "
                                          "a medias."),
                           QStringLiteral("Muy largo para WhatsApp"));
                return;
            }
            openWhatsApp(detail, transfer, message, made.savedPhone);
        });
}

void TransfersPage::openWhatsApp(const Detail& detail, const TransferRow& transfer,
                                 const QString& message, const QString& savedPhone) {
    // The dialog runs its own event loop, in which the page can be destroyed. After ask() no
    // member may be touched until `alive` has been tested.
    const QPointer<TransfersPage> alive(this);
    const std::optional<QString> phone = TransferPhoneDialog::ask(
        detail ? static_cast<QWidget*>(detail.data()) : this, transfer.otherCompany, savedPhone);
    if (!alive || !phone)
        return;
    // Kept for next time even when WhatsApp then does not open.
    act<bool>(
        detail,
        [branch = transfer.otherCompany, number = *phone](AppDb& db) {
            TransferRepository(&db).setPhoneOf(branch, number);
            // act() needs a value to hand on, and storing the number has none of its own; the
            // follow-up ignores it.
            return true;
        },
        [this, detail, number = *phone, message](bool) {
            // The outcome is kept so that the detail can close before any error is shown over the
            // page.
            const bool opened = WhatsApp::open(number, message);
            if (detail)
                detail->close();
            if (!opened)
                infoDialog(this,
                           QStringLiteral("No se pudo abrir WhatsApp con ese número. Revisá que "
                                          "esté bien escrito y que WhatsApp esté instalado."),
                           QStringLiteral("No se abrió WhatsApp"));
        });
}

// Reads the goods before closing the detail, so a failed read leaves it open with the error over
// it. The counting dialog then opens over the page.
void TransfersPage::receive(const Detail& detail, const TransferRow& transfer) {
    act<IncomingGoods>(
        detail, [id = transfer.id](AppDb& db) { return IncomingGoods::read(db, id); },
        [this, detail, transfer](const IncomingGoods& goods) {
            if (detail)
                detail->close();
            const QPointer<TransfersPage> alive(this);
            const bool confirmed = ReceiveDialog::receive(this, transfer, goods);
            // `alive` comes first because load() would use a destroyed page. Without a
            // confirmation the history is left as it is.
            if (alive && confirmed)
                load();
        });
}

void TransfersPage::takeBack(const Detail& detail, const TransferRow& transfer) {
    // act() makes this same test, but only after the question; testing here avoids asking for a
    // reason that would then be dropped.
    if (actions_->busy())
        return;
    const QPointer<TransfersPage> alive(this);
    const std::optional<QString> reason = TransferCancelDialog::ask(
        detail ? static_cast<QWidget*>(detail.data()) : this, transfer.reference);
    if (!alive || !reason)
        return;
    // The reason and the user's name are copied into the task, which therefore reads neither the
    // dialog nor the session.
    act<TransferRow>(
        detail,
        [id = transfer.id, why = *reason, user = kSignedInUserName().value()](AppDb& db) {
            return TransferRepository(&db).cancel(id, why, user);
        },
        [this, detail](const TransferRow&) {
            if (detail)
                detail->close();
            // The row from cancel() is not used; reading the history again updates the list and
            // the figures together.
            load();
            AppToast::success(this, QStringLiteral("La mercadería volvió a esta sucursal"));
        });
}

// Tells an acknowledgement from a shipment. For a JSON object the field "tipo" alone decides, so
// the word "acuse" elsewhere in a shipment, say in a note, does not mislead it.
bool TransfersPage::isReceipt(const QString& cleaned) {
    const QJsonDocument parsed = QJsonDocument::fromJson(cleaned.toUtf8());
    if (parsed.isObject())
        return parsed.object().value(QStringLiteral("tipo")).toString() == QStringLiteral("acuse");
    // Reached when the text is not a JSON object, for example one cut short. `{"tipo":"acuse","li`
    // does not parse but still contains the quoted word, so it goes to the acknowledgement import
    // and not to the shipment one.
    return cleaned.contains(QStringLiteral("\"acuse\""));
}

void TransfersPage::importDocument() {
    // Tested before the dialog opens, so nobody picks a document while another import is still
    // running.
    if (imports_->busy())
        return;
    const QPointer<TransfersPage> alive(this);
    const std::optional<QString> content = ReceiveDocumentDialog::ask(this);
    if (!alive || !content)
        return;
    // Removes what the chat put around the document; the type test and the import then work on the
    // same cleaned text.
    const QString cleaned = WhatsAppMessages::limpiarPegado(*content);
    // A document may be megabytes: it is read on the worker, never here.
    imports_->run<std::pair<TransferRow, bool>>(
        [cleaned](AppDb& db, TaskProgress&) {
            const TransferRepository transfers(&db);
            const bool receipt = isReceipt(cleaned);
            // The kind travels with the row, because imported() must know which of the two imports
            // ran.
            return std::pair(
                receipt ? transfers.importReceipt(cleaned) : transfers.importDocument(cleaned),
                receipt);
        },
        [this](std::pair<TransferRow, bool> done) {
            later([this, done] { imported(done.first, done.second); });
        },
        [this](const QString& sentence) {
            later([this, sentence] { infoDialog(this, sentence, kImportTitle); });
        });
}

// Both kinds change the history, so it is reloaded first. An acknowledgement ends with a toast.
void TransfersPage::imported(const TransferRow& transfer, bool receipt) {
    load();
    if (receipt) {
        AppToast::success(this, QStringLiteral("Acuse de ") + transfer.reference +
                                    QStringLiteral(" registrado: ya sabés qué llegó."));
        return;
    }
    AppToast::info(this, QStringLiteral("Traslado ") + transfer.reference +
                             QStringLiteral(" anotado. Contá la mercadería y confirmá qué llegó."));
    // A shipment leads straight to its detail, where an incoming transfer still in transit offers
    // the button to count and confirm.
    showDetail(transfer);
}

void TransfersPage::newTransfer() {
    // newTransfer_ is set while the page is open, so a second press adds no second page to the
    // stack.
    if (newTransfer_)
        return;
    newTransfer_ = new NewTransferPage(TransferRepository::destinations());
    connect(newTransfer_, &NewTransferPage::closed, this,
            [this](bool dispatched) { closeNewTransfer(dispatched); });
    // Added on top of the list, which stays alive underneath and can be returned to without being
    // rebuilt.
    views_->addWidget(newTransfer_);
    views_->setCurrentWidget(newTransfer_);
}

void TransfersPage::closeNewTransfer(bool dispatched) {
    views_->setCurrentIndex(0);
    if (newTransfer_) {
        // The page may still be inside its own handler.
        newTransfer_->deleteLater();
        // Cleared at once although the deletion is still pending, so that newTransfer() can open a
        // fresh page straight away.
        newTransfer_ = nullptr;
    }
    // Leaving without dispatching does not reload the history.
    if (dispatched)
        load();
}
