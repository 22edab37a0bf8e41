#pragma once

#include "data/models/column_row.h"
#include "data/models/product.h"

#include <QDateTime>
#include <QString>

#include <optional>

// One product of the catalogue report, with the date of the last sale saved
// with its code (voided sales included: the goods did leave the counter).
// Sales are numbered as they are saved, so that is its latest sale, read
// from the index of codes without walking all its lines.
struct CatalogRow : ColumnRow<CatalogRow> {
    QString code;
    QString name;
    QString category;
    QString brand;
    QString location;
    QString unit;
    double cost = 0;
    double price = 0;
    double stock = 0;
    double minStock = 0;
    bool exempt = false;
    QString type = Product::kTypeProduct;
    std::optional<QDateTime> lastSale;
    // When its stock came in: its first stock movement. Stock that came in
    // with none (the sample products a new business starts with, products of
    // older files) dates from the business's first sale. None when neither is known.
    std::optional<QDateTime> onHandSince;

    // Its row, column by column: what fromMap reads.
    static const RecordColumns<CatalogRow>& columns();
};
