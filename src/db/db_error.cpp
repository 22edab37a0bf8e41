#include "db/db_error.h"

#include <sqlite3.h>

namespace {

// The engine's failures a user can meet, in words a shop owner can act on;
// empty for the ones that only the program itself can cause.
QString sentenceFor(int code, const QString& engineText) {
    switch (code & 0xff) {
        case SQLITE_NOTADB:
        case SQLITE_CORRUPT:
            return QStringLiteral(
                "El archivo de este negocio está dañado o no es una base de datos de Tavrin.");
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            return QStringLiteral(
                "La base de datos está ocupada por otra caja o programa. Esperá un momento y "
                "volvé a intentar.");
        case SQLITE_READONLY:
        case SQLITE_PERM:
            return QStringLiteral(
                "El archivo de este negocio no se puede modificar (es de solo lectura). Revisá "
                "los permisos de la carpeta de datos.");
        case SQLITE_FULL:
            return QStringLiteral(
                "El disco está lleno: no se pudo guardar. Liberá espacio y volvé a intentar.");
        case SQLITE_CANTOPEN:
            return QStringLiteral(
                "No se pudo abrir el archivo de este negocio. Revisá que exista y que la carpeta "
                "de datos se pueda usar.");
        case SQLITE_IOERR:
            return QStringLiteral(
                "No se pudo leer o escribir el archivo de este negocio: el disco dio un error.");
        case SQLITE_ERROR:
            if (engineText.contains(QLatin1String("no such table")))
                return QStringLiteral(
                    "A la base de datos de este negocio le falta una tabla: puede ser de otra "
                    "versión del programa o estar dañada.");
            return {};
        default:
            return {};
    }
}

// The arguments stay out of the text: they may hold PIN digests or tokens.
std::string describe(const QString& message, const QString& statement) {
    if (statement.isEmpty())
        return message.toStdString();
    return QStringLiteral("%1 (sql: %2)").arg(message, statement).toStdString();
}
}  // namespace

DbError::DbError(const QString& message, const QString& statement, const QVariantList& args,
                 int code)
    : std::runtime_error(describe(message, statement)),
      message_(message),
      statement_(statement),
      args_(args),
      code_(code) {}

QString DbError::userMessage() const {
    // A trigger's RAISE carries a sentence written for the user.
    if (!fromEngine() || code_ == SQLITE_CONSTRAINT_TRIGGER)
        return message_;
    const QString sentence = sentenceFor(code_, message_);
    if (sentence.isEmpty())
        return QStringLiteral("La base de datos no pudo hacer lo pedido. Volvé a intentar; si "
                              "sigue pasando, avisale a soporte.");
    return sentence;
}
