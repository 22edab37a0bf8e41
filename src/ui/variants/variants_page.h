#pragma once

#include "data/models/variant_attribute.h"

#include <QHash>
#include <QList>
#include <QWidget>

class AppDb;

// The module "Variantes": the attributes (size, colour, flavour) and their
// values that the product form offers for variants.
class VariantsPage : public QWidget {
    Q_OBJECT
public:
    static inline const QString kModuleLabel = QStringLiteral("Variantes");

    // What one load reads: every attribute with its values.
    using Loaded = QList<VariantAttribute>;

    explicit VariantsPage(QWidget* parent = nullptr);

    // Runs on a job's executor.
    static Loaded read(AppDb& db);
};
