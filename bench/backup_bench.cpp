// Backups of a large company: the validated copy of "Respaldar ahora" and the
// package for another computer, on 100,000 products, 200,000 sales and 500
// pictures.
#include "backup/backup_service.h"
#include "bench_catalogue.h"
#include "bench_company.h"
#include "core/app_paths.h"
#include "db/app_exec.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {

// Sale i is numbered from its index and every one has the same date. The amounts cycle every 500
// sales: i = 501 gives a total of 101 and a subtotal of 88, so the two always differ by 13. Only
// rows of the sales table are written, no lines or payments.
void seedSales(AppDb& db, int count) {
    db.transaction([count](AppExec& exec) {
        auto batch = exec.batch();
        for (int i = 0; i < count; ++i)
            batch->insert(QStringLiteral("sales"),
                          {{QStringLiteral("reference"), QStringLiteral("V-%1").arg(i)},
                           {QStringLiteral("date"), QStringLiteral("2026-06-01T10:00:00.000")},
                           {QStringLiteral("total"), 100.0 + i % 500},
                           {QStringLiteral("subtotal"), 87.0 + i % 500}});
        batch->commit(true);
    });
}

void seedPictures(int count) {
    // QFile::open does not create missing folders, so the folder has to exist before the first
    // picture is written.
    QDir().mkpath(AppPaths::imagesDir());
    // One 40 KiB buffer serves for all pictures; 500 of them add 20,480,000 bytes on disk.
    const QByteArray picture(40 * 1024, 'p');
    for (int i = 0; i < count; ++i) {
        QFile file(QDir(AppPaths::imagesDir()).filePath(QStringLiteral("foto-%1.jpg").arg(i)));
        file.open(QIODevice::WriteOnly);
        file.write(picture);
    }
}

void BM_CreateNow(benchmark::State& state) {
    qint64 bytes = 0;
    for (auto _ : state) {
        const BackupFile made = BackupService::instance().createNow(false);
        bytes = made.bytes;
        // Deleting the backup stays out of the measured time, and keeps the copies of earlier
        // iterations from piling up on the disk.
        state.PauseTiming();
        QFile::remove(made.file);
        state.ResumeTiming();
    }
    state.counters["backup_MB"] = static_cast<double>(bytes) / 1048576;
}
BENCHMARK(BM_CreateNow)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ExportMigration(benchmark::State& state) {
    QTemporaryDir out;
    const QString target = out.filePath(QStringLiteral("mudanza.tavrin"));
    for (auto _ : state)
        BackupService::instance().exportMigration(target);
    // Read while `out` is still in scope, because its destructor removes the folder and the
    // package in it.
    state.counters["package_MB"] = static_cast<double>(QFileInfo(target).size()) / 1048576;
}
BENCHMARK(BM_ExportMigration)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
    // Built before the application object, so that the data and config variables its constructor
    // sets are in place when Qt starts. It is also destroyed after it, which keeps the temporary
    // folder until the end.
    BenchCompany company;
    QCoreApplication app(argc, argv);
    AppDb& db = company.open();
    AppPaths::useCompanyDb(LocalDb::instance().filePath());
    // All seeding comes before the benchmarks run, so none of it counts in their times.
    BenchCatalogue::seed(db, 100000);
    seedSales(db, 200000);
    seedPictures(500);
    return BenchCompany::run(argc, argv);
}
