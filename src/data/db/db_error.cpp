#include "data/db/db_error.h"

namespace {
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
