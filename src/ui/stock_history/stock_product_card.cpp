/*
 * Shows the chosen product: its name, code and pills, the button to adjust its stock, and four
 * figures in a grid that adapts to the width. showProduct() replaces the pills and the figure
 * cards, while resizeEvent() only rearranges what is there. Both end in placeFigures(), which does
 * nothing if the number of cards per row is unchanged. perRow_ holds that number, and 0 means the
 * current cards have not been placed yet.
 */
#include "ui/stock_history/stock_product_card.h"

#include "core/money.h"
#include "core/text_format.h"
#include "ui/shared/buttons/app_icon_tile.h"
#include "ui/shared/buttons/app_outlined_button.h"
#include "ui/shared/layout/app_stat_card.h"
#include "ui/shared/layout/box_layouts.h"
#include "ui/shared/layout/flow_layout.h"
#include "ui/shared/layout/screen_size_context.h"
#include "ui/shared/text/app_label.h"
#include "ui/shared/text/app_pill.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QPushButton>

namespace {
constexpr int kPadding = 18;
constexpr int kFigureGap = 14;

// The order of the tests matters: a stock of 0 with a minimum of 5 is danger, not warning. A stock
// of exactly 5 already warns, and a minimum of 0 switches the warning off.
AppInk stockInk(const Product& product) {
    if (product.stock <= 0)
        return AppColorRole::danger;
    if (product.minStock > 0 && product.stock <= product.minStock)
        return AppColorRole::warning;
    return AppColorRole::teal;
}

QString inRange() {
    return QStringLiteral("En el rango elegido");
}

}  // namespace

// The grid starts empty and figures_ has no cards, so a resize before the first showProduct()
// places nothing.
StockProductCard::StockProductCard(std::function<void()> onAdjust, QWidget* parent)
    : AppBox(parent) {
    auto* column = columnLayout(this, 16, kPadding);
    head_ = new QBoxLayout(QBoxLayout::LeftToRight);
    head_->setSpacing(14);
    head_->addWidget(identity(), 1);
    adjust_ =
        appOutlinedButton(QStringLiteral("Ajustar existencia"), onAdjust, QStringLiteral("tune"));
    head_->addWidget(adjust_, 0, Qt::AlignVCenter);
    column->addLayout(head_);
    grid_ = new QGridLayout;
    grid_->setContentsMargins(0, 0, 0, 0);
    grid_->setSpacing(kFigureGap);
    column->addLayout(grid_);
}

QWidget* StockProductCard::identity() {
    auto* area = new QWidget;
    auto* row = rowLayout(area, 12);
    row->addWidget(new AppIconTile(QStringLiteral("inventory_2"), AppColorRole::accent, {}, area),
                   0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(6);
    name_ = new AppLabel(QString(), {17, 700}, area);
    name_->setMaxLines(1);
    texts->addWidget(name_);
    pills_ = new QWidget(area);
    auto* flow = new FlowLayout(pills_, 8);
    flow->setContentsMargins(0, 0, 0, 0);
    // The code label is added once and stays first in the flow; fillPills() puts the pills after
    // it.
    code_ = new AppLabel(QString(), {13, 400, AppColorRole::muted}, pills_);
    flow->addWidget(code_);
    texts->addWidget(pills_);
    row->addLayout(texts, 1);
    return area;
}

void StockProductCard::showProduct(const Product& product, double totalIn, double totalOut) {
    name_->setText(product.name);
    code_->setText(product.code);
    fillPills(product);

    const QString minimum = product.minStock > 0
                                ? QStringLiteral("Mínimo ") + formatQuantity(product.minStock)
                                : QString();
    // The old cards are deleted at once and figures_ is reassigned in the next statement, so
    // nothing may read the list in between. The new cards have no parent until placeFigures() adds
    // them to the grid.
    qDeleteAll(figures_);
    figures_ = {
        new AppStatCard(QStringLiteral("inventory"), QStringLiteral("Existencia hoy"),
                        formatQuantity(product.stock) + QLatin1Char(' ') + product.unit, minimum,
                        stockInk(product)),
        new AppStatCard(QStringLiteral("south_west"), QStringLiteral("Entradas"),
                        formatQuantity(totalIn), inRange(), AppColorRole::teal),
        new AppStatCard(QStringLiteral("north_east"), QStringLiteral("Salidas"),
                        formatQuantity(totalOut), inRange(), AppColorRole::danger),
        new AppStatCard(QStringLiteral("payments"), QStringLiteral("Valor en bodega"),
                        Money::format(product.stock * product.cost),
                        QStringLiteral("Costo ") + Money::format(product.cost),
                        AppColorRole::accent),
    };
    // Forces a new placement: with the same width, placeFigures() would otherwise return early and
    // leave the new cards out of the grid.
    perRow_ = 0;
    placeFigures();
}

// Deletes the pills of the previous product but not code_, which is a plain label. findChildren()
// returns its own list, so deleting during the loop is fine.
void StockProductCard::fillPills(const Product& product) {
    for (AppPill* pill : pills_->findChildren<AppPill*>(Qt::FindDirectChildrenOnly))
        delete pill;
    QLayout* flow = pills_->layout();
    flow->addWidget(new AppPill(product.category, AppColorRole::accent));
    if (!product.brand.isEmpty())
        flow->addWidget(new AppPill(product.brand, AppColorRole::muted));
    if (!product.location.isEmpty())
        flow->addWidget(new AppPill(product.location, AppColorRole::teal, QStringLiteral("place")));
}

void StockProductCard::resizeEvent(QResizeEvent* event) {
    AppBox::resizeEvent(event);
    // The head follows the width of the window, whereas the figures follow the width of the card.
    head_->setDirection(ScreenSizeContext::isPhone(ScreenSizeContext::windowWidthOf(this))
                            ? QBoxLayout::TopToBottom
                            : QBoxLayout::LeftToRight);
    placeFigures();
}

// The limits apply to the width inside the padding. A card 797 wide has 761 and shows four in a
// row, one 796 wide has 760 and shows two, and below 456 they stack.
void StockProductCard::placeFigures() {
    const int room = width() - 2 * kPadding;
    const int perRow = room > kOneRowAbove ? 4 : (room >= kTwoPerRowFrom ? 2 : 1);
    if (perRow == perRow_ || figures_.isEmpty())
        return;
    perRow_ = perRow;
    for (AppStatCard* figure : std::as_const(figures_))
        grid_->removeWidget(figure);
    // With two per row, the card at index 3 lands in row 1, column 1.
    for (int i = 0; i < figures_.size(); ++i)
        grid_->addWidget(figures_.at(i), i / perRow, i % perRow);
    // All four columns are set because the grid remembers old stretches: going from four to two,
    // the emptied columns would still claim space.
    for (int c = 0; c < 4; ++c)
        grid_->setColumnStretch(c, c < perRow ? 1 : 0);
}
