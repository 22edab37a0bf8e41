/*
 * Turns one request into a call on an AppExec and the JSON text of its result. run() puts the
 * statement check in force and translates SQLite's too-big error; inside it, answer() picks a
 * branch by operation name. A branch decodes its fields and checks table and column names, or the
 * kind of raw SQL, before it calls the operation, so a request that fails those checks never gets
 * that far. Row results stream through rows(), and batches go through runBatch(), which queues
 * every member before a single commit. No request data is kept between calls.
 */
#include "net/lan_operations.h"

#include "core/user_error.h"
#include "db/db_error.h"
#include "db/sql_builder.h"
#include "db/statement_check.h"
#include "net/lan_rows_writer.h"
#include "net/register_statement_rule.h"
#include "net/schema_guard.h"

#include <sqlite3.h>

namespace {

using Json = LanCodec::Json;

// Every operation that takes raw SQL, alone or in a batch, gets its text here, so the kind of
// statement is checked before the executor or the batch sees it.
QString sqlOf(const Json& request) {
    const QString sql = LanCodec::requiredText(request, "sql");
    RegisterStatementRule::requireAllowedKind(sql);
    return sql;
}
QVariantList argsOf(const Json& request) {
    return LanCodec::optionalList(request, "args");
}
QString whereOf(const Json& request) {
    return LanCodec::optionalText(request, "where");
}
QVariantList whereArgsOf(const Json& request) {
    return LanCodec::optionalList(request, "whereArgs");
}

// Picks the wording in run() for a value that is too large; a batch counts as a write here.
bool readsRows(const QString& op) {
    return op == QLatin1String("query") || op == QLatin1String("rawQuery");
}

}  // namespace

bool LanOperations::offers(const QString& op) {
    // Must name the same operations as the branches of answer(): a name added here alone would be
    // offered and then end in the unknown-operation error. The match is case-sensitive.
    static const QStringList kOps{QStringLiteral("query"),     QStringLiteral("rawQuery"),
                                  QStringLiteral("insert"),    QStringLiteral("update"),
                                  QStringLiteral("delete"),    QStringLiteral("execute"),
                                  QStringLiteral("rawInsert"), QStringLiteral("rawUpdate"),
                                  QStringLiteral("rawDelete"), QStringLiteral("batch")};
    return kOps.contains(op);
}

// The limit has to fit in an int for this cast to keep its value.
int LanOperations::maxValueBytes() {
    return static_cast<int>(LanRowsWriter::kLimitBytes);
}

// The 64 MB is written out in the text and does not follow LanRowsWriter::kLimitBytes if that
// changes.
QString LanOperations::tooLargeValueSentence() {
    return QStringLiteral(
        "Un valor pasa de 64 MB, más de lo que la PC principal maneja de una "
        "vez; no se hizo nada.");
}

QString LanOperations::unknownBatchMemberSentence(const QString& op) {
    return QStringLiteral(
               "El lote de la caja trae una operación que no se puede hacer en un lote "
               "(«%1»); no se hizo nada del lote.")
        .arg(op);
}

// With `orView` a view passes as well as a table; query asks for that, while the writing
// operations leave it false.
QString LanOperations::checkedTable(AppExec& exec, const Json& request, bool orView) {
    const QString table = LanCodec::requiredText(request, "table");
    SchemaGuard::requireTable(exec, table, orView);
    return table;
}

// Takes the table so that the columns are checked against it; callers pass the name that
// checkedTable() returned.
Row LanOperations::checkedValues(AppExec& exec, const QString& table, const Json& request) {
    const Row values = LanCodec::requiredRow(request, "values");
    SchemaGuard::requireColumns(exec, table, values.columns());
    return values;
}

QString LanOperations::checkedNullColumnHack(AppExec& exec, const QString& table,
                                             const Json& request) {
    const QString column = LanCodec::optionalText(request, "nullColumnHack");
    SchemaGuard::requireColumns(exec, table, {column});
    return column;
}

std::string LanOperations::run(AppExec& exec, const QString& op, const Json& request) {
    // Declared outside the try so that it lives for the whole call and covers every statement that
    // answer() runs.
    const StatementCheck check(&RegisterStatementRule::refusalOf);
    try {
        return answer(exec, op, request);
    } catch (const DbError& error) {
        // SQLite's extended codes keep the primary code in the low byte, so the mask matches every
        // variant of an error: 2067 (a unique constraint) gives 2067 & 0xff = 19, which is not
        // SQLITE_TOOBIG (18) and is thrown on unchanged.
        if ((error.code() & 0xff) != SQLITE_TOOBIG)
            throw;
        throw UserError(readsRows(op) ? LanRowsWriter::tooLargeSentence()
                                      : tooLargeValueSentence());
    }
}

std::string LanOperations::answer(AppExec& exec, const QString& op, const Json& request) {
    if (op == QLatin1String("query")) {
        const QString table = checkedTable(exec, request, true);
        const QueryOptions options = LanCodec::queryOptions(request);
        // Runs before SqlBuilder puts the column names into the statement's text.
        SchemaGuard::requireColumns(exec, table, options.columns);
        return rows(exec, SqlBuilder::query(table, options), LanCodec::rowShape(request));
    }
    if (op == QLatin1String("rawQuery"))
        return rows(exec, {sqlOf(request), argsOf(request)}, LanCodec::rowShape(request));
    if (op == QLatin1String("insert")) {
        const QString table = checkedTable(exec, request);
        const Row values = checkedValues(exec, table, request);
        // The arguments are evaluated before insert() is entered, so a refused column or conflict
        // field still stops the request before anything is written.
        return LanCodec::dumped(exec.insert(table, values,
                                            checkedNullColumnHack(exec, table, request),
                                            LanCodec::conflict(request)));
    }
    if (op == QLatin1String("update")) {
        const QString table = checkedTable(exec, request);
        return LanCodec::dumped(exec.update(table, checkedValues(exec, table, request),
                                            whereOf(request), whereArgsOf(request),
                                            LanCodec::conflict(request)));
    }
    if (op == QLatin1String("delete")) {
        const QString table = checkedTable(exec, request);
        return LanCodec::dumped(exec.remove(table, whereOf(request), whereArgsOf(request)));
    }
    if (op == QLatin1String("execute")) {
        exec.execute(sqlOf(request), argsOf(request));
        // This operation yields no value, so the reply's result is JSON null.
        return LanCodec::dumped(nullptr);
    }
    if (op == QLatin1String("rawInsert"))
        return LanCodec::dumped(exec.rawInsert(sqlOf(request), argsOf(request)));
    if (op == QLatin1String("rawUpdate"))
        return LanCodec::dumped(exec.rawUpdate(sqlOf(request), argsOf(request)));
    if (op == QLatin1String("rawDelete"))
        return LanCodec::dumped(exec.rawDelete(sqlOf(request), argsOf(request)));
    if (op == QLatin1String("batch"))
        return LanCodec::dumped(runBatch(exec, request));
    throw UserError(QStringLiteral("Operación desconocida: ") + op);
}

std::string LanOperations::rows(AppExec& exec, const SqlStatement& statement,
                                LanCodec::RowShape shape) {
    // The callback holds the writer by reference and adds each row as it is read, so take() may
    // come only after eachRow() has returned.
    LanRowsWriter writer(shape);
    exec.eachRow(statement.sql, statement.args, [&writer](const Row& row) { writer.add(row); });
    return writer.take();
}

Json LanOperations::runBatch(AppExec& exec, const Json& request) {
    const auto ops = request.find("ops");
    // A missing field, a request that is not a JSON object and an «ops» of another type all end
    // here, before a batch is created.
    if (ops == request.end() || !ops->is_array())
        throw UserError(
            QStringLiteral("La solicitud de la caja no es válida: «ops» debe ser una lista."));
    const std::unique_ptr<AppBatch> batch = exec.batch();
    // Members are queued in list order, and commit() is reached only if all of them pass. With
    // insert, update, query, the first two are queued, the third throws, and the batch is
    // destroyed uncommitted. An empty list skips the loop and commits an empty batch.
    for (const Json& member : *ops)
        addToBatch(exec, *batch, member);
    return LanCodec::encodeList(batch->commit(LanCodec::optionalFlag(request, "noResult")));
}

void LanOperations::addToBatch(AppExec& exec, AppBatch& batch, const Json& member) {
    // Each member carries its own fields, laid out as in a single request, so the same helpers
    // decode it. Names are checked while queueing, thus against the schema as it stands before the
    // batch runs.
    const QString op = LanCodec::requiredText(member, "op");
    if (op == QLatin1String("insert")) {
        const QString table = checkedTable(exec, member);
        const Row values = checkedValues(exec, table, member);
        batch.insert(table, values, checkedNullColumnHack(exec, table, member),
                     LanCodec::conflict(member));
    } else if (op == QLatin1String("update")) {
        const QString table = checkedTable(exec, member);
        batch.update(table, checkedValues(exec, table, member), whereOf(member),
                     whereArgsOf(member), LanCodec::conflict(member));
    } else if (op == QLatin1String("delete")) {
        const QString table = checkedTable(exec, member);
        batch.remove(table, whereOf(member), whereArgsOf(member));
    } else if (op == QLatin1String("execute")) {
        batch.execute(sqlOf(member), argsOf(member));
    } else if (op == QLatin1String("rawInsert")) {
        batch.rawInsert(sqlOf(member), argsOf(member));
    } else if (op == QLatin1String("rawUpdate")) {
        batch.rawUpdate(sqlOf(member), argsOf(member));
    } else {
        // Of the names that offers() accepts, query, rawQuery, rawDelete and batch end here, so
        // batches cannot nest.
        throw UserError(unknownBatchMemberSentence(op));
    }
}
