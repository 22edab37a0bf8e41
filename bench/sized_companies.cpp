/*
 * Provides company databases of a requested size in two stages: a pristine file shared between
 * runs, and a copy that belongs to one run. open() reuses the run's copy or makes it through
 * copyTo(), which asks pristineFile() for the source, and that calls fill() only when the file is
 * missing. Filling goes through the LocalDb singleton and closes it, so a call that has to fill
 * also closes whichever company was open.
 */
#include "sized_companies.h"

#include "bench_catalogue.h"
#include "data/company/local_db.h"
#include "db/company_schema.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <stdexcept>
#include <utility>

namespace {

// Raised whenever the fill below changes what a pristine file holds.
constexpr int kFillRevision = 1;

QString cacheFolder() {
    return QDir::temp().filePath(QStringLiteral("tavrin-bench-companies"));
}

void replaceWithCopy(const QString& source, const QString& target) {
    // QFile::copy refuses to overwrite, so the old target goes first. A missing target is fine,
    // hence the unchecked result.
    QFile::remove(target);
    if (!QFile::copy(source, target))
        throw std::runtime_error("could not copy " + source.toStdString() + " to " +
                                 target.toStdString());
}

}  // namespace

SizedCompanies::SizedCompanies(QString folder) : folder_(std::move(folder)) {}

void SizedCompanies::open(int products) {
    if (!copies_.contains(products)) {
        const QString copy =
            QDir(folder_).filePath(QStringLiteral("company-%1.db").arg(products));
        copyTo(products, copy);
        copies_.insert(products, copy);
    }
    // Has to come after copyTo(), because a fill in there leaves the holder closed.
    LocalDb::instance().switchTo(copies_.value(products), false);
}

void SizedCompanies::copyTo(int products, const QString& target) {
    replaceWithCopy(pristineFile(products), target);
}

QString SizedCompanies::pristineFile(int products) {
    // For 300 products at fill revision 1 the name starts with products-300-schema- and ends with
    // -fill-1.db. A new schema version or revision changes the name, so older files are no longer
    // picked up.
    const QString name = QStringLiteral("products-%1-schema-%2-fill-%3.db")
                             .arg(products)
                             .arg(CompanySchema::kVersion)
                             .arg(kFillRevision);
    const QString pristine = QDir(cacheFolder()).filePath(name);
    // Existence alone counts as complete, which holds because fill() puts the finished file in
    // place by a rename.
    if (!QFile::exists(pristine))
        fill(products, pristine);
    return pristine;
}

void SizedCompanies::fill(int products, const QString& target) {
    QDir().mkpath(cacheFolder());
    QTemporaryDir building;
    LocalDb& holder = LocalDb::instance();
    holder.switchTo(building.filePath(QStringLiteral("filling.db")), false);
    AppDb& db = holder.database();
    BenchCatalogue::seed(db, products);
    BenchCatalogue::seedPresentations(db, products);
    // Written whole under another name first: a run that stops halfway, or
    // another one filling the same size, never leaves a partial file in place.
    const QString partial =
        target + QStringLiteral(".part-%1").arg(QCoreApplication::applicationPid());
    QFile::remove(partial);
    holder.backupTo(partial);
    // Closed before `building` goes out of scope and deletes the folder holding the open database.
    holder.close();
    // QFile::rename does not replace an existing file. If another run finished this size first,
    // its file stays and this one is discarded.
    if (!QFile::rename(partial, target))
        QFile::remove(partial);
}
