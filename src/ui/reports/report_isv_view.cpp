/*
 * Lays out the ISV tab from two sets of figures: the declaration comes from data.isv, while the
 * stat cards and the closing summary come from data.taxSummary. The constructor fixes the order on
 * the page, and static helpers build each block and hand back a widget for it to place. Nothing is
 * stored in the view: the two callbacks are passed straight on, onExport to the export button and
 * openSettings to the rate notice.
 */
#include "ui/reports/report_isv_view.h"

#include "core/money.h"
#include "data/reports/isv_rate_notice.h"
#include "ui/reports/report_card.h"
#include "ui/reports/report_data.h"
#include "ui/reports/report_profit_loss_view.h"
#include "ui/reports/report_share_bar.h"
#include "ui/reports/report_total_box.h"
#include "ui/shared/buttons/app_outlined_button.h"
#include "ui/shared/feedback/isv_rate_notice_box.h"
#include "ui/shared/layout/app_card_grid.h"
#include "ui/shared/layout/app_divider.h"
#include "ui/shared/layout/app_stat_card.h"
#include "ui/shared/layout/box_layouts.h"
#include "ui/shared/text/app_icon_label.h"
#include "ui/shared/text/app_label.h"

#include <QBoxLayout>
#include <QPushButton>

#include <cmath>

namespace {

const QString kBank = QStringLiteral("account_balance");

}  // namespace

ReportIsvView::ReportIsvView(const ReportData& data, const std::function<void()>& onExport,
                             const std::function<void()>& openSettings, QWidget* parent)
    : ReportView(parent) {
    const TaxSummary& tax = data.taxSummary;
    // Added before the other blocks so that it stands above the figures it concerns.
    if (IsvRateNotice::applies(data.isv))
        column()->addWidget(new IsvRateNoticeBox(openSettings));
    column()->addWidget(declaration(data.isv, onExport));
    column()->addWidget(ReportCard::threeCards({
        new AppStatCard(QStringLiteral("receipt_long"), QStringLiteral("ISV cobrado"),
                        Money::format(tax.isv), QStringLiteral("Lo que tenés que declarar"),
                        AppColorRole::accent),
        new AppStatCard(QStringLiteral("calculate"), QStringLiteral("Base gravable"),
                        Money::format(tax.taxedBase), QStringLiteral("Ventas gravadas sin ISV"),
                        AppColorRole::teal),
        new AppStatCard(QStringLiteral("money_off"), QStringLiteral("Ventas exentas"),
                        Money::format(tax.exempt), QStringLiteral("No pagan impuesto"),
                        AppColorRole::text),
    }));
    // The amounts come from the tax summary but the rate from the declaration, as the rate is
    // needed just to word the label.
    endWith(summary(tax, data.isv.rate));
}

// QString::number without a format drops trailing zeros: 15 gives "15%" and 12.5 gives "12.5%".
// The declaration's note prints the same rate with two decimals, as 15.00.
QString ReportIsvView::chargedLabel(double rate) {
    return QStringLiteral("ISV cobrado (") + QString::number(rate) + QStringLiteral("%)");
}

// Stacks the export button, the two sides of the tax, the balance and the notes in one card. The
// amounts arrive computed in `isv`; what happens here is presentation.
QWidget* ReportIsvView::declaration(const IsvDeclaration& isv,
                                    const std::function<void()>& onExport) {
    QPushButton* exportButton = appOutlinedButton(QStringLiteral("Exportar para el contador"),
                                                  onExport, QStringLiteral("download"));
    exportButton->setObjectName(QStringLiteral("exportIsv"));
    auto* card = new ReportCard(kBank, QStringLiteral("Declaración mensual del ISV"));
    QVBoxLayout* body = card->body();
    // Under the title rather than beside it: on a phone the two do not fit a row.
    body->addSpacing(10);
    body->addWidget(exportButton, 0, Qt::AlignLeft);
    body->addSpacing(8);
    body->addWidget(ReportProfitLossView::line(
        QStringLiteral("ISV cobrado en ventas (débito fiscal)"), isv.isvCharged));
    // Passed negated so that it reads as a subtraction under the line before: 1500 charged and 900
    // paid go in as 1500 and -900.
    body->addWidget(ReportProfitLossView::line(
        QStringLiteral("ISV pagado en compras (crédito fiscal)"), -isv.isvPaid));
    body->addSpacing(6);
    body->addWidget(new AppDivider);
    // The balance is read from isvToPay, not worked out again from the two lines above it.
    body->addWidget(result(isv));
    body->addWidget(note(QStringLiteral("info"),
                         QStringLiteral("Calculado con ISV ") + QString::number(isv.rate, 'f', 2) +
                             QStringLiteral("%, extraído de los precios y costos, que ya lo "
                                            "incluyen."),
                         false));
    // These lines were counted as taxed, which can raise the credit and so lower the amount to
    // pay. The note appears from the first such line on, with the warning icon.
    if (isv.purchaseLinesWithoutProduct > 0) {
        body->addWidget(note(
            QStringLiteral("info"),
            QString::number(isv.purchaseLinesWithoutProduct) +
                QStringLiteral(" línea(s) de compra no están ligadas a un producto y se contaron "
                               "como gravadas. Si alguna era exenta, el crédito fiscal sale más "
                               "alto de lo que corresponde."),
            true));
    }
    return card;
}

// Turns the signed balance into a label and an unsigned amount. Rounding comes before the sign
// test, so a remainder such as -0.004 counts as zero and reads "ISV a pagar" instead of a credit
// of nothing.
QWidget* ReportIsvView::result(const IsvDeclaration& isv) {
    const double toPay = Money::roundCents(isv.isvToPay);
    const bool inFavour = toPay < 0;
    const AppInk ink = inFavour ? AppColorRole::teal : AppColorRole::accent;
    auto* line = new QWidget;
    line->setObjectName(QStringLiteral("isvResult"));
    auto* layout = new QHBoxLayout(line);
    layout->setContentsMargins(0, 12, 0, 4);
    auto* label = new AppLabel(
        inFavour ? QStringLiteral("Saldo a favor") : QStringLiteral("ISV a pagar"), {16, 800, ink});
    label->setObjectName(QStringLiteral("isvResultLabel"));
    layout->addWidget(label, 1);
    // The label already tells the direction, so the sign is dropped: a balance of -250 reads
    // "Saldo a favor" with 250.
    auto* amount = new AppLabel(Money::format(std::abs(toPay)), {24, 900, ink});
    amount->setObjectName(QStringLiteral("isvResultAmount"));
    layout->addWidget(amount);
    return line;
}

// Rebuilds the sales total from its parts. A base of 1000 with 150 of ISV makes 1150 taxed; with
// 350 exempt the total sold is 1500 and the taxed share 1150 / 1500, about 0.77.
QWidget* ReportIsvView::summary(const TaxSummary& tax, double rate) {
    const double taxedWithIsv = tax.taxedBase + tax.isv;
    const double sold = tax.exempt + taxedWithIsv;
    // A period without sales would divide zero by zero, so the share falls back to 0.
    const double taxedShare = sold > 0 ? taxedWithIsv / sold : 0;
    auto* card = new ReportCard(kBank, QStringLiteral("Resumen para tu declaración"));
    QVBoxLayout* body = card->body();
    auto* lead = new AppLabel(QStringLiteral("Lo que necesitás para presentar ante el SAR."),
                              {12.5, 400, AppColorRole::muted});
    lead->setMaxLines(3);
    body->addWidget(lead);
    body->addSpacing(14);
    auto* sides = new QHBoxLayout;
    // The label takes the same accent ink as the bar below, which shows the taxed share; the
    // stretch pushes the exempt label to the opposite end.
    sides->addWidget(new AppLabel(QStringLiteral("Gravado"), {12, 700, AppColorRole::accent}));
    sides->addStretch();
    sides->addWidget(new AppLabel(QStringLiteral("Exento"), {12, 700, AppColorRole::teal}));
    body->addLayout(sides);
    auto* bar = new ReportShareBar(AppColorRole::accent, taxedShare, false);
    bar->setObjectName(QStringLiteral("taxedShare"));
    body->addWidget(bar);
    body->addSpacing(10);
    // The rows follow the sum: base plus ISV gives the third row, and adding the exempt sales
    // gives the total in the box below.
    body->addWidget(row(QStringLiteral("Ventas gravadas (base)"), Money::format(tax.taxedBase)));
    body->addWidget(row(chargedLabel(rate), Money::format(tax.isv), true));
    body->addWidget(row(QStringLiteral("Importe gravado con ISV"), Money::format(taxedWithIsv)));
    body->addWidget(row(QStringLiteral("Ventas exentas"), Money::format(tax.exempt)));
    body->addSpacing(10);
    auto* total = new ReportTotalBox(QStringLiteral("Total vendido"), Money::format(sold),
                                     AppColorRole::accent);
    total->amountLabel()->setObjectName(QStringLiteral("totalSold"));
    body->addWidget(total);
    return card;
}

// The name takes the spare width and may wrap to three lines, while the value keeps its own width
// at the right. `accent` recolours the value and leaves the name muted.
QWidget* ReportIsvView::row(const QString& label, const QString& value, bool accent) {
    auto* line = new QWidget;
    line->setObjectName(QStringLiteral("isvRow"));
    auto* layout = new QHBoxLayout(line);
    layout->setContentsMargins(0, 6, 0, 6);
    auto* name = new AppLabel(label, {13.5, 400, AppColorRole::muted});
    name->setMaxLines(3);
    layout->addWidget(name, 1);
    layout->addWidget(new AppLabel(
        value, {13.5, 700, accent ? AppInk(AppColorRole::accent) : AppInk(AppColorRole::text)}));
    return line;
}

// `warning` changes the colour of the icon; the text stays muted either way. The icon is aligned
// to the top so that it stays beside the first line when the text wraps.
QWidget* ReportIsvView::note(const QString& icon, const QString& text, bool warning) {
    auto* line = new QWidget;
    auto* layout = rowLayout(line, 8, QMargins(0, 10, 0, 0));
    layout->addWidget(
        new AppIconLabel(icon, warning ? AppColorRole::warning : AppColorRole::muted, 16), 0,
        Qt::AlignTop);
    auto* label = new AppLabel(text, {12, 400, AppColorRole::muted});
    label->setMaxLines(4);
    layout->addWidget(label, 1);
    return line;
}
