#pragma once

#include "data/models/brand.h"

#include <QHash>
#include <QList>
#include <QWidget>

class AppDb;

// The module "Marcas": the brand list with each one's product count;
// renaming a brand onto another merges the two.
class BrandsPage : public QWidget {
    Q_OBJECT
public:
    static inline const QString kModuleLabel = QStringLiteral("Marcas");

    // What one load reads: the list, each brand's product count, the products
    // with a brand and those whose brand is on no entry of the list.
    struct Loaded {
        QList<Brand> brands;
        QHash<QString, qint64> counts;
        qint64 withBrand = 0;
        qint64 unlisted = 0;
    };

    explicit BrandsPage(QWidget* parent = nullptr);

    // Runs on a job's executor.
    static Loaded read(AppDb& db);
};
