/*
 * Shows one line of the cart with its picture, name, tags, price, quantity stepper, total and
 * remove button. The constructor creates these parts once, with texts taken from the line, and
 * presses go out through the given actions. placeParts() then arranges the same parts in one band
 * or two, and resizeEvent() calls it again as the width changes. After each new arrangement
 * partsPlaced is emitted, so that the width of the amounts can be measured with amountsWidth() and
 * set with setAmountsWidth().
 */
#include "ui/pos/cart_line_row.h"

#include "core/money.h"
#include "core/text_format.h"
#include "ui/pos/qty_stepper.h"
#include "ui/shared/art/product_thumbnail.h"
#include "ui/shared/buttons/app_icon_tile.h"
#include "ui/shared/buttons/app_tappable.h"
#include "ui/shared/buttons/app_text_button.h"
#include "ui/shared/layout/app_box.h"
#include "ui/shared/layout/box_layouts.h"
#include "ui/shared/text/app_icon_label.h"
#include "ui/shared/text/app_label.h"
#include "ui/shared/text/app_pill.h"
#include "ui/shared/theme/app_icon.h"
#include "ui/shared/theme/app_theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr int kPictureSize = 32;
constexpr int kSpacing = 6;

// Icon and text side by side, in one ink.
QWidget* iconText(const QString& icon, AppLabel* text, AppInk ink, QWidget* parent) {
    auto* box = new QWidget(parent);
    auto* row = rowLayout(box, 4);
    row->addWidget(new AppIconLabel(icon, ink, 14, box));
    row->addWidget(text, 1);
    return box;
}

}  // namespace

CartLineRow::CartLineRow(const CartLine& line, bool hasUnits, Actions actions, QWidget* parent)
    : QWidget(parent) {
    auto* row = rowLayout(this, kSpacing, {2, 5, 0, 5});
    row->addWidget(picture(line), 0, Qt::AlignTop);
    // The body has to exist before details() and priceWidget() run, since both make their widgets
    // children of it.
    body_ = new QWidget(this);
    row->addWidget(body_, 1);

    details_ = details(line, hasUnits, actions);
    // The texts give way (names elide) so that the stepper, total and "Quitar" always fit.
    details_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    price_ = priceWidget(line, actions);

    const double step = stepOf(line);
    // The handlers hold their own copies of the callback and the step, so they do not depend on
    // `line` or `actions` after the constructor ends. For a fraction product they send -0.25 and
    // 0.25, otherwise -1 and 1.
    QtyStepper::Actions stepperActions{[onStep = actions.onStep, step] { onStep(-step); },
                                       [onStep = actions.onStep, step] { onStep(step); }};
    // Only products sold in fractions get the edit action; for the others it stays unset.
    if (line.product.fraction)
        stepperActions.onEdit = actions.onEditQty;
    stepper_ = new QtyStepper(line.qty, std::move(stepperActions), body_);

    total_ = new AppLabel(Money::format(line.total()), {14.5, 800}, body_);
    total_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    auto* remove = new QToolButton(body_);
    remove->setToolTip(QStringLiteral("Quitar"));
    remove->setCursor(Qt::PointingHandCursor);
    remove->setAutoRaise(true);
    // Without a focus policy, clicking the button does not take the keyboard from the field that
    // has it.
    remove->setFocusPolicy(Qt::NoFocus);
    AppTheme::follow(remove, [remove] {
        remove->setIcon(
            AppIcon::icon(QStringLiteral("close"), AppTheme::textColor(AppColorRole::muted), 18));
    });
    connect(remove, &QToolButton::clicked, this, actions.onRemove);
    remove_ = remove;
    // Starts in two bands; the first resize picks the arrangement for the real width. oneBand_ is
    // still empty here, so this call is not skipped as unchanged.
    placeParts(false);
}

// Polishing first makes the size hints use the final fonts even before the row is shown. In one
// band the price sits under the total, so the wider counts: a total of 60 and a price of 85 give
// 85. In two bands only the total does, giving 60.
int CartLineRow::amountsWidth() const {
    total_->ensurePolished();
    priceText_->ensurePolished();
    const int total = total_->sizeHint().width();
    return oneBand_.value_or(false) ? std::max(total, price_->sizeHint().width()) : total;
}

// A minimum, not a fixed width: rows given the same value line up their totals, and a total can
// still grow past it.
void CartLineRow::setAmountsWidth(int width) {
    total_->setMinimumWidth(width);
}

void CartLineRow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placeParts(width() >= kOneBandFrom);
}

void CartLineRow::placeParts(bool oneBand) {
    // Resizes come often, so the layout is rebuilt only when the row crosses the threshold. An
    // empty oneBand_ equals neither value, which lets the first call through.
    if (oneBand_ == oneBand)
        return;
    // Set before partsPlaced goes out, because amountsWidth() reads it to decide whether the price
    // counts.
    oneBand_ = oneBand;
    // The parts stay the body's children; only their layout is made again.
    delete body_->layout();
    // A widget accepts a new layout only once its old one is gone. On the first call there is
    // none, and deleting null does nothing.
    if (oneBand) {
        // [picture] name ......... [− 1 +] total [×]
        //           chip, promo              price
        auto* band = rowLayout(body_, kSpacing);
        band->addWidget(details_, 1, Qt::AlignVCenter);
        band->addWidget(stepper_, 0, Qt::AlignVCenter);
        auto* amounts = new QVBoxLayout;
        amounts->setSpacing(1);
        // This stretch and the one after the price keep the pair centred against the stepper.
        amounts->addStretch(1);
        amounts->addWidget(total_);
        amounts->addWidget(price_, 0, Qt::AlignRight);
        amounts->addStretch(1);
        band->addLayout(amounts);
        band->addWidget(remove_, 0, Qt::AlignVCenter);
    } else {
        // [picture] name ...................... [×]
        //           price        [− 1 +]    total
        auto* bands = columnLayout(body_, 4);
        auto* top = new QHBoxLayout;
        top->setSpacing(kSpacing);
        top->addWidget(details_, 1);
        top->addWidget(remove_, 0, Qt::AlignTop);
        bands->addLayout(top);
        auto* bottom = new QHBoxLayout;
        bottom->setSpacing(kSpacing);
        bottom->addWidget(price_, 0, Qt::AlignVCenter);
        bottom->addStretch(1);
        bottom->addWidget(stepper_, 0, Qt::AlignVCenter);
        bottom->addWidget(total_, 0, Qt::AlignVCenter);
        bands->addLayout(bottom);
    }
    // The list gives the new layout's amounts width again.
    Q_EMIT partsPlaced();
}

// Up to 10 characters stay whole; a longer serial keeps its last 8, so "ABCDEFGH1234" becomes
// "…EFGH1234".
QString CartLineRow::serieCorta(const QString& serial) {
    return serial.size() > 10 ? QStringLiteral("…") + serial.right(8) : serial;
}

double CartLineRow::stepOf(const CartLine& line) {
    return line.product.fraction ? 0.25 : 1;
}

// With no unit chosen the chip names the product's own. With "Caja" chosen and a base quantity of
// 24 it reads "Caja  ·  24" and then the product's unit in lower case.
QString CartLineRow::chipText(const CartLine& line) {
    if (!line.unit)
        return line.product.unit;
    return line.unit->name + QStringLiteral("  ·  ") + exactQuantity(line.baseQty()) + u' ' +
           plural(line.product.unit, line.baseQty()).toLower();
}

// The thumbnail is requested at 64 and scaled into a 32 square, which leaves detail to spare on
// dense screens. When there is no pixmap an icon tile of the same size takes its place, so the
// names stay aligned.
QWidget* CartLineRow::picture(const CartLine& line) {
    const QPixmap pixmap = ProductThumbnail::of(line.product.imagePath, kPictureSize * 2);
    if (pixmap.isNull())
        return new AppIconTile(QStringLiteral("inventory_2"), AppColorRole::muted,
                               {kPictureSize, 18, 8, 0.12}, this);
    auto* image = new QLabel(this);
    image->setFixedSize(kPictureSize, kPictureSize);
    image->setScaledContents(true);
    image->setPixmap(pixmap);
    return image;
}

// Besides returning the column it sets name_, and unitChip_ and promoLine_ only when the line has
// those parts.
QWidget* CartLineRow::details(const CartLine& line, bool hasUnits, const Actions& actions) {
    auto* column = new QWidget(body_);
    auto* stack = columnLayout(column, 2);
    // Two lines: names that differ only at their end stay told apart.
    name_ = new AppLabel(line.displayName(), {13.5, 700}, column);
    name_->setMaxLines(2);
    stack->addWidget(name_);

    if (!line.serial.isEmpty()) {
        auto* serial =
            new AppLabel(serieCorta(line.serial), {12, 500, AppColorRole::muted}, column);
        serial->setFont(appMonospace(12));
        stack->addWidget(iconText(QStringLiteral("qr_code"), serial, AppColorRole::muted, column));
    }

    // The layout has no owner until it is added to the stack, so when neither chip nor label needs
    // it, it must be deleted by hand.
    auto* tags = new QHBoxLayout;
    tags->setSpacing(6);
    if (hasUnits) {
        auto* chipBox = new AppBox(
            nullptr, {AppColorRole::accent, AppInk(AppColorRole::accent), 10, 0.08, 0.35});
        auto* chipRow = rowLayout(chipBox, 4, {8, 2, 4, 2});
        chipRow->addWidget(
            new AppIconLabel(QStringLiteral("inventory_2"), AppColorRole::accent, 14, chipBox));
        auto* chipText =
            new AppLabel(CartLineRow::chipText(line), {12, 600, AppColorRole::accent}, chipBox);
        chipText->setMaxLines(1);
        // The minimum is the width of the unit's name alone, so in a narrow row the conversion
        // after it is cut before the name is.
        chipText->setMinimumWidth(chipText->fontMetrics().horizontalAdvance(
            line.unit ? line.unit->name : line.product.unit));
        chipRow->addWidget(chipText, 1);
        chipRow->addWidget(
            new AppIconLabel(QStringLiteral("arrow_drop_down"), AppColorRole::accent, 16, chipBox));
        unitChip_ = new AppTappable(actions.onPickUnit, chipBox, column);
        tags->addWidget(unitChip_, 1);
    }
    if (!line.label.isEmpty())
        tags->addWidget(new AppPill(line.label, AppColorRole::teal, {}, true, column));
    tags->addStretch();
    if (hasUnits || !line.label.isEmpty())
        stack->addLayout(tags);
    else
        delete tags;

    // The promotion is named only when it lowers something: a list price of 100 against a price of
    // 90, or a discount above 0.
    const bool gains = line.listPrice > line.price || line.discount > 0;
    if (!line.promoName.isEmpty() && gains) {
        promoLine_ = new AppLabel(line.promoName, {12, 600, AppColorRole::teal}, column);
        promoLine_->setMaxLines(1);
        stack->addWidget(
            iconText(QStringLiteral("local_offer"), promoLine_, AppColorRole::teal, column));
    }
    return column;
}

QWidget* CartLineRow::priceWidget(const CartLine& line, const Actions& actions) {
    // Having several prices is not enough: once the line has a variant, the price is shown as
    // plain text and cannot be picked.
    const bool pickable = line.product.hasMultiplePrices() && !line.variant;
    const QString text =
        formatQuantity(line.qty) + QStringLiteral(" × ") + Money::format(line.price);
    priceText_ =
        new AppLabel(text, {12, pickable ? 700 : 400,
                            pickable ? AppInk(AppColorRole::accent) : AppInk(AppColorRole::muted)});
    // The label was created without a parent. A plain price goes straight into the body, while a
    // pickable one goes inside the tappable, the only case that sets priceLine_. priceText_ is set
    // in both, as amountsWidth() needs it.
    if (!pickable) {
        priceText_->setParent(body_);
        return priceText_;
    }
    auto* content = new QWidget;
    auto* inner = rowLayout(content, 0);
    inner->addWidget(priceText_);
    inner->addWidget(
        new AppIconLabel(QStringLiteral("arrow_drop_down"), AppColorRole::accent, 16, content));
    priceLine_ = new AppTappable(actions.onPickPrice, content, body_);
    return priceLine_;
}
