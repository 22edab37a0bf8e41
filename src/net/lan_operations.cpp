#include "net/lan_operations.h"

#include "core/user_error.h"
#include "net/schema_guard.h"

namespace {

using Json = LanCodec::Json;

// The first word of the statement, past blanks and comments, in upper case.
QString leadingKeyword(const QString& sql) {
    qsizetype at = 0;
    for (;;) {
        while (at < sql.size() && sql.at(at).isSpace())
            ++at;
        if (sql.mid(at, 2) == QLatin1String("--")) {
            const qsizetype end = sql.indexOf(QLatin1Char('\n'), at);
            at = end < 0 ? sql.size() : end + 1;
        } else if (sql.mid(at, 2) == QLatin1String("/*")) {
            const qsizetype end = sql.indexOf(QLatin1String("*/"), at + 2);
            at = end < 0 ? sql.size() : end + 2;
        } else {
            break;
        }
    }
    qsizetype end = at;
    while (end < sql.size() && sql.at(end).isLetter())
        ++end;
    return sql.mid(at, end - at).toUpper();
}

// Transactions travel as txnBegin, txnCommit and txnRollback only: a
// statement that opened or ended one would leave the principal's connection
// in a state no request can see or undo.
QString sqlOf(const Json& request) {
    static const QStringList kTransactionControl{
        QStringLiteral("BEGIN"),    QStringLiteral("COMMIT"),    QStringLiteral("END"),
        QStringLiteral("ROLLBACK"), QStringLiteral("SAVEPOINT"), QStringLiteral("RELEASE")};
    const QString sql = LanCodec::requiredText(request, "sql");
    if (kTransactionControl.contains(leadingKeyword(sql)))
        throw UserError(QStringLiteral(
            "Las transacciones de la caja van por su propia solicitud, no como instrucción."));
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

}  // namespace

bool LanOperations::offers(const QString& op) {
    static const QStringList kOps{QStringLiteral("query"),     QStringLiteral("rawQuery"),
                                  QStringLiteral("insert"),    QStringLiteral("update"),
                                  QStringLiteral("delete"),    QStringLiteral("execute"),
                                  QStringLiteral("rawInsert"), QStringLiteral("rawUpdate"),
                                  QStringLiteral("rawDelete"), QStringLiteral("batch")};
    return kOps.contains(op);
}

QString LanOperations::checkedTable(AppExec& exec, const Json& request, bool orView) {
    const QString table = LanCodec::requiredText(request, "table");
    SchemaGuard::requireTable(exec, table, orView);
    return table;
}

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

Json LanOperations::run(AppExec& exec, const QString& op, const Json& request) {
    if (op == QLatin1String("query")) {
        const QString table = checkedTable(exec, request, true);
        const QueryOptions options = LanCodec::queryOptions(request);
        SchemaGuard::requireColumns(exec, table, options.columns);
        return LanCodec::encodeRows(exec.query(table, options), LanCodec::rowShape(request));
    }
    if (op == QLatin1String("rawQuery"))
        return LanCodec::encodeRows(exec.rawQuery(sqlOf(request), argsOf(request)),
                                    LanCodec::rowShape(request));
    if (op == QLatin1String("insert")) {
        const QString table = checkedTable(exec, request);
        const Row values = checkedValues(exec, table, request);
        return exec.insert(table, values, checkedNullColumnHack(exec, table, request),
                           LanCodec::conflict(request));
    }
    if (op == QLatin1String("update")) {
        const QString table = checkedTable(exec, request);
        return exec.update(table, checkedValues(exec, table, request), whereOf(request),
                           whereArgsOf(request), LanCodec::conflict(request));
    }
    if (op == QLatin1String("delete")) {
        const QString table = checkedTable(exec, request);
        return exec.remove(table, whereOf(request), whereArgsOf(request));
    }
    if (op == QLatin1String("execute")) {
        exec.execute(sqlOf(request), argsOf(request));
        return nullptr;
    }
    if (op == QLatin1String("rawInsert"))
        return exec.rawInsert(sqlOf(request), argsOf(request));
    if (op == QLatin1String("rawUpdate"))
        return exec.rawUpdate(sqlOf(request), argsOf(request));
    if (op == QLatin1String("rawDelete"))
        return exec.rawDelete(sqlOf(request), argsOf(request));
    if (op == QLatin1String("batch"))
        return runBatch(exec, request);
    throw UserError(QStringLiteral("Operación desconocida: ") + op);
}

Json LanOperations::runBatch(AppExec& exec, const Json& request) {
    const auto ops = request.find("ops");
    if (ops == request.end() || !ops->is_array())
        throw UserError(
            QStringLiteral("La solicitud de la caja no es válida: «ops» debe ser una lista."));
    const std::unique_ptr<AppBatch> batch = exec.batch();
    for (const Json& member : *ops)
        addToBatch(exec, *batch, member);
    return LanCodec::encodeList(batch->commit(LanCodec::optionalFlag(request, "noResult")));
}

void LanOperations::addToBatch(AppExec& exec, AppBatch& batch, const Json& member) {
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
    }
}
