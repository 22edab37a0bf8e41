/*
 * Decides which SQL a register may run, at two points. requireAllowedKind looks at the first word
 * of the text and throws a UserError; refusalOf judges a single SQLite authorizer action and
 * returns the sentence of the refusal, or an empty string when the action is allowed. Both draw on
 * the same sentences, so a transaction statement reads the same to the user whichever of the two
 * stops it.
 */
#include "net/register_statement_rule.h"

#include "core/user_error.h"

#include <QStringList>

#include <sqlite3.h>

#include <initializer_list>

namespace {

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

// SQLite passes a null database name for actions that concern none; those are not temporary.
bool isTemporarySchema(const char* database) {
    return database && sqlite3_stricmp(database, "temp") == 0;
}

bool listed(const char* name, std::initializer_list<const char*> names) {
    for (const char* known : names) {
        if (sqlite3_stricmp(name, known) == 0)
            return true;
    }
    return false;
}

}  // namespace

QString RegisterStatementRule::settingsSentence() {
    return QStringLiteral(
        "La caja no puede cambiar la configuración de la base de datos de la PC principal.");
}

QString RegisterStatementRule::otherDatabaseSentence() {
    return QStringLiteral(
        "La caja no puede abrir ni soltar otros archivos de base de datos en la PC principal.");
}

QString RegisterStatementRule::transactionSentence() {
    return QStringLiteral(
        "Las transacciones de la caja van por su propia solicitud, no como instrucción.");
}

QString RegisterStatementRule::temporarySentence() {
    return QStringLiteral(
        "La caja no puede crear ni cambiar tablas, vistas ni disparadores "
        "temporales en la PC principal.");
}

QString RegisterStatementRule::wholeFileSentence() {
    return QStringLiteral(
        "La caja no puede compactar ni copiar la base de datos de la PC "
        "principal; eso se hace en esa PC.");
}

void RegisterStatementRule::requireAllowedKind(const QString& sql) {
    // END is SQLite's other word for COMMIT, so it has to be listed as well.
    static const QStringList kTransactionControl{
        QStringLiteral("BEGIN"),    QStringLiteral("COMMIT"),    QStringLiteral("END"),
        QStringLiteral("ROLLBACK"), QStringLiteral("SAVEPOINT"), QStringLiteral("RELEASE")};
    const QString keyword = leadingKeyword(sql);
    if (kTransactionControl.contains(keyword))
        throw UserError(transactionSentence());
    if (keyword == QLatin1String("VACUUM"))
        throw UserError(wholeFileSentence());
}

QString RegisterStatementRule::refusalOf(int action, const char* first, const char* second,
                                         const char* database) {
    switch (action) {
        case SQLITE_PRAGMA:
            return pragmaAllowed(first, second) ? QString() : settingsSentence();
        case SQLITE_ATTACH:
        case SQLITE_DETACH:
            return otherDatabaseSentence();
        case SQLITE_TRANSACTION:
        case SQLITE_SAVEPOINT:
            return transactionSentence();
        // Reading stays allowed on the temporary schema too, so these must return before the check
        // after the switch.
        case SQLITE_READ:
        case SQLITE_SELECT:
        case SQLITE_FUNCTION:
            return {};
        default:
            break;
    }
    // Every other action on the temporary schema writes it: its objects would
    // outlive the request on the shared connection.
    return isTemporarySchema(database) ? temporarySentence() : QString();
}

bool RegisterStatementRule::pragmaAllowed(const char* name, const char* argument) {
    if (!name)
        return false;
    // Read-only whatever their argument: the schema and the file's size.
    if (listed(name,
               {"table_info", "table_xinfo", "table_list", "index_list", "index_info",
                "index_xinfo", "foreign_key_list", "collation_list", "function_list", "module_list",
                "pragma_list", "compile_options", "data_version", "page_count", "freelist_count"}))
        return true;
    // These also set what they read: only the reading, without an argument.
    return !argument &&
           listed(
               name,
               {"user_version",       "application_id",     "schema_version",     "foreign_keys",
                "journal_mode",       "synchronous",        "cache_size",         "busy_timeout",
                "query_only",         "locking_mode",       "recursive_triggers", "auto_vacuum",
                "encoding",           "page_size",          "temp_store",         "secure_delete",
                "defer_foreign_keys", "wal_autocheckpoint", "journal_size_limit", "mmap_size",
                "max_page_count",     "automatic_index",    "cache_spill"});
}
