/*
 * Lists the proposed price rises, one row per flagged line, and asks for a single yes to all of
 * them. The rows arrive already worked out, and nothing is written back here: the caller gets a
 * bool and applies the prices itself.
 */
#include "ui/purchases/purchase_raise_dialog.h"

#include "core/money.h"
#include "ui/shared/layout/app_scroller.h"
#include "ui/shared/layout/box_layouts.h"
#include "ui/shared/text/app_icon_label.h"
#include "ui/shared/text/app_label.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

constexpr int kWidth = 520;

}  // namespace

PurchaseRaiseDialog::PurchaseRaiseDialog(QWidget* context, const PurchaseEntry::Raise& raise)
    : AppDialog(context, QStringLiteral("auto_fix_high"), QStringLiteral("Subir precios de venta"),
                raise.subtitle, new QWidget, kWidth) {
    auto* content = new QWidget;
    auto* column = columnLayout(content, 12);
    for (const PurchaseEntry::RaiseRow& row : raise.rows)
        column->addWidget(rowWidget(row));
    column->addStretch();
    list_ = new AppScroller(content, Qt::Vertical);
    list_->setMaximumHeight(kListHeight);
    // Measured after the rows are in, so a short list makes a short dialog. Rows needing 120 set a
    // minimum of 120; rows needing 600 stop at 340 and scroll.
    list_->setMinimumHeight(std::min(kListHeight, content->sizeHint().height()));
    auto* layout = new QVBoxLayout(body());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(list_);
    setAction(QStringLiteral("Usar estos precios"), QStringLiteral("check"),
              [this] { closeWith(true); });
}

QWidget* PurchaseRaiseDialog::rowWidget(const PurchaseEntry::RaiseRow& row) {
    auto* widget = new QWidget;
    auto* line = rowLayout(widget, 8);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    auto* name = new AppLabel(row.name, {14, 700});
    name->setMaxLines(1);
    texts->addWidget(name);
    texts->addWidget(new AppLabel(QStringLiteral("Costo ") + Money::format(row.cost),
                                  {12, 400, AppColorRole::muted}));
    line->addLayout(texts, 1);
    auto* price = new AppLabel(Money::format(row.currentPrice), {13, 400, AppColorRole::muted});
    // Changes a copy of the label's own font, so the strike-out is added while its other settings
    // stay.
    QFont struck = price->font();
    struck.setStrikeOut(true);
    price->setFont(struck);
    line->addWidget(price);
    line->addWidget(new AppIconLabel(QStringLiteral("arrow_forward"), AppColorRole::muted, 16));
    line->addWidget(new AppLabel(Money::format(row.newPrice), {14, 700, AppColorRole::teal}));
    return widget;
}

bool PurchaseRaiseDialog::ask(QWidget* context, const PurchaseEntry::Raise& raise) {
    PurchaseRaiseDialog dialog(context, raise);
    // Looks at whether there is an answer, not at its value. The button's closeWith(true) is the
    // one answer given here; a closeWith(false) would count as yes too.
    return dialog.run().has_value();
}
