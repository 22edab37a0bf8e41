/*
 * Turns a filled product form into database rows and at most one new picture file. Checks run
 * before anything is stored, `save` wraps the transaction in the file work that a rollback cannot
 * undo, and `write` does the row work on the transaction's executor. An exception out of `write`
 * reaches `save`, which decides by its type whether the new file may go.
 */
#include "data/catalogue/product_saver.h"

#include "core/app_paths.h"
#include "core/typed_name.h"
#include "core/typed_number.h"
#include "core/user_error.h"
#include "data/catalogue/brand_repository.h"
#include "data/catalogue/category_repository.h"
#include "data/catalogue/product_code_taken.h"
#include "data/catalogue/product_repository.h"
#include "data/catalogue/recipe_repository.h"
#include "data/stock/stock_operation.h"
#include "db/app_exec.h"
#include "net/remote_outcome_unknown.h"

namespace {

// A picture file that could not be deleted stays behind unused; the save it
// belonged to is decided already.
void dropPicture(const QString& storedName) {
    // An exception leaving here would replace the one `save` is about to rethrow, or make a
    // committed save look failed.
    try {
        AppPaths::deleteImage(storedName);
    } catch (...) {
    }
}

// The form reads what is typed first; this is the last word before the write.
void refuseUnsaveable(const Product& product) {
    TypedName::require(product.name);
    for (const double amount :
         {product.price, product.cost, product.price2, product.price3, product.price4}) {
        if (amount < 0)
            throw UserError(QStringLiteral("El precio y el costo no pueden ser negativos."));
        requireAmountFits(amount);
    }
    // A saved product keeps its stored stock, below zero after oversold sales too.
    if ((!product.id && product.stock < 0) || product.minStock < 0)
        throw UserError(QStringLiteral("La existencia no puede ser negativa."));
}

}  // namespace

qint64 ProductSaver::save(const ProductSaveRequest& request) const {
    // Before the picture is stored, so a refused product leaves no file behind.
    refuseUnsaveable(request.product);
    Product product = request.product;
    // Read before the new name overwrites it below; needed once the save has committed.
    const QString replaced = product.imagePath;
    QString stored;
    if (!request.pickedPicture.isEmpty()) {
        // Outside the try: when storing the picture fails there is no file to drop and no row
        // written.
        stored = AppPaths::saveImage(request.pickedPicture);
        product.imagePath = stored;
    }
    qint64 id = 0;
    try {
        id = db_.transaction([&](AppExec& exec) { return write(exec, product, request); });
    } catch (const RemoteOutcomeUnknown&) {
        // The principal may have committed it: the product may name the file.
        throw;
    } catch (...) {
        if (!stored.isEmpty())
            dropPicture(stored);
        throw;
    }
    // If storing gave back the name already in use, deleting it would take away the picture just
    // saved.
    if (!stored.isEmpty() && !replaced.isEmpty() && replaced != stored)
        dropPicture(replaced);
    return id;
}

qint64 ProductSaver::write(AppExec& exec, const Product& product,
                           const ProductSaveRequest& request) {
    const bool isNew = !product.id;
    const ProductRepository products(&exec);
    // The product's own id goes along, so the code it already has does not refuse it.
    if (products.codeExists(product.code, product.id))
        throw ProductCodeTaken(product.code);
    if (isNew || request.brandTouched)
        BrandRepository(&exec).ensure(product.brand);
    // The comparison also catches a category that changed without the touched flag: opened as "A"
    // and now "B" is ensured, "A " is not.
    if (isNew || request.categoryTouched ||
        product.category.trimmed() != request.openedCategory.trimmed())
        CategoryRepository(&exec).ensure(product.category);

    qint64 id = 0;
    if (isNew) {
        id = products.create(product, request.userName);
        logInitialStock(exec, id, product.code, product.type, product.stock, request.userName);
    } else {
        id = *product.id;
        // The stock in the request is not written on an edit, which is why a negative one passes
        // the check above.
        products.update(product, ProductRepository::StockColumn::keep, request.userName);
    }
    products.setComboItems(id, product.isCombo() ? request.components : QList<ComboComponent>{});
    if (product.isCombo())
        RecipeRepository(&exec).refreshCost(id);
    products.setVariants(id, product.tracksStock() ? request.variants : QList<ProductVariant>{});
    return id;
}
