/*
 * Seeds a company's database with products and incoming transfers and reads back what a transfer
 * leaves there, in plain SQL on the caller's AppExec and without going through the repository.
 * Seeding comes first: picked() reads a product row that has to exist by then, and addIncoming()
 * stores lines such as shipped() builds. The readers turn rows into optionals, lists of text and
 * counts that a test can compare in one expression. Nothing is remembered between calls and no
 * transaction is opened here.
 */
#include "transfer_records_fixture.h"

#include "core/date_time_text.h"
#include "data/models/row_fields.h"
#include "data/models/transfer_row.h"
#include "db/app_exec.h"

namespace TransferRecords {

// Columns not named here, such as category, unit and has_serials, are left to the table; a test
// that needs another value updates the row afterwards.
void addProduct(AppExec& exec, const QString& code, const QString& name, double stock, double cost,
                double price, const QString& brand) {
    exec.insert(QStringLiteral("products"), {{QStringLiteral("code"), code},
                                             {QStringLiteral("name"), name},
                                             {QStringLiteral("stock"), stock},
                                             {QStringLiteral("cost"), cost},
                                             {QStringLiteral("price"), price},
                                             {QStringLiteral("brand"), brand}});
}

qint64 addIncoming(AppExec& exec, const QString& reference, const QString& origin,
                   const QList<TransferLine>& lines, const QString& note) {
    // The header goes in first because its id ties the lines to it. `items` is the number of
    // lines, not of units, and no stock, move or log entry is written.
    const qint64 id = exec.insert(QStringLiteral("transfers"),
                                  {{QStringLiteral("reference"), reference},
                                   {QStringLiteral("date"), DateTimeText::isoLocalNow()},
                                   {QStringLiteral("direction"), TransferRow::kIn},
                                   {QStringLiteral("other_company"), origin},
                                   {QStringLiteral("items"), qint64(lines.size())},
                                   {QStringLiteral("note"), note},
                                   {QStringLiteral("status"), TransferRow::kSent}});
    for (const TransferLine& line : lines)
        exec.insert(QStringLiteral("transfer_items"), {{QStringLiteral("transfer_id"), id},
                                                       {QStringLiteral("code"), line.code},
                                                       {QStringLiteral("name"), line.name},
                                                       {QStringLiteral("category"), line.category},
                                                       {QStringLiteral("unit"), line.unit},
                                                       {QStringLiteral("price"), line.price},
                                                       {QStringLiteral("exempt"), int(line.exempt)},
                                                       {QStringLiteral("qty"), line.qty},
                                                       {QStringLiteral("cost"), line.cost}});
    return id;
}

TransferLine shipped(const QString& code, const QString& name, double qty, double cost) {
    TransferLine line;
    line.code = code;
    line.name = name;
    line.category = QStringLiteral("Granos");
    line.unit = QStringLiteral("Libra");
    line.cost = cost;
    // Twice the cost, so a line at cost 7 carries price 14 and a mix-up of the two columns shows.
    line.price = cost * 2;
    line.qty = qty;
    return line;
}

TransferLine picked(AppExec& exec, const QString& code, double qty) {
    const Rows rows = exec.rawQuery(
        QStringLiteral("SELECT code, name, category, unit, cost, price, exempt, stock "
                       "FROM products WHERE code = ?"),
        {code});
    // An unknown code gives a default line instead of calling first() on an empty list. The line
    // keeps the stock as it was at this read.
    TransferLine line = rows.isEmpty() ? TransferLine{} : TransferLine::fromProduct(rows.first());
    line.qty = qty;
    return line;
}

std::optional<double> stockOf(AppExec& exec, const QString& code) {
    const Rows rows =
        exec.rawQuery(QStringLiteral("SELECT stock FROM products WHERE code = ?"), {code});
    // Keeps "no such product" apart from a product whose stock is 0.
    if (rows.isEmpty())
        return std::nullopt;
    return rows.first().toDouble(QStringLiteral("stock"));
}

QStringList movesOf(AppExec& exec, const QString& code) {
    QStringList moves;
    // QString::number writes up to six significant digits, so -2.5 stays "-2.5" and 5.00005 is not
    // shortened.
    for (const Row& row : exec.rawQuery(QStringLiteral("SELECT kind, qty, note, reference FROM "
                                                       "stock_moves WHERE code = ? ORDER BY id"),
                                        {code}))
        moves << row.toText(QStringLiteral("kind")) + u'|' +
                     QString::number(row.toDouble(QStringLiteral("qty"))) + u'|' +
                     row.toText(QStringLiteral("note")) + u'|' +
                     row.toText(QStringLiteral("reference"));
    return moves;
}

qint64 countOf(AppExec& exec, const QString& table) {
    // A table name cannot be bound as a parameter, so it is joined into the statement; pass a
    // fixed name.
    return RowFields::firstInteger(exec.rawQuery(QStringLiteral("SELECT COUNT(*) FROM ") + table));
}

QStringList transferLog(AppExec& exec) {
    QStringList entries;
    for (const Row& row : exec.rawQuery(QStringLiteral("SELECT description FROM activity_log "
                                                       "WHERE kind = 'transfer' ORDER BY id")))
        entries << row.toText(QStringLiteral("description"));
    return entries;
}

}  // namespace TransferRecords
