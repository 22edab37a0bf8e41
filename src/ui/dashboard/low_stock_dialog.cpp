/*
 * Builds the dialog that lists products to restock, and tells the caller whether the user wants to
 * go and buy. ask() runs it on the stack and turns the presence of a result into a bool. The
 * constructor takes the rows in the order given, without sorting or filtering, so the caller
 * decides what is listed. The subtitle and the row colours both treat a stock of zero or less as
 * out.
 */
#include "ui/dashboard/low_stock_dialog.h"

#include "core/text_format.h"
#include "data/settings/business_kind.h"
#include "ui/dashboard/dashboard_colors.h"
#include "ui/dashboard/dashboard_texts.h"
#include "ui/shared/layout/app_divider.h"
#include "ui/shared/layout/app_empty_state.h"
#include "ui/shared/text/app_label.h"
#include "ui/shared/text/app_pill.h"
#include "ui/shared/theme/app_text_style.h"
#include "ui/shared/theme/app_theme.h"

#include <QBoxLayout>
#include <QStringList>

#include <algorithm>

namespace {

constexpr int kWidth = 560;
// Every row is a layout of its own, not a shared grid, so headerRow() and productRow() must use
// the same fixed widths for the columns to correspond.
constexpr int kMinimumColumn = 92;
constexpr int kLeftColumn = 112;
const QColor kRose = DashboardColors::rose;
const QColor kAmber = DashboardColors::amber;

QString itemWord() {
    return BusinessKind::current().shop.item;
}

QWidget* headerRow() {
    auto* header = new QWidget;
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(0, 0, 0, 6);
    row->addWidget(new AppLabel(BusinessKind::current().shop.itemCap(), appTh()), 1);
    auto* minimum = new AppLabel(QStringLiteral("Mínimo"), appTh());
    minimum->setFixedWidth(kMinimumColumn);
    minimum->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    row->addWidget(minimum);
    auto* left = new AppLabel(QStringLiteral("Quedan"), appTh());
    left->setFixedWidth(kLeftColumn);
    left->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    row->addWidget(left);
    return header;
}

QWidget* productRow(const Product& product, double globalThreshold) {
    // Must stay the same test as in outOfStock(), or the tinted rows would disagree with the count
    // in the subtitle. Negative stock counts as out too.
    const bool out = product.stock <= 0;
    auto* line = new QWidget;
    line->setObjectName(QStringLiteral("lowStockRow"));
    line->setAttribute(Qt::WA_StyledBackground);
    // The selector names this row's object, which keeps the background off the labels and the pill
    // inside it.
    if (out)
        line->setStyleSheet(QStringLiteral("#lowStockRow { background: %1; }")
                                .arg(AppTheme::css(AppTheme::tint(kRose, 0.045))));
    auto* row = new QHBoxLayout(line);
    row->setContentsMargins(6, 8, 6, 8);
    auto* names = new QVBoxLayout;
    names->setSpacing(1);
    auto* name = new AppLabel(product.name, {13.5, 700});
    name->setMaxLines(1);
    names->addWidget(name);
    // Code and category are listed even when empty; only the location is left out when there is
    // none.
    QStringList where{product.code, product.category};
    if (!product.location.isEmpty())
        where << product.location;
    auto* detail =
        new AppLabel(where.join(QStringLiteral("  ·  ")), {11.5, 400, AppColorRole::muted});
    detail->setMaxLines(1);
    names->addWidget(detail);
    row->addLayout(names, 1);
    // A product without a minimum above zero shows the shop-wide one: with `minStock` 0 and a
    // threshold of 5 the cell reads 5.
    auto* minimum = new AppLabel(
        formatQuantity(product.minStock > 0 ? product.minStock : globalThreshold), {13, 600});
    minimum->setFixedWidth(kMinimumColumn);
    minimum->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    row->addWidget(minimum);
    auto* pill =
        out ? new AppPill(QStringLiteral("Sin existencia"), kRose)
            : new AppPill(formatQuantity(product.stock) + QLatin1Char(' ') + product.unit, kAmber);
    // The box carries the column's fixed width so that the pill need not: the stretch before it
    // pushes the pill to the right edge at its own size.
    auto* pillBox = new QWidget;
    pillBox->setFixedWidth(kLeftColumn);
    auto* pillRow = new QHBoxLayout(pillBox);
    pillRow->setContentsMargins(0, 0, 0, 0);
    pillRow->addStretch();
    pillRow->addWidget(pill);
    row->addWidget(pillBox);
    return line;
}

}  // namespace

int LowStockDialog::outOfStock(const QList<Product>& products) {
    return static_cast<int>(std::count_if(products.begin(), products.end(),
                                          [](const Product& p) { return p.stock <= 0; }));
}

// The subtitle is worked out before the body exists, from the full list. The body starts as a bare
// widget and is filled below through body().
LowStockDialog::LowStockDialog(QWidget* context, const QList<Product>& products,
                               double globalThreshold)
    : AppDialog(context, QStringLiteral("warning"), QStringLiteral("Hay que reponer"),
                DashboardTexts::lowStockSubtitle(static_cast<int>(products.size()),
                                                 outOfStock(products), itemWord()),
                new QWidget, kWidth) {
    setCloseLabel(QStringLiteral("Cancelar"));
    // closeWith() leaves a result behind, which is what ask() looks for.
    setAction(QStringLiteral("Ir a comprar"), QStringLiteral("local_shipping"),
              [this] { closeWith(true); });
    auto* column = new QVBoxLayout(body());
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // With nothing to list, a message replaces the header and rows; the action set above stays in
    // place.
    if (products.isEmpty()) {
        column->addWidget(new AppEmptyState(QStringLiteral("check_circle"),
                                            QStringLiteral("Todo en orden"),
                                            QStringLiteral("Ningún ") + itemWord() +
                                                QStringLiteral(" está por debajo del mínimo.")));
        return;
    }
    column->addWidget(headerRow());
    column->addWidget(new AppDivider);
    for (const Product& product : products) {
        column->addWidget(productRow(product, globalThreshold));
        column->addWidget(new AppDivider);
    }
}

bool LowStockDialog::ask(QWidget* context, const QList<Product>& products, double globalThreshold) {
    LowStockDialog dialog(context, products, globalThreshold);
    // Only the presence of a result counts here; its value is not looked at.
    return dialog.run().has_value();
}
