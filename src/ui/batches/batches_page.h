#pragma once

#include <QWidget>

// The module "Vencimientos": the batches of what expires, what is expired
// or about to and what it is worth at cost; registering a batch, changing
// what is left in it and deleting it. A batch never changes stock.
class BatchesPage : public QWidget {
    Q_OBJECT
public:
    static inline const QString kModuleLabel = QStringLiteral("Vencimientos");

    explicit BatchesPage(QWidget* parent = nullptr);
};
