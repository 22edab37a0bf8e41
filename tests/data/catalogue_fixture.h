#pragma once

#include "data/models/product.h"
#include "support/temp_company.h"

#include <QString>

// A fresh company with helpers to put products and batches in and read stock back.
class CatalogueFixture {
public:
    CatalogueFixture();

    AppDb& db() { return company_.db(); }
    qint64 addProduct(const QString& code, double stock,
                      const QString& type = Product::kTypeProduct, double price = 10,
                      double cost = 4);
    void addComponent(qint64 comboId, std::optional<qint64> productId, const QString& code,
                      double qty);
    qint64 addBatch(qint64 productId, const QString& code, double qty, const QString& expiry);
    double stockOf(const QString& code);
    qint64 countOf(const QString& table);
    // The batches of a product as "expiry:qty", earliest first.
    QStringList batchesOf(qint64 productId);

private:
    TempCompany company_;
};
