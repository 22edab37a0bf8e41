/*
 * Turns a pasted chat message into order items, in two steps that share one dialog. lines_ decides
 * the step: without a value the paste step shows, and once a worker has parsed the text it holds
 * the lines under review. refresh() derives the visible step, the action button and the totals
 * from it, so it follows each change. The review rows are built in batches, and rowWidgets_
 * matches the first entries of lines_ one to one, which every edit has to preserve. Loading copies
 * the resolved lines into the result and closes.
 */
#include "ui/pos/whatsapp_order_dialog.h"

#include "core/cents_total.h"
#include "core/money.h"
#include "core/text_format.h"
#include "ui/shared/buttons/app_row_action.h"
#include "ui/shared/buttons/app_tappable.h"
#include "ui/shared/buttons/app_text_button.h"
#include "ui/shared/inputs/app_text_area.h"
#include "ui/shared/layout/app_box.h"
#include "ui/shared/layout/app_divider.h"
#include "ui/shared/layout/app_empty_state.h"
#include "ui/shared/layout/app_notice_box.h"
#include "ui/shared/layout/app_scroller.h"
#include "ui/shared/layout/box_layouts.h"
#include "ui/shared/layout/clear_layout.h"
#include "ui/shared/layout/flow_layout.h"
#include "ui/shared/layout/screen_size_context.h"
#include "ui/shared/text/app_icon_label.h"
#include "ui/shared/text/app_icon_note.h"
#include "ui/shared/text/app_label.h"
#include "ui/shared/text/app_pill.h"
#include "ui/shared/theme/whatsapp_icon.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QtConcurrent>

#include <algorithm>

namespace {

constexpr int kWidth = 620;
// buildRow() lays out its first columns with these three sizes and chips() adds them up for its
// indent, so the two stay aligned when one changes.
constexpr int kStatusIcon = 22;
constexpr int kQtyWidth = 46;
constexpr int kRowSpacing = 10;
// Rows still to scroll through before the next batch is built, in pixels.
constexpr int kBuildAhead = 240;

QWidget* intro() {
    auto* box = new AppBox(nullptr, {WhatsAppIcon::kGreen, std::nullopt, 12, 0.10});
    auto* row = rowLayout(box, 12, {14, 12, 14, 12});
    row->addWidget(new WhatsAppIcon(26), 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(4);
    auto* heading =
        new AppLabel(QStringLiteral("Lo que el cliente te escribió, vuelto carrito"), {14, 700});
    heading->setWordWrap(true);
    texts->addWidget(heading);
    auto* text = wrappedLabel(
        QStringLiteral("Copiá el mensaje del chat y pegalo acá. Tavrin lo lee, busca cada producto "
                       "y arma el pedido. Lo que no entienda te lo va a preguntar: nunca mete un "
                       "producto por su cuenta."),
        {13, 400});
    texts->addWidget(text);
    row->addLayout(texts, 1);
    return box;
}

QWidget* tip() {
    return appIconNote(
        QStringLiteral("lightbulb_outline"),
        QStringLiteral("Pegalo tal cual, con saludos y todo. Entiende cantidades en número o en "
                       "letra (\"media libra\"), códigos del catálogo y los guiones de la lista."));
}

QPushButton* backButton() {
    return appTextButton(QStringLiteral("Volver a pegar"), QStringLiteral("arrow_back"));
}

// A one-line text that gives up width rather than widen the dialog.
AppLabel* oneLine(const QString& text, AppTextStyle style) {
    auto* label = new AppLabel(text, style);
    label->setMaxLines(1);
    label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    return label;
}

}  // namespace

std::optional<QList<WhatsAppOrderItem>> showWhatsAppOrderDialog(QWidget* context,
                                                                const QList<Product>& catalogue) {
    WhatsAppOrderDialog dialog(context, catalogue);
    // Any value from run() means the order was loaded. The result is copied out here, before the
    // dialog goes out of scope.
    if (!dialog.run())
        return std::nullopt;
    return dialog.result();
}

WhatsAppOrderDialog::WhatsAppOrderDialog(QWidget* context, const QList<Product>& catalogue)
    : AppDialog(context, QStringLiteral("chat"), QStringLiteral("Pedido por WhatsApp"), QString(),
                new QWidget, kWidth),
      catalogue_(catalogue) {
    auto* column = columnLayout(body(), 0);
    pasteStep_ = buildPasteStep();
    column->addWidget(pasteStep_);
    review_ = buildReview();
    column->addWidget(review_);
    setCloseLabel(QStringLiteral("Cancelar"));

    // Every edit of the text goes through refresh(), which decides whether there is something to
    // read. The connection has to come after buildPasteStep(), where paste_ gets its value.
    connect(paste_->document(), &QTextDocument::contentsChanged, this,
            &WhatsAppOrderDialog::refresh);
    // The watcher reports in the dialog's own thread, so widgets can be touched here. lines_ is
    // set first because both calls read it, and refresh() brings up the review before its rows are
    // built and measured.
    connect(&watcher_, &QFutureWatcher<QList<ParsedLine>>::finished, this, [this] {
        lines_ = watcher_.result();
        refresh();
        resetRows();
    });
    refresh();
    paste_->setFocus(Qt::OtherFocusReason);
}

// Cutting the signals keeps the finished handler, which writes lines_ and builds rows, from
// running on a dialog that is being torn down.
WhatsAppOrderDialog::~WhatsAppOrderDialog() {
    // A reading still running ends in its worker; its lines are dropped.
    watcher_.disconnect();
}

QWidget* WhatsAppOrderDialog::buildPasteStep() {
    auto* step = new QWidget;
    auto* column = columnLayout(step, 14);
    column->addWidget(intro());
    auto* area = new AppTextArea(QStringLiteral("Lo que escribió el cliente"), 5, 9);
    paste_ = area->field();
    paste_->setPlaceholderText(QStringLiteral("2 libras de queso\nmedia libra de tomate\n3x pan"));
    column->addWidget(area);
    column->addWidget(tip());
    return step;
}

// Builds both faces of the review, the empty state and the list with its total. refresh() shows
// one or the other depending on whether any line is left.
QWidget* WhatsAppOrderDialog::buildReview() {
    auto* step = new QWidget;
    auto* column = columnLayout(step, 0);

    empty_ = new QWidget;
    auto* emptyColumn = new QVBoxLayout(empty_);
    emptyColumn->setContentsMargins(0, 0, 0, 0);
    emptyColumn->addWidget(new AppEmptyState(
        QStringLiteral("search_off"), QStringLiteral("No se entendió ningún producto"),
        QStringLiteral("Revisá el texto o cargalos a mano desde el catálogo.")));
    QPushButton* emptyBack = backButton();
    connect(emptyBack, &QPushButton::clicked, this, &WhatsAppOrderDialog::backToPaste);
    emptyColumn->addWidget(emptyBack, 0, Qt::AlignHCenter);
    column->addWidget(empty_);

    filled_ = new QWidget;
    auto* filledColumn = columnLayout(filled_, 10);
    banner_ = new AppNoticeBox(QStringLiteral("help_outline"), QString(), QString(),
                               AppColorRole::warning);
    filledColumn->addWidget(banner_);
    rowsHost_ = new QWidget;
    rows_ = columnLayout(rowsHost_, 0);
    // This stretch has to stay the last item of the layout: appendRow() inserts just before it.
    rows_->addStretch();
    rowsScroller_ = new AppScroller(rowsHost_, Qt::Vertical);
    // Reaching the last 240 pixels builds the next batch: with a maximum of 1000, that starts at
    // 760. Long orders thus open without building all their rows at once.
    connect(rowsScroller_->verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int at) {
        if (at >= rowsScroller_->verticalScrollBar()->maximum() - kBuildAhead)
            buildMoreRows();
    });
    rowsScroller_->viewport()->installEventFilter(this);
    filledColumn->addWidget(rowsScroller_);
    filledColumn->addWidget(new AppDivider);
    // Kept as a member because resizeEvent() turns its direction on narrow widths.
    footer_ = new QHBoxLayout;
    footer_->setSpacing(10);
    QPushButton* back = backButton();
    connect(back, &QPushButton::clicked, this, &WhatsAppOrderDialog::backToPaste);
    footer_->addWidget(back);
    footer_->addStretch();
    auto* sum = new QHBoxLayout;
    sum->setSpacing(10);
    sum->addWidget(
        new AppLabel(QStringLiteral("Total del pedido"), {13, 600, AppColorRole::muted}));
    sum->addStretch();
    total_ = new AppLabel(QString(), {22, 800});
    sum->addWidget(total_);
    footer_->addLayout(sum);
    filledColumn->addLayout(footer_);
    column->addWidget(filled_);
    return step;
}

// Builds the widget of one line in one of three looks: resolved, ambiguous, or neither. Only a
// resolved line gets a price and a remove button, and only an ambiguous one gets chips to choose
// from. The line is read once, so a later change to it needs a new row, as choose() does.
QWidget* WhatsAppOrderDialog::buildRow(int index) {
    const ParsedLine& line = lines_->at(index);
    // The line holds a position in catalogue_, not a product. It stays valid because the parser
    // received the products in that same order.
    const Product* product = line.product ? &catalogue_.at(*line.product) : nullptr;
    const AppInk ink = product            ? AppInk(AppColorRole::teal)
                       : line.ambiguous() ? AppInk(AppColorRole::warning)
                                          : AppInk(AppColorRole::danger);
    const QString icon = product            ? QStringLiteral("check_circle_outline")
                         : line.ambiguous() ? QStringLiteral("help_outline")
                                            : QStringLiteral("error_outline");

    auto* row = new QWidget;
    auto* column = columnLayout(row, 6, {2, 8, 2, 8});
    auto* top = new QHBoxLayout;
    top->setSpacing(kRowSpacing);
    top->addWidget(new AppIconLabel(icon, ink, kStatusIcon), 0, Qt::AlignVCenter);
    // A refused line shows a dash in place of a quantity.
    auto* qty =
        new AppLabel(line.refusal ? QStringLiteral("—") : formatQuantity(line.qty), {14, 700});
    qty->setFixedWidth(kQtyWidth);
    top->addWidget(qty);

    auto* texts = new QVBoxLayout;
    texts->setSpacing(1);
    texts->addWidget(product ? oneLine(product->name, {14, 700})
                             : oneLine(line.raw, {14, 700, AppInk(ink.textColor())}));
    QString note;
    // The order of these cases matters. A resolved line quotes the customer only when the words
    // differ from the product's name, so "pan" matched to "pan" gets no note; for the rest, the
    // reason for a refusal comes before the general notes.
    if (product && line.raw.trimmed() != product->name)
        note = QStringLiteral("escribió: ") + line.raw;
    else if (line.refusal)
        note = *line.refusal;
    else if (line.missing())
        note = QStringLiteral("No hay nada parecido en el catálogo");
    else if (line.ambiguous())
        note = line.candidates.size() == 1 ? QStringLiteral("¿Será este?")
                                           : QStringLiteral("¿Cuál de estos?");
    if (!note.isEmpty())
        texts->addWidget(oneLine(note, {12, 400, AppColorRole::muted}));
    top->addLayout(texts, 1);

    if (product) {
        top->addWidget(new AppLabel(Money::format(line.qty * product->price), {14, 600}));
        // The callback holds the row and not its index, because removing an earlier row shifts the
        // indexes of those that follow.
        top->addWidget(new AppRowAction(QStringLiteral("close"), QStringLiteral("Sacar del pedido"),
                                        AppColorRole::muted, [this, row] { removeRow(row); }));
    }
    column->addLayout(top);
    if (line.ambiguous())
        column->addWidget(chips(index, row));
    return row;
}

QWidget* WhatsAppOrderDialog::chips(int index, QWidget* row) {
    auto* host = new QWidget;
    auto* flow = new FlowLayout(host, 6);
    // Starts the chips under the texts of the row: 22 for the icon, 46 for the quantity and two
    // gaps of 10 make 88 pixels.
    flow->setContentsMargins(kStatusIcon + kQtyWidth + 2 * kRowSpacing, 0, 0, 0);
    const QList<int>& candidates = lines_->at(index).candidates;
    // first() must not be asked for more entries than the list has, hence the minimum.
    for (const int candidate :
         candidates.first(std::min<qsizetype>(candidates.size(), kMaxChips))) {
        const Product& product = catalogue_.at(candidate);
        auto* pill = new AppPill(product.name + QStringLiteral("  ·  ") +
                                     Money::format(product.price, QStringLiteral("L")),
                                 AppColorRole::accent);
        flow->addWidget(new AppTappable([this, row, candidate] { choose(row, candidate); }, pill));
    }
    // The rest are only counted: three candidates beyond the limit show as "+3", which cannot be
    // tapped.
    if (candidates.size() > kMaxChips)
        flow->addWidget(new AppPill(u'+' + QString::number(candidates.size() - kMaxChips),
                                    AppColorRole::muted));
    return host;
}

void WhatsAppOrderDialog::interpret() {
    const QString text = paste_->toPlainText();
    // The worker gets its own copies of the text and the catalogue and touches nothing of the
    // dialog, so it may outlive it. Copying the QList is cheap, as its data is shared until one
    // side changes. The products go in catalogue order because the positions that come back are
    // used on catalogue_.
    watcher_.setFuture(QtConcurrent::run([text, catalogue = catalogue_] {
        QList<OrderProduct> products;
        products.reserve(catalogue.size());
        for (const Product& product : catalogue)
            products.append({product.code, product.quickCode, product.name, product.brand});
        return OrderParser::parse(text, products);
    }));
    // Called after setFuture() so that the watcher already knows of the reading: refresh() then
    // locks the text and disables the action, which prevents a second reading on top of the first.
    refresh();
}

// Lines without a product are left out without asking again. The products are copied into the
// result, so it does not depend on the dialog's catalogue, and the value passed on closing is what
// tells the caller there was an answer.
void WhatsAppOrderDialog::loadIntoCart() {
    result_.clear();
    for (const ParsedLine& line : *lines_)
        if (line.product)
            result_.append({catalogue_.at(*line.product), line.qty});
    closeWith(true);
}

// Drops the reading along with any choices and removals, but leaves the pasted text to be
// corrected and read again. lines_ is emptied first, so refresh() returns to the paste step and
// resetRows() clears the list without building new rows.
void WhatsAppOrderDialog::backToPaste() {
    lines_.reset();
    refresh();
    resetRows();
    paste_->setFocus(Qt::OtherFocusReason);
}

// Takes a line out of the order together with its widget. In the layout, rows sit at even
// positions and dividers at odd ones, so row 2 is item 4 and its divider item 3.
void WhatsAppOrderDialog::removeRow(QWidget* row) {
    const int at = static_cast<int>(rowWidgets_.indexOf(row));
    // A removed row lives on until the event loop deletes it, so a late call may bring one that is
    // no longer listed.
    if (at < 0)
        return;
    lines_->removeAt(at);
    rowWidgets_.removeAt(at);
    // The row goes with the divider above it; the first row with the one below.
    const int item = 2 * at;
    if (at > 0) {
        // The higher position goes first, since taking an item out shifts only those after it.
        dropItem(item);
        dropItem(item - 1);
    } else {
        // rowWidgets_ has already lost this row. If none is left there is no divider, and the next
        // item is the stretch, which must stay.
        if (!rowWidgets_.isEmpty())
            dropItem(item + 1);
        dropItem(item);
    }
    // As many rows as before stay built, so the list never runs dry of rows
    // to scroll to.
    if (rowWidgets_.size() < lines_->size())
        appendRow(static_cast<int>(rowWidgets_.size()));
    refresh();
    fitRowsHeight();
}

// Settles an ambiguous line with the candidate tapped and swaps its row for a resolved one in the
// same place, so the dividers and the other rows do not move.
void WhatsAppOrderDialog::choose(QWidget* row, int candidate) {
    const int at = static_cast<int>(rowWidgets_.indexOf(row));
    if (at < 0)
        return;
    (*lines_)[at] = lines_->at(at).withProduct(candidate);
    // Built after the line is updated, because buildRow() reads the product from it.
    QWidget* fresh = buildRow(at);
    // replaceWidget() hands back the old layout item, which is ours to delete, but not the widget
    // in it. The old row is deleted later because the tap being handled comes from a chip inside
    // it.
    delete rows_->replaceWidget(row, fresh);
    row->hide();
    row->deleteLater();
    rowWidgets_[at] = fresh;
    refresh();
    fitRowsHeight();
}

// Takes one row or divider out of the layout. takeAt() passes on ownership of the item only, so
// its widget is disposed of separately, and it is hidden at once because its deletion waits for
// the event loop.
void WhatsAppOrderDialog::dropItem(int item) {
    QLayoutItem* taken = rows_->takeAt(item);
    if (QWidget* widget = taken->widget()) {
        widget->hide();
        widget->deleteLater();
    }
    delete taken;
}

// Brings everything except the rows in line with the current state. It only reads that state, so
// it can be called after any change and on every keystroke.
void WhatsAppOrderDialog::refresh() {
    const bool reviewing = lines_.has_value();
    pasteStep_->setVisible(!reviewing);
    review_->setVisible(reviewing);
    if (!reviewing) {
        setSubtitle(QStringLiteral("Pegá el mensaje del cliente tal como se lo mandó."));
        setAccent(AppColorRole::accent);
        const bool reading = watcher_.isRunning();
        // While it is read, the text stays as it was sent.
        paste_->setReadOnly(reading);
        // Text made only of spaces or line breaks does not count, and the action gets no callback
        // while there is nothing to read or a reading is under way.
        const bool ready = !reading && !paste_->toPlainText().trimmed().isEmpty();
        setAction(QStringLiteral("Entender el pedido"), QStringLiteral("search"),
                  ready ? std::function<void()>([this] { interpret(); }) : nullptr);
        return;
    }
    setSubtitle(QStringLiteral("Revisá lo que se entendió antes de cargarlo."));
    setAccent(AppColorRole::teal);
    // Of five lines with three resolved, the button offers to load 3 and the banner counts 2
    // pending. Pending lines do not block loading.
    const qsizetype found = readyLines().size();
    if (found > 0)
        setAction(
            QStringLiteral("Cargar ") + QString::number(found) + QStringLiteral(" producto(s)"),
            QStringLiteral("shopping_cart"), [this] { loadIntoCart(); });
    else
        setAction(QStringLiteral("No hay nada que cargar"), QStringLiteral("shopping_cart"),
                  nullptr);
    empty_->setVisible(lines_->isEmpty());
    filled_->setVisible(!lines_->isEmpty());
    const int pending = pendingCount();
    banner_->setVisible(pending > 0);
    banner_->setText(QString::number(pending) +
                     QStringLiteral(" línea(s) no se pudieron resolver solas. Elegí vos cuál es, o "
                                    "dejalas afuera: nadie va a adivinar por el cliente."));
    total_->setText(Money::format(total()));
}

// Starts the list over for a new reading or for none. The stretch goes back in before any row, and
// rowWidgets_ is cleared first because buildMoreRows() continues from its size.
void WhatsAppOrderDialog::resetRows() {
    clearLayout(rows_);
    rows_->addStretch();
    rowWidgets_.clear();
    buildMoreRows();
    rowsScroller_->verticalScrollBar()->setValue(0);
}

// Continues from the rows already built and stops at the last line: with 50 lines, 40 built and a
// batch of 20, it adds 10. Once all are built it adds none.
void WhatsAppOrderDialog::buildMoreRows() {
    if (!lines_)
        return;
    const qsizetype end = std::min<qsizetype>(lines_->size(), rowWidgets_.size() + kRowBatch);
    for (qsizetype index = rowWidgets_.size(); index < end; ++index)
        appendRow(static_cast<int>(index));
    fitRowsHeight();
}

// The index has to be the next one not yet built, as the row goes to the end of both the layout
// and rowWidgets_. The first row gets no divider, which gives the even and odd positions
// removeRow() relies on.
void WhatsAppOrderDialog::appendRow(int index) {
    // Rows go in above the stretch that keeps a short list at the top.
    if (index > 0)
        rows_->insertWidget(rows_->count() - 1, new AppDivider);
    QWidget* row = buildRow(index);
    rows_->insertWidget(rows_->count() - 1, row);
    rowWidgets_.append(row);
}

void WhatsAppOrderDialog::resizeEvent(QResizeEvent* event) {
    // On a phone the total goes under the way back rather than beside it.
    footer_->setDirection(ScreenSizeContext::isPhone(width()) ? QBoxLayout::TopToBottom
                                                              : QBoxLayout::LeftToRight);
    AppDialog::resizeEvent(event);
}

bool WhatsAppOrderDialog::eventFilter(QObject* watched, QEvent* event) {
    // Rows wrap their chips to the width they get: the list's height follows.
    if (rowsScroller_ && watched == rowsScroller_->viewport() && event->type() == QEvent::Resize)
        fitRowsHeight();
    return AppDialog::eventFilter(watched, event);
}

// Makes the list as tall as its rows, up to kListMaxHeight, beyond which it scrolls. The layout is
// activated first so that rows just added or dropped count in the measure. Wrapped chips make the
// height depend on the width; while no width is known yet, the size hint stands in.
void WhatsAppOrderDialog::fitRowsHeight() {
    rows_->activate();
    const int width = rowsScroller_->viewport()->width();
    const int natural = rowsHost_->hasHeightForWidth() && width > 0
                            ? rowsHost_->heightForWidth(width)
                            : rowsHost_->sizeHint().height();
    rowsScroller_->setFixedHeight(std::min(kListMaxHeight, natural));
}

// Gives positions in lines_, not products, so that total() can reach both the quantity and the
// product. Before a reading it is empty.
QList<int> WhatsAppOrderDialog::readyLines() const {
    QList<int> found;
    if (lines_)
        for (int index = 0; index < lines_->size(); ++index)
            if (lines_->at(index).product)
                found.append(index);
    return found;
}

// Counts every line without a product, whether ambiguous, missing or refused.
int WhatsAppOrderDialog::pendingCount() const {
    return lines_ ? static_cast<int>(lines_->size() - readyLines().size()) : 0;
}

double WhatsAppOrderDialog::total() const {
    // Each line to the cent, as the cart it goes into adds them.
    return CentsTotal::of(readyLines(), [this](int index) {
        return lines_->at(index).qty * catalogue_.at(*lines_->at(index).product).price;
    });
}
