#pragma once

#include "data/catalogue/product_save_request.h"

class AppDb;
class AppExec;

// Writes what the product form saves, whole or not at all, on one executor:
// the brand and category lists, the product (refused when another product
// has its code), the movement of a new product's initial stock, the
// components of a combo with its cost and the variants of a product, with
// their log entries, in one transaction. A chosen picture is stored before
// it and dropped again when it fails; the picture it replaced is deleted
// only once it committed. Safe on any thread with an executor of its own.
class ProductSaver {
public:
    explicit ProductSaver(AppDb& db) : db_(db) {}

    // The id of the saved product. Throws ProductCodeTaken when another
    // product has the code, and whatever the picture or the database
    // raised; nothing is kept then.
    qint64 save(const ProductSaveRequest& request) const;

private:
    static qint64 write(AppExec& exec, const Product& product, const ProductSaveRequest& request);

    AppDb& db_;
};
