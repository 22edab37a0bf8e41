#pragma once

#include "data/models/held_order.h"
#include "data/models/product.h"
#include "platform/cups_spooler.h"
#include "selling/selling_prompts.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QTemporaryDir>

#include <functional>
#include <memory>
#include <optional>

class SellingFixture;

// "Pedido \"<name>\" guardado".
inline const QString kGuardado = QStringLiteral("Pedido \"%1\" guardado");

// A stand-in `lp` in a temporary folder: keeps every job with the printer it
// was sent to, in the order they came.
class StandInLp {
public:
    struct Job {
        QString printer;
        QByteArray bytes;
    };

    StandInLp();
    ~StandInLp();

    QList<Job> jobs() const;

private:
    QTemporaryDir dir_;
    std::unique_ptr<CupsSpooler> spooler_;
};

// The kitchen and bar printers of this machine, put back as they were.
class Printers {
public:
    Printers(const QString& kitchen, const QString& bar);
    ~Printers();

private:
    QString kitchen_;
    QString bar_;
};

// A product that skips the kitchen: it goes to the bar.
Product drink(SellingFixture& f, const QString& code, const QString& name);
HeldItem heldLine(const Product& product, double qty);
// One unit of `product` held straight in the repository under `name`.
qint64 holdDirectly(const Product& product, const QString& name);
// The order's `created_at`, `minutes` ago.
void ageOrder(SellingFixture& f, qint64 id, int minutes);
// Answers the hold dialog with this name and note, and the ticket toggle as given.
std::function<void(SellingPrompts::HoldForm&)> answer(const QString& name, const QString& note = {},
                                                      std::optional<bool> ticket = std::nullopt);
