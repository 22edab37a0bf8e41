/*
 * Asks for a counted stock and a reason, and hands both back as an entry without writing any stock
 * itself. With variants, a combo box decides which stock is on show, and showVariant keeps the
 * label and the count field in step with it. apply checks the count first and the reason second,
 * and only when both pass does it fill entry_ and close with true, which is what ask waits for.
 */
#include "ui/stock_history/stock_adjust_dialog.h"

#include "core/text_format.h"
#include "ui/shared/buttons/app_primary_button.h"
#include "ui/shared/inputs/app_input.h"
#include "ui/shared/layout/app_box.h"
#include "ui/shared/layout/box_layouts.h"
#include "ui/shared/text/app_icon_label.h"
#include "ui/shared/text/app_label.h"
#include "ui/shared/theme/app_theme.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QTimer>
#include <QVBoxLayout>

namespace {

QString todayText(double stock, const QString& unit) {
    return QStringLiteral("Hoy: ") + formatQuantity(stock) + QLatin1Char(' ') + unit;
}

}  // namespace

StockAdjustDialog::StockAdjustDialog(QWidget* context, const Product& product,
                                     const QList<ProductVariant>& variants)
    : AppDialog(context, QStringLiteral("tune"), QStringLiteral("Ajustar existencia"),
                QStringLiteral("Pone la existencia en el número que indiques y deja el ajuste "
                               "anotado en el historial."),
                new QWidget, 480),
      product_(product),
      variants_(variants) {
    setCloseLabel(QStringLiteral("Cancelar"));
    setAction(QStringLiteral("Aplicar ajuste"), QStringLiteral("save"), [this] { apply(); });
    // Enter in a field must not apply an adjustment half typed.
    actionButton()->setAutoDefault(false);
    actionButton()->setDefault(false);

    auto* column = new QVBoxLayout(body());
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(14);
    column->addWidget(productBox(product));
    if (!variants_.isEmpty())
        column->addWidget(variantChoice());
    // Starts from the product's own stock; with variants, showVariant(0) at the end of the
    // constructor replaces it with the first variant's.
    counted_ = new QLineEdit(formatQuantity(product.stock));
    counted_->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    countedInput_ = appInput(counted_, QStringLiteral("Existencia real *"),
                             {.helper = QStringLiteral("Lo que hay de verdad en el estante")});
    // The same rule that adjustStockTo requires again before it writes.
    countedInput_->watch(TypedRule::stock());
    column->addWidget(countedInput_);
    reason_ = new QLineEdit;
    reasonInput_ = appInput(reason_, QStringLiteral("Motivo *"),
                            {.hint = QStringLiteral("Ej. 2 dañados, 1 regalado, error de conteo")});
    // Typing takes away the error that apply left under the field, so it does not linger over a
    // reason being corrected.
    connect(reason_, &QLineEdit::textChanged, reasonInput_, [this] { reasonInput_->setError({}); });
    column->addWidget(reasonInput_);
    if (!variants_.isEmpty())
        showVariant(0);
    // Waits for the event loop, since the dialog is not on screen while its constructor runs. With
    // counted_ as the context, the call is dropped if the field is destroyed first. Selecting
    // everything lets the first key typed replace the old number.
    QTimer::singleShot(0, counted_, [this] {
        counted_->setFocus(Qt::OtherFocusReason);
        counted_->selectAll();
    });
}

std::optional<StockAdjustEntry> StockAdjustDialog::ask(QWidget* context, const Product& product,
                                                       const QList<ProductVariant>& variants) {
    StockAdjustDialog dialog(context, product, variants);
    if (!dialog.run())
        return std::nullopt;
    // Copied out before the local dialog is destroyed; apply has filled it by the time run() gives
    // true.
    return dialog.entry_;
}

void StockAdjustDialog::apply() {
    const std::optional<double> counted = countedInput_->checkedNumber();
    if (!counted)
        return;
    // Trimmed before the check, so a reason of nothing but spaces is refused as empty.
    const QString reason = reason_->text().trimmed();
    if (reason.isEmpty()) {
        reasonInput_->refuse(QStringLiteral("Escribí el motivo del ajuste"));
        return;
    }
    entry_ = {*counted, reason, std::nullopt};
    if (variant_)
        entry_.variantId = variants_.at(variant_->currentIndex()).id;
    closeWith(true);
}

QWidget* StockAdjustDialog::productBox(const Product& product) {
    auto* box = new AppBox(nullptr, {AppColorRole::surface, std::nullopt, 14});
    AppTheme::follow(box, [box] {
        box->setDecoration({AppTheme::colors().softSurface, std::nullopt, 14});
    });
    auto* row = rowLayout(box, 12, QMargins(14, 12, 14, 12));
    row->addWidget(new AppIconLabel(QStringLiteral("inventory_2"), AppColorRole::accent, 24, box));
    auto* name = new AppLabel(product.name, {14.5, 700}, box);
    name->setMaxLines(2);
    row->addWidget(name, 1);
    // Kept in a member because showVariant rewrites it when another variant is chosen.
    today_ =
        new AppLabel(todayText(product.stock, product.unit), {13.5, 600, AppColorRole::muted}, box);
    row->addWidget(today_);
    return box;
}

QWidget* StockAdjustDialog::variantChoice() {
    variant_ = new QComboBox;
    variant_->setObjectName(QStringLiteral("AdjustVariant"));
    // Items go in in the order of variants_, so an index of the combo box is also an index into
    // that list; apply and showVariant both count on it.
    for (const ProductVariant& variant : variants_)
        variant_->addItem(variant.name);
    // Connected only after the items are in. Adding the first item to an empty combo box moves its
    // index from -1 to 0, and that signal would run showVariant before the constructor has created
    // counted_.
    connect(variant_, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (index >= 0)
            showVariant(index);
    });
    return appComboInput(variant_, QStringLiteral("Variante que contaste *"));
}

// The chosen variant's stock is what the count replaces.
void StockAdjustDialog::showVariant(int index) {
    const double stock = variants_.at(index).stock;
    today_->setText(todayText(stock, product_.unit));
    // Overwrites whatever was typed for the previous variant, so a count never carries over from
    // one variant to another.
    counted_->setText(formatQuantity(stock));
    counted_->selectAll();
}
