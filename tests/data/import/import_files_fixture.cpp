/*
 * Produces the files for the import tests and counts what an import left in the tables. CSV text
 * is put together directly, while a workbook is written by a Python script run in a temporary
 * folder, with its cells handed over as JSON. Both ways of making a workbook end in xlsxWritten
 * and differ in the statements they pass. A failure to make a file throws, so a test does not go
 * on without it.
 */
#include "import_files_fixture.h"

#include "data/models/row_fields.h"
#include "db/app_exec.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include "support/debian_python.h"

#include <QProcess>
#include <QTemporaryDir>

#include <stdexcept>

namespace {

// Runs inside the script that xlsxWritten puts together, which supplies sys and sheet. Rows and
// columns count from 1, as openpyxl expects.
const char* kWriteRows = R"(
import json
rows = json.load(open(sys.argv[1], encoding="utf-8"))
for r, row in enumerate(rows, start=1):
    for c, text in enumerate(row, start=1):
        if text != "":
            sheet.cell(row=r, column=c, value=text)
)";

QString quotedCell(const QString& cell) {
    if (!cell.contains(u',') && !cell.contains(u'"') && !cell.contains(u'\n'))
        return cell;
    // Quotes inside the cell are doubled before the outer ones go on: a"b becomes "a""b".
    return u'"' + QString(cell).replace(QStringLiteral("\""), QStringLiteral("\"\"")) + u'"';
}

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    // A write that stores fewer bytes than asked counts as a failure too.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        throw std::runtime_error("could not write " + path.toStdString());
}

}  // namespace

QByteArray ImportFilesFixture::csvOf(const Cells& rows) {
    QByteArray text;
    for (const QStringList& row : rows) {
        QStringList cells;
        for (const QString& cell : row)
            cells << quotedCell(cell);
        text += cells.join(u',').toUtf8() + '\n';
    }
    return text;
}

QByteArray ImportFilesFixture::xlsxOf(const Cells& rows) {
    QJsonArray table;
    for (const QStringList& row : rows)
        table.append(QJsonArray::fromStringList(row));
    return xlsxWritten(kWriteRows, QJsonDocument(table).toJson());
}

QByteArray ImportFilesFixture::xlsxBy(const QString& statements) {
    return xlsxWritten(statements, "[]");
}

QByteArray ImportFilesFixture::xlsxWritten(const QString& statements, const QByteArray& json) {
    // The folder is deleted when this function ends, so the workbook is returned as bytes and not
    // as a path.
    QTemporaryDir dir;
    writeFile(dir.filePath("rows.json"), json);
    // The statements stand between the making of the book and its saving. The script's first
    // argument is the JSON file and its second the workbook to write.
    writeFile(dir.filePath("write.py"),
              "import sys\n"
              "from openpyxl import Workbook\n"
              "book = Workbook()\n"
              "sheet = book.active\n" +
                  statements.toUtf8() + "\nbook.save(sys.argv[2])\n");
    QProcess python;
    python.start(debianPython(),
                 {dir.filePath("write.py"), dir.filePath("rows.json"), dir.filePath("book.xlsx")});
    // Allows the script 60 seconds. A Python that could not be started ends up here as well, since
    // waitForFinished then returns false.
    if (!python.waitForFinished(60000) || python.exitCode() != 0)
        throw std::runtime_error("openpyxl could not write the workbook: " +
                                 python.readAllStandardError().toStdString());
    QFile book(dir.filePath("book.xlsx"));
    if (!book.open(QIODevice::ReadOnly))
        throw std::runtime_error("openpyxl wrote no workbook");
    return book.readAll();
}

// Table and condition become part of the SQL as they are, so they must be SQL written in the test.
// An empty condition counts the whole table.
qint64 ImportFilesFixture::countWhere(const QString& table, const QString& condition) {
    return RowFields::firstInteger(
        company.db().rawQuery("SELECT COUNT(*) FROM " + table +
                              (condition.isEmpty() ? QString() : " WHERE " + condition)));
}

ImportFilesFixture::Counts ImportFilesFixture::counts() {
    // The values fill Counts by position and must follow the order of its fields.
    return {countWhere("products", {}), countWhere("product_variants", {}),
            countWhere("categories", {}), countWhere("activity_log", {})};
}
