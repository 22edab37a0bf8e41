#include "ui/pos/cart_line_row.h"

#include "core/app_paths.h"
#include "core/money.h"
#include "core/text_format.h"
#include "ui/pos/qty_stepper.h"
#include "ui/shared/buttons/app_icon_tile.h"
#include "ui/shared/buttons/app_tappable.h"
#include "ui/shared/buttons/app_text_button.h"
#include "ui/shared/layout/app_box.h"
#include "ui/shared/text/app_icon_label.h"
#include "ui/shared/text/app_label.h"
#include "ui/shared/text/app_pill.h"
#include "ui/shared/theme/app_icon.h"
#include "ui/shared/theme/app_theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPixmapCache>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr int kPicture = 40;

QPixmap pictureOf(const QString& storedName) {
    const QString path = storedName.isEmpty() ? QString() : AppPaths::imageFile(storedName);
    if (path.isEmpty())
        return {};
    const QString key = QStringLiteral("cart-line:") + path;
    QPixmap pixmap;
    if (QPixmapCache::find(key, &pixmap))
        return pixmap;
    if (!pixmap.load(path))
        return {};
    pixmap = pixmap.scaled(kPicture * 2, kPicture * 2, Qt::KeepAspectRatioByExpanding,
                           Qt::SmoothTransformation);
    QPixmapCache::insert(key, pixmap);
    return pixmap;
}

// Icon and text side by side, in one ink.
QWidget* iconText(const QString& icon, AppLabel* text, AppInk ink, QWidget* parent) {
    auto* box = new QWidget(parent);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(4);
    row->addWidget(new AppIconLabel(icon, ink, 14, box));
    row->addWidget(text, 1);
    return box;
}

}  // namespace

CartLineRow::CartLineRow(const CartLine& line, bool hasUnits, Actions actions, QWidget* parent)
    : QWidget(parent) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(2, 8, 0, 8);
    row->setSpacing(8);
    row->addWidget(picture(line), 0, Qt::AlignTop);
    QWidget* texts = details(line, hasUnits, actions);
    // The texts give way (names elide) so that the stepper, total and "Quitar" always fit.
    texts->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    row->addWidget(texts, 1);

    const double step = stepOf(line);
    QtyStepper::Actions stepperActions{[onStep = actions.onStep, step] { onStep(-step); },
                                       [onStep = actions.onStep, step] { onStep(step); }};
    if (line.product.fraction)
        stepperActions.onEdit = actions.onEditQty;
    stepper_ = new QtyStepper(line.qty, std::move(stepperActions), this);
    row->addWidget(stepper_);

    total_ = new AppLabel(Money::format(line.total()), {14.5, 800}, this);
    total_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    total_->setMinimumWidth(72);
    row->addWidget(total_);

    auto* remove = new QToolButton(this);
    remove->setToolTip(QStringLiteral("Quitar"));
    remove->setCursor(Qt::PointingHandCursor);
    remove->setAutoRaise(true);
    remove->setFocusPolicy(Qt::NoFocus);
    AppTheme::follow(remove, [remove] {
        remove->setIcon(
            AppIcon::icon(QStringLiteral("close"), AppTheme::textColor(AppColorRole::muted), 18));
    });
    connect(remove, &QToolButton::clicked, this, actions.onRemove);
    remove_ = remove;
    row->addWidget(remove);
}

QString CartLineRow::serieCorta(const QString& serial) {
    return serial.size() > 10 ? QStringLiteral("…") + serial.right(8) : serial;
}

double CartLineRow::stepOf(const CartLine& line) {
    return line.product.fraction ? 0.25 : 1;
}

QString CartLineRow::chipText(const CartLine& line) {
    if (!line.unit)
        return line.product.unit;
    return line.unit->name + QStringLiteral("  ·  ") + exactQuantity(line.baseQty()) + u' ' +
           plural(line.product.unit, line.baseQty()).toLower();
}

QWidget* CartLineRow::picture(const CartLine& line) {
    const QPixmap pixmap = pictureOf(line.product.imagePath);
    if (pixmap.isNull())
        return new AppIconTile(QStringLiteral("inventory_2"), AppColorRole::muted,
                               {kPicture, 20, 10, 0.12}, this);
    auto* image = new QLabel(this);
    image->setFixedSize(kPicture, kPicture);
    image->setScaledContents(true);
    image->setPixmap(pixmap);
    return image;
}

QWidget* CartLineRow::details(const CartLine& line, bool hasUnits, const Actions& actions) {
    auto* column = new QWidget(this);
    auto* stack = new QVBoxLayout(column);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(3);
    auto* name = new AppLabel(line.displayName(), {14, 700}, column);
    name->setMaxLines(1);
    stack->addWidget(name);

    if (!line.serial.isEmpty()) {
        auto* serial =
            new AppLabel(serieCorta(line.serial), {12, 500, AppColorRole::muted}, column);
        serial->setFont(appMonospace(12));
        stack->addWidget(iconText(QStringLiteral("qr_code"), serial, AppColorRole::muted, column));
    }
    stack->addWidget(priceRow(line, actions));

    if (hasUnits) {
        auto* chipBox = new AppBox(
            nullptr, {AppColorRole::accent, AppInk(AppColorRole::accent), 10, 0.08, 0.35});
        auto* chipRow = new QHBoxLayout(chipBox);
        chipRow->setContentsMargins(8, 3, 4, 3);
        chipRow->setSpacing(4);
        chipRow->addWidget(
            new AppIconLabel(QStringLiteral("inventory_2"), AppColorRole::accent, 14, chipBox));
        chipRow->addWidget(new AppLabel(chipText(line), {12, 600, AppColorRole::accent}, chipBox));
        chipRow->addWidget(
            new AppIconLabel(QStringLiteral("arrow_drop_down"), AppColorRole::accent, 16, chipBox));
        unitChip_ = new AppTappable(actions.onPickUnit, chipBox, column);
        auto* chipLine = new QHBoxLayout;
        chipLine->addWidget(unitChip_);
        chipLine->addStretch();
        stack->addLayout(chipLine);
    }

    const bool gains = line.listPrice > line.price || line.discount > 0;
    if (!line.promoName.isEmpty() && gains) {
        promoLine_ = new AppLabel(line.promoName, {12, 600, AppColorRole::teal}, column);
        promoLine_->setMaxLines(1);
        stack->addWidget(
            iconText(QStringLiteral("local_offer"), promoLine_, AppColorRole::teal, column));
    }
    return column;
}

QWidget* CartLineRow::priceRow(const CartLine& line, const Actions& actions) {
    auto* box = new QWidget(this);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    const bool pickable = line.product.hasMultiplePrices() && !line.variant;
    const QString text =
        formatQuantity(line.qty) + QStringLiteral(" × ") + Money::format(line.price);
    priceText_ =
        new AppLabel(text, {12.5, pickable ? 700 : 400,
                            pickable ? AppInk(AppColorRole::accent) : AppInk(AppColorRole::muted)});
    if (pickable) {
        auto* content = new QWidget;
        auto* inner = new QHBoxLayout(content);
        inner->setContentsMargins(0, 0, 0, 0);
        inner->setSpacing(0);
        inner->addWidget(priceText_);
        inner->addWidget(
            new AppIconLabel(QStringLiteral("arrow_drop_down"), AppColorRole::accent, 16, content));
        priceLine_ = new AppTappable(actions.onPickPrice, content, box);
        row->addWidget(priceLine_);
    } else {
        priceText_->setParent(box);
        row->addWidget(priceText_);
    }
    if (!line.label.isEmpty())
        row->addWidget(new AppPill(line.label, AppColorRole::teal, {}, true, box));
    row->addStretch();
    return box;
}
