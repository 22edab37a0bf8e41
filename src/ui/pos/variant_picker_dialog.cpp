/*
 * Lets the seller choose one variant of a product. The constructor builds a tappable row for each
 * variant, a tap closes the dialog with the row's index, and pick() uses that index on the list it
 * was given. The rows therefore have to keep the order of that list.
 */
#include "ui/pos/variant_picker_dialog.h"

#include "core/money.h"
#include "ui/shared/buttons/app_icon_tile.h"
#include "ui/shared/buttons/app_tappable.h"
#include "ui/shared/layout/app_box.h"
#include "ui/shared/layout/box_layouts.h"
#include "ui/shared/text/app_label.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include <cmath>

VariantPickerDialog::VariantPickerDialog(QWidget* context, const Product& product,
                                         const QList<ProductVariant>& variants)
    : AppDialog(context, QStringLiteral("style"), QStringLiteral("Elegí la variante"), product.name,
                new QWidget, 480),
      variants_(variants) {
    // There is nothing to confirm, since the tap on a row is already the answer.
    setShowAction(false);
    auto* column = columnLayout(body(), 8);
    for (qsizetype i = 0; i < variants_.size(); ++i)
        column->addWidget(row(variants_.at(i), i));
    column->addStretch();
}

QWidget* VariantPickerDialog::row(const ProductVariant& variant, qsizetype index) {
    // Written as "not above zero" so that a negative stock, and even a value that is not a number,
    // counts as empty along with zero. It changes only the look of the row, which stays tappable.
    const bool empty = !(variant.stock > 0);
    const AppInk ink = empty ? AppInk(AppColorRole::danger) : AppInk(AppColorRole::accent);
    auto* box =
        new AppBox(nullptr, {AppColorRole::surface,
                             empty ? AppInk(AppColorRole::danger) : AppInk(AppColorRole::line), 12,
                             1.0, empty ? 0.6 : 1.0});
    auto* line = rowLayout(box, 12, {12, 10, 14, 10});
    line->addWidget(new AppIconTile(empty ? QStringLiteral("block") : QStringLiteral("style"), ink,
                                    {36, 19, 10, 0.12}, box));
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    auto* name = new AppLabel(variant.name, {14.5, 700}, box);
    name->setMaxLines(1);
    texts->addWidget(name);
    QString detail;
    if (empty) {
        detail = QStringLiteral("Sin existencia");
    } else {
        // Rounded for reading only: a stock of 2.6 shows as 3, and the variant keeps its own
        // figure.
        detail = QStringLiteral("Quedan ") + QString::number(std::llround(variant.stock));
        if (!variant.code.isEmpty())
            detail += QStringLiteral("  ·  ") + variant.code;
    }
    texts->addWidget(new AppLabel(detail,
                                  empty ? AppTextStyle{12.5, 700, AppColorRole::danger}
                                        : AppTextStyle{12.5, 400, AppColorRole::muted},
                                  box));
    line->addLayout(texts, 1);
    line->addWidget(new AppLabel(Money::format(variant.price), {15, 800}, box));
    // The index is widened to qlonglong to travel inside a QVariant, and pick() reads it back with
    // toLongLong().
    auto* tappable =
        new AppTappable([this, index] { closeWith(static_cast<qlonglong>(index)); }, box, body());
    rows_.append(tappable);
    return tappable;
}

std::optional<ProductVariant> VariantPickerDialog::pick(QWidget* context, const Product& product,
                                                        const QList<ProductVariant>& variants) {
    VariantPickerDialog dialog(context, product, variants);
    // Closing without a tap gives no value, so the index is read only when there is one.
    if (const std::optional<QVariant> chosen = dialog.run())
        return variants.at(chosen->toLongLong());
    return std::nullopt;
}
