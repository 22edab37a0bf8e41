/*
 * Lets the user choose a destination, type what to send and dispatch it. Each search runs load(),
 * whose result waits in pending_ while growRows() makes the rows still lacking, and placeLines()
 * then fills them. Rows are kept and reused: the first shown_ entries of rows_ are the list on
 * screen, and counting and sending look only at those. send() checks and confirms, dispatch()
 * records the transfer in a database job, and finishDispatch() reports the outcome and emits
 * closed(true).
 */
#include "ui/transfers/new_transfer_page.h"

#include "core/cents_total.h"
#include "core/money.h"
#include "core/signed_in_user.h"
#include "data/company/company_registry.h"
#include "data/company/database_task.h"
#include "data/models/transfer_row.h"
#include "data/stock/transfer_document.h"
#include "data/stock/transfer_repository.h"
#include "ui/shared/actions/guarded.h"
#include "ui/shared/buttons/app_primary_button.h"
#include "ui/shared/buttons/app_row_action.h"
#include "ui/shared/dialogs/app_dialogs.h"
#include "ui/shared/dialogs/confirm_dialogs.h"
#include "ui/shared/feedback/app_busy_bar.h"
#include "ui/shared/feedback/app_toast.h"
#include "ui/shared/inputs/app_combo_box.h"
#include "ui/shared/inputs/app_input.h"
#include "ui/shared/inputs/app_search_field.h"
#include "ui/shared/layout/app_box.h"
#include "ui/shared/layout/app_card_title.h"
#include "ui/shared/layout/app_empty_state.h"
#include "ui/shared/layout/app_page_header.h"
#include "ui/shared/layout/app_scroller.h"
#include "ui/shared/layout/box_layouts.h"
#include "ui/shared/text/app_label.h"
#include "ui/transfers/new_transfer_line_row.h"
#include "ui/transfers/transfer_file_saver.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

#include <exception>
#include <utility>

namespace {

constexpr int kMargin = 24;
constexpr int kGap = 16;
// Marks the entry for a branch typed by name. Being negative, it can never be an index into
// destinations_.
constexpr int kTypedBranch = -1;
const QString kDot = QStringLiteral("  ·  ");

// Makes a titled card. The box is returned for the page, while `column` receives the layout into
// which the caller puts the card's contents.
QWidget* card(const QString& icon, const QString& title, QList<QWidget*> trailing,
              QVBoxLayout*& column) {
    auto* box = new AppBox;
    box->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    column = columnLayout(box, 14, QMargins(20, 18, 20, 18));
    column->addWidget(new AppCardTitle(icon, title, AppColorRole::accent, std::move(trailing)));
    return box;
}

QString confirmation(int lines, const QString& branch) {
    return QStringLiteral("Se van a despachar ") + QString::number(lines) +
           QStringLiteral(" artículo(s) a \"") + branch +
           QStringLiteral(
               "\".\n\nLa mercadería SALE de esta sucursal y queda en camino. No "
               "entra en la otra hasta que allá cuenten y confirmen qué llegó.");
}

// The transfer left, but its file is still to be sent.
QString fileNotSaved(const QString& reference) {
    return QStringLiteral("Se despachó ") + reference +
           QStringLiteral(", pero no se pudo guardar el archivo. Mandalo desde el historial.");
}

}  // namespace

// What the database job hands back to the page. After a delivery to a company on this computer
// both `document` and `failure` are empty; for a typed branch one of them is meant to be filled.
struct NewTransferPage::Dispatch {
    TransferRow sent;
    // The shipment file's text, for a branch typed by name.
    QString document = {};
    // Why the shipment could not be left in the other company, or written
    // out for the file: the transfer was recorded all the same.
    std::optional<QString> failure = std::nullopt;
};

// The order matters: destination_ is set before destinationCard() reads it, showTotals() needs the
// labels made by linesCard() and bottomBar(), and load() needs the search field and the rows'
// column.
NewTransferPage::NewTransferPage(const QList<Company>& destinations, QWidget* parent)
    : QWidget(parent), destinations_(destinations), loads_(new DatabaseTaskLine(this)) {
    // Without companies destination_ stays empty, and the typed branch is the only entry in the
    // box.
    if (!destinations_.isEmpty())
        destination_ = destinations_.first();
    QVBoxLayout* column = nullptr;
    auto* scroller = AppScroller::verticalPage(kMargin, kGap, column);
    auto* outer = columnLayout(this, 0);
    outer->addWidget(scroller, 1);
    column->addWidget(heading());
    column->addWidget(destinationCard());
    column->addWidget(linesCard());
    column->addStretch();
    outer->addWidget(bottomBar());
    showTotals();
    load();
}

QWidget* NewTransferPage::heading() {
    auto* row = new QWidget;
    auto* layout = rowLayout(row, 12);
    back_ = new AppRowAction(QStringLiteral("arrow_back"), QStringLiteral("Volver"),
                             AppColorRole::accent,
                             [this] { guarded(this, [this] { Q_EMIT closed(false); }); });
    layout->addWidget(back_, 0, Qt::AlignTop);
    layout->addWidget(
        new AppPageHeader(QStringLiteral("local_shipping"), QStringLiteral("Nuevo traslado"),
                          QStringLiteral("Elegí a dónde va y qué se manda.")),
        1);
    return row;
}

QWidget* NewTransferPage::destinationCard() {
    QVBoxLayout* column = nullptr;
    QWidget* box = card(QStringLiteral("storefront"), QStringLiteral("A dónde va"), {}, column);
    destinationBox_ = new AppComboBox;
    destinationBox_->setObjectName(QStringLiteral("destination"));
    for (int i = 0; i < destinations_.size(); ++i) {
        const Company& company = destinations_.at(i);
        // The item carries its index in destinations_, which chooseDestination() reads back.
        destinationBox_->addItem(company.name + kDot + company.where(), i);
    }
    destinationBox_->addItem(QStringLiteral("Otra sucursal (otra ciudad)..."), kTypedBranch);
    // Connected only after the entries are in. The first item added becomes the current one and
    // emits this signal, which would reach chooseDestination() before branchInput_ exists.
    connect(destinationBox_, &QComboBox::currentIndexChanged, this,
            [this](int entry) { guarded(this, [this, entry] { chooseDestination(entry); }); });
    column->addWidget(appComboInput(destinationBox_, QStringLiteral("Sucursal que recibe")));
    branchField_ = new QLineEdit;
    branchField_->setObjectName(QStringLiteral("branchName"));
    branchInput_ = appInput(
        branchField_, QStringLiteral("Cómo se llama esa sucursal"),
        {.helper = QStringLiteral(
             "El traslado viaja como archivo: no hace falta que esa computadora exista acá"),
         .hint = QStringLiteral("Ej. Sucursal La Ceiba")});
    // The name is asked for only while no company is chosen; chooseDestination() keeps this up to
    // date.
    branchInput_->setVisible(!destination_);
    column->addWidget(branchInput_);
    noteField_ = new QLineEdit;
    noteField_->setObjectName(QStringLiteral("note"));
    column->addWidget(appInput(noteField_, QStringLiteral("Nota (opcional)"),
                               {.hint = QStringLiteral("Ej. Pedido del sábado")}));
    return box;
}

QWidget* NewTransferPage::linesCard() {
    // Made before the card because it goes into the card's title line. showTotals() fills in the
    // text.
    cardCount_ = new AppLabel(QString(), {13, 600, AppColorRole::muted});
    cardCount_->setObjectName(QStringLiteral("chosenCount"));
    QVBoxLayout* column = nullptr;
    QWidget* box =
        card(QStringLiteral("inventory_2"), QStringLiteral("Qué se manda"), {cardCount_}, column);
    // The text passed to the callback is ignored, since load() reads the field itself.
    search_ = new AppSearchField(QStringLiteral("Buscar por nombre, código o marca..."),
                                 [this](const QString&) { guarded(this, [this] { load(); }); });
    column->addWidget(search_);
    column->addWidget(appBusyBar(*loads_), 0, Qt::AlignHCenter);
    empty_ = new AppEmptyState(
        QStringLiteral("inventory_2"), QStringLiteral("No hay existencias para mandar"),
        QStringLiteral("Sólo se puede trasladar lo que tiene stock en esta sucursal."));
    // The notice and the rows both start hidden, so the page does not claim to have no stock
    // before the first list has come.
    empty_->hide();
    column->addWidget(empty_);
    rowsArea_ = new QWidget;
    rowsColumn_ = columnLayout(rowsArea_, 6);
    rowsArea_->hide();
    column->addWidget(rowsArea_);
    return box;
}

QWidget* NewTransferPage::bottomBar() {
    auto* bar = new AppBox(
        nullptr,
        {.fill = AppColorRole::surface, .border = AppInk(AppColorRole::line), .radius = 0});
    auto* row = rowLayout(bar, 12, QMargins(kMargin, 12, kMargin, 12));
    summary_ = new AppLabel(QString(), {14, 600});
    summary_->setObjectName(QStringLiteral("summary"));
    summary_->setKeepsEveryLine(true);
    row->addWidget(summary_, 1);
    send_ =
        new AppPrimaryButton(QStringLiteral("local_shipping"), QStringLiteral("Mandar traslado"),
                             [this] { guarded(this, [this] { send(); }); });
    row->addWidget(send_);
    return bar;
}

// Looks only at the rows on screen. A hidden row beyond shown_ may still hold a quantity from an
// earlier list, which must be neither counted nor sent.
QList<TransferLine> NewTransferPage::chosen() const {
    QList<TransferLine> lines;
    for (const NewTransferLineRow* row : rows_.first(shown_))
        if (row->isChosen())
            lines << row->line();
    return lines;
}

// Adds up quantity times cost: 3 units at 12.50 and 2 at 10 make 57.50.
double NewTransferPage::total() const {
    return CentsTotal::of(chosen(), [](const TransferLine& line) { return line.qty * line.cost; });
}

// Empty when no company is chosen and the field holds nothing but spaces; send() refuses that.
QString NewTransferPage::destinationName() const {
    return destination_ ? destination_->name : branchField_->text().trimmed();
}

// True once no read is running, no list is waiting for its rows and no dispatch is under way.
bool NewTransferPage::settled() const {
    return !loads_->busy() && !pending_ && !sending_;
}

// Gives null for a code that the list on screen does not hold.
NewTransferLineRow* NewTransferPage::rowOf(const QString& code) const {
    return rowByCode_.value(code);
}

void NewTransferPage::chooseDestination(int entry) {
    const int company = destinationBox_->itemData(entry).toInt();
    // kTypedBranch fails this range check and so ends up in the branch that clears destination_.
    if (company >= 0 && company < destinations_.size())
        destination_ = destinations_.at(company);
    else
        destination_.reset();
    branchInput_->setVisible(!destination_);
}

// Starts a read of what is available for the text searched. The text is copied beforehand, so the
// query works on that copy and the AppDb it is given and does not touch the page's widgets.
void NewTransferPage::load() {
    const QString text = search_->text();
    loads_->run<QList<TransferLine>>(
        [text](AppDb& db, TaskProgress&) { return TransferRepository(&db).available(text); },
        [this](QList<TransferLine> lines) { guarded(this, [&] { showLines(lines); }); },
        [this](const QString& sentence) {
            // A failed read leaves the rows shown before in place, with their quantities.
            loading_ = false;
            AppToast::error(this, sentence, QStringLiteral("No se pudo leer el inventario"));
        });
}

// A newer list simply replaces the one still waiting. If a turn of growRows() is already scheduled
// it will pick up the new list, so a second chain of turns is not started.
void NewTransferPage::showLines(const QList<TransferLine>& lines) {
    pending_ = lines;
    if (!growing_)
        growRows();
}

void NewTransferPage::growRows() {
    // Making a row takes about a millisecond, most of it styling its texts:
    // a list longer than the rows made so far waits for the rest, made a
    // few at a time, so the window keeps answering meanwhile.
    constexpr int kRowsPerTurn = 25;
    // Cleared first and set again only when another turn is scheduled, so a turn that ends in an
    // exception does not keep the next list from being handled.
    growing_ = false;
    if (!pending_)
        return;
    // 60 lines with no rows made yet take three turns, of 25, 25 and 10 rows, and the third goes
    // on to place the list. With enough rows already there the loop makes none.
    for (int made = 0; rows_.size() < pending_->size() && made < kRowsPerTurn; ++made) {
        // The next line without a row has the index rows_.size(). Its product is only a first
        // filling, since placeLines() assigns the products anew.
        auto* row = new NewTransferLineRow(pending_->at(rows_.size()), [this] { showTotals(); });
        // Hidden until placeLines() shows it, so the old list stays on screen unmixed while rows
        // are being made.
        row->hide();
        rowsColumn_->addWidget(row);
        // Applies the style now, within this turn. Otherwise the cost for all new rows would fall
        // together when they are first shown.
        row->ensurePolished();
        rows_ << row;
    }
    if (rows_.size() < pending_->size()) {
        growing_ = true;
        QTimer::singleShot(0, this, [this] { guarded(this, [this] { growRows(); }); });
        return;
    }
    // pending_ is emptied before the list is placed. The list itself lives on in the exchanged
    // value until the call returns.
    placeLines(*std::exchange(pending_, std::nullopt));
}

// Puts a list into the rows by position and carries chosen quantities over by product code.
// growRows() has to have made at least as many rows as there are lines.
void NewTransferPage::placeLines(const QList<TransferLine>& lines) {
    struct Carried {
        double qty = 0;
        QString typed;
    };
    // Gathered before any row is changed, because a product may move to another row. With 2 of C
    // chosen in the third row, a new list of C and D gives the first row C with 2 and the second D
    // with 0.
    QHash<QString, Carried> carried;
    for (const NewTransferLineRow* row : rows_.first(shown_))
        if (row->isChosen())
            carried.insert(row->line().code, {row->line().qty, row->quantityField()->text()});
    // A product the new list leaves out is thereby no longer chosen.
    rowByCode_.clear();
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const TransferLine& line = lines.at(i);
        // A product that was not chosen before gets a quantity of 0 and an empty text.
        const Carried before = carried.value(line.code);
        rows_.at(i)->showProduct(line, before.qty, before.typed);
        rowByCode_.insert(line.code, rows_.at(i));
    }
    // Rows beyond the list wait, hidden, for a longer one, which shows a
    // product of its own in them.
    for (qsizetype i = lines.size(); i < rows_.size(); ++i)
        rows_.at(i)->hide();
    // Changed only now, as the loop that gathers the quantities needs the old number of rows.
    shown_ = lines.size();
    loading_ = false;
    empty_->setVisible(lines.isEmpty());
    rowsArea_->setVisible(!lines.isEmpty());
    // showProduct() does not call back, so the totals are brought up to date once here for the
    // whole list.
    showTotals();
}

// Runs after each change typed in a row and after each new list, and works the count and the
// amount out anew from the rows.
void NewTransferPage::showTotals() {
    const int count = static_cast<int>(chosen().size());
    const QString money = Money::format(total());
    cardCount_->setText(QString::number(count) + QStringLiteral(" elegido(s) · ") + money);
    summary_->setText(count > 0 ? QString::number(count) + QStringLiteral(" artículo(s) · ") +
                                      money + QStringLiteral(" al costo")
                                : QStringLiteral("Elegí qué mandar"));
}

// Checks for refused quantities, an empty choice and a missing branch, in that order, and stops at
// the first problem with a message.
void NewTransferPage::send() {
    if (sending_)
        return;
    for (NewTransferLineRow* row : rows_.first(shown_)) {
        // A refused row counts as 0 and would be missing from chosen(). Stopping here keeps the
        // product from being left out without a word.
        if (const std::optional<QString> refusal = row->refusal()) {
            row->quantityField()->setFocus(Qt::OtherFocusReason);
            AppToast::error(this, row->line().name + QStringLiteral(": ") + *refusal);
            return;
        }
    }
    // Taken before the dialog opens, so what is dispatched is the very list whose size was
    // confirmed.
    const QList<TransferLine> lines = chosen();
    if (lines.isEmpty()) {
        AppToast::error(this, QStringLiteral("Elegí al menos un producto"));
        return;
    }
    const QString branch = destinationName();
    if (branch.isEmpty()) {
        AppToast::error(this, QStringLiteral("Decí a qué sucursal va"));
        return;
    }
    QPointer<NewTransferPage> alive(this);
    const bool confirmed =
        confirmActionDialog(this, confirmation(static_cast<int>(lines.size()), branch),
                            QStringLiteral("Despachar"))
            .value_or(false);
    // Closing the dialog without an answer counts as a no.
    if (!alive || !confirmed)
        return;
    dispatch(lines, branch);
}

// Records the transfer in a database job and then delivers it to the chosen company or writes out
// its document. The user, the note and the destination are read here and copied into the job,
// which does not use the page.
void NewTransferPage::dispatch(const QList<TransferLine>& lines, const QString& branch) {
    setSending(true);
    const TransferActor actor{CompanyRegistry::current().name, kSignedInUserName().value()};
    const QString note = noteField_->text().trimmed();
    runDatabaseJob<Dispatch>(
        this,
        [lines, branch, note, actor, destination = destination_](AppDb& db, TaskProgress&) {
            const TransferRepository transfers(&db);
            // Stands outside the try on purpose: an exception here means that the dispatch itself
            // failed, and it is left to the job's error callback.
            Dispatch done{.sent = transfers.send(branch, lines, note, actor)};
            // From here on the transfer is recorded. A failure in this part is only noted in the
            // result, since reporting the whole job as failed would invite the user to send the
            // same goods twice.
            try {
                if (destination)
                    transfers.deliverLocally(done.sent.id, *destination, actor.companyName);
                else
                    done.document = transfers.exportDocument(done.sent.id, actor.companyName);
            } catch (...) {
                done.failure = errorSentence(std::current_exception());
            }
            return done;
        },
        [this](Dispatch done) { guarded(this, [&] { finishDispatch(done); }); },
        [this](const QString& sentence) {
            // The page stays open with its rows and quantities, and the button works again for
            // another try.
            setSending(false);
            infoDialog(this, sentence, QStringLiteral("No se pudo despachar"));
        });
}

// Tells how the dispatch ended and closes the page. A failed delivery or file gives a warning but
// still ends in closed(true), because the transfer exists. sending_ is not reset on this path, so
// send() cannot start a second dispatch before the page goes.
void NewTransferPage::finishDispatch(const Dispatch& done) {
    const QString& reference = done.sent.reference;
    if (destination_) {
        if (done.failure)
            AppToast::warning(this, QStringLiteral("Se despachó ") + reference +
                                        QStringLiteral(", pero no se pudo dejar en la otra "
                                                       "sucursal. Mandales el archivo desde el "
                                                       "historial."));
        else
            AppToast::success(this, QStringLiteral("Traslado ") + reference +
                                        QStringLiteral(" despachado. En \"") + destination_->name +
                                        QStringLiteral("\" ya les aparece para recibir."));
    } else if (done.failure) {
        AppToast::warning(this, fileNotSaved(reference));
    } else {
        // The page may be gone once the file has been dealt with, and then the signal must not be
        // emitted from it.
        QPointer<NewTransferPage> alive(this);
        saveShipment(done.sent, done.document);
        if (!alive)
            return;
    }
    Q_EMIT closed(true);
}

void NewTransferPage::saveShipment(const TransferRow& sent, const QString& document) {
    // The transfer is recorded whatever happens to its file: it can be sent
    // again from the history.
    QPointer<NewTransferPage> alive(this);
    // An exception ends here as a warning, so finishDispatch() carries on and closes the page in
    // that case too.
    try {
        TransferFileSaver::save(this, document, TransferDocument::shipmentName(sent.reference),
                                QStringLiteral("Mandar el traslado ") + sent.reference);
    } catch (...) {
        if (alive)
            AppToast::warning(this, fileNotSaved(sent.reference));
    }
}

// Keeps the flag and the two buttons in step. The flag is what makes send() return early; the back
// button is disabled so that the page is not left through it while the job runs.
void NewTransferPage::setSending(bool sending) {
    sending_ = sending;
    send_->setBusy(sending);
    send_->setText(sending ? QStringLiteral("Mandando...") : QStringLiteral("Mandar traslado"));
    back_->setEnabled(!sending);
}
