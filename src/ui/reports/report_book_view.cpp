/*
 * Lays out the sales or purchases book of a period: an export button, four figures, and a table
 * closed by a totals bar. The totals and the rows come ready from the caller, and the view only
 * formats them. The same code serves both books, with `sales_` choosing the wording, the icons and
 * the fourth figure. The table is cut at `kShownRows`, while the figures and the totals bar use
 * the totals as given.
 */
#include "ui/reports/report_book_view.h"

#include "core/money.h"
#include "ui/reports/report_card.h"
#include "ui/reports/report_columns.h"
#include "ui/reports/report_painted_table.h"
#include "ui/shared/buttons/app_outlined_button.h"
#include "ui/shared/layout/app_box.h"
#include "ui/shared/layout/app_card_grid.h"
#include "ui/shared/layout/app_empty_state.h"
#include "ui/shared/layout/app_stat_card.h"
#include "ui/shared/layout/box_layouts.h"
#include "ui/shared/layout/tinted_box.h"
#include "ui/shared/lists/app_wide_table.h"
#include "ui/shared/text/app_label.h"
#include "ui/shared/theme/app_theme.h"

#include <QBoxLayout>
#include <QPushButton>

#include <algorithm>

namespace {

// Named because it is needed twice: when the button is created and when `setExporting` puts the
// label back.
const QString kExportText = QStringLiteral("Exportar para el contador");
const QString kCredit = QStringLiteral("credit");
constexpr int kGap = 20;
constexpr int kTotalsGap = 22;

// The eight columns must stay in the same order as the cells built by `ReportBookView::cells`,
// since the two lists are matched by position. Only the third heading differs between the books.
ReportColumns columnsFor(bool sales) {
    return ReportColumns({{QStringLiteral("Fecha"), 0, 92},
                          {QStringLiteral("Documento"), 3},
                          {sales ? QStringLiteral("Cliente") : QStringLiteral("Proveedor"), 4},
                          {QStringLiteral("Gravado"), 3, 0, true},
                          {QStringLiteral("Exento"), 2, 0, true},
                          {QStringLiteral("ISV"), 2, 0, true},
                          {QStringLiteral("Total"), 3, 0, true},
                          {QStringLiteral("Estado"), 0, 92}});
}

// Zero becomes a dash, so that the amounts that matter stand out in the column; a negative amount
// becomes a dash as well.
AppCell amountOrDash(double amount) {
    if (amount > 0)
        return AppCell{.text = Money::format(amount)};
    return ReportColumns::dashCell();
}

// Voided is tested first, so a credit document that was voided reads "Anulada" and not "Crédito".
// Any status other than credit falls through to "Pagada".
AppCell statusOf(const BookRow& row) {
    if (row.voided)
        return AppCell{
            .text = QStringLiteral("Anulada"), .ink = AppColorRole::danger, .pill = true};
    if (row.status == kCredit)
        return AppCell{
            .text = QStringLiteral("Crédito"), .ink = AppColorRole::warning, .pill = true};
    return AppCell{.text = QStringLiteral("Pagada"), .ink = AppColorRole::teal, .pill = true};
}

// One figure of the totals bar: its label over the amount, at the right.
QWidget* bookTotal(const QString& label, double amount, bool strong = false) {
    auto* figure = new QWidget;
    figure->setObjectName(QStringLiteral("bookTotal"));
    auto* column = columnLayout(figure, 2);
    auto* name = new AppLabel(label, {11.5, 600, AppColorRole::muted});
    name->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    column->addWidget(name);
    // Size alone sets the strong figure apart, 16 against 13.5; the weight is 800 in both.
    auto* value = new AppLabel(Money::format(amount), {strong ? 16.0 : 13.5, 800});
    value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    column->addWidget(value);
    return figure;
}

AppBoxDecoration tintedBar() {
    return tintedFill(AppColorRole::muted, 0.08, 12);
}

}  // namespace

// The button is created before the layout exists and gets its parent when it is added to the
// column. The closing `setExporting(false)` gives it its first enabled state, which for an empty
// book is disabled.
ReportBookView::ReportBookView(const BookTotals& totals, const QList<BookRow>& rows, bool sales,
                               const std::function<void()>& onExport, QWidget* parent)
    : QWidget(parent),
      sales_(sales),
      empty_(rows.isEmpty()),
      export_(appOutlinedButton(kExportText, onExport, QStringLiteral("download"))) {
    export_->setObjectName(QStringLiteral("exportBook"));
    auto* column = columnLayout(this, 0);
    column->addWidget(export_, 0, Qt::AlignRight);
    column->addSpacing(16);
    column->addWidget(figures(totals));
    column->addSpacing(kGap);
    column->addWidget(table(totals, rows));
    column->addStretch();
    setExporting(false);
}

// An empty book keeps the button disabled even after an export ends, because both conditions are
// checked on each call. While exporting, the disabled button also keeps a second click from
// starting another one.
void ReportBookView::setExporting(bool exporting) {
    export_->setEnabled(!empty_ && !exporting);
    export_->setText(exporting ? QStringLiteral("Exportando…") : kExportText);
}

QWidget* ReportBookView::figures(const BookTotals& totals) const {
    // A pending amount within the tolerance counts as paid, so a remainder of rounding does not
    // show up as a debt.
    const bool owed = totals.pending > Money::kPaidTolerance;
    // The fourth card is the one that changes its amount: the tax for sales, the total for
    // purchases. Its lower line tells what is pending in both books.
    return ReportCard::cardsAcross(
        {
            new AppStatCard(QStringLiteral("receipt_long"), QStringLiteral("Documentos"),
                            QString::number(totals.documents),
                            sales_ ? QStringLiteral("Facturas emitidas")
                                   : QStringLiteral("Compras registradas"),
                            AppColorRole::accent),
            new AppStatCard(QStringLiteral("calculate"), QStringLiteral("Gravado"),
                            Money::format(totals.taxed), QStringLiteral("Base sin ISV"),
                            AppInk(AppTheme::colors().navy)),
            new AppStatCard(QStringLiteral("money_off"), QStringLiteral("Exento"),
                            Money::format(totals.exempt), QStringLiteral("Sin impuesto"),
                            AppColorRole::muted),
            new AppStatCard(sales_ ? QStringLiteral("account_balance") : QStringLiteral("payments"),
                            sales_ ? QStringLiteral("ISV cobrado") : QStringLiteral("Total"),
                            Money::format(sales_ ? totals.tax : totals.total),
                            owed ? QStringLiteral("Pendiente: ") + Money::format(totals.pending)
                                 : QStringLiteral("Todo pagado"),
                            AppColorRole::teal),
        },
        4, 1000, 2);
}

// Returns the widget to place in the page: the bare card when there are no rows, otherwise the
// wide table built around the card. `rows_` is set only in the second case.
QWidget* ReportBookView::table(const BookTotals& totals, const QList<BookRow>& rows) {
    auto* card = new ReportCard(
        sales_ ? QStringLiteral("menu_book") : QStringLiteral("local_shipping"),
        sales_ ? QStringLiteral("Libro de ventas") : QStringLiteral("Libro de compras"));
    card->addNote(
        sales_ ? QStringLiteral("Una línea por factura, en orden de fecha, con el desglose fiscal.")
               : QStringLiteral("Una línea por compra, en orden de fecha."));
    QVBoxLayout* body = card->body();
    // With no table the card fits a phone's width: its empty state stays in sight.
    if (rows.isEmpty()) {
        body->addWidget(new AppEmptyState(QStringLiteral("menu_book"),
                                          sales_ ? QStringLiteral("Sin ventas en el rango")
                                                 : QStringLiteral("Sin compras en el rango"),
                                          QStringLiteral("Elegí otro período.")));
        return card;
    }
    // The card is handed to the wide table here, so from this point `wide` is what must be
    // returned. `body` still belongs to the card and goes on being filled below.
    auto* wide = new AppWideTable(card, ReportColumns::kTableWidth);
    const ReportColumns columns = columnsFor(sales_);
    // `first(n)` requires n to be no larger than the list, hence the minimum: a book of 40 rows
    // asks for 40, and a longer one stops at `kShownRows`.
    const QList<BookRow> shown = rows.first(std::min<qsizetype>(rows.size(), kShownRows));
    // The lambda keeps its own copy of the shown rows, because it is called with an index after
    // this method has returned and `rows` may be gone. Cells are made for the row asked for, not
    // for the whole list up front.
    rows_ = ReportPaintedTable::addTo(
        body, columns, static_cast<int>(shown.size()),
        [shown](int index) { return ReportPaintedTable::rowOf(cells(shown.at(index))); });
    rows_->setObjectName(QStringLiteral("bookRows"));
    body->addSpacing(12);
    // These sums come from `totals` and are not added up from the visible rows, so cutting the
    // list does not change them.
    body->addWidget(totalsBar(totals));
    // Compares the period's document count and not the rows received, so the note also appears if
    // the caller already passed a shortened list. The number in the sentence is plain text and has
    // to be changed together with `kShownRows`.
    if (totals.documents > kShownRows) {
        auto* more =
            new AppLabel(QStringLiteral("Mostrando los primeros 300 documentos del rango."),
                         {12, 400, AppColorRole::muted});
        more->setObjectName(QStringLiteral("bookMore"));
        body->addSpacing(8);
        body->addWidget(more);
    }
    return wide;
}

// Builds one line in the column order of `columnsFor`. The taxed amount and the total are written
// even at zero, while the exempt amount and the tax may turn into dashes. A party without an RTN
// gets an empty subtitle, so the bare prefix is not shown.
QList<AppCell> ReportBookView::cells(const BookRow& row) {
    return {
        AppCell{.text = row.date.toString(QStringLiteral("dd/MM/yyyy")),
                .ink = AppColorRole::muted},
        AppCell{.text = row.reference, .bold = true},
        AppCell{.text = row.party,
                .subtitle = row.rtn.isEmpty() ? QString() : QStringLiteral("RTN ") + row.rtn},
        AppCell{.text = Money::format(row.taxed)},
        amountOrDash(row.exempt),
        amountOrDash(row.tax),
        AppCell{.text = Money::format(row.total), .bold = true},
        statusOf(row),
    };
}

// The heading takes all the spare width through its stretch of 1, which pushes the four sums to
// the right edge. Only the last one is strong.
QWidget* ReportBookView::totalsBar(const BookTotals& totals) {
    auto* bar = new AppBox(nullptr, tintedBar());
    bar->setObjectName(QStringLiteral("bookTotals"));
    auto* row = rowLayout(bar, kTotalsGap, QMargins(16, 12, 16, 12));
    row->addWidget(
        new AppLabel(QStringLiteral("Totales del período"), {13, 700, AppColorRole::muted}), 1);
    row->addWidget(bookTotal(QStringLiteral("Gravado"), totals.taxed));
    row->addWidget(bookTotal(QStringLiteral("Exento"), totals.exempt));
    row->addWidget(bookTotal(QStringLiteral("ISV"), totals.tax));
    row->addWidget(bookTotal(QStringLiteral("Total"), totals.total, true));
    return bar;
}
