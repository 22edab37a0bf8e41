#include "data/db/db_error.h"

namespace {
std::string describe(const QString& message, const QString& statement, const QVariantList& args) {
    QString text = message;
    if (!statement.isEmpty()) {
        QStringList shown;
        for (const QVariant& arg : args)
            shown << (arg.isNull() ? QStringLiteral("NULL") : arg.toString());
        text += QStringLiteral(" (sql: %1; args: [%2])").arg(statement, shown.join(QStringLiteral(", ")));
    }
    return text.toStdString();
}
}  // namespace

DbError::DbError(const QString& message, const QString& statement, const QVariantList& args,
                 int code)
    : std::runtime_error(describe(message, statement, args)),
      message_(message),
      statement_(statement),
      args_(args),
      code_(code) {}
