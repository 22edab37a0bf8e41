#include "pos_fixture.h"

#include "data/business_repository.h"
#include "data/pos_settings.h"
#include "data/product_repository.h"
#include "data/product_unit_repository.h"
#include "data/serial_repository.h"
#include "support/ui_helpers.h"
#include "ui/pos/pos_sound.h"

std::optional<ProductVariant> ScriptedPrompts::pickVariant(const Product&,
                                                           const QList<ProductVariant>& variants) {
    asked.append(QStringLiteral("variante"));
    for (const ProductVariant& variant : variants)
        if (variantToPick && variant.name == *variantToPick)
            return variant;
    return std::nullopt;
}

std::optional<QString> ScriptedPrompts::pickSerial(const Product&, const QList<Serial>& available) {
    QStringList numbers;
    for (const Serial& serial : available)
        numbers.append(serial.serial);
    asked.append(QStringLiteral("serie: ") + numbers.join(QStringLiteral(", ")));
    return serialToPick;
}

bool ScriptedPrompts::venderSinExistencia(const Faltante& faltante) {
    asked.append(QStringLiteral("vender: ") + faltante.toString());
    return sellAnyway;
}

bool ScriptedPrompts::cobrarSinExistencia(const QList<Faltante>& faltantes) {
    asked.append(QStringLiteral("cobrar: ") + PosScreenState::listaDeFaltantes(faltantes));
    return chargeAnyway;
}

bool FakeSoundPlayer::open(const QString& alias, const QString& path) {
    events.append(QStringLiteral("open:") + alias);
    openedPaths.append(path);
    return !openFails;
}

void forEachShot(const std::function<void(const QString&, QSize)>& shoot) {
    const QList<std::pair<const char*, QSize>> shots = {{"wide", {1366, 768}},
                                                        {"narrow", {480, 800}}};
    for (const bool dark : {false, true}) {
        applyKitTheme(dark);
        for (const auto& [name, size] : shots)
            shoot(QStringLiteral("%1-%2.png")
                      .arg(QLatin1String(name),
                           dark ? QStringLiteral("dark") : QStringLiteral("light")),
                  size);
    }
    applyKitTheme(false);
}

ProductVariant variant(const QString& name, double price, double stock, const QString& code) {
    ProductVariant made;
    made.name = name;
    made.code = code;
    made.price = price;
    made.stock = stock;
    return made;
}

PosFixture::PosFixture() {
    PosSettings::soundOn = true;
    PosSettings::soundTone = PosSettings::kDefaultTone;
    PosSettings::stockMode = ModoSinExistencia::avisar;
    PosSound::usePlayer(&sounds);
    state_ = std::make_unique<PosScreenState>(prompts);
}

PosFixture::~PosFixture() {
    state_.reset();
    PosSound::usePlayer(nullptr);
}

Product PosFixture::addProduct(const QString& code, double price, double stock,
                               const QString& name) {
    Product product;
    product.code = code;
    product.name = name.isEmpty() ? QStringLiteral("Producto ") + code : name;
    product.price = price;
    product.stock = stock;
    product.id = ProductRepository().create(product);
    return product;
}

Product PosFixture::withVariants(const Product& product, const QList<ProductVariant>& variants) {
    ProductRepository().setVariants(*product.id, variants);
    return product;
}

ProductUnit PosFixture::addUnit(const Product& product, const QString& name, const QString& code,
                                double factor, double price) {
    ProductUnit unit;
    unit.productId = *product.id;
    unit.name = name;
    unit.code = code;
    unit.factor = factor;
    unit.price = price;
    return ProductUnitRepository().save(unit);
}

Product PosFixture::serialized(Product product) {
    product.hasSerials = true;
    ProductRepository().update(product);
    return product;
}

void PosFixture::addSerials(const Product& product, const QStringList& numbers) {
    SerialRepository().addToStock(product.code, *product.id, numbers);
}

void PosFixture::setTaxRate(double rate) {
    Business business = BusinessRepository().get();
    business.taxRate = rate;
    BusinessRepository().update(business);
}

Product PosFixture::reread(const Product& product) {
    return *ProductRepository().byId(*product.id);
}
