#pragma once

#include <QHash>
#include <QString>

// Companies with a catalogue of a given size (`BenchCatalogue`, with its
// boxes), for the benchmarks of one run. Filling 300,000 products takes about
// a minute, so each size is filled once into a pristine file kept in the
// system's temporary folder, named by its size, the schema version and the
// fill's own revision. A run works on its own copies, so the sales it saves
// never reach the next run.
class SizedCompanies {
public:
    // `folder`: where this run's copies go.
    explicit SizedCompanies(QString folder);

    // Makes this run's copy of the company with `products` products the open
    // company; the copy is made on first use.
    void open(int products);
    // Copies the pristine company with `products` products to `target`,
    // replacing what was there.
    static void copyTo(int products, const QString& target);

private:
    // The pristine file, filled now when missing. Leaves no company open.
    static QString pristineFile(int products);
    static void fill(int products, const QString& target);

    QString folder_;
    QHash<int, QString> copies_;
};
