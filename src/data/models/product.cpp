#include "data/models/product.h"

#include "data/models/row_fields.h"

Product Product::fromMap(const Row& row) {
    using F = RowFields;
    const Product d;
    Product p;
    p.id = F::optionalId(row, QStringLiteral("id"));
    p.code = F::requiredText(row, QStringLiteral("code"));
    p.name = F::requiredText(row, QStringLiteral("name"));
    p.category = F::text(row, QStringLiteral("category"), d.category);
    p.unit = F::text(row, QStringLiteral("unit"), d.unit);
    p.price = F::requiredNumber(row, QStringLiteral("price"));
    p.cost = F::number(row, QStringLiteral("cost"));
    p.stock = F::number(row, QStringLiteral("stock"));
    p.exempt = F::flag(row, QStringLiteral("exempt"));
    p.imagePath = F::text(row, QStringLiteral("image_path"));
    p.price2 = F::number(row, QStringLiteral("price2"));
    p.price3 = F::number(row, QStringLiteral("price3"));
    p.price4 = F::number(row, QStringLiteral("price4"));
    p.fraction = F::flag(row, QStringLiteral("fraction"));
    p.type = F::text(row, QStringLiteral("type"), d.type);
    p.minStock = F::number(row, QStringLiteral("min_stock"));
    p.location = F::text(row, QStringLiteral("location"));
    p.brand = F::text(row, QStringLiteral("brand"));
    p.quickCode = F::text(row, QStringLiteral("quick_code"));
    p.qty2 = F::number(row, QStringLiteral("qty2"));
    p.qty3 = F::number(row, QStringLiteral("qty3"));
    p.qty4 = F::number(row, QStringLiteral("qty4"));
    p.skipKitchen = F::flag(row, QStringLiteral("skip_kitchen"));
    p.hasSerials = F::flag(row, QStringLiteral("has_serials"));
    return p;
}

Row Product::toMap() const {
    using F = RowFields;
    Row row = RowFields::keyed(id);
    row.insert(QStringLiteral("code"), code);
    row.insert(QStringLiteral("name"), name);
    row.insert(QStringLiteral("category"), category);
    row.insert(QStringLiteral("unit"), unit);
    row.insert(QStringLiteral("price"), price);
    row.insert(QStringLiteral("cost"), cost);
    row.insert(QStringLiteral("stock"), stock);
    row.insert(QStringLiteral("exempt"), F::flagValue(exempt));
    row.insert(QStringLiteral("image_path"), imagePath);
    row.insert(QStringLiteral("price2"), price2);
    row.insert(QStringLiteral("price3"), price3);
    row.insert(QStringLiteral("price4"), price4);
    row.insert(QStringLiteral("fraction"), F::flagValue(fraction));
    row.insert(QStringLiteral("type"), type);
    row.insert(QStringLiteral("min_stock"), minStock);
    row.insert(QStringLiteral("location"), location);
    row.insert(QStringLiteral("brand"), brand);
    row.insert(QStringLiteral("quick_code"), quickCode);
    row.insert(QStringLiteral("qty2"), qty2);
    row.insert(QStringLiteral("qty3"), qty3);
    row.insert(QStringLiteral("qty4"), qty4);
    row.insert(QStringLiteral("skip_kitchen"), F::flagValue(skipKitchen));
    row.insert(QStringLiteral("has_serials"), F::flagValue(hasSerials));
    return row;
}

QList<double> Product::prices() const {
    QList<double> levels;
    for (const double level : {price, price2, price3, price4}) {
        if (level > 0)
            levels << level;
    }
    return levels;
}
