/*
 * Keeps the switched-on modules in `gEnabled` and mirrors them in two settings rows: the enabled
 * keys, and the keys the catalogue held at that time. `load` compares the second row with the
 * current catalogue to tell a module that was switched off from one that did not exist yet. Saves
 * go through `store`, which writes both rows on the executor it is given; `write` adds an
 * after-commit step that updates `gEnabled`, so memory follows a stored set.
 */
#include "data/settings/optional_modules.h"

#include "data/company/local_db.h"
#include "data/settings/business_kind.h"
#include "data/transaction_scope.h"
#include "db/app_exec.h"
#include "db/app_meta.h"

namespace {

const QString kEnabledKey = QStringLiteral("enabled_modules");
const QString kKnownKey = QStringLiteral("known_modules");
const QLatin1Char kSeparator(',');

// Empty until `load` runs or a save commits, so `isOn` answers false for every key before that.
QStringList gEnabled;

QStringList splitKeys(const QString& stored) {
    QStringList keys;
    for (const QString& piece : stored.split(kSeparator)) {
        // Splitting an empty text yields one empty piece, which would otherwise count as a key.
        if (!piece.trimmed().isEmpty())
            keys << piece;
    }
    return keys;
}

// What the catalogue held before serial numbers and shifts came in.
QStringList legacyKnownKeys() {
    // Starts from the current catalogue, so a key not removed here counts as already known, and
    // `load` does not switch it on for a company without a `known_modules` row.
    QStringList keys = OptionalModules::todos();
    keys.removeAll(QStringLiteral("Turnos"));
    keys.removeAll(QStringLiteral("Series"));
    return keys;
}

}  // namespace

const QList<OptionalModules::Info>& OptionalModules::catalogue() {
    const auto s = [](const char* text) { return QString::fromUtf8(text); };
    static const QList<Info> modules = {
        {s("Reparaciones"), s("Reparaciones y garantías"),
         s("Recibir equipos ajenos, llevar el trabajo y entregarlos con garantía. Para talleres de "
           "celulares, vehículos o aparatos.")},
        {s("Apartados"), s("Apartados"), s("El cliente aparta mercadería y la paga de a poco.")},
        {s("Cotizaciones"), s("Cotizaciones"), s("Pasarle un precio por escrito antes de vender.")},
        {s("Vencimientos"), s("Vencimientos"), s("Lotes con fecha de caducidad. Para comida y medicina.")},
        {s("Variantes"), s("Variantes"), s("El mismo artículo en varias tallas o colores.")},
        {s("Traslados"), s("Traslados"), s("Mandar mercadería entre sucursales.")},
        {s("Planilla"), s("Planilla"), s("Empleados, sueldos y deducciones.")},
        {s("Pedidos"), s("Pedidos a proveedor"), s("Encargar mercadería por adelantado.")},
        {s("Comisiones"), s("Comisiones"), s("Cuánto gana cada vendedor por lo que vendió.")},
        {s("Turnos"), s("Turnos"),
         s("Marcar entrada y salida, las horas de cada quien y cuánto rinde cada hora pagada.")},
        {s("Series"), s("Números de serie / IMEI"),
         s("Rastrear cada unidad por separado. El aparato entra con su número en la compra, se "
           "elige cuál sale al vender y después se puede buscar por el número. Para celulares, "
           "electrodomésticos y todo lo que lleva garantía.")},
        {s("Mesas"), s("Mesas y comandas"),
         s("Salón por mesas, comanda por rondas a cocina y barra, y dividir la cuenta.")},
    };
    return modules;
}

QStringList OptionalModules::todos() {
    QStringList keys;
    for (const Info& module : catalogue())
        keys << module.key;
    return keys;
}

QStringList OptionalModules::enabled() { return gEnabled; }

bool OptionalModules::isOn(const QString& key) { return gEnabled.contains(key); }

void OptionalModules::load() {
    LocalDb& db = LocalDb::instance();
    const QString stored = db.getMeta(kEnabledKey);
    // With no stored set, a company without a kind gets every module and one with a kind gets that
    // kind's proposal. Only the known keys are written, so this branch runs at each load until a
    // set is saved.
    if (stored.isNull()) {
        gEnabled = db.getMeta(QStringLiteral("business_kind")).isNull() ? todos()
                                                                         : BusinessKind::current().modules;
        db.setMeta(kKnownKey, todos().join(kSeparator));
        return;
    }
    const QString knownStored = db.getMeta(kKnownKey);
    const QStringList known = knownStored.isNull() ? legacyKnownKeys() : splitKeys(knownStored);
    QStringList result = splitKeys(stored);
    bool added = false;
    for (const QString& key : todos()) {
        // A known key missing from the enabled ones was switched off and stays off; an unknown one
        // is new and starts on. With "Mesas" stored in both rows, "Series" is appended and then
        // recorded as known, so switching it off later lasts.
        if (!known.contains(key)) {
            if (!result.contains(key))
                result << key;
            added = true;
        }
    }
    gEnabled = result;
    if (added || knownStored.isNull()) {
        db.setMeta(kKnownKey, todos().join(kSeparator));
        db.setMeta(kEnabledKey, gEnabled.join(kSeparator));
    }
}

void OptionalModules::save(const QStringList& keys) {
    LocalDb::instance().database().transaction([&keys](AppExec& exec) { write(exec, keys); });
}

void OptionalModules::applyKindDefaults(const BusinessKind& kind) { save(kind.modules); }

void OptionalModules::chooseKind(const BusinessKind& kind) {
    LocalDb::instance().database().transaction([&kind](AppExec& exec) {
        BusinessKind::save(exec, kind);
        write(exec, kind.modules);
    });
}

void OptionalModules::storeKind(AppExec& exec, const BusinessKind& kind) {
    // Uses `store` rather than `write`, so no step that changes `gEnabled` is registered from a
    // worker's thread.
    inTransaction(exec, [&kind](AppExec& inside) {
        BusinessKind::store(inside, kind);
        store(inside, kind.modules);
    });
}

void OptionalModules::write(AppExec& exec, const QStringList& keys) {
    const QStringList unique = store(exec, keys);
    // Captured by value, since the callback runs after this call has returned.
    exec.afterCommit([unique] { gEnabled = unique; });
}

QStringList OptionalModules::store(AppExec& exec, const QStringList& keys) {
    QStringList unique;
    // The first of a repeated key stays: "Mesas,Series,Mesas" is stored as "Mesas,Series".
    for (const QString& key : keys) {
        if (!unique.contains(key))
            unique << key;
    }
    AppMeta::set(exec, kEnabledKey, unique.join(kSeparator));
    // The whole catalogue is recorded with each save; otherwise `load` could take a module left
    // off for a new one and switch it on.
    AppMeta::set(exec, kKnownKey, todos().join(kSeparator));
    return unique;
}
