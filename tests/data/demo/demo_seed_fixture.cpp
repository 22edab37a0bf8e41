#include "demo_seed_fixture.h"

#include "db/app_exec.h"

#include <QStringList>

#include <exception>
#include <thread>

namespace {

QString textOf(const Row& row) {
    QStringList cells;
    for (const QVariant& value : row.values())
        cells << (value.isNull() ? QStringLiteral("∅") : value.toString());
    return cells.join(QLatin1Char('|'));
}

// Runs `work` on a thread of its own with a connection of its own, and hands
// back whatever it raised.
template <typename Work>
void onWorker(AppDb& db, Work work) {
    std::unique_ptr<AppDb> own = db.openSibling();
    std::exception_ptr failure;
    std::thread worker([&] {
        try {
            work(*own);
        } catch (...) {
            failure = std::current_exception();
        }
    });
    worker.join();
    own->close();
    if (failure)
        std::rethrow_exception(failure);
}

}  // namespace

QDateTime DemoSeedFixture::moment() {
    return QDateTime(QDate(2026, 3, 10), QTime(14, 30));
}

DemoSeedFixture::DemoSeedFixture() : clock_(moment()) {}

DemoResult DemoSeedFixture::seed(DemoDataService& service, const DemoRubro& rubro) {
    steps.clear();
    DemoLoad load{moment(), {}, [this](int done, int total) {
                      if (total == DemoLoad::kSteps)
                          steps << done;
                  }};
    DemoResult result;
    onWorker(db(), [&](AppExec& exec) { result = service.seed(exec, rubro, load); });
    return result;
}

void DemoSeedFixture::wipe() {
    onWorker(db(), [](AppExec& exec) { DemoDataService::wipeOperationalData(exec); });
}

QStringList DemoSeedFixture::dump(const QStringList& tables) {
    QStringList lines;
    for (const QString& table : tables) {
        QStringList rows;
        for (const Row& row : db().rawQuery(QStringLiteral("SELECT * FROM ") + table))
            rows << table + QLatin1Char(':') + textOf(row);
        rows.sort();
        lines << rows;
    }
    return lines;
}

QStringList DemoSeedFixture::tables() {
    return column(
        QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT "
                       "LIKE 'sqlite_%' ORDER BY name"));
}

QString DemoSeedFixture::meta(const QString& key) {
    const Rows rows =
        db().rawQuery(QStringLiteral("SELECT value FROM app_meta WHERE key = ?"), {key});
    return rows.isEmpty() ? QString() : rows.first().toText(QStringLiteral("value"));
}

QStringList DemoSeedFixture::column(const QString& sql, const QVariantList& args) {
    QStringList values;
    for (const Row& row : db().rawQuery(sql, args))
        values << Row::textOf(row.values().value(0));
    return values;
}

DemoRubro handMadeRubro(const QString& key, const QString& kind, int rows, int fractions) {
    DemoRubro rubro;
    rubro.key = key;
    rubro.title = key;
    rubro.businessName = QStringLiteral("Negocio de prueba ") + key;
    rubro.kind = kind;
    rubro.suppliers = {QStringLiteral("Proveedor Uno"), QStringLiteral("Proveedor Dos"),
                       QStringLiteral("Proveedor Tres")};
    for (int i = 0; i < rows; ++i) {
        DemoProduct row;
        row.name = QStringLiteral("%1 %2").arg(key).arg(i + 1);
        row.category = i % 2 ? QStringLiteral("Segunda") : QStringLiteral("Primera");
        row.unit = i < fractions ? QStringLiteral("Libra") : QStringLiteral("Unidad");
        row.brand = i % 3 ? QString() : QStringLiteral("Marca Inventada");
        row.fraction = i < fractions;
        row.price = 12 + i;
        row.cost = 8 + i;
        rubro.products << row;
        rubro.tiles << QString();
    }
    return rubro;
}
