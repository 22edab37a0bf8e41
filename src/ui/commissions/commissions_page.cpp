/*
 * Shows what each seller earns in commission over a range of dates and saves it as a CSV file.
 * load reads the rows for from_ to to_, and the answer goes to take or to loadFailed. Both leave
 * their result in rows_ and failed_, and showState derives from these what is visible and whether
 * saving is possible. Figures on screen and in the file come from the same rows_, so those must
 * belong to the range shown whenever a file is written.
 */
#include "ui/commissions/commissions_page.h"

#include "core/clock.h"
#include "core/money.h"
#include "data/company/database_task.h"
#include "data/finance/commission_repository.h"
#include "ui/commissions/commission_settlement.h"
#include "ui/shared/actions/csv_save.h"
#include "ui/shared/actions/guarded.h"
#include "ui/shared/buttons/app_outlined_button.h"
#include "ui/shared/dialogs/app_pickers.h"
#include "ui/shared/feedback/app_busy_bar.h"
#include "ui/shared/layout/app_card_grid.h"
#include "ui/shared/layout/app_card_title.h"
#include "ui/shared/layout/app_empty_state.h"
#include "ui/shared/layout/app_notice_box.h"
#include "ui/shared/layout/app_page_header.h"
#include "ui/shared/layout/app_stat_card.h"
#include "ui/shared/layout/box_layouts.h"
#include "ui/shared/layout/list_card.h"
#include "ui/shared/layout/scrolling_column.h"
#include "ui/shared/layout/total_bar.h"
#include "ui/shared/lists/app_data_list.h"
#include "ui/shared/text/app_label.h"

#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int kMargin = 24;
constexpr int kGap = 16;
constexpr int kThreeInARowAbove = 820;

const QString kPercentIcon = QStringLiteral("percent");
// The earliest and latest days handed to the range picker.
const QDate kFirstDay(2020, 1, 1);
const QDate kLastDay(2100, 1, 1);

QString rangeText(const QDate& from, const QDate& to) {
    return from.toString(CommissionSettlement::kDateFormat) + QStringLiteral(" \u2014 ") +
           to.toString(CommissionSettlement::kDateFormat);
}

QString sellerLine(const CommissionRow& row) {
    return CommissionSettlement::percentText(row.percent) + QStringLiteral("% sobre ") +
           (CommissionSettlement::paidOnProfit(row) ? QStringLiteral("la ganancia")
                                                    : QStringLiteral("lo vendido"));
}

// Adds up the sales of the rows for the tile; no rows give 0.
qint64 salesCounted(const QList<CommissionRow>& rows) {
    qint64 sum = 0;
    for (const CommissionRow& row : rows)
        sum += row.sales;
    return sum;
}

}  // namespace

CommissionsPage::CommissionsPage(QWidget* parent) : ModulePage(kModuleLabel, parent) {
    const QDate today = Clock::today();
    // Starts with the current month so far: opened on the 17th, the range is the 1st to the 17th.
    // Both dates must be set before the range button below takes its text from them.
    from_ = QDate(today.year(), today.month(), 1);
    to_ = today;

    QVBoxLayout* column = scrollingColumn(this, kMargin, kGap);

    rangeButton_ = appOutlinedButton(
        rangeText(from_, to_), [this] { guarded(this, [this] { pickRange(); }); },
        QStringLiteral("date_range"));
    saveButton_ = appOutlinedButton(
        QStringLiteral("Guardar"), [this] { guarded(this, [this] { exportCsv(); }); },
        QStringLiteral("download"));
    column->addWidget(new AppPageHeader(
        kPercentIcon, QStringLiteral("Comisiones"),
        QStringLiteral("Lo que le toca a cada vendedor por lo que vendió en el período."),
        {rangeButton_, saveButton_}));
    // buildContent creates the widgets that showState switches, so it has to run before the
    // connection and the calls further down.
    column->addWidget(behindFirstRead(buildContent()));
    column->addStretch();
    // A read that starts or ends changes whether the settlement can be saved, so the state is
    // worked out again at both moments.
    connect(&loads(), &DatabaseTaskLine::busyChanged, this, [this] { showState(); });

    followModule();
    // Gives the page a definite state before the first answer arrives: no rows yet, so saving is
    // off.
    showState();
    load();
}

QWidget* CommissionsPage::buildContent() {
    auto* content = new QWidget;
    auto* layout = columnLayout(content, kGap);
    // The first settlement has the switch's bar; later ones keep the
    // figures on screen under this one.
    reloadBar_ = appBusyBar(loads());
    layout->addWidget(reloadBar_, 0, Qt::AlignHCenter);
    tiles_ = new AppCardGrid(AppCardGrid::allInOneRowAbove(kThreeInARowAbove));
    layout->addWidget(tiles_);
    empty_ = new AppEmptyState(
        kPercentIcon, QStringLiteral("Nadie gana comisión todavía"),
        QStringLiteral("Ponele un porcentaje a un vendedor en Usuarios y acá vas a ver cuánto le "
                       "toca."));
    layout->addWidget(empty_);
    // A lasting place for the failure message, which is itself replaced on every failed read.
    failureArea_ = new QWidget;
    auto* failureHolder = new QVBoxLayout(failureArea_);
    failureHolder->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(failureArea_);
    tableCard_ = buildTableCard();
    layout->addWidget(tableCard_);
    return content;
}

QWidget* CommissionsPage::buildTableCard() {
    auto* card = new ListCard;
    QVBoxLayout* layout = card->column();
    layout->addWidget(
        new AppCardTitle(QStringLiteral("list"), QStringLiteral("Detalle por vendedor")));
    // Sets list_, so it must come before the list is added to the layout.
    buildList();
    layout->addWidget(list_);
    auto* totalBar = new TotalBar(QStringLiteral("Total a pagar"), {18, 800, AppColorRole::accent});
    // The bar owns the label; the pointer is kept so that take can change the figure.
    total_ = totalBar->figure();
    layout->addWidget(totalBar);
    layout->addWidget(new AppNoticeBox(
        QStringLiteral("info"), {},
        QStringLiteral("No cuenta el ISV (ese dinero es del SAR), ni las facturas anuladas, y las "
                       "devoluciones se restan."),
        AppColorRole::accent));
    return card;
}

// The cells are computed from the row alone, so setRows is all it takes to show another
// settlement.
void CommissionsPage::buildList() {
    list_ = new AppDataList<CommissionRow>({
        {.header = QStringLiteral("Vendedor"),
         .cell =
             [](const CommissionRow& row) {
                 return AppCell{.text = row.name, .bold = true, .subtitle = sellerLine(row)};
             },
         .flex = 4,
         .cardTitle = true},
        {.header = QStringLiteral("Ventas"),
         .cell =
             [](const CommissionRow& row) { return AppCell{.text = QString::number(row.sales)}; },
         .width = 80,
         .rightAligned = true},
        {.header = QStringLiteral("Vendido sin ISV"),
         .cell =
             [](const CommissionRow& row) { return AppCell{.text = Money::format(row.netSales)}; },
         .rightAligned = true},
        {.header = QStringLiteral("Ganancia"),
         .cell =
             [](const CommissionRow& row) {
                 // The sign is tested after rounding to cents: a profit of -0.004 counts as zero
                 // and keeps the normal colour instead of the one for a loss.
                 const bool loss = Money::roundCents(row.profit) < 0;
                 return AppCell{.text = Money::format(row.profit),
                                .ink = loss ? AppColorRole::danger : AppColorRole::text};
             },
         .rightAligned = true},
        {.header = QStringLiteral("Comisión"),
         .cell =
             [](const CommissionRow& row) {
                 return AppCell{.text = Money::format(row.commission),
                                .ink = AppColorRole::accent,
                                .bold = true};
             },
         .rightAligned = true},
    });
}

QDateTime CommissionsPage::from() const {
    // Together with to(), this covers both chosen days in full, so a range with the same day twice
    // still spans that whole day.
    return QDateTime(from_, QTime(0, 0));
}

QDateTime CommissionsPage::to() const {
    // The last millisecond of the day; midnight here would drop the sales of the final day.
    return QDateTime(to_, QTime(23, 59, 59, 999));
}

void CommissionsPage::load() {
    // The limits are copied into locals, so the read works with the range as it was when asked
    // for, even if from_ and to_ change meanwhile.
    const QDateTime from = this->from();
    const QDateTime to = this->to();
    runRead<QList<CommissionRow>>(
        [from, to](AppDb& db) { return CommissionRepository(&db).liquidation(from, to); },
        [this](QList<CommissionRow> rows) { take(std::move(rows)); },
        [this](const QString& sentence) { loadFailed(sentence); });
}

void CommissionsPage::take(QList<CommissionRow> rows) {
    // rows_ comes first, since the list, the total, the tiles and showState all read it.
    rows_ = std::move(rows);
    // Clears an earlier failure, so that showState brings the figures back in place of the
    // message.
    failed_ = false;
    list_->setRows(rows_);
    total_->setText(Money::format(CommissionSettlement::total(rows_)));
    rebuildTiles();
    showContent();
    showState();
}

void CommissionsPage::loadFailed(const QString& sentence) {
    // Rows of another range would pass for this one's, on screen and in a file.
    rows_.clear();
    list_->setRows(rows_);
    failed_ = true;
    // The previous message goes before the new one is added, or two failures in a row would stack
    // two messages. Deleting the widget also takes it out of the layout.
    delete failure_;
    failure_ =
        new AppEmptyState(QStringLiteral("error_outline"),
                          QStringLiteral("No se pudieron calcular las comisiones"), sentence);
    failureArea_->layout()->addWidget(failure_);
    showContent();
    showState();
    toastReadFailed(sentence);
}

// There are three outcomes. After a failure the message stands alone, without rows the tiles
// appear with the empty notice, and with rows the tiles appear with the table.
void CommissionsPage::showState() {
    tiles_->setVisible(!failed_);
    empty_->setVisible(!failed_ && rows_.isEmpty());
    tableCard_->setVisible(!failed_ && !rows_.isEmpty());
    failureArea_->setVisible(failed_);
    // A file written while another range is read would carry the new dates.
    saveButton_->setEnabled(!rows_.isEmpty() && !loads().busy());
}

void CommissionsPage::rebuildTiles() {
    // The total comes from the same function as the bar under the table and the CSV file, so the
    // three agree to the cent. The seller count is the number of rows.
    tiles_->setCards({
        new AppStatCard(QStringLiteral("payments"), QStringLiteral("Total a pagar"),
                        Money::format(CommissionSettlement::total(rows_)),
                        QStringLiteral("Por el período elegido"), AppColorRole::accent),
        new AppStatCard(QStringLiteral("badge"), QStringLiteral("Vendedores"),
                        QString::number(rows_.size()), QStringLiteral("Con comisión configurada"),
                        AppColorRole::teal),
        new AppStatCard(QStringLiteral("receipt_long"), QStringLiteral("Ventas contadas"),
                        QString::number(salesCounted(rows_)),
                        QStringLiteral("Sin anuladas ni devoluciones"), AppColorRole::success),
    });
}

void CommissionsPage::pickRange() {
    const std::optional<std::pair<QDate, QDate>> range =
        pickDateRange(this, from_, to_, kFirstDay, kLastDay);
    // Closing the picker without a choice keeps the range and starts no read.
    if (range)
        setRange(range->first, range->second);
}

void CommissionsPage::setRange(const QDate& from, const QDate& to) {
    // The dates are stored first because the button's text and load both read them. Until the
    // answer arrives rows_ still holds the previous range's rows.
    from_ = from;
    to_ = to;
    rangeButton_->setText(rangeText(from_, to_));
    load();
}

void CommissionsPage::exportCsv() {
    // The button is already off without rows; this covers other callers, who would otherwise get a
    // file with just the header and a zero total.
    if (rows_.isEmpty())
        return;
    // The file name and the text take their dates from the fields, not from the rows, which is why
    // saving is held back while a read is running.
    saveCsvFile(this,
                {QStringLiteral("Guardar la liquidación"), CommissionSettlement::fileName(from_),
                 QStringLiteral("Liquidación guardada.")},
                CommissionSettlement::text(rows_, from_, to_));
}
