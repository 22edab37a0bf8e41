/*
 * Collects the lists and the item's own rows for the product form through the single executor
 * passed in. The shared lists are filled first, so a new item returns early with them and with no
 * variants or components.
 */
#include "data/catalogue/product_form_inputs.h"

#include "data/catalogue/brand_repository.h"
#include "data/catalogue/category_repository.h"
#include "data/catalogue/product_repository.h"
#include "data/catalogue/unit_repository.h"
#include "data/settings/business_repository.h"

namespace {

QList<ResolvedComponent> resolvedComponents(const ProductRepository& products, qint64 comboId) {
    QList<ResolvedComponent> resolved;
    for (const ComboComponent& component : products.comboItems(comboId)) {
        // The id is tried first, then the code, for a component without an id or whose product is
        // gone. When both fail the component is still listed, with no product.
        std::optional<Product> product =
            component.productId ? products.byId(*component.productId) : std::nullopt;
        if (!product)
            product = products.findByCode(component.code);
        resolved << ResolvedComponent{component, product};
    }
    return resolved;
}

}  // namespace

ProductFormInputs ProductFormInputs::read(AppExec& exec, const std::optional<Product>& product) {
    ProductFormInputs inputs;
    for (const Category& category : CategoryRepository(&exec).all())
        inputs.categories << category.name;
    inputs.units = UnitRepository(&exec).names();
    inputs.priceLabels = BusinessRepository(&exec).get().priceLabels();
    inputs.brands = BrandRepository(&exec).names();
    if (!product || !product->id)
        return inputs;
    const ProductRepository products(&exec);
    inputs.variants = products.variants(*product->id);
    // Components are read only for combos, since each one costs at least one further query.
    if (product->isCombo())
        inputs.components = resolvedComponents(products, *product->id);
    return inputs;
}
