/*
 * Draws the products of a combo as editable rows and compares their loose total with the package
 * price. Quantities are not held here: the section works on `contents_`, a reference that must
 * outlive it. The row buttons and the add button all end in `apply`, which changes the contents,
 * redraws from them and then runs the owner's callback. The package price is fetched through
 * `packagePriceText_` at each drawing, so the owner has to call `redraw` when that text changes.
 */
#include "ui/promotions/promotion_combo_section.h"

#include "core/money.h"
#include "core/promotion.h"
#include "core/text_format.h"
#include "core/typed_number.h"
#include "ui/promotions/promotion_combo_contents.h"
#include "ui/promotions/promotion_product_dialog.h"
#include "ui/shared/actions/guarded.h"
#include "ui/shared/buttons/app_outlined_button.h"
#include "ui/shared/buttons/app_row_action.h"
#include "ui/shared/layout/app_box.h"
#include "ui/shared/layout/app_notice_box.h"
#include "ui/shared/layout/box_layouts.h"
#include "ui/shared/layout/clear_layout.h"
#include "ui/shared/text/app_label.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
const QString kTillNote = QStringLiteral(
    "El POS lo arma solo cuando estén todos en el carrito. Cada producto se sigue vendiendo con "
    "su línea y su existencia: lo único que cambia es que se le descuenta la diferencia entre lo "
    "suelto y el paquete.");

AppLabel* struckLabel(const QString& text, AppTextStyle style) {
    auto* label = new AppLabel(text, style);
    // Works on a copy of the label's font, so size and weight from `style` stay and only the line
    // through the text is added.
    QFont font = label->font();
    font.setStrikeOut(true);
    label->setFont(font);
    return label;
}

// A caption on the left and its figure on the right.
QHBoxLayout* figureLine(const QString& caption, AppLabel* figure) {
    auto* line = new QHBoxLayout;
    line->setSpacing(8);
    line->addWidget(new AppLabel(caption, {13, 600, AppColorRole::muted}), 1);
    line->addWidget(figure);
    return line;
}
}  // namespace

PromotionComboSection::PromotionComboSection(PromotionComboContents& contents,
                                             std::function<QString()> packagePriceText,
                                             std::function<void()> changed, QWidget* parent)
    : QWidget(parent),
      contents_(contents),
      packagePriceText_(std::move(packagePriceText)),
      changed_(std::move(changed)) {
    auto* column = columnLayout(this, 10);
    // Rows and summary each have a layout of their own, so either can be emptied without
    // disturbing the button between them or the notice below.
    rowsColumn_ = new QVBoxLayout;
    rowsColumn_->setSpacing(8);
    column->addLayout(rowsColumn_);
    add_ = appOutlinedButton(
        QStringLiteral("Agregar producto al combo"),
        [this] { guarded(this, [this] { addProduct(); }); }, QStringLiteral("add"), this);
    column->addWidget(add_);
    summarySlot_ = new QVBoxLayout;
    summarySlot_->setContentsMargins(0, 0, 0, 0);
    column->addLayout(summarySlot_);
    column->addWidget(new AppNoticeBox(QStringLiteral("shopping_cart"), QString(), kTillNote,
                                       AppColorRole::muted));
    // The contents may already hold products when the section is built, so the first drawing
    // happens here.
    redraw();
}

void PromotionComboSection::redraw() {
    // `rows_` points into the widgets cleared here, so the two have to be emptied together.
    clearLayout(rowsColumn_);
    rows_.clear();
    for (const PromotionComboContents::Entry& entry : contents_.entries())
        rows_ << addRow(entry.productId, entry.qty);
    drawSummary();
}

PromotionComboSection::Row PromotionComboSection::addRow(qint64 productId, double qty) {
    // Without details the row shows the deleted-product text and has no price label, but it keeps
    // its buttons, so the user can still take the entry out.
    const std::optional<PickerProduct> product = contents_.product(productId);
    Row row;
    row.productId = productId;
    auto* box = new AppBox(nullptr, {AppColorRole::surface, AppInk(AppColorRole::line), 12});
    auto* line = rowLayout(box, 6, QMargins(12, 8, 8, 8));
    auto* texts = new QVBoxLayout;
    texts->setSpacing(1);
    row.name =
        product ? new AppLabel(product->name, {14, 600})
                : new AppLabel(QStringLiteral("Producto borrado"), {14, 600, AppColorRole::danger});
    row.name->setMaxLines(1);
    texts->addWidget(row.name);
    if (product) {
        row.price = new AppLabel(Money::format(product->price), {12, 400, AppColorRole::muted});
        texts->addWidget(row.price);
    }
    line->addLayout(texts, 1);
    // Matches the floor in `PromotionComboContents::lower`: at quantity 1 a press would change
    // nothing, so the button is disabled and muted.
    const bool lowers = qty > 1;
    row.minus =
        new AppRowAction(QStringLiteral("remove"), QStringLiteral("Uno menos"),
                         lowers ? AppInk(AppColorRole::accent) : AppInk(AppColorRole::muted),
                         [this, productId] { apply([&] { contents_.lower(productId); }); });
    row.minus->setEnabled(lowers);
    line->addWidget(row.minus);
    row.quantity = new AppLabel(formatQuantity(qty), {15, 700});
    row.quantity->setAlignment(Qt::AlignCenter);
    row.quantity->setMinimumWidth(36);
    line->addWidget(row.quantity);
    row.plus =
        new AppRowAction(QStringLiteral("add"), QStringLiteral("Uno más"), AppColorRole::accent,
                         [this, productId] { apply([&] { contents_.raise(productId); }); });
    line->addWidget(row.plus);
    row.remove = new AppRowAction(
        QStringLiteral("close"), QStringLiteral("Quitar del combo"), AppColorRole::danger,
        [this, productId] { apply([&] { contents_.remove(productId); }); });
    line->addWidget(row.remove);
    rowsColumn_->addWidget(box);
    return row;
}

void PromotionComboSection::drawSummary() {
    clearLayout(summarySlot_);
    // Drops the pointers to the labels just cleared. When the method returns early below, this
    // empty state is what `summary` reports.
    summary_ = {};
    // Counts entries, not units: a single product at quantity 3 still gets no comparison.
    if (contents_.entries().size() < 2)
        return;
    const double loose = contents_.looseTotal();
    const double package = readTypedNumber(packagePriceText_());
    // With 150 loose and 120 as a package, the saving of 30 goes to `isRealSaving`. The test for a
    // positive price comes first because a package at 0 would otherwise pass for a saving of the
    // whole loose total.
    const bool worthIt = package > 0 && Promotion::isRealSaving(loose - package);
    const AppInk ink = worthIt ? AppInk(AppColorRole::teal) : AppInk(AppColorRole::danger);
    summary_.worthIt = worthIt;
    summary_.box = new AppBox(nullptr, {ink, ink, 12, 0.1, 0.35});
    auto* column = columnLayout(summary_.box, 6, QMargins(14, 12, 14, 12));
    summary_.loose = struckLabel(Money::format(loose), {14, 600, AppColorRole::muted});
    column->addLayout(figureLine(QStringLiteral("Suelto costaría"), summary_.loose));
    summary_.package = new AppLabel(Money::format(package), {22, 800, ink});
    column->addLayout(figureLine(QStringLiteral("En paquete"), summary_.package));
    // The difference is shown only when the package is worth it, so the sentence never carries a
    // negative saving.
    summary_.verdict = new AppLabel(
        worthIt ? QStringLiteral("El cliente se ahorra ") + Money::format(loose - package) +
                      QStringLiteral(" llevando el paquete.")
                : QStringLiteral("Así no sirve: el paquete sale igual o más caro que comprar "
                                 "suelto, y el POS no lo va a aplicar."),
        {13, 600, worthIt ? AppInk(AppColorRole::text) : ink});
    summary_.verdict->setAlignment(Qt::AlignCenter);
    summary_.verdict->setWordWrap(true);
    summary_.verdict->setKeepsEveryLine(true);
    column->addWidget(summary_.verdict);
    summarySlot_->addWidget(summary_.box);
}

void PromotionComboSection::addProduct() {
    // Tells the picker which products are already in the package. Should one come back all the
    // same, `add` leaves its quantity as it is.
    QSet<qint64> taken;
    for (const PromotionComboContents::Entry& entry : contents_.entries())
        taken.insert(entry.productId);
    const std::optional<PickerProduct> product = PromotionProductDialog::pick(
        this, QStringLiteral("Agregar al combo"), productLookupFromRepository(), taken);
    // A picker closed without a choice changes nothing, so neither the redraw nor the callback
    // runs.
    if (product)
        apply([&] { contents_.add(*product); });
}

// The order matters: the rows are drawn from the changed contents, and the callback runs last, so
// the owner finds `rows` and `summary` up to date. `change` is used only during the call, which is
// why callers may capture by reference.
void PromotionComboSection::apply(const std::function<void()>& change) {
    change();
    redraw();
    if (changed_)
        changed_();
}
