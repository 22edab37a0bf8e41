#pragma once

#include "data/import/import_result.h"
#include "data/import/text_row.h"

#include <QByteArray>
#include <QString>

#include <functional>

class AppDb;

// Loads a catalogue from a spreadsheet or CSV file into the open company:
// each row creates the product of its code or updates the one that has it,
// with the row's variants. Each row is written in short transactions of its
// own, so the registers go on selling while a large file imports, and a row
// that is refused leaves nothing behind.
class ProductImporter {
public:
    // Heard after each row: rows done of the file's product rows.
    using Progress = std::function<void(int done, int total)>;

    static inline const QString kTemplateFileName = QStringLiteral("plantilla-productos.csv");

    // Writes on `db` (a job's executor), logging under `userName`.
    ProductImporter(AppDb& db, QString userName);

    // The file's rows: CSV for the extensions "csv" and "txt" in any case,
    // else an xlsx workbook. Throws UserError with the sentence of what
    // cannot be read; nothing is written before this succeeds.
    static TextRows readRows(const QByteArray& bytes, const QString& extension);
    // The file at `path`, refused before it is read when it is too large.
    static TextRows readFile(const QString& path);

    // Never throws for a row: its problem becomes a sentence in `errors`.
    // Throws UserError when the database cannot be reached or written at
    // all (connection lost, disk full), naming how many rows were written.
    ImportResult importProducts(const TextRows& rows, const Progress& progress = {}) const;

    // The CSV that shows the expected columns, with five sample rows.
    static QByteArray csvTemplate();

private:
    AppDb& db_;
    QString userName_;
};
