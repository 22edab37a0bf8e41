/*
 * Lays out one product row: name and code on the left, then the quantity sent, and for a received
 * transfer an arrow and the quantity that arrived. shortfallTexts() supplies the red remarks under
 * the arrived quantity, and the transfer's state decides whether that half is built at all.
 */
#include "ui/transfers/transfer_detail_line.h"

#include "core/text_format.h"
#include "ui/shared/layout/box_layouts.h"
#include "ui/shared/text/app_label.h"
#include "ui/shared/theme/app_icon.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// Quantities are doubles, so subtracting them can leave a tiny remainder that must not read as
// missing goods.
constexpr double kLeastShortfall = 0.0001;

AppLabel* smallLabel(const QString& text, AppInk ink) {
    return new AppLabel(text, {.px = 12, .ink = ink});
}

}  // namespace

QStringList TransferDetailLine::shortfallTexts(const TransferLine& line) {
    QStringList texts;
    if (line.damagedQty > 0)
        texts << formatQuantity(line.damagedQty) + QStringLiteral(" quebrado");
    // Broken units are not subtracted here; they have their own text. With 5 sent, 4 received and
    // 1 damaged, both remarks appear. Receiving more than was sent gives a negative number and no
    // remark.
    const double missing = line.qty - line.receivedQty;
    if (missing > kLeastShortfall)
        texts << QStringLiteral("faltó ") + formatQuantity(missing);
    return texts;
}

TransferDetailLine::TransferDetailLine(const TransferLine& line, const TransferRow& transfer,
                                       QWidget* parent)
    : QWidget(parent) {
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    auto* row = rowLayout(this, 12, QMargins(0, 8, 0, 8));

    auto* product = new QVBoxLayout;
    product->setSpacing(2);
    auto* name = new AppLabel(line.name, {.weight = 700});
    name->setMaxLines(2);
    product->addWidget(name);
    product->addWidget(smallLabel(line.code, AppColorRole::muted));
    product->addStretch();
    row->addLayout(product, 1);

    const bool received = transfer.isReceived();
    // Before reception there is nothing to compare with, so the sent quantity keeps its normal
    // colour.
    const bool differs = received && line.hasDifference();
    row->addWidget(
        new AppLabel(formatQuantity(line.qty),
                     {.weight = 700, .ink = differs ? AppColorRole::muted : AppColorRole::text}),
        0, Qt::AlignTop);
    if (!received)
        return;

    auto* arrow = new QLabel;
    arrow->setPixmap(
        AppIcon::pixmap(QStringLiteral("arrow_forward"), AppTheme::color(AppColorRole::muted), 16));
    row->addWidget(arrow, 0, Qt::AlignTop);

    auto* arrived = new QWidget;
    // One width for each row keeps the sent and arrived quantities aligned from line to line.
    arrived->setFixedWidth(kReceivedWidth);
    auto* column = columnLayout(arrived, 2);
    column->addWidget(
        new AppLabel(formatQuantity(line.receivedQty),
                     {.weight = 700, .ink = differs ? AppColorRole::danger : AppColorRole::teal}));
    for (const QString& text : shortfallTexts(line))
        column->addWidget(smallLabel(text, AppColorRole::danger));
    column->addStretch();
    row->addWidget(arrived, 0, Qt::AlignTop);
}
