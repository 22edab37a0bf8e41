#pragma once

#include <QWidget>

// The module "Qué comprar": what runs out soon by what really sold, with how
// much to buy and the list for the supplier, and the stock that sleeps.
class RestockPage : public QWidget {
    Q_OBJECT
public:
    static inline const QString kModuleLabel = QStringLiteral("Qué comprar");

    explicit RestockPage(QWidget* parent = nullptr);
};
