/*
 * Keeps the fixed catalogue of business kinds, built in code, and remembers which of them is in
 * use. The database holds just the key, and `byKey` turns it back into an entry of the catalogue.
 * `gCurrent` points into that list: `load` sets it from the stored setting and `save` once its
 * transaction commits, while `store` leaves it alone. The list therefore has to stay unaltered
 * while the program runs.
 */
#include "data/settings/business_kind.h"

#include "data/company/local_db.h"
#include "db/app_exec.h"
#include "db/app_meta.h"

namespace {

const QString kSettingKey = QStringLiteral("business_kind");

// Shared by the kinds that speak of products and quotes; the restaurant fills in its own words
// instead.
ShopTerms standardShop(QStringList categories = {}) {
    return {QStringLiteral("Productos"), QStringLiteral("producto"), QStringLiteral("Cotizaciones"),
            std::move(categories)};
}

// Given to the kinds that do not propose "Reparaciones"; the three that do have their own terms
// below. Values go by position, so they must follow the field order of `RepairTerms`.
RepairTerms standardRepair() {
    return {QStringLiteral("Equipo"), QStringLiteral("Serie"), {}, {}, {}, {}, false, {}};
}

// The one set of terms with the flag turned on.
RepairTerms phoneRepair() {
    return {QStringLiteral("Equipo"),
            QStringLiteral("Serie / IMEI"),
            QStringLiteral("*#06# para verlo"),
            QStringLiteral("Patrón o PIN"),
            {},
            QStringLiteral("Sin esto el técnico no lo puede probar"),
            true,
            QStringLiteral("Celular, tablet, laptop...")};
}

RepairTerms vehicleRepair() {
    return {QStringLiteral("Vehículo"),
            QStringLiteral("Placa"),
            QStringLiteral("Ej. HAA 1234"),
            QStringLiteral("Kilometraje"),
            QStringLiteral("Ej. 85,400"),
            QStringLiteral("Con cuánto entró, para la próxima vez"),
            false,
            QStringLiteral("Carro, moto, camioneta...")};
}

RepairTerms applianceRepair() {
    return {QStringLiteral("Aparato"),
            QStringLiteral("Serie / Modelo"),
            QStringLiteral("Viene en la etiqueta de atrás"),
            {},
            {},
            {},
            false,
            QStringLiteral("Refrigeradora, lavadora, televisor...")};
}

// "general" has to stay first, because `byKey` and `current` fall back to the first entry. The
// keys are what companies have stored: renaming one would make its companies load as "general".
// Titles and descriptions can change freely as far as the lookup goes.
QList<BusinessKind> makeKinds() {
    // The literals carry accents, so they are decoded explicitly as UTF-8.
    const auto s = [](const char* text) { return QString::fromUtf8(text); };
    return {
        {s("general"), s("Negocio general"), s("Compra y vende. Lo básico, sin módulos de más."),
         {s("Cotizaciones"), s("Apartados")}, standardRepair(), standardShop()},
        {s("tienda"), s("Pulpería o mercadito"), s("Abarrotes, bebidas, producto que caduca."),
         {s("Vencimientos")}, standardRepair(),
         standardShop({s("Abarrotes"), s("Bebidas"), s("Lácteos"), s("Limpieza"), s("Golosinas"),
                       s("Cuidado personal")})},
        {s("ferreteria"), s("Ferretería"), s("Mucho código, cotizaciones y crédito a clientes."),
         {s("Cotizaciones"), s("Apartados"), s("Pedidos")}, standardRepair(),
         standardShop({s("Herramientas"), s("Tornillería"), s("Eléctrico"), s("Fontanería"),
                       s("Pinturas"), s("Construcción")})},
        {s("celulares"), s("Tienda de celulares"), s("Vende accesorios y además repara equipos."),
         {s("Reparaciones"), s("Apartados"), s("Cotizaciones"), s("Series")}, phoneRepair(),
         standardShop({s("Celulares"), s("Fundas y protectores"), s("Cargadores y cables"),
                       s("Audio"), s("Repuestos"), s("Mano de obra")})},
        {s("taller"), s("Taller de vehículos"),
         s("Recibe carros o motos, cobra mano de obra y repuestos."),
         {s("Reparaciones"), s("Cotizaciones"), s("Pedidos")}, vehicleRepair(),
         standardShop({s("Lubricantes"), s("Filtros"), s("Frenos"), s("Suspensión"), s("Eléctrico"),
                       s("Mano de obra")})},
        {s("electrodomesticos"), s("Electrodomésticos"),
         s("Vende aparatos con garantía y repara los de sus clientes."),
         {s("Series"), s("Reparaciones"), s("Apartados"), s("Cotizaciones")}, applianceRepair(),
         standardShop({s("Línea blanca"), s("Televisores"), s("Audio y video"), s("Cocina"),
                       s("Repuestos"), s("Mano de obra")})},
        {s("restaurante"), s("Restaurante o comedor"), s("Mesas, comandas a cocina y propina."),
         {s("Mesas")}, standardRepair(),
         {s("Menú"), s("plato"), s("Eventos"),
          {s("Entradas"), s("Platos fuertes"), s("Bebidas"), s("Postres"), s("Para llevar")}}},
        {s("farmacia"), s("Farmacia"), s("Medicamento con fecha de vencimiento y lotes."),
         {s("Vencimientos"), s("Cotizaciones")}, standardRepair(),
         standardShop({s("Analgésicos"), s("Antibióticos"), s("Vitaminas"), s("Cuidado personal"),
                       s("Material de curación"), s("Bebé")})},
        {s("ropa"), s("Ropa o calzado"), s("Tallas y colores del mismo artículo."),
         {s("Variantes"), s("Apartados")}, standardRepair(),
         standardShop({s("Caballero"), s("Dama"), s("Niños"), s("Calzado"), s("Accesorios")})},
    };
}

// Null until the first `load` or committed `save`; it owns nothing and refers to an element of
// `all()`.
const BusinessKind* gCurrent = nullptr;

}  // namespace

const QList<BusinessKind>& BusinessKind::all() {
    // Built once, on first use, and alive until the program ends, which keeps `gCurrent` and the
    // references returned here valid.
    static const QList<BusinessKind> kinds = makeKinds();
    return kinds;
}

const BusinessKind& BusinessKind::byKey(const QString& key) {
    for (const BusinessKind& kind : all()) {
        // The comparison is case sensitive: "Taller" does not match "taller" and ends up as
        // "general".
        if (kind.key == key)
            return kind;
    }
    return all().first();
}

const BusinessKind& BusinessKind::current() { return gCurrent ? *gCurrent : all().first(); }

// An unknown key resolves to the first kind, so the pointer is set to a real entry whatever the
// setting holds.
void BusinessKind::load() { gCurrent = &byKey(LocalDb::instance().getMeta(kSettingKey)); }

void BusinessKind::save(const BusinessKind& kind) {
    LocalDb::instance().database().transaction([&kind](AppExec& exec) { save(exec, kind); });
}

void BusinessKind::save(AppExec& exec, const BusinessKind& kind) {
    store(exec, kind);
    // The catalogue's entry is kept, not the address of `kind`, which may be a caller's temporary
    // that is gone by the time of the commit.
    const BusinessKind* chosen = &byKey(kind.key);
    // Waiting for the commit keeps memory and database in step: after a rollback the previous kind
    // remains current. The pointer is captured by value because this function has returned by
    // then.
    exec.afterCommit([chosen] { gCurrent = chosen; });
}

void BusinessKind::store(AppExec& exec, const BusinessKind& kind) {
    // Passing through `byKey` means that an unknown key is stored as "general", so what is written
    // here is a key of the catalogue.
    AppMeta::set(exec, kSettingKey, byKey(kind.key).key);
}
