/*
 * Shows one sale with its lines, its amounts and the buttons for what can be done with it. The
 * constructor first measures the money columns over all lines, then builds the rows with those
 * widths, either as a table or, on a phone, with the figures stacked under each name. No button
 * does its work here: each one closes the dialog with a key, and ask returns that key to the
 * caller, who has to act on it.
 */
#include "ui/ventas/sale_detail_dialog.h"

#include "core/money.h"
#include "core/text_format.h"
#include "ui/shared/buttons/app_outlined_button.h"
#include "ui/shared/buttons/app_primary_button.h"
#include "ui/shared/buttons/app_text_button.h"
#include "ui/shared/dialogs/dialog_answer.h"
#include "ui/shared/layout/app_box.h"
#include "ui/shared/layout/app_divider.h"
#include "ui/shared/layout/box_layouts.h"
#include "ui/shared/layout/screen_size_context.h"
#include "ui/shared/text/app_label.h"
#include "ui/shared/text/sale_styles.h"
#include "ui/shared/theme/app_icon.h"
#include "ui/shared/theme/app_text_style.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The quantity column keeps this width, while the next two are only the least widths, which
// columnWidth raises for long amounts.
constexpr int kQtyWidth = 72;
constexpr int kPriceWidth = 92;
constexpr int kTotalWidth = 96;
const AppTextStyle kFigureStyle{13.5, 500};
const AppTextStyle kLineTotalStyle{13.5, 800};

// A right-aligned cell of fixed width.
AppLabel* figure(const QString& text, int width, AppTextStyle style) {
    auto* label = new AppLabel(text, style);
    label->setFixedWidth(width);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

// The width of a figure column: its least, or what its widest text takes.
int columnWidth(int least, const QStringList& texts, AppTextStyle style) {
    // Starting from the least width means an empty list returns it unchanged: with 92 and texts
    // that take 80 and 110, the result is 110.
    int widest = least;
    for (const QString& text : texts) {
        // A label that is never shown measures the text as the real cell will. It is polished
        // first so that the size hint reckons with the final font.
        AppLabel probe(text, style);
        probe.ensurePolished();
        widest = std::max(widest, probe.sizeHint().width());
    }
    return widest;
}

// The header and the table lines both take their spacing from here, which keeps their columns
// aligned.
QHBoxLayout* columnsRow(QWidget* host) {
    auto* row = rowLayout(host, 8);
    return row;
}

// The buyer and the RTN as they went out with the sale.
QString buyerText(const DetailedSale& row) {
    const QString& rtn = row.sale.customerRtn;
    // A no-break space keeps "RTN" on the line of its number.
    return row.printedBuyer() +
           (rtn.isEmpty() ? QString() : QStringLiteral("  ·  RTN\u00A0") + rtn);
}

QWidget* amountRow(const QString& label, const QString& value, bool bold = false) {
    auto* line = new QWidget;
    auto* row = columnsRow(line);
    const int weight = bold ? 800 : 500;
    row->addWidget(new AppLabel(label, {13.5, weight, AppColorRole::muted}), 1);
    auto* shown = new AppLabel(value, {13.5, weight});
    shown->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Free text such as the sale's note also lands in this cell, so it wraps instead of widening
    // the dialog.
    shown->setWordWrap(true);
    row->addWidget(shown, 2);
    return line;
}

}  // namespace

SaleDetailDialog::SaleDetailDialog(QWidget* context, const DetailedSale& row,
                                   const QList<SaleItem>& items)
    : AppDialog(context, QStringLiteral("receipt_long"), row.sale.printedNumber(),
                row.sale.date.toString(QStringLiteral("dd/MM/yyyy HH:mm")) +
                    QStringLiteral("  ·  ") + buyerText(row),
                new QWidget, 560) {
    // The dialog's own action button is hidden because the answers come from the buttons that
    // actions() builds.
    setShowAction(false);
    setCloseLabel(QStringLiteral("Cerrar"));
    auto* column = new QVBoxLayout(body());
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    // A phone has no room for four columns: each line stacks its figures under its name.
    const bool stacked = ScreenSizeContext::isPhone(ScreenSizeContext::windowWidthOf(context));
    QStringList prices;
    QStringList totals;
    for (const SaleItem& item : items) {
        prices << Money::format(item.price);
        totals << Money::format(item.lineTotal());
    }
    // Must run before any row is built, since headerRow and lineRow read these members. One width
    // serves the whole table, so the longest amount sets the column for every line. Each column is
    // measured in the style its cells use, as the bolder totals take more room.
    priceWidth_ = columnWidth(kPriceWidth, prices, kFigureStyle);
    totalWidth_ = columnWidth(kTotalWidth, totals, kLineTotalStyle);
    // Stacked lines have no columns, so a header would have nothing to name.
    if (!stacked) {
        column->addWidget(headerRow());
        column->addWidget(new AppDivider);
    }
    for (const SaleItem& item : items)
        column->addWidget(stacked ? stackedLineRow(item) : lineRow(item));
    column->addSpacing(4);
    column->addWidget(amounts(row));
    column->addSpacing(4);
    column->addWidget(actions(row.sale));
}

// Only the name column has a stretch, so it takes all the width the three fixed columns leave.
// lineRow has to use the same stretch and widths, or the headings would no longer stand over their
// figures.
QWidget* SaleDetailDialog::headerRow() {
    auto* header = new QWidget;
    auto* row = columnsRow(header);
    row->addWidget(new AppLabel(QStringLiteral("Producto"), appTh()), 5);
    row->addWidget(figure(QStringLiteral("Cant."), kQtyWidth, appTh()));
    row->addWidget(figure(QStringLiteral("Precio"), priceWidth_, appTh()));
    row->addWidget(figure(QStringLiteral("Total"), totalWidth_, appTh()));
    return header;
}

// The layout is returned without a parent: the caller has to add it to a row's layout, which then
// owns it and gives the labels their parent widget. An item without a code gets no second label,
// so no blank line is left under the name.
QLayout* SaleDetailDialog::nameAndCode(const SaleItem& item) {
    auto* texts = new QVBoxLayout;
    texts->setSpacing(1);
    auto* name = new AppLabel(item.name, {13.5, 600});
    name->setMaxLines(1);
    // With the size hint ignored, a long name gives way to the figures instead of pushing them out
    // of the row.
    name->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    texts->addWidget(name);
    if (!item.code.isEmpty()) {
        auto* code = new AppLabel(item.code, {11.5, 400, AppColorRole::muted});
        code->setMaxLines(1);
        code->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        texts->addWidget(code);
    }
    return texts;
}

QWidget* SaleDetailDialog::lineRow(const SaleItem& item) {
    auto* line = new QWidget;
    auto* row = columnsRow(line);
    row->addLayout(nameAndCode(item), 5);
    row->addWidget(figure(documentQuantity(item.qty), kQtyWidth, kFigureStyle));
    row->addWidget(figure(Money::format(item.price), priceWidth_, kFigureStyle));
    row->addWidget(figure(Money::format(item.lineTotal()), totalWidth_, kLineTotalStyle));
    return line;
}

// The quantity and the unit price share the left side, and the line total stands at the right.
// This form needs neither priceWidth_ nor totalWidth_.
QWidget* SaleDetailDialog::stackedLineRow(const SaleItem& item) {
    auto* line = new QWidget;
    auto* column = columnLayout(line, 2);
    column->addLayout(nameAndCode(item));
    auto* figures = new QHBoxLayout;
    figures->setSpacing(8);
    auto* each =
        new AppLabel(documentQuantity(item.qty) + QStringLiteral(" × ") + Money::format(item.price),
                     {13, 500, AppColorRole::muted});
    // Only the left text wraps; the total keeps its natural width, so on a narrow screen it stays
    // on one line.
    each->setWordWrap(true);
    figures->addWidget(each, 1);
    auto* total = new AppLabel(Money::format(item.lineTotal()), kLineTotalStyle);
    total->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    figures->addWidget(total);
    column->addLayout(figures);
    return line;
}

// Discount, tax, return, change, balance and note appear only when the sale has them, while the
// total, the amount paid and the payment method are shown for every sale. A sale with tax but a
// discount of 0 therefore starts with the ISV row.
QWidget* SaleDetailDialog::amounts(const DetailedSale& row) {
    const Sale& sale = row.sale;
    auto* box = new AppBox(nullptr, {AppColorRole::accent, std::nullopt, 12, 0.05});
    auto* column = columnLayout(box, 6, QMargins(14, 12, 14, 12));
    if (sale.discount > 0)
        column->addWidget(amountRow(QStringLiteral("Descuento"), Money::format(sale.discount)));
    if (sale.tax > 0)
        column->addWidget(amountRow(QStringLiteral("ISV"), Money::format(sale.tax)));
    column->addWidget(amountRow(QStringLiteral("TOTAL"), Money::format(sale.total), true));
    // A full return changes only the label; the text of the value comes from the same helper
    // either way.
    if (row.hasReturn())
        column->addWidget(amountRow(
            row.fullyReturned ? QStringLiteral("Devuelto (todo)") : QStringLiteral("Devuelto"),
            SaleStyles::returnedText(row)));
    column->addWidget(amountRow(QStringLiteral("Pagado"), Money::format(sale.paid)));
    if (sale.change() > 0)
        column->addWidget(amountRow(QStringLiteral("Cambio"), Money::format(sale.change())));
    if (sale.isCredit())
        column->addWidget(
            amountRow(QStringLiteral("Saldo pendiente"), Money::format(sale.balance()), true));
    column->addWidget(amountRow(QStringLiteral("Forma de pago"), sale.paymentMethod));
    if (!sale.note.isEmpty())
        column->addWidget(amountRow(QStringLiteral("Nota"), sale.note));
    return box;
}

// Lays the buttons out in two columns. On a voided sale the cell beside WhatsApp and the row below
// stay empty, since returning and voiding are not offered again.
QWidget* SaleDetailDialog::actions(const Sale& sale) {
    // Makes a click handler for a key. The handler holds its own copy of the key, because it runs
    // long after this function and its locals are gone.
    const auto closing = [this](const QString& key) { return [this, key] { closeWith(key); }; };
    auto* area = new QWidget;
    auto* grid = new QGridLayout(area);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(10);
    grid->addWidget(new AppPrimaryButton(QStringLiteral("print"), QStringLiteral("Reimprimir"),
                                         closing(kPrint)),
                    0, 0);
    grid->addWidget(appOutlinedButton(QStringLiteral("Factura PDF"), closing(kPdf),
                                      QStringLiteral("picture_as_pdf")),
                    0, 1);
    grid->addWidget(appOutlinedButton(QStringLiteral("WhatsApp"), closing(kWhatsApp),
                                      QStringLiteral("chat"), AppColorRole::teal),
                    1, 0);
    // A voided sale's goods are back in stock already: nothing left to return.
    if (!sale.isVoided())
        grid->addWidget(
            appOutlinedButton(QStringLiteral("Devolver"), closing(kReturn),
                              QStringLiteral("assignment_return"), AppColorRole::danger),
            1, 1);
    if (!sale.isVoided()) {
        QPushButton* voiding = appTextButton(QStringLiteral("Anular esta factura"));
        // The icon and the style sheet both hold a resolved colour, so they are set inside the
        // callback, which reads the current danger colour each time it runs.
        AppTheme::follow(voiding, [voiding] {
            const QColor red = AppTheme::textColor(AppColorRole::danger);
            voiding->setIcon(AppIcon::icon(QStringLiteral("block"), red, 18));
            voiding->setStyleSheet(
                QStringLiteral("QPushButton { color: %1; }").arg(AppTheme::css(red)));
        });
        connect(voiding, &QPushButton::clicked, this, closing(kVoid));
        // Spans both columns, which sets voiding apart from the paired buttons above.
        grid->addWidget(voiding, 2, 0, 1, 2);
    }
    return area;
}

// The result is the key of the button that closed the dialog, such as kPrint or kVoid. It is
// optional, so callers need to handle the case of no answer.
std::optional<QString> SaleDetailDialog::ask(QWidget* context, const DetailedSale& row,
                                             const QList<SaleItem>& items) {
    SaleDetailDialog dialog(context, row, items);
    return answerOf<QString>(dialog);
}
