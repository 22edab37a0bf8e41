#pragma once

#include "data/catalogue/product_repository.h"
#include "data/catalogue/product_unit_repository.h"
#include "data/models/product.h"

#include <QObject>
#include <QString>

#include <optional>

class Cart;
class CounterCatalogue;
class SellingPrompts;
struct CounterSetup;

// The ways a product reaches the cart: a scanned code (a scale label, a
// product, a presentation or a serial number), a tapped card that may need
// its variant or serial picked, and a chat order. Each goes through the
// cart's stock check.
class CartEntry : public QObject {
    Q_OBJECT
public:
    CartEntry(SellingPrompts& prompts, const CounterSetup& setup, CounterCatalogue& catalogue,
              Cart& cart, QObject* parent = nullptr);

    // A submitted code: a scale label, a product, a presentation or a serial.
    void scan(const QString& text);
    // A tapped product: asks for the variant or the serial it needs.
    void addProduct(const Product& product);
    // The product in its base unit; nothing for a quantity not above 0.
    void addQuantity(const Product& product, double qty);
    // A chat order read in the WhatsApp dialog, into the cart: lines short of
    // stock get the usual warning, one at a time in message order.
    void addChatOrder();

Q_SIGNALS:
    // The box was emptied by a scan, before its lookups run.
    void searchCleared();

private:
    bool scanScaleLabel(const QString& text);
    bool scanPresentation(const QString& text);
    bool scanSerial(const QString& text);
    std::optional<QString> pickSerial(const Product& product);
    void notFound(const QString& message);

    SellingPrompts& prompts_;
    const CounterSetup& setup_;
    CounterCatalogue& catalogue_;
    Cart& cart_;
    ProductRepository productRepo_;
    ProductUnitRepository unitRepo_;
};
