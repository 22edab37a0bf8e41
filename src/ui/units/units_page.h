#pragma once

#include "data/models/unit.h"

#include <QHash>
#include <QList>
#include <QWidget>

class AppDb;

// The module "Unidades": the units of measure, their ticket abbreviations
// and how many products use each one.
class UnitsPage : public QWidget {
    Q_OBJECT
public:
    static inline const QString kModuleLabel = QStringLiteral("Unidades");

    // What one load reads: every unit and how many products use each one.
    struct Loaded {
        QList<Unit> units;
        QHash<QString, qint64> counts;
    };

    explicit UnitsPage(QWidget* parent = nullptr);

    // Runs on a job's executor.
    static Loaded read(AppDb& db);
};
