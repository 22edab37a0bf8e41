#pragma once

#include "data/models/category.h"

#include <QHash>
#include <QList>
#include <QWidget>

class AppDb;

// The module "Categorías": the category list with each one's product
// count and till icon; starter categories of the business kind while the
// list is empty.
class CategoriesPage : public QWidget {
    Q_OBJECT
public:
    static inline const QString kModuleLabel = QStringLiteral("Categorías");

    // What one load reads: the list and how many products each category holds.
    struct Loaded {
        QList<Category> categories;
        QHash<QString, qint64> counts;
    };

    explicit CategoriesPage(QWidget* parent = nullptr);

    // Runs on a job's executor.
    static Loaded read(AppDb& db);
};
