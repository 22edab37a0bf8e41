/*
 * Shows and edits what a product is made of: variants for a plain product, components for a combo,
 * and nothing for other types. Which card exists is settled at construction from the type in the
 * shared form state. Each edit changes that state first and then calls redraw(), which throws away
 * the list and builds it again, so the rows hold no data of their own. Editing or generating
 * variants first reads the attribute catalogue in a database job, so those paths continue in a
 * callback and must check that the section still exists.
 */
#include "ui/products/product_form_composition_section.h"

#include "core/money.h"
#include "core/recipe.h"
#include "core/text_format.h"
#include "core/typed_number.h"
#include "data/catalogue/variant_catalog_repository.h"
#include "data/company/database_task.h"
#include "ui/products/generate_variants_dialog.h"
#include "ui/products/product_form_state.h"
#include "ui/products/variant_dialog.h"
#include "ui/shared/actions/guarded.h"
#include "ui/shared/buttons/app_outlined_button.h"
#include "ui/shared/buttons/app_row_action.h"
#include "ui/shared/dialogs/product_picker_dialog.h"
#include "ui/shared/feedback/app_toast.h"
#include "ui/shared/layout/app_box.h"
#include "ui/shared/layout/app_card_title.h"
#include "ui/shared/layout/app_divider.h"
#include "ui/shared/layout/box_layouts.h"
#include "ui/shared/layout/clear_layout.h"
#include "ui/shared/text/app_icon_label.h"
#include "ui/shared/text/app_label.h"
#include "ui/shared/text/app_pill.h"
#include "ui/shared/theme/tone_ink.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

AppLabel* note(const QString& text) {
    return everyLineLabel(text, {13, 400, AppColorRole::muted});
}

// An icon, a line cut with an ellipsis, then what follows it on the right.
QWidget* listRow(const QString& icon, const QString& text, const QList<QWidget*>& trailing) {
    auto* row = new QWidget;
    auto* line = rowLayout(row, 10, QMargins(0, 4, 0, 4));
    line->addWidget(new AppIconLabel(icon, AppColorRole::muted, 18, row));
    auto* words = new AppLabel(text, {14, 500}, row);
    // One line with all the spare width: a long name is cut and the widgets on the right keep
    // their place.
    words->setMaxLines(1);
    words->setObjectName(QStringLiteral("RowText"));
    line->addWidget(words, 1);
    for (QWidget* widget : trailing)
        line->addWidget(widget);
    return row;
}

// Where the variant catalogue is read, off the UI thread.
void withUsableAttributes(QWidget* context,
                          const std::function<void(QList<VariantAttribute>)>& then) {
    // The reading is asynchronous: the caller returns at once and `then` runs when the attributes
    // arrive. On failure `then` is not called and a toast is shown over the context.
    runDatabaseJob<QList<VariantAttribute>>(
        context, [](AppDb& db, TaskProgress&) { return VariantCatalogRepository(&db).usable(); },
        [context, then](QList<VariantAttribute> attributes) {
            guarded(context, [&] { then(std::move(attributes)); });
        },
        [context](const QString& sentence) {
            AppToast::error(context, QStringLiteral("No se pudo leer el catálogo: ") + sentence);
        });
}

// The card of the variants or of the combo's parts, its column handed back.
AppBox* sectionBox(QVBoxLayout*& column) {
    // The column comes back through the reference parameter, so callers can fill it while the box
    // is what they return. The box gets its parent when it is added to a layout.
    auto* box = new AppBox;
    column = columnLayout(box, 8, QMargins(16, 14, 16, 14));
    return box;
}

}  // namespace

// The type is read only here for choosing a card. When it changes, the form drops this tab and a
// new section is built for the new type.
ProductFormCompositionSection::ProductFormCompositionSection(ProductFormState& state,
                                                             const ShopTerms& terms,
                                                             QWidget* parent)
    : AppResponsiveWidget(parent), state_(state), terms_(terms) {
    setObjectName(QStringLiteral("CompositionSection"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    if (state_.type == Product::kTypeProduct)
        column->addWidget(buildVariants());
    else if (state_.type == Product::kTypeCombo)
        column->addWidget(buildCombo());
    else
        hide();
    // For a type without a card there is no list, and redraw() returns at once.
    redraw();
}

QWidget* ProductFormCompositionSection::header(const QString& icon, const QString& title,
                                               const QList<QWidget*>& buttons) {
    auto* strip = new QWidget;
    // Kept as a member so that phoneChanged() can turn the same layout instead of building
    // another.
    header_ = new QBoxLayout(QBoxLayout::LeftToRight, strip);
    header_->setContentsMargins(0, 0, 0, 0);
    header_->setSpacing(10);
    header_->addWidget(new AppCardTitle(icon, title), 1);
    auto* actions = new QHBoxLayout;
    actions->setSpacing(8);
    actions->addStretch(1);
    for (QWidget* button : buttons)
        actions->addWidget(button);
    header_->addLayout(actions);
    return strip;
}

void ProductFormCompositionSection::phoneChanged(bool phone) {
    // No header exists when neither card was built.
    if (header_)
        header_->setDirection(phone ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
}

QWidget* ProductFormCompositionSection::buildVariants() {
    QVBoxLayout* column = nullptr;
    AppBox* box = sectionBox(column);
    // Both buttons lead through the catalogue reading, so their dialogs open only after it has
    // answered.
    generate_ = appOutlinedButton(
        QStringLiteral("Generar"), [this] { generateVariants(); }, QStringLiteral("auto_fix_high"));
    add_ = appOutlinedButton(
        QStringLiteral("Agregar"), [this] { editVariant(std::nullopt); }, QStringLiteral("add"));
    column->addWidget(header(QStringLiteral("style"),
                             QStringLiteral("Variantes (talla, color, sabor…)"),
                             {generate_, add_}));
    list_ = new QVBoxLayout;
    list_->setSpacing(2);
    column->addLayout(list_);
    return box;
}

QWidget* ProductFormCompositionSection::buildCombo() {
    QVBoxLayout* column = nullptr;
    AppBox* box = sectionBox(column);
    add_ = appOutlinedButton(
        QStringLiteral("Agregar"), [this] { addComponent(); }, QStringLiteral("add"));
    // A shop whose item word is "plato" sees the components described as recipe ingredients; only
    // the title changes, not the data or the rows.
    const bool recipe = terms_.item == QStringLiteral("plato");
    column->addWidget(header(QStringLiteral("restaurant_menu"),
                             recipe ? QStringLiteral("Ingredientes de la receta")
                                    : QStringLiteral("Componentes del combo"),
                             {add_}));
    list_ = new QVBoxLayout;
    list_->setSpacing(2);
    column->addLayout(list_);
    return box;
}

void ProductFormCompositionSection::addToList(QWidget* widget) {
    list_->addWidget(widget);
    // Shown now, not on the next turn of the event loop: a redraw happens
    // while the box is on screen.
    widget->show();
}

void ProductFormCompositionSection::showEvent(QShowEvent* event) {
    // Other tabs edit the same state while this one is hidden, so the list is drawn again each
    // time it is shown.
    redraw();
    AppResponsiveWidget::showEvent(event);
}

void ProductFormCompositionSection::redraw() {
    // The list is missing when the type has neither variants nor components.
    if (!list_)
        return;
    clearLayout(list_);
    rows_.clear();
    // These pointers refer to widgets of the previous drawing. The new one sets them only if it
    // has something to show, so they are cleared first to avoid leaving old addresses behind.
    pill_ = nullptr;
    servings_ = nullptr;
    recipeCost_ = nullptr;
    if (state_.type == Product::kTypeCombo)
        drawCombo();
    else
        drawVariants();
}

void ProductFormCompositionSection::drawVariants() {
    if (state_.variants.isEmpty()) {
        addToList(note(QStringLiteral(
            "Si el producto tiene variantes, cada una lleva su propio precio, código y existencia. "
            "Al vender, elegís cuál.")));
        return;
    }
    // Each row's buttons remember its position. Removing one shifts those after it, which is why
    // an edit rebuilds the whole list instead of taking out a single row.
    for (qsizetype at = 0; at < state_.variants.size(); ++at) {
        rows_ << variantRow(at);
        addToList(rows_.last());
    }
}

QWidget* ProductFormCompositionSection::variantRow(qsizetype at) {
    const ProductVariant& variant = state_.variants[at];
    // The stock is written without decimals, so 3.0 reads as "3".
    const QString text = variant.name + QStringLiteral("  ·  ") + Money::format(variant.price) +
                         QStringLiteral("  ·  stock ") + QString::number(variant.stock, 'f', 0);
    auto* edit = new AppRowAction(QStringLiteral("edit"), QStringLiteral("Editar"),
                                  AppColorRole::accent, [this, at] { editVariant(at); });
    // The state changes before the redraw, which then gives the remaining rows their new
    // positions.
    auto* remove = new AppRowAction(QStringLiteral("close"), QStringLiteral("Quitar"),
                                    AppColorRole::danger, [this, at] {
                                        state_.removeVariant(at);
                                        redraw();
                                    });
    return listRow(QStringLiteral("local_offer"), text, {edit, remove});
}

void ProductFormCompositionSection::drawCombo() {
    if (state_.combo.isEmpty()) {
        addToList(note(QStringLiteral("Agregá lo que lleva ") + terms_.theItem() +
                       QStringLiteral(" y cuánto. Al venderlo se descuenta eso del "
                                      "inventario, no ") +
                       terms_.theItem() + QStringLiteral(".")));
        return;
    }
    for (qsizetype at = 0; at < state_.combo.size(); ++at) {
        rows_ << componentRow(at);
        addToList(rows_.last());
    }
    addToList(new AppDivider);
    // The totals come after the components and are not put in rows_, which holds just the
    // component rows. An empty combo returns earlier and shows no totals.
    addToList(costLine());
    if (QWidget* servings = servingsLine())
        addToList(servings);
}

QWidget* ProductFormCompositionSection::componentRow(qsizetype at) {
    const ComboComponent& component = state_.combo[at];
    // Unit cost times quantity: a component costing 12.50 used 3 times shows 37.50.
    auto* lineCost =
        new AppLabel(Money::format(state_.costOf(component) * component.qty), {14, 600});
    lineCost->setObjectName(QStringLiteral("LineCost"));
    auto* remove = new AppRowAction(QStringLiteral("close"), QStringLiteral("Quitar"),
                                    AppColorRole::danger, [this, at] {
                                        state_.removeComponent(at);
                                        redraw();
                                    });
    return listRow(QStringLiteral("subdirectory_arrow_right"),
                   formatQuantity(component.qty) + QStringLiteral(" x ") + component.name,
                   {lineCost, remove});
}

QWidget* ProductFormCompositionSection::costLine() {
    auto* line = new QWidget;
    auto* row = new QHBoxLayout(line);
    row->setContentsMargins(0, 6, 0, 0);
    auto* figures = new QVBoxLayout;
    figures->setSpacing(2);
    figures->addWidget(
        new AppLabel(QStringLiteral("Cuesta hacerlo"), {12, 500, AppColorRole::muted}));
    // The total is computed from the state's recipe lines, not by adding up the amounts shown in
    // the rows, which are already formatted text.
    recipeCost_ = new AppLabel(Money::format(recipeCost(state_.recipeLines())), {16, 800});
    figures->addWidget(recipeCost_);
    row->addLayout(figures);
    row->addStretch(1);
    // Without a margin to report there is no pill, and pill_ stays null from redraw().
    if (const std::optional<ProductFormState::ToneLine> margin = state_.comboMargin()) {
        pill_ = new AppPill(margin->text, toneInk(margin->tone));
        row->addWidget(pill_, 0, Qt::AlignVCenter);
    }
    return line;
}

QWidget* ProductFormCompositionSection::servingsLine() {
    const std::optional<ProductFormState::ToneLine> servings = state_.servingsLine(terms_);
    // Null tells drawCombo() to add nothing.
    if (!servings)
        return nullptr;
    auto* line = new QWidget;
    auto* row = rowLayout(line, 8, QMargins(0, 4, 0, 0));
    // The icon and the sentence share one ink, so the tone of the message shows in both.
    const AppInk ink = toneInk(servings->tone);
    row->addWidget(new AppIconLabel(QStringLiteral("inventory"), ink, 16, line), 0, Qt::AlignTop);
    servings_ = everyLineLabel(servings->text, {13, 500, ink}, line);
    row->addWidget(servings_, 1);
    return line;
}

void ProductFormCompositionSection::editVariant(std::optional<qsizetype> at) {
    // A guarded pointer is captured instead of `this`, because the section may be deleted before
    // the reading answers, for example when the type changes and its tab is dropped.
    const QPointer<ProductFormCompositionSection> self(this);
    withUsableAttributes(this, [self, at](QList<VariantAttribute> attributes) {
        // A user who has moved to another tab in the meantime should not have a dialog appear over
        // it.
        if (!self || !self->isVisible())
            return;
        // No position means a new variant. value() returns a default one if the position is no
        // longer in the list, where operator[] would require it to be valid.
        const std::optional<ProductVariant> shown =
            at ? std::optional(self->state_.variants.value(*at)) : std::nullopt;
        const std::optional<ProductVariant> result = VariantDialog::ask(self, shown, attributes);
        // Checked a second time because the dialog runs its own event loop, during which the
        // section can be destroyed.
        if (!result || !self)
            return;
        // The same optional position tells the state whether to replace that variant or take the
        // result as a new one.
        self->state_.putVariant(*result, at);
        self->redraw();
    });
}

void ProductFormCompositionSection::generateVariants() {
    const QPointer<ProductFormCompositionSection> self(this);
    withUsableAttributes(this, [self](QList<VariantAttribute> attributes) {
        if (!self || !self->isVisible())
            return;
        // The dialog requires at least one attribute, so an empty catalogue ends here with a hint
        // on where to create them.
        if (attributes.isEmpty()) {
            AppToast::info(self,
                           QStringLiteral("Creá atributos y valores en la pantalla \"Variantes\" "
                                          "para poder generarlas."),
                           QStringLiteral("Catálogo vacío"));
            return;
        }
        const std::optional<QStringList> names = GenerateVariantsDialog::ask(self, attributes);
        if (!self || !names || names->isEmpty())
            return;
        // The toast uses the count the state reports as added, not the number of names that were
        // asked for.
        const int added = self->state_.addVariantsNamed(*names);
        self->redraw();
        const QString ending = added == 1 ? QString() : QStringLiteral("s");
        // The ending fills both %2 places: 1 gives "1 variante generada" and 4 gives "4 variantes
        // generadas".
        AppToast::success(self, QStringLiteral("%1 variante%2 generada%2").arg(added).arg(ending));
    });
}

void ProductFormCompositionSection::addComponent() {
    // Unlike the variant paths, this one opens its dialog directly, without reading the attribute
    // catalogue first. The lookup is given the code currently in the form.
    const std::optional<PickedItem> picked = ProductPickerDialog::pick(
        this, componentLookupFromRepository(state_.code), QStringLiteral("Precio"),
        [](const PickerProduct& product) { return product.price; }, false);
    if (!picked)
        return;
    // The redraw also refreshes the cost, margin and servings, which all depend on the components.
    state_.addComponent(picked->product, picked->qty);
    redraw();
}
